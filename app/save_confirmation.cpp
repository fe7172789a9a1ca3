/*
 * Merges a burst of sends into one read-back: each send restarts a single-shot timer, and its
 * timeout runs confirmNow.
 */
#include "save_confirmation.h"

#include "mouse_settings.h"

namespace r8 {

SaveConfirmation::SaveConfirmation(MouseSettings& settings, QObject* parent)
    : QObject(parent), settings(settings)
{
    timer.setSingleShot(true);
    timer.setInterval(settleMs);
    connect(&timer, &QTimer::timeout, this, &SaveConfirmation::confirmNow);
    // Sets 100 ms apart keep restarting the timer, so they are confirmed once, 250 ms after the
    // last one.
    settings.sent = [this] { timer.start(); };
}

SaveConfirmation::~SaveConfirmation()
{
    // Clears the hook so the settings never call into this destroyed object.
    settings.sent = {};
}

void SaveConfirmation::confirmNow()
{
    timer.stop();
    const Confirmation result = settings.confirm();
    if (result.nothingToConfirm)
        return;
    emit confirmed(int(result.outcome), result.settings);
}

} // namespace r8
