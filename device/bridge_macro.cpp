#include "bridge_macro.h"

#include "macro_encoder.h"
#include "macro_library.h"

#include <algorithm>

namespace r8::bridge {

namespace {

constexpr int kPlayCountLength = 2;
constexpr int kEndMarkLength = 2;

} // namespace

int macroUnitLength(uchar first, int curDid)
{
    // A mouse key unit never starts with 0: its type byte keeps at least one 10 ms unit of
    // wait; only the long delay does.
    if (curDid == 1 && first == 0x00)
        return 4;
    if (curDid == 0 && first == 0x7F)
        return 4;
    return 2;
}

MacroBlock fitMacroBlock(const QList<uchar>& encoded, int blockSize, int curDid)
{
    MacroBlock block;
    block.bytes.assign(std::size_t(std::max(blockSize, 0)), 0);
    const int length = int(encoded.size());
    if (length <= blockSize) {
        std::copy(encoded.begin(), encoded.end(), block.bytes.begin());
        return block;
    }
    block.cut = true;
    // Whole units only, up to the room left for the end mark; the padding is that end mark.
    const int unitsEnd = length - kEndMarkLength;
    int keep = std::min(kPlayCountLength, blockSize);
    while (keep < unitsEnd) {
        const int next = keep + macroUnitLength(encoded.at(keep), curDid);
        if (next > unitsEnd || next + kEndMarkLength > blockSize)
            break;
        keep = next;
    }
    std::copy(encoded.begin(), encoded.begin() + keep, block.bytes.begin());
    return block;
}

MacroBlock libraryMacroBlock(const MacroLibrary& macros, const QString& name, int blockSize,
                             bool withPlayCount, int curDid)
{
    QList<uchar> encoded = macroIncode(macros.loadMacroIni(name), curDid);
    if (withPlayCount && encoded.size() >= 2) {
        const uint repeat = macros.repeatCount(name);
        encoded[0] = uchar((repeat >> 8) & 0xFF);
        encoded[1] = uchar(repeat & 0xFF);
    }
    return fitMacroBlock(encoded, blockSize, curDid);
}

} // namespace r8::bridge
