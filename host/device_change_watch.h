#pragma once

#include <QObject>

#include <memory>

namespace r8 {

// Tells when a device may have come or gone: one deviceChanged() per relevant system event.
// The shell restarts its single-shot check timer on each, so a burst gives one device check.
//
// Linux: kernel uevents (hidraw and usb add/remove) from a NETLINK_KOBJECT_UEVENT socket
// watched by the event loop. Windows: WM_DEVICECHANGE among the application's native
// messages. Where neither can be had (a container without netlink), the watch stays silent.
class DeviceChangeWatch : public QObject {
    Q_OBJECT
public:
    explicit DeviceChangeWatch(QObject* parent = nullptr);
    ~DeviceChangeWatch() override;

    // Starts watching; false when the system refuses (the watch then stays silent).
    bool start();
    void stop();
    bool isWatching() const { return source_ != nullptr; }

#ifndef Q_OS_WIN
    // Watches an open datagram socket that carries kernel uevents, taking ownership of it.
    bool watchSocket(int fd);
#endif

signals:
    void deviceChanged();

private:
    class Source;
    std::unique_ptr<Source> source_;
};

} // namespace r8
