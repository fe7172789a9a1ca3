// What alt-tab costs with the agent running: the time from the focus change to the last report
// on the wire of the profile switch it causes (its read-back included), beside the waits the
// protocol mandates for the commands that switch sent. The agent runs in-process as `r8ctl
// agent` runs it, with the real X11 active-window source, against the simulated mouse linked
// in; a private Xvfb with openbox holds two windows of different WM_CLASS, and the focus moves
// between them by _NET_ACTIVE_WINDOW, as a pager or xdotool asks for it. The time is taken on
// the simulated mouse's clock just before the request goes out.
// Four pairs of profiles: one setting differs (report rate), a typical set (DPI stages, report
// rate, lighting effect), everything including the key matrix, and nothing at all.
// Goal: a switch costs the mandated waits of what it changes and little more: the median at
// most 30 ms (the coalescing) + 2 ms per command + 10 ms over them. A switch to an equal
// profile sends nothing.
#include "bench_common.h"
#include "xvfb_server.h"

#include "agent.h"
#include "mouse_set_commands.h"
#include "r8sim.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// After Xlib, which it needs (and after Qt, which Xlib's macros would break).
#include "x11_managed.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int kRounds = 10;     // alt-tab there and back: two switches each
constexpr int kCoalesceMs = 30; // the switcher's wait for a further change (its default)
// Over the mandated waits: the coalescing, the exchange's own goal (2 ms per command, see
// exchange_bench) and 10 ms for the focus change to reach the agent and the profiles to be read.
constexpr double kPerCommandMs = 2;
constexpr double kFocusAndFilesMs = 10;

using Clock = std::chrono::steady_clock;
Clock::time_point simStart; // the simulated mouse's t = 0

double simNowMs()
{
    return std::chrono::duration<double, std::milli>(Clock::now() - simStart).count();
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Waits, running the event loop, until `done` or the timeout; whether `done`. Looks every
// 2 ms without spinning: the agent shares the thread and the machine.
bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    look.start(2);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// The agent's output, line by line, with the moment each line was written.
class LogTap : public QIODevice {
public:
    struct Line {
        double simMs;
        QString text;
    };
    LogTap() { open(QIODevice::WriteOnly | QIODevice::Text); }
    QList<Line> lines;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const double now = simNowMs();
        pendingText += QString::fromUtf8(data, int(size));
        qsizetype end;
        while ((end = pendingText.indexOf(QLatin1Char('\n'))) >= 0) {
            lines.append({now, pendingText.left(end)});
            pendingText.remove(0, end + 1);
        }
        return size;
    }

private:
    QString pendingText;
};

// The waits the transport must keep for one command, from the set table and what the wire
// shows of its data phase: a ready period after the command report and another after the data
// when the row settles, 8 ms after each bulk report; the caller's pause runs while the write
// waits on the pool, so it costs only what it outlasts those. A read waits for nothing but
// its answer.
struct Sent {
    uchar code = 0;
    int bulkReports = 0;
    double mandatedMs = 0;
};

double goalOverMs(const QList<Sent>& sent)
{
    return kCoalesceMs + kPerCommandMs * double(sent.size()) + kFocusAndFilesMs;
}

std::optional<double> mandatedMs(uchar code, int bulkReports)
{
    if (code >= 0x80)
        return 0.0;
    std::optional<double> waits;
    for (const auto& row : r8::mouse_sets::kAll) {
        if (row.code != code)
            continue;
        double ms = bulkReports * double(r8::kBulkPauseMs);
        if (row.settle)
            ms += double(r8::kReadyPeriodMs) * (bulkReports > 0 ? 2 : 1);
        if (row.pause)
            ms = std::max(ms, double(r8::kBulkPauseMs));
        if (waits && *waits != ms)
            return std::nullopt; // rows of two devices under one code: cannot tell
        waits = ms;
    }
    return waits;
}

struct Switch {
    double totalMs = 0;       // focus change to the last report of the switch on the wire
    double firstReportMs = 0; // focus change to its first report
    double agentMs = 0;       // the agent's own figure: source report to the switch's end
    double loggedMs = 0;      // focus change to the agent's line about the switch
    double mandatedMs = 0;
    QList<Sent> sent;
    QString outcome;
    bool wireEmpty = true;
};

