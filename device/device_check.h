#pragma once

#include "devinfo.h"

class Hid_Thread;

namespace r8 {

// One device check: reread the device table (with the product names of the settings file),
// rediscover the interfaces, reload the scrambling flag, then connect to the current device.
// Returns whether the program may talk to the device (connected, or demo mode).
bool runDeviceCheck(Hid_Thread& hid, const QString& tablePath = kDevInfoResource,
                    const QString& apConfigPath = kApConfigPath);

} // namespace r8
