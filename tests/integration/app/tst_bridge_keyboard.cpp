// The companion keyboard's side of the bridge against the simulated keyboard (device 0): what
// each operation records in the profile, what the keyboard receives, and what the reads answer.
#include "bridge_fixture.h"

using namespace bridge_test;
using r8sim::Device;

namespace {

// n values v, v+1, ... (wrapping past 255 is left to the conversion), as the scene passes them.
QVariantList series(int n, int first)
{
    // Values are plain ints, not bytes: series(512, -1) gives -1, 0, 1, ... 510, which is why
    // keydefine/0 on disk reads "-1, 0, 1, 2".
    QVariantList out;
    for (int i = 0; i < n; ++i)
        out << first + i;
    return out;
}

// Keeps only the low byte of each value before hex-encoding it, matching what the simulated
// keyboard receives: -1 becomes ff, and in series(512, 200) the value 256 becomes 00.
QString bytesHex(const QVariantList& values)
{
    QByteArray out;
    for (const auto& v : values)
        out.append(char(v.toInt() & 0xFF));
    return QString::fromLatin1(out.toHex());
}

// Builds the text the profile file stores a list as, values joined by comma and space, so {10, 20,
// 30} gives "10, 20, 30" to compare with rig->onDisk.
QString joined(const QVariantList& values)
{
    QStringList out;
    for (const auto& v : values)
        out << v.toString();
    return out.join(QStringLiteral(", "));
}

} // namespace

// Each test gets a fresh Rig from init and loses it in cleanup; cleanup then requires
// fixture::violations() to be empty, so a violation recorded during a test fails it even after its
// own checks pass.
class BridgeKeyboardTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Rig> rig;

    // Shared rows for setSlotSends and setSlotRecordsWhenUnplugged: each action is run once
    // plugged, checking the commands received, and once unplugged, where nothing may be received
    // but the stored text must be the same.
    void setSlotRows();

