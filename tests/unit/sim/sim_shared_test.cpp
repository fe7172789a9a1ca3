#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Processes sharing one simulated mouse (R8SIM_SHARED), each running the probe's steps: what
// one sets the other reads back, every open file of every process gets its copy of each input
// report, exchanges that overlap reach the device overlapped (as they would through hidraw),
// and a process killed holding the shared lock leaves the others working.

namespace {

struct Step {
    char peer;        // 'A' or 'B'
    QString line;     // what it is told
    QString expected; // what it answers (a prefix when it ends in '*')
};
using Steps = QList<Step>;

} // namespace

Q_DECLARE_METATYPE(Steps)

class SimSharedTest : public QObject {
    Q_OBJECT

    // One process of the probe, told steps line by line.
    class Peer {
    public:
        Peer(const QString& program, const QProcessEnvironment& env)
        {
            p.setProcessEnvironment(env);
            p.start(program, {"--steps"});
        }
        ~Peer()
        {
            p.closeWriteChannel();
            if (!p.waitForFinished(10000)) {
                p.kill();
                p.waitForFinished();
            }
        }
        QString ask(const QString& line)
        {
            p.write(line.toUtf8() + '\n');
            while (!p.canReadLine()) {
                if (!p.waitForReadyRead(10000)) {
                    return "(no answer to " + line + ": " +
                           QString::fromUtf8(p.readAllStandardError()) + ")";
                }
            }
            return QString::fromUtf8(p.readLine()).trimmed();
        }
        QProcess p;
    };

    QProcessEnvironment environment(bool preload) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& key : env.keys()) {
            if (key.startsWith("R8SIM_")) {
                env.remove(key);
            }
        }
        if (preload) {
            env.insert("LD_PRELOAD", R8SIM_PRELOAD_LIB);
        }
        env.insert("R8SIM_DEVICES", "mouse");
        env.insert("R8SIM_SHARED", tmp->filePath("shared"));
        env.insert("R8SIM_STATE", tmp->filePath("state.json"));
        env.insert("R8SIM_LOG", tmp->filePath("wire.jsonl"));
        return env;
    }

    QJsonObject state() const
    {
        QFile f(tmp->filePath("state.json"));
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object()
                                           : QJsonObject{};
    }

    QStringList violations() const
    {
        QStringList out;
        for (const auto& v : state()["violations"].toArray()) {
            out << v.toString();
        }
        return out;
    }

    std::unique_ptr<QTemporaryDir> tmp;

