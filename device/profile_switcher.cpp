/*
 * Switches the mouse's profile to follow the application in front. Each activation restarts a
 * single-shot timer. When the timer fires, the rules pick a target profile and both the target and
 * the current profile are read from their files. changedSettings then cuts the target down to what
 * differs, and only that is sent to the mouse. The configuration and the profile list are made
 * current before anything is sent, and recording is turned off while the changes are applied, then
 * restored. An unreadable target ends in switchFailed with nothing changed.
 */
#include "profile_switcher.h"
#include "settings_file.h"

#include "device_lock.h"

#include "apconfig.h"
#include "profiles.h"

#include <QFileInfo>
#include <QSettings>

namespace r8 {

namespace {

template <typename T>
void takeIfChanged(std::optional<T>& out, const std::optional<T>& from, const std::optional<T>& to)
{
    // A missing `to` never overwrites, and a missing `from` always counts as changed: with
    // from.dpi empty and to.dpi set, out.dpi becomes to.dpi.
    if (to && (!from || *from != *to))
        out = to;
}

QStringList namesOf(const MouseProfile& p)
{
    QStringList names;
    if (p.keys)
        names << QStringLiteral("keys");
    if (p.dpi)
        names << QStringLiteral("DPI stages");
    if (p.stage)
        names << QStringLiteral("current DPI stage");
    if (p.colors0)
        names << QStringLiteral("lighting colours");
    // Both stage colour fields are reported under one name, so it never appears twice.
    if (p.colors1 || p.colors2)
        names << QStringLiteral("DPI stage colours");
    if (p.ledEffect)
        names << QStringLiteral("lighting effect");
    if (p.reportRate)
        names << QStringLiteral("report rate");
    return names;
}

} // namespace

MouseProfile changedSettings(const MouseProfile& from, const MouseProfile& to)
{
    MouseProfile out;
    takeIfChanged(out.keys, from.keys, to.keys);
    takeIfChanged(out.dpi, from.dpi, to.dpi);
    takeIfChanged(out.stage, from.stage, to.stage);
    takeIfChanged(out.colors0, from.colors0, to.colors0);
    takeIfChanged(out.colors1, from.colors1, to.colors1);
    takeIfChanged(out.colors2, from.colors2, to.colors2);
    takeIfChanged(out.ledEffect, from.ledEffect, to.ledEffect);
    takeIfChanged(out.reportRate, from.reportRate, to.reportRate);
    return out;
}

ProfileSwitcher::ProfileSwitcher(MouseSettings& settings, Profiles& profiles, ApConfig& config)
    : settings(settings), profiles(profiles), config(config)
{
    timer.setSingleShot(true);
    timer.setInterval(30);
    connect(&timer, &QTimer::timeout, this, &ProfileSwitcher::switchNow);
}

void ProfileSwitcher::applicationActivated(const QStringList& names)
{
    // Each activation replaces the names and restarts the timer, so activations closer together
    // than the interval (30 ms unless setCoalesceMs changes it) end in a single switch, for the
    // last names.
    pending = names;
    timer.start();
}

void ProfileSwitcher::switchNow()
{
    if (!rules_.enabled)
        return;
    const std::optional<int> target = rules_.profileFor(pending);
    config.reload(); // r8ctl or the window may have switched meanwhile
    const int current = config.currentProfile();
    if (!target || *target == current)
        return;

    const auto read = [this](int profile, QString& error) {
        const QString path = profiles.fileName(profile);
        if (!QFileInfo(path).isFile()) {
            error = QStringLiteral("profile %1 has no file").arg(profile + 1);
            return MouseProfile{};
        }
        setAsideIfUnsafe(path);
        const QSettings file(path, QSettings::IniFormat);
        MouseProfile p = readMouseProfile(file, error);
        // Profile numbers in messages are one-based: index 0 reads as "profile 1".
        if (error.isEmpty() && p.holdsNothing())
            error = QStringLiteral("profile %1 holds no mouse settings").arg(profile + 1);
        return p;
    };
    QString error;
    const MouseProfile to = read(*target, error);
    if (!error.isEmpty()) {
        emit switchFailed(*target, error);
        return;
    }
    QString ignored; // a damaged current profile: everything the target holds is sent
    const MouseProfile from = read(current, ignored);
    const MouseProfile changes = changedSettings(from, to);

    // The target is made current here, before anything is sent, whatever the mouse later answers.
    config.setCurrentProfile(*target);
    profiles.setCurrentProfile(*target);
    // The whole switch is one program's: no save of another lands between its commands.
    DeviceLock::Hold hold;
    const bool wasRecording = settings.isRecording();
    settings.setRecording(false);
    settings.applyProfile(changes);
    settings.setRecording(wasRecording);
    const Confirmation confirmation = settings.confirm();
    emit switched(*target, namesOf(changes), confirmation.outcome);
}

} // namespace r8
