#include "active_window_source.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// The wlroots source against a headless sway in a private runtime folder, with two foot
// terminals of different app ids; swaymsg moves the focus between them.
class TestWlrActiveWindow : public QObject {
    Q_OBJECT

    QTemporaryDir runtime;
    QProcess sway;
    QProcess terminals[2];
    std::unique_ptr<r8::ActiveWindowSource> source;

    QString entry(const QString& pattern)
    {
        const QStringList found =
            QDir(runtime.path()).entryList({pattern}, QDir::System | QDir::Files, QDir::Name);
        for (const QString& name : found) {
            if (!name.endsWith(QLatin1String(".lock")))
                return name;
        }
        return {};
    }

    int swaymsg(const QString& command)
    {
        QProcess p;
        p.start(QStringLiteral("swaymsg"), {command});
        if (!p.waitForFinished(20000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    void openTerminal(QProcess& p, const QString& appId, const QString& shellCommand)
    {
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(QStringLiteral("foot"),
                {QStringLiteral("--app-id=%1").arg(appId), QStringLiteral("--title=%1").arg(appId),
                 QStringLiteral("sh"), QStringLiteral("-c"), shellCommand});
        QVERIFY(p.waitForStarted());
    }

private slots:
    void initTestCase()
    {
        for (const char* tool : {"sway", "swaymsg", "foot", "unshare"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed: run scripts/install-deps")
                                     .arg(QLatin1String(tool))));
        }
        QVERIFY(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        const QString config = runtime.filePath(QStringLiteral("sway.conf"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("xwayland disable\noutput HEADLESS-1 resolution 800x600\n");
        file.close();

        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("SWAYSOCK");
        qunsetenv("DISPLAY");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        sway.setProcessEnvironment(env);
        sway.setStandardOutputFile(QProcess::nullDevice());
        sway.setStandardErrorFile(runtime.filePath(QStringLiteral("sway.log")));
        // sway refuses to run as root; a user namespace of its own makes it an ordinary user.
        if (geteuid() == 0)
            sway.start(QStringLiteral("unshare"), {QStringLiteral("--user"), QStringLiteral("sway"),
                                                   QStringLiteral("-c"), config});
        else
            sway.start(QStringLiteral("sway"), {QStringLiteral("-c"), config});
        QVERIFY(sway.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!entry(QStringLiteral("wayland-*")).isEmpty() &&
                                     !entry(QStringLiteral("sway-ipc.*")).isEmpty(),
                                 30000);
        qputenv("WAYLAND_DISPLAY", entry(QStringLiteral("wayland-*")).toLocal8Bit());
        qputenv("SWAYSOCK", runtime.filePath(entry(QStringLiteral("sway-ipc.*"))).toLocal8Bit());
        QTRY_COMPARE_WITH_TIMEOUT(swaymsg(QStringLiteral("nop")), 0, 30000);
        source = r8::ActiveWindowSource::create(r8::DesktopBackend::Wlroots);
    }

    void cleanupTestCase()
    {
        source.reset();
        for (QProcess& p : terminals) {
            p.kill();
            p.waitForFinished();
        }
        sway.kill();
        sway.waitForFinished();
    }

    void followsSwitches()
    {
        QVERIFY2(source->start(), qPrintable(source->statusText()));
        QCOMPARE(source->state(), r8::ActiveWindowSource::State::Following);
        QVERIFY(source->current().isEmpty());
        QSignalSpy changes(source.get(), &r8::ActiveWindowSource::activeChanged);

        // A new window takes the focus.
        openTerminal(terminals[0], QStringLiteral("r8-alpha"), QStringLiteral("sleep 600"));
        QTRY_COMPARE_WITH_TIMEOUT(source->current().appId, QStringLiteral("r8-alpha"), 30000);
        // This one sets its own title once it runs: the active window's title is followed.
        openTerminal(terminals[1], QStringLiteral("r8-beta"),
                     QStringLiteral("printf '\\033]2;r8-retitled\\007'; sleep 600"));
        QTRY_COMPARE_WITH_TIMEOUT(source->current().appId, QStringLiteral("r8-beta"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(source->current().title, QStringLiteral("r8-retitled"), 30000);

        for (const char* appId : {"r8-alpha", "r8-beta", "r8-alpha"}) {
            const QString id = QLatin1String(appId);
            QCOMPARE(swaymsg(QStringLiteral("[app_id=%1] focus").arg(id)), 0);
            QTRY_COMPARE_WITH_TIMEOUT(source->current().appId, id, 30000);
            QCOMPARE(source->current().backend, r8::DesktopBackend::Wlroots);
            QCOMPARE(changes.last().at(0).value<r8::ActiveApp>(), source->current());
        }
    }

    // A closed window leaves the other one reported once sway focuses it.
    void activeWindowCloses()
    {
        QCOMPARE(source->current().appId, QStringLiteral("r8-alpha"));
        terminals[0].kill();
        QTRY_COMPARE_WITH_TIMEOUT(source->current().appId, QStringLiteral("r8-beta"), 30000);
        QCOMPARE(source->state(), r8::ActiveWindowSource::State::Following);
    }

    void compositorGoneStopsAndSays()
    {
        QSignalSpy gone(source.get(), &r8::ActiveWindowSource::desktopGone);
        sway.kill();
        QVERIFY(sway.waitForFinished());
        QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, 30000);
        QCOMPARE(source->state(), r8::ActiveWindowSource::State::DesktopGone);
        QVERIFY2(source->statusText().contains(QLatin1String("went away")),
                 qPrintable(source->statusText()));
        QVERIFY(source->current().isEmpty());
        QVERIFY(!source->start());
        QCOMPARE(source->state(), r8::ActiveWindowSource::State::Unavailable);
    }
};

QTEST_GUILESS_MAIN(TestWlrActiveWindow)
#include "tst_wlr_active_window.moc"
