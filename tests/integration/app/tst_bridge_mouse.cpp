// The mouse's side of the bridge against the simulated mouse: what each operation records in the
// current profile, what the mouse receives, and what the reads answer.
#include "bridge_fixture.h"

using namespace bridge_test;
using r8sim::Device;

namespace {

// The shipped default key matrix (pD.bin) as the key page sends it.
const QString kDefaultMatrix = QStringLiteral("0100f000"
                                              "0100f100"
                                              "0100f200"
                                              "0100f400"
                                              "0100f300"
                                              "07000300"
                                              "0b000000"
                                              "07000300"
                                              "05000300"
                                              "03008a01"
                                              "03002302"
                                              "03009401"
                                              "00000000"
                                              "00000000"
                                              "04000100"
                                              "04000200");

// `base` (hex of 64 bytes) with bytes replaced: {offset, value}.
QString patched(QString base, std::initializer_list<std::pair<int, int>> bytes)
{
    // Each pair overwrites the two hex digits at offset * 2 with the value as two lowercase hex
    // digits, so {35, 4} turns characters 70 and 71 into "04"; the values the tests pass are
    // bytes.
    for (const auto& [offset, value] : bytes)
        base.replace(offset * 2, 2, QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')));
    // Returns the edited copy; base is taken by value, so the caller's string stays as it was and
    // one base can feed several patched variants.
    return base;
}

} // namespace

// Every test function and every data row runs against a fresh Rig built in init and destroyed in
// cleanup, so no profile, file or simulated device state carries over between rows.
class BridgeMouseTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Rig> rig;

    // Defined after the class; both setSlotRecordsAndSends and setSlotRecordsWhenUnplugged take
    // their rows from it, so each set operation is checked plugged and unplugged against the same
    // profile text.
    void setSlotRows();

private slots:
    // QtTest calls init before each test function and before each of its data rows.
    void init() { rig = std::make_unique<Rig>(); }
    void cleanup()
    {
        // The rig is torn down before the check, so anything its shutdown reports to the fixture
        // is counted too.
        rig.reset();
        QCOMPARE(fixture::violations(), QString());
    }

    // Each set operation records the scene's value in the profile and sends the bytes.
    void setSlotRecordsAndSends_data() { setSlotRows(); }
    // Order matters: the memory setup runs after start, and clearCommands runs after both, so
    // commands compares only what the action itself sent.
    void setSlotRecordsAndSends()
    {
        QFETCH(Setup, memory);
        QFETCH(Action, action);
        QFETCH(QStringList, commands);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        // start runs here before memory(), so the setup's values are the ones in place when the
        // action runs.
        rig->start();
        memory();
        r8sim::clearCommands();

        action(*rig->bridge);
        rig->settle();
        // received() gives the commands as hex text, compared in order with the row's list.
        QCOMPARE(received(), commands);
        QCOMPARE(rig->onDisk(key), stored);
    }

    // With the mouse unplugged nothing arrives, and the profile keeps the value all the same.
    void setSlotRecordsWhenUnplugged_data() { setSlotRows(); }
    // Uses the same rows but ignores their memory and commands columns; the mouse is detached
    // after start, so the bridge starts with it attached and then loses it.
    void setSlotRecordsWhenUnplugged()
    {
        QFETCH(Action, action);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        rig->start();
        r8sim::detach(Device::Mouse);

        action(*rig->bridge);
        rig->settle();
        // Nothing reaches the detached mouse, yet the profile text must equal the plugged row's.
        QCOMPARE(received(), QStringList());
        QCOMPARE(rig->onDisk(key), stored);
        // The unplug's own handling may still hold the token a moment; it must come back.
        QTRY_VERIFY_WITH_TIMEOUT(rig->hid->transport().isIdle.load(), 5000);
    }

