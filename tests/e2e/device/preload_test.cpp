// The unmodified program with the simulated R8 preloaded under its hidapi calls: the device
// check at start-up is a scrambled 00H exchange that the device echoes.
#include "scrambler.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class PreloadTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    static QList<QJsonObject> readLog(const QString& path)
    {
        QList<QJsonObject> lines;
        QFile log(path);
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : log.readAll().split('\n')) {
                if (!line.isEmpty()) {
                    lines << QJsonDocument::fromJson(line).object();
                }
            }
        }
        return lines;
    }

    // Starts the program with the sim configured by `env`, waits for the start-up handshake on
    // the wire (a command and its answer), stops the program and returns the wire log.
    QList<QJsonObject> handshake(const QStringList& env)
    {
        const QString logPath = dir.filePath("wire.jsonl");
        QFile::remove(logPath);
        QProcess program;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("LD_PRELOAD", R8SIM_PRELOAD);
        e.insert("R8SIM_LOG", logPath);
        e.insert("QT_QPA_PLATFORM", "offscreen");
        for (const QString& kv : env) {
            e.insert(kv.section('=', 0, 0), kv.section('=', 1));
        }
        program.setProcessEnvironment(e);
        program.setWorkingDirectory(dir.path()); // started from elsewhere, as from a shortcut
        program.start(R8CONFIG, {});
        QList<QJsonObject> lines;
        QDeadlineTimer deadline(20000);
        while ((lines = readLog(logPath)).size() < 2 && !deadline.hasExpired()) {
            QTest::qWait(50);
        }
        program.kill(); // the window (or the "not detected" box) would wait for the user
        program.waitForFinished();
        return lines;
    }

    static QByteArray unscrambled(const QJsonObject& line, const char* code)
    {
        QByteArray report = QByteArray::fromHex(line["hex"].toString().toLatin1());
        uchar s[8] = {};
        for (int i = 0; i < 6; ++i) {
            s[i + 1] = uchar(code[i]);
        }
        USBDataDecipher(reinterpret_cast<uchar*>(report.data()) + 1, s);
        return report;
    }

private slots:
    void deviceEchoesTheChallenge_data()
    {
        QTest::addColumn<QString>("deviceCode");
        QTest::addColumn<bool>("echoed");
        QTest::newRow("same code") << "482913" << true;
        // Another code that differs only in its second character, which the scrambling lays
        // over the checksum: the device rejects every block. A code differing elsewhere may
        // turn the challenge into another valid block that the device echoes.
        QTest::newRow("another code") << "472913" << false;
    }
    void deviceEchoesTheChallenge()
    {
        QFETCH(QString, deviceCode);
        QFETCH(bool, echoed);
        const auto wire = handshake({"R8SIM_DEVICES=mouse", "R8SIM_SCODE=" + deviceCode});
        QVERIFY(wire.size() >= 2);
        QCOMPARE(wire[0]["dev"].toString(), QString("mouse"));
        QCOMPARE(wire[0]["iface"].toString(), QString("cmd"));
        QCOMPARE(wire[0]["kind"].toString(), QString("feature_out"));
        QCOMPARE(wire[1]["kind"].toString(), QString("feature_in"));
        // The program scrambles with its own code; read both blocks as it does.
        const QByteArray sent = unscrambled(wire[0], "482913");
        const QByteArray answer = unscrambled(wire[1], "482913");
        QCOMPARE(sent.size(), 9);
        QCOMPARE(sent[1], '\0'); // command 00H
        QCOMPARE(answer.mid(2, 4) == sent.mid(2, 4), echoed);
        // Scrambled on the wire: the plain block does not appear as sent.
        QVERIFY(QByteArray::fromHex(wire[0]["hex"].toString().toLatin1()) != sent);
    }

    // The window and r8ctl, running at the same time with one R8SIM_SHARED file, meet one
    // mouse: what r8ctl sets, the next r8ctl reads back while the window holds the mouse open.
    void windowAndR8ctlShareOneMouse()
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString& key : e.keys()) {
            if (key.startsWith("R8SIM_")) {
                e.remove(key);
            }
        }
        e.insert("LD_PRELOAD", R8SIM_PRELOAD);
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("HOME", dir.filePath("home"));
        e.insert("XDG_CONFIG_HOME", dir.filePath("home/.config"));
        e.insert("XDG_DATA_HOME", dir.filePath("home/data"));
        e.insert("TMPDIR", dir.path());
        e.insert("R8_DEVICE_LOCK", dir.filePath("device.lock")); // the two programs' own
        e.insert("R8SIM_DEVICES", "mouse");
        e.insert("R8SIM_SHARED", dir.filePath("shared"));
        e.insert("R8SIM_STATE", dir.filePath("state.json"));
        const QString logPath = dir.filePath("window.jsonl");
        QProcessEnvironment windowEnv = e;
        windowEnv.insert("R8SIM_LOG", logPath);
        QProcess window;
        window.setProcessEnvironment(windowEnv);
        window.setWorkingDirectory(dir.path());
        window.start(R8CONFIG, {});
        // Until the window's start-up exchanges are over: its log has stopped growing.
        QDeadlineTimer deadline(30000);
        qsizetype seen = -1;
        while (!deadline.hasExpired()) {
            QTest::qWait(1000);
            const qsizetype now = readLog(logPath).size();
            if (now >= 2 && now == seen) {
                break;
            }
            seen = now;
        }
        QVERIFY2(readLog(logPath).size() >= 2, "the window did not reach the mouse");

        auto r8ctl = [&](const QStringList& args) {
            QProcess p;
            p.setProcessEnvironment(e);
            p.start(R8CTL, args);
            const bool finished = p.waitForFinished(60000);
            return std::pair{finished ? p.exitCode() : -1,
                             QString::fromUtf8(p.readAllStandardOutput()).trimmed()};
        };
        QCOMPARE(r8ctl({"stage", "4"}).first, 0);
        QCOMPARE(r8ctl({"stage"}), (std::pair{0, QString("4")}));
        QCOMPARE(window.state(), QProcess::Running);
        window.kill();
        window.waitForFinished();

        QFile state(dir.filePath("state.json"));
        QVERIFY(state.open(QIODevice::ReadOnly));
        const QJsonObject doc = QJsonDocument::fromJson(state.readAll()).object();
        QCOMPARE(doc["mouse"].toObject()["dpiStage"].toInt(), 4);
        QCOMPARE(doc["violations"].toArray().size(), 0);
    }
};

QTEST_GUILESS_MAIN(PreloadTest)
#include "preload_test.moc"
