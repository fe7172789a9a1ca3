#pragma once

#include <array>
#include <cstdint>

// The command-block scrambling shared by the program and the device: an 8-byte block is
// scrambled with bytes 1..6 of an 8-byte secrecy code and the constant key table "TeLmoRav".
// Pure functions with no Qt dependency, so the simulated device uses the same code.

using uchar = unsigned char;

namespace r8 {

inline constexpr std::array<uchar, 8> keyTable = {'T', 'e', 'L', 'm', 'o', 'R', 'a', 'v'};

// Checksum of a command block: the complement of the 8-bit sum of cmd[0..6] (bytes 1..7 of
// the 9-byte report).
uchar commandChecksum(const uchar* cmd);

// Two of the scrambling steps, on their own: the four pair swaps (their own inverse) and the
// rotation of the block, read as a big-endian 64-bit number, left by 3 bits.
void swapPairs(uchar* p);
void rotateLeft3(uchar* p);

} // namespace r8

// Scrambles the 8 bytes at FIFOBuf in place with bytes 1..6 of SecrecyCode.
void USBDataEncryption(uchar* FIFOBuf, const uchar* SecrecyCode);
// The exact inverse of USBDataEncryption.
void USBDataDecipher(uchar* FIFOBuf, const uchar* SecrecyCode);
