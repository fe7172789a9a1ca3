// The built r8ctl agent on real desktops (X11 under openbox, a headless sway), with the simulated
// R8 preloaded and shared with every r8ctl the test runs: the focus moves between applications
// and the mouse's wire log must show the target profile's differing settings arriving, and only
// those. The cases where something goes wrong (a broken rules file, a profile without a file, the
// desktop or the mouse going away, a second agent) run through the same running agent.
#include "agent_desktops.h"

#include "scrambler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <set>

#include <csignal>
#include <sys/types.h>

namespace {

constexpr uchar kReportRate = 0x01;
constexpr uchar kDpiStages = 0x11;

struct Run {
    int code = -1;
    QString out;
    QString err;
};

// The mouse's command log as the simulated mouse wrote it, read on from where the test last
// looked. Each process appends its own reports; only the order of lines counts here.
class WireLog {
public:
    explicit WireLog(QString path) : path(std::move(path)) {}

    void skipToEnd() { offset = QFileInfo(path).size(); }

    // The codes of the command blocks the mouse was sent since the last call, in order; a block
    // that does not decode to a valid command gives -1.
    QList<int> newCommands()
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
            return {};
        const QByteArray data = file.readAll();
        const qsizetype end = data.lastIndexOf('\n');
        if (end < 0)
            return {};
        offset += end + 1;
        QList<int> codes;
        for (const QByteArray& line : data.left(end).split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry.value("dev").toString() != "mouse" ||
                entry.value("iface").toString() != "cmd" ||
                entry.value("kind").toString() != "feature_out")
                continue;
            const QByteArray bytes = QByteArray::fromHex(entry.value("hex").toString().toLatin1());
            if (bytes.size() != 9) {
                codes << -1;
                continue;
            }
            std::array<uchar, 8> block{};
            std::copy(bytes.begin() + 1, bytes.end(), block.begin());
            static const std::array<uchar, 8> secrecy = {0, '4', '8', '2', '9', '1', '3', 0};
            USBDataDecipher(block.data(), secrecy.data());
            codes << (r8::commandChecksum(block.data()) == block[7] ? block[0] : -1);
        }
        return codes;
    }

private:
    QString path;
    qint64 offset = 0;
};

// The settings a command list sets (the handshake 00H and the read-backs 80H..FFH excluded).
std::set<int> setCommands(const QList<int>& codes)
{
    std::set<int> set;
    for (int code : codes) {
        if (code != 0 && code < 0x80)
            set.insert(code);
    }
    return set;
}

QString hexList(const QList<int>& codes)
{
    QStringList out;
    for (int code : codes)
        out << (code < 0 ? QStringLiteral("bad") : QString::number(code, 16));
    return out.join(' ');
}

} // namespace

