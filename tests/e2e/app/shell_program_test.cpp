// The real program under a virtual X server with the simulated R8 preloaded, as a user meets
// it: the window with the mouse attached, the "Can not detect R8 !" box without it (Return
// closes it and the program ends), and demo mode with its window and box. Each run works on a
// copy of the program's folder; screenshots are kept and their paths printed.
#include "scrambler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kShippedCode = QStringLiteral("482913");

bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) {
            return false;
        }
    }
    return true;
}

// A command block as the program meant it, read with the program's own code.
QByteArray unscrambled(const QJsonObject& line)
{
    QByteArray report = QByteArray::fromHex(line[QStringLiteral("hex")].toString().toLatin1());
    uchar code[8] = {};
    for (int i = 0; i < 6; ++i) {
        code[i + 1] = uchar(kShippedCode.at(i).toLatin1());
    }
    if (report.size() == 9) {
        USBDataDecipher(reinterpret_cast<uchar*>(report.data()) + 1, code);
    }
    return report;
}

} // namespace

class ShellProgramTest : public QObject {
    Q_OBJECT

    QProcess xserver;
    QString display;
    QTemporaryDir screens{QDir::tempPath() + QStringLiteral("/r8-shell-screens-XXXXXX")};
    // A title of this run's own, so that no other instance takes its notices.
    const QString title =
        QStringLiteral("R8 Gaming Mouse %1").arg(QCoreApplication::applicationPid());

    // A copy of the program's folder with the shipped settings and the given changes.
    struct Program {
        QTemporaryDir folder;
        QProcess process;
        QString wireLog() const { return folder.filePath(QStringLiteral("wire.jsonl")); }
    };

    bool stage(Program& p, const QVariantMap& settings)
    {
        const QString stageDir = QStringLiteral(R8_STAGE_DIR);
        const QString dir = p.folder.path();
        const QString setting = dir + QStringLiteral("/modules/setting/");
        if (!p.folder.isValid() ||
            !copyTree(stageDir + QStringLiteral("/modules"), dir + QStringLiteral("/modules")) ||
            !QFile::copy(stageDir + QStringLiteral("/r8config"),
                         dir + QStringLiteral("/r8config"))) {
            return false;
        }
        QFile::remove(setting + QStringLiteral("apConfig.bin"));
        if (!QFile::copy(setting + QStringLiteral("apConfigD.bin"),
                         setting + QStringLiteral("apConfig.bin"))) {
            return false;
        }
        QSettings apConfig(setting + QStringLiteral("apConfig.bin"), QSettings::IniFormat);
        apConfig.setValue(QStringLiteral("common/name"), title);
        for (auto it = settings.begin(); it != settings.end(); ++it) {
            apConfig.setValue(it.key(), it.value());
        }
        apConfig.sync();
        return apConfig.status() == QSettings::NoError &&
               QDir(dir).mkdir(QStringLiteral("elsewhere"));
    }

