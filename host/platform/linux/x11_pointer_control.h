#pragma once

#include <optional>

namespace r8::x11pointer {

// The X server's pointer control: a multiplier (numerator / denominator) applied to motion
// beyond a threshold. It is the one pointer setting a plain X11 session has of its own; the
// threshold is always kept as it is.

bool available();                   // a display answers
std::optional<bool> acceleration(); // on when the multiplier is above 1; nullopt: no display
bool setAcceleration(bool enabled); // an acceleration tuned elsewhere is kept when enabling
bool setSpeed(int speed); // 1 .. 20: speed / 10, so 10 moves as the pointer does by itself

} // namespace r8::x11pointer
