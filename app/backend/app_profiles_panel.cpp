/*
 * Backs the application-profiles panel in four ways. It exposes the rules file's settings and
 * edits, and it runs a one-shot capture that turns the next foreground application into a rule. It
 * also mirrors the background agent's state files into a property map, and starts or stops the
 * agent's service through a child process. Edits go through edited(), which raises rulesChanged
 * only when the write-failure flag flips; the rules file's own changed signal covers successful
 * re-reads. Capture state lives in the owned source pointer: learning is true exactly while it is
 * set, and stopLearning is where it is released.
 */
#include "app_profiles_panel.h"

#include "active_window_source.h"
#include "agent_state.h"
#include "rules_file.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

using r8::ActiveWindowSource;

AppProfilesPanel::AppProfilesPanel(const QString& rulesPath, SourceFactory sources,
                                   QStringList ownNames, std::function<int()> currentProfile,
                                   QStringList serviceCommand, QObject* parent)
    : QObject(parent), file(std::make_unique<r8::RulesFile>(rulesPath)),
      sources(std::move(sources)), ownNames(std::move(ownNames)),
      currentProfile(std::move(currentProfile)), serviceCommand(std::move(serviceCommand))
{
    // The file's changed signal is relayed as rulesChanged, so rules, enabled, defaultProfile and
    // problem are re-read by the panel after each reload.
    connect(file.get(), &r8::RulesFile::changed, this, &AppProfilesPanel::rulesChanged);
    // The agent replaces its state file whole and takes or frees its lock beside it: the folder
    // tells of both.
    connect(&agentWatcher, &QFileSystemWatcher::directoryChanged, this,
            &AppProfilesPanel::refreshAgent);
    // refreshAgent goes through watchAgentFiles, which adds the state file again whenever it is no
    // longer among the watched files.
    connect(&agentWatcher, &QFileSystemWatcher::fileChanged, this, &AppProfilesPanel::refreshAgent);
    // The timer is only set up here; setWatching is what starts and stops it.
    agentTimer.setInterval(agentCheckMs);
    connect(&agentTimer, &QTimer::timeout, this, &AppProfilesPanel::refreshAgent);
    // The first refresh fills agent_ and sets up the watches before any binding reads agent.
    refreshAgent();
}

AppProfilesPanel::~AppProfilesPanel()
{
    // A service command still running is cut off. Disconnecting first keeps its handlers from
    // calling finish on a panel being destroyed; up to one second is waited for it to exit.
    if (process) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
    }
}

QStringList AppProfilesPanel::defaultServiceCommand()
{
    return {QStringLiteral("systemctl"), QStringLiteral("--user")};
}

QString AppProfilesPanel::serviceName()
{
    return QStringLiteral("r8config-agent.service");
}

QVariantList AppProfilesPanel::rules() const
{
    QVariantList out;
    for (const r8::AppRule& rule : file->rules().rules)
        out.append(QVariantMap{{QStringLiteral("app"), rule.app},
                               {QStringLiteral("profile"), rule.profile}});
    return out;
}

bool AppProfilesPanel::enabled() const
{
    return file->rules().enabled;
}

void AppProfilesPanel::setEnabled(bool on)
{
    // While the last write failed, a value equal to the one in force is written again, so a retry
    // can still reach the file and clear writeFailed.
    if (on != enabled() || writeFailed_)
        edited(file->setEnabled(on));
}

int AppProfilesPanel::defaultProfile() const
{
    return file->rules().defaultProfile.value_or(-1);
}

void AppProfilesPanel::setDefaultProfile(int profile)
{
    // -1 means no default and is written as std::nullopt. Values below -1 or above 9, or the
    // current value, return without a write; for example, 10 is ignored.
    if (profile < -1 || profile > 9 || profile == defaultProfile())
        return;
    edited(file->setDefaultProfile(profile < 0 ? std::nullopt : std::optional<int>(profile)));
}

QString AppProfilesPanel::problem() const
{
    return file->problem();
}

QString AppProfilesPanel::rulesPath() const
{
    return file->path();
}

void AppProfilesPanel::setRuleProfile(const QString& app, int profile)
{
    // Only profiles 0..9 become rules. Other values are dropped without touching writeFailed.
    if (profile < 0 || profile > 9)
        return;
    edited(file->addRule(app, profile));
}

void AppProfilesPanel::removeRule(const QString& app)
{
    edited(file->removeRule(app));
}