private slots:
    void init() { rig = std::make_unique<Rig>(); }
    void cleanup()
    {
        // The rig is dropped before the violation check, so anything recorded while it is torn
        // down is counted too.
        rig.reset();
        QCOMPARE(fixture::violations(), QString());
    }

    void setSlotSends_data() { setSlotRows(); }
    void setSlotSends()
    {
        QFETCH(Action, action);
        QFETCH(QStringList, commands);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        rig->start(Rig::Link::Keyboard);
        // Clears what start() sent, so received() holds only the commands this action sends.
        r8sim::clearCommands();

        action(*rig->bridge);
        // Both checks wait for settle(), so work the action leaves pending is counted.
        rig->settle();
        QCOMPARE(received(), commands);
        QCOMPARE(rig->onDisk(key), stored);
    }

    void setSlotRecordsWhenUnplugged_data() { setSlotRows(); }
    void setSlotRecordsWhenUnplugged()
    {
        QFETCH(Action, action);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        rig->start(Rig::Link::Keyboard);
        // Detached after start, so the bridge has linked to the keyboard and then lost it; the
        // same action must send nothing yet store exactly what the plugged row stores.
        r8sim::detach(Device::Keyboard);

        action(*rig->bridge);
        rig->settle();
        QCOMPARE(received(), QStringList());
        QCOMPARE(rig->onDisk(key), stored);
    }

    // The keyboard's matrix keys: entries 0..125 stored, the last 8 bytes only sent.
    void keyMatrixKeys()
    {
        rig->start(Rig::Link::Keyboard);
        // The profile keeps 4 values per key, key n holding entries 4n..4n+3: keydefine/125 holds
        // entries 500..503, the values 499..502, and entries 504..511 have no key.
        const QVariantList matrix = series(512, -1);
        rig->bridge->ui_0DH_SetKeyMatrix(matrix);
        rig->settle();
        // The keyboard receives all 512 values as bytes, -1 arriving as ff.
        QCOMPARE(hexOf(r8sim::keyboard().keyMatrix), bytesHex(matrix));
        QCOMPARE(rig->onDisk(QStringLiteral("keydefine/0")), QStringLiteral("-1, 0, 1, 2"));
        QCOMPARE(rig->onDisk(QStringLiteral("keydefine/125")),
                 QStringLiteral("499, 500, 501, 502"));
        QCOMPARE(rig->onDisk(QStringLiteral("keydefine/126")), QStringLiteral("<missing>"));
    }

    void deviceReads_data()
    {
        QTest::addColumn<bool>("plugged");
        QTest::addColumn<Read>("read");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("request"); // the block the keyboard received, "" for none

        // The bridge's answers are compared as QVariant, so expected lists are built as
        // QVariantList of int to match them element by element.
        const auto list = [](std::initializer_list<int> values) {
            QVariantList out;
            for (int v : values)
                out << v;
            return QVariant(out);
        };
        const auto bytes = [](const auto& array) {
            QVariantList out;
            for (uchar b : array)
                out << int(b);
            return QVariant(out);
        };
        // The keyboard holds the values that deviceReads() gives it.
        QTest::newRow("81H report rate from the keyboard")
            << true << Read([](DeviceBridge& b) { return b.ui_81H_GetReportRate(); }) << QVariant(8)
            << "81 00 00 00 00 00 00";
        QTest::newRow("80H firmware version")
            << true << Read([](DeviceBridge& b) { return QVariant(b.ui_80H_GetFWVersion()); })
            << QVariant("1b.05") << "80 00 00 00 00 00 00";
        QTest::newRow("82H profile")
            << true << Read([](DeviceBridge& b) { return b.ui_82H_GetCurrentProfile(); })
            << QVariant(6) << "82 00 00 00 00 00 00";
        QTest::newRow("83H options")
            << true << Read([](DeviceBridge& b) { return QVariant(b.ui_83H_GetKeyboardoption()); })
            << list({9, 8, 7, 250}) << "83 00 00 00 00 00 00";
        // The simulated keyboard holds five sensitivity values (set in deviceReads), but this read
        // answers only the first four.
        QTest::newRow("84H sensitivity") << true << Read([](DeviceBridge& b) {
            return QVariant(b.ui_84H_GetButtonSensitivity());
        }) << list({1, 2, 3, 4}) << "84 00 00 00 00 00 00";
        QTest::newRow("89H mode") << true << Read([](DeviceBridge& b) {
            return b.ui_89H_GetKeyboardMode();
        }) << QVariant(2) << "89 00 00 00 00 00 00";
        // Filled with the same formulas deviceReads() uses on the simulated keyboard, so these
        // arrays equal its contents; i * 7 wraps through uchar.
        std::array<uchar, 512> matrix{};
        std::array<uchar, 21> onOff{};
        std::array<uchar, 192> macro{};
        for (int i = 0; i < 512; ++i) {
            matrix[i] = uchar(i * 7);
            if (i < 21)
                onOff[i] = uchar(0x80 + i);
            if (i < 192)
                macro[i] = uchar(0xff - i);
        }
        QTest::newRow("8DH key matrix")
            << true << Read([](DeviceBridge& b) { return QVariant(b.ui_8DH_GetKeyMatrix()); })
            << bytes(matrix) << "8d 00 00 00 00 00 00";
        QTest::newRow("8EH key flags")
            << true << Read([](DeviceBridge& b) { return QVariant(b.ui_8EH_GetKeyOnOff()); })
            << bytes(onOff) << "8e 00 00 00 00 00 00";
        // Macro 34 appears in the request's third byte as 22, its hex form.
        QTest::newRow("91H macro 34")
            << true << Read([](DeviceBridge& b) { return QVariant(b.ui_91H_GetMacroKey(34)); })
            << bytes(macro) << "91 00 22 00 00 00 00";
        // Unplugged rows expect fixed default answers and an empty request, meaning no block
        // reaches the keyboard.
        QTest::newRow("80H unplugged: unknown")
            << false << Read([](DeviceBridge& b) { return QVariant(b.ui_80H_GetFWVersion()); })
            << QVariant("unknown") << "";
        QTest::newRow("82H unplugged: 0")
            << false << Read([](DeviceBridge& b) { return b.ui_82H_GetCurrentProfile(); })
            << QVariant(0) << "";
        QTest::newRow("83H unplugged: zeros")
            << false << Read([](DeviceBridge& b) { return QVariant(b.ui_83H_GetKeyboardoption()); })
            << list({0, 0, 0, 0}) << "";
    }
    void deviceReads()
    {
        QFETCH(bool, plugged);
        QFETCH(Read, read);
        QFETCH(QVariant, expected);
        QFETCH(QString, request);
        rig->start(Rig::Link::Keyboard);
        // A copy of the simulated keyboard's state is changed here and only takes effect once
        // written back by setKeyboard.
        auto k = r8sim::keyboard();
        k.reportRate = 8;
        k.profile = 6;
        k.options = {9, 8, 7, 250};
        k.sensitivity = {1, 2, 3, 4, 5};
        k.mode = 2;
        for (int i = 0; i < 512; ++i) {
            k.keyMatrix[i] = uchar(i * 7);
            if (i < 21)
                k.keyOnOff[i] = uchar(0x80 + i);
            if (i < 192)
                k.macros[34][i] = uchar(0xff - i);
        }
        r8sim::setKeyboard(k);
        r8sim::setFirmwareVersion(0x1b, 0x05);
        // Detached after the values are set, so the unplugged rows show the bridge does not answer
        // with the keyboard's stored values.
        if (!plugged)
            r8sim::detach(Device::Keyboard);
        // Drops what start() and the setup sent, leaving only the read's own request.
        r8sim::clearCommands();

        QCOMPARE(read(*rig->bridge), expected);
        // Each plugged read sends exactly one request block.
        QCOMPARE(received(), request.isEmpty() ? QStringList() : QStringList{request});
    }

    void readsFromProfile_data()
    {
        QTest::addColumn<Read>("read");
        QTest::addColumn<QVariant>("expected");
        // Profile reads answer text, so expected lists hold strings, not ints.
        const QVariantList picture{"0", "255", "16"};
        QTest::newRow("88H LED type")
            << Read([](DeviceBridge& b) { return QVariant(b.ui_88H_GetLEDType()); })
            << QVariant(QVariantList{"1", "2", "3", "4", "5"});
        QTest::newRow("92H user picture 4")
            << Read([](DeviceBridge& b) { return QVariant(b.ui_92H_GetUserPicture(4)); })
            << QVariant(picture);
        QTest::newRow("92H user picture missing")
            << Read([](DeviceBridge& b) { return QVariant(b.ui_92H_GetUserPicture(1)); })
            << QVariant(QVariantList{});
        QTest::newRow("94H colour 7")
            << Read([](DeviceBridge& b) { return QVariant(b.ui_94H_GetColor(7)); })
            << QVariant(QVariantList{"10", "20", "30"});
        QTest::newRow("94H colour missing")
            << Read([](DeviceBridge& b) { return QVariant(b.ui_94H_GetColor(8)); })
            << QVariant(QVariantList{});
    }
    void readsFromProfile()
    {
        QFETCH(Read, read);
        QFETCH(QVariant, expected);
        // p1.bin is written before start, so it is in place when the rig starts; the reads must
        // then answer from it alone.
        QVERIFY(writeFile(rig->path(QStringLiteral("setting/p1.bin")),
                          "[color]\nledType=1, 2, 3, 4, 5\n7=10, 20, 30\n"
                          "[userPicture]\n4=0, 255, 16\n"));
        rig->start(Rig::Link::Keyboard);
        r8sim::clearWire();
        QCOMPARE(read(*rig->bridge), expected);
        // The raw wire is checked, not just the decoded commands, so no traffic of any kind may
        // reach the keyboard for these reads.
        QVERIFY(r8sim::wire().empty());
    }

    // The keyboard follows the chosen profile; choosing the current one sends nothing.
    void currentProfile()
    {
        rig->start(Rig::Link::Keyboard);
        r8sim::clearCommands();
        // Called right after start, with no settle; profile 0 must already count as current, since
        // nothing is sent.
        rig->bridge->ui_02H_SetCurrentProfile(0);
        QCOMPARE(received(), QStringList());
        rig->bridge->ui_02H_SetCurrentProfile(4);
        rig->settle();
        // The profile store, the block sent and the simulated keyboard's state must all follow the
        // new choice.
        QCOMPARE(rig->profiles->currentProfile(), 4);
        QCOMPARE(received(), QStringList{"02 04 00 00 00 00 00"});
        QCOMPARE(r8sim::keyboard().profile, uchar(4));
    }
};

