/*
 * Holds the press-gun value rules with no view or file behind them. presetY reads the built-in y
 * tables, and storedNumber and storedChoice turn stored text into bounded integers through
 * numberOf. The pack and unpack functions move weapons and slots between structs and flat lists,
 * and unpackWeapons falls back per value to defaultWeapon. command assembles the press-gun
 * arguments from a weapon and the chosen preset.
 */
#include "gun_presets.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace r8::encodings::gun {

namespace {

// Game 0 has a y per weapon and preset (a thirteenth entry beyond the twelve weapons is never
// used); every weapon of the other games takes 5.
constexpr std::array<std::array<int, kWeapons>, 2> kGame0Y{{
    {27, 18, 30, 28, 30, 28, 22, 30, 25, 40, 5, 5},
    {27, 18, 30, 28, 36, 34, 25, 34, 25, 40, 5, 5},
}};
constexpr int kOtherGameY = 5;

constexpr std::array<const char*, kWeapons> kGame0Names{
    "VECTOR", "MICRO", "TMX", "UNP9", "AKM", "M16A4", "Mini14", "SCAR-L", "", "", "", ""};

// The number a stored value holds; none for a missing, blank or non-numeric value.
std::optional<double> numberOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    // Text is trimmed before parsing, and infinities or NaN count as no number.
    const double n = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return std::nullopt;
    return n;
}

} // namespace

bool isPreset(int preset)
{
    return preset == DefaultValue1 || preset == DefaultValue2;
}

int shownGame(int game)
{
    return (game == 1 || game == 2) ? game : 0;
}

int presetY(int preset, int game, int weapon)
{
    if (!isPreset(preset) || weapon < 0 || weapon >= kWeapons)
        return -1;
    // Games 1 and 2 use the fixed y, and any other game reads the game-0 table, as shownGame maps
    // it.
    if (shownGame(game) != 0)
        return kOtherGameY;
    // The preset value serves as the row: DefaultValue1 reads row 0 and DefaultValue2 reads row 1.
    return kGame0Y[std::size_t(preset)][std::size_t(weapon)];
}

int timesLimit(int y)
{
    // A y of 30 gives 127/30 = 4 times; a y of 0 gives 127.
    return y > 0 ? kYMax / y : kTimesMax;
}

int limitTimes(int times, int y, bool cursorBack)
{
    // Without cursor return the times are kept even when they exceed the limit.
    return cursorBack ? std::min(times, timesLimit(y)) : times;
}

Weapon defaultWeapon(int game, int weapon)
{
    Weapon w;
    if (game == 0 && weapon >= 0 && weapon < kWeapons)
        w.name = QString::fromLatin1(kGame0Names[std::size_t(weapon)]);
    // Weapons 0 and 1 get y 5 and 6 and all others get 7; x, times and the flags keep the struct
    // defaults.
    w.yOffset = weapon == 0 ? 5 : (weapon == 1 ? 6 : 7);
    return w;
}

Weapons defaultWeapons(int game)
{
    Weapons weapons;
    for (int k = 0; k < kWeapons; ++k)
        weapons[std::size_t(k)] = defaultWeapon(game, k);
    return weapons;
}

int storedNumber(const QVariant& value, int low, int high, int fallback)
{
    const auto n = numberOf(value);
    if (!n)
        return fallback;
    // "12.7" gives 12, "-3" with low 0 gives 0, and "300" with high 255 gives 255.
    return int(std::clamp(std::floor(*n), double(low), double(high)));
}

int storedChoice(const QVariant& value, int count, int fallback)
{
    const auto n = numberOf(value);
    // "1.5" is rejected, and so is "3" when count is 3; both give the fallback.
    if (!n || *n != std::floor(*n) || *n < 0 || *n >= count)
        return fallback;
    return int(*n);
}

Weapons unpackWeapons(const QVariantList& values, int game)
{
    Weapons weapons;
    for (int k = 0; k < kWeapons; ++k) {
        const Weapon d = defaultWeapon(game, k);
        // Each weapon takes seven slots. Slot at+1, the stored index, is never read back.
        const int at = k * kValuesPerWeapon;
        const QVariant name = values.value(at);
        Weapon& w = weapons[std::size_t(k)];
        // A stored empty name is present, so it stays empty; only a missing entry takes the
        // default name.
        w.name = name.isValid() ? name.toString() : d.name;
        w.xOffset = storedNumber(values.value(at + 2), 0, kByteMax, d.xOffset);
        w.yOffset = storedNumber(values.value(at + 3), 0, kYMax, d.yOffset);
        w.times = storedNumber(values.value(at + 4), 0, kTimesMax, d.times);
        w.isEnable = storedNumber(values.value(at + 5), 0, 1, d.isEnable);
        w.cursorBack = storedNumber(values.value(at + 6), 0, 1, d.cursorBack);
    }
    return weapons;
}

QVariantList packWeapons(const Weapons& weapons)
{
    QVariantList values;
    values.reserve(kStoredCount);
    for (int k = 0; k < kWeapons; ++k) {
        const Weapon& w = weapons[std::size_t(k)];
        // The order written here must match the offsets unpackWeapons reads.
        values << w.name << k << w.xOffset << w.yOffset << w.times << w.isEnable << w.cursorBack;
    }
    return values;
}

Slot unpackSlot(const QVariantList& values)
{
    Slot slot;
    slot.game = storedChoice(values.value(0), kGames, 0);
    slot.weapon = storedChoice(values.value(1), kWeapons, 0);
    slot.fireTime = storedNumber(values.value(2), 0, kFireTimeMax, 0);
    // A missing period becomes 10, the bottom of its range.
    slot.firePeriod = storedNumber(values.value(3), kFirePeriodMin, kFirePeriodMax, kFirePeriodMin);
    return slot;
}

QVariantList packSlot(const Slot& slot)
{
    return {slot.game, slot.weapon, slot.fireTime, slot.firePeriod};
}

Command command(const Weapon& weapon, int preset, int game, int weaponIndex, int fireKey)
{
    // For a preset, y comes from presetY and the weapon's own yOffset is ignored; under UserValue
    // it is the reverse.
    const int y = isPreset(preset) ? presetY(preset, game, weaponIndex) : weapon.yOffset;
    return {weapon.xOffset, y, weapon.times, weapon.isEnable, weapon.cursorBack, fireKey};
}

} // namespace r8::encodings::gun