// A step of a test done by a helper: the test ends where the step failed.
#define STEP(...)                                                                                  \
    do {                                                                                           \
        __VA_ARGS__;                                                                               \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// The desktop `name` with its windows, and the agent following it; skipped without the
// desktop's tools.
#define START_ON(name)                                                                             \
    do {                                                                                           \
        desktop = makeDesktop(name);                                                               \
        if (const QString tool = desktop->missingTool(); !tool.isEmpty())                          \
            QSKIP(qPrintable(tool + " is not installed: run scripts/install-deps"));               \
        STEP(startDesktop());                                                                      \
        STEP(startAgent());                                                                        \
    } while (false)

class AgentE2eTest : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString program;
    QString settingDir;
    QByteArray goodRules;
    std::unique_ptr<WireLog> wire;
    std::unique_ptr<AgentDesktop> desktop;
    QProcess agent;
    qint64 logRead = 0;        // how much of the agent's output the test has looked at
    QList<qint64> switchTimes; // ms from each focus request to the last command on the wire

    QString path(const QString& name) const { return tmp.filePath(name); }

    static bool write(const QString& file, const QByteArray& content)
    {
        QFile f(file);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               f.write(content) == content.size();
    }

    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("LD_PRELOAD", R8SIM_PRELOAD);
        e.insert("R8SIM_DEVICES", '@' + path("devices"));
        e.insert("R8SIM_FAULT", '@' + path("fault"));
        e.insert("R8SIM_LOG", path("wire.jsonl"));
        e.insert("R8SIM_STATE", path("state.json"));
        e.insert("R8SIM_SHARED", path("shared"));
        e.insert("R8_DEVICE_LOCK", path("device.lock"));
        e.insert("R8_AGENT_DIR", path("agent"));
        e.insert("TMPDIR", tmp.path());
        e.insert("HOME", tmp.path());
        e.insert("XDG_DATA_HOME", path("data"));
        e.insert("XDG_CONFIG_HOME", path("config"));
        return e;
    }

    Run r8ctl(const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, args);
        Run result;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return result;
        }
        result.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        result.out = QString::fromUtf8(p.readAllStandardOutput());
        result.err = QString::fromUtf8(p.readAllStandardError());
        return result;
    }

    int currentProfile() const
    {
        const Run run = r8ctl({"--json", "profile"});
        return run.code == 0
                   ? QJsonDocument::fromJson(run.out.toUtf8()).object().value("current").toInt()
                   : -1;
    }

    QJsonObject agentState() const
    {
        return QJsonDocument::fromJson(read(path("agent/r8config-agent.json"))).object();
    }

    // The agent's output since the last call.
    QString newLog()
    {
        const QByteArray all = read(path("agent.log"));
        const QString added = QString::fromUtf8(all.mid(logRead));
        logRead = all.size();
        return added;
    }

    QString allLog() const { return QString::fromUtf8(read(path("agent.log"))); }

    QMap<QString, QByteArray> profileHashes() const
    {
        QMap<QString, QByteArray> hashes;
        for (const QString& name : QDir(settingDir).entryList({"p*.bin"}, QDir::Files))
            hashes.insert(name, QCryptographicHash::hash(read(settingDir + '/' + name),
                                                         QCryptographicHash::Sha256));
        return hashes;
    }

    static std::unique_ptr<AgentDesktop> makeDesktop(const QString& name)
    {
        if (name == QLatin1String("x11"))
            return std::make_unique<X11Desktop>();
        return std::make_unique<SwayDesktop>();
    }

    // The desktop with a window of each application; one without a rule is in front.
    void startDesktop()
    {
        QVERIFY(desktop->start());
        QVERIFY(desktop->open("r8-alpha", "alpha-1"));
        QVERIFY(desktop->open("r8-beta", "beta-1"));
        QVERIFY(desktop->open("r8-beta", "beta-2"));
        QVERIFY(desktop->open("r8-gamma", "gamma-1"));
        QVERIFY(desktop->open("r8-delta", "delta-1"));
        QVERIFY(desktop->ready());
        QCOMPARE(desktop->focus("delta-1"), 0);
        QTRY_COMPARE_WITH_TIMEOUT(desktop->focused(), QStringLiteral("delta-1"), 20000);
    }

    void startAgent()
    {
        agent.setProcessEnvironment(environment());
        agent.setStandardOutputFile(path("agent.log"));
        agent.setStandardErrorFile(path("agent.err"));
        logRead = 0;
        agent.start(program, {"agent", "--desktop", desktop->name()});
        QVERIFY(agent.waitForStarted());
        QTRY_VERIFY2_WITH_TIMEOUT(allLog().contains(desktop->name() + ": following"),
                                  qPrintable(allLog()), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(agentState().value("following").toString(),
                                  QStringLiteral("following"), 10000);
        QVERIFY(agentState().value("mouse").toBool());
    }

    // Stops the agent as systemd does; it ends cleanly and takes its state file with it.
    void stopAgent()
    {
        if (agent.state() == QProcess::NotRunning)
            return;
        agent.terminate();
        QVERIFY(agent.waitForFinished(20000));
        QCOMPARE(agent.exitStatus(), QProcess::NormalExit);
        QCOMPARE(agent.exitCode(), 0);
        QVERIFY(!QFile::exists(path("agent/r8config-agent.json")));
        QVERIFY2(allLog().contains("stopped: asked to stop"), qPrintable(allLog()));
        QCOMPARE(QString::fromUtf8(read(path("agent.err"))), QString());
    }

    // Focuses `title` and waits for the agent's switch to `profile` (1..10): the settings the
    // mouse is sent must be exactly `codes`, all on the wire within a second of the focus request
    // (the clock starts before the focus command runs).
    void switchTo(const QString& title, int profile, const std::set<int>& codes)
    {
        wire->skipToEnd();
        newLog();
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(desktop->focus(title), 0);
        QList<int> seen;
        qint64 arrived = -1;
        while (arrived < 0 && clock.elapsed() < 15000) {
            seen += wire->newCommands();
            if (setCommands(seen) == codes)
                arrived = clock.elapsed();
            else
                QTest::qWait(5);
        }
        const QString done = QStringLiteral("-> profile %1: ").arg(profile);
        QString log;
        QTRY_VERIFY_WITH_TIMEOUT((log += newLog()).contains(done), 15000);
        seen += wire->newCommands();
        qInfo("%s -> profile %d: commands [%s] on the wire %lld ms after the focus request",
              qPrintable(title), profile, qPrintable(hexList(seen)), arrived);
        switchTimes << arrived;
        QVERIFY2(log.contains(QStringLiteral("(saved, ")), qPrintable(log));
        QVERIFY2(!seen.contains(-1), qPrintable(hexList(seen)));
        QVERIFY2(setCommands(seen) == codes, qPrintable(hexList(seen)));
        QVERIFY2(
            arrived >= 0 && arrived <= 1000,
            qPrintable(QStringLiteral("the switch reached the mouse after %1 ms").arg(arrived)));
        // The state file follows the log line.
        QTRY_COMPARE_WITH_TIMEOUT(agentState().value("profile").toInt(), profile - 1, 5000);
        QCOMPARE(agentState().value("outcome").toString(), QStringLiteral("saved"));
        QCOMPARE(currentProfile(), profile);
    }

    // Nothing reaches the mouse, and the agent reports no switch, for a while after a change.
    void expectQuiet(const char* what)
    {
        QTest::qWait(1500);
        const QList<int> seen = wire->newCommands();
        QVERIFY2(
            seen.isEmpty(),
            qPrintable(QStringLiteral("%1: [%2] sent").arg(QLatin1String(what), hexList(seen))));
        const QString log = newLog();
        QVERIFY2(!log.contains("-> profile"), qPrintable(log));
    }

    // The protocol violations the shared mouse recorded; its state file must be there.
    QStringList violations() const
    {
        const QJsonObject state = QJsonDocument::fromJson(read(path("state.json"))).object();
        if (!state.contains("mouse"))
            return {"no state of the simulated mouse in " + path("state.json")};
        QStringList out;
        for (const QJsonValue& v : state.value("violations").toArray())
            out << v.toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        // A program folder as the build stages it.
        const QString bin = path("bin");
        settingDir = bin + "/modules/setting";
        QVERIFY(QDir().mkpath(settingDir));
        QVERIFY(QDir().mkpath(bin + "/modules/macro"));
        QVERIFY(QDir().mkpath(bin + "/modules/gun"));
        const QString staged = QStringLiteral(R8_STAGE_DIR "/modules/");
        QVERIFY(QFile::copy(staged + "setting/apConfigD.bin", settingDir + "/apConfigD.bin"));
        QVERIFY(QFile::copy(staged + "setting/apConfigD.bin", settingDir + "/apConfig.bin"));
        QVERIFY(QFile::copy(staged + "setting/pD.bin", settingDir + "/pD.bin"));
        for (const QString& name : QDir(staged + "gun").entryList(QDir::Files))
            QVERIFY(QFile::copy(staged + "gun/" + name, bin + "/modules/gun/" + name));
        program = bin + "/r8ctl";
        QVERIFY(QFile::copy(R8CTL, program));
        QVERIFY(write(path("devices"), "mouse\n"));
        QVERIFY(write(path("fault"), "none\n"));
        wire = std::make_unique<WireLog>(path("wire.jsonl"));

        // Profile 1 as the mouse is (the first setting recorded makes the profile files);
        // profile 2 differs from it in the report rate and the DPI stages only; profile 7 has no
        // file.
        Run run = r8ctl({"rate", "1000"});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        const QByteArray p1 = read(settingDir + "/p1.bin");
        QVERIFY(!p1.isEmpty());
        for (int n = 2; n <= 10; ++n) {
            QFile::remove(settingDir + QStringLiteral("/p%1.bin").arg(n));
            if (n != 7)
                QVERIFY(write(settingDir + QStringLiteral("/p%1.bin").arg(n), p1));
        }
        for (const QStringList& args :
             {QStringList{"profile", "switch", "2"}, QStringList{"rate", "250"},
              QStringList{"dpi", "1", "1000"}, QStringList{"profile", "switch", "1"},
              QStringList{"rules", "add", "r8-alpha", "1"},
              QStringList{"rules", "add", "r8-beta", "2"},
              QStringList{"rules", "add", "r8-gamma", "7"}, QStringList{"rules", "on"}}) {
            run = r8ctl(args);
            QVERIFY2(run.code == 0, qPrintable(args.join(' ') + ": " + run.err));
        }
        QVERIFY(read(settingDir + "/p2.bin") != p1);
        goodRules = read(settingDir + "/rules.conf");
        QVERIFY(goodRules.contains("r8-beta"));
    }

    // Each case starts on profile 1, held by the mouse, with the rules above.
    void init()
    {
        QVERIFY(write(path("devices"), "mouse\n"));
        QVERIFY(write(path("fault"), "none\n"));
        QVERIFY(write(settingDir + "/rules.conf", goodRules));
        const Run run = r8ctl({"profile", "switch", "1"});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QCOMPARE(r8ctl({"diff"}).code, 0);
    }

    void cleanup()
    {
        if (agent.state() != QProcess::NotRunning) {
            agent.kill();
            agent.waitForFinished();
        }
        desktop.reset();
        QVERIFY2(violations().isEmpty(), qPrintable(violations().join('\n')));
    }

    void switchesFollowTheFocus_data()
    {
        QTest::addColumn<QString>("desktopName");
        QTest::newRow("x11") << "x11";
        QTest::newRow("wlroots") << "wlroots";
    }

    void switchesFollowTheFocus()
    {
        QFETCH(QString, desktopName);
        START_ON(desktopName);

        const std::set<int> differing = {kReportRate, kDpiStages};
        switchTimes.clear();
        STEP(switchTo("beta-1", 2, differing));
        STEP(switchTo("alpha-1", 1, differing));
        STEP(switchTo("beta-1", 2, differing));
        QCOMPARE(r8ctl({"diff"}).code, 0);

        // The same application again, in another window or under a new title, is no switch.
        wire->skipToEnd();
        newLog();
        QCOMPARE(desktop->focus("beta-2"), 0);
        QTRY_COMPARE_WITH_TIMEOUT(desktop->focused(), QStringLiteral("beta-2"), 20000);
        QVERIFY(desktop->retitle("beta-2", "beta-renamed"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop->focused(), QStringLiteral("beta-renamed"), 20000);
        STEP(expectQuiet("the same application"));
        QCOMPARE(agentState().value("profile").toInt(), 1);
        STEP(switchTo("alpha-1", 1, differing));
        QStringList times;
        for (qint64 ms : switchTimes)
            times << QString::number(ms);
        qInfo("%s: switches on the wire after %s ms", qPrintable(desktopName),
              qPrintable(times.join(", ")));

        // The desktop goes away: the agent stays, says so, and tries again in vain, without
        // repeating itself at every attempt.
        newLog();
        desktop->kill();
        QTRY_COMPARE_WITH_TIMEOUT(agentState().value("following").toString(),
                                  QStringLiteral("desktop-gone"), 20000);
        // Past two attempts to attach again. (A display number freed here may be taken by
        // another program's X server meanwhile, which the agent would then follow.)
        QTest::qWait(7500);
        QCOMPARE(agent.state(), QProcess::Running);
        if (desktopName == QLatin1String("wlroots")) // sway's socket is the test's own
            QCOMPARE(agentState().value("following").toString(), QStringLiteral("desktop-gone"));
        QStringList lines = newLog().split('\n', Qt::SkipEmptyParts);
        const QString said = lines.join('\n');
        QVERIFY2(lines.removeDuplicates() == 0 && !said.contains(": stopped"), qPrintable(said));
        STEP(stopAgent());
    }

    // A rules file broken while the agent runs: the line is named and the rules read before
    // stay in force (beta keeps profile 2, not the 3 the broken file gives it).
    void malformedRulesKeepTheRulesBefore()
    {
        START_ON("x11");
        newLog();
        QVERIFY(write(settingDir + "/rules.conf",
                      "enabled = yes\nr8-alpha = 1\nr8-beta = 3\nr8-beta == what\n"));
        QTRY_VERIFY_WITH_TIMEOUT(allLog().contains("line 4"), 20000);
        QVERIFY2(allLog().contains("(the rules read before it stay)"), qPrintable(allLog()));
        STEP(switchTo("beta-1", 2, {kReportRate, kDpiStages}));
        STEP(switchTo("alpha-1", 1, {kReportRate, kDpiStages}));
        QCOMPARE(agent.state(), QProcess::Running);
        STEP(stopAgent());
    }

    // A rule naming a profile without a file switches nothing and changes no file.
    void missingProfileIsNotSwitched()
    {
        START_ON("x11");
        // Gone while the agent runs (r8ctl makes missing profiles again when it starts).
        QVERIFY(QFile::remove(settingDir + "/p7.bin"));
        const QMap<QString, QByteArray> before = profileHashes();
        const QByteArray config = read(settingDir + "/apConfig.bin");
        wire->skipToEnd();
        newLog();
        QCOMPARE(desktop->focus("gamma-1"), 0);
        QString log;
        QTRY_VERIFY2_WITH_TIMEOUT((log += newLog()).contains("not switched"), qPrintable(log),
                                  20000);
        QVERIFY2(log.contains("r8-gamma -> profile 7: not switched: profile 7 has no file"),
                 qPrintable(log));
        QTRY_COMPARE_WITH_TIMEOUT(agentState().value("outcome").toString(),
                                  QStringLiteral("failed"), 5000);
        QCOMPARE(currentProfile(), 1);
        STEP(expectQuiet("a profile without a file"));
        QCOMPARE(profileHashes(), before);
        QCOMPARE(read(settingDir + "/apConfig.bin"), config);
        QVERIFY(!QFile::exists(settingDir + "/p7.bin"));
        STEP(switchTo("beta-1", 2, {kReportRate, kDpiStages}));
        STEP(stopAgent());
    }

    // The mouse unplugged before a switch, or while one is under way (its answers slowed down so
    // the unplug falls between its commands): the target becomes current without the mouse, and
    // the mouse gets it when it returns.
    void unpluggedMouseGetsTheProfileOnReturn_data()
    {
        QTest::addColumn<bool>("during");
        QTest::newRow("before the switch") << false;
        QTest::newRow("during the switch") << true;
    }

    void unpluggedMouseGetsTheProfileOnReturn()
    {
        QFETCH(bool, during);
        START_ON("x11");
        wire->skipToEnd();
        newLog();
        if (during) {
            QVERIFY(write(path("fault"), "slow_answer:400\n"));
            QCOMPARE(r8ctl({"list"}).code, 0); // looking for devices plays the fault file
            wire->skipToEnd();
            QCOMPARE(desktop->focus("beta-1"), 0);
            QList<int> seen;
            QTRY_VERIFY_WITH_TIMEOUT(!setCommands(seen += wire->newCommands()).empty(), 20000);
            // Held still, so the unplug falls between the switch's commands, whatever the load.
            QCOMPARE(::kill(pid_t(agent.processId()), SIGSTOP), 0);
            seen += wire->newCommands();
            QVERIFY(write(path("devices"), "none\n"));
            QVERIFY(r8ctl({"list"}).code != 0); // another program's search plays the unplug
            QCOMPARE(::kill(pid_t(agent.processId()), SIGCONT), 0);
            QVERIFY2(setCommands(seen).size() == 1, qPrintable(hexList(seen)));
        } else {
            QVERIFY(write(path("devices"), "none\n"));
            QTRY_VERIFY_WITH_TIMEOUT(!agentState().value("mouse").toBool(), 20000);
            QCOMPARE(desktop->focus("beta-1"), 0);
        }
        QString log;
        QTRY_VERIFY_WITH_TIMEOUT((log += newLog()).contains("-> profile 2: "), 30000);
        QVERIFY2(log.contains("(no-answer, "), qPrintable(log));
        QTRY_COMPARE_WITH_TIMEOUT(agentState().value("outcome").toString(),
                                  QStringLiteral("no-answer"), 5000);
        QCOMPARE(agentState().value("profile").toInt(), 1);
        QCOMPARE(currentProfile(), 2);

        QVERIFY(write(path("fault"), "none\n"));
        QVERIFY(write(path("devices"), "mouse\n"));
        QTRY_VERIFY2_WITH_TIMEOUT(
            (log += newLog()).contains("mouse: profile 2 sent again (saved)"),
            qPrintable(log + r8ctl({"diff"}).out + hexList(wire->newCommands())), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(agentState().value("mouse").toBool(), 5000);
        const Run diff = r8ctl({"diff"});
        QVERIFY2(diff.code == 0, qPrintable(diff.out + diff.err));
        STEP(stopAgent());
    }

    // One agent at a time; GNOME cannot be followed, and the agent says so plainly.
    void secondAgentAndUnfollowableDesktop()
    {
        START_ON("x11");
        const Run second = r8ctl({"agent", "--desktop", "x11"});
        QCOMPARE(second.code, 5);
        QVERIFY2(second.err.contains("another r8ctl agent is running"), qPrintable(second.err));
        QCOMPARE(agent.state(), QProcess::Running);
        QCOMPARE(agentState().value("following").toString(), QStringLiteral("following"));
        STEP(stopAgent());

        const Run gnome = r8ctl({"agent", "--desktop", "gnome"});
        QCOMPARE(gnome.code, 9);
        const QStringList lines = gnome.err.trimmed().split('\n');
        QVERIFY2(lines.size() == 1 && lines[0].startsWith("r8ctl: gnome: "), qPrintable(gnome.err));
        QVERIFY(!QFile::exists(path("agent/r8config-agent.json")));
    }
};

QTEST_GUILESS_MAIN(AgentE2eTest)
#include "agent_e2e_test.moc"
