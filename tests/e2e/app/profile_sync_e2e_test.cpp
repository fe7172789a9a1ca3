// The window and another program (r8ctl, or a hand in an editor) on the same profiles, on the
// real program under a virtual X server with the simulated R8 preloaded: a change made outside
// to the current profile shows on the open page without a restart (its apply then sends it), a
// switch made outside is followed, and the window's own switch is written where r8ctl reads
// it. The outcome of each apply shows beside the button, in both skins and the larger text.
#include "e2e_session.h"

namespace {

// Window positions at scale 1 (see window_e2e_test.cpp).
const QPoint kSensorFunction(80, 348);
const QPoint kProfile2(900, 231);
const QPoint kSensorApply(818, 451);
const QPoint kSettingsButton(25, 20);
const QPoint kRate250(171 + 24 + 3 + 77 + 38, 142 + 68 + 13);
const QString kRateKey = QStringLiteral("sensor/reportRate_R8");
const QString kCurrentKey = QStringLiteral("R8/currentProfile");

// What another program writes: one key of a file under modules/setting.
void writeSetting(e2e::Program& p, const QString& file, const QString& key, const QVariant& value)
{
    QSettings s(p.path(QStringLiteral("modules/setting/") + file), QSettings::IniFormat);
    s.setValue(key, value);
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

QVariant readSetting(e2e::Program& p, const QString& file, const QString& key)
{
    return QSettings(p.path(QStringLiteral("modules/setting/") + file), QSettings::IniFormat)
        .value(key);
}

} // namespace

class ProfileSyncE2eTest : public QObject {
    Q_OBJECT

    e2e::Display display;
    QString window;

    void click(QPoint p, int settleMs = 400)
    {
        display.click(window, p.x(), p.y());
        QTest::qWait(settleMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(display.start(QStringLiteral("r8-profile-sync-screens")),
                 qPrintable(display.error));
    }

    void changesMadeOutsideReachTheOpenWindow()
    {
        e2e::Program p;
        QVERIFY(p.stage());
        p.start(display);
        window = p.waitForMainWindow(display, 3000);
        QVERIFY2(!window.isEmpty(), qPrintable(p.output));
        click(kSensorFunction, 1500);
        const int shipped = p.profileValue(0, kRateKey).toInt();
        const int outside = shipped == 2 ? 4 : 2;

        // The current profile's file changed outside: the page shows it, so its apply sends it.
        writeSetting(p, QStringLiteral("p1.bin"), kRateKey, outside);
        QTest::qWait(1500);
        click(kSensorApply, 200);
        QTRY_COMPARE_WITH_TIMEOUT(p.mouse()[QStringLiteral("reportRate")].toInt(), outside, 10000);
        QTest::qWait(800);
        QVERIFY(display.screenshot(QStringLiteral("outcome-beside-apply")));
        QCOMPARE(p.profileValue(0, kRateKey).toInt(), outside);

        // Another profile made current outside: the window follows and shows that profile.
        writeSetting(p, QStringLiteral("p3.bin"), kRateKey, 8);
        writeSetting(p, QStringLiteral("apConfig.bin"), kCurrentKey, 2);
        QTest::qWait(1500);
        click(kSensorApply, 200);
        QTRY_COMPARE_WITH_TIMEOUT(p.mouse()[QStringLiteral("reportRate")].toInt(), 8, 10000);
        QCOMPARE(p.profileValue(0, kRateKey).toInt(), outside);
        QVERIFY(display.screenshot(QStringLiteral("followed-profile-3")));

        // The window's own switch is where r8ctl reads it.
        QTest::qWait(2500);
        click(kProfile2, 1000);
        QCOMPARE(readSetting(p, QStringLiteral("apConfig.bin"), kCurrentKey).toInt(), 1);
        QCOMPARE(display.windows(p.title), QStringList{window});
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }

    // With RE-APPLY ON RETURN on (the default), a mouse that comes back is sent the profile
    // with what was applied while it was away, without a question, and the window says so.
    void returningMouseGetsTheProfile()
    {
        e2e::Program p;
        QVERIFY(p.stage());
        const QString plug = p.path(QStringLiteral("plug"));
        writeText(plug, "none");
        p.start(display, QLatin1Char('@') + plug);
        window = p.waitForMainWindow(display, 3000);
        QVERIFY2(!window.isEmpty(), qPrintable(p.output));
        click(kSensorFunction, 1500);
        click(kRate250);
        click(kSensorApply, 2000);
        QCOMPARE(p.profileValue(0, kRateKey).toInt(), 4);

        writeText(plug, "mouse");
        QTRY_COMPARE_WITH_TIMEOUT(p.mouse()[QStringLiteral("reportRate")].toInt(), 4, 15000);
        QTest::qWait(300);
        QVERIFY(display.screenshot(QStringLiteral("sent-again-notice")));
        QCOMPARE(display.windows(p.title), QStringList{window}); // no question
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }

    // The outcome in the other skin with the larger text, and without the mouse; the settings.
    void outcomeInTheSkins_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("devices");
        QTest::newRow("skin 2, larger text") << 2 << 1 << QStringLiteral("mouse");
        QTest::newRow("skin 1, no mouse") << 1 << 0 << QStringLiteral("none");
    }
    void outcomeInTheSkins()
    {
        QFETCH(int, skin);
        QFETCH(int, size);
        QFETCH(QString, devices);
        e2e::Program p;
        QVERIFY(p.stage({{QStringLiteral("common/1"), skin}, {QStringLiteral("common/7"), size}}));
        p.start(display, devices);
        window = p.waitForMainWindow(display, 3000);
        QVERIFY2(!window.isEmpty(), qPrintable(p.output));
        click(kSensorFunction, 1500);
        click(kSensorApply, 1200);
        QVERIFY(display.screenshot(
            QStringLiteral("outcome-skin%1-size%2-%3").arg(skin).arg(size).arg(devices)));
        // The settings panel with its RE-APPLY ON RETURN row.
        click(kSettingsButton, 1500);
        QVERIFY(display.screenshot(QStringLiteral("settings-skin%1-size%2").arg(skin).arg(size)));
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }
};

QTEST_MAIN(ProfileSyncE2eTest)
#include "profile_sync_e2e_test.moc"
