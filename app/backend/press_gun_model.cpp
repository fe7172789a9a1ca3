/*
 * Holds the press-gun page's weapons per game, the per-fire-key timing slots, the chosen game,
 * weapon and fire key, and the preset. The weapon fields and the weapon names always read from the
 * game gun::shownGame derives from game_, while storedSlot and command send game_ itself. Each
 * weapon edit copies the current weapon, changes one field, re-limits times when y or cursor
 * return change, and hands the copy to edit, which marks the page unsaved only on a difference but
 * always emits weaponChanged. Loading and choosing never touch unsaved; markApplied clears it.
 */
#include "press_gun_model.h"

#include <algorithm>

namespace gun = r8::encodings::gun;

PressGunModel::PressGunModel(QObject* parent) : QObject(parent)
{
    // Fills every game with its built-in weapons before anything is loaded.
    reset();
}

void PressGunModel::reset()
{
    for (int g = 0; g < gun::kGames; ++g)
        games_[std::size_t(g)] = gun::defaultWeapons(g);
    emit weaponChanged();
}

int PressGunModel::shownGame() const
{
    // The chosen game can differ from the shown one; current and weaponNames index by the shown
    // game.
    return gun::shownGame(game_);
}

const PressGunModel::Weapon& PressGunModel::current() const
{
    return games_[std::size_t(shownGame())][std::size_t(weapon_)];
}

int PressGunModel::timesBound() const
{
    return gun::timesLimit(current().yOffset);
}

void PressGunModel::setPreset(int preset)
{
    if (preset == preset_)
        return;
    preset_ = preset;
    emit presetChanged();
}

void PressGunModel::setUnsaved(bool on)
{
    if (on == unsaved_)
        return;
    unsaved_ = on;
    emit unsavedChanged();
}

void PressGunModel::loadGame(int game, const QVariantList& stored)
{
    if (game < 0 || game >= gun::kGames)
        return;
    // Only a load into the shown game changes what is on screen, so only that one emits.
    games_[std::size_t(game)] = gun::unpackWeapons(stored, game);
    if (game == shownGame())
        emit weaponChanged();
}

void PressGunModel::loadSlot(int fireKey, const QVariantList& stored)
{
    if (fireKey < 0 || fireKey >= gun::kFireKeys)
        return;
    const gun::Slot loaded = gun::unpackSlot(stored);
    fireKey_ = fireKey;
    slots_[std::size_t(fireKey)] = loaded;
    // Game and weapon come from the slot as stored, with no range check here.
    game_ = loaded.game;
    weapon_ = loaded.weapon;
    emit selectionChanged();
    emit weaponChanged();
    emit fireChanged();
}

void PressGunModel::chooseGame(int game)
{
    // Compares against game_, not the shown game, so choosing a game that maps to the same shown
    // game still emits.
    if (game < 0 || game >= gun::kGames || game == game_)
        return;
    game_ = game;
    emit selectionChanged();
    emit weaponChanged();
}

void PressGunModel::chooseWeapon(int weapon)
{
    if (weapon < 0 || weapon >= gun::kWeapons || weapon == weapon_)
        return;
    weapon_ = weapon;
    emit selectionChanged();
    emit weaponChanged();
}

void PressGunModel::limitTimes(Weapon& w) const
{
    // Passes cursor return as a bool; times is re-limited against the weapon's y offset.
    w.times = gun::limitTimes(w.times, w.yOffset, w.cursorBack != 0);
}

void PressGunModel::edit(const Weapon& changed)
{
    Weapon& w = games_[std::size_t(shownGame())][std::size_t(weapon_)];
    // Only sets unsaved; clearing is left to markApplied or the page host.
    if (changed != w)
        setUnsaved(true);
    w = changed;
    // Always told: a field that showed text the model refused shows the model's value again.
    emit weaponChanged();
}

void PressGunModel::commitY(const QString& text)
{
    // Lowering y can also lower times, because limitTimes runs after the new y is set.
    Weapon w = current();
    w.yOffset = gun::storedNumber(text, 0, gun::kYMax, 0);
    limitTimes(w);
    edit(w);
}

void PressGunModel::commitTimes(const QString& text)
{
    Weapon w = current();
    w.times = gun::storedNumber(text, 0, gun::kTimesMax, 0);
    limitTimes(w);
    edit(w);
}

void PressGunModel::commitName(const QString& text)
{
    Weapon w = current();
    w.name = text;
    edit(w);
}

void PressGunModel::setXOffset(int value)
{
    Weapon w = current();
    // The slider value is clamped to 0..kByteMax.
    w.xOffset = std::clamp(value, 0, gun::kByteMax);
    edit(w);
}

void PressGunModel::setEnable(bool on)
{
    Weapon w = current();
    w.isEnable = on ? 1 : 0;
    edit(w);
}

void PressGunModel::setCursorBack(bool on)
{
    Weapon w = current();
    w.cursorBack = on ? 1 : 0;
    // Turning cursor return on can lower times to the y offset's limit.
    limitTimes(w);
    edit(w);
}

void PressGunModel::commitFireTime(const QString& text)
{
    // Timing edits go to the chosen fire key's slot, not to the weapon.
    gun::Slot& s = slots_[std::size_t(fireKey_)];
    const int value = gun::storedNumber(text, 0, gun::kFireTimeMax, 0);
    if (value != s.fireTime)
        setUnsaved(true);
    s.fireTime = value;
    emit fireChanged();
}

void PressGunModel::commitFirePeriod(const QString& text)
{
    gun::Slot& s = slots_[std::size_t(fireKey_)];
    // The range and the last argument start at kFirePeriodMin, unlike fire time's zero.
    const int value =
        gun::storedNumber(text, gun::kFirePeriodMin, gun::kFirePeriodMax, gun::kFirePeriodMin);
    if (value != s.firePeriod)
        setUnsaved(true);
    s.firePeriod = value;
    emit fireChanged();
}

QStringList PressGunModel::weaponNames() const
{
    QStringList names;
    for (const Weapon& w : games_[std::size_t(shownGame())])
        names.append(w.name);
    return names;
}

QVariantList PressGunModel::storedGame(int game) const
{
    if (game < 0 || game >= gun::kGames)
        return {};
    return gun::packWeapons(games_[std::size_t(game)]);
}

QVariantList PressGunModel::storedSlot() const
{
    // Stores game_ as chosen, together with the chosen slot's timing.
    return gun::packSlot({game_, weapon_, slot().fireTime, slot().firePeriod});
}

QVariantList PressGunModel::command() const
{
    // The weapon values come from the shown game, while game_ and weapon_ are passed as chosen.
    const gun::Command c = gun::command(current(), preset_, game_, weapon_, fireKey_);
    return {c.xOffset, c.yOffset, c.times, c.isEnable, c.cursorBack, c.fireKey};
}

void PressGunModel::markApplied()
{
    setUnsaved(false);
}