private slots:
    void init()
    {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
    }

    // The preloaded library and the static one, each in a process of its own, on one mouse.
    void oneMouseForTwoProcesses()
    {
        Peer a(R8SIM_PROBE_PRELOADED, environment(true));
        Peer b(R8SIM_PROBE_STATIC, environment(false));
        QCOMPARE(a.ask("open"), QString("opened"));
        QCOMPARE(b.ask("open"), QString("opened"));

        // A set in one is read back by the other.
        QCOMPARE(a.ask("send 0b 05"), QString("sent 9"));
        QVERIFY(a.ask("answer").startsWith("answer 0b05"));
        QCOMPARE(b.ask("send 8b"), QString("sent 9"));
        QVERIFY(b.ask("answer").startsWith("answer 8b05"));
        QCOMPARE(state()["mouse"].toObject()["dpiStage"].toInt(), 5);

        // A data phase written by one, read back by the other; the data the device sends for
        // B's get reaches A's open file too, as hidraw copies it to every open file.
        QCOMPARE(a.ask("send 11 08 08"), QString("sent 9"));
        QCOMPARE(a.ask("write 1122334455667788"), QString("wrote"));
        QCOMPARE(b.ask("send 91"), QString("sent 9"));
        QCOMPARE(b.ask("read 8"), QString("data 1122334455667788"));
        QCOMPARE(a.ask("read 8"), QString("data 1122334455667788"));
        QCOMPARE(b.ask("read 8"), QString("data")); // nothing more

        // Each file got every ready report: A's two commands (one with a data phase: two),
        // B's two; none lost.
        QCOMPARE(a.ask("ready"), QString("ready 5"));
        QCOMPARE(b.ask("ready"), QString("ready 5"));
        QCOMPARE(violations(), QStringList{});

        // Both log into one file, whole lines each: the four commands, each once.
        QFile log(tmp->filePath("wire.jsonl"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        int commands = 0;
        for (const QByteArray& line : log.readAll().trimmed().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            QVERIFY2(!o.isEmpty(), line.constData());
            commands += o["kind"].toString() == "feature_out";
        }
        QCOMPARE(commands, 4);
    }

    // Each file's queue holds 64 reports: B, not reading, lets its queue fill with A's ready
    // reports, which costs A nothing; B's own ready report, dropped by its full queue, is lost.
    void queuesFillPerFile()
    {
        Peer a(R8SIM_PROBE_PRELOADED, environment(true));
        Peer b(R8SIM_PROBE_PRELOADED, environment(true));
        QCOMPARE(a.ask("open"), QString("opened"));
        QCOMPARE(b.ask("open"), QString("opened"));
        for (int i = 0; i < 70; ++i) {
            QCOMPARE(a.ask("send 81"), QString("sent 9"));
            QCOMPARE(a.ask("ready"), QString("ready 1"));
        }
        QCOMPARE(violations(), QStringList{});
        QCOMPARE(b.ask("send 81"), QString("sent 9"));
        QCOMPARE(b.ask("ready"), QString("ready 64"));
        QCOMPARE(violations().size(), 1);
        QVERIFY(violations().at(0).contains(
            "ready report lost: a full queue on the notification interface dropped it"));
    }

    // Exchanges of two processes that overlap reach the device overlapped, and it does what it
    // does for one program that breaks off an exchange; exchanges one after the other are clean.
    void interleaving_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QStringList>("violations"); // a part of each, in order
        QTest::newRow("B's command in A's data phase")
            << Steps{{'A', "send 11 08 08", "sent 9"},
                     {'B', "send 81", "sent 9"},
                     {'A', "write 1122334455667788", "wrote"},
                     {'A', "answer", "answer 8101*"}, // B's answer
                     {'B', "send 91", "sent 9"},
                     {'B', "read 8", "data 0102030405060708"}} // nothing stored
            << QStringList{"data phase of the wrong length: 11H received 0 of 8 bytes",
                           "data report when no data phase is expected"};
        QTest::newRow("B's command before A reads its answer")
            << Steps{{'A', "send 0b 03", "sent 9"},
                     {'B', "send 81", "sent 9"},
                     {'A', "answer", "answer 8101*"}, // not the 0BH answer A waits for
                     {'B', "answer", "answer 8101*"}}
            << QStringList{};
        QTest::newRow("one after the other") << Steps{{'A', "send 11 08 08", "sent 9"},
                                                      {'A', "write 1122334455667788", "wrote"},
                                                      {'A', "answer", "answer 110808*"},
                                                      {'B', "send 91", "sent 9"},
                                                      {'B', "answer plain", "answer 9108*"},
                                                      {'B', "read 8", "data 1122334455667788"}}
                                             << QStringList{};
    }
    void interleaving()
    {
        QFETCH(Steps, steps);
        QFETCH(QStringList, violations);
        Peer a(R8SIM_PROBE_PRELOADED, environment(true));
        Peer b(R8SIM_PROBE_PRELOADED, environment(true));
        QCOMPARE(a.ask("open"), QString("opened"));
        QCOMPARE(b.ask("open"), QString("opened"));
        for (const Step& s : steps) {
            const QString got = (s.peer == 'A' ? a : b).ask(s.line);
            const QString label = QString(s.peer) + ": " + s.line + " -> " + got;
            if (s.expected.endsWith('*')) {
                QVERIFY2(got.startsWith(s.expected.chopped(1)), qPrintable(label));
            } else {
                QVERIFY2(got == s.expected, qPrintable(label));
            }
        }
        const QStringList recorded = this->violations();
        QCOMPARE(recorded.size(), violations.size());
        for (int i = 0; i < violations.size(); ++i) {
            QVERIFY2(recorded[i].contains(violations[i]), qPrintable(recorded[i]));
        }
    }

    // A process killed while it holds the shared lock: the one waiting for it goes on. A
    // process killed with files open leaves no queue that would fill and lose reports.
    void killedProcessDoesNotWedge()
    {
        Peer a(R8SIM_PROBE_PRELOADED, environment(true));
        QCOMPARE(a.ask("open"), QString("opened"));

        QProcess holder;
        holder.start(R8SIM_PROBE_STATIC, {"--hold", tmp->filePath("shared")});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readAll(), QByteArray("held\n"));
        a.p.write("send 81\n");
        QVERIFY(!a.p.waitForReadyRead(300)); // waits for the lock
        holder.kill();                       // SIGKILL
        QVERIFY(holder.waitForFinished(10000));
        QVERIFY(a.p.waitForReadyRead(10000));
        QCOMPARE(QString::fromUtf8(a.p.readLine()).trimmed(), QString("sent 9"));
        QVERIFY(a.ask("answer").startsWith("answer 8101"));
        QVERIFY(a.p.readAllStandardError().contains("a process ended holding the shared state"));

        // Killed with both files open and nothing read: 70 ready reports would overflow its
        // notification queue.
        a.p.kill();
        QVERIFY(a.p.waitForFinished(10000));
        Peer b(R8SIM_PROBE_PRELOADED, environment(true));
        QCOMPARE(b.ask("open"), QString("opened"));
        for (int i = 0; i < 70; ++i) {
            QCOMPARE(b.ask("send 81"), QString("sent 9"));
            QCOMPARE(b.ask("ready"), QString("ready 1"));
        }
        QCOMPARE(violations(), QStringList{});
    }
};

QTEST_GUILESS_MAIN(SimSharedTest)
#include "sim_shared_test.moc"
