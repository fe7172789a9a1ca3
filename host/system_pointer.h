#pragma once

#include <memory>
#include <optional>

namespace r8 {

// The desktop's own pointer settings, in the desktop's units.
class SystemPointer {
public:
    enum class Result { Done, Failed, Unsupported };

    virtual ~SystemPointer() = default;
    virtual Result setMouseSpeed(int speed) = 0;       // 1 .. 20
    virtual Result setWheelScrollLines(int lines) = 0; // lines per wheel step
    virtual Result setDoubleClickTime(int ms) = 0;
    virtual std::optional<bool> acceleration() = 0; // nullopt: could not be read
    virtual bool setAcceleration(bool enabled) = 0; // keeps the thresholds as they are
};

// Windows: SystemParametersInfoW. Linux: acceleration through the X server's pointer control
// where a display exists; the other three have no counterpart.
std::unique_ptr<SystemPointer> createSystemPointer();

} // namespace r8
