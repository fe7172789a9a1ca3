// The kernel's device messages as the program receives them: uevent datagrams read by the
// device-change watch, through the same read and parse code as the netlink socket, wired to the
// main window as the program wires it. A plug-in or removal burst gives one device check two
// seconds after its last message; other kernel messages give none.
#include "shell_fixture.h"

#include "device_change_watch.h"

#include <QTest>

#include <sys/socket.h>
#include <unistd.h>

namespace {

const char* const usbDevice = "/devices/pci0000:00/0000:00:14.0/usb1/1-2";
const char* const usbInterface = "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0";
const char* const hidDevice =
    "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/0003:04D9:A09F.0001";

// A datagram as the kernel multicasts it: "ACTION@DEVPATH", then KEY=VALUE fields, each ended
// by a NUL byte.
QByteArray uevent(const QByteArray& action, const QByteArray& devpath, const QByteArray& subsystem,
                  const QList<QByteArray>& fields)
{
    static int seqnum = 4700;
    QByteArray m = action + '@' + devpath;
    m.append('\0');
    for (const QByteArray& f :
         QList<QByteArray>{"ACTION=" + action, "DEVPATH=" + devpath, "SUBSYSTEM=" + subsystem} +
             fields + QList<QByteArray>{"SEQNUM=" + QByteArray::number(++seqnum)})
        m.append(f).append('\0');
    return m;
}

// What the kernel sends when the mouse is plugged in ("add") or pulled out ("remove"), in order.
QList<QByteArray> mouseBurst(const QByteArray& action)
{
    const QByteArray hidraw = QByteArray(hidDevice) + "/hidraw/hidraw0";
    const QByteArray input = QByteArray(hidDevice) + "/input/input17";
    QList<QByteArray> burst{
        uevent(action, usbDevice, "usb",
               {"MAJOR=189", "MINOR=1", "DEVNAME=bus/usb/001/002", "DEVTYPE=usb_device",
                "PRODUCT=4d9/a09f/100", "TYPE=0/0/0", "BUSNUM=001", "DEVNUM=002"}),
        uevent(action, usbInterface, "usb",
               {"DEVTYPE=usb_interface", "PRODUCT=4d9/a09f/100", "TYPE=0/0/0", "INTERFACE=3/1/2",
                "MODALIAS=usb:v04D9pA09Fd0100dc00dsc00dp00ic03isc01ip02in00"}),
        uevent(action, hidDevice, "hid",
               {"HID_ID=0003:000004D9:0000A09F", "HID_NAME=R8 Gaming Mouse",
                "HID_PHYS=usb-0000:00:14.0-2/input0", "MODALIAS=hid:b0003g0001v000004D9p0000A09F"}),
        uevent(action, input, "input", {"PRODUCT=3/4d9/a09f/110", "NAME=\"R8 Gaming Mouse\""}),
        uevent(action, hidraw, "hidraw", {"MAJOR=241", "MINOR=0", "DEVNAME=hidraw0"}),
    };
    if (action == "add")
        burst << uevent("bind", usbInterface, "usb", {"DEVTYPE=usb_interface", "DRIVER=usbhid"});
    else
        std::reverse(burst.begin(), burst.end());
    return burst;
}

} // namespace

class ShellDeviceChangeTest : public QObject {
    Q_OBJECT

    int fds[2] = {-1, -1};

    void send(const QList<QByteArray>& messages)
    {
        for (const QByteArray& m : messages)
            QCOMPARE(::send(fds[1], m.constData(), size_t(m.size()), 0), ssize_t(m.size()));
    }

private slots:
    void init()
    {
        fixture::resetLink();
        QCOMPARE(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds), 0);
    }
    void cleanup() { ::close(fds[1]); }

    void kernelMessagesGiveOneCheckPerBurst()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        r8sim::attach(r8sim::Device::Mouse);
        shell::Shell shell;
        shell.window->checkDevice();
        QVERIFY(r8::isConnected.load());
        shell.window->show();
        r8::DeviceChangeWatch watch;
        QVERIFY(watch.watchSocket(fds[0]));
        shell.window->watchDeviceChanges(watch);
        r8sim::clearCommands();

        // Other devices' messages and other actions: no check.
        send({uevent("change", "/devices/virtual/net/lo", "net", {"INTERFACE=lo", "IFINDEX=1"}),
              uevent("add", "/devices/virtual/block/loop3", "block",
                     {"MAJOR=7", "MINOR=3", "DEVNAME=loop3", "DEVTYPE=disk"}),
              uevent("bind", usbInterface, "usb", {"DRIVER=usbhid"})});
        QTest::qWait(Widget::checkDelayMs + 300);
        QCOMPARE(shell::handshakes(), 0);

        // Plugged in (again): one check after the burst.
        send(mouseBurst("add"));
        QTRY_COMPARE_WITH_TIMEOUT(shell::handshakes(), 1, 2 * Widget::checkDelayMs);
        QTest::qWait(Widget::checkDelayMs + 300);
        QCOMPARE(shell::handshakes(), 1);
        QVERIFY(r8::isConnected.load());
        QCOMPARE(shell.warnings(), QStringList());

        // Pulled out: one check, which finds no mouse; the window stays and the scene is told.
        r8sim::detach(r8sim::Device::Mouse);
        send(mouseBurst("remove"));
        const QString lost = QStringLiteral("setDeviceConnected(false);");
        QTRY_COMPARE_WITH_TIMEOUT(shell.sceneCalls().count(lost), 1, 2 * Widget::checkDelayMs);
        QTest::qWait(Widget::checkDelayMs + 300);
        QCOMPARE(shell.sceneCalls().count(lost), 1);
        QCOMPARE(shell.warnings(), QStringList());
        QVERIFY(!r8::isConnected.load());
        QVERIFY(shell.window->isVisible());
    }
};

QTEST_MAIN(ShellDeviceChangeTest)
#include "shell_device_change_test.moc"