    // Each row gives the scene's matrix, the four 64-byte pages expected in the mouse and how many
    // 12H exchanges carry them; pages not sent stay zero.
    void keyMatrix_data()
    {
        // Sixteen keys of four bytes each, so key k occupies bytes 4k to 4k+3.
        QTest::addColumn<QString>("matrix");    // the 64 bytes the scene passes, hex
        QTest::addColumn<QStringList>("pages"); // the pages the mouse holds afterwards, hex
        QTest::addColumn<int>("exchanges");     // 12H commands sent

        // Fire key 0: fire time 30, period 10; fire key 1: 300 (the page's most, 255), 100;
        // fire key 2 has no saved data (the page's least period, 10).
        const auto gunPages = [](const QString& p1, const QString& p2, const QString& p3,
                                 const QString& p4) {
            // Pages 2 to 4 get their first four bytes set to 0b, the fire key, the period and the
            // fire time: page 3 shows key 1 with period 100 and a fire time of 300 stored as ff,
            // page 4 key 2 with period 10 and time 0.
            return QStringList{p1, patched(p2, {{0, 0x0b}, {1, 0}, {2, 10}, {3, 30}}),
                               patched(p3, {{0, 0x0b}, {1, 1}, {2, 100}, {3, 0xff}}),
                               patched(p4, {{0, 0x0b}, {1, 2}, {2, 10}, {3, 0}})};
        };
        // 128 hex zeros, i.e. the 64 zero bytes a page holds when it was never sent.
        const QString empty(128, QLatin1Char('0'));
        // Key 8 (bytes 32 to 35) becomes 08 00 01, the gun-switch form these rows use; byte 35 is
        // the option each row fills in.
        const QString kind5Gun = patched(kDefaultMatrix, {{32, 8}, {33, 0}, {34, 1}});

        // The default matrix has no gun switch, so one exchange carries page 1 and pages 2 to 4
        // stay zero.
        QTest::newRow("no gun switch: page 1 only")
            << kDefaultMatrix << QStringList{kDefaultMatrix, empty, empty, empty} << 1;
        // With option 4 the pages differ only in byte 35: page 1 carries 1 and pages 2 to 4 carry
        // 0, beside the gun data in their first bytes.
        QTest::newRow("loop switch (4)")
            << patched(kind5Gun, {{35, 4}})
            << gunPages(patched(kind5Gun, {{35, 1}}), patched(kind5Gun, {{35, 0}}),
                        patched(kind5Gun, {{35, 0}}), patched(kind5Gun, {{35, 0}}))
            << 4;
        // With option 5, byte 35 reads 0, 2, 1, 0 across pages 1 to 4.
        QTest::newRow("two-gun loop (5)")
            << patched(kind5Gun, {{35, 5}})
            << gunPages(patched(kind5Gun, {{35, 0}}), patched(kind5Gun, {{35, 2}}),
                        patched(kind5Gun, {{35, 1}}), patched(kind5Gun, {{35, 0}}))
            << 4;
        // Key 12 is a gun switch with an option of no meaning: it goes out as it is.
        const QString two = patched(kind5Gun, {{48, 8}, {49, 0}, {50, 1}, {51, 9}});
        // With option 6, byte 35 reads 0, 2, 3, 1, while key 12 keeps its 08 00 01 09 unchanged on
        // every page.
        QTest::newRow("three-gun loop (6) beside an unknown option")
            << patched(two, {{35, 6}})
            << gunPages(patched(two, {{35, 0}}), patched(two, {{35, 2}}), patched(two, {{35, 3}}),
                        patched(two, {{35, 1}}))
            << 4;
    }
    void keyMatrix()
    {
        QFETCH(QString, matrix);
        QFETCH(QStringList, pages);
        QFETCH(int, exchanges);
        // Written before start so the gun data exists when the bridge runs; it has entries for
        // fire keys 0 and 1 only, which leaves key 2 to the data rows' fallback.
        QVERIFY(writeFile(rig->path(QStringLiteral("gun/selGunData.bin")),
                          "[gunData]\n0=0, 4, 30, 10\n1=1, 2, 300, 100\n"));
        rig->start();
        r8sim::clearCommands();

        // numbersOf turns the 128 hex digits into 64 numbers, the form the scene passes.
        QVariantList src64 = numbersOf(matrix);
        src64[13 * 4 + 1] = -1; // a scene value out of byte range reaches the mouse as 0xff
        rig->bridge->ui_12H_SetKeyMatrix(src64);
        rig->settle();

        const auto commands = r8sim::commands();
        // The default row expects one command; the gun rows expect four, one per page.
        QCOMPARE(int(commands.size()), exchanges);
        // Each header is 12, the page number in two decimal digits, then 40 08; the second page
        // gives "12024008".
        for (int p = 0; p < exchanges; ++p)
            QCOMPARE(QString::fromLatin1(
                         fixture::hex({commands[p].block.begin(), commands[p].block.begin() + 4})),
                     QStringLiteral("12%1%2").arg(p + 1, 2, 10, QLatin1Char('0')).arg("4008"));
        // One snapshot of the simulated mouse is taken after the sends and read for all four
        // pages.
        const auto memory = r8sim::mouse();
        for (int p = 0; p < 4; ++p) {
            // Sent pages also carry the -1 written into key 13's second byte (byte 53) as ff;
            // pages never sent must still equal the row's value.
            const QString expected =
                p < exchanges ? patched(pages[p], {{13 * 4 + 1, 0xff}}) : pages[p];
            QCOMPARE(hexOf(memory.keyMatrix[p]), expected);
        }
        // The profile stores each key's four scene values as text joined by ", ", so key 13 is
        // recorded with -1 rather than the 255 the mouse got.
        for (int k = 0; k < 16; ++k) {
            QStringList entry;
            for (int i = 0; i < 4; ++i)
                entry << src64[4 * k + i].toString();
            QCOMPARE(rig->onDisk(r8::profile_keys::keydefineR8(k)), entry.join(", "));
        }
    }