    void start(Program& p, const QString& devices)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(R8SIM_PRELOAD));
        env.insert(QStringLiteral("R8SIM_DEVICES"), devices);
        env.insert(QStringLiteral("R8SIM_LOG"), p.wireLog());
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.process.setProcessEnvironment(env);
        p.process.setProcessChannelMode(QProcess::ForwardedChannels);
        // Started from another folder, as from a shortcut: it still finds its modules/.
        p.process.setWorkingDirectory(p.folder.filePath(QStringLiteral("elsewhere")));
        p.process.start(p.folder.filePath(QStringLiteral("r8config")), {});
    }

    static void stop(Program& p)
    {
        if (p.process.state() != QProcess::NotRunning) {
            p.process.kill();
            p.process.waitForFinished(5000);
        }
    }

    QString run(const QString& program, const QStringList& args)
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        tool.setProcessEnvironment(env);
        tool.start(program, args);
        tool.waitForFinished(10000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    // The visible windows named exactly as the program's title.
    QStringList windows()
    {
        const QString out =
            run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
        return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QSize windowSize(const QString& id)
    {
        QSize size;
        const QString out = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                            QStringLiteral("--shell"), id});
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("WIDTH="))) {
                size.setWidth(line.mid(6).toInt());
            } else if (line.startsWith(QStringLiteral("HEIGHT="))) {
                size.setHeight(line.mid(7).toInt());
            }
        }
        return size;
    }

    // Waits until the visible windows of the title are exactly `count`; their ids.
    QStringList waitForWindows(int count, int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        QStringList ids;
        while ((ids = windows()).size() != count && !deadline.hasExpired()) {
            QTest::qWait(100);
        }
        return ids;
    }

    // The one window of `ids` that has (or has not) the main window's size.
    QString windowOfSize(const QStringList& ids, bool mainSize)
    {
        for (const QString& id : ids) {
            if ((windowSize(id) == QSize(1000, 600)) == mainSize) {
                return id;
            }
        }
        return {};
    }

    bool screenshot(const QString& name)
    {
        const QString path = screens.filePath(name + QStringLiteral(".png"));
        run(QStringLiteral("import"), {QStringLiteral("-display"), display,
                                       QStringLiteral("-window"), QStringLiteral("root"), path});
        qInfo().noquote() << "screenshot:" << path;
        return QFileInfo(path).size() > 0;
    }

    void pressReturnOn(const QString& id)
    {
        run(QStringLiteral("xdotool"),
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    }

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

private slots:
    void initTestCase()
    {
        // Missing tools are a broken set-up, not a pass.
        for (const char* tool : {"Xvfb", "xdotool", "import"}) {
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps")
                                    .arg(QString::fromLatin1(tool))));
        }
        QVERIFY(screens.isValid());
        screens.setAutoRemove(false);
        // Xvfb picks a free display and writes its number to the given descriptor.
        xserver.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x800x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(xserver.waitForStarted(10000));
        QDeadlineTimer deadline(15000);
        while (!xserver.canReadLine() && !deadline.hasExpired()) {
            xserver.waitForReadyRead(200);
        }
        const QByteArray number = xserver.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), "Xvfb did not report its display");
        display = QLatin1Char(':') + QString::fromLatin1(number);
        qInfo().noquote() << "virtual display" << display << "screenshots in" << screens.path();
    }

    void cleanupTestCase()
    {
        if (xserver.state() != QProcess::NotRunning) {
            xserver.terminate();
            if (!xserver.waitForFinished(5000)) {
                xserver.kill();
                xserver.waitForFinished();
            }
        }
    }

    void windowShownWithTheMouseAttached()
    {
        Program p;
        QVERIFY(stage(p, {}));
        start(p, QStringLiteral("mouse"));
        const QStringList ids = waitForWindows(1);
        QCOMPARE(ids.size(), 1);
        QCOMPARE(windowSize(ids.first()), QSize(1000, 600));
        QTest::qWait(5000);            // the scene's opening animation
        QCOMPARE(windows().size(), 1); // no box
        QVERIFY(screenshot(QStringLiteral("mouse-attached")));

        // The start-up check: a scrambled 00H to the mouse, answered with the same four bytes.
        const QList<QJsonObject> wire = readLog(p.wireLog());
        QVERIFY(wire.size() >= 2);
        QCOMPARE(wire[0][QStringLiteral("dev")].toString(), QStringLiteral("mouse"));
        QCOMPARE(wire[0][QStringLiteral("kind")].toString(), QStringLiteral("feature_out"));
        QCOMPARE(wire[1][QStringLiteral("kind")].toString(), QStringLiteral("feature_in"));
        const QByteArray sent = unscrambled(wire[0]);
        const QByteArray answer = unscrambled(wire[1]);
        QCOMPARE(sent.size(), 9);
        QCOMPARE(int(sent[1]), 0x00);
        QCOMPARE(answer.mid(2, 4), sent.mid(2, 4));
        QCOMPARE(p.process.state(), QProcess::Running);
        stop(p);
    }

    void noMouseShowsTheBoxThenEnds()
    {
        Program p;
        QVERIFY(stage(p, {}));
        start(p, QStringLiteral("none"));
        const QStringList ids = waitForWindows(1);
        QCOMPARE(ids.size(), 1);
        QVERIFY(windowSize(ids.first()) != QSize(1000, 600)); // the box; the window stays hidden
        QTest::qWait(500);
        QVERIFY(screenshot(QStringLiteral("not-detected")));

        pressReturnOn(ids.first());
        QVERIFY2(p.process.waitForFinished(10000), "the program did not end after the box");
        QCOMPARE(p.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.process.exitCode(), 0);
        QCOMPARE(readLog(p.wireLog()).size(), 0); // no device, nothing on the wire
    }

    void demoCodeShowsTheWindowAndTheDemoBox()
    {
        Program p;
        QVERIFY(stage(p, {{QStringLiteral("common/sCode1"), QStringLiteral("k-travol")}}));
        start(p, QStringLiteral("none"));
        const QStringList ids = waitForWindows(2);
        QCOMPARE(ids.size(), 2);
        const QString window = windowOfSize(ids, true);
        const QString box = windowOfSize(ids, false);
        QVERIFY(!window.isEmpty());
        QVERIFY(!box.isEmpty());
        QTest::qWait(3000);
        QVERIFY(screenshot(QStringLiteral("demo-mode")));

        pressReturnOn(box);
        QCOMPARE(waitForWindows(1, 5000), QStringList{window}); // the program runs on
        QTest::qWait(500);
        QCOMPARE(p.process.state(), QProcess::Running);
        QVERIFY(screenshot(QStringLiteral("demo-mode-box-closed")));
        stop(p);
    }
};

QTEST_GUILESS_MAIN(ShellProgramTest)
#include "shell_program_test.moc"
