/*
 * Tests PressGunModel, which holds press-gun settings for three games of twelve weapons each plus
 * fire slots. It loads them from text lists as the store returns them and gives them back as
 * stored lists and as a six-value command. The helpers below build those text lists: seven values
 * per weapon and four per slot. Each test loads games and a slot, edits through the commit, choose
 * and set calls, and checks the command, the stored lists, the clamped fields and the unsaved
 * mark. Loading a slot also selects the slot's game and weapon and makes the slot's index the fire
 * key.
 */
#include "press_gun_model.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Twelve weapons as the store gives them back: name "g<g>w<k>", x k, y 5 + k, times 2,
// enable 1, cursor return `cursor`.
QVariantList storedGame(int g, int cursor)
{
    // The values are texts, as the store returns them, in 12 groups of seven: name, k, k, y 5 + k,
    // times 2, enable 1 and cursor return. Y sits at index 3 of each group, and a full game is 84
    // values.
    QVariantList values;
    for (int k = 0; k < 12; ++k) {
        for (const QString& v : {QStringLiteral("g%1w%2").arg(g).arg(k), QString::number(k),
                                 QString::number(k), QString::number(5 + k), QStringLiteral("2"),
                                 QStringLiteral("1"), QString::number(cursor)})
            values.append(v);
    }
    return values;
}

// Turns the model's stored numbers back into texts, so that the round trip below reloads what the
// store would hand back.
QStringList texts(const QVariantList& list)
{
    QStringList out;
    for (const QVariant& v : list)
        out << v.toString();
    return out;
}

// The command and the stored slot hold numbers, so expectations are built as int QVariants.
QVariantList numbers(std::initializer_list<int> list)
{
    QVariantList out;
    for (int n : list)
        out << n;
    return out;
}

// Loads games 0 to 2 with every weapon's cursor return set to `cursor`, then slot 0, which points
// at game 0, weapon 0 with fire time 0 and fire period 10.
void loadAll(PressGunModel& m, int cursor)
{
    for (int g = 0; g < 3; ++g)
        m.loadGame(g, storedGame(g, cursor));
    m.loadSlot(0, {"0", "0", "0", "10"});
}

} // namespace

class PressGunModelTest : public QObject {
    Q_OBJECT

private slots:
    // Edge values typed into the fields come out of the model unchanged, and a game stored
    // and loaded again gives the same fields.
    void edgesRoundTrip_data()
    {
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("times");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("cursor");
        // The rows cover y and times at 0 or 127 and x at 0 or 255. Times 127 with y 127 appears
        // only with cursor return off, because cursor return would lower times to 1.
        QTest::newRow("y 0, times 0") << "0"
                                      << "0" << 0 << 1;
        QTest::newRow("y 127 under cursor return, times 1") << "127"
                                                            << "1" << 255 << 1;
        QTest::newRow("y 127, times 127 without cursor return") << "127"
                                                                << "127" << 255 << 0;
        QTest::newRow("y 0, times 127 under cursor return") << "0"
                                                            << "127" << 0 << 1;
    }
    void edgesRoundTrip()
    {
        QFETCH(QString, y);
        QFETCH(QString, times);
        QFETCH(int, x);
        QFETCH(int, cursor);
        PressGunModel m;
        loadAll(m, cursor);
        // Preset 2 is the User Value, so the command carries the typed y; presets 0 and 1 replace
        // it, as presetDecidesY shows.
        m.setPreset(2);
        m.chooseGame(2);
        m.chooseWeapon(11);
        m.commitY(y);
        m.commitTimes(times);
        m.setXOffset(x);
        // These are the command's first six values: x, y, times, enable 1, cursor return and 0.
        // The last value follows the loaded slot, which is slot 0 here; after loading slot 1 it is
        // 1.
        const QVariantList want = numbers({x, y.toInt(), times.toInt(), 1, cursor, 0});
        QCOMPARE(m.command().mid(0, 6), want);

        PressGunModel again;
        // Reloaded through text, the new model must land on game 2, weapon 11, which the stored
        // slot names, and must hold the edited fields.
        for (int g = 0; g < 3; ++g)
            again.loadGame(g, QVariant(texts(m.storedGame(g))).toList());
        again.loadSlot(0, QVariant(texts(m.storedSlot())).toList());
        QCOMPARE(again.game(), 2);
        QCOMPARE(again.weapon(), 11);
        QCOMPARE((QList<int>{again.xOffset(), again.yOffset(), again.times()}),
                 (QList<int>{x, y.toInt(), times.toInt()}));
        // With preset 2 set again, the reloaded model must give the same full command as the
        // edited one.
        again.setPreset(2);
        QCOMPARE(again.command(), want);
    }

