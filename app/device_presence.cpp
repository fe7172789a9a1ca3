#include "device_presence.h"

r8::DevicePresence::Change r8::DevicePresence::checked(bool connected, quint64 changeCount)
{
    const bool wasKnown = known_;
    const bool wasConnected = connected_;
    known_ = true;
    connected_ = connected;
    if (!connected) {
        // The count is taken when the mouse goes (or was never there at start).
        if (!wasKnown || wasConnected) {
            changesWhenLost_ = changeCount;
        }
        return wasKnown && !wasConnected ? Change::None : Change::Lost;
    }
    if (wasKnown && !wasConnected) {
        unsent_ = unsent_ || changeCount != changesWhenLost_;
        return Change::Returned;
    }
    return Change::None;
}
