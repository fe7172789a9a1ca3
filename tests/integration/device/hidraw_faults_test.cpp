// The device link against what a real desk does to hidraw: stale and streaming input, bursts,
// answers not yet in place, reordered enumeration, reused paths and unplugs at any moment.
#include "device_check.h"
#include "link_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <thread>

using namespace fixture;
using r8sim::Device;
using r8sim::FaultType;

class HidrawFaultsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString apConfig()
    {
        QFile f(dir.filePath(QStringLiteral("apConfig.bin")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("[common]\nproduct_name=R8 Keyboard, R8\n");
        return f.fileName();
    }

    // A worker after the program's own device check.
    std::unique_ptr<Hid_Thread> checked()
    {
        auto hid = std::make_unique<Hid_Thread>();
        hid->connection().notDetected = [](const QString&, const QString&,
                                           Supervision::OpenProblem) {};
        r8::runDeviceCheck(*hid, r8::kDevInfoResource, apConfig());
        return hid;
    }

    static int sent(uchar code)
    {
        const auto all = r8sim::commands();
        return int(std::count_if(all.begin(), all.end(), [code](const r8sim::Command& c) {
            return c.dev == Device::Mouse && c.block[0] == code;
        }));
    }

private slots:
    void init()
    {
        resetLink();
        r8sim::attach(Device::Mouse);
    }
    void cleanup()
    {
        QCOMPARE(violations(), QString());
        QCOMPARE(r8sim::openHandles(), 0);
    }

    // Every read gets its data on the first try and every write lands, whatever else the
    // interfaces carry.
    void readsAndWritesHoldUnder_data()
    {
        QTest::addColumn<FaultType>("fault");
        QTest::newRow("quiet desk") << FaultType::None;
        QTest::newRow("stale data report queued") << FaultType::StaleInput;
        QTest::newRow("answer not yet in place") << FaultType::StaleAnswer;
        QTest::newRow("motion at the report rate") << FaultType::Motion;
        QTest::newRow("burst filling the queues") << FaultType::Burst;
        QTest::newRow("interfaces listed backwards") << FaultType::ReorderedEnum;
    }
    void readsAndWritesHoldUnder()
    {
        QFETCH(FaultType, fault);
        r8sim::MouseMemory m;
        m.dpiStageCount = 6;
        m.dpiCodes = {11, 12, 13, 14, 15, 16, 0, 0};
        m.keyMatrix[0][5] = 0x42;
        m.macros[11][127] = 0x99;
        r8sim::setMouse(m);
        r8sim::setFault(Device::Mouse, {fault, 0, 0});
        auto hid = checked();
        QVERIFY(r8::isConnected.load());

        for (int round = 0; round < 2; ++round) {
            uchar stages = 0;
            uchar codes[8] = {};
            QVERIFY(hid->hid_91H_GetDPISet(stages, codes));
            QCOMPARE(stages, uchar(6));
            QCOMPARE(codes[5], uchar(round == 0 ? 16 : 26)); // the write of the round before
            uchar matrix[64] = {};
            QVERIFY(hid->readKeyMatrix(matrix));
            QCOMPARE(matrix[5], uchar(0x42));
            uchar macro[128] = {};
            QVERIFY(hid->readMacroKey(12, macro));
            QCOMPARE(macro[127], uchar(0x99));
            uchar rate = 0;
            QVERIFY(hid->readReportRate(rate));
            QCOMPARE(rate, m.reportRate);
            uchar newCodes[8] = {21, 22, 23, 24, 25, 26, 0, 0};
            hid->hid_11H_SetDPISet(6, newCodes);
            hid->transport().waitForPendingWrite();
            QCOMPARE(r8sim::mouse().dpiCodes[0], uint8_t(21));
        }
        QCOMPARE(hid->transport().failedWrites.load(), 0);
        for (uchar code : {0x91, 0x92, 0x93, 0x81}) {
            QCOMPARE(sent(code), 2); // once a round: no read was asked twice
        }
    }

    // An answer that never checks out (random bytes: wrong code byte and checksum) fails the
    // read after the deadline, is logged with its command, and leaves the caller's values.
    void damagedAnswerIsNotTaken()
    {
        auto hid = checked();
        r8sim::setFault(Device::Mouse, {FaultType::GarbageAnswer, 0, 0});
        uchar rate = 0x55;
        QTest::ignoreMessage(QtWarningMsg, "Device Error: no valid answer to 81H");
        QVERIFY(!hid->readReportRate(rate));
        QCOMPARE(rate, uchar(0x55));
        uchar stages = 7;
        uchar codes[8] = {9, 9, 9, 9, 9, 9, 9, 9};
        QTest::ignoreMessage(QtWarningMsg, "Device Error: no valid answer to 91H");
        QVERIFY(!hid->hid_91H_GetDPISet(stages, codes));
        QCOMPARE(stages, uchar(7));
        QCOMPARE(codes[0], uchar(9));
        r8sim::setFault(Device::Mouse, {});
        QVERIFY(hid->readReportRate(rate)); // the link itself is still sound
        QCOMPARE(rate, r8sim::mouse().reportRate);
        hid.reset();
    }

    // A ready report in the first period ends the wait after that period.
    void readyWaitEndsAfterOnePeriod_data()
    {
        QTest::addColumn<bool>("watching");
        QTest::addColumn<int>("periods");
        QTest::newRow("ready report heard") << true << 1;
        QTest::newRow("nobody listening") << false << 2;
    }
    void readyWaitEndsAfterOnePeriod()
    {
        QFETCH(bool, watching);
        QFETCH(int, periods);
        auto hid = checked();
        if (!watching) {
            hid->connection().stopWatch();
            QTRY_COMPARE(r8sim::openHandles(), 1); // the command interface alone
        }
        hid->hid_0BH_SetCurrentDPIStage(2);
        hid->transport().waitForPendingWrite();
        QCOMPARE(r8sim::mouse().dpiStage, uint8_t(2));
        QCOMPARE(hid->transport().lastReadyWaitPeriods.load(), periods);
        if (!watching) {
            r8sim::clearViolations(); // the ready report had nobody to go to
        }
        hid.reset();
    }

    // However the unplug falls, the link ends with no file open and the next check finds the
    // mouse again.
    void unplugLeavesNoFileOpen_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("idle, the watch in its read") << "idle";
        QTest::newRow("during a write's ready wait") << "write";
        QTest::newRow("while a read waits for its answer") << "read";
    }
    void unplugLeavesNoFileOpen()
    {
        QFETCH(QString, moment);
        auto hid = checked();
        QVERIFY(r8::isConnected.load());
        QCOMPARE(r8sim::openHandles(), 2);
        if (moment == QLatin1String("write")) {
            uchar macro[128] = {1, 2, 3};
            hid->hid_13H_SetMacroKey(1, macro);
            QThread::msleep(30);
            r8sim::detach(Device::Mouse);
            hid->transport().waitForPendingWrite();
        } else if (moment == QLatin1String("read")) {
            r8sim::setFault(Device::Mouse, {FaultType::SlowAnswer, 0, 5000});
            std::thread unplug([] {
                QThread::msleep(50);
                r8sim::detach(Device::Mouse);
            });
            uchar rate = 0x55;
            QVERIFY(!hid->readReportRate(rate));
            QCOMPARE(rate, uchar(0x55));
            unplug.join();
            r8sim::setFault(Device::Mouse, {});
        } else {
            QThread::msleep(30);
            r8sim::detach(Device::Mouse);
        }
        QTRY_COMPARE(r8sim::openHandles(), 0);
        QVERIFY(!hid->connection().isWatchRunning());

        r8sim::attach(Device::Mouse);
        r8::runDeviceCheck(*hid, r8::kDevInfoResource, apConfig());
        QVERIFY(r8::isConnected.load());
        uchar stage = 0;
        QVERIFY(hid->readCurrentDPIStage(stage));
        hid.reset();
    }

    // The path of an unplugged R8 taken by another device: the link sees whose node it is and
    // sends it nothing.
    void reusedPathIsNotTakenForTheMouse()
    {
        r8sim::setFault(Device::Mouse, {FaultType::PathReuse, 0, 0});
        auto hid = checked();
        const QString path = hid->deviceList()[1].path;
        r8sim::detach(Device::Mouse);
        QVERIFY(r8sim::attached(Device::Other));
        QTRY_VERIFY(!hid->connection().isWatchRunning());
        QTRY_COMPARE(r8sim::openHandles(), 0);
        r8sim::clearCommands();
        uchar rate = 0x55;
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("Device Error: another device now holds " + path));
        QVERIFY(!hid->readReportRate(rate));
        QCOMPARE(rate, uchar(0x55));
        QVERIFY(hid->deviceList()[1].path.isEmpty());
        QVERIFY(r8sim::commands().empty());
        hid.reset();
    }
};

QTEST_GUILESS_MAIN(HidrawFaultsTest)
#include "hidraw_faults_test.moc"
