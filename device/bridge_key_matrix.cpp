/*
 * Expands the key page's matrix into the pages the mouse needs when a key switches guns. Without
 * any gun-switch entry, page 1 is returned alone. Otherwise four copies of page 1 are made, each
 * gun-switch option byte gets its own value on every page, and entry 0 of pages 2 to 4 becomes the
 * LED-control entry for fire key 0, 1 and 2.
 */
#include "bridge_key_matrix.h"

#include "bridge_values.h"
#include "gun_presets.h"
#include "key_function_codes.h"

#include <algorithm>

namespace r8::bridge {

namespace {

namespace enc = r8::encodings;
constexpr int kEntryLength = 4;

} // namespace

std::vector<KeyMatrixPage> keyMatrixPages(const KeyMatrixPage& page1,
                                          const std::array<QVariantList, 3>& selectedGuns)
{
    const auto isGunSwitch = [&](int k) { return page1[k * kEntryLength] == enc::KindGunSwitch; };
    bool anyGunSwitch = false;
    for (int k = 0; k < enc::kKeyPositions; ++k)
        anyGunSwitch = anyGunSwitch || isGunSwitch(k);
    if (!anyGunSwitch)
        return {page1};

    std::vector<KeyMatrixPage> pages(4, page1);
    for (int k = 0; k < enc::kKeyPositions; ++k) {
        if (!isGunSwitch(k))
            continue;
        const int optionByte = k * kEntryLength + 3;
        // When gunSwitchPageBytes gives nothing for an option, that entry keeps page 1's option
        // byte on all four pages.
        if (const auto bytes = enc::gunSwitchPageBytes(page1[optionByte])) {
            for (std::size_t p = 0; p < pages.size(); ++p)
                pages[p][optionByte] = (*bytes)[p];
        }
    }
    for (int n = 0; n < 3; ++n) {
        // The slot as the press-gun page shows it: times within their ranges, a missing
        // period its least.
        const auto gun = encodings::gun::unpackSlot(selectedGuns[std::size_t(n)]);
        KeyMatrixPage& page = pages[std::size_t(n) + 1];
        page[0] = enc::KindLedControl;
        page[1] = uchar(n);
        page[2] = uchar(gun.firePeriod);
        page[3] = uchar(gun.fireTime);
    }
    return pages;
}

} // namespace r8::bridge