    // Reads the scene makes while the mouse is connected answer from the profile.
    void readsFromProfile_data()
    {
        // Raw INI text written as setting/p1.bin before start.
        QTest::addColumn<QByteArray>("profile"); // p1.bin
        QTest::addColumn<int>("curDid");
        QTest::addColumn<Read>("read");
        QTest::addColumn<QVariant>("expected");

        // reportRate_R8 264 is 0x108, so the 81H row expects its low byte, 8.
        const QByteArray full = "[sensor]\nreportRate_R8=264\nstage_R8=3\n"
                                "dpi_R8=500, 1000, 1500\n"
                                "[color_R8]\nledEffect=2, 7, 255\ntype2=0, 1, 15\n";
        const QByteArray none = "[sensor]\n";
        // Adds one row: name, profile text, the selected device id, the read and the answer it
        // must give.
        const auto row = [&](const char* name, const QByteArray& profile, int curDid, Read read,
                             const QVariant& expected) {
            QTest::newRow(name) << profile << curDid << read << expected;
        };
        // Each Read wraps one bridge getter so all rows share one test body; some getters are
        // wrapped in QVariant explicitly.
        const Read rate = [](DeviceBridge& b) { return b.ui_81H_GetReportRate(); };
        const Read stage = [](DeviceBridge& b) { return b.ui_8BH_GetCurrentDPIStage(); };
        const Read effect = [](DeviceBridge& b) { return QVariant(b.ui_8DH_GetRGBLedEffect()); };
        const Read type2 = [](DeviceBridge& b) { return QVariant(b.ui_90H_GetLED8StageColor(2)); };
        const Read dpi = [](DeviceBridge& b) { return QVariant(b.ui_91H_GetDPISet()); };

        row("81H rate, low byte", full, 1, rate, 8);
        row("81H rate missing", none, 1, rate, 0);
        // With the full profile but curDid 2 the rate read still answers 0, so the profile answers
        // these rows only for device 1.
        row("81H rate, no device selected", full, 2, rate, 0);
        row("8BH stage", full, 1, stage, 3);
        row("8BH stage missing", none, 1, stage, 0);
        // Unsigned numbers: the test compares the element types as well as the values, so 2 as int
        // would not match.
        row("8DH effect as numbers", full, 1, effect, QVariantList{2u, 7u, 255u});
        row("8DH effect missing", none, 1, effect, QVariantList{});
        row("90H type 2 as numbers", full, 1, type2, QVariantList{0u, 1u, 15u});
        row("90H type 2 missing", none, 1, type2, QVariantList{});
        // The DPI values come back as the stored strings, not as numbers.
        row("91H DPI values as stored", full, 1, dpi, QVariantList{"500", "1000", "1500"});
        row("91H DPI values missing", none, 1, dpi, QVariantList{});
    }
    void readsFromProfile()
    {
        QFETCH(QByteArray, profile);
        QFETCH(int, curDid);
        QFETCH(Read, read);
        QFETCH(QVariant, expected);
        // The setting directory must exist before p1.bin can be written into it.
        QVERIFY(QDir().mkpath(rig->path(QStringLiteral("setting"))));
        QVERIFY(writeFile(rig->path(QStringLiteral("setting/p1.bin")), profile));
        rig->start();
        // Stored after start so the row's device id, not whatever start selected, is in place for
        // the read.
        rig->hid->transport().curDid.store(curDid);
        // The wire is cleared here and checked empty at the end: these reads must answer from the
        // profile without any device traffic.
        r8sim::clearWire();

        const QVariant answer = read(*rig->bridge);
        QCOMPARE(answer, expected);
        // QCOMPARE on QVariantList compares values; this loop also requires each element's type to
        // match.
        if (expected.typeId() == QMetaType::QVariantList) {
            // Numbers where the scene wants numbers, texts where it converts them itself.
            const auto list = answer.toList();
            for (int i = 0; i < list.size(); ++i)
                QCOMPARE(list[i].typeId(), expected.toList()[i].typeId());
        }
        QVERIFY(r8sim::wire().empty());
    }

