#pragma once

#include "memory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The command sets of the two devices, free of transport and threads: one decoded command block
// is carried out on the device's memory and yields the answer and the data phase that follows.

namespace r8sim::fw {

using Block = std::array<uint8_t, 8>; // code, p0..p5, checksum

struct Plan {
    bool known = true;               // false: the device has no such command
    std::array<uint8_t, 6> answer{}; // a2..a7 of the answer
    size_t outLen = 0;               // bytes of the data phase the device now expects
    // Applied once the whole outgoing data phase has arrived; empty when the data is taken but
    // discarded (a slot or page out of range).
    std::function<void(const std::vector<uint8_t>&)> applyOut;
    bool hasIn = false; // a data phase goes back to the program (answer sent plain)
    std::vector<uint8_t> in;
};

using Violate = std::function<void(const std::string&)>;

// The memory must outlive the plan: applyOut writes into it.
Plan runMouse(MouseMemory& m, const Block& b, const Violate& violate);
Plan runKeyboard(KeyboardMemory& k, const Block& b, const Violate& violate);

// Checks a length or constant parameter byte and reports a mismatch.
void expectByte(const Block& b, int param, uint8_t expected, const Violate& violate);
// Checks that a slot, page or table number lies in lo..hi and reports it when not.
bool inRange(const Block& b, int param, int lo, int hi, const char* what, const Violate& violate);
std::string hex2(uint8_t v); // two upper-case hexadecimal digits

template <size_t N> std::vector<uint8_t> bytes(const std::array<uint8_t, N>& a)
{
    return {a.begin(), a.end()};
}

// An applyOut that stores the data phase into `target`.
template <size_t N> auto storeInto(std::array<uint8_t, N>& target)
{
    return [&target](const std::vector<uint8_t>& data) {
        std::copy_n(data.begin(), N, target.begin());
    };
}

} // namespace r8sim::fw
