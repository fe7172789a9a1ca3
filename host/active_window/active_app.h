#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace r8 {

// The ways the active window can be followed; which one applies depends on the desktop.
enum class DesktopBackend {
    None,    // no desktop session found, or the desktop is not one we can follow
    X11,     // _NET_ACTIVE_WINDOW on an X server (also XWayland windows under a WM that sets it)
    Wlroots, // wlr-foreign-toplevel-management (sway, Hyprland, labwc, ...)
    KWin,    // a KWin script reporting over D-Bus (KDE Plasma on Wayland)
    Gnome,   // GNOME on Wayland: nothing is reported to programs
};

QString backendName(DesktopBackend backend);

// The application that owns the active window. What identifies it depends on the backend:
// X11 gives WM_CLASS (instance and class), Wayland gives the app id; KWin gives both. An
// ActiveApp with no identity means that no window is active (the desktop itself has focus).
struct ActiveApp {
    DesktopBackend backend = DesktopBackend::None;
    QString instance;    // WM_CLASS instance (res_name), X11 and KWin
    QString windowClass; // WM_CLASS class (res_class), X11 and KWin
    QString appId;       // Wayland app id (KWin: the desktop file name)
    QString title;       // the window's title when the switch happened

    bool isEmpty() const { return instance.isEmpty() && windowClass.isEmpty() && appId.isEmpty(); }
    bool operator==(const ActiveApp&) const = default;
    // The names a rule may know the application by: app id, WM_CLASS instance, WM_CLASS class;
    // the empty ones and repeats left out.
    QStringList names() const;
    // A short human-readable form for logs and the demo.
    QString describe() const;
};

} // namespace r8

Q_DECLARE_METATYPE(r8::ActiveApp)