    void deviceReads_data()
    {
        QTest::addColumn<Setup>("device");
        QTest::addColumn<Read>("read");
        QTest::addColumn<QVariant>("expected");
        // Holds the command code and first byte the mouse got, as a prefix of the received hex
        // line.
        QTest::addColumn<QString>("request"); // code and p0 the mouse received; "" for none

        // Detaching the mouse makes each read fall back; the unplugged rows expect -1 for the
        // sensor, false for the logo LED and 8 for the stage count.
        const Setup unplug = [] { r8sim::detach(Device::Mouse); };
        const Read sensor = [](DeviceBridge& b) { return b.getSensorType(); };
        const Read logo = [](DeviceBridge& b) { return QVariant(b.chkIsLogoLedWork()); };
        const Read stages = [](DeviceBridge& b) { return QVariant(int(b.ui_91H_SyncDPI())); };
        // Distinct byte patterns: the page runs 0, 3, 6 up to 189 and the macro 255 down to 128,
        // so a shifted or wrong slot shows in the comparison.
        std::array<uchar, 64> page{};
        std::array<uchar, 128> macro{};
        for (int i = 0; i < 128; ++i) {
            macro[i] = uchar(0xff - i);
            if (i < 64)
                page[i] = uchar(i * 3);
        }
        // Captures page and macro by value, then writes them to key-matrix page 1 (index 0) and
        // macro index 4 of the simulated mouse.
        const Setup stored = [=] {
            auto m = r8sim::mouse();
            m.keyMatrix[0] = page;
            m.macros[4] = macro;
            r8sim::setMouse(m);
        };
        // Turns bytes into a QVariantList of ints, the shape the 92H and 93H reads return.
        const auto list = [](const auto& bytes) {
            QVariantList out;
            for (uchar b : bytes)
                out << int(b);
            return QVariant(out);
        };

        QTest::newRow("sensor type")
            << Setup([] { r8sim::setSensorType(3); }) << sensor << QVariant(3) << "83 00";
        QTest::newRow("sensor type, unplugged")
            << unplug << sensor << QVariant(-1) << ""; // unknown, not type 0
        QTest::newRow("logo LED works")
            << Setup([] { r8sim::setLogoLedWorks(true); }) << logo << QVariant(true) << "87 00";
        QTest::newRow("logo LED does not work")
            << Setup([] { r8sim::setLogoLedWorks(false); }) << logo << QVariant(false) << "87 00";
        QTest::newRow("logo LED, unplugged") << unplug << logo << QVariant(false) << "";
        QTest::newRow("DPI stage count")
            << Setup([] { r8sim::setDpiStageCount(6); }) << stages << QVariant(6) << "91 00";
        QTest::newRow("DPI stage count, unplugged") << unplug << stages << QVariant(8) << "";
        QTest::newRow("92H key matrix page 1")
            << stored << Read([](DeviceBridge& b) { return QVariant(b.ui_92H_GetKeyMatrix()); })
            << list(page) << "92 01";
        // Macro 5 is read from macros[4] and requested as "93 05": the request number starts at 1,
        // the array at 0.
        QTest::newRow("93H macro 5")
            << stored << Read([](DeviceBridge& b) { return QVariant(b.ui_93H_GetMacroKey(5)); })
            << list(macro) << "93 05";
    }
    void deviceReads()
    {
        QFETCH(Setup, device);
        QFETCH(Read, read);
        QFETCH(QVariant, expected);
        QFETCH(QString, request);
        rig->start();
        // The device setup runs after start, and the command log is cleared afterwards so only the
        // read's own request is counted.
        device();
        r8sim::clearCommands();

        QCOMPARE(read(*rig->bridge), expected);
        const QStringList got = received();
        // At most one request; unplugged rows must send nothing.
        QCOMPARE(got.size(), request.isEmpty() ? 0 : 1);
        if (!request.isEmpty())
            QVERIFY2(got[0].startsWith(request), qPrintable(got[0]));
    }

