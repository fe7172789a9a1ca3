// Macros of the library on their way into a device macro slot: the play count, the padding, the
// warning and the cut of a macro that does not fit, and the resend after a save.
#include "bridge_fixture.h"

using namespace bridge_test;
using r8sim::Device;

namespace {

const QString kDown = QStringLiteral("A    [Down]");
const QString kUp = QStringLiteral("A      [Up]");

// `count` key steps, press and release of A in turn (units 01 04 and 81 04).
QStringList keySteps(int count)
{
    QStringList steps;
    for (int i = 0; i < count; ++i)
        steps << (i % 2 == 0 ? kDown : kUp);
    return steps;
}

QString keyUnits(int count)
{
    QString hex;
    for (int i = 0; i < count; ++i)
        hex += i % 2 == 0 ? QStringLiteral("0104") : QStringLiteral("8104");
    return hex;
}

// A block of `size` bytes: `bytes` (hex) and zero padding.
QString block(const QString& bytes, int size)
{
    return bytes.leftJustified(size * 2, QLatin1Char('0'));
}

} // namespace

class BridgeMacroTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Rig> rig;

private slots:
    void init() { rig = std::make_unique<Rig>(); }
    void cleanup()
    {
        rig.reset();
        QCOMPARE(fixture::violations(), QString());
    }

    void macroBlock_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<QStringList>("steps"); // empty: no macro file at all
        QTest::addColumn<int>("repeat");        // -1: no config/repeat in the file
        QTest::addColumn<QString>("expected");  // the slot's block, hex
        QTest::addColumn<bool>("warned");

        QTest::newRow("mouse: merged delay, repeat 1 as 00 01")
            << true << QStringList{kDown, "50   [Delay]", kUp} << 1
            << block("0001050481040000", 128) << false;
        QTest::newRow("mouse: repeat 300 high byte first")
            << true << keySteps(2) << 300 << block("012c010481040000", 128) << false;
        QTest::newRow("mouse: repeat missing counts once")
            << true << keySteps(2) << -1 << block("0001010481040000", 128) << false;
        QTest::newRow("mouse: unknown macro sends an empty one")
            << true << QStringList{} << 5 << block("00010000", 128) << false;
        QTest::newRow("mouse: exactly 128 bytes, whole")
            << true << keySteps(62) << 1 << block("0001" + keyUnits(62) + "0000", 128) << false;
        // 130 bytes: the last unit goes, so the end mark fits.
        QTest::newRow("mouse: 130 bytes cut to whole units and an end mark")
            << true << keySteps(63) << 1 << block("0001" + keyUnits(62) + "0000", 128) << true;
        // A long delay (00 01 01 2c, 300 x 20 ms) would fill the block to its last byte.
        QTest::newRow("mouse: a long delay that leaves no room for the end mark goes")
            << true << keySteps(61) + QStringList{"6000   [Delay]", kDown} << 1
            << block("0001" + keyUnits(61) + "0000", 128) << true;
        QTest::newRow("keyboard: play count as encoded")
            << false << QStringList{kDown, "50   [Delay]", kUp} << 300
            << block("000101047f00000581040000", 192) << false;
        // 93 units and a delay 7f 00 00 05 would fill all 192 bytes.
        QTest::newRow("keyboard: a delay unit that leaves no room for the end mark goes")
            << false << keySteps(93) + QStringList{"50   [Delay]"} << 1
            << block("0001" + keyUnits(93) + "0000", 192) << true;
    }
    void macroBlock()
    {
        QFETCH(bool, mouse);
        QFETCH(QStringList, steps);
        QFETCH(int, repeat);
        QFETCH(QString, expected);
        QFETCH(bool, warned);
        if (!steps.isEmpty())
            rig->writeMacro(QStringLiteral("Macro. 001"), steps, repeat);
        rig->start(mouse ? Rig::Link::Mouse : Rig::Link::Keyboard);
        r8sim::clearCommands();

        const QVariant name = QStringLiteral("Macro. 001");
        if (mouse)
            rig->bridge->ui_13H_SetMacroKey(3.0, name); // the scene's numbers are doubles
        else
            rig->bridge->ui_11H_SetMacroKey(7, name);
        rig->settle();

        const auto commands = r8sim::commands();
        QCOMPARE(commands.size(), size_t(1));
        const std::vector<uchar> head(commands[0].block.begin(), commands[0].block.begin() + 4);
        QCOMPARE(fixture::hex(head), mouse ? QByteArray("13038000") : QByteArray("11000703"));
        QCOMPARE(mouse ? hexOf(r8sim::mouse().macros[2]) : hexOf(r8sim::keyboard().macros[7]),
                 expected);

        const auto& requests = rig->prompts.requests();
        QCOMPARE(requests.size(), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(requests[0].kind, r8::ScriptedPrompts::Kind::Warning);
            QCOMPARE(requests[0].caption,
                     mouse ? QStringLiteral("MACRO") : QStringLiteral("KB MACRO TITLE"));
            QCOMPARE(requests[0].text,
                     mouse ? QStringLiteral("Out of memory,\nsome command line has been cut.")
                           : QStringLiteral("KB MACRO TEXT"));
        }
    }

    // A saved macro that holds a device slot goes to that slot again, with its new steps.
    void resendAfterSave_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<int>("index"); // config/index
        QTest::addColumn<QString>("head");
        QTest::newRow("mouse slot index 2 is macro 3") << true << 2 << "13038000";
        QTest::newRow("keyboard slot 4") << false << 4 << "11000403";
        QTest::newRow("mouse without a slot: nothing sent") << true << -1 << "";
    }
    void resendAfterSave()
    {
        QFETCH(bool, mouse);
        QFETCH(int, index);
        QFETCH(QString, head);
        rig->writeMacro(QStringLiteral("Fire"), keySteps(2), 2, index, mouse ? 1 : 0);
        rig->start(mouse ? Rig::Link::Mouse : Rig::Link::Keyboard);
        r8sim::clearCommands();

        QVERIFY(rig->macros->saveMacroIni(QStringLiteral("Fire"), keySteps(4), rig->hid->curDid()));
        rig->settle();
        const auto commands = r8sim::commands();
        QCOMPARE(commands.size(), size_t(head.isEmpty() ? 0 : 1));
        if (head.isEmpty())
            return;
        const std::vector<uchar> sent(commands[0].block.begin(), commands[0].block.begin() + 4);
        QCOMPARE(QString::fromLatin1(fixture::hex(sent)), head);
        const std::vector<uchar> data(commands[0].dataOut.begin(),
                                      commands[0].dataOut.begin() + 12);
        QCOMPARE(QString::fromLatin1(fixture::hex(data)),
                 (mouse ? "0002" : "0001") + keyUnits(4) + "0000");
    }
};

QTEST_GUILESS_MAIN(BridgeMacroTest)
#include "tst_bridge_macro.moc"
