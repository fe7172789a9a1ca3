#include "active_window_source.h"
#include "sway_server.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

// The wlroots source against a headless sway in a private runtime folder, with two foot
// terminals of different app ids; swaymsg moves the focus between them.
class TestWlrActiveWindow : public QObject {
    Q_OBJECT

    SwayServer sway;
    QProcess terminals[2];
    std::unique_ptr<r8::ActiveWindowSource> source;

    int swaymsg(const QString& command) { return sway.msg(command); }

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
        if (const QString tool = SwayServer::missingTool(); !tool.isEmpty())
            QSKIP(qPrintable(
                QStringLiteral("%1 is not installed: run scripts/install-deps").arg(tool)));
        QVERIFY(sway.start());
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