    void pressGun_data()
    {
        // Four bytes in the order they are copied into the mouse below.
        QTest::addColumn<QString>("options"); // type, rate, option1, option2 the mouse holds
        QTest::addColumn<int>("enable");
        QTest::addColumn<QStringList>("commands");

        // x offset 2, y offset 5, interval 7, cursor return 1, fire key 2.
        QTest::newRow("option1 set: y negated, enable bit set")
            << "03044001" << 1
            << QStringList{"83 00 00 00 00 00 00", "03 03 04 40 09 00 00", "04 01 07 02 fb 02 00"};
        // Option2 09 goes out as 01 with enable 0, so only bit 0x08 is cleared; with option1 0x40
        // clear, y goes out as 05.
        QTest::newRow("option1 clear: y as given, enable bit cleared")
            << "03040009" << 0
            << QStringList{"83 00 00 00 00 00 00", "03 03 04 00 01 00 00", "04 01 07 02 05 02 00"};
    }
    void pressGun()
    {
        QFETCH(QString, options);
        QFETCH(int, enable);
        QFETCH(QStringList, commands);
        rig->start();
        // Bytes 0 to 3 of the hex become sensor type, report rate, option1 and option2 of the
        // simulated mouse.
        const QByteArray o = QByteArray::fromHex(options.toLatin1());
        auto m = r8sim::mouse();
        m.sensorType = uchar(o[0]);
        m.reportRate = uchar(o[1]);
        m.option1 = uchar(o[2]);
        m.option2 = uchar(o[3]);
        r8sim::setMouse(m);

        // Arguments are x 2, y 5, interval 7, enable, cursor return 1, fire key 2, as listed in
        // the row comment.
        rig->bridge->r8_0CH_SetPressGun(2, 5, 7, uchar(enable), 1, 2);
        rig->settle();
        QCOMPARE(received(), commands);
    }

