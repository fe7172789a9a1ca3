#pragma once

#include "active_window_source.h"

namespace r8 {

// A desktop whose active window cannot be seen: start() fails and says why.
class UnsupportedDesktop : public ActiveWindowSource {
    Q_OBJECT
public:
    UnsupportedDesktop(DesktopBackend backend, QString reason, QObject* parent = nullptr)
        : ActiveWindowSource(backend, parent), reason_(std::move(reason))
    {
        setState(State::Unavailable, reason_);
    }

    bool start() override
    {
        setState(State::Unavailable, reason_);
        return false;
    }
    void stop() override {}

private:
    QString reason_;
};

} // namespace r8
