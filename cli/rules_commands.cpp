// r8ctl rules and agent: which profile the mouse takes for which application, and the
// background agent that switches it.
#include "agent.h"
#include "exit_codes.h"
#include "r8ctl.h"

#include "active_window_source.h"
#include "agent_state.h"
#include "rules_file.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace r8::cli {

namespace {

// Profiles are zero-based inside and one-based for users: 0 prints as '1', and no profile prints
// as 'none'.
QString profileText(std::optional<int> profile)
{
    return profile ? QString::number(*profile + 1) : QStringLiteral("none");
}

QString agentLine()
{
    // Without a running agent the line tells how to start its service; if the state cannot be
    // read, it says only 'running'.
    if (!agentRunning())
        return QStringLiteral("agent: not running (systemctl --user enable --now "
                              "r8config-agent.service starts it)");
    const std::optional<AgentState> state = readAgentState();
    if (!state)
        return QStringLiteral("agent: running");
    QString line = QStringLiteral("agent: running, %1 %2").arg(state->desktop, state->following);
    if (!state->status.isEmpty())
        line += QStringLiteral(" (%1)").arg(state->status);
    // A negative profile leaves out the last-switch part; only the first application name is
    // shown.
    if (state->profile >= 0)
        line += QStringLiteral("; last switch: %1 -> profile %2 (%3)")
                    .arg(state->app.value(0))
                    .arg(state->profile + 1)
                    .arg(state->outcome);
    if (!state->mouse)
        line += QStringLiteral("; the mouse is not connected");
    return line;
}

QJsonObject agentJson()
{
    QJsonObject agent{{QStringLiteral("running"), agentRunning()}};
    // The state is looked up only while the agent runs, then re-encoded through toJson and parsed
    // back into an object.
    if (const std::optional<AgentState> state = agentRunning() ? readAgentState() : std::nullopt)
        agent.insert(QStringLiteral("state"), QJsonDocument::fromJson(state->toJson()).object());
    return agent;
}

#ifndef Q_OS_WIN
// SIGTERM (systemd stopping the service) and SIGINT end the event loop, so the agent frees its
// place and says why.
int signalPipe[2] = {-1, -1};
// The handler only writes one byte; the event loop notices it on the other end of the socket pair.
void onSignal(int)
{
    const char c = 1;
    (void)!::write(signalPipe[1], &c, 1);
}
#endif

} // namespace

QString R8Ctl::rulesPath() const
{
    // Without installed locations, modulesDir serves as both the user folder and the shipped
    // folder.
    return RulesFile::defaultPath(env.locations ? *env.locations
                                                : DataLocations(env.modulesDir, env.modulesDir));
}

std::unique_ptr<ActiveWindowSource> R8Ctl::activeWindowSource(const QString& desktop) const
{
    // A factory set in env replaces the backend lookup entirely.
    if (env.activeWindow)
        return env.activeWindow(desktop);
    // A desktop name that matches one of the four backends picks that backend; an empty or unknown
    // name lets the session decide.
    for (auto backend : {DesktopBackend::X11, DesktopBackend::Wlroots, DesktopBackend::KWin,
                         DesktopBackend::Gnome}) {
        if (desktop == backendName(backend))
            return ActiveWindowSource::create(backend);
    }
    return ActiveWindowSource::forDesktop();
}

int R8Ctl::rules(const Invocation& inv)
{
    // Every rules subcommand, the bare listing included, needs the store ready first.
    if (const QString problem = prepareStore(); !problem.isEmpty())
        return fail(Failed, problem);
    const QString what = inv.arguments.value(0);
    if (what == QLatin1String("now"))
        return rulesNow(inv);
    RulesFile file(rulesPath());
    bool done = true;
    if (what == QLatin1String("add"))
        done = file.addRule(inv.arguments.at(1).trimmed(), inv.arguments.at(2).toInt() - 1);
    else if (what == QLatin1String("remove")) {
        const QString app = inv.arguments.at(1).trimmed();
        // Names are compared ignoring case; an unknown application fails before any write, with
        // its own message instead of 'cannot write'.
        const bool known = std::any_of(
            file.rules().rules.cbegin(), file.rules().rules.cend(),
            [&](const AppRule& rule) { return rule.app.compare(app, Qt::CaseInsensitive) == 0; });
        if (!known)
            return fail(Failed, QStringLiteral("no rule names %1").arg(app));
        done = file.removeRule(app);
    } else if (what == QLatin1String("default")) {
        const QString n = inv.arguments.at(1);
        done = file.setDefaultProfile(
            n == QLatin1String("none") ? std::nullopt : std::optional<int>(n.toInt() - 1));
    } else if (what == QLatin1String("on") || what == QLatin1String("off"))
        done = file.setEnabled(what == QLatin1String("on"));
    if (!done)
        return fail(Failed, QStringLiteral("cannot write %1").arg(file.path()));
    // Any word given after `rules` ends here without a listing; only a bare `rules` prints.
    if (!what.isEmpty())
        return Ok;

    const AppRules& rules = file.rules();
    QJsonArray array;
    QString text = QStringLiteral("switching: %1\ndefault: %2\n")
                       .arg(rules.enabled ? QStringLiteral("on") : QStringLiteral("off"),
                            profileText(rules.defaultProfile));
    for (const AppRule& rule : rules.rules) {
        array.append(QJsonObject{{QStringLiteral("app"), rule.app},
                                 {QStringLiteral("profile"), rule.profile + 1}});
        text += QStringLiteral("%1\t%2\n").arg(rule.app).arg(rule.profile + 1);
    }
    text += agentLine() + QLatin1Char('\n');
    QJsonObject json{{QStringLiteral("file"), file.path()},
                     {QStringLiteral("enabled"), rules.enabled},
                     {QStringLiteral("default"),
                      rules.defaultProfile ? QJsonValue(*rules.defaultProfile + 1) : QJsonValue()},
                     {QStringLiteral("rules"), array},
                     {QStringLiteral("agent"), agentJson()}};
    // A file problem goes into the JSON and is also reported as a failure after the rules that
    // were read are printed.
    if (!file.problem().isEmpty())
        json.insert(QStringLiteral("problem"), file.problem());
    print(inv, json, text);
    if (!file.problem().isEmpty())
        return fail(Failed,
                    QStringLiteral("%1 (the rules before it are shown)").arg(file.problem()));
    return Ok;
}

