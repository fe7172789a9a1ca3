/*
 * Shared helpers the command sets use to check parameter bytes and word their violations, naming
 * the command by its code as two hex digits followed by "H".
 */
#include "firmware.h"

#include <cstdio>

namespace r8sim::fw {

std::string hex2(uint8_t v)
{
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02X", v);
    return buf;
}

void expectByte(const Block& b, int param, uint8_t expected, const Violate& violate)
{
    // Byte 0 of the block is the command code, so parameter pN sits at b[1 + N].
    const uint8_t got = b[1 + param];
    if (got != expected) {
        violate("wrong length byte: " + hex2(b[0]) + "H p" + std::to_string(param) + " is 0x" +
                hex2(got) + ", expected 0x" + hex2(expected));
    }
}

bool inRange(const Block& b, int param, int lo, int hi, const char* what, const Violate& violate)
{
    const int v = b[1 + param];
    if (v >= lo && v <= hi) {
        return true;
    }
    violate(std::string(what) + " out of range: " + hex2(b[0]) + "H p" + std::to_string(param) +
            " = " + std::to_string(v) + " (" + std::to_string(lo) + ".." + std::to_string(hi) +
            ")");
    return false;
}

} // namespace r8sim::fw
