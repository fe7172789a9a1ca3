/*
 * Builds DevInfo rows from an INI device table, with names taken from a second settings file. It
 * then turns each row into a HidDevice whose index is its did. For row 1 only, it enumerates the
 * hidapi interfaces with the row's vid/pid and matches their usage pairs to fill in the paths.
 */
#include "devinfo.h"

#include <QSettings>
#include <hidapi.h>

namespace {

quint16 readHex16(const QSettings& ini, const QString& key)
{
    // Parsed as hex and cut to 16 bits: "1A2B" gives 0x1A2B and "12345" gives 0x2345. A missing or
    // non-hex value gives 0.
    return static_cast<quint16>(ini.value(key, 0).toString().toUInt(nullptr, 16) & 0xFFFF);
}

} // namespace

r8::DevInfoTable r8::readDevInfoTable(const QString& tablePath, const QString& apConfigPath)
{
    const QSettings ini(tablePath, QSettings::IniFormat);
    const QSettings apConfig(apConfigPath, QSettings::IniFormat);
    const QStringList names = apConfig.value(QStringLiteral("common/product_name")).toStringList();

    DevInfoTable table;
    const int total = ini.value(QStringLiteral("common/total"), 0).toInt();
    for (int i = 0; i < total; ++i) {
        const QString prefix = QString::number(i);
        DevInfo row;
        // The default "-1" parses in base 16 to -1, while text that fails to parse gives 0.
        row.type = ini.value(prefix + "/type", -1).toString().toInt(nullptr, 16);
        row.vid = readHex16(ini, prefix + "/vid");
        row.pid = readHex16(ini, prefix + "/pid");
        row.usagePage = readHex16(ini, prefix + "/usagePage");
        row.usage = readHex16(ini, prefix + "/usage");
        row.usagePage2 = readHex16(ini, prefix + "/usagePage2");
        row.usage2 = readHex16(ini, prefix + "/usage2");
        // A names list shorter than the table leaves the name empty.
        row.name = names.value(i);
        // Decimal, unlike the hex fields above.
        row.reportLength = ini.value(prefix + "/reportLength", 0).toString().toUInt();
        table.rows.append(row);
    }
    table.isEncode = ini.value(QStringLiteral("common/isEncode"), false).toBool();
    return table;
}

r8::InterfacePaths r8::matchInterfaces(const hid_device_info* list, const DevInfo& row)
{
    InterfacePaths paths;
    // The whole list is walked without stopping, so a later matching entry overwrites an earlier
    // one.
    for (const hid_device_info* d = list; d; d = d->next) {
        // A null path becomes empty, and found() then fails for that pair.
        const QString path = QString::fromLatin1(d->path ? d->path : "");
        if (d->usage_page == row.usagePage && d->usage == row.usage) {
            paths.path = path;
            paths.iface = d->interface_number;
        }
        if (d->usage_page == row.usagePage2 && d->usage == row.usage2) {
            paths.path2 = path;
            paths.iface2 = d->interface_number;
        }
    }
    return paths;
}

QList<HidDevice> r8::discoverDevices(const QList<DevInfo>& table)
{
    QList<HidDevice> devices;
    for (int i = 0; i < table.size(); ++i) {
        const DevInfo& row = table[i];
        HidDevice entry{i, row.name, row.type, {}, {}, 0};
        // hid_enumerate filters by the row's vid/pid. The matched paths are copied into QStrings
        // before the list is freed.
        if (i == 1) {
            hid_device_info* list = hid_enumerate(row.vid, row.pid);
            const InterfacePaths paths = matchInterfaces(list, row);
            hid_free_enumeration(list);
            // Both interfaces must be present; otherwise the entry keeps empty paths, reportLength
            // 0, vid/pid 0 and iface -1.
            if (paths.found()) {
                entry.path = paths.path;
                entry.path2 = paths.path2;
                entry.reportLength = static_cast<int>(row.reportLength);
                entry.vid = row.vid;
                entry.pid = row.pid;
                entry.iface = paths.iface;
                entry.iface2 = paths.iface2;
            }
        }
        devices.append(entry);
    }
    return devices;
}
