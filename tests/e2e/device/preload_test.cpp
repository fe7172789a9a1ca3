// The unmodified program with the simulated R8 preloaded under its hidapi calls: the device
// check at start-up is a scrambled 00H exchange that the device echoes.
#include "scrambler.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class PreloadTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Runs the program with the sim configured by `env`; returns the wire log lines.
    QList<QJsonObject> run(const QStringList& env, int* exitCode)
    {
        QFile::remove(dir.filePath("wire.jsonl"));
        QProcess program;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("LD_PRELOAD", R8SIM_PRELOAD);
        e.insert("R8SIM_LOG", dir.filePath("wire.jsonl"));
        e.insert("QT_QPA_PLATFORM", "offscreen");
        for (const QString& kv : env) {
            e.insert(kv.section('=', 0, 0), kv.section('=', 1));
        }
        program.setProcessEnvironment(e);
        program.setWorkingDirectory(dir.path()); // started from elsewhere, as from a shortcut
        program.start(R8CONFIG, {});
        if (!program.waitForFinished(30000)) {
            program.kill();
            program.waitForFinished();
        }
        *exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        QList<QJsonObject> lines;
        QFile log(dir.filePath("wire.jsonl"));
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : log.readAll().split('\n')) {
                if (!line.isEmpty()) {
                    lines << QJsonDocument::fromJson(line).object();
                }
            }
        }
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
    void deviceEchoesTheChallenge()
    {
        int exitCode = -1;
        const auto wire = run({"R8SIM_DEVICES=mouse"}, &exitCode);
        QCOMPARE(exitCode, 0);
        QCOMPARE(wire.size(), 2);
        QCOMPARE(wire[0]["dev"].toString(), QString("mouse"));
        QCOMPARE(wire[0]["iface"].toString(), QString("cmd"));
        QCOMPARE(wire[0]["kind"].toString(), QString("feature_out"));
        QCOMPARE(wire[1]["kind"].toString(), QString("feature_in"));
        const QByteArray sent = unscrambled(wire[0], "482913");
        const QByteArray answer = unscrambled(wire[1], "482913");
        QCOMPARE(sent.size(), 9);
        QCOMPARE(sent[1], '\0'); // command 00H
        QCOMPARE(answer.mid(2, 4), sent.mid(2, 4));
        // Scrambled on the wire: the plain challenge does not appear as sent.
        QVERIFY(QByteArray::fromHex(wire[0]["hex"].toString().toLatin1()) != sent);
    }

    void handshakeFails_data()
    {
        QTest::addColumn<QStringList>("env");
        QTest::newRow("no device") << QStringList{"R8SIM_DEVICES=none"};
        QTest::newRow("keyboard only") << QStringList{"R8SIM_DEVICES=keyboard"};
        QTest::newRow("other secrecy code")
            << QStringList{"R8SIM_DEVICES=mouse", "R8SIM_SCODE=111111"};
    }
    void handshakeFails()
    {
        QFETCH(QStringList, env);
        int exitCode = -1;
        run(env, &exitCode);
        QCOMPARE(exitCode, 1);
    }
};

QTEST_GUILESS_MAIN(PreloadTest)
#include "preload_test.moc"
