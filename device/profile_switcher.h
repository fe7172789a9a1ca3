#pragma once

#include "app_rules.h"
#include "mouse_profile.h"
#include "mouse_settings.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace r8 {
class ApConfig;
class Profiles;

// The settings of `to` that differ from `from`: what the mouse needs when it holds `from`.
// A setting `from` lacks counts as different; one `to` lacks is left alone.
MouseProfile changedSettings(const MouseProfile& from, const MouseProfile& to);

// Switches the mouse to the profile the rules give the application in front. A quick succession
// of applications is coalesced (the last one wins); a switch sends only the settings in which
// the target profile differs from the current one, holds the mouse for the whole switch so no
// other program's save falls in between, and makes the target current even when the mouse did
// not take it (it gets the profile again when it returns). Nothing is recorded: the profiles
// already hold what is sent.
class ProfileSwitcher : public QObject {
    Q_OBJECT
public:
    ProfileSwitcher(MouseSettings& settings, Profiles& profiles, ApConfig& config);

    void setRules(const AppRules& rules) { rules_ = rules; }
    const AppRules& rules() const { return rules_; }
    // An application came to the front, known by `names` (its app id, or WM_CLASS instance and
    // class).
    void applicationActivated(const QStringList& names);
    // How long a switch waits for the next application before acting.
    void setCoalesceMs(int ms) { timer.setInterval(ms); }

signals:
    // The mouse was switched to `profile` (0..9): `sent` names what went to it, and `outcome`
    // is what its read-back said.
    void switched(int profile, const QStringList& sent, r8::SaveOutcome outcome);
    // Nothing was switched: the target profile cannot be read.
    void switchFailed(int profile, const QString& why);

private:
    void switchNow();

    MouseSettings& settings;
    Profiles& profiles;
    ApConfig& config;
    AppRules rules_;
    QStringList pending;
    QTimer timer;
};

} // namespace r8
