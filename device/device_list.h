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
    // The same, only while the list is still the one of `listGeneration`: a path that comes
    // back after an unplug names the new attachment, which a late report of the old one must
    // not forget.
    void clearPath(int did, Iface iface, const QString& failedPath, quint64 listGeneration);
    // Counts the lists discovery installed.
    quint64 generation() const;

private:
    mutable std::mutex mutex;
    QList<HidDevice> devices;
    quint64 replaced = 0;
};
