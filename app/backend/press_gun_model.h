#pragma once

#include "gun_presets.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

// The press-gun page's state: the twelve weapons of each of the three games, the chosen fire-key
// slot with its game, weapon and fire timing, and the value preset. The page loads it from and
// hands it to the scene host's slots; it holds the only copy of the values the page shows.
class PressGunModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int game READ game NOTIFY selectionChanged)
    Q_PROPERTY(int shownGame READ shownGame NOTIFY selectionChanged)
    Q_PROPERTY(int weapon READ weapon NOTIFY selectionChanged)
    Q_PROPERTY(int fireKey READ fireKey NOTIFY selectionChanged)
    Q_PROPERTY(int preset READ preset WRITE setPreset NOTIFY presetChanged)
    Q_PROPERTY(bool isUserValue READ isUserValue NOTIFY presetChanged)

    Q_PROPERTY(QString name READ name NOTIFY weaponChanged)
    Q_PROPERTY(int xOffset READ xOffset NOTIFY weaponChanged)
    Q_PROPERTY(int yOffset READ yOffset NOTIFY weaponChanged)
    Q_PROPERTY(int times READ times NOTIFY weaponChanged)
    Q_PROPERTY(int isEnable READ isEnable NOTIFY weaponChanged)
    Q_PROPERTY(int cursorBack READ cursorBack NOTIFY weaponChanged)
    Q_PROPERTY(int timesBound READ timesBound NOTIFY weaponChanged)

    Q_PROPERTY(int fireTime READ fireTime NOTIFY fireChanged)
    Q_PROPERTY(int firePeriod READ firePeriod NOTIFY fireChanged)

    // Edits not yet applied; the page host clears it when the page shows what is stored.
    Q_PROPERTY(bool unsaved READ unsaved WRITE setUnsaved NOTIFY unsavedChanged)

    Q_PROPERTY(int yMax READ yMax CONSTANT)
    Q_PROPERTY(int timesMax READ timesMax CONSTANT)
    Q_PROPERTY(int fireTimeMax READ fireTimeMax CONSTANT)
    Q_PROPERTY(int firePeriodMin READ firePeriodMin CONSTANT)
    Q_PROPERTY(int firePeriodMax READ firePeriodMax CONSTANT)

public:
    explicit PressGunModel(QObject* parent = nullptr);

    int game() const { return game_; }
    int shownGame() const;
    int weapon() const { return weapon_; }
    int fireKey() const { return fireKey_; }
    int preset() const { return preset_; }
    void setPreset(int preset);
    bool isUserValue() const { return preset_ == r8::encodings::gun::UserValue; }

    QString name() const { return current().name; }
    int xOffset() const { return current().xOffset; }
    int yOffset() const { return current().yOffset; }
    int times() const { return current().times; }
    int isEnable() const { return current().isEnable; }
    int cursorBack() const { return current().cursorBack; }
    int timesBound() const;

    int fireTime() const { return slot().fireTime; }
    int firePeriod() const { return slot().firePeriod; }
    bool unsaved() const { return unsaved_; }
    void setUnsaved(bool on);

    static int yMax() { return r8::encodings::gun::kYMax; }
    static int timesMax() { return r8::encodings::gun::kTimesMax; }
    static int fireTimeMax() { return r8::encodings::gun::kFireTimeMax; }
    static int firePeriodMin() { return r8::encodings::gun::kFirePeriodMin; }
    static int firePeriodMax() { return r8::encodings::gun::kFirePeriodMax; }

    // A game's stored values as the store gives them back; a game outside 0..2 is ignored.
    Q_INVOKABLE void loadGame(int game, const QVariantList& stored);
    // A fire-key slot's stored values; the slot becomes the chosen one with its game and weapon.
    Q_INVOKABLE void loadSlot(int fireKey, const QVariantList& stored);
    // Every game back to the built-in weapons (before anything is loaded).
    Q_INVOKABLE void reset();

    Q_INVOKABLE void chooseGame(int game);
    Q_INVOKABLE void chooseWeapon(int weapon);

    // The fields' texts as they commit: numbers within their ranges, and under cursor return
    // times never above the limit of the y offset.
    Q_INVOKABLE void commitY(const QString& text);
    Q_INVOKABLE void commitTimes(const QString& text);
    Q_INVOKABLE void commitName(const QString& text);
    Q_INVOKABLE void commitFireTime(const QString& text);
    Q_INVOKABLE void commitFirePeriod(const QString& text);
    Q_INVOKABLE void setXOffset(int value);
    Q_INVOKABLE void setEnable(bool on);
    Q_INVOKABLE void setCursorBack(bool on);

    // The names of the shown game's weapons, in grid order (empty for an unnamed one).
    Q_INVOKABLE QStringList weaponNames() const;

    // What apply stores and sends.
    Q_INVOKABLE QVariantList storedGame(int game) const;
    Q_INVOKABLE QVariantList storedSlot() const;
    // The press-gun command's arguments: x, y, times, enable, cursor return, fire key.
    Q_INVOKABLE QVariantList command() const;
    Q_INVOKABLE void markApplied();

signals:
    void selectionChanged();
    void presetChanged();
    void weaponChanged();
    void fireChanged();
    void unsavedChanged();

private:
    using Weapon = r8::encodings::gun::Weapon;
    using Slot = r8::encodings::gun::Slot;

    const Weapon& current() const;
    const Slot& slot() const { return slots_[std::size_t(fireKey_)]; }
    // Changes the chosen weapon; marks the page unsaved when something differs.
    void edit(const Weapon& changed);
    void limitTimes(Weapon& w) const;

    std::array<r8::encodings::gun::Weapons, r8::encodings::gun::kGames> games_;
    std::array<Slot, r8::encodings::gun::kFireKeys> slots_{};
    int game_ = 0;
    int weapon_ = 0;
    int fireKey_ = 0;
    int preset_ = r8::encodings::gun::DefaultValue1;
    bool unsaved_ = false;
};