    // The scroll swap and the press gun write back option bytes they read first. When the read
    // gets no answer nothing is written, rather than zeros over the mouse's options and rate.
    void unreadOptionsAreNotWrittenBack()
    {
        rig->start();
        auto m = r8sim::mouse();
        m.sensorType = 3;
        m.reportRate = 4;
        m.option1 = 0x01;
        m.option2 = 0x02;
        r8sim::setMouse(m);
        // Failing feature reads make the 83 option reads go unanswered while the sends themselves
        // still arrive.
        r8sim::setFault(Device::Mouse, {r8sim::FaultType::GetFeatureFails, 0, 0});
        r8sim::clearCommands();

        rig->bridge->setScrollPinSwap(true);
        rig->bridge->r8_0CH_SetPressGun(2, 5, 7, 1, 1, 2);
        rig->settle();
        // Only the two reads, one per operation, reach the mouse; neither write follows.
        QCOMPARE(received(), (QStringList{"83 00 00 00 00 00 00", "83 00 00 00 00 00 00"}));
        // The mouse state must be exactly as set, so no zeros reached its options or rate.
        QVERIFY(r8sim::mouse() == m);
        // The profile still records the scroll swap even though the mouse was not written.
        QCOMPARE(rig->onDisk(r8::profile_keys::scrollSwap), QString("true"));
    }

    // A DPI stage count or sensor the mouse did not report is shown as a default but never
    // sent: writing eight stages to a mouse with six would be a guess.
    void unreadDpiStagesAreNotSent()
    {
        rig->start();
        auto m = r8sim::mouse();
        m.dpiStageCount = 6;
        r8sim::setMouse(m);
        r8sim::setFault(Device::Mouse, {r8sim::FaultType::GetFeatureFails, 0, 0});
        // With reads failing, the stage count shows the default 8 and the sensor -1, meaning
        // unknown.
        QCOMPARE(int(rig->bridge->ui_91H_SyncDPI()), 8);
        QCOMPARE(rig->bridge->getSensorType(), QVariant(-1));
        r8sim::clearCommands();
        // The warning must be logged exactly once, and QtTest fails on it if it does not appear.
        QTest::ignoreMessage(QtWarningMsg, "DPI stages not sent: the mouse did not say its sensor");
        rig->bridge->ui_11H_SetDPISet(8, {1, 2, 3, 4, 5, 6, 7, 8}, {"500", "1000"});
        rig->settle();
        QVERIFY(r8sim::commands().empty());
        // The profile stores the user's values even though nothing was sent.
        QCOMPARE(rig->onDisk(r8::profile_keys::dpi), QString("500, 1000")); // the user's choice

        // Clearing the fault lets the next reads get the mouse's real answers.
        r8sim::setFault(Device::Mouse, {});
        QCOMPARE(int(rig->bridge->ui_91H_SyncDPI()), 6);
        QCOMPARE(rig->bridge->getSensorType(), QVariant(int(m.sensorType)));
        rig->bridge->ui_11H_SetDPISet(8, {1, 2, 3, 4, 5, 6, 7, 8}, {"500", "1000"});
        rig->settle();
        // The header carries 06, the stage count the mouse reported, not the 8 passed in, then 08
        // codes.
        QCOMPARE(received().constLast(), QString("11 06 08 00 00 00 00 | 0102030405060708"));
        // The simulator itself must have seen no protocol violations.
        QCOMPARE(r8sim::violations(), std::vector<std::string>{});
    }

