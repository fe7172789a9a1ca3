#pragma once

#include "key_function_codes.h"

#include <QVariantList>

#include <array>
#include <vector>

using uchar = unsigned char;

// The pages of the mouse's key matrix. Page 1 is what the key page shows; when a key switches
// guns, pages 2 to 4 are the matrix the mouse uses with the guns of fire keys 0 to 2 selected.
namespace r8::bridge {

using KeyMatrixPage = std::array<uchar, r8::encodings::kKeyMatrixBytes>;

// The pages to send, page 1 first: page 1 alone when no entry is a gun switch, otherwise
// four pages with the gun-switch options spread over them and entry 0 of page n + 2 set to the
// gun of fire key n ([0x0B, n, fire period, fire time] from selectedGuns[n], read as the
// press-gun page reads a slot: time 0..255, period 10..100, 10 when missing).
std::vector<KeyMatrixPage> keyMatrixPages(const KeyMatrixPage& page1,
                                          const std::array<QVariantList, 3>& selectedGuns);

} // namespace r8::bridge