void BridgeKeyboardTest::setSlotRows()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("key");    // a key the operation writes, or must not write
    QTest::addColumn<QString>("stored"); // its text in p1.bin, "<missing>" when not written

    const QVariantList picture = series(512, 200);
    const QVariantList flags = series(21, 1);
    const QString none = QStringLiteral("<missing>");
    // A key none of the pass-through operations may write; their rows expect it to stay <missing>.
    const QString noKey = QStringLiteral("color/ledType");

    // The stored "2" differs from the 8 sent: the key is checked to show that this operation
    // leaves it as it was.
    QTest::newRow("01H rate: the mouse's key keeps pD.bin's value")
        << Action([](DeviceBridge& b) { b.ui_01H_SetReportRate(8); })
        << QStringList{"01 08 00 00 00 00 00"} << "sensor/reportRate_R8"
        << "2";
    QTest::newRow("03H options passed on")
        << Action([](DeviceBridge& b) { b.ui_03H_SetKeyboardoption(1, 2, 3, 4); })
        << QStringList{"03 01 02 03 04 00 00"} << noKey << none;
    QTest::newRow("04H sensitivity passed on")
        << Action([](DeviceBridge& b) { b.ui_04H_SetButtonSensitivity(5, 6, 7, 8, 9); })
        << QStringList{"04 05 06 07 08 09 00"} << noKey << none;
    QTest::newRow("07H indicator light passed on")
        << Action([](DeviceBridge& b) { b.ui_07H_SetControlIndicatorLight(3, 4); })
        << QStringList{"07 03 04 00 00 00 00"} << noKey << none;
    // The first argument goes only to the keyboard; the five values after it are what
    // color/ledType stores.
    QTest::newRow("08H LED type: option sent, not stored")
        << Action([](DeviceBridge& b) { b.ui_08H_SetLEDType(9, 1, 2, 3, 4, 5); })
        << QStringList{"08 09 01 02 03 04 05"} << "color/ledType"
        << "1, 2, 3, 4, 5";
    QTest::newRow("09H mode passed on")
        << Action([](DeviceBridge& b) { b.ui_09H_SetKeyboardMode(2); })
        << QStringList{"09 02 00 00 00 00 00"} << noKey << none;
    // 21 appears in the header as 15, its hex form, before the 21 flag bytes.
    QTest::newRow("0EH key flags, 21 bytes, nothing stored")
        << Action([=](DeviceBridge& b) { b.ui_0EH_SetKeyOnOff(flags); })
        << QStringList{"0e 00 00 15 00 00 00 | " + bytesHex(flags)} << noKey << none;
    // The keyboard gets the low bytes of 200..711 after a header carrying slot 2 and option 1,
    // while userPicture/2 keeps the values unmasked.
    QTest::newRow("12H user picture")
        << Action([=](DeviceBridge& b) { b.ui_12H_SetUserPicture(2, 1, picture); })
        << QStringList{"12 00 02 08 01 00 00 | " + bytesHex(picture)} << "userPicture/2"
        << joined(picture);
    // With option 255 nothing is sent, yet the slot is still written to the profile.
    QTest::newRow("12H user picture with option 255: stored only")
        << Action([=](DeviceBridge& b) { b.ui_12H_SetUserPicture(3, 255, picture); })
        << QStringList{} << "userPicture/3" << joined(picture);
    QTest::newRow("13H recovery") << Action([](DeviceBridge& b) { b.ui_13H_SetRecoveryData(); })
                                  << QStringList{"13 ff 00 00 00 00 00"} << noKey << none;
    // Slot 3 and the values 10, 20, 30 are sent as 03 0a 14 1e; the profile keeps them as decimal
    // text.
    QTest::newRow("14H colour") << Action([](DeviceBridge& b) { b.ui_14H_SetColor(3, 10, 20, 30); })
                                << QStringList{"14 00 03 0a 14 1e 00"} << "color/3"
                                << "10, 20, 30";
}

// No window system is needed: the bridge and the simulated keyboard are driven directly.
QTEST_GUILESS_MAIN(BridgeKeyboardTest)
#include "tst_bridge_keyboard.moc"
