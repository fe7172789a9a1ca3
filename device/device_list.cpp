/*
 * Guards the device list with one mutex. replace swaps in a new list and increments the generation
 * counter, which the generation-checked clearPath compares before forgetting a path.
 */
#include "device_list.h"

void DeviceList::replace(QList<HidDevice> list)
{
    std::lock_guard lock(mutex);
    devices.swap(list);
    ++replaced;
}

quint64 DeviceList::generation() const
{
    std::lock_guard lock(mutex);
    return replaced;
}

void DeviceList::clearPath(int did, Iface iface, const QString& failedPath, quint64 listGeneration)
{
    {
        std::lock_guard lock(mutex);
        if (replaced != listGeneration) {
            return;
        }
    }
    clearPath(did, iface, failedPath);
}

QList<HidDevice> DeviceList::snapshot() const
{
    std::lock_guard lock(mutex);
    return devices;
}

HidDevice DeviceList::at(int did) const
{
    std::lock_guard lock(mutex);
    if (did < 0 || did >= devices.size()) {
        // An out-of-range entry has empty paths, so path() gives an empty string for it.
        return HidDevice{did, {}, -1, {}, {}, 0};
    }
    return devices.at(did);
}

QString DeviceList::path(int did, Iface iface) const
{
    // Goes through at(), so the entry is copied under the lock.
    const HidDevice entry = at(did);
    return iface == Iface::Command ? entry.path : entry.path2;
}

void DeviceList::clearPath(int did, Iface iface, const QString& failedPath)
{
    std::lock_guard lock(mutex);
    if (did < 0 || did >= devices.size()) {
        return;
    }
    QString& path = iface == Iface::Command ? devices[did].path : devices[did].path2;
    if (path == failedPath) {
        path.clear();
    }
}
