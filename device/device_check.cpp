/*
 * Hands the fresh table rows to discovery before switching, so the switch works from the new list;
 * returns the shared isConnected flag as the switch left it.
 */
#include "device_check.h"

#include "hid_thread.h"
#include "link_flags.h"

bool r8::runDeviceCheck(Hid_Thread& hid, const QString& tablePath, const QString& apConfigPath)
{
    const DevInfoTable table = readDevInfoTable(tablePath, apConfigPath);
    hid.enumDevices(table.rows);
    isEncode.store(table.isEncode);
    hid.connection().apConfigPath = apConfigPath;
    hid.swichCurDevice(static_cast<uint>(hid.curDid()));
    return isConnected.load();
}
