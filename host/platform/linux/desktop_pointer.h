#pragma once

#include "system_pointer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace r8 {

// Whose settings the pointer belongs to in this session.
enum class Desktop { Gnome, Kde, PlainX11, Other };

// From XDG_CURRENT_DESKTOP, XDG_SESSION_TYPE, DISPLAY and WAYLAND_DISPLAY.
Desktop desktopFrom(const QString& currentDesktop, const QString& sessionType,
                    const QString& display, const QString& waylandDisplay);
Desktop currentDesktop();

// Runs one of the desktop's command-line tools; nullopt when it is missing, fails or hangs,
// else its output without surrounding white space.
using ToolRunner =
    std::function<std::optional<QString>(const QString& program, const QStringList& arguments)>;
std::optional<QString> runTool(const QString& program, const QStringList& arguments);

// GNOME: the org.gnome.desktop.peripherals.mouse schema through gsettings (speed and
// double-click; GNOME has no scroll-lines setting). KDE: kdeglobals through kwriteconfig
// (scroll lines and double-click; the pointer speed is per device in KDE's own settings).
// Plain X11: the X server's pointer control for the speed. Acceleration is the X server's
// everywhere a display exists.
std::unique_ptr<SystemPointer> createDesktopPointer(Desktop desktop, ToolRunner run);

} // namespace r8
