// The command reference: every command of the mouse and of the keyboard against the simulated
// device -- the block the device decoded, the data phase it received, and the value read back
// through the matching get -- followed by the ways a command can fail.
#include "link_fixture.h"

#include "scrambler.h"

#include <functional>

using namespace fixture;
using r8sim::Device;

namespace {

using Action = std::function<void(Hid_Thread&)>;
using ReadBack = std::function<QString(Hid_Thread&)>;

// Each byte follows from its position and the seed, (seed*31 + i*7 + 1) & 0xFF: seed 1 starts
// 0x20, 0x27, 0x2e. Each table in roundTrip_data has its own seed, so a read that returned another
// row's bytes would not match.
QByteArray pattern(int length, int seed)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i) {
        bytes[i] = char((seed * 31 + i * 7 + 1) & 0xFF);
    }
    return bytes;
}

// data() on a non-const array gives a writable pointer, valid only while b lives and keeps its
// size.
uchar* bytesOf(QByteArray& b)
{
    return reinterpret_cast<uchar*>(b.data());
}

// Each value becomes decimal and they are joined with single spaces; bool results from the reads
// become 1 or 0, so numbers({ok, a, b, c}) gives "1 7 8 9" in the 87H row.
QString numbers(std::initializer_list<int> values)
{
    QStringList out;
    for (int v : values) {
        out << QString::number(v);
    }
    return out.join(' ');
}

// Reads `length` bytes through a data read into a buffer that starts out zeroed.
template <typename Read> QString readBlock(int length, Read read)
{
    // A read that writes nothing therefore yields all zeros; the hex has no separators and
    // lower-case digits, the form of the expected values built with toHex().
    QByteArray buffer(length, '\0');
    read(bytesOf(buffer));
    return QString::fromLatin1(buffer.toHex());
}

QString blockHex(const r8sim::Command& c)
{
    // Only the first seven bytes, the code and p0..p5, with spaces between; byte 7, the checksum,
    // is checked on its own in roundTrip.
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(c.block.data()), 7).toHex(' '));
}

} // namespace

// QTest columns and QFETCH need both function types registered as metatypes.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(ReadBack)

class CommandSetTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Hid_Thread> hid;

