// The window as a desktop user meets it, on the real program under a virtual X server with the
// simulated R8 preloaded: the mouse pulled out and plugged in while the window stays (the "R8
// not connected" state in each language and skin, changes kept without the mouse and offered to
// it when it returns); the question when a profile switch or closing would drop choices not
// applied; the scene fitted to a small screen at the scale factors 1.5 and 2; a second start
// that brings the first window forward; and the window moved by keyboard.
#include "e2e_session.h"

#include <QImage>

namespace {

// Window positions at scale 1 (the page area's pages start at (171, 142)).
const QPoint kSensorFunction(80, 348);
const QPoint kProfile2(900, 231);
const QPoint kRate125(171 + 24 + 3 + 38, 142 + 68 + 13);
const QPoint kRate250(171 + 24 + 3 + 77 + 38, 142 + 68 + 13);
const QPoint kSensorApply(818, 451);
const QPoint kCloseButton(975, 20);
// The red dot of the "R8 not connected" banner lies left of the window's centre line.
const int kBannerTop = 60;

QRect windowRect(const e2e::Display& display, const QString& id)
{
    QRect r;
    const QString out =
        display.xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QStringLiteral("X="))) {
            r.moveLeft(value.toInt());
        } else if (line.startsWith(QStringLiteral("Y="))) {
            r.moveTop(value.toInt());
        } else if (line.startsWith(QStringLiteral("WIDTH="))) {
            r.setWidth(value.toInt());
        } else if (line.startsWith(QStringLiteral("HEIGHT="))) {
            r.setHeight(value.toInt());
        }
    }
    return r;
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(text);
    }
}

} // namespace

class WindowE2eTest : public QObject {
    Q_OBJECT

    e2e::Display display;
    QString window;

    void click(QPoint p, int settleMs = 400)
    {
        display.click(window, p.x(), p.y());
        QTest::qWait(settleMs);
    }

    // The one visible window of the program at 1000 x 600, or empty.
    QString mainWindow(const e2e::Program& p, int timeoutMs = 20000)
    {
        QDeadlineTimer deadline(timeoutMs);
        do {
            for (const QString& id : display.windows(p.title)) {
                if (display.windowSize(id) == QSize(1000, 600)) {
                    return id;
                }
            }
            QTest::qWait(100);
        } while (!deadline.hasExpired());
        return {};
    }

    // The program's other window (a question box) once it shows, or empty.
    QString box(const e2e::Program& p, int timeoutMs = 10000)
    {
        const QStringList ids = display.waitForWindows(p.title, 2, timeoutMs);
        for (const QString& id : ids) {
            if (id != window) {
                return id;
            }
        }
        return {};
    }

