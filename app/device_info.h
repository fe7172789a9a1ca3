#pragma once

#include <QVariantMap>

class Hid_Thread;
class DeviceBridge;

namespace r8 {

// What the device-information panel shows of the current device: "model" (its name in the
// device table), "sensor" (the sensor's model, when the mouse answers), "firmware" (when a Get
// reports it: the keyboard's 80H; the mouse has no such Get), "state" ("connected", "demo" or
// "absent") and "nodes" (the hidraw nodes in use). Only a connected device is asked anything.
QVariantMap describeDevice(Hid_Thread& hid, DeviceBridge* bridge);

} // namespace r8
