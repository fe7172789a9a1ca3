// The background agent's state file and lock: what the window and r8ctl read of a running
// agent, and that a killed agent does not look alive.
#include "agent_state.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// All tests share the one temporary folder held in dir; init points R8_AGENT_DIR at it before each
// test.
class AgentStateTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        qputenv("R8_AGENT_DIR", QFile::encodeName(dir.path()));
    }

    void roundTripAndClean()
    {
        QVERIFY(!r8::agentRunning());
        QVERIFY(!r8::readAgentState());
        r8::AgentStateWriter writer;
        // write returns false until claim has succeeded, so no state file appears without the
        // lock.
        QVERIFY(!writer.write(r8::AgentState{})); // nothing is written without the lock
        QVERIFY(writer.claim());
        QVERIFY(r8::agentRunning());
        r8::AgentStateWriter second;
        // While the first writer holds the claim, a second writer's claim fails.
        QVERIFY(!second.claim());

        r8::AgentState state;
        state.desktop = QStringLiteral("wlroots");
        state.following = QStringLiteral("following");
        state.app = {QStringLiteral("foot")};
        state.profile = 9;
        state.outcome = QStringLiteral("saved");
        state.detail = QStringLiteral("report rate, DPI stages");
        state.mouse = true;
        state.updated = QDateTime::currentDateTimeUtc();
        QVERIFY(writer.write(state));
        const std::optional<r8::AgentState> read = r8::readAgentState();
        QVERIFY(read);
        QCOMPARE(read->toJson(), state.toJson());

        // release removes the state file and gives up the claim, so agentRunning reads false
        // again.
        writer.release();
        QVERIFY(!QFile::exists(r8::agentStatePath()));
        QVERIFY(!r8::agentRunning());
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Three unreadable files: JSON cut off mid-string, an array instead of an object, and an
        // object without "following".
        QTest::newRow("torn") << QByteArray("{\"following\":\"follo");
        QTest::newRow("not an object") << QByteArray("[1,2]");
        QTest::newRow("no state") << QByteArray("{\"profile\":3}");
    }
    void badFiles()
    {
        QFETCH(QByteArray, text);
        QFile file(r8::agentStatePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // Any of these yields an empty optional, never a partly filled state.
        QVERIFY(!r8::readAgentState());
    }

    void outOfRangeProfileIsNone()
    {
        // A profile of 12 is out of range; fromJson still returns a state, with profile set to -1.
        const auto state = r8::AgentState::fromJson(R"({"following":"following","profile":12})");
        QVERIFY(state);
        QCOMPARE(state->profile, -1);
    }

    void killedAgentIsNotRunning()
    {
        // The child claims through the pipe whether it got the lock ('y' or 'n'), then sits in
        // pause, so a live process other than the test holds the claim.
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            r8::AgentStateWriter writer;
            const char c = writer.claim() ? 'y' : 'n';
            (void)!::write(ready[1], &c, 1);
            ::pause();
            ::_exit(0);
        }
        char c = 0;
        QCOMPARE(::read(ready[0], &c, 1), 1);
        QCOMPARE(c, 'y');
        QVERIFY(r8::agentRunning());
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child was killed without release, yet agentRunning is false and a new writer can
        // claim at once.
        QVERIFY(!r8::agentRunning());
        r8::AgentStateWriter next;
        QVERIFY(next.claim());
        ::close(ready[0]);
        ::close(ready[1]);
    }

private:
    QTemporaryDir dir;
};

QTEST_GUILESS_MAIN(AgentStateTest)
#include "tst_agent_state.moc"
