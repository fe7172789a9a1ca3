#pragma once

#include <QtGlobal>

namespace r8 {

// Follows the mouse across device checks, so the window can stay open while it comes and goes:
// whether it is there, what changed with the last check, and whether the current profile
// took changes while the mouse was away (which the mouse then does not hold).
class DevicePresence {
public:
    enum class Change { None, Lost, Returned };

    // After a device check: whether the program may talk to the mouse, and the profiles'
    // count of recorded changes at that moment.
    Change checked(bool connected, quint64 changeCount);

    bool isConnected() const { return connected_; }
    // Changes were recorded while the mouse was away; true until the mouse is sent them or
    // the user declines.
    bool hasUnsentChanges() const { return unsent_; }
    void changesSent() { unsent_ = false; }

private:
    bool known_ = false; // no check yet
    bool connected_ = false;
    bool unsent_ = false;
    quint64 changesWhenLost_ = 0;
};

} // namespace r8