QString codes(const QList<Sent>& sent, bool sets)
{
    QStringList out;
    for (const Sent& s : sent) {
        if ((s.code < 0x80) == sets)
            out << QStringLiteral("%1H").arg(s.code, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out.isEmpty() ? QStringLiteral("none") : out.join(QLatin1Char(' '));
}

// The commands on the wire since the last clear, paired with what the mouse decoded of them
// (each command is one feature report out; its bulk reports follow it).
std::optional<Switch> readWire(double focusMs, QString& problem)
{
    Switch s;
    const std::vector<r8sim::WireEntry> wire = r8sim::wire();
    const std::vector<r8sim::Command> commands = r8sim::commands();
    size_t next = 0;
    double first = -1, last = -1;
    for (const r8sim::WireEntry& e : wire) {
        if (e.dev != r8sim::Device::Mouse)
            continue;
        if (e.iface == r8sim::Iface::Notify)
            continue; // the device's ready reports, which the watch reads
        if (e.tMs < focusMs) {
            problem = QStringLiteral("a report before the focus change");
            return std::nullopt;
        }
        if (first < 0)
            first = e.tMs;
        last = e.tMs;
        if (e.kind == r8sim::Kind::FeatureOut) {
            if (next >= commands.size()) {
                problem = QStringLiteral("more command reports than commands decoded");
                return std::nullopt;
            }
            s.sent.append({commands[next++].block[0], 0, 0});
        } else if (e.kind == r8sim::Kind::Output && !s.sent.isEmpty()) {
            ++s.sent.last().bulkReports;
        }
    }
    if (next != commands.size()) {
        problem = QStringLiteral("commands decoded without a command report");
        return std::nullopt;
    }
    for (Sent& c : s.sent) {
        const std::optional<double> waits = mandatedMs(c.code, c.bulkReports);
        if (!waits) {
            problem = QStringLiteral("no single row of the set table for %1H").arg(c.code, 0, 16);
            return std::nullopt;
        }
        c.mandatedMs = *waits;
        s.mandatedMs += *waits;
    }
    s.wireEmpty = first < 0;
    s.firstReportMs = first < 0 ? 0 : first - focusMs;
    s.totalMs = last < 0 ? 0 : last - focusMs;
    return s;
}

class Desktop {
public:
    ~Desktop()
    {
        if (display)
            XCloseDisplay(display);
        if (wm.state() != QProcess::NotRunning) {
            wm.terminate();
            if (!wm.waitForFinished(3000)) {
                wm.kill();
                wm.waitForFinished(3000);
            }
        }
    }

    QString start(const QStringList& instances)
    {
        for (const char* tool : {"Xvfb", "openbox"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return QStringLiteral("%1 is not installed: run scripts/install-deps")
                    .arg(QLatin1String(tool));
        }
        if (!xvfb.start())
            return QStringLiteral("Xvfb did not start");
        display = XOpenDisplay(nullptr);
        if (!display)
            return QStringLiteral("cannot open %1").arg(xvfb.display());
        // Mapped before the window manager, which takes them over as it starts.
        for (const QString& instance : instances) {
            const QByteArray name = instance.toLatin1();
            QByteArray windowClass = name;
            windowClass[0] = char(std::toupper(windowClass[0]));
            const Window w =
                XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
            XClassHint hint{const_cast<char*>(name.constData()),
                            const_cast<char*>(windowClass.constData())};
            XSetClassHint(display, w, &hint);
            XStoreName(display, w, name.constData());
            XMapWindow(display, w);
            windows.insert(instance, w);
        }
        XFlush(display);
        wm.setStandardOutputFile(QProcess::nullDevice());
        wm.setStandardErrorFile(QProcess::nullDevice());
        wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!wm.waitForStarted())
            return QStringLiteral("openbox did not start");
        const bool allManaged = waitFor(
            [this] {
                for (Window w : std::as_const(windows)) {
                    if (!managedByWindowManager(display, w))
                        return false;
                }
                return true;
            },
            20000);
        return allManaged ? QString() : QStringLiteral("openbox did not take the windows");
    }

    // Asks the window manager to activate the window, as a pager does.
    void activate(const QString& instance)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = windows.value(instance);
        e.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2; // from a pager: honoured whatever the focus policy
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureNotifyMask | SubstructureRedirectMask, &e);
        XFlush(display);
    }

private:
    XvfbServer xvfb;
    QProcess wm;
    Display* display = nullptr;
    QHash<QString, Window> windows;
};