    void cursorReturnLimitsTimes_data()
    {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("times");
        QTest::addColumn<int>("want");
        QTest::addColumn<int>("bound");
        // With cursor return on, the rows' bounds agree with 127 / y rounded down (127 / 10 = 12,
        // 127 / 127 = 1), or 127 when y is 0, and times is lowered to the bound. The bound is
        // reported even with cursor return off, and 127 caps times either way (900 becomes 127).
        QTest::newRow("y 10 lowers 20 to 12") << 1 << "10"
                                              << "20" << 12 << 12;
        QTest::newRow("within the bound") << 1 << "10"
                                          << "11" << 11 << 12;
        QTest::newRow("y 0 has no limit") << 1 << "0"
                                          << "100" << 100 << 127;
        QTest::newRow("cursor return off") << 0 << "10"
                                           << "20" << 20 << 12;
        QTest::newRow("times above range") << 0 << "1"
                                           << "900" << 127 << 127;
        QTest::newRow("empty y is 0") << 1 << ""
                                      << "127" << 127 << 127;
    }
    void cursorReturnLimitsTimes()
    {
        QFETCH(int, cursor);
        QFETCH(QString, y);
        QFETCH(QString, times);
        QFETCH(int, want);
        QFETCH(int, bound);
        PressGunModel m;
        loadAll(m, cursor);
        m.commitY(y);
        m.commitTimes(times);
        QCOMPARE(m.times(), want);
        QCOMPARE(m.timesBound(), bound);
        // A larger y lowers times in turn; turning cursor return on applies the limit too.
        m.commitY(QStringLiteral("127"));
        // Y 127 makes the bound 1, so with cursor return on, times falls to 1. With it off, times
        // keeps its value until setCursorBack turns the limit on.
        QCOMPARE(m.times(), cursor ? 1 : want);
        m.setCursorBack(true);
        QCOMPARE(m.times(), 1);
    }

    void slotChoosesGameAndWeapon()
    {
        PressGunModel m;
        loadAll(m, 1);
        QSignalSpy selection(&m, &PressGunModel::selectionChanged);
        // Loading slot 1 makes 1 the fire key and selects game 2, weapon 7, whose stored y is 5 +
        // 7 = 12. The selection signal fires once, and a load leaves nothing unsaved.
        m.loadSlot(1, {"2", "7", "30", "40"});
        QCOMPARE((QList<int>{m.fireKey(), m.game(), m.weapon(), m.fireTime(), m.firePeriod()}),
                 (QList<int>{1, 2, 7, 30, 40}));
        QCOMPARE(m.name(), QStringLiteral("g2w7"));
        QCOMPARE(m.yOffset(), 12);
        QCOMPARE(selection.count(), 1);
        QVERIFY(!m.unsaved());

        // The slot stores the game and weapon chosen since, with its own fire timing.
        m.chooseGame(1);
        m.chooseWeapon(3);
        // Fire time 300 comes back as 255 and fire period 5 as 10, so both are brought into range
        // on commit.
        m.commitFireTime(QStringLiteral("300"));
        m.commitFirePeriod(QStringLiteral("5"));
        QCOMPARE(m.storedSlot(), numbers({1, 3, 255, 10}));
        QCOMPARE(m.command().last(), QVariant(1));

        // Unknown games, weapons and slots change nothing.
        m.chooseGame(3);
        m.chooseWeapon(12);
        m.loadSlot(3, {"0", "0", "0", "10"});
        QCOMPARE((QList<int>{m.fireKey(), m.game(), m.weapon()}), (QList<int>{1, 1, 3}));
    }

