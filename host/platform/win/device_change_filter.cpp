#include "device_change_watch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

namespace r8 {

// WM_DEVICECHANGE reaches the application's top-level windows; the filter sees it among the
// native messages the application dispatches and leaves it to them.
class DeviceChangeWatch::Source : public QAbstractNativeEventFilter {
public:
    explicit Source(DeviceChangeWatch& watch) : watch_(watch)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Source() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType == "windows_generic_MSG" &&
            static_cast<const MSG*>(message)->message == WM_DEVICECHANGE)
            emit watch_.deviceChanged();
        return false;
    }

private:
    DeviceChangeWatch& watch_;
};

DeviceChangeWatch::DeviceChangeWatch(QObject* parent) : QObject(parent) {}

DeviceChangeWatch::~DeviceChangeWatch() = default;

bool DeviceChangeWatch::start()
{
    stop();
    if (!QCoreApplication::instance())
        return false;
    source_ = std::make_unique<Source>(*this);
    return true;
}

void DeviceChangeWatch::stop()
{
    source_.reset();
}

} // namespace r8
