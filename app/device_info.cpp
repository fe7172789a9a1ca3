/*
 * Builds the device-information panel's map. It reads the current device's entry in the HID
 * worker's table and the shared demo and connection flags. Only when the device is connected does
 * it also ask the bridge for the sensor and firmware.
 */
#include "device_info.h"

#include "bridge.h"
#include "encodings.h"
#include "hid_thread.h"
#include "link_flags.h"

QVariantMap r8::describeDevice(Hid_Thread& hid, DeviceBridge* bridge)
{
    QVariantMap info;
    const HidDevice device = hid.transport().devices.at(hid.curDid());
    const bool demo = isDemoMode.load();
    // Demo mode counts as not connected, so in demo no node, sensor or firmware is gathered.
    const bool connected = isConnected.load() && !demo;
    info.insert(QStringLiteral("model"), device.name);
    info.insert(QStringLiteral("state"), demo        ? QStringLiteral("demo")
                                         : connected ? QStringLiteral("connected")
                                                     : QStringLiteral("absent"));
    QStringList nodes;
    if (connected) {
        // The two paths may be equal or empty, and each distinct non-empty one is listed once.
        for (const QString& path : {device.path, device.path2}) {
            if (!path.isEmpty() && !nodes.contains(path)) {
                nodes << path;
            }
        }
    }
    info.insert(QStringLiteral("nodes"), nodes);
    QString sensor;
    QString firmware;
    if (connected && bridge) {
        sensor = encodings::sensorModel(bridge->getSensorType().toInt());
        // Only the keyboard's command set has a firmware Get (80H); the mouse's has none, and
        // a command it does not know is not sent to it.
        if (hid.curDid() == 0) {
            firmware = bridge->ui_80H_GetFWVersion();
            // An unknown answer leaves the firmware empty, as it always is for the mouse.
            if (firmware == QLatin1String("unknown")) {
                firmware.clear();
            }
        }
    }
    info.insert(QStringLiteral("sensor"), sensor);
    info.insert(QStringLiteral("firmware"), firmware);
    return info;
}
