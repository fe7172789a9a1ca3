#include "device_change_watch.h"
#include "uevent.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace r8 {

class DeviceChangeWatch::Source {
public:
    Source(DeviceChangeWatch& watch, int fd)
        : watch_(watch), fd_(fd), notifier_(fd, QSocketNotifier::Read)
    {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { drain(); });
    }
    ~Source() { ::close(fd_); }

private:
    void drain()
    {
        // A uevent is a few hundred bytes; the kernel caps its environment at 2 KiB.
        char buffer[16384];
        for (;;) {
            sockaddr_nl sender{};
            iovec io{buffer, sizeof buffer};
            msghdr message{};
            message.msg_name = &sender;
            message.msg_namelen = sizeof sender;
            message.msg_iov = &io;
            message.msg_iovlen = 1;
            const ssize_t n = ::recvmsg(fd_, &message, MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == ENOBUFS) {
                    // A burst overran the socket: some lost event may have been a device
                    // change, and one check too many costs little.
                    emit watch_.deviceChanged();
                    continue;
                }
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    qDebug("device watch: %s, watch stopped", std::strerror(errno));
                    notifier_.setEnabled(false);
                }
                return;
            }
            if (n == 0 || (message.msg_flags & MSG_TRUNC))
                continue;
            // Only the kernel (port 0) speaks for devices; other senders on the group are not
            // trusted.
            if (message.msg_namelen >= sizeof(sa_family_t) && sender.nl_family == AF_NETLINK &&
                sender.nl_pid != 0)
                continue;
            if (isDeviceChangeUevent(QByteArrayView(buffer, n)))
                emit watch_.deviceChanged();
        }
    }

    DeviceChangeWatch& watch_;
    int fd_;
    QSocketNotifier notifier_;
};

DeviceChangeWatch::DeviceChangeWatch(QObject* parent) : QObject(parent) {}

DeviceChangeWatch::~DeviceChangeWatch() = default;

bool DeviceChangeWatch::start()
{
    stop();
    const int fd =
        ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
    if (fd < 0) {
        qDebug("device watch: no kernel uevents here (%s), devices are checked at start only",
               std::strerror(errno));
        return false;
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = 1; // the kernel's own uevents
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        qDebug("device watch: no kernel uevents here (%s), devices are checked at start only",
               std::strerror(errno));
        ::close(fd);
        return false;
    }
    source_ = std::make_unique<Source>(*this, fd);
    return true;
}

bool DeviceChangeWatch::watchSocket(int fd)
{
    stop();
    if (fd < 0)
        return false;
    source_ = std::make_unique<Source>(*this, fd);
    return true;
}

void DeviceChangeWatch::stop()
{
    source_.reset();
}

} // namespace r8