// The profiles: the shipped defaults, and copies with the case's settings changed.
bool writeProfile(const QString& setting, int number,
                  const QList<std::pair<QString, QString>>& changes)
{
    const QString file = setting + QStringLiteral("/p%1.bin").arg(number);
    QFile::remove(file);
    if (!QFile::copy(setting + QStringLiteral("/pD.bin"), file))
        return false;
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QSettings s(file, QSettings::IniFormat);
    for (const auto& [key, value] : changes) {
        // Lists as the program writes them, so they read back as lists.
        const QStringList items = value.split(QStringLiteral(", "));
        s.setValue(key, items.size() > 1 ? QVariant(items) : QVariant(value));
    }
    s.sync();
    return s.status() == QSettings::NoError;
}

struct Case {
    const char* name;
    QString window;
    int profile; // 1..10
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const Clock::time_point beforeReset = Clock::now();
    r8sim::reset();
    simStart = beforeReset + (Clock::now() - beforeReset) / 2;
    r8sim::attach(r8sim::Device::Mouse);

    QTemporaryDir tmp;
    const QString modules = tmp.filePath(QStringLiteral("modules"));
    const QString setting = modules + QStringLiteral("/setting");
    QDir().mkpath(setting);
    QDir().mkpath(modules + QStringLiteral("/macro"));
    QDir().mkpath(modules + QStringLiteral("/gun"));
    for (const char* name : {"pD.bin", "apConfigD.bin"})
        QFile::copy(QStringLiteral(R8_SOURCE_DIR "/modules/setting/") + QLatin1String(name),
                    setting + QLatin1Char('/') + QLatin1String(name));
    const QDir guns(QStringLiteral(R8_SOURCE_DIR "/modules/gun"));
    for (const QString& name : guns.entryList(QDir::Files))
        QFile::copy(guns.filePath(name), modules + QStringLiteral("/gun/") + name);
    qputenv("R8_AGENT_DIR", QFile::encodeName(tmp.path()));
    qputenv("R8_DEVICE_LOCK", QFile::encodeName(tmp.filePath(QStringLiteral("device.lock"))));

    using Key = std::pair<QString, QString>;
    const QList<Key> rate{{"sensor/reportRate_R8", "1"}};
    const QList<Key> typical{{"sensor/reportRate_R8", "1"},
                             {"sensor/dpi_R8", "400, 800, 1600, 3200, 0, 0, 0, 0"},
                             {"color_R8/ledEffect", "1, 5, 3"}};
    const QList<Key> everything{
        {"keydefine_R8/0", "1, 0, 241, 0"},
        {"keydefine_R8/1", "1, 0, 240, 0"},
        {"keydefine_R8/12", "1, 0, 244, 0"},
        {"sensor/reportRate_R8", "1"},
        {"sensor/dpi_R8", "400, 800, 1600, 3200, 0, 0, 0, 0"},
        {"sensor/stage_R8", "3"},
        {"color_R8/type0", "0, 255, 0, 0, 0, 255, 0, 255, 0, 255, 0, 255, 255, 255, 0, 0, 255, "
                           "255, 255, 255, 255, 255, 0, 0"},
        {"color_R8/type1", "0, 0, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 255, 255, 0, 0, 255, "
                           "255, 255, 255, 255, 0, 0, 0"},
        {"color_R8/type2", "7, 6, 5, 4, 3, 2, 1, 0"},
        {"color_R8/ledEffect", "1, 5, 3"}};
    if (!writeProfile(setting, 1, {}) || !writeProfile(setting, 2, rate) ||
        !writeProfile(setting, 3, typical) || !writeProfile(setting, 4, everything) ||
        !writeProfile(setting, 5, {})) {
        std::printf("cannot write the profiles in %s\n", qPrintable(setting));
        return 1;
    }
    const Case cases[] = {{"one setting (report rate)", QStringLiteral("r8rate"), 2},
                          {"typical (DPI, rate, effect)", QStringLiteral("r8typical"), 3},
                          {"everything, key matrix too", QStringLiteral("r8all"), 4},
                          {"equal profile", QStringLiteral("r8same"), 5}};
    {
        QFile rules(setting + QStringLiteral("/rules.conf"));
        if (!rules.open(QIODevice::WriteOnly))
            return 1;
        rules.write("enabled = yes\nr8base = 1\n");
        for (const Case& c : cases)
            rules.write(QStringLiteral("%1 = %2\n").arg(c.window).arg(c.profile).toUtf8());
    }

