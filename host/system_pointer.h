#pragma once

#include <memory>
#include <optional>

namespace r8 {

// The desktop's own pointer settings, in the desktop's units.
class SystemPointer {
public:
    enum class Result { Done, Failed, Unsupported };
    enum class Setting { MouseSpeed, WheelScrollLines, DoubleClickTime };
    // Whether a setting can be changed from here, and if not, why; the scene shows the reason
    // beside the disabled control, so the numbers are part of its contract.
    enum class Availability {
        Settable = 0,
        NotOnThisDesktop = 1,      // the desktop has no such setting
        OnlyInDesktopSettings = 2, // it exists, but only the desktop's own settings change it
    };

    virtual ~SystemPointer() = default;
    virtual Availability availability(Setting) { return Availability::Settable; }
    virtual Result setMouseSpeed(int speed) = 0;       // 1 .. 20
    virtual Result setWheelScrollLines(int lines) = 0; // lines per wheel step
    virtual Result setDoubleClickTime(int ms) = 0;
    virtual std::optional<bool> acceleration() = 0; // nullopt: could not be read
    virtual bool setAcceleration(bool enabled) = 0; // keeps the thresholds as they are
};

// Windows: SystemParametersInfoW. Linux: the desktop's own settings (GNOME's settings schema,
// KDE's configuration, the X server's pointer control on a plain X11 session).
std::unique_ptr<SystemPointer> createSystemPointer();

} // namespace r8