    // Choosing a profile sends the mouse nothing; later values go to the chosen profile.
    void currentProfile()
    {
        rig->start();
        r8sim::clearCommands();
        // Profile indexes 0 and 3 are both accepted, and neither choice reaches the mouse.
        rig->bridge->ui_02H_SetCurrentProfile(0);
        QCOMPARE(rig->profiles->currentProfile(), 0);
        rig->bridge->ui_02H_SetCurrentProfile(3);
        QCOMPARE(rig->profiles->currentProfile(), 3);
        QCOMPARE(received(), QStringList());

        rig->bridge->ui_0BH_SetCurrentDPIStage(6);
        rig->settle();
        // The stage set after choosing profile 3 is written under profile 3 only.
        QCOMPARE(rig->onDisk(r8::profile_keys::stage, 3), QStringLiteral("6"));
        // Profile 0 keeps the stage 2 it got from pD.bin.
        QCOMPARE(rig->onDisk(r8::profile_keys::stage, 0), QStringLiteral("2")); // pD.bin's
        // The read answers from the profile now current, 3.
        QCOMPARE(rig->bridge->ui_8BH_GetCurrentDPIStage(), QVariant(6));
    }

    void foolProofing_data()
    {
        // Buttons are queued into the scripted prompts before the call; with none queued the
        // prompt's default button answers.
        QTest::addColumn<QList<int>>("answers"); // queued buttons; none: the default
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("OK") << QList<int>{int(r8::PromptButton::Ok)} << true;
        QTest::newRow("Cancel") << QList<int>{int(r8::PromptButton::Cancel)} << false;
        // The default button is Cancel, so a dialog closed without a choice counts as not
        // confirmed.
        QTest::newRow("closed: the default, Cancel") << QList<int>{} << false;
    }
    void foolProofing()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, confirmed);
        rig->start();
        for (int a : answers)
            rig->prompts.queueButton(r8::PromptButton(a));

        // Exactly one Confirm prompt must be shown, with both OK and Cancel and Cancel as default.
        QCOMPARE(rig->bridge->getMsgAns_FoolProofing(), confirmed);
        const auto& requests = rig->prompts.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].kind, r8::ScriptedPrompts::Kind::Confirm);
        QCOMPARE(requests[0].caption, QStringLiteral("GUARD TITLE"));
        QCOMPARE(requests[0].text, QStringLiteral("GUARD TEXT"));
        QCOMPARE(requests[0].buttons, r8::PromptButton::Ok | r8::PromptButton::Cancel);
        QCOMPARE(requests[0].defaultButton, r8::PromptButton::Cancel);
    }
};