    Desktop desktop;
    QStringList windows{QStringLiteral("r8base")};
    for (const Case& c : cases)
        windows << c.window;
    if (const QString problem = desktop.start(windows); !problem.isEmpty()) {
        std::printf("no desktop to switch on: %s\n", qPrintable(problem));
        return 2;
    }

    r8::cli::Environment env;
    env.modulesDir = modules;
    env.link.apConfigPath = setting + QStringLiteral("/apConfig.bin");
    env.link.lockDir = tmp.path();
    LogTap tap;
    QTextStream log(&tap);
    r8::cli::Agent agent(
        env, {}, [] { return r8::ActiveWindowSource::create(r8::DesktopBackend::X11); }, log);
    if (const QString problem = agent.start(); !problem.isEmpty()) {
        std::printf("the agent did not start: %s\n", qPrintable(problem));
        return 1;
    }
    if (!waitFor([&] { return agent.state().following == QLatin1String("following"); }, 20000) ||
        !agent.state().mouse) {
        std::printf("the agent does not follow the desktop or has no mouse (%s, mouse %s)\n",
                    qPrintable(agent.state().following), agent.state().mouse ? "yes" : "no");
        for (const auto& line : tap.lines)
            std::printf("  %s\n", qPrintable(line.text));
        return 1;
    }

    // One switch: the focus moves, the agent logs the switch, the wire is read.
    const QRegularExpression switchedLine(
        QStringLiteral(R"(-> profile (\d+): .* \((\w[\w-]*), (\d+) ms\)$)"));
    auto switchTo = [&](const QString& window, int profile, QString& problem) {
        spin(100); // the previous switch's last ready report is in
        r8sim::clearWire();
        r8sim::clearCommands();
        const qsizetype logged = tap.lines.size();
        const double focus = simNowMs();
        desktop.activate(window);
        std::optional<QRegularExpressionMatch> match;
        double loggedAt = 0;
        waitFor(
            [&] {
                for (qsizetype i = logged; i < tap.lines.size(); ++i) {
                    const QRegularExpressionMatch m = switchedLine.match(tap.lines.at(i).text);
                    if (m.hasMatch() && m.captured(1).toInt() == profile) {
                        match = m;
                        loggedAt = tap.lines.at(i).simMs;
                        return true;
                    }
                }
                return false;
            },
            10000);
        if (!match) {
            problem = QStringLiteral("no switch to profile %1 logged").arg(profile);
            return std::optional<Switch>();
        }
        std::optional<Switch> s = readWire(focus, problem);
        if (s) {
            s->outcome = match->captured(2);
            s->agentMs = match->captured(3).toDouble();
            s->loggedMs = loggedAt - focus;
            if (s->wireEmpty)
                s->totalMs = loggedAt - focus; // nothing on the wire: until the agent was done
        }
        return s;
    };

    // Whatever was in front when the agent came switches first; then a known start.
    spin(1500);
    QString problem;
    const bool rateInFront = agent.state().app.contains(QStringLiteral("r8rate"));
    if (!switchTo(rateInFront ? QStringLiteral("r8typical") : QStringLiteral("r8rate"),
                  rateInFront ? 3 : 2, problem) ||
        !switchTo(QStringLiteral("r8base"), 1, problem)) {
        std::printf("the first switches failed: %s\n", qPrintable(problem));
        return 1;
    }

