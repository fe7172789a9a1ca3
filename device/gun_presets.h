#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>

// Press-gun values without any view or file: the built-in y tables, the times limit under
// cursor return, the stored form of a game's twelve weapons (seven values each: name, index,
// x offset, y offset, times, enable, cursor return) and of a fire-key slot (game, weapon, fire
// time, fire period), and the arguments of the press-gun command.
namespace r8::encodings::gun {

inline constexpr int kGames = 3;
inline constexpr int kWeapons = 12;
inline constexpr int kValuesPerWeapon = 7;
inline constexpr int kStoredCount = kWeapons * kValuesPerWeapon;
inline constexpr int kFireKeys = 3;

// The value presets, as their drop-down lists them.
enum Preset { DefaultValue1 = 0, DefaultValue2 = 1, UserValue = 2 };

inline constexpr int kYMax = 127;
inline constexpr int kTimesMax = 127;
inline constexpr int kByteMax = 255;
inline constexpr int kFireTimeMax = 255;
inline constexpr int kFirePeriodMin = 10;
inline constexpr int kFirePeriodMax = 100;

struct Weapon {
    QString name;
    int xOffset = 0;
    int yOffset = 0;
    int times = 1;
    int isEnable = 1;
    int cursorBack = 1;

    bool operator==(const Weapon&) const = default;
};
using Weapons = std::array<Weapon, kWeapons>;

struct Slot {
    int game = 0;
    int weapon = 0;
    int fireTime = 0;
    int firePeriod = kFirePeriodMin;

    bool operator==(const Slot&) const = default;
};

bool isPreset(int preset);
// The y a built-in preset gives a weapon; -1 for "User Value", an unknown preset or weapon,
// where the y input is used. A game outside 0..2 counts as game 0, as the page shows it.
int presetY(int preset, int game, int weapon);
// The game whose weapons the page shows for a chosen game: game 0 for anything unknown.
int shownGame(int game);

// The highest times that cursor return allows with this y offset. A y of 0 (or less) pulls
// nothing down, so nothing limits the times but their own range.
int timesLimit(int y);
// The times kept under cursor return: lowered to the limit when above it.
int limitTimes(int times, int y, bool cursorBack);

// A weapon before any stored data is read: game 0 names its first eight weapons.
Weapon defaultWeapon(int game, int weapon);
Weapons defaultWeapons(int game);

// A stored number (the store gives text back) as a whole number within [low, high]; fallback
// when it is none (missing, blank, not a number). A fraction is cut towards minus infinity.
int storedNumber(const QVariant& value, int low, int high, int fallback);
// A stored choice among count entries 0..count-1; fallback for anything else, fractions too.
int storedChoice(const QVariant& value, int count, int fallback);

// The twelve weapons of a game from its stored values. Values the list does not hold (a short
// or damaged file) keep the weapon's built-in defaults; out-of-range numbers come to the range.
Weapons unpackWeapons(const QVariantList& values, int game);
// The 84 values to store for twelve weapons.
QVariantList packWeapons(const Weapons& weapons);

// A fire-key slot's stored [game, weapon, fire time, fire period]: an unknown game or weapon is
// the first, times are kept within their inputs' ranges (period 10..100, 10 when missing).
Slot unpackSlot(const QVariantList& values);
QVariantList packSlot(const Slot& slot);

// The press-gun command's arguments, in the order the bridge takes them.
struct Command {
    int xOffset = 0;
    int yOffset = 0;
    int times = 0;
    int isEnable = 0;
    int cursorBack = 0;
    int fireKey = 0;

    bool operator==(const Command&) const = default;
};
// The command for a weapon: y from the preset, or the weapon's own under "User Value".
Command command(const Weapon& weapon, int preset, int game, int weaponIndex, int fireKey);

// What apply does, in this order: every game's weapons are stored, then the chosen slot (the
// key matrix reads the slots from the file), then the key matrix is sent, then the command.
enum class ApplyStep { StoreGames, StoreSlot, SendKeyMatrix, SendCommand };
inline constexpr std::array<ApplyStep, 4> kApplyOrder{
    ApplyStep::StoreGames, ApplyStep::StoreSlot, ApplyStep::SendKeyMatrix, ApplyStep::SendCommand};

} // namespace r8::encodings::gun
