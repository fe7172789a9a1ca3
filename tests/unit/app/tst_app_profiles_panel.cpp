/*
 * Tests the rules panel against a temporary rules file, a fake desktop and real service commands.
 * makePanel builds each panel from the fixture's fields: the rules path, a factory that makes a
 * FakeSource and keeps it in made, the utility's own names, a getter that returns profileNow, and
 * a service command. init resets those fields before every row, so a test sets onStart,
 * startStatus, inFront or profileNow before it calls makePanel. The tests then drive the fake
 * desktop through made and compare what the panel lists with what rules.conf holds.
 */
#include "active_window_source.h"
#include "agent_state.h"
#include "app_profiles_panel.h"
#include "app_rules.h"

#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using r8::ActiveApp;
using r8::ActiveWindowSource;
using State = r8::ActiveWindowSource::State;

namespace {

// A desktop the test drives: what start() finds, and each switch it reports afterwards.
class FakeSource : public ActiveWindowSource {
public:
    // The start state, its status and the app in front are copied when the factory runs, so later
    // changes to the fixture's fields do not reach a source that already exists.
    FakeSource(State onStart, QString status, ActiveApp inFront)
        : ActiveWindowSource(r8::DesktopBackend::X11, nullptr), onStart(onStart),
          status(std::move(status)), inFront(std::move(inFront))
    {
    }
    // Sets the state first, then reports the app in front. It returns true for Following and for
    // NotReported, so a desktop that has not yet published its active window still counts as
    // started; Unavailable returns false.
    bool start() override
    {
        setState(onStart, status);
        // An empty ActiveApp, as in rows whose atStart is ActiveApp(), reports nothing at start.
        if (onStart == State::Following && !inFront.isEmpty())
            report(inFront);
        return onStart == State::Following || onStart == State::NotReported;
    }
    void stop() override
    {
        // The current app is cleared before the state becomes Stopped, with an empty status.
        clearCurrent();
        setState(State::Stopped, {});
    }
    // Lets a test drive the desktop: a later switch to app, a move to Following with no status, or
    // the desktop lost with a reason.
    void activate(const ActiveApp& app) { report(app); }
    void follow() { setState(State::Following, {}); }
    void lose(const QString& why) { reportDesktopGone(why); }

private:
    State onStart;
    QString status;
    ActiveApp inFront;
};

// Only the backend, instance and class are set; wayland() below sets only the appId.
ActiveApp x11(const QString& instance, const QString& windowClass)
{
    ActiveApp app;
    app.backend = r8::DesktopBackend::X11;
    app.instance = instance;
    app.windowClass = windowClass;
    return app;
}

ActiveApp wayland(const QString& appId)
{
    ActiveApp app;
    app.backend = r8::DesktopBackend::Wlroots;
    app.appId = appId;
    return app;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty bytes, so a rules file that was never written
    // parses to no rules.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& text)
{
    // QSaveFile writes a temporary file and renames it over the path on commit, so the panel's
    // watch never sees a half-written file. A failed QVERIFY here returns only from this helper.
    QSaveFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    QVERIFY(f.commit());
}

// Gives the panel's list in the same "app=profile" form as fileRulesText, e.g. {app: firefox,
// profile: 4} and {app: "my editor", profile: 0} give "firefox=4,my editor=0", so the two can be
// compared as strings.
QString rulesText(const QVariantList& rules)
{
    QStringList out;
    for (const QVariant& r : rules)
        out << QStringLiteral("%1=%2")
                   .arg(r.toMap().value("app").toString())
                   .arg(r.toMap().value("profile").toInt());
    return out.join(',');
}

QString fileRulesText(const QString& path)
{
    const r8::RulesRead read = r8::parseRules(readAll(path));
    QStringList out;
    for (const r8::AppRule& r : read.rules.rules)
        out << QStringLiteral("%1=%2").arg(r.app).arg(r.profile);
    return out.join(',');
}

} // namespace

Q_DECLARE_METATYPE(QList<ActiveApp>)

class AppProfilesPanelTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString rulesPath;
    int profileNow = 0;
    State onStart = State::Following;
    QString startStatus;
    ActiveApp inFront;
    // A QPointer, so it becomes null once the panel destroys the source; the learn test waits for
    // this.
    QPointer<FakeSource> made;