    // Whether the banner's red dot shows: a clearly red pixel (not the orange of skin 2) in the
    // band where it sits.
    bool bannerShown(const QString& path)
    {
        QImage image(path);
        if (image.isNull()) {
            return false;
        }
        const QRect w = windowRect(display, window);
        for (int y = w.top() + kBannerTop + 10; y < w.top() + kBannerTop + 30; ++y) {
            for (int x = w.left() + 300; x < w.left() + 520; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 110 && c.green() * 3 < c.red() && c.blue() * 3 < c.red()) {
                    return true;
                }
            }
        }
        return false;
    }

    // A screenshot kept with the others, and a copy in the program's folder read back.
    bool screenshotShowsBanner(e2e::Program& p, const QString& name)
    {
        const QString path = p.path(name + QStringLiteral(".png"));
        display.run(QStringLiteral("import"),
                    {QStringLiteral("-display"), display.name, QStringLiteral("-window"),
                     QStringLiteral("root"), path});
        display.screenshot(name);
        return bannerShown(path);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(display.start(QStringLiteral("r8-window-screens")), qPrintable(display.error));
    }

    // Started without the mouse, the window opens in the "not connected" state; a choice
    // applied then is kept in the profile and nothing is sent; the mouse plugged in is found
    // by itself, the state clears and the mouse is offered the change; pulled out again, the
    // window stays.
    void mouseComesAndGoesTheWindowStays()
    {
        e2e::Program p;
        // The offer, as without re-applying (profile_sync_e2e_test has it on).
        QVERIFY(p.stage({{QStringLiteral("R8/reapplyOnReturn"), 0}}));
        const QString plug = p.path(QStringLiteral("plug"));
        writeText(plug, "none");
        p.start(display, QLatin1Char('@') + plug);
        window = mainWindow(p);
        QVERIFY2(!window.isEmpty(), qPrintable(p.output));
        QTest::qWait(3000);
        QCOMPARE(display.windows(p.title), QStringList{window}); // no box
        QVERIFY(screenshotShowsBanner(p, QStringLiteral("not-connected")));
        QCOMPARE(p.process.state(), QProcess::Running);

        // Report rate 250 Hz applied without the mouse: in the profile, not on any wire.
        click(kSensorFunction, 1500);
        click(kRate250);
        click(kSensorApply, 2000);
        QCOMPARE(p.profileValue(0, QStringLiteral("sensor/reportRate_R8")).toInt(), 4);
        QCOMPARE(p.commands().size(), 0);
        QVERIFY(screenshotShowsBanner(p, QStringLiteral("not-connected-sensor")));

        // Plugged in: found, the state clears, and the mouse is offered what it missed.
        writeText(plug, "mouse");
        const QString offer = box(p, 15000);
        QVERIFY2(!offer.isEmpty(), "no offer to send the changes");
        QVERIFY(display.screenshot(QStringLiteral("send-offer")));
        display.key(QStringLiteral("Return"), offer); // Yes
        QTRY_COMPARE_WITH_TIMEOUT(p.mouse()[QStringLiteral("reportRate")].toInt(), 4, 10000);
        QTest::qWait(2500);
        QVERIFY(!screenshotShowsBanner(p, QStringLiteral("reconnected")));
        QCOMPARE(display.windows(p.title), QStringList{window});

        // Pulled out again: the state returns, the window stays, no box.
        writeText(plug, "none");
        QTest::qWait(Widget_checkDelayMs() + 1500);
        QVERIFY(screenshotShowsBanner(p, QStringLiteral("unplugged-again")));
        QCOMPARE(display.windows(p.title), QStringList{window});
        QCOMPARE(p.process.state(), QProcess::Running);
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }

    // The state in each language, in both skins, with the normal and the larger text.
    void notConnectedStateInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("size");
        for (int language = 0; language < 3; ++language) {
            QTest::addRow("language %d, skin 1", language) << language << 1 << 0;
            QTest::addRow("language %d, skin 2, larger text", language) << language << 2 << 1;
        }
    }
    void notConnectedStateInEveryLanguage()
    {
        QFETCH(int, language);
        QFETCH(int, skin);
        QFETCH(int, size);
        e2e::Program p;
        QVERIFY(p.stage({{QStringLiteral("common/1"), skin},
                         {QStringLiteral("common/4"), language},
                         {QStringLiteral("common/7"), size}}));
        p.start(display, QStringLiteral("none"));
        window = mainWindow(p);
        QVERIFY2(!window.isEmpty(), qPrintable(p.output));
        QTest::qWait(3000);
        QVERIFY(screenshotShowsBanner(p, QStringLiteral("not-connected-lang%1-skin%2-size%3")
                                             .arg(language)
                                             .arg(skin)
                                             .arg(size)));
        QCOMPARE(display.windows(p.title), QStringList{window});
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }

    // A choice not applied: switching profile asks (Escape cancels and stays, Return saves it
    // into the profile being left); closing asks too (Escape stays, Return saves and closes).
    void unsavedChangesAskBeforeTheyAreDropped()
    {
        e2e::Program p;
        QVERIFY(p.stage());
        p.start(display);
        window = mainWindow(p);
        QVERIFY2(!window.isEmpty(), qPrintable(p.output));
        QTest::qWait(3000);
        const int profileRate = p.profileValue(0, QStringLiteral("sensor/reportRate_R8")).toInt();
        const int mouseRate = p.mouse()[QStringLiteral("reportRate")].toInt();
        QCOMPARE_NE(profileRate, 4);
        click(kSensorFunction, 1500);
        click(kRate250);
        QVERIFY(display.screenshot(QStringLiteral("unsaved-mark")));

        click(kProfile2, 200);
        QString question = box(p);
        QVERIFY2(!question.isEmpty(), "no question on the profile switch");
        QVERIFY(display.screenshot(QStringLiteral("unsaved-question")));
        display.key(QStringLiteral("Escape"), question); // Cancel
        QCOMPARE(display.waitForWindows(p.title, 1, 5000), QStringList{window});
        QTest::qWait(300);
        QCOMPARE(p.profileValue(0, QStringLiteral("sensor/reportRate_R8")).toInt(), profileRate);
        QCOMPARE(p.mouse()[QStringLiteral("reportRate")].toInt(), mouseRate);

        click(kProfile2, 200);
        question = box(p);
        QVERIFY(!question.isEmpty());
        display.key(QStringLiteral("Return"), question); // Save
        QTRY_COMPARE_WITH_TIMEOUT(p.mouse()[QStringLiteral("reportRate")].toInt(), 4, 10000);
        QCOMPARE(p.profileValue(0, QStringLiteral("sensor/reportRate_R8")).toInt(), 4);
        QTest::qWait(2500);

        // Profile 2 is shown now; 125 Hz chosen there, then the window is closed.
        click(kRate125);
        click(kCloseButton, 200);
        question = box(p);
        QVERIFY2(!question.isEmpty(), "no question on closing");
        display.key(QStringLiteral("Escape"), question);
        QCOMPARE(display.waitForWindows(p.title, 1, 5000), QStringList{window});
        QTest::qWait(500);
        QCOMPARE(p.process.state(), QProcess::Running);

        click(kCloseButton, 200);
        question = box(p);
        QVERIFY(!question.isEmpty());
        display.key(QStringLiteral("Return"), question);
        QVERIFY2(p.process.waitForFinished(15000), "the program did not end after saving");
        QCOMPARE(p.process.exitCode(), 0);
        QCOMPARE(p.profileValue(1, QStringLiteral("sensor/reportRate_R8")).toInt(), 8);
        QCOMPARE(p.profileValue(0, QStringLiteral("sensor/reportRate_R8")).toInt(), 4);
        QCOMPARE(p.mouse()[QStringLiteral("reportRate")].toInt(), 8);
        QCOMPARE(p.qmlWarnings(), QStringList());
    }

    void fitsASmallScreen_data()
    {
        QTest::addColumn<QString>("factor");
        QTest::newRow("scale 1.5") << QStringLiteral("1.5");
        QTest::newRow("scale 2") << QStringLiteral("2");
    }
    void fitsASmallScreen()
    {
        QFETCH(QString, factor);
        e2e::Program p;
        QVERIFY(p.stage());
        p.start(display, QStringLiteral("mouse"), {{QStringLiteral("QT_SCALE_FACTOR"), factor}});
        const QStringList ids = display.waitForWindows(p.title, 1);
        QCOMPARE(ids.size(), 1);
        window = ids.first();
        QTest::qWait(3000);
        const QRect r = windowRect(display, window);
        QVERIFY(display.screenshot(QStringLiteral("fit-%1").arg(factor)));
        // Wholly on the 1280 x 800 screen, as large as it fits, in the scene's proportions.
        QVERIFY2(QRect(0, 0, 1280, 800).contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(r.x())
                                                                    .arg(r.y())
                                                                    .arg(r.width())
                                                                    .arg(r.height())));
        QVERIFY(r.width() >= 1260);
        QVERIFY(qAbs(r.width() * 600 - r.height() * 1000) <= 2 * 1000);
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }

    // The controls work while the intro still plays: a second after the window shows, a
    // report rate is chosen and applied.
    void controlsUsableAtOnce()
    {
        e2e::Program p;
        QVERIFY(p.stage({{QStringLiteral("common/3"), 0}})); // animations on
        p.start(display);
        window = mainWindow(p);
        QVERIFY2(!window.isEmpty(), qPrintable(p.output));
        const int before = p.mouse()[QStringLiteral("reportRate")].toInt();
        QCOMPARE_NE(before, 4);
        QTest::qWait(1000);
        click(kSensorFunction, 800);
        click(kRate250, 200);
        click(kSensorApply, 200);
        QTRY_COMPARE_WITH_TIMEOUT(p.mouse()[QStringLiteral("reportRate")].toInt(), 4, 5000);
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }

    // A second start of the same program brings the running window forward and ends.
    void secondStartRaisesTheFirst()
    {
        e2e::Program p;
        QVERIFY(p.stage());
        p.start(display);
        window = mainWindow(p);
        QVERIFY2(!window.isEmpty(), qPrintable(p.output));
        QTest::qWait(2000);
        display.xdotool({QStringLiteral("windowminimize"), window});
        QTest::qWait(500);

        QProcess second;
        second.setProcessEnvironment(p.process.processEnvironment());
        second.start(p.path(QStringLiteral("r8config")), {});
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(display.waitForWindows(p.title, 1, 5000), QStringList{window});
        QTRY_COMPARE_WITH_TIMEOUT(display.xdotool({QStringLiteral("getwindowfocus")}), window,
                                  5000);
        QCOMPARE(p.process.state(), QProcess::Running);
        p.stop();
    }

    // Alt+F7 starts a move, the arrows move by 10 pixels, Return ends it.
    void keyboardMovesTheWindow()
    {
        e2e::Program p;
        QVERIFY(p.stage());
        p.start(display);
        window = mainWindow(p);
        QVERIFY2(!window.isEmpty(), qPrintable(p.output));
        QTest::qWait(3000);
        const QRect before = windowRect(display, window);
        display.key(QStringLiteral("alt+F7"), window);
        display.xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"),
                         QStringLiteral("Left"), QStringLiteral("Left"), QStringLiteral("Left"),
                         QStringLiteral("Up"), QStringLiteral("Return")});
        QTRY_COMPARE_WITH_TIMEOUT(windowRect(display, window).topLeft(),
                                  before.topLeft() + QPoint(-30, -10), 5000);
        // Arrows after the move no longer move the window.
        display.key(QStringLiteral("Left"));
        QTest::qWait(300);
        QCOMPARE(windowRect(display, window).topLeft(), before.topLeft() + QPoint(-30, -10));
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }

private:
    static int Widget_checkDelayMs() { return 2048; }
};

QTEST_GUILESS_MAIN(WindowE2eTest)
#include "window_e2e_test.moc"
