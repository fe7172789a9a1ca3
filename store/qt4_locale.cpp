/*
 * Maps the Qt 4 language and country numbers used in language file names to the current QLocale
 * enumerations. It does this through two fixed tables, searched linearly; a number missing from
 * its table maps to the matching Any value.
 */
#include "qt4_locale.h"

#include <algorithm>
#include <iterator>

namespace r8 {

namespace {

// One row: a Qt 4 language number and the language it names.
struct LanguageRow {
    int qt4;
    QLocale::Language language;
};

struct TerritoryRow {
    int qt4;
    QLocale::Territory territory;
};

// The languages a translation of the utility may plausibly add, with their Qt 4 numbers.
constexpr LanguageRow languages[] = {
    {8, QLocale::Arabic},      {25, QLocale::Chinese},         {28, QLocale::Czech},
    {29, QLocale::Danish},     {30, QLocale::Dutch},           {31, QLocale::English},
    {36, QLocale::Finnish},    {37, QLocale::French},          {42, QLocale::German},
    {43, QLocale::Greek},      {48, QLocale::Hebrew},          {50, QLocale::Hungarian},
    {52, QLocale::Indonesian}, {58, QLocale::Italian},         {59, QLocale::Japanese},
    {66, QLocale::Korean},     {85, QLocale::NorwegianBokmal}, {90, QLocale::Polish},
    {91, QLocale::Portuguese}, {95, QLocale::Romanian},        {96, QLocale::Russian},
    {111, QLocale::Spanish},   {114, QLocale::Swedish},        {120, QLocale::Thai},
    {125, QLocale::Turkish},   {129, QLocale::Ukrainian},      {132, QLocale::Vietnamese},
};

// The countries that set a variant of those languages apart, with their Qt 4 numbers.
constexpr TerritoryRow territories[] = {
    {30, QLocale::Brazil},    {38, QLocale::Canada},         {44, QLocale::China},
    {74, QLocale::France},    {82, QLocale::Germany},        {97, QLocale::HongKong},
    {108, QLocale::Japan},    {114, QLocale::SouthKorea},    {126, QLocale::Macao},
    {173, QLocale::Portugal}, {190, QLocale::Singapore},     {197, QLocale::Spain},
    {208, QLocale::Taiwan},   {224, QLocale::UnitedKingdom}, {225, QLocale::UnitedStates},
};

} // namespace

QLocale::Language languageFromQt4(int number)
{
    // languageFromQt4(31) finds the English row; a number not listed, such as 7, gives
    // AnyLanguage.
    const auto row = std::find_if(std::begin(languages), std::end(languages),
                                  [number](const LanguageRow& r) { return r.qt4 == number; });
    return row == std::end(languages) ? QLocale::AnyLanguage : row->language;
}

QLocale::Territory territoryFromQt4(int number)
{
    // territoryFromQt4(208) gives Taiwan. The tables are separate, so 114 is Swedish as a language
    // number but SouthKorea as a country number.
    const auto row = std::find_if(std::begin(territories), std::end(territories),
                                  [number](const TerritoryRow& r) { return r.qt4 == number; });
    return row == std::end(territories) ? QLocale::AnyTerritory : row->territory;
}

} // namespace r8
