/*
 * Scrambles and unscrambles 8-byte command blocks in place. Encryption swaps byte pairs, XORs
 * bytes 1..6 with the secrecy code, rotates the block left by 3 bits and adds a nibble-swapped key
 * byte to each position. Deciphering undoes the same steps in reverse order.
 */
#include "scrambler.h"

#include <utility>

namespace {

uchar swapNibbles(uchar k)
{
    // For example, 0x12 becomes 0x21.
    return static_cast<uchar>((k << 4) | (k >> 4));
}

void xorCode(uchar* p, const uchar* s)
{
    for (int i = 1; i <= 6; ++i) {
        p[i] ^= s[i];
    }
}

} // namespace

void r8::swapPairs(uchar* p)
{
    std::swap(p[0], p[5]);
    std::swap(p[1], p[4]);
    std::swap(p[2], p[7]);
    std::swap(p[3], p[6]);
}

void r8::rotateLeft3(uchar* p)
{
    const uchar first = p[0];
    for (int i = 0; i < 7; ++i) {
        p[i] = static_cast<uchar>((p[i] << 3) | (p[i + 1] >> 5));
    }
    p[7] = static_cast<uchar>((p[7] << 3) | (first >> 5));
}

uchar r8::commandChecksum(const uchar* cmd)
{
    unsigned sum = 0;
    for (int i = 0; i < 7; ++i) {
        sum += cmd[i];
    }
    // The sum wraps to eight bits: seven zero bytes sum to 0 and give 0xFF.
    return static_cast<uchar>(~sum);
}

void USBDataEncryption(uchar* p, const uchar* s)
{
    r8::swapPairs(p);
    xorCode(p, s);
    r8::rotateLeft3(p);
    for (int i = 0; i < 8; ++i) {
        p[i] = static_cast<uchar>(p[i] + swapNibbles(r8::keyTable[i]));
    }
}

void USBDataDecipher(uchar* p, const uchar* s)
{
    for (int i = 0; i < 8; ++i) {
        p[i] = static_cast<uchar>(p[i] - swapNibbles(r8::keyTable[i]));
    }
    const uchar last = p[7];
    // Runs downwards so that p[i-1] has not yet been shifted when it is read; p[0] takes its low
    // bits from the saved original p[7].
    for (int i = 7; i >= 1; --i) {
        p[i] = static_cast<uchar>((p[i] >> 3) | ((p[i - 1] & 7) << 5));
    }
    p[0] = static_cast<uchar>((p[0] >> 3) | ((last & 7) << 5));
    xorCode(p, s);
    r8::swapPairs(p);
}
