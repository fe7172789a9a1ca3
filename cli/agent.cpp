/*
 * Switches mouse profiles as the application in front changes, and publishes its state. start
 * claims the writer, then builds the config, rules file, mouse link, settings session and profile
 * switcher, looks for the mouse and attaches a desktop source; it must run before any slot, which
 * all use what it creates. The source's activeChanged reaches activated, which hands new
 * application names to the switcher, whose switched and switchFailed come back here to log a line.
 * Device changes reach checkMouse through a 300 ms settle timer, and a lost or unstarted desktop
 * is attached again every 3 s. Every change ends in publish, and say writes one flushed line to
 * the log.
 */
#include "agent.h"

#include "exit_codes.h"

#include "device_lock.h"

#include "apconfig.h"

#include <QDateTime>
#include <QFileInfo>

namespace r8::cli {

namespace {

// Stopped, and any value outside the switch, gives "stopped".
QString followingName(ActiveWindowSource::State state)
{
    using State = ActiveWindowSource::State;
    switch (state) {
    case State::Following:
        return QStringLiteral("following");
    case State::NotReported:
        return QStringLiteral("not-reported");
    case State::Unavailable:
        return QStringLiteral("unavailable");
    case State::DesktopGone:
        return QStringLiteral("desktop-gone");
    case State::Stopped:
        break;
    }
    return QStringLiteral("stopped");
}

// A value outside the switch gives an empty string.
QString outcomeName(SaveOutcome outcome)
{
    switch (outcome) {
    case SaveOutcome::Saved:
        return QStringLiteral("saved");
    case SaveOutcome::NoAnswer:
        return QStringLiteral("no-answer");
    case SaveOutcome::Different:
        return QStringLiteral("different");
    }
    return {};
}

} // namespace

Agent::Agent(Environment env, QString devicePath, SourceFactory sources, QTextStream& log)
    : env(std::move(env)), devicePath(std::move(devicePath)), sources(std::move(sources)), log(log)
{
    // Each deviceChanged restarts this single-shot timer, so a burst of them gives one checkMouse,
    // 300 ms after the last.
    deviceSettle.setSingleShot(true);
    deviceSettle.setInterval(300);
    connect(&deviceSettle, &QTimer::timeout, this, &Agent::checkMouse);
    connect(&devices, &DeviceChangeWatch::deviceChanged, &deviceSettle,
            qOverload<>(&QTimer::start));
    // Single-shot: attachDesktop runs once, 3 s after the desktop went or failed to start, and
    // arms it again if needed.
    retry.setSingleShot(true);
    retry.setInterval(3000);
    connect(&retry, &QTimer::timeout, this, &Agent::attachDesktop);
}

Agent::~Agent()
{
    if (source)
        source->stop();
}

QString Agent::start()
{
    // The claim comes first, so a second agent touches nothing; each later failure in start
    // releases it again.
    if (!writer.claim())
        return QStringLiteral("another r8ctl agent is running");
    // The apConfig path from the locations replaces the link's only when that file exists.
    if (env.locations) {
        DataLocations::setCurrent(*env.locations);
        if (const QString problem = env.locations->prepare(); !problem.isEmpty()) {
            writer.release();
            return problem;
        }
        if (QFileInfo::exists(env.locations->apConfigPath()))
            env.link.apConfigPath = env.locations->apConfigPath();
    }
    config = std::make_unique<ApConfig>(env.modulesDir, env.shippedDir);
    const QString rulesPath = RulesFile::defaultPath(
        env.locations ? *env.locations : DataLocations(env.modulesDir, env.modulesDir));
    rules = std::make_unique<RulesFile>(rulesPath);
    connect(rules.get(), &RulesFile::changed, this, &Agent::rulesChanged);

    LinkSettings linkSettings = env.link;
    // Set on a copy, so env.link stays as given.
    linkSettings.longRunning = true;
    link = std::make_unique<MouseLink>(linkSettings);
    // r8config's profiles (the current one as it shows it), macros and press-gun data, with the
    // settings layer over them, as r8ctl's setters have them.
    session =
        std::make_unique<SettingsSession>(link->hid(), env.modulesDir, env.shippedDir, log, true);
    switcher = std::make_unique<ProfileSwitcher>(session->settings, *session->profiles, *config);
    connect(switcher.get(), &ProfileSwitcher::switched, this, &Agent::switched);
    connect(switcher.get(), &ProfileSwitcher::switchFailed, this, &Agent::switchFailed);

    say(QStringLiteral("rules: %1").arg(rules->path()));
    // Read once here, as no changed signal has come yet, so the switcher has rules before the
    // first activation.
    rulesChanged();
    if (!devices.start())
        say(QStringLiteral("device changes are not reported here: the mouse is looked for at "
                           "each switch"));
    // The mouse is looked for before the desktop attaches, so an activation from the new source
    // already sees state_.mouse.
    checkMouse();
    attachDesktop();
    return {};
}

void Agent::stop(const QString& why)
{
    if (source)
        source->stop();
    retry.stop();
    say(QStringLiteral("stopped: %1").arg(why));
    writer.release();
}

void Agent::attachDesktop()
{
    if (source) {
        // The source replaced has nothing more to say: its "stopped" is not the agent's.
        source->disconnect(this);
        source->stop();
    }
    source = sources();
    connect(source.get(), &ActiveWindowSource::activeChanged, this, &Agent::activated);
    connect(source.get(), &ActiveWindowSource::stateChanged, this, &Agent::desktopStateChanged);
    connect(source.get(), &ActiveWindowSource::desktopGone, this, [this] {
        desktopLost = true;
        retry.start();
    });
    state_.desktop = backendName(source->backend());
    // Only a failed start of a backend other than Gnome or None arms the retry.
    if (!source->start() && source->backend() != DesktopBackend::Gnome &&
        source->backend() != DesktopBackend::None)
        retry.start(); // the desktop may not be up yet
    // Called directly so the new source's desktop and state are published even if its start emits
    // no stateChanged.
    desktopStateChanged();
}

void Agent::desktopStateChanged()
{
    // Only these two states clear desktopLost, so after desktopGone the word stays "desktop-gone"
    // until a source reports again.
    if (source->state() == ActiveWindowSource::State::Following ||
        source->state() == ActiveWindowSource::State::NotReported)
        desktopLost = false;
    // Until a desktop is there again, the one that went is what the agent is waiting for.
    const QString following = desktopLost ? followingName(ActiveWindowSource::State::DesktopGone)
                                          : followingName(source->state());
    // The line is said only when the word or status changed; the state is published each time.
    const bool news = following != state_.following || source->statusText() != state_.status;
    state_.following = following;
    state_.status = source->statusText();
    if (news) {
        say(QStringLiteral("%1: %2%3")
                .arg(state_.desktop, following,
                     state_.status.isEmpty() ? QString()
                                             : QStringLiteral(" (%1)").arg(state_.status)));
    }
    publish();
}

void Agent::activated(const ActiveApp& app)
{
    const QStringList names = app.names();
    // r8config's own window in front: the profile the user works on there stays on the mouse,
    // and the application after it is looked at afresh.
    if (names.contains(QLatin1String("r8config"), Qt::CaseInsensitive)) {
        // Cleared so that the application behind r8config counts as new when it comes back in
        // front.
        lastNames.clear();
        state_.app = names;
        publish();
        return;
    }
    // A new title in the same application is no switch.
    if (names == lastNames || names.isEmpty())
        return;
    lastNames = names;
    state_.app = names;
    // Timed from here; switched reports the elapsed milliseconds in its line.
    sinceActivation.start();
    if (!state_.mouse && !devices.isWatching())
        checkMouse(); // nothing tells when it returns: look now
    switcher->applicationActivated(names);
    publish();
}

void Agent::rulesChanged()
{
    if (!rules->problem().isEmpty())
        say(QStringLiteral("%1: %2 (the rules read before it stay)")
                .arg(rules->path(), rules->problem()));
    // Read before setRules, so "switching is off" is said only when it turns from on to off.
    const bool wasEnabled = switcher->rules().enabled;
    switcher->setRules(rules->rules());
    if (!rules->rules().enabled && wasEnabled)
        say(QStringLiteral("switching is off in the rules"));
    // A rule for the application in front, or switching turned on, applies now.
    if (!lastNames.isEmpty()) {
        sinceActivation.start();
        switcher->applicationActivated(lastNames);
    }
}

void Agent::checkMouse()
{
    // A connect is tried on each call; the mouse counts as present only when it returns Ok.
    const bool was = state_.mouse;
    const LinkResult result = link->connect(devicePath);
    state_.mouse = result.exitCode == Ok;
    // On arrival the config is reloaded and its current profile made current; with reapplyOnReturn
    // the mouse is compared and, if different, sent that profile under a device lock hold.
    // Profiles show one-based: current 0 prints as "profile 1".
    if (state_.mouse && !was) {
        say(QStringLiteral("mouse: connected at %1").arg(link->path()));
        config->reload();
        session->profiles->setCurrentProfile(config->currentProfile());
        if (config->reapplyOnReturn()) {
            DeviceLock::Hold hold;
            const MouseSettings::Restore restore = session->settings.restoreIfDifferent();
            if (restore.confirmation)
                say(QStringLiteral("mouse: profile %1 sent again (%2)")
                        .arg(config->currentProfile() + 1)
                        .arg(outcomeName(restore.confirmation->outcome)));
            else if (!restore.failure.isEmpty())
                say(QStringLiteral("mouse: not compared with profile %1: %2")
                        .arg(config->currentProfile() + 1)
                        .arg(restore.failure));
        }
    } else if (!state_.mouse && was) {
        // Said only on the change from present to absent, with the link's message.
        say(QStringLiteral("mouse: %1").arg(result.message));
    }
    publish();
}

void Agent::switched(int profile, const QStringList& sent, SaveOutcome outcome)
{
    state_.profile = profile;
    state_.outcome = outcomeName(outcome);
    state_.detail =
        sent.isEmpty() ? QStringLiteral("nothing differed") : sent.join(QStringLiteral(", "));
    // Gives e.g. "r8rate -> profile 2: <detail> (saved, 41 ms)" for profile index 1; the
    // application is the first of lastNames, empty if none.
    say(QStringLiteral("%1 -> profile %2: %3 (%4, %5 ms)")
            .arg(lastNames.value(0))
            .arg(profile + 1)
            .arg(state_.detail, state_.outcome)
            .arg(sinceActivation.elapsed()));
    // Marking the mouse absent and starting the settle timer makes checkMouse look 300 ms later
    // and take its arrival branch when the mouse answers.
    if (outcome == SaveOutcome::NoAnswer && state_.mouse) {
        // Unplugged during the switch: the profile is current and goes to the mouse when it
        // returns.
        state_.mouse = false;
        deviceSettle.start();
    }
    publish();
}

void Agent::switchFailed(int profile, const QString& why)
{
    // A failed switch still publishes the profile it aimed at, with the reason as detail.
    state_.profile = profile;
    state_.outcome = QStringLiteral("failed");
    state_.detail = why;
    say(QStringLiteral("%1 -> profile %2: not switched: %3")
            .arg(lastNames.value(0))
            .arg(profile + 1)
            .arg(why));
    publish();
}

void Agent::publish()
{
    // Stamped in UTC on each publish, whatever changed.
    state_.updated = QDateTime::currentDateTimeUtc();
    writer.write(state_);
}

void Agent::say(const QString& line)
{
    // Qt::endl flushes, so each line reaches the log device as soon as it is said.
    log << line << Qt::endl;
}

} // namespace r8::cli
