#pragma once

#include <QList>
#include <QString>

#include <vector>

using uchar = unsigned char;

// The device block of an encoded macro (play-count field, step units, end mark 00 00).
namespace r8 {
class MacroLibrary;
}

namespace r8::bridge {

struct MacroBlock {
    std::vector<uchar> bytes; // exactly the block size, zero padded
    bool cut = false;         // the macro did not fit and lost its last steps
};

// Fits an encoded macro of device `curDid`'s layout (0 keyboard, 1 mouse) into a block of
// blockSize bytes. A macro that does not fit keeps its play-count field and as many whole step
// units as leave room for the end mark, and ends with 00 00: the device never sees half a unit
// or a macro without its end.
MacroBlock fitMacroBlock(const QList<uchar>& encoded, int blockSize, int curDid);

// The macro `name` of the library encoded for device `curDid` and fitted into a block; with
// `withPlayCount`, its repeat count fills the play-count field.
MacroBlock libraryMacroBlock(const MacroLibrary& macros, const QString& name, int blockSize,
                             bool withPlayCount, int curDid);

// The length of the step unit starting with `first` in device `curDid`'s layout: the long
// delay units (mouse 00 01 hi lo, keyboard 7F 00 hi lo) take four bytes, every other unit two.
int macroUnitLength(uchar first, int curDid);

} // namespace r8::bridge
