#pragma once

#include "mouse_settings.h"

class QObject;

namespace r8 {

class MacroLibrary;

// What the window did when the mouse came back.
enum class ReturnAction {
    Nothing, // the mouse holds the current profile, or nothing waits to be offered
    Offered, // the scene offers to send the changes made while the mouse was away
    Resent,  // the mouse held something else and was sent the current profile again
};

// When the mouse returns (after an unplug, a resume or a reset): with `reapply` on, the mouse
// is compared with the current profile and sent it again when they differ, and the scene says
// so (showReapplied(outcome)); with it off, or when the mouse could not be read, changes the
// current profile took while the mouse was away are offered as before (offerToSendProfile).
ReturnAction followReturn(bool reapply, bool unsentChanges, MouseSettings& settings,
                          MacroLibrary* macros, QObject* sceneRoot);

} // namespace r8
