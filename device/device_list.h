#pragma once

#include "devinfo.h"

#include <QList>
#include <mutex>

// The worker's device list. Discovery replaces it on the GUI thread while an exchange on a
// pool thread may be opening an interface, so every access goes through the lock and hands
// out copies: an exchange never reads a list that is being replaced.
class DeviceList {
public:
    enum class Iface { Command, Notification };

    void replace(QList<HidDevice> devices);
    QList<HidDevice> snapshot() const;
    // Entry `did`, or an entry without paths when `did` is outside the list.
    HidDevice at(int did) const;
    QString path(int did, Iface iface) const;
    // Forgets a path that failed to open, unless discovery has installed another one since.
    void clearPath(int did, Iface iface, const QString& failedPath);

private:
    mutable std::mutex mutex;
    QList<HidDevice> devices;
};
