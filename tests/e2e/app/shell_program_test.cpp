// The real program under a virtual X server with the simulated R8 preloaded, as a user meets
// it: the window with the mouse attached, the window without it (no box, the program runs on),
// and demo mode with its window and box. Each run works on a copy of the program's folder;
// screenshots are kept and their paths printed.
#include "e2e_session.h"

class ShellProgramTest : public QObject {
    Q_OBJECT

    e2e::Display display;

private slots:
    void initTestCase()
    {
        QVERIFY2(display.start(QStringLiteral("r8-shell-screens")), qPrintable(display.error));
    }

    void windowShownWithTheMouseAttached()
    {
        e2e::Program p;
        QVERIFY(p.stage());
        p.start(display);
        const QStringList ids = display.waitForWindows(p.title, 1);
        QCOMPARE(ids.size(), 1);
        QCOMPARE(display.windowSize(ids.first()), QSize(1000, 600));
        QTest::qWait(5000);                           // the scene's opening animation
        QCOMPARE(display.windows(p.title).size(), 1); // no box
        QVERIFY(display.screenshot(QStringLiteral("mouse-attached")));

        // The start-up check: a scrambled 00H to the mouse, answered with the same four bytes.
        // The command interface's reports only: the watch reads the ready report on the
        // notification interface at its own pace, and may log it before the answer.
        QList<QJsonObject> wire;
        for (const QJsonObject& e : p.wire()) {
            if (e[QStringLiteral("iface")].toString() == QLatin1String("cmd"))
                wire.append(e);
        }
        QVERIFY(wire.size() >= 2);
        QCOMPARE(wire[0][QStringLiteral("dev")].toString(), QStringLiteral("mouse"));
        QCOMPARE(wire[0][QStringLiteral("kind")].toString(), QStringLiteral("feature_out"));
        QCOMPARE(wire[1][QStringLiteral("kind")].toString(), QStringLiteral("feature_in"));
        const QByteArray sent = hexReport(wire[0]);
        const QByteArray answer = hexReport(wire[1]);
        QCOMPARE(sent.size(), 9);
        QCOMPARE(int(sent[1]), 0x00);
        QCOMPARE(answer.mid(2, 4), sent.mid(2, 4));
        QCOMPARE(p.process.state(), QProcess::Running);
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }

    // Without the mouse the window opens all the same (no box, no exit), and nothing goes
    // on any wire.
    void noMouseOpensTheWindow()
    {
        e2e::Program p;
        QVERIFY(p.stage());
        p.start(display, QStringLiteral("none"));
        const QStringList ids = display.waitForWindows(p.title, 1);
        QCOMPARE(ids.size(), 1);
        QCOMPARE(display.windowSize(ids.first()), QSize(1000, 600));
        QTest::qWait(3000);
        QCOMPARE(display.windows(p.title), ids); // no box
        QVERIFY(display.screenshot(QStringLiteral("not-detected")));
        QCOMPARE(p.process.state(), QProcess::Running);
        QCOMPARE(p.wire().size(), 0);
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }

    void demoCodeShowsTheWindowAndTheDemoBox()
    {
        e2e::Program p;
        QVERIFY(p.stage({{QStringLiteral("common/sCode1"), QStringLiteral("k-travol")}}));
        p.start(display, QStringLiteral("none"));
        const QStringList ids = display.waitForWindows(p.title, 2);
        QCOMPARE(ids.size(), 2);
        QString window;
        QString box;
        for (const QString& id : ids) {
            (display.windowSize(id) == QSize(1000, 600) ? window : box) = id;
        }
        QVERIFY(!window.isEmpty());
        QVERIFY(!box.isEmpty());
        QTest::qWait(3000);
        QVERIFY(display.screenshot(QStringLiteral("demo-mode")));

        display.key(QStringLiteral("Return"), box);
        QCOMPARE(display.waitForWindows(p.title, 1, 5000), QStringList{window}); // it runs on
        QTest::qWait(500);
        QCOMPARE(p.process.state(), QProcess::Running);
        QVERIFY(display.screenshot(QStringLiteral("demo-mode-box-closed")));
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }

private:
    // A report of the wire log as the program meant it, read with the program's own code.
    static QByteArray hexReport(const QJsonObject& line)
    {
        return e2e::Program::unscrambled(
            QByteArray::fromHex(line[QStringLiteral("hex")].toString().toLatin1()));
    }
};

QTEST_GUILESS_MAIN(ShellProgramTest)
#include "shell_program_test.moc"
