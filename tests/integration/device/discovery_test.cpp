// Discovery of the mouse's two interfaces and the device check built on it: the handshake,
// demo mode, "not detected", and the notification watch.
#include "device_check.h"
#include "link_fixture.h"

using namespace fixture;
using r8sim::Device;
using r8sim::Iface;

Q_DECLARE_METATYPE(r8sim::FaultType)

class DiscoveryTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // A settings file of its own for each case, so no case reads another's cached contents.
    QString apConfig(const QByteArray& common)
    {
        QFile f(dir.filePath(QString("apConfig-%1-%2.bin")
                                 .arg(QTest::currentTestFunction())
                                 .arg(QString(QTest::currentDataTag()).replace(' ', '_'))));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("[common]\nproduct_name=R8 Keyboard, R8\n" + common);
        return f.fileName();
    }

private slots:
    void init()
    {
        resetLink();
        r8::isEncode = false;
    }
    void cleanup() { QCOMPARE(violations(), QString()); }

    void onlyTheMouseRowIsLookedUp_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<r8sim::FaultType>("fault");
        QTest::addColumn<bool>("found");
        QTest::newRow("mouse") << true << false << r8sim::FaultType::None << true;
        QTest::newRow("mouse and keyboard") << true << true << r8sim::FaultType::None << true;
        QTest::newRow("keyboard only") << false << true << r8sim::FaultType::None << false;
        QTest::newRow("nothing") << false << false << r8sim::FaultType::None << false;
        QTest::newRow("command interface only")
            << true << false << r8sim::FaultType::CmdOnly << false;
        QTest::newRow("notification interface only")
            << true << false << r8sim::FaultType::NotifyOnly << false;
    }
    void onlyTheMouseRowIsLookedUp()
    {
        QFETCH(bool, mouse);
        QFETCH(bool, keyboard);
        QFETCH(r8sim::FaultType, fault);
        QFETCH(bool, found);
        if (mouse) {
            r8sim::attach(Device::Mouse);
            r8sim::setFault(Device::Mouse, {fault, 0, 0});
        }
        if (keyboard) {
            r8sim::attach(Device::Keyboard);
        }
        // Half a usage pair and the keyboard's pairs never stand in for the mouse's.
        r8sim::addListing(0x04D9, 0xA09F, 0xFF00, 0x0001, "/dev/hidraw-sim/other");
        Hid_Thread hid;
        hid.enumDevices(r8::readDevInfoTable(r8::kDevInfoResource, apConfig({})).rows);
        const auto list = hid.deviceList();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].name, QString("R8 Keyboard"));
        QVERIFY(list[0].path.isEmpty() && list[0].path2.isEmpty());
        QCOMPARE(list[1].name, QString("R8"));
        QCOMPARE(list[1].path, found
                                   ? QString::fromStdString(r8sim::path(Device::Mouse, Iface::Cmd))
                                   : QString());
        QCOMPARE(list[1].path2,
                 found ? QString::fromStdString(r8sim::path(Device::Mouse, Iface::Notify))
                       : QString());
        QCOMPARE(list[1].reportLength, found ? 32 : 0);
        QCOMPARE(hid.openHidDevice(0), nullptr);
        hid_device* handle = hid.openHidDevice(1);
        QCOMPARE(handle != nullptr, found);
        hid.transport().waitForPendingWrite();
    }

    void deviceCheck_data()
    {
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("log");
        QTest::newRow("mouse answers") << true << QByteArray() << true << false << "Device Connect";
        QTest::newRow("no mouse") << false << QByteArray() << false << false << "Device Error";
        // Another code that differs only in its second character, which the scrambling lays
        // over the checksum: the device rejects every block. A code differing elsewhere may
        // turn the challenge into another valid block that the device echoes.
        QTest::newRow("other secrecy code")
            << true << QByteArray("sCode1=472913\n") << false << false << "Device Error";
        QTest::newRow("demo code")
            << false << QByteArray("sCode1=k-travol\n") << true << true << "Device Error";
    }
    void deviceCheck()
    {
        QFETCH(bool, attached);
        QFETCH(QByteArray, settings);
        QFETCH(bool, connected);
        QFETCH(bool, demo);
        QFETCH(QString, log);
        if (attached) {
            r8sim::attach(Device::Mouse);
        }
        Hid_Thread hid;
        QStringList notDetected;
        hid.connection().notDetected = [&](const QString& name, const QString&,
                                           Supervision::OpenProblem) { notDetected << name; };
        QTest::ignoreMessage(QtDebugMsg, log.toLatin1());
        QCOMPARE(r8::runDeviceCheck(hid, r8::kDevInfoResource, apConfig(settings)), connected);
        QCOMPARE(r8::isConnected.load(), connected);
        QCOMPARE(r8::isDemoMode.load(), demo);
        QCOMPARE(r8::isEncode.load(), !demo); // the shipped table scrambles; demo mode does not
        QCOMPARE(notDetected, connected ? QStringList() : QStringList{"R8"});
        r8sim::clearViolations(); // a device with another code cannot read our blocks
    }

    void watchSeesReadyReportsAndRemoval()
    {
        r8sim::attach(Device::Mouse);
        Hid_Thread hid;
        hid.enumDevices({keyboardRow(), mouseRow()});
        auto& link = hid.transport();
        hid.startWatch(1);
        link.isReady = false;
        r8sim::pushNotify(Device::Mouse, {0x04, 0x05, 0x00, 0x00});
        QTest::qWait(700); // more than one read period
        QVERIFY(!link.isReady.load());
        r8sim::pushNotify(Device::Mouse, {0x04, 0x04, 0x00, 0x00});
        QTRY_VERIFY_WITH_TIMEOUT(link.isReady.load(), 3000);

        QTest::ignoreMessage(QtDebugMsg, "Device removed");
        r8sim::detach(Device::Mouse);
        QTRY_VERIFY_WITH_TIMEOUT(!link.isWatching.load(), 3000);
        QVERIFY(hid.deviceList()[1].path2.isEmpty());
    }
};

QTEST_GUILESS_MAIN(DiscoveryTest)
#include "discovery_test.moc"