int R8Ctl::rulesNow(const Invocation& inv)
{
    std::unique_ptr<ActiveWindowSource> source = activeWindowSource(inv.desktop);
    const QString desktop = backendName(source->backend());
    ActiveApp app;
    // The local loop ends on the first activeChanged, desktopGone or timeout, whichever comes
    // first.
    QEventLoop loop;
    QTimer wait;
    wait.setSingleShot(true);
    QObject::connect(&wait, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(source.get(), &ActiveWindowSource::activeChanged, &loop,
                     [&](const ActiveApp& a) {
                         app = a;
                         loop.quit();
                     });
    QObject::connect(source.get(), &ActiveWindowSource::desktopGone, &loop, &QEventLoop::quit);
    // The wait runs only when start succeeds and no window is known yet; a failed start goes
    // straight to the report below.
    if (source->start()) {
        app = source->current();
        if (app.isEmpty()) {
            wait.start(env.activeWindowWaitMs);
            loop.exec();
        }
    }
    const QString status = source->statusText();
    // Unavailable and DesktopGone give the Unfollowable exit code; any other state without a
    // window is a plain failure.
    const bool followable = source->state() != ActiveWindowSource::State::Unavailable &&
                            source->state() != ActiveWindowSource::State::DesktopGone;
    source->stop();
    if (app.isEmpty()) {
        print(inv,
              QJsonObject{{QStringLiteral("desktop"), desktop}, {QStringLiteral("status"), status}},
              {});
        if (followable)
            return fail(Failed,
                        QStringLiteral("%1: no window is in front").arg(desktop) +
                            (status.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(status)));
        return fail(Unfollowable, QStringLiteral("%1: %2").arg(desktop, status));
    }
    const RulesFile file(rulesPath());
    // profileFor gets every name of the application and may find no profile, which prints as
    // 'none'.
    const std::optional<int> profile = file.rules().profileFor(app.names());
    print(
        inv,
        QJsonObject{{QStringLiteral("desktop"), desktop},
                    {QStringLiteral("names"), QJsonArray::fromStringList(app.names())},
                    {QStringLiteral("title"), app.title},
                    {QStringLiteral("profile"), profile ? QJsonValue(*profile + 1) : QJsonValue()}},
        QStringLiteral("%1\t%2\tprofile %3\n")
            .arg(app.names().join(QLatin1Char(' ')), desktop, profileText(profile)));
    return Ok;
}

int R8Ctl::agent(const Invocation& inv)
{
    const QString desktop = inv.desktop;
    // The factory holds the desktop by value and `this`, so each source it makes uses the same
    // desktop choice.
    Agent agent(
        env, inv.devicePath, [this, desktop] { return activeWindowSource(desktop); }, out);
    if (const QString problem = agent.start(); !problem.isEmpty())
        return fail(agentRunning() ? Busy : Failed, problem);
    const AgentState& state = agent.state();
    // On gnome or with no desktop, an unavailable follower ends the agent at once with
    // Unfollowable; other desktops keep running while unavailable.
    if (state.following == QLatin1String("unavailable") &&
        (state.desktop == QLatin1String("gnome") || state.desktop == QLatin1String("none"))) {
        agent.stop(state.status);
        return fail(Unfollowable, QStringLiteral("%1: %2").arg(state.desktop, state.status));
    }
    QString why = QStringLiteral("ended");
#ifndef Q_OS_WIN
    std::unique_ptr<QSocketNotifier> stopRequests;
    // The socket pair is made once per process; if that fails, both ends go back to -1 and no
    // signal handlers are installed.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        signalPipe[0] = signalPipe[1] = -1;
    if (signalPipe[0] >= 0) {
        stopRequests = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        // The slot drains the byte, records the reason and quits the application loop; `why` is
        // held by reference and read after exec returns.
        QObject::connect(stopRequests.get(), &QSocketNotifier::activated, [&why] {
            char c = 0;
            (void)!::read(signalPipe[0], &c, 1);
            why = QStringLiteral("asked to stop");
            QCoreApplication::quit();
        });
        // The handlers are installed only after the notifier is listening on the other end.
        std::signal(SIGTERM, onSignal);
        std::signal(SIGINT, onSignal);
    }
#endif
    QCoreApplication::exec();
    // The agent records the reason it is given: 'ended', or 'asked to stop' after a signal.
    agent.stop(why);
    return Ok;
}

} // namespace r8::cli