    std::unique_ptr<AppProfilesPanel> makePanel(QStringList service = {})
    {
        // /bin/true succeeds without doing anything, so panels that never start the agent need no
        // real service manager.
        if (service.isEmpty())
            service = {QStringLiteral("/bin/true")};
        return std::make_unique<AppProfilesPanel>(
            rulesPath,
            [this] {
                auto source = std::make_unique<FakeSource>(onStart, startStatus, inFront);
                made = source.get();
                return std::unique_ptr<ActiveWindowSource>(std::move(source));
            },
            QStringList{QStringLiteral("r8config"), QStringLiteral("io.example.r8config")},
            [this] { return profileNow; }, service);
    }

private slots:
    void init()
    {
        // Each data row gets its own file, with spaces in the tag replaced, e.g. row "x11 class"
        // uses rules-x11_class.conf. The folder is shared by every test, so a leftover file is
        // removed first.
        rulesPath = dir.filePath(QStringLiteral("rules-%1.conf").arg(QTest::currentDataTag()))
                        .replace(' ', '_');
        QFile::remove(rulesPath);
        profileNow = 0;
        onStart = State::Following;
        startStatus.clear();
        inFront = {};
        // Set before each panel is made, so the agent's state files sit inside the temporary
        // folder.
        qputenv("R8_AGENT_DIR", dir.filePath(QStringLiteral("agent")).toUtf8());
    }

    // Every edit the panel makes is in rules.conf, and what it lists is what the file holds.
    void editsReachTheFile()
    {
        auto panel = makePanel();
        QCOMPARE(panel->rules(), QVariantList());
        QVERIFY(!panel->enabled());
        QCOMPARE(panel->defaultProfile(), -1);

        // Traced: firefox=1, Steam=9 and "my editor"=0 are added. firefox is then set to 4 and
        // keeps its first place. Profile 10 is refused, so 0..9 is the range here. Removing
        // "steam" drops Steam, which leaves firefox=4,my editor=0.
        panel->setRuleProfile(QStringLiteral("firefox"), 1);
        panel->setRuleProfile(QStringLiteral("Steam"), 9);
        panel->setRuleProfile(QStringLiteral("my editor"), 0);
        panel->setRuleProfile(QStringLiteral("firefox"), 4);  // chosen again: replaced in place
        panel->setRuleProfile(QStringLiteral("firefox"), 10); // out of range: nothing changes
        panel->removeRule(QStringLiteral("steam"));           // matched without regard to case
        panel->setEnabled(true);
        panel->setDefaultProfile(2);
        QCOMPARE(fileRulesText(rulesPath), QStringLiteral("firefox=4,my editor=0"));
        QCOMPARE(rulesText(panel->rules()), QStringLiteral("firefox=4,my editor=0"));
        const r8::RulesRead read = r8::parseRules(readAll(rulesPath));
        QVERIFY(read.errors.isEmpty());
        QVERIFY(read.rules.enabled);
        QCOMPARE(read.rules.defaultProfile, std::optional<int>(2));

        // -1 means no default, and the file then holds none.
        panel->setDefaultProfile(-1);
        panel->setEnabled(false);
        QVERIFY(!r8::parseRules(readAll(rulesPath)).rules.defaultProfile.has_value());
        QVERIFY(!r8::parseRules(readAll(rulesPath)).rules.enabled);
        QVERIFY(!panel->writeFailed());
    }

    // An edit that cannot be written is said, and the rules shown stay those of the file.
    void unwritableFileIsSaid()
    {
        rulesPath = dir.filePath(QStringLiteral("no-such-folder-file"));
        writeAll(rulesPath, "x = 1\n");
        // The path's parent is an ordinary file, so the folder cannot be made and every write
        // fails.
        rulesPath += QStringLiteral("/rules.conf"); // a folder that is a file cannot be made
        auto panel = makePanel();
        panel->setRuleProfile(QStringLiteral("firefox"), 1);
        QVERIFY(panel->writeFailed());
        QCOMPARE(panel->rules(), QVariantList());
    }

