#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace r8 {

// One kernel uevent as the kernel multicasts it on NETLINK_KOBJECT_UEVENT:
// "ACTION@DEVPATH\0KEY=VALUE\0KEY=VALUE\0...".
struct Uevent {
    QByteArray action;
    QByteArray devpath;
    QByteArray subsystem;
};

// Parses a kernel uevent; nullopt for anything else (udev's own messages, garbage, a message
// cut short before its header ends).
std::optional<Uevent> parseUevent(QByteArrayView message);

// Whether a message is a device change that calls for a new device check: a hidraw or usb
// device added or removed.
bool isDeviceChangeUevent(QByteArrayView message);

} // namespace r8
