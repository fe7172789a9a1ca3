#pragma once

#include <QHash>
#include <QString>

namespace r8 {

// The names of macro steps and their key codes: USB HID keyboard usages 0x04..0xE7 and the
// mouse buttons 0xF0..0xF4. Names match exactly, letter case and blanks included.
const QHash<QString, uchar>& keyNameTable();

// The code of a key name; 0 for a name that is not in the table.
uchar keyCodeForName(const QString& name);

} // namespace r8