    std::printf("profile switch on alt-tab: focus change (_NET_ACTIVE_WINDOW to openbox on Xvfb, "
                "the X11 source in the agent)\nto the last report on the wire, read-back "
                "included; %d rounds there and back per case, %d ms coalescing included\n",
                kRounds, kCoalesceMs);
    std::printf("%-28s %8s %8s %9s %9s %9s %8s %8s  %s\n", "case", "median", "worst", "mandated",
                "over med", "over max", "1st rpt", "agent", "commands (per switch)");
    bool allMet = true;
    std::vector<double> reachedAgent, agentToFirst; // the focus change in the agent; then waits
    for (const Case& c : cases) {
        std::vector<double> total, over, first, agentOwn;
        Switch example;
        bool same = true, saved = true;
        for (int round = 0; round < 2 * kRounds; ++round) {
            const bool there = round % 2 == 0;
            const std::optional<Switch> s = switchTo(there ? c.window : QStringLiteral("r8base"),
                                                     there ? c.profile : 1, problem);
            if (!s) {
                std::printf("%s: %s\n", c.name, qPrintable(problem));
                for (qsizetype i = std::max<qsizetype>(0, tap.lines.size() - 5);
                     i < tap.lines.size(); ++i)
                    std::printf("  %s\n", qPrintable(tap.lines.at(i).text));
                return 1;
            }
            if (round == 0)
                example = *s;
            same = same && codes(s->sent, true) == codes(example.sent, true) &&
                   s->mandatedMs == example.mandatedMs;
            saved = saved && s->outcome == QLatin1String("saved");
            total.push_back(s->totalMs);
            over.push_back(s->totalMs - s->mandatedMs);
            first.push_back(s->firstReportMs);
            agentOwn.push_back(s->agentMs);
            // The agent's own figure counts whole milliseconds: these are good to about 1 ms.
            reachedAgent.push_back(s->loggedMs - s->agentMs);
            if (!s->wireEmpty)
                agentToFirst.push_back(s->firstReportMs - (s->loggedMs - s->agentMs));
        }
        const bool equal = c.profile == 5;
        const double goal = goalOverMs(example.sent);
        const bool met = saved && same &&
                         (equal ? example.sent.isEmpty()
                                : bench::median(over) <= goal && !example.sent.isEmpty());
        allMet = allMet && met;
        std::printf("%-28s %6.1f ms %6.1f ms %6.1f ms %+7.1f ms %+7.1f ms %6.1f ms %6.0f ms  "
                    "sets: %s; reads: %s  %s\n",
                    c.name, bench::median(total), *std::max_element(total.begin(), total.end()),
                    example.mandatedMs, bench::median(over),
                    *std::max_element(over.begin(), over.end()), equal ? 0.0 : bench::median(first),
                    bench::median(agentOwn), qPrintable(codes(example.sent, true)),
                    qPrintable(codes(example.sent, false)),
                    met      ? "goal met"
                    : !saved ? "NOT SAVED"
                    : !same  ? "SWITCHES DIFFER"
                    : equal  ? "SENT SOMETHING"
                             : "GOAL MISSED");
        if (c.profile != 5) {
            QStringList detail;
            for (const Sent& s : example.sent) {
                if (s.code < 0x80)
                    detail << QStringLiteral("%1H %2 ms%3")
                                  .arg(QString::number(s.code, 16)
                                           .toUpper()
                                           .rightJustified(2, QLatin1Char('0')))
                                  .arg(s.mandatedMs)
                                  .arg(s.bulkReports
                                           ? QStringLiteral(" (%1 bulk)").arg(s.bulkReports)
                                           : QString());
            }
            std::printf("  %-26s mandated: %s; goal: at most %+.0f ms over\n", "",
                        qPrintable(detail.join(QStringLiteral(", "))), goal);
        } else {
            std::printf("  %-26s nothing on the wire; time until the agent logged the switch\n",
                        "");
        }
    }
    std::printf("1st rpt: focus change to the switch's first report; agent: the agent's own "
                "figure, from the source's report to the read-back's end\n");
    std::printf("the coalescing: the switcher waits %d ms for a further change before it reads "
                "a profile; that much of \"1st rpt\", \"agent\" and every overhead above is "
                "the coalescing. The focus change reached the agent after %.1f ms (median of all "
                "switches), its first report went out %.1f ms later (the coalescing, reading both "
                "profiles and the reads a DPI change needs first start there)\n",
                kCoalesceMs, bench::median(reachedAgent), bench::median(agentToFirst));
    std::printf("goal: over the mandated waits (median) at most the coalescing + %.0f ms per "
                "command + %.0f ms; nothing sent for an equal profile: %s\n",
                kPerCommandMs, kFocusAndFilesMs, allMet ? "goal met" : "GOAL MISSED");
    const std::vector<std::string> violations = r8sim::violations();
    for (const auto& v : violations)
        std::printf("  violation: %s\n", v.c_str());
    agent.stop(QStringLiteral("done"));
    return allMet && violations.empty() ? 0 : 1;
}
