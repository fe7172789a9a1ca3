/*
 * Tests the gun helpers of the encodings: per-preset, per-game and per-weapon y values, the repeat
 * limit derived from y, and how stored values are read with clamping and fallbacks. Weapon lists
 * are checked as a flat list of seven stored values per weapon, unpacked with a game's defaults
 * filling any gap and packed back to the same texts. The four-value slot record is checked for
 * ranges and round trips, and so is the command built from a weapon, a preset and a game.
 */
#include "gun_presets.h"

#include <QTest>

namespace gun = r8::encodings::gun;

// Registers Weapon so it can serve as a QTest data column.
Q_DECLARE_METATYPE(gun::Weapon)

namespace {

// Wraps each string in a variant, the form the store hands back.
QVariantList texts(const QStringList& list)
{
    QVariantList out;
    for (const QString& s : list)
        out.append(s);
    return out;
}

// Seven stored values per weapon for the first n values: names "n<k>", every number "3".
QVariantList cutList(int n)
{
    QVariantList list;
    // For cutList(31), weapon 4 occupies indexes 28 to 34, but only 28 ("n4"), 29 and 30 exist.
    for (int i = 0; i < n; ++i)
        list.append(i % 7 == 0 ? QStringLiteral("n%1").arg(i / 7) : QStringLiteral("3"));
    return list;
}

// Field order is name, x, y, times, enable, cursor.
gun::Weapon weapon(const QString& name, int x, int y, int times, int enable, int cursor)
{
    return {name, x, y, times, enable, cursor};
}

} // namespace