    // The next application in front gets a rule with the current profile; the utility's own
    // window, the desktop itself and what was in front when the capture began do not.
    void learnNextTakesTheNextOtherApplication_data()
    {
        QTest::addColumn<ActiveApp>("atStart");
        QTest::addColumn<QList<ActiveApp>>("switches");
        QTest::addColumn<QString>("learned");
        QTest::newRow("x11 class")
            << ActiveApp() << QList<ActiveApp>{x11("navigator", "firefox")} << "firefox";
        // The start app, case variants of the utility's own name and an empty app are all passed
        // over. Gimp is learned by its class, not its instance.
        QTest::newRow("own window first")
            << x11("r8config", "r8config")
            << QList<ActiveApp>{x11("R8CONFIG", "R8config"), ActiveApp(), x11("gimp", "Gimp")}
            << "Gimp";
        QTest::newRow("own desktop file name")
            << ActiveApp()
            << QList<ActiveApp>{wayland("IO.example.R8Config"), wayland("org.kde.dolphin")}
            << "org.kde.dolphin";
        QTest::newRow("in front before the press")
            << x11("steam", "Steam")
            << QList<ActiveApp>{x11("r8config", "r8config"), x11("steam", "Steam")} << "Steam";
        // With an empty class, the instance is what is learned.
        QTest::newRow("instance only")
            << ActiveApp() << QList<ActiveApp>{x11("xterm", "")} << "xterm";
        // Only the utility's own window comes to the front, so nothing is learned and the capture
        // keeps waiting.
        QTest::newRow("none yet") << x11("navigator", "firefox")
                                  << QList<ActiveApp>{x11("r8config", "r8config")} << "";
    }
    void learnNextTakesTheNextOtherApplication()
    {
        QFETCH(ActiveApp, atStart);
        QFETCH(QList<ActiveApp>, switches);
        QFETCH(QString, learned);
        inFront = atStart;
        // The learned rule takes the current profile, so every learned row expects "=6".
        profileNow = 6;
        auto panel = makePanel();
        QSignalSpy learnSpy(panel.get(), &AppProfilesPanel::learnChanged);
        panel->learnNext();
        QVERIFY(panel->learning());
        QVERIFY(made);
        for (const ActiveApp& app : switches) {
            // The check is repeated on each switch because the panel may drop the source after it
            // learns, and later switches then go nowhere.
            if (made)
                made->activate(app);
        }
        QCOMPARE(panel->learning(), learned.isEmpty());
        QCOMPARE(panel->learnedApp(), learned);
        QCOMPARE(fileRulesText(rulesPath),
                 learned.isEmpty() ? QString() : learned + QStringLiteral("=6"));
        QCOMPARE(rulesText(panel->rules()), fileRulesText(rulesPath));
        QVERIFY(learnSpy.count() >= 1);
        if (!learned.isEmpty())
            QTRY_VERIFY(made.isNull()); // the desktop is let go of
    }

