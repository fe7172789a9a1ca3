// The report exchange against the simulated R8: scrambled command blocks, bulk reports on the
// wire, the transfer token, refusals and the bounded bulk read.
#include "link_fixture.h"

#include "scrambler.h"

#include <QElapsedTimer>
#include <QThread>

using namespace fixture;
using r8sim::Device;
using r8sim::Kind;

// Each test starts on a fresh link to the simulated mouse. Cleanup then requires an idle transport
// and every device handle closed. Unless the test says otherwise, the simulator must also have
// recorded no protocol violation.
class TransportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Hid_Thread> hid;
    // A test whose device is meant to see a broken exchange sets this, so cleanup skips the
    // violation check; init clears it again.
    bool expectViolations = false;

    // Assigning hid destroys any earlier link, so a test that switches to the keyboard after init
    // has only the new link open when cleanup counts handles.
    void connect(Device d)
    {
        r8sim::attach(d);
        hid = linkTo(d);
    }

private slots:
    void init()
    {
        resetLink();
        expectViolations = false;
        connect(Device::Mouse);
    }
    void cleanup()
    {
        if (hid) {
            // A setter returns while its reports still go out on the pool. The write is therefore
            // awaited before the idle check, which could otherwise see the token still held.
            hid->transport().waitForPendingWrite();
            QVERIFY(hid->transport().isIdle.load());
        }
        hid.reset();
        // Handles are counted only after the link is destroyed, so any handle it left open shows
        // here.
        QCOMPARE(r8sim::openHandles(), 0);
        if (!expectViolations) {
            QCOMPARE(violations(), QString());
        }
    }

    void secrecyCodeIsEchoed_data()
    {
        QTest::addColumn<QString>("deviceCode");
        QTest::addColumn<bool>("echoed");
        QTest::newRow("same code") << "482913" << true;
        // Another code that differs only in its second character, which the scrambling lays
        // over the checksum: the device rejects every block. A code differing elsewhere may
        // turn the challenge into another valid block that the device echoes.
        QTest::newRow("another code") << "472913" << false;
    }
    // The device gets the row's code while the host scrambles with r8::secrecyCode, so only the
    // matching row gets its four bytes back.
    void secrecyCodeIsEchoed()
    {
        QFETCH(QString, deviceCode);
        QFETCH(bool, echoed);
        r8sim::setSecrecyCode(Device::Mouse, deviceCode.toStdString());
        expectViolations = !echoed; // the device cannot read a block scrambled with our code
        uchar b[4] = {0x12, 0x34, 0x56, 0x78};
        // The device's empty answer to a block it could not read answers no command.
        QCOMPARE(hid->hid_00H_GetSecrecyCode(b[0], b[1], b[2], b[3]), echoed);
        // When echoed, the four bytes come back as passed; when refused, at least one of them must
        // differ from what went in.
        QCOMPARE(b[0] == 0x12 && b[1] == 0x34 && b[2] == 0x56 && b[3] == 0x78, echoed);

        // On the wire the block is scrambled with the code; report id 0 never is.
        uchar block[8] = {0x00, 0x12, 0x34, 0x56, 0x78, 0, 0, 0};
        // Rebuilds the expected block: code 00H in byte 0, the four parameters, then the checksum
        // of the plain block in byte 7, scrambled only afterwards.
        block[7] = r8::commandChecksum(block);
        USBDataEncryption(block, r8::secrecyCode.bytes().data());
        // Both rows send exactly one feature report, so a refused answer is read again but the
        // block is never resent.
        const auto sent = wireOf(Kind::FeatureOut);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0], "00" + QByteArray(reinterpret_cast<char*>(block), 8).toHex());
        // An answer that does not check out is read again until the deadline.
        QCOMPARE(wireOf(Kind::FeatureIn).size() == 1, echoed);
    }

    // Report count is data length over payload per report, rounded up: 32 bytes on the mouse, 64
    // on the keyboard. So 128 bytes make 4 mouse reports and 21 bytes still take one keyboard
    // report.
    void bulkReportsOnTheWire_data()
    {
        QTest::addColumn<Device>("device");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("dataLen");
        QTest::addColumn<int>("reports");
        QTest::newRow("mouse 11H, 8 bytes") << Device::Mouse << 0x11 << 8 << 1;
        QTest::newRow("mouse 12H, 64 bytes") << Device::Mouse << 0x12 << 64 << 2;
        QTest::newRow("mouse 13H, 128 bytes") << Device::Mouse << 0x13 << 128 << 4;
        QTest::newRow("keyboard 0EH, 21 bytes") << Device::Keyboard << 0x0E << 21 << 1;
        QTest::newRow("keyboard 11H, 192 bytes") << Device::Keyboard << 0x11 << 192 << 3;
        QTest::newRow("keyboard 0DH, 512 bytes") << Device::Keyboard << 0x0D << 512 << 8;
    }
    void bulkReportsOnTheWire()
    {
        QFETCH(Device, device);
        QFETCH(int, code);
        QFETCH(int, dataLen);
        QFETCH(int, reports);
        if (device == Device::Keyboard) {
            connect(Device::Keyboard);
        }
        // Bytes count up from 0x80 and wrap modulo 256, so neighbouring reports carry different
        // data and a shifted or repeated report is caught.
        uchar payload[512];
        for (int i = 0; i < 512; ++i) {
            payload[i] = static_cast<uchar>(0x80 + i);
        }
        const bool mouse = device == Device::Mouse;
        // Code 0x11 names a different command on each device, hence the branch on mouse.
        switch (code) {
        case 0x11:
            mouse ? hid->hid_11H_SetDPISet(8, payload) : hid->hid_11H_SetMacroKey(2, payload);
            break;
        case 0x12:
            hid->hid_12H_SetKeyMatrix(payload, 1);
            break;
        case 0x13:
            hid->hid_13H_SetMacroKey(1, payload);
            break;
        case 0x0E:
            hid->hid_0EH_SetKeyOnOff(payload);
            break;
        case 0x0D:
            hid->hid_0DH_SetKeyMatrix(payload);
            break;
        }
        // The setters return before their reports are out, so the wire is read only once the write
        // has finished.
        hid->transport().waitForPendingWrite();

        // Payload bytes per report; each report on the wire is one byte longer, its first byte
        // being report id 0.
        const int reportLength = mouse ? 32 : 64;
        const auto out = wireOf(Kind::Output);
        QCOMPARE(out.size(), reports);
        QByteArray carried;
        for (const QByteArray& report : out) {
            const QByteArray bytes = QByteArray::fromHex(report);
            QCOMPARE(bytes.size(), reportLength + 1);
            QCOMPARE(bytes[0], '\0');
            carried += bytes.mid(1);
        }
        // The data fills the front and the rest of the last report is zeros: 21 keyboard bytes
        // leave 43 zero bytes.
        QCOMPARE(carried.left(dataLen), QByteArray(reinterpret_cast<char*>(payload), dataLen));
        QCOMPARE(carried.mid(dataLen), QByteArray(carried.size() - dataLen, '\0'));
        // The simulator saw one command, with the row's code in its decoded block and exactly
        // dataLen bytes of data rather than the padded length.
        const auto commands = r8sim::commands();
        QCOMPARE(commands.size(), size_t(1));
        QCOMPARE(int(commands[0].block[0]), code);
        QCOMPARE(int(commands[0].dataOut.size()), dataLen);
    }

    void bulkReadFillsTheBuffer_data()
    {
        QTest::addColumn<Device>("device");
        QTest::addColumn<int>("reports");
        QTest::newRow("mouse 93H, 128 bytes") << Device::Mouse << 4;
        QTest::newRow("keyboard 8DH, 512 bytes") << Device::Keyboard << 8;
    }
    void bulkReadFillsTheBuffer()
    {
        QFETCH(Device, device);
        QFETCH(int, reports);
        QByteArray expected;
        uchar buffer[512] = {};
        if (device == Device::Mouse) {
            auto m = r8sim::mouse();
            for (int i = 0; i < 128; ++i) {
                m.macros[2][i] = static_cast<uint8_t>(255 - i);
            }
            r8sim::setMouse(m);
            expected = QByteArray(reinterpret_cast<const char*>(m.macros[2].data()), 128);
            // Index 3 reads macros[2]: the command's macro index counts from 1.
            hid->hid_93H_GetMacroKey(3, buffer);
        } else {
            connect(Device::Keyboard);
            auto k = r8sim::keyboard();
            for (int i = 0; i < 512; ++i) {
                // Values run 1 to 251 and are never zero, so a report that never arrived leaves
                // visible zeros in the buffer. Since 251 is no multiple of 64, no two reports
                // carry the same bytes either.
                k.keyMatrix[i] = static_cast<uint8_t>(i % 251 + 1);
            }
            r8sim::setKeyboard(k);
            expected = QByteArray(reinterpret_cast<const char*>(k.keyMatrix.data()), 512);
            hid->hid_8DH_GetKeyMatrix(buffer);
        }
        QCOMPARE(wireOf(Kind::Input).size(), reports);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), expected.size()), expected);
    }

    void secondExchangeWaitsForTheFirst()
    {
        uchar page[64] = {1};
        uchar block[128] = {2};
        hid->hid_12H_SetKeyMatrix(page, 1); // returns while its exchange runs
        hid->hid_13H_SetMacroKey(1, block); // waits for the token, then goes out
        hid->transport().waitForPendingWrite();
        QStringList sequence;
        for (const auto& e : r8sim::wire()) {
            if (e.iface == r8sim::Iface::Cmd) {
                sequence << (e.kind == Kind::FeatureOut ? QString("F%1").arg(e.bytes.size())
                                                        : QString("O%1").arg(e.bytes.size()));
            }
        }
        // F9 is report id plus the 8-byte block, O33 report id plus 32 bytes. The 64-byte page
        // takes two reports and the 128-byte block four, and the second block goes out only after
        // the first's data.
        QCOMPARE(sequence.join(' '), QString("F9 O33 O33 F9 O33 O33 O33 O33"));
        QCOMPARE(r8sim::commands().size(), size_t(2));
    }

    // A device check may replace the device list while a write runs on the pool.
    void discoveryDuringWritesKeepsEachExchangeWhole()
    {
        uchar page[64] = {};
        // Each round starts a write, then replaces the device list 50 times, about every half
        // millisecond, while that write runs.
        for (int round = 0; round < 3; ++round) {
            hid->hid_12H_SetKeyMatrix(page, 1);
            for (int i = 0; i < 50; ++i) {
                hid->enumDevices({keyboardRow(), mouseRow()});
                QThread::usleep(500);
            }
        }
        hid->transport().waitForPendingWrite();
        // Three whole exchanges: three commands and two 32-byte reports per 64-byte page.
        QCOMPARE(r8sim::commands().size(), size_t(3));
        QCOMPARE(wireOf(Kind::Output).size(), 6);
    }

    void demoModeRefusesEveryExchange()
    {
        // With demo mode on, nothing reaches the device: reads leave their outputs as given and
        // the setter sends nothing.
        r8::isDemoMode = true;
        uchar rate = 5;
        hid->hid_81H_GetReportRate(rate);
        QCOMPARE(rate, uchar(5));
        hid->hid_0BH_SetCurrentDPIStage(3);
        hid->transport().waitForPendingWrite();
        uchar dpiMax = 4;
        uchar codes[8] = {9, 9, 9, 9, 9, 9, 9, 9};
        QVERIFY(!hid->hid_91H_GetDPISet(dpiMax, codes));
        QCOMPARE(dpiMax, uchar(4));
        QCOMPARE(codes[7], uchar(9));
        QVERIFY(r8sim::wire().empty());
    }

    void failedOpenForgetsThePathUntilTheNextDiscovery()
    {
        // Detaching the mouse stops the watch. The steps below then show failed exchanges clearing
        // first the handle, then the path.
        r8sim::detach(Device::Mouse);
        QTRY_VERIFY(!hid->connection().isWatchRunning()); // the watch hears the unplug
        uchar stage = 0;
        hid->hid_8BH_GetCurrentDPIStage(stage); // fails on the open file, which is closed
        QVERIFY(!hid->transport().hidHandle);
        hid->hid_8BH_GetCurrentDPIStage(stage); // the node is gone: its path is forgotten
        QVERIFY(hid->deviceList()[1].path.isEmpty());
        r8sim::attach(Device::Mouse);
        uchar rate = 0x55;
        hid->hid_81H_GetReportRate(rate);
        QCOMPARE(rate, uchar(0x55)); // still no path: nothing was sent
        QVERIFY(r8sim::commands().empty());
        // Only a fresh device list and an explicit open of entry 1, the mouse row, bring the link
        // back.
        hid->enumDevices({keyboardRow(), mouseRow()});
        hid->connection().openLink(1);
        hid->hid_81H_GetReportRate(rate);
        QCOMPARE(rate, r8sim::mouse().reportRate);
    }

    void stalledBulkReadEndsAndReturnsTheToken()
    {
        // The read must give up by its own deadline, leave the caller's buffer as filled and free
        // the token.
        r8sim::setFault(Device::Mouse, {r8sim::FaultType::NoDataPhase, 0, 0});
        uchar block[128];
        std::fill(std::begin(block), std::end(block), 0xAB);
        QElapsedTimer timer;
        timer.start();
        hid->hid_93H_GetMacroKey(1, block);
        QVERIFY2(timer.elapsed() < 10000, "the read must end by itself");
        QCOMPARE(block[0], uchar(0xAB)); // the caller's own bytes come back
        QCOMPARE(block[127], uchar(0xAB));
        QVERIFY(hid->transport().isIdle.load());
        // Clearing the fault and reading again shows the token was really returned, since this
        // exchange needs it.
        r8sim::setFault(Device::Mouse, {});
        uchar rate = 0;
        hid->hid_81H_GetReportRate(rate);
        QCOMPARE(rate, r8sim::mouse().reportRate);
    }

    void unpluggedDeviceFailsTheWriteAndFreesTheToken()
    {
        // The setter must still finish, leave the transport idle and put no output report on the
        // wire.
        r8sim::setFault(Device::Mouse, {r8sim::FaultType::WriteFails, 2, 0});
        uchar page[64] = {};
        hid->hid_12H_SetKeyMatrix(page, 1); // the first bulk report is refused
        hid->transport().waitForPendingWrite();
        QVERIFY(hid->transport().isIdle.load());
        QCOMPARE(wireOf(Kind::Output).size(), 0);
        expectViolations = true; // the device saw a command whose data never came
    }
};

QTEST_GUILESS_MAIN(TransportTest)
#include "transport_test.moc"
