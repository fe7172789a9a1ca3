#pragma once

#include <QString>

namespace r8 {

// Whether the desktop asks applications to keep motion down (the intro is then skipped):
// GNOME's "enable-animations" off, KDE's animation speed at "instant", or GTK's
// gtk-enable-animations off in the user's settings.ini.
bool desktopAsksReducedMotion();

// The file-based part, read from a config folder (XDG_CONFIG_HOME): kdeglobals and
// gtk-3.0/settings.ini or gtk-4.0/settings.ini.
bool reducedMotionInConfig(const QString& configHome);

} // namespace r8