void AppProfilesPanel::edited(bool written)
{
    // A successful edit has re-read the file already (and said so when the rules changed).
    if (writeFailed_ == !written)
        return;
    writeFailed_ = !written;
    emit rulesChanged();
}

void AppProfilesPanel::learnNext()
{
    // A capture already running is left alone, so repeated presses never make a second source.
    if (source)
        return;
    learnStatus_.clear();
    learnedApp_.clear();
    // Without a factory, or when it returns null, learnChanged is still emitted. The panel then
    // sees learning stay false, with status and app cleared.
    source = sources ? sources() : nullptr;
    if (!source) {
        emit learnChanged();
        return;
    }
    connect(source.get(), &ActiveWindowSource::activeChanged, this,
            &AppProfilesPanel::activeChanged);
    connect(source.get(), &ActiveWindowSource::stateChanged, this,
            [this](ActiveWindowSource::State state, const QString& status) {
                if (state == ActiveWindowSource::State::Unavailable ||
                    state == ActiveWindowSource::State::DesktopGone) {
                    stopLearning(status);
                } else {
                    setLearnStatus(state);
                }
            });
    emit learnChanged();
    // What is in front when the capture starts is the utility itself or was there before the
    // press: only a later switch is the application the user goes to next.
    sourceStarting = true;
    const bool attached = source->start();
    sourceStarting = false;
    // A stateChanged emitted inside start() may already have called stopLearning and released the
    // source, so it is checked again before use.
    if (!source)
        return;
    // A failed start, or a state in which a switch can never be seen, ends the capture at once and
    // shows the source's status text.
    if (!attached || source->state() == ActiveWindowSource::State::Unavailable ||
        source->state() == ActiveWindowSource::State::DesktopGone) {
        stopLearning(source->statusText());
        return;
    }
    setLearnStatus(source->state());
}

// While waiting, only what keeps the capture from seeing a switch is said (a window manager
// that does not publish the active window yet); a desktop followed as it should be is not.
void AppProfilesPanel::setLearnStatus(ActiveWindowSource::State state)
{
    const QString status =
        state == ActiveWindowSource::State::NotReported ? source->statusText() : QString();
    // Emits only on a change, so repeated states from the source do not renotify the panel.
    if (status != learnStatus_) {
        learnStatus_ = status;
        emit learnChanged();
    }
}

void AppProfilesPanel::cancelLearning()
{
    // Does nothing when no capture is running; otherwise it ends the capture with an empty status.
    if (source)
        stopLearning({});
}

// By value: the source's signals pass its own status text, which stop() clears.
void AppProfilesPanel::stopLearning(QString status)
{
    if (!source)
        return;
    // Called from the source's own signals: it is let go of once they have returned.
    ActiveWindowSource* done = source.release();
    // Disconnecting before stop() keeps any signal that stop() emits from reaching activeChanged
    // or the state handler again.
    done->disconnect(this);
    done->stop();
    done->deleteLater();
    learnStatus_ = std::move(status);
    emit learnChanged();
}