class TestGunPresets : public QObject {
    Q_OBJECT

private slots:
    // Presets 0 and 1 have their own twelve values for game 0, games 1 and 2 give 5 for every
    // weapon, and game 7 falls back to game 0. Preset 2 and above give -1, as does any weapon
    // index outside 0 to 11.
    void presetY_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("game");
        QTest::addColumn<QList<int>>("y");
        QTest::newRow("value 1, game 0")
            << 0 << 0 << QList<int>{27, 18, 30, 28, 30, 28, 22, 30, 25, 40, 5, 5};
        QTest::newRow("value 2, game 0")
            << 1 << 0 << QList<int>{27, 18, 30, 28, 36, 34, 25, 34, 25, 40, 5, 5};
        QTest::newRow("value 1, game 1") << 0 << 1 << QList<int>(12, 5);
        QTest::newRow("value 2, game 2") << 1 << 2 << QList<int>(12, 5);
        QTest::newRow("unknown game is game 0")
            << 1 << 7 << QList<int>{27, 18, 30, 28, 36, 34, 25, 34, 25, 40, 5, 5};
        QTest::newRow("user value") << 2 << 0 << QList<int>(12, -1);
        QTest::newRow("unknown preset") << 3 << 1 << QList<int>(12, -1);
    }
    void presetY()
    {
        QFETCH(int, preset);
        QFETCH(int, game);
        QFETCH(QList<int>, y);
        QList<int> got;
        for (int w = 0; w < gun::kWeapons; ++w)
            got << gun::presetY(preset, game, w);
        QCOMPARE(got, y);
        QCOMPARE(gun::presetY(preset, game, -1), -1);
        QCOMPARE(gun::presetY(preset, game, 12), -1);
    }

    // The rows fit 127 divided by y, rounded down: 127/10 = 12, 127/36 = 3 and 127/127 = 1. A y of
    // zero or below gives 127.
    void timesLimit_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("limit");
        QTest::newRow("y 10") << 10 << 12;
        QTest::newRow("y 1") << 1 << 127;
        QTest::newRow("y 127") << 127 << 1;
        QTest::newRow("y 36") << 36 << 3;
        QTest::newRow("y 0 is no limit") << 0 << 127;
        QTest::newRow("negative y is no limit") << -3 << 127;
    }
    void timesLimit()
    {
        QFETCH(int, y);
        QFETCH(int, limit);
        QCOMPARE(gun::timesLimit(y), limit);
        // limitTimes caps the count only when its flag is set, and a count already at 0 stays 0.
        QCOMPARE(gun::limitTimes(127, y, true), limit);
        QCOMPARE(gun::limitTimes(127, y, false), 127);
        QCOMPARE(gun::limitTimes(0, y, true), 0);
    }

    // Text is trimmed, a fraction is cut toward zero, and the result is clamped to the range.
    // Empty, blank, non-numeric, infinite and missing values give the fallback.
    void storedNumber_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("number"); // within [0, 127], fallback 9
        QTest::newRow("text") << QVariant("42") << 42;
        QTest::newRow("zero") << QVariant("0") << 0;
        QTest::newRow("blank around") << QVariant(" 7 ") << 7;
        QTest::newRow("int") << QVariant(127) << 127;
        QTest::newRow("above") << QVariant("900") << 127;
        QTest::newRow("below") << QVariant("-4") << 0;
        QTest::newRow("fraction cut") << QVariant("3.9") << 3;
        QTest::newRow("empty") << QVariant("") << 9;
        QTest::newRow("blank") << QVariant("  ") << 9;
        QTest::newRow("garbage") << QVariant("x") << 9;
        QTest::newRow("infinite") << QVariant("inf") << 9;
        QTest::newRow("missing") << QVariant() << 9;
    }
    void storedNumber()
    {
        QFETCH(QVariant, value);
        QFETCH(int, number);
        QCOMPARE(gun::storedNumber(value, 0, 127, 9), number);
    }

    // Only whole numbers from 0 up to one less than the count are kept. Unlike storedNumber, "1.5"
    // falls back instead of being cut, and an out-of-range value falls back instead of being
    // clamped.
    void storedChoice_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("choice"); // among 3, fallback 0
        QTest::newRow("first") << QVariant("0") << 0;
        QTest::newRow("last") << QVariant("2") << 2;
        QTest::newRow("one past") << QVariant("3") << 0;
        QTest::newRow("negative") << QVariant("-1") << 0;
        QTest::newRow("fraction") << QVariant("1.5") << 0;
        QTest::newRow("garbage") << QVariant("y") << 0;
        QTest::newRow("missing") << QVariant() << 0;
    }
    void storedChoice()
    {
        QFETCH(QVariant, value);
        QFETCH(int, choice);
        QCOMPARE(gun::storedChoice(value, 3, 0), choice);
    }

    void defaults()
    {
        const gun::Weapons game0 = gun::defaultWeapons(0);
        QCOMPARE(game0[0], weapon("VECTOR", 0, 5, 1, 1, 1));
        QCOMPARE(game0[1], weapon("MICRO", 0, 6, 1, 1, 1));
        QCOMPARE(game0[4], weapon("AKM", 0, 7, 1, 1, 1));
        QCOMPARE(game0[7].name, QStringLiteral("SCAR-L"));
        // Weapon 8 of game 0 has no name, and weapon 0 of game 2 has the same numbers as game 0's
        // but no name.
        QCOMPARE(game0[8].name, QString());
        QCOMPARE(gun::defaultWeapons(2)[0], weapon("", 0, 5, 1, 1, 1));
    }

    // What the store gives back (texts) unpacks to numbers and packs to the same values.
    void unpackAndPack()
    {
        // Per weapon the stored order is name, the weapon's own index, x, y, times, enable and
        // cursor. The name "A, B" must come back whole.
        QStringList stored;
        for (int k = 0; k < 12; ++k)
            stored << (k == 3 ? QStringLiteral("A, B") : QStringLiteral("G%1").arg(k))
                   << QString::number(k) << QString::number(k == 11 ? 255 : 2)
                   << QString::number(k == 0 ? 0 : (k == 11 ? 127 : k + 1))
                   << QString::number(k == 5 ? 0 : 3) << "1"
                   << "0";
        // The second argument picks the game whose defaults fill missing values; nothing is
        // missing here.
        const gun::Weapons weapons = gun::unpackWeapons(texts(stored), 1);
        QCOMPARE(weapons[3].name, QStringLiteral("A, B"));
        QCOMPARE(weapons[0], weapon("G0", 2, 0, 3, 1, 0));
        // A stored times of 0 is kept as 0, not replaced.
        QCOMPARE(weapons[5].times, 0);
        QCOMPARE(weapons[11], weapon("G11", 255, 127, 3, 1, 0));
        const QVariantList packed = gun::packWeapons(weapons);
        // Packing writes every value back as the same text, including each weapon's index in the
        // second position.
        QCOMPARE(packed.size(), gun::kStoredCount);
        for (int i = 0; i < packed.size(); ++i)
            QCOMPARE(packed.at(i).toString(), stored.at(i));
    }

    void unpackDamaged_data()
    {
        QTest::addColumn<QVariantList>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<gun::Weapon>("want");
        QTest::newRow("empty") << QVariantList() << 4 << weapon("AKM", 0, 7, 1, 1, 1);
        // Weapon 4 gets its name from index 28 and x = 3 from index 30. y, times, enable and
        // cursor are missing, so they come from game 0's AKM: 7, 1, 1, 1.
        QTest::newRow("cut inside weapon 4") << cutList(31) << 4 << weapon("n4", 3, 7, 1, 1, 1);
        QTest::newRow("garbage and out of range")
            << texts({"n0", "0", "x", "900", "", "-4", "0"}) << 0 << weapon("n0", 0, 127, 1, 0, 0);
        QTest::newRow("empty name stays empty")
            << texts({"", "0", "1", "2", "3", "1", "1"}) << 0 << weapon("", 1, 2, 3, 1, 1);
    }
    void unpackDamaged()
    {
        QFETCH(QVariantList, list);
        QFETCH(int, index);
        QFETCH(gun::Weapon, want);
        QCOMPARE(gun::unpackWeapons(list, 0)[std::size_t(index)], want);
    }

    void unpackSlot_data()
    {
        QTest::addColumn<QVariantList>("list");
        QTest::addColumn<QList<int>>("want");
        // The fields are game, weapon, fire time and fire period. Per the rows, game "5" and
        // weapon "12" fall back to 0, fire time clamps into 0 to 255, and the period clamps into
        // 10 to 100 with 10 when missing.
        QTest::newRow("stored") << texts({"2", "7", "30", "40"}) << QList<int>{2, 7, 30, 40};
        QTest::newRow("edges") << texts({"0", "11", "255", "100"}) << QList<int>{0, 11, 255, 100};
        QTest::newRow("missing") << QVariantList() << QList<int>{0, 0, 0, 10};
        QTest::newRow("short") << texts({"1"}) << QList<int>{1, 0, 0, 10};
        QTest::newRow("out of range")
            << texts({"5", "12", "300", "5"}) << QList<int>{0, 0, 255, 10};
        QTest::newRow("period above") << texts({"1", "1", "-3", "101"}) << QList<int>{1, 1, 0, 100};
    }
    void unpackSlot()
    {
        QFETCH(QVariantList, list);
        QFETCH(QList<int>, want);
        const gun::Slot s = gun::unpackSlot(list);
        QCOMPARE((QList<int>{s.game, s.weapon, s.fireTime, s.firePeriod}), want);
        // Packing a slot and unpacking it again gives the same slot.
        QCOMPARE(gun::unpackSlot(gun::packSlot(s)), s);
    }

    void command_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("y");
        // A known preset replaces the weapon's y with the preset table's value: preset 1, game 0,
        // weapon 4 gives 36, and preset 0 gives 30. Presets 2 and 9 keep the weapon's own y of 0.
        QTest::newRow("Default Value 2, game 0, weapon 4") << 1 << 0 << 4 << 36;
        QTest::newRow("Default Value 1, game 0, weapon 4") << 0 << 0 << 4 << 30;
        QTest::newRow("Default Value 2, game 2, weapon 9") << 1 << 2 << 9 << 5;
        QTest::newRow("User Value takes the weapon's y") << 2 << 0 << 4 << 0;
        QTest::newRow("unknown preset takes the weapon's y") << 9 << 0 << 4 << 0;
    }
    void command()
    {
        QFETCH(int, preset);
        QFETCH(int, game);
        QFETCH(int, index);
        QFETCH(int, y);
        const gun::Command c = gun::command(weapon("w", 255, 0, 0, 1, 0), preset, game, index, 2);
        // x, times, enable and cursor are taken from the weapon unchanged, with times 0 left
        // unlimited, and the last argument, 2, ends up as the final field.
        QCOMPARE(c, (gun::Command{255, y, 0, 1, 0, 2}));
    }
};

// No application object is created for these tests.
QTEST_APPLESS_MAIN(TestGunPresets)
#include "tst_gun_presets.moc"
