#pragma once

#include <QLocale>
#include <QString>

namespace r8 {

// Language files are named by the numbers of Qt 4's QLocale::Language and QLocale::Country
// enumerations (Chinese 25, English 31, China 44, Taiwan 208). Qt 6 numbers the same
// enumerations differently, so the file numbers go through this table of ours and are never
// cast to a Qt 6 enumeration.

// The language of a Qt 4 language number; AnyLanguage when the table does not hold it.
QLocale::Language languageFromQt4(int number);
// The territory of a Qt 4 country number; AnyTerritory when the table does not hold it.
QLocale::Territory territoryFromQt4(int number);

} // namespace r8
