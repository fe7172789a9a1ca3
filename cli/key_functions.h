#pragma once

#include "encodings.h"

#include <QString>
#include <QStringList>

#include <optional>

// A key position's function in the words of r8config's key page, and back: key names, mouse
// buttons and actions, media keys, combinations, macro slots, rapid fire and gun switches.
namespace r8::cli {

using r8::encodings::kKeyPositions;

// "LEFT", "A", "VOLUME UP", "COMBO L Ctrl C", "MACRO 2 ALWAYS REPEAT", "FIRE LEFT 7 10",
// "TWO GUN LOOP", "NONE"; "RAW 0b 00 00 00" for bytes the page has no words for.
QString keyFunctionText(const r8::encodings::KeyEntry& entry);

struct ParsedKeyFunction {
    std::optional<r8::encodings::KeyEntry> entry;
    QString error;
};
// The bytes of a function given as words (one argument each, or several words of one label
// such as DPI SWITCH); letter case does not matter.
ParsedKeyFunction parseKeyFunction(const QStringList& words);

// What `r8ctl key --help` lists.
QString keyFunctionHelp();

} // namespace r8::cli
