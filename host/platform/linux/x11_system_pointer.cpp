#include "system_pointer.h"
#include "x11_display.h"

#include <X11/Xlib.h>

namespace r8 {

namespace {

// The X server's pointer control: acceleration is a multiplier (numerator / denominator)
// applied beyond a threshold. Speed, scroll lines and double-click time belong to each
// toolkit's own settings on X and are kept in the profile only.
class X11SystemPointer final : public SystemPointer {
public:
    Result setMouseSpeed(int) override { return Result::Unsupported; }
    Result setWheelScrollLines(int) override { return Result::Unsupported; }
    Result setDoubleClickTime(int) override { return Result::Unsupported; }

    std::optional<bool> acceleration() override
    {
        X11Display display = X11Display::open();
        if (!display)
            return std::nullopt;
        int numerator = 0;
        int denominator = 0;
        int threshold = 0;
        XGetPointerControl(display.get(), &numerator, &denominator, &threshold);
        return denominator > 0 && numerator > denominator;
    }

    bool setAcceleration(bool enabled) override
    {
        X11Display display = X11Display::open();
        if (!display)
            return false;
        int numerator = 1;
        int denominator = 1;
        int threshold = 0;
        XGetPointerControl(display.get(), &numerator, &denominator, &threshold);
        const bool isOn = denominator > 0 && numerator > denominator;
        if (enabled == isOn)
            return true; // an acceleration the user tuned elsewhere is kept as it is
        // On: the server's default doubling. The threshold stays as it was.
        const int newNumerator = enabled ? 2 : 1;
        return display.checked(
            [&] { XChangePointerControl(display.get(), True, False, newNumerator, 1, 0); });
    }
};

} // namespace

std::unique_ptr<SystemPointer> createSystemPointer()
{
    return std::make_unique<X11SystemPointer>();
}

} // namespace r8
