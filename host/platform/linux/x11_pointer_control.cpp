#include "x11_pointer_control.h"
#include "x11_display.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace r8::x11pointer {

namespace {

struct Control {
    int numerator = 1;
    int denominator = 1;
    int threshold = 0;
};

Control read(const X11Display& display)
{
    Control c;
    XGetPointerControl(display.get(), &c.numerator, &c.denominator, &c.threshold);
    return c;
}

bool isOn(const Control& c)
{
    return c.denominator > 0 && c.numerator > c.denominator;
}

bool write(const X11Display& display, int numerator, int denominator)
{
    return display.checked(
        [&] { XChangePointerControl(display.get(), True, False, numerator, denominator, 0); });
}

} // namespace

bool available()
{
    return bool(X11Display::open());
}

std::optional<bool> acceleration()
{
    X11Display display = X11Display::open();
    if (!display)
        return std::nullopt;
    return isOn(read(display));
}

bool setAcceleration(bool enabled)
{
    X11Display display = X11Display::open();
    if (!display)
        return false;
    if (enabled == isOn(read(display)))
        return true;
    // On: the server's default doubling.
    return write(display, enabled ? 2 : 1, 1);
}

bool setSpeed(int speed)
{
    X11Display display = X11Display::open();
    if (!display)
        return false;
    return write(display, std::clamp(speed, 1, 20), 10);
}

} // namespace r8::x11pointer
