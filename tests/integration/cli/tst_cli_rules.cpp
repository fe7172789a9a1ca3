// r8ctl rules: the rules file as r8ctl edits and lists it, the application in front, and what
// the agent last did.
#include "cli_fixture.h"

#include "agent_state.h"
#include "exit_codes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace cli_test;

namespace {

// A desktop that reports one application, or none, or cannot be followed at all.
class FakeDesktop : public r8::ActiveWindowSource {
public:
    // The base gets the X11 backend and no parent; the rows of applicationInFront expect "x11" as
    // the desktop in the output line and "x11: " before every error.
    FakeDesktop(r8::ActiveApp app, bool followable)
        : ActiveWindowSource(r8::DesktopBackend::X11, nullptr), app(std::move(app)),
          followable(followable)
    {
    }
    // An unfollowable desktop reports Unavailable with a reason and returns false, which the
    // "cannot be followed" row expects as the Unfollowable exit code and that reason. A followable
    // one enters Following and reports straight from start(), unless the application is empty: an
    // empty ActiveApp means no window in front, and then nothing is ever reported.
    bool start() override
    {
        if (!followable) {
            setState(State::Unavailable, QStringLiteral("the window manager does not publish "
                                                        "the active window"));
            return false;
        }
        setState(State::Following, {});
        if (!app.isEmpty())
            report(app);
        return true;
    }
    void stop() override
    {
        // Besides the Stopped state, the last reported application is dropped, so a stopped source
        // has nothing current.
        setState(State::Stopped, {});
        clearCurrent();
    }

private:
    r8::ActiveApp app;
    bool followable;
};

// An unreadable file gives an empty array, so the text checks below fail with an empty message
// instead of stopping the test.
QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class CliRulesTest : public QObject {
    Q_OBJECT

    QTemporaryDir agentDir;

private slots:
    void initTestCase()
    {
        QVERIFY(agentDir.isValid());
        // Set once for every test function; the directory lives as long as the test object, and
        // until a writer claims it the listing reports the agent as not running, as editAndList
        // checks first.
        qputenv("R8_AGENT_DIR", QFile::encodeName(agentDir.path()));
    }

    // Edits land in the file a person reads; the list shows them and the agent's state.
    void editAndList()
    {
        Rig rig;
        const QString file = rig.path("setting/rules.conf");
        // "FIREFOX" is added after "firefox", and the file check expects only "FIREFOX = 3": an
        // add whose name differs from an existing rule only in letter case replaces that rule,
        // spelling and profile both. The name with a space is written in double quotes.
        for (const QStringList& args : {QStringList{"rules", "add", "firefox", "2"},
                                        {"rules", "add", "My Game", "10"},
                                        {"rules", "add", "FIREFOX", "3"},
                                        {"rules", "default", "1"},
                                        {"rules", "on"}})
            QCOMPARE(rig.run(args).code, int(r8::cli::Ok));
        const QByteArray text = contents(file);
        QVERIFY2(text.contains("FIREFOX = 3\n") && !text.contains("firefox") &&
                     text.contains("\"My Game\" = 10\n") && text.contains("default = 1\n") &&
                     text.contains("enabled = yes\n"),
                 text.constData());

        const Result listed = rig.run({"rules"});
        QCOMPARE(listed.code, int(r8::cli::Ok));
        // The listing prints names without quotes, each followed by a tab and its profile, after
        // the switching and default lines, and ends with the agent line.
        QCOMPARE(listed.out, QString("switching: on\ndefault: 1\nFIREFOX\t3\nMy Game\t10\n"
                                     "agent: not running (systemctl --user enable --now "
                                     "r8config-agent.service starts it)\n"));

        r8::AgentStateWriter agent;
        // A claimed writer makes the listing report the agent as running; claim() has to succeed
        // before write() publishes the state.
        QVERIFY(agent.claim());
        r8::AgentState state;
        state.desktop = "wlroots";
        state.following = "following";
        state.app = {"firefox"};
        state.profile = 2;
        state.outcome = "saved";
        state.mouse = true;
        QVERIFY(agent.write(state));
        const QJsonObject json =
            QJsonDocument::fromJson(rig.run({"--json", "rules"}).out.toUtf8()).object();
        QCOMPARE(json.value("default").toInt(), 1);
        // Two rules, not three, because FIREFOX replaced firefox.
        QCOMPARE(json.value("rules").toArray().size(), 2);
        QCOMPARE(json.value("agent").toObject().value("running").toBool(), true);
        QCOMPARE(json.value("agent").toObject().value("state").toObject().value("profile").toInt(),
                 2);
        // The text line shows the desktop, the following word, the application, "profile 3" and
        // the outcome in brackets.
        QVERIFY(rig.run({"rules"}).out.endsWith(
            "agent: running, wlroots following; last switch: firefox -> profile 3 (saved)\n"));
        agent.release();

        // "Firefox" matches the rule spelled FIREFOX, so removal also ignores letter case.
        QCOMPARE(rig.run({"rules", "remove", "Firefox"}).code, int(r8::cli::Ok));
        QCOMPARE(rig.run({"rules", "default", "none"}).code, int(r8::cli::Ok));
        QCOMPARE(rig.run({"rules", "off"}).code, int(r8::cli::Ok));
        QVERIFY(rig.run({"rules"}).out.startsWith("switching: off\ndefault: none\nMy Game\t10\n"));
        const Result unknown = rig.run({"rules", "remove", "gimp"});
        // Removing a name with no rule is a failure, not a bad-argument error, and the message
        // names the application.
        QCOMPARE(unknown.code, int(r8::cli::Failed));
        QVERIFY2(unknown.err.contains("no rule names gimp"), qPrintable(unknown.err));
    }

    void badArguments_data()
    {
        // Every row must exit with BadArguments. "default all" is checked like an add's profile
        // and gets the same 1-10 message; --desktop is accepted only with 'rules now'.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("profile 11")
            << QStringList{"rules", "add", "a", "11"} << "'11' is not a profile number (1-10)";
        QTest::newRow("add without profile")
            << QStringList{"rules", "add", "a"}
            << "'rules add' takes an application and a profile number";
        QTest::newRow("quote in a name")
            << QStringList{"rules", "add", "a\"b", "1"} << "'a\"b' is not an application name";
        QTest::newRow("unknown word")
            << QStringList{"rules", "frob"} << "'frob' is not add, remove, default, on, off or now";
        QTest::newRow("default word")
            << QStringList{"rules", "default", "all"} << "'all' is not a profile number (1-10)";
        QTest::newRow("desktop with add")
            << QStringList{"rules", "--desktop", "x11", "on"} << "--desktop goes with 'rules now'";
        QTest::newRow("unknown desktop") << QStringList{"rules", "--desktop", "mir", "now"}
                                         << "'mir' is not a desktop (x11, wlroots, kwin, gnome)";
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        Rig rig;
        const Result result = rig.run(args);
        QCOMPARE(result.code, int(r8::cli::BadArguments));
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // None of the rejected commands creates the rules file, so arguments are checked before
        // anything is written.
        QVERIFY(!QFile::exists(rig.path("setting/rules.conf")));
    }

    // A broken line is named; the rules before it are listed and nothing of the file is lost
    // by an edit.
    void malformedFile()
    {
        Rig rig;
        const QString file = rig.path("setting/rules.conf");
        bridge_test::writeFile(file, "enabled = yes\nfirefox = 2\nthis is not a rule\nfoot = 3\n");
        const Result listed = rig.run({"rules"});
        QCOMPARE(listed.code, int(r8::cli::Failed));
        // The listing shows only the rule before the broken line, not foot, still prints the agent
        // line, and the exit code is Failed.
        QVERIFY(listed.out.startsWith("switching: on\ndefault: none\nfirefox\t2\nagent:"));
        QVERIFY2(listed.err.contains(file + ", line 3: expected \"application = profile\""),
                 qPrintable(listed.err));
        QCOMPARE(rig.run({"rules", "add", "gimp", "4"}).code, int(r8::cli::Ok));
        const QByteArray text = contents(file);
        // After the add, the broken line and the rule after it are kept as written, next to the
        // new rule.
        QVERIFY2(text.contains("this is not a rule\nfoot = 3\n") && text.contains("gimp = 4\n"),
                 text.constData());
    }

    void applicationInFront_data()
    {
        // The rule R8Beta added by applicationInFront matches a window whose class is R8Beta and
        // whose instance is r8-beta; only the first row has such a window in front.
        QTest::addColumn<bool>("followable");
        QTest::addColumn<QString>("instance"); // empty: no window in front
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("a rule") << true << "r8-beta" << int(r8::cli::Ok)
                                << "r8-beta R8Beta\tx11\tprofile 2\n"
                                << QString();
        QTest::newRow("no window in front") << true << QString() << int(r8::cli::Failed)
                                            << QString() << "x11: no window is in front";
        QTest::newRow("cannot be followed")
            << false << "r8-beta" << int(r8::cli::Unfollowable) << QString()
            << "x11: the window manager does not publish the active window";
    }
    void applicationInFront()
    {
        QFETCH(bool, followable);
        QFETCH(QString, instance);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        Rig rig;
        QCOMPARE(rig.run({"rules", "add", "R8Beta", "2"}).code, int(r8::cli::Ok));
        r8::ActiveApp app;
        // With an empty instance the ActiveApp stays default-constructed, which FakeDesktop treats
        // as nothing to report.
        if (!instance.isEmpty()) {
            app.backend = r8::DesktopBackend::X11;
            app.instance = instance;
            app.windowClass = "R8Beta";
        }
        rig.activeWindowWaitMs = 50;
        // The factory ignores the desktop name it is given and captures app and followable by
        // reference; rig.run below is called while both are still in scope.
        rig.activeWindow = [&](const QString&) {
            return std::make_unique<FakeDesktop>(app, followable);
        };
        const Result result = rig.run({"rules", "now"});
        QCOMPARE(result.code, code);
        QCOMPARE(result.out, out);
        QVERIFY2(result.err.contains(err), qPrintable(result.err));
    }
};

QTEST_GUILESS_MAIN(CliRulesTest)
#include "tst_cli_rules.moc"
