/*
 * Tests r8::parseUevent and r8::isDeviceChangeUevent on buffers laid out as the kernel sends them:
 * a header "action@devpath" followed by NUL-separated KEY=value fields. The relevance rows mark
 * which messages count as a device change: add and remove for the hidraw and usb subsystems, even
 * with the action given only in the header or the last field unterminated. Bind, change, other
 * subsystems, udev's own message format, broken headers and empty or garbage input are not.
 */
#include "uevent.h"

#include <QtTest>

// Kernel uevents as they come off the netlink socket, and what is not one.
class TestUevent : public QObject {
    Q_OBJECT

    static QByteArray message(std::initializer_list<const char*> fields)
    {
        // Every field gets a trailing NUL, the last one included; the unterminated case is built
        // by hand below.
        QByteArray m;
        for (const char* f : fields)
            m.append(f).append('\0');
        return m;
    }

private slots:
    void parsesKernelMessage()
    {
        // The parse result tests as true on success and gives the action, subsystem and device
        // path through ->.
        const auto event = r8::parseUevent(message(
            {"add@/devices/pci0000:00/usb1/1-2/1-2:1.0/0003:1234:5678.0001/hidraw/hidraw0",
             "ACTION=add",
             "DEVPATH=/devices/pci0000:00/usb1/1-2/1-2:1.0/0003:1234:5678.0001/hidraw/hidraw0",
             "SUBSYSTEM=hidraw", "MAJOR=240", "MINOR=0", "DEVNAME=hidraw0", "SEQNUM=4242"}));
        QVERIFY(event);
        QCOMPARE(event->action, "add");
        QCOMPARE(event->subsystem, "hidraw");
        QCOMPARE(event->devpath,
                 "/devices/pci0000:00/usb1/1-2/1-2:1.0/0003:1234:5678.0001/hidraw/hidraw0");
    }

    void relevance_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<bool>("relevant");
        QTest::newRow("hidraw add") << message({"add@/devices/x/hidraw/hidraw0", "ACTION=add",
                                                "SUBSYSTEM=hidraw", "DEVNAME=hidraw0"})
                                    << true;
        QTest::newRow("hidraw remove")
            << message({"remove@/devices/x/hidraw/hidraw0", "ACTION=remove", "SUBSYSTEM=hidraw"})
            << true;
        QTest::newRow("usb device add")
            << message({"add@/devices/pci0000:00/usb1/1-2", "ACTION=add", "SUBSYSTEM=usb",
                        "DEVTYPE=usb_device", "PRODUCT=1234/5678/100"})
            << true;
        QTest::newRow("usb interface remove")
            << message({"remove@/devices/pci0000:00/usb1/1-2/1-2:1.1", "ACTION=remove",
                        "SUBSYSTEM=usb", "DEVTYPE=usb_interface"})
            << true;
        // No ACTION field, yet the message still counts, so the action in the header is enough.
        QTest::newRow("action only in the header")
            << message({"remove@/devices/x/hidraw/hidraw1", "SUBSYSTEM=hidraw"}) << true;
        // The length is given because the literal holds NULs that the const char* constructor
        // would stop at: 7 + 11 + 13 bytes make 31, with no NUL after SUBSYSTEM=usb.
        QTest::newRow("last field unterminated")
            << QByteArray("add@/x\0ACTION=add\0SUBSYSTEM=usb", 31) << true;
        QTest::newRow("usb bind") << message({"bind@/devices/pci0000:00/usb1/1-2/1-2:1.0",
                                              "ACTION=bind", "SUBSYSTEM=usb"})
                                  << false;
        QTest::newRow("hidraw change")
            << message({"change@/devices/x/hidraw/hidraw0", "ACTION=change", "SUBSYSTEM=hidraw"})
            << false;
        QTest::newRow("input add")
            << message({"add@/devices/x/input/input7", "ACTION=add", "SUBSYSTEM=input"}) << false;
        // Subsystems are compared whole: usbmisc is not taken for usb.
        QTest::newRow("usbmisc is not usb")
            << message({"add@/devices/x/usbmisc/hiddev0", "ACTION=add", "SUBSYSTEM=usbmisc"})
            << false;
        QTest::newRow("no subsystem") << message({"add@/devices/x", "ACTION=add"}) << false;
        // Starts with "libudev" and a NUL instead of an action@path header, so it is rejected
        // although its fields name an add in usb.
        QTest::newRow("udev's own message")
            << QByteArray("libudev\0\xfe\xed\xca\xfe\x28\0\0\0ACTION=add\0SUBSYSTEM=usb\0", 42)
            << false;
        // Built from a C string, so it is the header alone with no NUL and no fields.
        QTest::newRow("header cut short") << QByteArray("add@/devices/pci0000:00/usb1") << false;
        QTest::newRow("no action before @") << message({"@/devices/x", "SUBSYSTEM=usb"}) << false;
        QTest::newRow("no path after @") << message({"add@", "SUBSYSTEM=usb"}) << false;
        QTest::newRow("garbage") << QByteArray("\xff\xfe\x00\x01\x02=\x00@", 8) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    // Only the yes or no answer is checked here, for every row including the malformed ones.
    void relevance()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(bool, relevant);
        QCOMPARE(r8::isDeviceChangeUevent(buffer), relevant);
    }
};

// No application object is made, since parsing needs no event loop.
QTEST_APPLESS_MAIN(TestUevent)
#include "tst_uevent.moc"
