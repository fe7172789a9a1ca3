#include "bridge_key_matrix.h"

#include "gun_presets.h"

#include <algorithm>

namespace r8::bridge {

namespace {

constexpr int kEntries = 16;
constexpr int kEntryLength = 4;

// Byte 3 of a gun-switch entry on pages 1..4 for its option (4 loop switch, 5 two-gun loop,
// 6 three-gun loop).
const std::array<uchar, 4>* gunSwitchBytes(uchar option)
{
    static constexpr std::array<uchar, 4> loop{1, 0, 0, 0};
    static constexpr std::array<uchar, 4> twoGuns{0, 2, 1, 0};
    static constexpr std::array<uchar, 4> threeGuns{0, 2, 3, 1};
    switch (option) {
    case 4:
        return &loop;
    case 5:
        return &twoGuns;
    case 6:
        return &threeGuns;
    default:
        return nullptr;
    }
}

} // namespace

std::vector<KeyMatrixPage> keyMatrixPages(const KeyMatrixPage& page1,
                                          const std::array<QVariantList, 3>& selectedGuns)
{
    const auto isGunSwitch = [&](int k) { return page1[k * kEntryLength] == kGunSwitchKind; };
    bool anyGunSwitch = false;
    for (int k = 0; k < kEntries; ++k)
        anyGunSwitch = anyGunSwitch || isGunSwitch(k);
    if (!anyGunSwitch)
        return {page1};

    std::vector<KeyMatrixPage> pages(4, page1);
    for (int k = 0; k < kEntries; ++k) {
        if (!isGunSwitch(k))
            continue;
        const int optionByte = k * kEntryLength + 3;
        if (const auto* bytes = gunSwitchBytes(page1[optionByte])) {
            for (std::size_t p = 0; p < pages.size(); ++p)
                pages[p][optionByte] = (*bytes)[p];
        }
    }
    for (int n = 0; n < 3; ++n) {
        // The slot as the press-gun page shows it: times within their ranges, a missing
        // period its least.
        const auto gun = encodings::gun::unpackSlot(selectedGuns[std::size_t(n)]);
        KeyMatrixPage& page = pages[std::size_t(n) + 1];
        page[0] = kGunEntryKind;
        page[1] = uchar(n);
        page[2] = uchar(gun.firePeriod);
        page[3] = uchar(gun.fireTime);
    }
    return pages;
}

} // namespace r8::bridge
