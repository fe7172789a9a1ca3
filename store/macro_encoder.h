#pragma once

#include <QList>
#include <QStringList>

namespace r8 {

// Turns macro step lines ("A    [Down]", "A      [Up]", "50   [Delay]") into the device's macro
// bytes: the play-count field 00 01, the step units in the layout of device `curDid` (0 the
// keyboard, 1 the mouse; any other device gets no units) and the end mark 00 00. Unknown names,
// unknown commands and zero, negative or non-numeric delays (a number beyond the range of int
// counts as non-numeric) give no bytes.
QList<uchar> macroIncode(const QStringList& macros, int curDid);

} // namespace r8
