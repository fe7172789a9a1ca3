/*
 * Implements SystemPointer on Windows through SystemParametersInfoW. Each setter writes one system
 * parameter, saves it to the user profile, broadcasts the change and maps the BOOL result to Done
 * or Failed; these setters never return Unsupported. Acceleration is read-modify-write on the
 * three-int SPI_GETMOUSE array, so the two thresholds keep their values. availability is not
 * overridden, so every setting reports Settable.
 */
#include "system_pointer.h"

#include <windows.h>

#include <cstdint>

namespace r8 {

namespace {

// The user's pointer settings, stored in the user profile and broadcast to all windows.
constexpr UINT storeAndBroadcast = SPIF_UPDATEINIFILE | SPIF_SENDCHANGE;

SystemPointer::Result result(BOOL ok)
{
    return ok ? SystemPointer::Result::Done : SystemPointer::Result::Failed;
}

class SpiSystemPointer final : public SystemPointer {
public:
    Result setMouseSpeed(int speed) override
    {
        // The speed travels as the pointer value itself.
        return result(SystemParametersInfoW(SPI_SETMOUSESPEED, 0,
                                            reinterpret_cast<PVOID>(std::intptr_t(speed)),
                                            storeAndBroadcast));
    }
    Result setWheelScrollLines(int lines) override
    {
        // The line count travels in uiParam; pvParam is unused here.
        return result(SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, UINT(lines), nullptr,
                                            storeAndBroadcast));
    }
    Result setDoubleClickTime(int ms) override
    {
        return result(
            SystemParametersInfoW(SPI_SETDOUBLECLICKTIME, UINT(ms), nullptr, storeAndBroadcast));
    }
    std::optional<bool> acceleration() override
    {
        int mouse[3] = {};
        if (!SystemParametersInfoW(SPI_GETMOUSE, 0, mouse, 0))
            return std::nullopt;
        // Only the third element, the acceleration flag, is returned; the thresholds are ignored.
        return mouse[2] != 0;
    }
    bool setAcceleration(bool enabled) override
    {
        int mouse[3] = {}; // two thresholds, then acceleration on/off
        // When the current values cannot be read, nothing is written, so the thresholds are never
        // overwritten with zeros.
        if (!SystemParametersInfoW(SPI_GETMOUSE, 0, mouse, 0))
            return false;
        mouse[2] = enabled ? 1 : 0;
        // The Win32 BOOL is narrowed to bool: nonzero means the change took effect.
        return SystemParametersInfoW(SPI_SETMOUSE, 0, mouse, storeAndBroadcast);
    }
};

} // namespace

std::unique_ptr<SystemPointer> createSystemPointer()
{
    return std::make_unique<SpiSystemPointer>();
}

} // namespace r8
