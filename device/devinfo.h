#pragma once

#include <QList>
#include <QString>

struct hid_device_info;

// One row of the compiled-in device table.
struct DevInfo {
    int type = -1;
    quint16 vid = 0;
    quint16 pid = 0;
    quint16 usagePage = 0;
    quint16 usage = 0;
    quint16 usagePage2 = 0;
    quint16 usage2 = 0;
    QString name;
    uint reportLength = 0;
};

// One entry of the worker's device list; the list index equals `did`.
struct HidDevice {
    int did = 0;
    QString name;
    int type = -1;
    QString path;  // command interface; empty = not present
    QString path2; // notification interface; empty = not present
    int reportLength = 0;
    // What discovery saw at the paths: a node opened later must still be that device (a hidraw
    // path is reused after an unplug). 0 / -1: not known, not checked.
    quint16 vid = 0;
    quint16 pid = 0;
    int iface = -1;  // USB interface number of the command interface
    int iface2 = -1; // and of the notification interface
};

namespace r8 {

inline const QString kDevInfoResource = QStringLiteral(":/DevInfo.ini");
inline const QString kApConfigPath = QStringLiteral("./modules/setting/apConfig.bin");

struct DevInfoTable {
    QList<DevInfo> rows;
    bool isEncode = false;
};

// Reads the device table (ids and usages hexadecimal, reportLength decimal, defaults for
// missing keys) with the product names from `common/product_name` of the settings file.
DevInfoTable readDevInfoTable(const QString& tablePath = kDevInfoResource,
                              const QString& apConfigPath = kApConfigPath);

struct InterfacePaths {
    QString path;  // last interface matching (usagePage, usage)
    QString path2; // last interface matching (usagePage2, usage2)
    int iface = -1;
    int iface2 = -1;
    bool found() const { return !path.isEmpty() && !path2.isEmpty(); }
};

// Walks an enumeration in list order and picks the interfaces whose usage pairs match the
// row. Both members of a pair must match; a path listed several times (one entry per
// collection, as hidraw does) is matched by whichever of its entries carries the pair.
InterfacePaths matchInterfaces(const hid_device_info* list, const DevInfo& row);

// Builds the device list for the table: only row 1 (the mouse) is looked up among the
// attached interfaces; every other row stays without paths.
QList<HidDevice> discoverDevices(const QList<DevInfo>& table);

} // namespace r8
