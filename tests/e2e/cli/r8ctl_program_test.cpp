// The built r8ctl, run as a user runs it against the preloaded simulated R8: every exit status
// is the number the README's table gives for what happened, and the output a script reads is
// clean.
#include "mouse_link.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int code = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// The README's exit-status table: meaning -> number.
QMap<QString, int> readmeStatuses()
{
    // The path is fixed at build time through R8_SOURCE_DIR. An unreadable README, or one without
    // this header, gives an empty map, which exitStatuses reports as a missing table.
    QFile readme(QStringLiteral(R8_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype table = text.indexOf(QStringLiteral("| status | meaning |"));
    if (table < 0)
        return {};
    QMap<QString, int> statuses;
    // A row such as "| 3 | busy |" maps the meaning "busy" to 3. Any line that is not shaped like
    // this ends the table.
    static const QRegularExpression row(QStringLiteral(R"(^\| (\d+) \| (.+) \|$)"));
    // mid(table) starts the text at the header line, and mid(2) then skips the header and the
    // separator line below it. Reading stops at the first line that does not match, such as a
    // blank line after the table.
    for (const QString& line : text.mid(table).split(QLatin1Char('\n')).mid(2)) {
        const auto match = row.match(line);
        if (!match.hasMatch())
            break;
        // If two rows share a meaning, the later row's number replaces the earlier one.
        statuses.insert(match.captured(2), match.captured(1).toInt());
    }
    return statuses;
}

} // namespace

class R8ctlProgramTest : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // The folder around this copy is where r8ctl looks for modules/, so initTestCase places the
    // setting files beside it.
    QString program; // a copy of the built r8ctl in a program folder of its own

    // Runs r8ctl with the simulator preloaded and with HOME, TMPDIR and XDG_DATA_HOME inside tmp,
    // so no run touches the user's own files or locks. The results of the run are returned as a
    // Run.
    Run run(const QStringList& args, const QStringList& env = {}, const QString& outFile = {},
            bool closeOutput = false)
    {
        QProcess process;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("LD_PRELOAD", R8SIM_PRELOAD);
        e.insert("TMPDIR", tmp.path()); // where r8ctl keeps its lock
        e.insert("HOME", tmp.path());
        e.insert("XDG_DATA_HOME", tmp.filePath("data"));
        // Each "NAME=value" is split at its first '=' only, so "R8SIM_FAULT=write_fails:2" sets
        // R8SIM_FAULT to "write_fails:2". Because insert replaces, these entries can override the
        // defaults above.
        for (const QString& kv : env)
            e.insert(kv.section('=', 0, 0), kv.section('=', 1));
        process.setProcessEnvironment(e);
        if (!outFile.isEmpty())
            process.setStandardOutputFile(outFile);
        // With bash -c, program becomes $0 and args become $@. PIPESTATUS[0] makes the exit code
        // r8ctl's own rather than that of true, which exits at once without reading.
        if (closeOutput) // into a pipe whose reader has gone
            process.start(
                "bash",
                QStringList{"-c", "\"$0\" \"$@\" | true; exit ${PIPESTATUS[0]}", program} + args);
        else
            process.start(program, args);
        Run result;
        // A run that hangs past 60 seconds is killed. A killed QProcess reports a crash exit, so
        // the case fails instead of blocking.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
        result.crashed = process.exitStatus() != QProcess::NormalExit;
        result.code = process.exitCode();
        // Stdout is read only when it went to the process's pipe. With an output file or a closed
        // pipe there is nothing here to read.
        if (!closeOutput && outFile.isEmpty())
            result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        // A program folder as the build stages it: r8ctl with r8config's modules/ beside it.
        const QString bin = tmp.filePath("bin");
        QVERIFY(QDir().mkpath(bin + "/modules/setting"));
        QVERIFY(QDir().mkpath(bin + "/modules/macro"));
        QVERIFY(QDir().mkpath(bin + "/modules/gun"));
        const QString shipped = QStringLiteral(R8_SOURCE_DIR "/modules/setting/");
        // apConfigD.bin is copied twice, the second time as apConfig.bin, so the preferences start
        // equal to the defaults. serializedPreferencesAreSetAside later rewrites that second copy.
        QVERIFY(QFile::copy(shipped + "apConfigD.bin", bin + "/modules/setting/apConfigD.bin"));
        QVERIFY(QFile::copy(shipped + "apConfigD.bin", bin + "/modules/setting/apConfig.bin"));
        QVERIFY(QFile::copy(shipped + "pD.bin", bin + "/modules/setting/pD.bin"));
        program = bin + "/r8ctl";
        QVERIFY(QFile::copy(R8CTL, program));
    }

    // Each case names the README's row by its meaning; the program must exit with its number.
    void exitStatuses_data()
    {
        // Meanings are matched by prefix, so two rows may share one, as "the mouse did not take or
        // answer" does here.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QString>("meaning"); // the start of the README row
        QTest::addColumn<QString>("message"); // part of what stderr says ("" for nothing)

        QTest::newRow("done") << QStringList{"rate", "500"} << QStringList{} << "done"
                              << "";
        QTest::newRow("setting not taken")
            << QStringList{"rate", "500"} << QStringList{"R8SIM_FAULT=write_fails:2"}
            << "the mouse did not take or answer"
            << "the mouse did not take the setting";
        QTest::newRow("read not answered")
            << QStringList{"dpi"} << QStringList{"R8SIM_FAULT=no_data_phase"}
            << "the mouse did not take or answer"
            << "did not answer when asked for its DPI stages";
        QTest::newRow("bad argument")
            << QStringList{"rate", "300"} << QStringList{} << "bad arguments"
            << "'300' is not a report rate";
        QTest::newRow("mistyped command") << QStringList{"inof"} << QStringList{} << "bad arguments"
                                          << "did you mean 'info'?";
        QTest::newRow("no mouse") << QStringList{"info"} << QStringList{"R8SIM_DEVICES=none"}
                                  << "no R8 found"
                                  << "no R8 found";
        QTest::newRow("no permission")
            << QStringList{"info"} << QStringList{"R8SIM_FAULT=open_denied"} << "no permission"
            << "no permission to open";
        QTest::newRow("answers refused by the system")
            << QStringList{"info"} << QStringList{"R8SIM_FAULT=get_feature_fails"}
            << "the mouse does not answer"
            << "could not be asked whether it answers: the system refused a report";
        QTest::newRow("garbage answer")
            << QStringList{"info"} << QStringList{"R8SIM_FAULT=garbage_answer"}
            << "the mouse does not answer"
            << "answers, but its answers arrive damaged";
        QTest::newRow("held by the system")
            << QStringList{"info"} << QStringList{"R8SIM_FAULT=open_busy"} << "busy"
            << "is busy: the system or another program holds it";
        // Two attached mice and no --device must count as bad arguments, while naming one, as the
        // next row does, gives "done".
        QTest::newRow("two mice, none chosen")
            << QStringList{"info"} << QStringList{"R8SIM_DEVICES=mouse,mouse2"} << "bad arguments"
            << "2 R8 mice are attached; choose one with --device";
        QTest::newRow("two mice, one chosen") << QStringList{"--device", "R8SIM0002", "stage", "2"}
                                              << QStringList{"R8SIM_DEVICES=mouse,mouse2"} << "done"
                                              << "";
        // A new simulated mouse holds its factory settings, not the shipped profile's.
        QTest::newRow("mouse differs from the profile")
            << QStringList{"diff"} << QStringList{} << "the mouse holds a different value"
            << "";
        // R8SIM_SCODE gives the simulated mouse a secrecy code other than r8ctl's.
        QTest::newRow("other secrecy code")
            << QStringList{"info"} << QStringList{"R8SIM_SCODE=777777"}
            << "the mouse does not answer"
            << "answers in a code r8ctl cannot read: its secrecy code differs";
    }

    void exitStatuses()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, env);
        QFETCH(QString, meaning);
        QFETCH(QString, message);
        const QMap<QString, int> statuses = readmeStatuses();
        QVERIFY2(!statuses.isEmpty(), "the README has no exit-status table");
        QList<int> numbers;
        // Exactly one README row may start with the meaning. A prefix that matches no row, or two
        // rows, fails the case before r8ctl is run.
        for (auto it = statuses.cbegin(); it != statuses.cend(); ++it) {
            if (it.key().startsWith(meaning))
                numbers << it.value();
        }
        QCOMPARE(numbers.size(), 1);
        const Run result = run(args, env);
        QVERIFY(!result.crashed);
        QCOMPARE(result.code, numbers.constFirst());
        // An empty message demands a completely empty stderr. Otherwise stderr must carry the
        // "r8ctl: " prefix and the message, and it is printed when the check fails.
        if (message.isEmpty())
            QCOMPARE(result.err, QString());
        else
            QVERIFY2(result.err.contains("r8ctl: ") && result.err.contains(message),
                     qPrintable(result.err));
    }

    // Another r8ctl holding the mouse, and output that cannot be written, have their rows too.
    void busyAndOutput()
    {
        const QMap<QString, int> statuses = readmeStatuses();
        // Returns the first row in the map's sorted key order whose meaning starts with the text.
        // It returns -1 when none does, and a normal exit code is never -1, so a missing row fails
        // the comparison.
        const auto status = [&](const QString& meaning) {
            for (auto it = statuses.cbegin(); it != statuses.cend(); ++it) {
                if (it.key().startsWith(meaning))
                    return it.value();
            }
            return -1;
        };

        // The JSON listing must be version 1. Its first mouse's path is what the lock file below
        // is keyed on.
        const Run list = run({"--json", "list"});
        QCOMPARE(list.code, 0);
        const QJsonObject listed = QJsonDocument::fromJson(list.out.toUtf8()).object();
        QCOMPARE(listed.value("version").toInt(), 1);
        const QString path =
            listed.value("mice").toArray().at(0).toObject().value("path").toString();
        QVERIFY(!path.isEmpty());
        {
            // This is the lock a second r8ctl would hold, at the path MouseLink builds for the
            // TMPDIR that run sets. It is released when the block ends, so the later runs are not
            // busy.
            QLockFile other(r8::cli::MouseLink::lockFilePath(tmp.path(), path));
            QVERIFY(other.tryLock());
            const Run busy = run({"stage", "2"});
            QCOMPARE(busy.code, status("busy"));
            QVERIFY2(busy.err.contains("another r8ctl is talking to it"), qPrintable(busy.err));
        }

        // Writes to /dev/full fail for lack of space, so info cannot deliver its output.
        const Run full = run({"info"}, {}, "/dev/full");
        QCOMPARE(full.code, status("the output could not be written"));
        QVERIFY2(full.err.contains("the output could not be written"), qPrintable(full.err));

        // Here the process is bash. If r8ctl died of a signal, the status would show as 128 plus
        // the signal, not as crashed, so the code comparison is what catches it.
        const Run closed = run({"dump"}, {}, {}, true);
        QVERIFY(!closed.crashed);
        QCOMPARE(closed.code, status("the output could not be written"));
        QVERIFY2(closed.err.contains("the output could not be written"), qPrintable(closed.err));
    }

    // Preferences whose product names might be a serialized object (which Qt's reader would
    // build from the file's bytes) are set aside before the device table reads them: the mouse
    // is found with the shipped names and the file is kept for the user.
    void serializedPreferencesAreSetAside()
    {
        // A .damaged file left from an earlier run is removed, so the file read below is this
        // run's set-aside copy.
        const QString file = tmp.filePath("bin/modules/setting/apConfig.bin");
        QFile::remove(file + ".damaged");
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray kept = original.readAll();
        original.close();
        // Appends a [common] product_name value in Qt's @Variant form after the kept bytes.
        const QByteArray hostile =
            kept + "\n[common]\nproduct_name=@Variant(\\0\\0\\0\\xb\\xff\\xff\\xff\\xf0)\n";
        QFile write(file);
        QVERIFY(write.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(write.write(hostile), hostile.size());
        write.close();

        const Run info = run({"info"});
        QVERIFY(!info.crashed);
        QCOMPARE(info.code, 0);
        QVERIFY2(info.err.contains("set aside as"), qPrintable(info.err));
        // The original name must be gone and its exact bytes kept under .damaged, while info still
        // finds the mouse and exits with 0.
        QVERIFY(!QFile::exists(file));
        QFile aside(file + ".damaged");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), hostile);
        aside.close();

        // The hostile file is renamed back and then overwritten with the kept bytes. Later slots,
        // which run after this one in declaration order, therefore see the original preferences.
        QVERIFY(aside.rename(file));
        QVERIFY(write.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(write.write(kept), kept.size());
    }

    // The device link's own words are detail: shown with --verbose only.
    void verboseDetail()
    {
        // Without -v, neither the link's error text nor its command number may reach stderr.
        const Run plain = run({"dpi"}, {"R8SIM_FAULT=no_data_phase"});
        QVERIFY2(!plain.err.contains("Device Error") && !plain.err.contains("91H"),
                 qPrintable(plain.err));
        const Run verbose = run({"-v", "dpi"}, {"R8SIM_FAULT=no_data_phase"});
        // -v adds detail but must not change the exit status.
        QCOMPARE(verbose.code, plain.code);
        // The detail follows the summary line as its own line, indented after the "r8ctl:" prefix.
        QVERIFY2(verbose.err.contains("(command 91H)\nr8ctl:   Device Error: no data for 91H\n"),
                 qPrintable(verbose.err));
    }

    void versionAndHelp()
    {
        const Run version = run({"--version"});
        QCOMPARE(version.code, 0);
        // The version must be exactly one line of the form "r8ctl X.Y.Z", and -V must print the
        // same text.
        QVERIFY2(QRegularExpression("^r8ctl \\d+\\.\\d+\\.\\d+\n$").match(version.out).hasMatch(),
                 qPrintable(version.out));
        QCOMPARE(run({"-V"}).out, version.out);
        const Run help = run({"--help"});
        QCOMPARE(help.code, 0);
        // Help goes to stdout and leaves stderr empty.
        QVERIFY(help.out.startsWith("Usage: r8ctl"));
        QCOMPARE(help.err, QString());
    }

    // r8config answers --help and --version without a display: it opens no window.
    void windowProgramAnswersWithoutWindow()
    {
        // The display variables are removed, so there is no display for a window to open on, while
        // the options must still succeed.
        for (const QString option : {"--help", "-h", "--version", "-V"}) {
            QProcess process;
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                e.remove(name);
            process.setProcessEnvironment(e);
            process.start(R8CONFIG, {option});
            // The run is allowed 20 seconds. A run that does not finish fails the case.
            QVERIFY(process.waitForFinished(20000));
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(process.exitCode(), 0);
            const QString out = QString::fromUtf8(process.readAllStandardOutput());
            // "--help" and "-h" contain an 'h', while "--version" and "-V" do not. The letter
            // therefore picks which output check applies.
            if (option.contains("h"))
                QVERIFY2(out.startsWith("Usage: r8config [OPTIONS]\n"), qPrintable(out));
            else
                QVERIFY2(
                    QRegularExpression("^r8config \\d+\\.\\d+\\.\\d+\n$").match(out).hasMatch(),
                    qPrintable(out));
            QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
        }
    }
};

// The test runs without a GUI application object. The programs under test are separate processes.
QTEST_GUILESS_MAIN(R8ctlProgramTest)
#include "r8ctl_program_test.moc"