    // Where the desktop cannot be followed the capture stops with the desktop's own words;
    // where it is not reported yet the capture waits, says why and can be cancelled.
    void learnNextOnDesktopsThatCannotBeFollowed_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("gone");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<QString>("shown");
        const QString nothing = QStringLiteral("This desktop says nothing.");
        // Unavailable fails start(), so the capture ends at once and shows the desktop's status.
        // NotReported starts, waits and shows its status. A followed desktop waits and shows
        // nothing. A desktop lost while waiting ends the capture and shows the reason it gave.
        QTest::newRow("unavailable")
            << int(State::Unavailable) << nothing << false << false << nothing;
        QTest::newRow("not reported")
            << int(State::NotReported) << nothing << false << true << nothing;
        QTest::newRow("followed, in its own words")
            << int(State::Following) << "Following the active window on :1" << false << true << "";
        QTest::newRow("desktop gone while waiting")
            << int(State::Following) << "" << true << false << "The X server went away.";
    }
    void learnNextOnDesktopsThatCannotBeFollowed()
    {
        QFETCH(int, state);
        QFETCH(QString, status);
        QFETCH(bool, gone);
        QFETCH(bool, waiting);
        QFETCH(QString, shown);
        // The column is an int, so it is cast back to State.
        onStart = State(state);
        startStatus = status;
        auto panel = makePanel();
        panel->learnNext();
        if (gone)
            made->lose(QStringLiteral("The X server went away."));
        QCOMPARE(panel->learning(), waiting);
        QCOMPARE(panel->learnStatus(), shown);
        if (waiting) {
            // Followed once the window manager publishes the active window.
            made->follow();
            QCOMPARE(panel->learnStatus(), QString());
            panel->cancelLearning();
            QVERIFY(!panel->learning());
        }
        QCOMPARE(panel->rules(), QVariantList());
        QVERIFY(!QFile::exists(rulesPath));
    }

    // A file edited outside: its changes show; a malformed line is named, and the rules read
    // before stay listed; mended, it is read again.
    void outsideEditsAndMalformedLines()
    {
        // Profiles in the file are one-based and the panel's are zero-based: "firefox = 2" is
        // listed as 1, gimp = 3 as 2 and firefox = 5 as 4.
        writeAll(rulesPath, "enabled = yes\nfirefox = 2\n");
        auto panel = makePanel();
        QSignalSpy changed(panel.get(), &AppProfilesPanel::rulesChanged);
        QCOMPARE(rulesText(panel->rules()), QStringLiteral("firefox=1"));
        QVERIFY(panel->problem().isEmpty());

        writeAll(rulesPath, "enabled = yes\nfirefox = 2\ngimp = 3\n");
        // The outside change reaches the panel asynchronously through its watch, hence QTRY.
        QTRY_COMPARE(rulesText(panel->rules()), QStringLiteral("firefox=1,gimp=2"));

        writeAll(rulesPath, "enabled = yes\nfirefox = 2\ngimp = eleven\n");
        QTRY_VERIFY(panel->problem().contains(QStringLiteral("line 3")));
        QCOMPARE(rulesText(panel->rules()), QStringLiteral("firefox=1,gimp=2"));
        QVERIFY(panel->enabled());

        writeAll(rulesPath, "enabled = yes\nfirefox = 5\n");
        QTRY_VERIFY(panel->problem().isEmpty());
        QCOMPARE(rulesText(panel->rules()), QStringLiteral("firefox=4"));
        // At least three changes, not an exact count, since the watch may report one edit more
        // than once.
        QVERIFY(changed.count() >= 3);
    }

    // The agent's state as it writes it, and whether it runs, from its files.
    void agentStateFromItsFiles()
    {
        auto panel = makePanel();
        // With no agent files, running is false and the profile is -1.
        QCOMPARE(panel->agent().value("running").toBool(), false);
        QCOMPARE(panel->agent().value("profile").toInt(), -1);

        r8::AgentStateWriter writer;
        // The claim makes the agent count as running; release() below turns running false again.
        QVERIFY(writer.claim());
        r8::AgentState state;
        state.desktop = QStringLiteral("x11");
        state.following = QStringLiteral("following");
        state.app = {QStringLiteral("navigator"), QStringLiteral("firefox")};
        state.profile = 3;
        state.outcome = QStringLiteral("no-answer");
        state.detail = QStringLiteral("the mouse did not answer");
        QVERIFY(writer.write(state));
        QTRY_COMPARE(panel->agent().value("profile").toInt(), 3);
        const QVariantMap agent = panel->agent();
        QCOMPARE(agent.value("running").toBool(), true);
        QCOMPARE(agent.value("desktop").toString(), QStringLiteral("x11"));
        QCOMPARE(agent.value("following").toString(), QStringLiteral("following"));
        QCOMPARE(agent.value("app").toString(), QStringLiteral("navigator"));
        QCOMPARE(agent.value("outcome").toString(), QStringLiteral("no-answer"));
        QCOMPARE(agent.value("detail").toString(), QStringLiteral("the mouse did not answer"));

        // A torn file reads as no state; the agent still runs.
        writeAll(r8::agentStatePath(), "{\"desktop\": \"x1");
        QTRY_COMPARE(panel->agent().value("profile").toInt(), -1);
        QCOMPARE(panel->agent().value("running").toBool(), true);

        writer.release();
        QTRY_COMPARE(panel->agent().value("running").toBool(), false);
    }

    // Starting and stopping the agent's service: the command it runs, and its failure said.
    void serviceCommandOutcome_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("detail");
        const QString sh = QStringLiteral("/bin/sh");
        // The script writes the arguments the panel appends into the file named by $0, the args
        // path given after the script. The started row then expects "enable --now
        // r8config-agent.service".
        const QString record = QStringLiteral("echo \"$@\" > \"$0\"");
        QTest::newRow("started") << QStringList{sh, "-c", record, dir.filePath("args")} << true
                                 << "started"
                                 << "";
        QTest::newRow("stopped") << QStringList{sh, "-c", record, dir.filePath("args")} << false
                                 << "stopped"
                                 << "";
        // A failure's detail is its stderr text, or its exit code when it prints nothing (4 here).
        // A program that does not exist gives the path it was asked to run.
        QTest::newRow("failing") << QStringList{sh, "-c",
                                                "echo 'Failed to connect to bus' >&2; exit 1"}
                                 << true << "failed"
                                 << "Failed to connect to bus";
        QTest::newRow("silent failure") << QStringList{sh, "-c", "exit 4"} << true << "failed"
                                        << "4";
        QTest::newRow("missing") << QStringList{dir.filePath("no-systemctl"), "--user"} << true
                                 << "missing" << dir.filePath("no-systemctl");
    }
    void serviceCommandOutcome()
    {
        QFETCH(QStringList, command);
        QFETCH(bool, start);
        QFETCH(QString, outcome);
        QFETCH(QString, detail);
        // Removed first, so a record left by an earlier row cannot make a later row pass.
        QFile::remove(dir.filePath("args"));
        auto panel = makePanel(command);
        if (start)
            panel->startAgent();
        else
            panel->stopAgent();
        // The command runs as a separate process, so the test waits until the panel is no longer
        // busy.
        QTRY_VERIFY(!panel->serviceBusy());
        QCOMPARE(panel->serviceOutcome(), outcome);
        QCOMPARE(panel->serviceDetail(), detail);
        if (outcome == QLatin1String("started") || outcome == QLatin1String("stopped")) {
            QCOMPARE(readAll(dir.filePath("args")).trimmed(),
                     QByteArray(start ? "enable" : "disable") + " --now r8config-agent.service");
        }
    }
};

// No GUI application is needed, since the panel is tested without a window.
QTEST_GUILESS_MAIN(AppProfilesPanelTest)

#include "tst_app_profiles_panel.moc"
