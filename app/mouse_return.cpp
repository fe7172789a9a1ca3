#include "mouse_return.h"

#include "scene_root.h"

namespace r8 {

ReturnAction followReturn(bool reapply, bool unsentChanges, MouseSettings& settings,
                          MacroLibrary* macros, QObject* sceneRoot)
{
    if (reapply) {
        const MouseSettings::Restore restore = settings.restoreIfDifferent(macros);
        if (restore.confirmation) {
            callSceneQueued(sceneRoot, "showReapplied",
                            {int(restore.confirmation->outcome), restore.confirmation->settings});
            return ReturnAction::Resent;
        }
        if (restore.failure.isEmpty())
            return ReturnAction::Nothing; // it already holds the profile, changes and all
    }
    if (!unsentChanges)
        return ReturnAction::Nothing;
    // The scene asks in its own language and sends on yes.
    callSceneQueued(sceneRoot, "offerToSendProfile");
    return ReturnAction::Offered;
}

} // namespace r8
