#pragma once

#include "active_window_source.h"

#include <memory>

namespace r8 {

// Follows _NET_ACTIVE_WINDOW on the root window of the X server named by DISPLAY, on a
// connection of its own (xcb: a lost server is a flag, not the end of the process). The
// window manager's changes arrive as PropertyNotify; the active window's WM_CLASS and title
// are read at each switch.
class X11ActiveWindow : public ActiveWindowSource {
    Q_OBJECT
public:
    explicit X11ActiveWindow(QObject* parent = nullptr);
    ~X11ActiveWindow() override;

    bool start() override;
    void stop() override;

private:
    struct Connection;
    void processEvents();
    void checkWindowManager();
    void readActiveWindow();
    void lost();

    std::unique_ptr<Connection> c_;
};

} // namespace r8