void BridgeMouseTest::setSlotRows()
{
    // Runs after start to set the simulated mouse before the action.
    QTest::addColumn<Setup>("memory"); // the mouse before the operation
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored"); // the key's text in p1.bin

    // Leaves the mouse as start left it.
    const Setup plain = [] {};
    // Returns a Setup that sets sensor type, report rate and both option bytes, keeping the rest
    // of the mouse.
    const auto options = [](uchar type, uchar rate, uchar option1, uchar option2) {
        return Setup([=] {
            auto m = r8sim::mouse();
            m.sensorType = type;
            m.reportRate = rate;
            m.option1 = option1;
            m.option2 = option2;
            r8sim::setMouse(m);
        });
    };
    // Includes -1, 256 and 300 to show only the low byte is sent: they go out as ff, 00 and 2c,
    // then 6 to 23 fill the list to 24 values.
    QVariantList colors{255, 0, 0, -1, 256, 300};
    for (int i = colors.size(); i < 24; ++i)
        colors << i;
    // The profile keeps each value's text as given, -1, 256 and 300 included.
    QStringList colorText;
    for (const auto& c : colors)
        colorText << c.toString();

    QTest::newRow("01H report rate")
        << plain << Action([](DeviceBridge& b) { b.ui_01H_SetReportRate(4); })
        << QStringList{"01 04 00 00 00 00 00"} << "sensor/reportRate_R8"
        << "4";
    QTest::newRow("0BH DPI stage")
        << plain << Action([](DeviceBridge& b) { b.ui_0BH_SetCurrentDPIStage(3); })
        << QStringList{"0b 03 00 00 00 00 00"} << "sensor/stage_R8"
        << "3";
    // The three numbers are sent; the list of mixed int, double and string values is stored as "2,
    // 7, 5".
    QTest::newRow("0DH LED effect") << plain << Action([](DeviceBridge& b) {
        b.ui_0DH_SetRGBLedEffect(2, 7, 5, {2, 7.0, "5"});
    }) << QStringList{"0d 02 07 05 00 00 00"}
                                    << "color_R8/ledEffect"
                                    << "2, 7, 5";
    QTest::newRow("10H colour table 0, low bytes sent, values stored as given")
        << plain << Action([=](DeviceBridge& b) { b.ui_10H_SetLED8StageColor(0, colors); })
        << QStringList{"10 00 18 00 00 00 00 | ff0000ff002c060708090a0b0c0d0e0f1011121314151617"}
        << "color_R8/type0" << colorText.join(", ");
    // Two numbers per byte, the second in the high nibble: 1 and 2 give 21, 7 and 8 give 87.
    QTest::newRow("10H type 2 packs two numbers a byte") << plain << Action([](DeviceBridge& b) {
        b.ui_10H_SetLED8StageColor(2, {1, 2, 3, 4, 5, 6, 7, 8});
    }) << QStringList{"10 02 04 00 00 00 00 | 21436587"} << "color_R8/type2"
                                                         << "1, 2, 3, 4, 5, 6, 7, 8";
    // Only the low four bits count: 1f and 1f give ff, 16 and 1 give 10, since 16 has low nibble
    // 0.
    QTest::newRow("10H type 2 keeps four bits of each") << plain << Action([](DeviceBridge& b) {
        b.ui_10H_SetLED8StageColor(2, {0x1f, 0x1f, 16, 1, 0, 0, 0, 0});
    }) << QStringList{"10 02 04 00 00 00 00 | ff100000"} << "color_R8/type2"
                                                        << "31, 31, 16, 1, 0, 0, 0, 0";
    // Nine codes are given but eight go out; the header is the stage count 06 then 08.
    QTest::newRow("11H DPI set: 8 codes sent, the scene's values stored")
        << plain << Action([](DeviceBridge& b) {
               b.ui_11H_SetDPISet(6, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {400, 800, 1600, 3200});
           })
        << QStringList{"11 06 08 00 00 00 00 | 0102030405060708"} << "sensor/dpi_R8"
        << "400, 800, 1600, 3200";
    // Two codes padded with zeros to the eight sent.
    QTest::newRow("11H short list: missing codes are 0") << plain << Action([](DeviceBridge& b) {
        b.ui_11H_SetDPISet(2, {0x10, 0x20}, {100, 200});
    }) << QStringList{"11 02 08 00 00 00 00 | 1020000000000000"}
                                                         << "sensor/dpi_R8"
                                                         << "100, 200";
    // Reads 83 then 81 before writing 03 with sensor type, rate, option1 with 0x40 added (05
    // becomes 45) and option2 unchanged.
    QTest::newRow("scroll swap on: option bit 0x40 set, the rest kept")
        << options(3, 4, 0x05, 0x08) << Action([](DeviceBridge& b) { b.setScrollPinSwap(true); })
        << QStringList{"83 00 00 00 00 00 00", "81 00 00 00 00 00 00", "03 03 04 45 08 00 00"}
        << "keydefine_R8/scrollswap"
        << "true";
    // Option1 45 loses bit 0x40 and goes out as 05, with type 1 and rate 8 kept.
    QTest::newRow("scroll swap off: option bit 0x40 cleared")
        << options(1, 8, 0x45, 0x00) << Action([](DeviceBridge& b) { b.setScrollPinSwap(false); })
        << QStringList{"83 00 00 00 00 00 00", "81 00 00 00 00 00 00", "03 01 08 05 00 00 00"}
        << "keydefine_R8/scrollswap"
        << "false";
}

// A GUI-less test main, so no widget application is created.
QTEST_GUILESS_MAIN(BridgeMouseTest)
#include "tst_bridge_mouse.moc"