private slots:
    void init() { resetLink(); }
    void cleanup()
    {
        // A write still in flight is waited for before the link is destroyed. Every function then
        // ends with violations() empty, so anything the simulator recorded during a row fails that
        // row.
        if (hid) {
            hid->transport().waitForPendingWrite();
        }
        hid.reset();
        QCOMPARE(violations(), QString());
    }

    void roundTrip_data()
    {
        QTest::addColumn<Device>("device");
        QTest::addColumn<Action>("set");
        QTest::addColumn<QString>("setBlock"); // code and p0..p5 as the device decoded them
        QTest::addColumn<QByteArray>("data");  // the data phase the device received
        QTest::addColumn<ReadBack>("get");
        QTest::addColumn<QString>("getBlock");
        QTest::addColumn<QString>("value"); // what the get returned

        using H = Hid_Thread;
        const Device M = Device::Mouse;
        const Device K = Device::Keyboard;
        // Static, because the captureless lambdas below can only reach objects of static storage,
        // and the pointers bytesOf takes into them are used when roundTrip runs the rows, after
        // this function has returned.
        static QByteArray colors24 = pattern(24, 1), nibbles4 = pattern(4, 2),
                          codes8 = pattern(8, 3), page64 = pattern(64, 4),
                          macro128 = pattern(128, 5), matrix512 = pattern(512, 6),
                          onOff21 = pattern(21, 7), macro192 = pattern(192, 8),
                          picture512 = pattern(512, 9);

        // ---- mouse ----
        QTest::newRow("M 01H rate / 81H")
            << M << Action([](H& h) { h.hid_01H_SetReportRate(4); }) << "01 04 00 00 00 00 00"
            << QByteArray() << ReadBack([](H& h) {
                   uchar r = 0;
                   h.hid_81H_GetReportRate(r);
                   return numbers({r});
               })
            << "81 00 00 00 00 00 00"
            << "4";
        // 0x40 and 0x08 come back as decimal 64 and 8.
        QTest::newRow("M 03H function option / 83H")
            << M << Action([](H& h) { h.hid_03H_SetFunctionOption(3, 2, 0x40, 0x08); })
            << "03 03 02 40 08 00 00" << QByteArray() << ReadBack([](H& h) {
                   uchar t = 0, o1 = 0, o2 = 0;
                   h.hid_83H_GetFunctionOption(t, o1, o2);
                   return numbers({t, o1, o2});
               })
            << "83 00 00 00 00 00 00"
            << "3 64 8";
        QTest::newRow("M 03H keyboard option / 83H")
            << M << Action([](H& h) { h.hid_03H_SetKeyboardoption(1, 2, 3, 4); })
            << "03 01 02 03 04 00 00" << QByteArray() << ReadBack([](H& h) {
                   uchar a = 0, b = 0, c = 0, d = 0;
                   h.hid_83H_GetKeyboardoption(a, b, c, d);
                   return numbers({a, b, c, d});
               })
            << "83 00 00 00 00 00 00"
            << "1 2 3 4";
        // No get command is used; the five values are read from the simulated mouse, and the last
        // one, 5, sits in p4.
        QTest::newRow("M 04H button sensitivity")
            << M << Action([](H& h) { h.hid_04H_SetButtonSensitivity(11, 12, 13, 14, 5); })
            << "04 0b 0c 0d 0e 05 00" << QByteArray() << ReadBack([](H&) {
                   const auto s = r8sim::mouse().sensitivity;
                   return numbers({s[0], s[1], s[2], s[3], s[4]});
               })
            << ""
            << "11 12 13 14 5";
        // The get passes index 1 in its p0, and ok leads the value as 1.
        QTest::newRow("M 07H LED instruct / 87H")
            << M << Action([](H& h) { h.hid_07H_SetLEDInstructFunction(1, 7, 8, 9); })
            << "07 01 07 08 09 00 00" << QByteArray() << ReadBack([](H& h) {
                   uchar a = 0, b = 0, c = 0;
                   const bool ok = h.hid_87H_GetLEDInstructFunction(1, a, b, c);
                   return numbers({ok, a, b, c});
               })
            << "87 01 00 00 00 00 00"
            << "1 7 8 9";
        QTest::newRow("M 0BH DPI stage / 8BH")
            << M << Action([](H& h) { h.hid_0BH_SetCurrentDPIStage(5); }) << "0b 05 00 00 00 00 00"
            << QByteArray() << ReadBack([](H& h) {
                   uchar s = 0;
                   h.hid_8BH_GetCurrentDPIStage(s);
                   return numbers({s});
               })
            << "8b 00 00 00 00 00 00"
            << "5";
        QTest::newRow("M 0DH LED effect / 8DH")
            << M << Action([](H& h) { h.hid_0DH_SetRGBLedEffect(3, 4, 5); })
            << "0d 03 04 05 00 00 00" << QByteArray() << ReadBack([](H& h) {
                   uchar e = 0, a = 0, b = 0;
                   h.hid_8DH_GetRGBLedEffect(e, a, b);
                   return numbers({e, a, b});
               })
            << "8d 00 00 00 00 00 00"
            << "3 4 5";
        // p1 is the data length: 24 bytes for table 0 is 0x18, while table 2 takes 4.
        QTest::newRow("M 10H colour table 0 / 90H") << M << Action([](H& h) {
            h.hid_10H_SetLED8StageColor(0, bytesOf(colors24));
        }) << "10 00 18 00 00 00 00" << colors24 << ReadBack([](H& h) {
            return readBlock(24, [&](uchar* b) { h.hid_90H_GetLED8StageColor(0, b); });
        }) << "90 00 00 00 00 00 00" << QString::fromLatin1(colors24.toHex());
        QTest::newRow("M 10H colour table 2 / 90H") << M << Action([](H& h) {
            h.hid_10H_SetLED8StageColor(2, bytesOf(nibbles4));
        }) << "10 02 04 00 00 00 00" << nibbles4 << ReadBack([](H& h) {
            return readBlock(4, [&](uchar* b) { h.hid_90H_GetLED8StageColor(2, b); });
        }) << "90 02 00 00 00 00 00" << QString::fromLatin1(nibbles4.toHex());
        // The read back gives ok, then max, then the eight codes, in that order.
        QTest::newRow("M 11H DPI set / 91H")
            << M << Action([](H& h) { h.hid_11H_SetDPISet(6, bytesOf(codes8)); })
            << "11 06 08 00 00 00 00" << codes8 << ReadBack([](H& h) {
                   uchar max = 0;
                   QByteArray b(8, '\0');
                   const bool ok = h.hid_91H_GetDPISet(max, bytesOf(b));
                   return numbers({ok, max}) + " " + QString::fromLatin1(b.toHex());
               })
            << "91 00 00 00 00 00 00"
            << "1 8 " + QString::fromLatin1(codes8.toHex());
        // p0 carries the page and 0x40 the 64 bytes; the get takes no page, yet its block has 01
        // in p0.
        QTest::newRow("M 12H key matrix page 1 / 92H") << M << Action([](H& h) {
            h.hid_12H_SetKeyMatrix(bytesOf(page64), 1);
        }) << "12 01 40 08 00 00 00" << page64 << ReadBack([](H& h) {
            return readBlock(64, [&](uchar* b) { h.hid_92H_GetKeyMatrix(b); });
        }) << "92 01 00 00 00 00 00" << QString::fromLatin1(page64.toHex());
        // Read straight from the simulator: page 4 lands in keyMatrix[3], so pages are stored from
        // index 0.
        QTest::newRow("M 12H key matrix page 4") << M << Action([](H& h) {
            h.hid_12H_SetKeyMatrix(bytesOf(page64), 4);
        }) << "12 04 40 08 00 00 00" << page64 << ReadBack([](H&) {
            const auto& p = r8sim::mouse().keyMatrix[3];
            return QString::fromLatin1(
                QByteArray(reinterpret_cast<const char*>(p.data()), 64).toHex());
        }) << "" << QString::fromLatin1(page64.toHex());
        // Macro 12 is 0x0c in p0 and the 128 bytes are 0x80 in p1.
        QTest::newRow("M 13H macro 12 / 93H")
            << M << Action([](H& h) { h.hid_13H_SetMacroKey(12, bytesOf(macro128)); })
            << "13 0c 80 00 00 00 00" << macro128 << ReadBack([](H& h) {
                   return readBlock(128, [&](uchar* b) { h.hid_93H_GetMacroKey(12, b); });
               })
            << "93 0c 00 00 00 00 00" << QString::fromLatin1(macro128.toHex());

        // ---- keyboard ----
        QTest::newRow("K 01H rate / 81H")
            << K << Action([](H& h) { h.hid_01H_SetReportRate(8); }) << "01 08 00 00 00 00 00"
            << QByteArray() << ReadBack([](H& h) {
                   uchar r = 0;
                   h.hid_81H_GetReportRate(r);
                   return numbers({r});
               })
            << "81 00 00 00 00 00 00"
            << "8";
        QTest::newRow("K 02H profile / 82H")
            << K << Action([](H& h) { h.hid_02H_SetCurrentProfile(3); }) << "02 03 00 00 00 00 00"
            << QByteArray() << ReadBack([](H& h) {
                   uchar p = 0;
                   h.hid_82H_GetCurrentProfile(p);
                   return numbers({p});
               })
            << "82 00 00 00 00 00 00"
            << "3";
        QTest::newRow("K 03H options / 83H")
            << K << Action([](H& h) { h.hid_03H_SetKeyboardoption(9, 8, 7, 6); })
            << "03 09 08 07 06 00 00" << QByteArray() << ReadBack([](H& h) {
                   uchar a = 0, b = 0, c = 0, d = 0;
                   h.hid_83H_GetKeyboardoption(a, b, c, d);
                   return numbers({a, b, c, d});
               })
            << "83 00 00 00 00 00 00"
            << "9 8 7 6";
        // Five values go out with the set, but 84H reads back only the first four.
        QTest::newRow("K 04H sensitivity / 84H")
            << K << Action([](H& h) { h.hid_04H_SetButtonSensitivity(1, 2, 3, 4, 9); })
            << "04 01 02 03 04 09 00" << QByteArray() << ReadBack([](H& h) {
                   uchar a = 0, b = 0, c = 0, d = 0;
                   h.hid_84H_GetButtonSensitivity(a, b, c, d);
                   return numbers({a, b, c, d});
               })
            << "84 00 00 00 00 00 00"
            << "1 2 3 4";
        // No get; effect and frequency are read from the simulated keyboard.
        QTest::newRow("K 07H indicator light")
            << K << Action([](H& h) { h.hid_07H_SetControlIndicatorLight(2, 9); })
            << "07 02 09 00 00 00 00" << QByteArray() << ReadBack([](H&) {
                   const auto k = r8sim::keyboard();
                   return numbers({k.indicatorEffect, k.indicatorFrequency});
               })
            << ""
            << "2 9";
        // 88H reads back five values, the set's second to sixth; the first argument, 1, is not
        // among them.
        QTest::newRow("K 08H LED type / 88H")
            << K << Action([](H& h) { h.hid_08H_SetLEDType(1, 2, 3, 4, 5, 6); })
            << "08 01 02 03 04 05 06" << QByteArray() << ReadBack([](H& h) {
                   uchar e = 0, s = 0, l = 0, c = 0, d = 0;
                   h.hid_88H_GetLEDType(e, s, l, c, d);
                   return numbers({e, s, l, c, d});
               })
            << "88 00 00 00 00 00 00"
            << "2 3 4 5 6";
        QTest::newRow("K 09H mode / 89H")
            << K << Action([](H& h) { h.hid_09H_SetKeyboardMode(2); }) << "09 02 00 00 00 00 00"
            << QByteArray() << ReadBack([](H& h) {
                   uchar m = 0;
                   h.hid_89H_GetKeyboardMode(m);
                   return numbers({m});
               })
            << "89 00 00 00 00 00 00"
            << "2";
        QTest::newRow("K 0DH key matrix / 8DH")
            << K << Action([](H& h) { h.hid_0DH_SetKeyMatrix(bytesOf(matrix512)); })
            << "0d 00 00 08 00 00 00" << matrix512 << ReadBack([](H& h) {
                   return readBlock(512, [&](uchar* b) { h.hid_8DH_GetKeyMatrix(b); });
               })
            << "8d 00 00 00 00 00 00" << QString::fromLatin1(matrix512.toHex());
        // The 21 bytes appear as 0x15 in p2.
        QTest::newRow("K 0EH key on/off / 8EH") << K << Action([](H& h) {
            h.hid_0EH_SetKeyOnOff(bytesOf(onOff21));
        }) << "0e 00 00 15 00 00 00" << onOff21 << ReadBack([](H& h) {
            return readBlock(21, [&](uchar* b) { h.hid_8EH_GetKeyOnOff(b); });
        }) << "8e 00 00 00 00 00 00" << QString::fromLatin1(onOff21.toHex());
        // Keyboard macro commands put the index in p1, not p0, for both set and get.
        QTest::newRow("K 11H macro 4 / 91H")
            << K << Action([](H& h) { h.hid_11H_SetMacroKey(4, bytesOf(macro192)); })
            << "11 00 04 03 00 00 00" << macro192 << ReadBack([](H& h) {
                   return readBlock(192, [&](uchar* b) { h.hid_91H_GetMacroKey(4, b); });
               })
            << "91 00 04 00 00 00 00" << QString::fromLatin1(macro192.toHex());
        QTest::newRow("K 12H picture 2 / 92H")
            << K << Action([](H& h) { h.hid_12H_SetUserPicture(2, 7, bytesOf(picture512)); })
            << "12 00 02 08 07 00 00" << picture512 << ReadBack([](H& h) {
                   return readBlock(512, [&](uchar* b) { h.hid_92H_GetUserPicture(2, b); });
               })
            << "92 00 02 00 00 00 00" << QString::fromLatin1(picture512.toHex());
        // 10, 20 and 30 are 0x0a, 0x14 and 0x1e in p2..p4, after the index 5 in p1.
        QTest::newRow("K 14H colour 5 / 94H")
            << K << Action([](H& h) { h.hid_14H_SetColor(5, 10, 20, 30); })
            << "14 00 05 0a 14 1e 00" << QByteArray() << ReadBack([](H& h) {
                   uchar r = 0, g = 0, b = 0;
                   h.hid_94H_GetColor(5, r, g, b);
                   return numbers({r, g, b});
               })
            << "94 00 05 00 00 00 00"
            << "10 20 30";
        QTest::newRow("K 13H recovery")
            << K << Action([](H& h) {
                   // With mode 3 set first, the read back can only equal the default mode if 13H
                   // restored it; waiting and clearing the log leave 13H as the single command
                   // roundTrip counts.
                   h.hid_09H_SetKeyboardMode(3);
                   h.transport().waitForPendingWrite();
                   r8sim::clearCommands();
                   h.hid_13H_SetRecoveryData();
               })
            << "13 ff 00 00 00 00 00" << QByteArray() << ReadBack([](H& h) {
                   uchar m = 9;
                   h.hid_89H_GetKeyboardMode(m);
                   return numbers({m});
               })
            << "89 00 00 00 00 00 00" << numbers({r8sim::KeyboardMemory{}.mode});
    }
    void roundTrip()
    {
        QFETCH(Device, device);
        QFETCH(Action, set);
        QFETCH(QString, setBlock);
        QFETCH(QByteArray, data);
        QFETCH(ReadBack, get);
        QFETCH(QString, getBlock);
        QFETCH(QString, value);
        r8sim::attach(device);
        hid = linkTo(device);

        set(*hid);
        // The set may return with its write still pending; waiting makes the simulator's command
        // log complete before it is read.
        hid->transport().waitForPendingWrite();
        auto commands = r8sim::commands();
        QCOMPARE(commands.size(), size_t(1));
        QCOMPARE(blockHex(commands[0]), setBlock);
        // The eighth block byte must equal commandChecksum over the block as the device decoded
        // it.
        QCOMPARE(commands[0].block[7], r8::commandChecksum(commands[0].block.data()));
        // Commands without a data phase compare an empty dataOut with the empty QByteArray of
        // their row.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(commands[0].dataOut.data()),
                            qsizetype(commands[0].dataOut.size())),
                 data);

        // The log is cleared so that only the get's command is counted.
        r8sim::clearCommands();
        QCOMPARE(get(*hid), value);
        commands = r8sim::commands();
        // Exactly one command for a get, none when the row reads simulator memory.
        QCOMPARE(commands.size(), size_t(getBlock.isEmpty() ? 0 : 1));
        if (!getBlock.isEmpty()) {
            QCOMPARE(blockHex(commands[0]), getBlock);
        }
    }

    void firmwareVersionText_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("text");
        // The major is printed without padding and the minor always with two digits, in the letter
        // case each row shows.
        QTest::newRow("1.0A") << 0x01 << 0x0A << "1.0A";
        QTest::newRow("1b.05") << 0x1B << 0x05 << "1b.05";
        QTest::newRow("0.00") << 0x00 << 0x00 << "0.00";
    }
    void firmwareVersionText()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, text);
        r8sim::attach(Device::Keyboard);
        r8sim::setFirmwareVersion(uint8_t(major), uint8_t(minor));
        hid = linkTo(Device::Keyboard);
        QString version;
        hid->hid_80H_GetFWVersion(version);
        QCOMPARE(version, text);
    }

    // A device that does not answer: every read leaves its pre-fill, the data reads return the
    // caller's own buffer, the two reads with a result say false, 80H says "unknown".
    void noAnswerLeavesThePrefill()
    {
        r8sim::attach(Device::Mouse);
        r8sim::setFault(Device::Mouse, {r8sim::FaultType::GetFeatureFails, 0, 0});
        hid = linkTo(Device::Mouse);
        uchar rate = 7, t = 1, o1 = 2, o2 = 3, b1 = 4, b2 = 5, b3 = 6, b4 = 7, stage = 9, max = 3;
        hid->hid_81H_GetReportRate(rate);
        hid->hid_83H_GetFunctionOption(t, o1, o2);
        hid->hid_83H_GetKeyboardoption(b1, b2, b3, b4);
        hid->hid_8BH_GetCurrentDPIStage(stage);
        // Not every read keeps its outputs: the expected "7 0 0 0 4 5 6 7 0" has 81H and the
        // keyboard-option 83H keep theirs, while the function-option 83H and 8BH leave zeros.
        QCOMPARE(numbers({rate, t, o1, o2, b1, b2, b3, b4, stage}), QString("7 0 0 0 4 5 6 7 0"));
        QByteArray codes(8, '\x11'), page(64, '\x22');
        QVERIFY(!hid->hid_91H_GetDPISet(max, bytesOf(codes)));
        // A failed 91H leaves max and the codes as they were, and 92H leaves the page.
        QCOMPARE(max, uchar(3));
        hid->hid_92H_GetKeyMatrix(bytesOf(page));
        QCOMPARE(codes, QByteArray(8, '\x11'));
        QCOMPARE(page, QByteArray(64, '\x22'));
        uchar l1 = 1, l2 = 2, l3 = 3;
        QVERIFY(!hid->hid_87H_GetLEDInstructFunction(0, l1, l2, l3));
        QCOMPARE(numbers({l1, l2, l3}), QString("1 2 3"));
    }

    void firmwareVersionUnknownWithoutAnswer()
    {
        r8sim::attach(Device::Keyboard);
        r8sim::setFault(Device::Keyboard, {r8sim::FaultType::GetFeatureFails, 0, 0});
        hid = linkTo(Device::Keyboard);
        QString version = "x";
        hid->hid_80H_GetFWVersion(version);
        // With the feature read failing, 80H replaces the caller's "x" with "unknown" instead of
        // keeping it.
        QCOMPARE(version, QString("unknown"));
    }

    // Token not taken within its wait (about 2 s, paid once per row): the command's log lines,
    // nothing on the wire, outputs untouched. Every case that waits the token out is here.
    void tokenNotTaken_data()
    {
        // Each row is one command and the debug lines it must log: the 12H, 14H and 00H rows log
        // their code after "cmd Failed", the 91H, 80H and 94H gets do not, and the handshake adds
        // "Device Error".
        QTest::addColumn<Action>("command");
        QTest::addColumn<QStringList>("log");
        using H = Hid_Thread;
        QTest::newRow("set 12H with data") << Action([](H& h) {
            uchar p[64] = {};
            h.hid_12H_SetKeyMatrix(p, 1);
        }) << QStringList{"cmd Failed 12"};
        QTest::newRow("set 14H") << Action([](H& h) { h.hid_14H_SetColor(1, 2, 3, 4); })
                                 << QStringList{"cmd Failed 14"};
        QTest::newRow("get 91H") << Action([](H& h) {
            uchar max = 5;
            uchar codes[8] = {1, 1, 1, 1, 1, 1, 1, 1};
            QVERIFY(!h.hid_91H_GetDPISet(max, codes));
            // 5 + 1 + 1 = 7 holds only if max, codes[0] and codes[7] were all left alone.
            QCOMPARE(max + codes[0] + codes[7], 7);
        }) << QStringList{"cmd Failed"};
        QTest::newRow("get 80H") << Action([](H& h) {
            QString v = "kept";
            h.hid_80H_GetFWVersion(v);
            QCOMPARE(v, QString("kept"));
        }) << QStringList{"cmd Failed"};
        QTest::newRow("get 94H") << Action([](H& h) {
            uchar r = 1, g = 2, b = 3;
            h.hid_94H_GetColor(0, r, g, b);
            QCOMPARE(numbers({r, g, b}), QString("1 2 3"));
        }) << QStringList{"cmd Failed"};
        QTest::newRow("connect 00H") << Action([](H& h) {
            uchar b[4] = {1, 2, 3, 4};
            QVERIFY(!h.hid_00H_GetSecrecyCode(b[0], b[1], b[2], b[3]));
            QCOMPARE(numbers({b[0], b[1], b[2], b[3]}), QString("1 2 3 4"));
        }) << QStringList{"cmd Failed 00"};
        // A handshake that could not be sent fails the device check.
        QTest::newRow("handshake") << Action([](H& h) {
            QVERIFY(!h.chkDeviceIsEnCode());
            QVERIFY(!r8::isConnected.load());
        }) << QStringList{"cmd Failed 00", "Device Error"};
    }
    void tokenNotTaken()
    {
        QFETCH(Action, command);
        QFETCH(QStringList, log);
        r8sim::attach(Device::Mouse);
        hid = linkTo(Device::Mouse);
        // waitHidIdle takes the token and keeps it, so every command below waits its full time and
        // gives up.
        QVERIFY(hid->waitHidIdle()); // someone holds the token past every wait
        for (const QString& line : log) {
            // QTest::ignoreMessage hides each listed line and fails the row if any of them is not
            // logged.
            QTest::ignoreMessage(QtDebugMsg, line.toLatin1());
        }
        command(*hid);
        // Nothing reached the simulator's wire while the token was held.
        QVERIFY(r8sim::wire().empty());
        // The token is handed back before cleanup, which waits for pending writes and tears the
        // link down.
        hid->transport().releaseIdle();
    }
};

QTEST_GUILESS_MAIN(CommandSetTest)
#include "command_set_test.moc"
