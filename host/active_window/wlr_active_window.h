#pragma once

#include "active_window_source.h"

#include <memory>

namespace r8 {

// Follows the activated toplevel through wlr-foreign-toplevel-management on the Wayland
// compositor named by WAYLAND_DISPLAY (sway, Hyprland, labwc and other wlroots compositors).
// The display's socket is read in the Qt event loop; the app id and title come with each
// toplevel's state.
class WlrActiveWindow : public ActiveWindowSource {
    Q_OBJECT
public:
    explicit WlrActiveWindow(QObject* parent = nullptr);
    ~WlrActiveWindow() override;

    bool start() override;
    void stop() override;

    struct Toplevel;
    struct Connection;

private:
    void readEvents();
    void reportActivated();
    void lost(const QString& why);

    std::unique_ptr<Connection> c_;
};

} // namespace r8