bool AppProfilesPanel::isOwn(const r8::ActiveApp& app) const
{
    for (const QString& name : app.names()) {
        for (const QString& own : ownNames) {
            // An empty own name never matches, so a blank entry in ownNames cannot claim an
            // application.
            if (!own.isEmpty() && name.compare(own, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

void AppProfilesPanel::activeChanged(const r8::ActiveApp& app)
{
    // Reports made during start(), empty applications and the utility's own window leave the
    // capture waiting for the next switch.
    if (sourceStarting || app.isEmpty() || isOwn(app))
        return;
    // The name a person recognises: the app id, else the WM_CLASS class (the program's
    // name), else the instance.
    const QString name = !app.appId.isEmpty()         ? app.appId
                         : !app.windowClass.isEmpty() ? app.windowClass
                                                      : app.instance;
    // Without a currentProfile callback the rule gets profile 0. Clamping turns 12 into 9 and -1
    // into 0.
    const int profile = currentProfile ? currentProfile() : 0;
    edited(file->addRule(name, std::clamp(profile, 0, 9)));
    // Set before stopLearning, so the learnChanged emitted there already carries the new name. One
    // capture adds exactly one rule.
    learnedApp_ = name;
    stopLearning({});
}

void AppProfilesPanel::watchAgentFiles()
{
    const QString dir = r8::agentStateDir();
    // Made here when no agent has made it yet, so the agent's first state is seen.
    QDir().mkpath(dir);
    // Each path is added once. The isDir check covers a mkpath that could not create the folder.
    if (QFileInfo(dir).isDir() && !agentWatcher.directories().contains(dir))
        agentWatcher.addPath(dir);
    const QString state = r8::agentStatePath();
    // The state file is watched only once it exists; until then the folder's watch reports its
    // creation.
    if (QFileInfo(state).isFile() && !agentWatcher.files().contains(state))
        agentWatcher.addPath(state);
}

void AppProfilesPanel::refreshAgent()
{
    watchAgentFiles();
    // running is asked of the agent each time, apart from what the state file says.
    QVariantMap next{{QStringLiteral("running"), r8::agentRunning()}};
    if (const std::optional<r8::AgentState> state = r8::readAgentState()) {
        next.insert(QStringLiteral("desktop"), state->desktop);
        next.insert(QStringLiteral("following"), state->following);
        next.insert(QStringLiteral("status"), state->status);
        // value(0) yields a default value instead of failing when the agent lists no application.
        next.insert(QStringLiteral("app"), state->app.value(0));
        next.insert(QStringLiteral("profile"), state->profile);
        next.insert(QStringLiteral("outcome"), state->outcome);
        next.insert(QStringLiteral("detail"), state->detail);
        next.insert(QStringLiteral("mouse"), state->mouse);
    } else {
        // Without a readable state file only running and profile -1 are set, so the panel shows no
        // current profile.
        next.insert(QStringLiteral("profile"), -1);
    }
    // The whole map is compared, so timer ticks that find nothing new emit nothing.
    if (next != agent_) {
        agent_ = next;
        emit agentChanged();
    }
}

void AppProfilesPanel::setWatching(bool on)
{
    if (on == watching())
        return;
    if (on) {
        agentTimer.start();
        // Refreshes at once so the panel does not wait agentCheckMs (2000 ms) for the first tick.
        refreshAgent();
    } else {
        agentTimer.stop();
    }
    // watching shares agentChanged as its notify signal, so it is emitted even when the map did
    // not change.
    emit agentChanged();
}

void AppProfilesPanel::startAgent()
{
    runService(QStringLiteral("enable"), QStringLiteral("started"));
}

void AppProfilesPanel::stopAgent()
{
    runService(QStringLiteral("disable"), QStringLiteral("stopped"));
}

void AppProfilesPanel::runService(const QString& verb, const QString& doneOutcome)
{
    // Only one service command runs at a time, and an empty serviceCommand disables start and stop
    // entirely.
    if (process || serviceCommand.isEmpty())
        return;
    process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    const QString program = serviceCommand.constFirst();
    QStringList arguments = serviceCommand.mid(1);
    // Example: the default command runs "systemctl --user enable --now r8config-agent.service".
    arguments << verb << QStringLiteral("--now") << serviceName();
    // process is cleared before serviceChanged, so serviceBusy already reads false. refreshAgent
    // then picks up the agent's new state.
    const auto finish = [this](const QString& outcome, const QString& detail) {
        QProcess* done = process;
        process = nullptr;
        if (done)
            done->deleteLater();
        serviceOutcome_ = outcome;
        serviceDetail_ = detail;
        emit serviceChanged();
        refreshAgent();
    };
    connect(process, &QProcess::errorOccurred, this,
            [this, finish, program](QProcess::ProcessError error) {
                // Only a program that could not start ends the command here, reported as missing
                // together with the program's name; other errors are left to the finished handler.
                if (error == QProcess::FailedToStart)
                    finish(QStringLiteral("missing"), program);
            });
    connect(process, &QProcess::finished, this,
            [this, finish, doneOutcome](int code, QProcess::ExitStatus status) {
                // With merged channels, this text includes what the program wrote to its error
                // output.
                const QString said = QString::fromLocal8Bit(process->readAll()).trimmed();
                // Example: exit code 5 with no output gives failed with detail "5". A crash with
                // no output gives failed with detail "crashed".
                if (status == QProcess::NormalExit && code == 0)
                    finish(doneOutcome, {});
                else if (!said.isEmpty())
                    finish(QStringLiteral("failed"), said);
                else
                    finish(QStringLiteral("failed"), status == QProcess::NormalExit
                                                         ? QString::number(code)
                                                         : QStringLiteral("crashed"));
            });
    serviceOutcome_.clear();
    serviceDetail_.clear();
    process->start(program, arguments);
    emit serviceChanged();
}
