#pragma once

#include <array>
#include <cstdint>

namespace r8 {

// Which keys are down, indexed by USB usage code. Low-level key events repeat while a key is
// held and may repeat a release; only a change of state is worth reporting.
class KeyStateTable {
public:
    // Records the state; true when it differs from the one recorded before.
    bool update(std::uint8_t usbCode, bool isDown)
    {
        const std::uint8_t state = isDown ? 1 : 0;
        if (states_[usbCode] == state)
            return false;
        states_[usbCode] = state;
        return true;
    }
    bool isDown(std::uint8_t usbCode) const { return states_[usbCode] != 0; }

private:
    std::array<std::uint8_t, 256> states_{};
};

} // namespace r8
