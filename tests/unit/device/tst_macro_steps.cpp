/*
 * Checks the text form of macro steps, where a value is followed by a right-aligned bracketed
 * command. It covers how that text splits back into value and command, and how key, delay and
 * recorded steps are built. It also covers how typed delay text is accepted and clamped, where a
 * new step is inserted, and whether a paste keeps the scrapbook. Each `_data` function fills a
 * table that QTest runs, row by row, through the slot of the same name.
 */
#include "macro_steps.h"

#include <QTest>

namespace steps = r8::encodings::macro;

class TestMacroSteps : public QObject {
    Q_OBJECT

private slots:
    // In each row the command is the bracket word plus the blanks before it, so value followed by
    // command gives back the step. The value keeps any blank of its own, as in "KP 7 ". split
    // still cuts a step that is no longer than its command, or whose bracket is not at the end,
    // but commandOf gives None for it.
    void split_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("kind");
        // The command fills ten characters: "    [Down]" is four blanks plus six, "      [Up]" is
        // six plus four and "   [Delay]" is three plus seven.
        QTest::newRow("key press") << "A    [Down]"
                                   << "A"
                                   << "    [Down]" << int(steps::Command::Down);
        QTest::newRow("value with trailing blank") << "KP 7       [Up]"
                                                   << "KP 7 "
                                                   << "      [Up]" << int(steps::Command::Up);
        QTest::newRow("delay") << "1000   [Delay]"
                               << "1000"
                               << "   [Delay]" << int(steps::Command::Delay);
        QTest::newRow("shorter than a command") << "[Up]"
                                                << ""
                                                << "[Up]" << int(steps::Command::None);
        QTest::newRow("command not right-aligned") << "A[Down]    "
                                                   << "A"
                                                   << "[Down]    " << int(steps::Command::None);
        QTest::newRow("empty") << ""
                               << ""
                               << "" << int(steps::Command::None);
    }
    void split()
    {
        QFETCH(QString, step);
        QFETCH(QString, value);
        QFETCH(QString, command);
        QFETCH(int, kind);
        // Parts is compared as a whole, so both value and command must match.
        QCOMPARE(steps::split(step), (steps::Parts{value, command}));
        QCOMPARE(int(steps::commandOf(step)), kind);
    }

    // keySteps gives a Down then an Up step for one name. delayStep writes the number before
    // "[Delay]", and recordedStep picks Down for true and Up for false.
    void build_data()
    {
        QTest::addColumn<QStringList>("built");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("keys") << steps::keySteps("KP 7 ")
                              << QStringList{"KP 7     [Down]", "KP 7       [Up]"};
        QTest::newRow("mouse button")
            << steps::keySteps("MS-B4") << QStringList{"MS-B4    [Down]", "MS-B4      [Up]"};
        QTest::newRow("delay") << QStringList{steps::delayStep(1000)}
                               << QStringList{"1000   [Delay]"};
        // 10 and 65535 are the same bounds that committedDelay clamps to below.
        QTest::newRow("shortest delay")
            << QStringList{steps::delayStep(10)} << QStringList{"10   [Delay]"};
        QTest::newRow("longest delay")
            << QStringList{steps::delayStep(65535)} << QStringList{"65535   [Delay]"};
        QTest::newRow("recorded press")
            << QStringList{steps::recordedStep(true, "A")} << QStringList{"A    [Down]"};
        QTest::newRow("recorded release")
            << QStringList{steps::recordedStep(false, "; :")} << QStringList{"; :      [Up]"};
        // A null name gives a null step rather than a step with an empty value.
        QTest::newRow("code without a name")
            << QStringList{steps::recordedStep(true, QString())} << QStringList{QString()};
    }
    // Besides the literal text, every non-empty built step must survive split, commandOf and step
    // unchanged.
    void build()
    {
        QFETCH(QStringList, built);
        QFETCH(QStringList, expected);
        QCOMPARE(built, expected);
        // Every built step splits back into its parts.
        for (const QString& s : built) {
            // The null step of the "code without a name" row has nothing to split.
            if (s.isEmpty())
                continue;
            const steps::Parts parts = steps::split(s);
            QCOMPARE(steps::step(parts.value, steps::commandOf(s)), s);
        }
    }

    // acceptsDelayText takes only empty text or ASCII digits up to 65535, so "5" is accepted while
    // being typed. committedDelay clamps into 10..65535 and gives 10 for empty or rejected
    // non-numeric text. Numbers past the top, even ones beyond int range, commit as 65535.
    void delayText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("committed");
        QTest::newRow("empty") << "" << true << 10;
        QTest::newRow("zero") << "0" << true << 10;
        QTest::newRow("below minimum") << "5" << true << 10;
        QTest::newRow("minimum") << "10" << true << 10;
        QTest::newRow("plain") << "1000" << true << 1000;
        QTest::newRow("maximum") << "65535" << true << 65535;
        QTest::newRow("above maximum") << "65536" << false << 65535;
        QTest::newRow("six digits") << "100000" << false << 65535;
        QTest::newRow("huge") << "99999999999999999999" << false << 65535;
        QTest::newRow("letter after digits") << "1a" << false << 10;
        QTest::newRow("sign") << "-1" << false << 10;
        QTest::newRow("blank") << " 5" << false << 10;
        QTest::newRow("arabic digit") << QString(QChar(0x0665)) << false << 10;
    }
    void delayText()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, committed);
        QCOMPARE(steps::acceptsDelayText(text), accepted);
        QCOMPARE(steps::committedDelay(text), committed);
    }

    // -1 means nothing is selected and appends at count. A valid selection inserts at that row,
    // and a selection equal to count (row 3 of 3) also gives count.
    void insertionIndex_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::newRow("none selected") << -1 << 3 << 3;
        QTest::newRow("first selected") << 0 << 3 << 0;
        QTest::newRow("last selected") << 2 << 3 << 2;
        QTest::newRow("stale selection") << 3 << 3 << 3;
        QTest::newRow("empty list") << -1 << 0 << 0;
    }
    void insertionIndex()
    {
        QFETCH(int, selected);
        QFETCH(int, count);
        QFETCH(int, index);
        QCOMPARE(steps::insertionIndex(selected, count), index);
    }

    // After a cut only the first paste yields the step and the second yields an empty one. After a
    // copy both pastes yield it.
    void paste_data()
    {
        QTest::addColumn<bool>("unlimited");
        QTest::addColumn<QStringList>("pasted");
        QTest::newRow("after cut") << false << QStringList{"A    [Down]", ""};
        QTest::newRow("after copy") << true << QStringList{"A    [Down]", "A    [Down]"};
    }
    void paste()
    {
        QFETCH(bool, unlimited);
        QFETCH(QStringList, pasted);
        QString scrapbook = QStringLiteral("A    [Down]");
        QStringList got;
        // Each paste's returned scrapbook is fed into the next, so the second paste shows whether
        // the first one cleared it.
        for (int i = 0; i < 2; ++i) {
            const steps::Paste result = steps::paste(scrapbook, unlimited);
            got << result.step;
            scrapbook = result.scrapbook;
        }
        QCOMPARE(got, pasted);
    }
};

QTEST_APPLESS_MAIN(TestMacroSteps)
#include "tst_macro_steps.moc"
