// The notification watch runs whenever a device check finds the mouse connected: it reads the
// ready reports that end each ready wait early, ends itself when the mouse is unplugged, and
// is stopped when the worker goes.
#include "device_check.h"
#include "link_fixture.h"

using namespace fixture;
using r8sim::Device;

class ReadyWatchTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString apConfig(const QByteArray& common)
    {
        QFile f(dir.filePath(QString("apConfig-%1-%2.bin")
                                 .arg(QTest::currentTestFunction())
                                 .arg(QString(QTest::currentDataTag()).replace(' ', '_'))));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("[common]\nproduct_name=R8 Keyboard, R8\n" + common);
        return f.fileName();
    }

    // A worker after a device check, telling nobody when the mouse is missing.
    std::unique_ptr<Hid_Thread> checked(const QByteArray& settings = {})
    {
        auto hid = std::make_unique<Hid_Thread>();
        hid->connection().notDetected = [](const QString&, const QString&,
                                           Supervision::OpenProblem) {};
        r8::runDeviceCheck(*hid, r8::kDevInfoResource, apConfig(settings));
        return hid;
    }

    static int readyReportsRead()
    {
        int n = 0;
        for (const auto& e : r8sim::wire()) {
            n += e.iface == r8sim::Iface::Notify && e.kind == r8sim::Kind::Input &&
                 e.bytes == std::vector<uint8_t>{0x04, 0x04, 0x00, 0x00};
        }
        return n;
    }

private slots:
    void init() { resetLink(); }
    void cleanup()
    {
        QCOMPARE(violations(), QString());
        QCOMPARE(r8sim::openHandles(), 0);
    }

    void watchRunsOnlyWhileConnected_data()
    {
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("watching");
        QTest::newRow("mouse answers") << true << QByteArray() << true;
        QTest::newRow("no mouse") << false << QByteArray() << false;
        QTest::newRow("demo mode") << false << QByteArray("sCode1=k-travol\n") << false;
    }
    void watchRunsOnlyWhileConnected()
    {
        QFETCH(bool, attached);
        QFETCH(QByteArray, settings);
        QFETCH(bool, watching);
        if (attached) {
            r8sim::attach(Device::Mouse);
        }
        auto hid = checked(settings);
        QCOMPARE(hid->connection().isWatchRunning(), watching);
        if (watching) {
            auto& link = hid->transport();
            link.isReady = false;
            r8sim::pushNotify(Device::Mouse, {0x04, 0x04, 0x00, 0x00});
            QTRY_VERIFY_WITH_TIMEOUT(link.isReady.load(), 3000);
        }
    }

    void writesGetTheirReadyReportsRead()
    {
        r8sim::attach(Device::Mouse);
        auto hid = checked();
        QTRY_COMPARE_WITH_TIMEOUT(readyReportsRead(), 1, 3000); // the handshake's
        r8sim::clearWire();
        uchar keys[64] = {};
        hid->hid_01H_SetReportRate(2);
        hid->hid_12H_SetKeyMatrix(keys, 1);
        hid->transport().waitForPendingWrite();
        // One after 01H, one after 12H's command report and one after its data.
        QTRY_COMPARE_WITH_TIMEOUT(readyReportsRead(), 3, 3000);
        QCOMPARE(r8sim::mouse().reportRate, uint8_t(2));
    }

    void unplugEndsTheWatchAndTheNextCheckRestartsIt()
    {
        r8sim::attach(Device::Mouse);
        auto hid = checked();
        QTest::ignoreMessage(QtDebugMsg, "Device removed");
        r8sim::detach(Device::Mouse);
        QTRY_VERIFY_WITH_TIMEOUT(!hid->connection().isWatchRunning(), 3000);
        // The watch marks itself removed before its handle and the command handle are closed.
        QTRY_COMPARE_WITH_TIMEOUT(r8sim::openHandles(), 0, 3000);

        r8sim::attach(Device::Mouse);
        r8::runDeviceCheck(*hid, r8::kDevInfoResource, apConfig({}));
        QVERIFY(hid->connection().isWatchRunning());
        hid->transport().isReady = false;
        r8sim::pushNotify(Device::Mouse, {0x04, 0x04, 0x00, 0x00});
        QTRY_VERIFY_WITH_TIMEOUT(hid->transport().isReady.load(), 3000);
    }

    void failedCheckStopsTheWatch()
    {
        r8sim::attach(Device::Mouse);
        auto hid = checked();
        // The mouse still lists its interfaces but no longer answers the handshake.
        r8sim::setFault(Device::Mouse, {r8sim::FaultType::GetFeatureFails, 0, 0});
        r8::runDeviceCheck(*hid, r8::kDevInfoResource, apConfig({}));
        QVERIFY(!r8::isConnected.load());
        QVERIFY(!hid->connection().isWatchRunning());
    }

    void shutdownStopsTheWatchDuringAWrite()
    {
        r8sim::attach(Device::Mouse);
        auto hid = checked();
        uchar macro[128];
        for (int i = 0; i < 128; ++i) {
            macro[i] = uchar(i + 1);
        }
        hid->hid_13H_SetMacroKey(1, macro);
        hid.reset(); // waits for the write and the watch, each blocked in its own wait
        QCOMPARE(r8sim::mouse().macros[0][127], uint8_t(128));
    }
};

QTEST_GUILESS_MAIN(ReadyWatchTest)
#include "ready_watch_test.moc"