    void presetDecidesY_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("weapon");
        QTest::addColumn<int>("y");
        QTest::newRow("Default Value 2, game 0, weapon 4") << 1 << 0 << 4 << 36;
        QTest::newRow("Default Value 1, game 0, weapon 4") << 0 << 0 << 4 << 30;
        QTest::newRow("Default Value 2, game 2, weapon 9") << 1 << 2 << 9 << 5;
        QTest::newRow("User Value") << 2 << 0 << 4 << 99;
    }
    void presetDecidesY()
    {
        QFETCH(int, preset);
        QFETCH(int, game);
        QFETCH(int, weapon);
        QFETCH(int, y);
        PressGunModel m;
        loadAll(m, 0);
        m.chooseGame(game);
        m.chooseWeapon(weapon);
        m.commitY(QStringLiteral("99"));
        // Presets 0 and 1 take y from their own defaults and ignore the typed 99; only preset 2
        // uses it. Times 2, enable 1 and cursor return 0 come from the loaded game, and x equals
        // the weapon's number.
        m.setPreset(preset);
        QCOMPARE(m.isUserValue(), preset == 2);
        QCOMPARE(m.command(), numbers({weapon, y, 2, 1, 0, 0}));
        // The preset never changes what is stored.
        QCOMPARE(m.storedGame(game).at(weapon * 7 + 3), QVariant(99));
    }

    // Edits mark the page, a value equal to the one held does not, and apply clears the mark.
    void unsavedMark()
    {
        PressGunModel m;
        loadAll(m, 1);
        QSignalSpy marks(&m, &PressGunModel::unsavedChanged);
        // Y 5 and the name g0w0 equal weapon 0's loaded values, and choosing a weapon or a preset
        // is not an edit, so nothing is marked until the fire period changes from 10 to 60.
        m.commitY(QStringLiteral("5"));
        m.commitName(QStringLiteral("g0w0"));
        m.chooseWeapon(4);
        m.setPreset(1);
        QVERIFY(!m.unsaved());
        m.commitFirePeriod(QStringLiteral("60"));
        QVERIFY(m.unsaved());
        m.markApplied();
        QVERIFY(!m.unsaved());
        m.setEnable(false);
        QVERIFY(m.unsaved());
        // The three signals are: marked, cleared by markApplied, then marked again.
        QCOMPARE(marks.count(), 3);
        // Weapon 4's stored group now has enable 0 from setEnable(false) and keeps cursor return
        // 1.
        QCOMPARE(m.storedGame(0).mid(4 * 7, 7), QVariantList({"g0w4", 4, 4, 9, 2, 0, 1}));
    }

    // Before anything is loaded and after short or damaged lists the fields hold numbers.
    void damagedStoreGivesDefinedFields()
    {
        PressGunModel m;
        QCOMPARE(m.name(), QStringLiteral("VECTOR"));
        // Game 0 gets one whole weapon and part of a second; the other games get an empty list or
        // a short list of words.
        m.loadGame(0, {"VECTOR", "0", "0", "9", "1", "1", "1", "MICRO", "1"});
        m.loadGame(1, {});
        m.loadGame(2, {"x", "y", "z"});
        m.loadSlot(1, {"x", "y"});
        // After a damaged slot list, the slot stores game 0, weapon 0, fire time 0 and period 10.
        QCOMPARE(m.storedSlot(), numbers({0, 0, 0, 10}));
        // Weapon 0's y of 9 comes through. Weapon 1, cut short after its name and one number,
        // still yields a number (6).
        QCOMPARE(m.yOffset(), 9);
        m.chooseWeapon(1);
        QCOMPARE(m.name(), QStringLiteral("MICRO"));
        QCOMPARE(m.yOffset(), 6);
        // Game 1, loaded empty, still stores all 84 values, while the unknown game 3 stores
        // nothing.
        QCOMPARE(m.storedGame(1).size(), 84);
        QCOMPARE(m.storedGame(3), QVariantList());
    }
};

QTEST_GUILESS_MAIN(PressGunModelTest)
#include "press_gun_model_test.moc"
