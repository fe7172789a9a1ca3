#include "device_change_watch.h"

#include <QtTest>

#include <sys/socket.h>
#include <unistd.h>

// The watch reading uevents from a socket through the event loop: one signal per relevant
// event, nothing for the rest, and no harm from a flood of garbage.
class TestDeviceChangeWatch : public QObject {
    Q_OBJECT

    static QByteArray uevent(const char* action, const char* subsystem)
    {
        QByteArray m = QByteArray(action) + "@/devices/pci0000:00/usb1/1-2";
        m.append('\0').append("ACTION=").append(action).append('\0');
        m.append("SUBSYSTEM=").append(subsystem).append('\0');
        return m;
    }

    static void send(int fd, const QByteArray& m)
    {
        QCOMPARE(::send(fd, m.constData(), size_t(m.size()), 0), ssize_t(m.size()));
    }

private slots:
    void signalsEachRelevantEvent()
    {
        int fds[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0, fds), 0);
        r8::DeviceChangeWatch watch;
        QSignalSpy changes(&watch, &r8::DeviceChangeWatch::deviceChanged);
        QVERIFY(watch.watchSocket(fds[0]));

        // A plug-in burst: the usb device, its interfaces, the input node, two hidraw nodes.
        send(fds[1], uevent("add", "usb"));
        send(fds[1], uevent("add", "usb"));
        send(fds[1], uevent("bind", "usb"));
        send(fds[1], uevent("add", "input"));
        send(fds[1], uevent("add", "hidraw"));
        send(fds[1], uevent("add", "hidraw"));
        send(fds[1], QByteArray("libudev\0\xfe\xed\xca\xfe", 12));
        send(fds[1], QByteArray(20000, '@')); // too long: cut short by the socket
        send(fds[1], QByteArray("\0\0\0\0", 4));
        send(fds[1], uevent("remove", "hidraw"));
        QTRY_COMPARE(changes.count(), 5);
        QTest::qWait(50);
        QCOMPARE(changes.count(), 5);

        watch.stop();
        QVERIFY(!watch.isWatching());
        // The read end is closed with the watch.
        QCOMPARE(::send(fds[1], "x", 1, 0), ssize_t(-1));
        ::close(fds[1]);
    }

    void kernelSocketOpens()
    {
        // The program's own socket: the kernel's uevent group. (Where netlink is refused the
        // program carries on without the watch, but then this machine cannot test it.)
        r8::DeviceChangeWatch watch;
        QVERIFY2(watch.start(), "no kernel uevent socket here");
        QVERIFY(watch.isWatching());
        watch.stop();
        QVERIFY(!watch.isWatching());
        QVERIFY(watch.start());
    }
};

QTEST_GUILESS_MAIN(TestDeviceChangeWatch)
#include "tst_device_change_watch.moc"
