// The sensor and lighting pages of the real program, driven with the pointer as a user does,
// for a 3050 whose logo light takes the fixed colours and a 3325 whose light takes RGB: a DPI
// stage and an indicator colour changed, the sensor page applied, NEON at a chosen speed
// applied on the lighting page; then a switch to profile 2 and back, each time checked by what
// the pages send. One program run per variant; the Qt Quick tests cover the other pairings.
#include "e2e_session.h"

namespace {

// Window positions (the page area's pages start at (171, 142)).
const QPoint kSensorFunction(80, 348);
const QPoint kColorFunction(80, 298);
const QPoint kProfile1(900, 205);
const QPoint kProfile2(900, 231);
// Sensor page: the DPI cells (77 x 19, two rows of four) and the value menu that opens under
// the first row centred on the click, three entries of 46 x 16 per row, 2 px apart.
const int kDpiCellsX = 171 + 352 + 3;
const int kDpiRow1Y = 142 + 68 + 8;
const int kDpiMenuY = kDpiRow1Y + 19 + 5;
const QPoint kSensorApply(818, 451);
const QPoint kFixedPalette(171 + 352, 142 + 215); // 240 x 26, swatches 30 apart
const QPoint kColorStrip(171 + 352, 142 + 216);   // 200 x 19
// Lighting page.
const QPoint kEffectList(750, 218);
const int kEffectEntryY = 207 + 22 + 11; // + 22 per entry
const QPoint kSpeedCells(171 + 210 + 5, 142 + 135 + 1);
const QPoint kColorApply(808, 451);

} // namespace

class SensorColorE2eTest : public QObject {
    Q_OBJECT

    e2e::Display display;
    e2e::Program* program = nullptr;
    QString window;

    void click(QPoint p, int settleMs = 300)
    {
        display.click(window, p.x(), p.y());
        QTest::qWait(settleMs);
    }

    // Opens the menu of DPI stage `stage` (0-3) with a click on its arrow and chooses entry j.
    void chooseDpi(int stage, int entry)
    {
        const int x = kDpiCellsX + stage * 77 + 77 - 9;
        click({x, kDpiRow1Y + 9}, 600);
        const int left = x - 71;
        click({left + (entry % 3) * 48 + 23, kDpiMenuY + (entry / 3) * 18 + 8}, 1500);
    }

    QVariantList profileList(int profile, const QString& key) const
    {
        QVariantList out;
        for (const QVariant& v : program->profileValue(profile, key).toList()) {
            out << v.toInt();
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(display.start(QStringLiteral("r8-sensor-color-screens")),
                 qPrintable(display.error));
    }

    void pages_data()
    {
        QTest::addColumn<int>("sensorType");
        QTest::addColumn<bool>("logoLed");
        QTest::addColumn<int>("menuEntry");    // stage 1's new value in the type's menu
        QTest::addColumn<int>("value");        // that value
        QTest::addColumn<int>("code");         // and its code
        QTest::addColumn<QByteArray>("shown"); // codes of stages 1-4 that profile 2 shows
        QTest::newRow("3050, fixed colours")
            << 0 << true << 12 << 4000 << 0x48 << QByteArray::fromHex("02040608");
        // Profile 2 holds the shipped 3050 stages, which a 3325 does not offer: it shows the
        // 3325's own.
        QTest::newRow("3325, rgb")
            << 3 << false << 17 << 10000 << 0x71 << QByteArray::fromHex("09132767");
    }

    void pages()
    {
        QFETCH(int, sensorType);
        QFETCH(bool, logoLed);
        QFETCH(int, menuEntry);
        QFETCH(int, value);
        QFETCH(int, code);
        QFETCH(QByteArray, shown);
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(','), 0, 0);

        e2e::Program p;
        program = &p;
        QVERIFY(p.stage());
        p.start(display, QStringLiteral("mouse"),
                {{QStringLiteral("R8SIM_SENSOR_TYPE"), QString::number(sensorType)},
                 {QStringLiteral("R8SIM_LOGO_LED"),
                  logoLed ? QStringLiteral("works") : QStringLiteral("broken")}});
        window = p.waitForMainWindow(display);
        QVERIFY2(!window.isEmpty(), qPrintable(p.output));

        // Sensor page: stage 1 gets a new value, stage 2 (current) a new colour; nothing goes
        // to the mouse before apply.
        click(kSensorFunction, 1500);
        const QByteArray codesBefore = p.mouseBytes(QStringLiteral("dpiCodes"));
        chooseDpi(0, menuEntry);
        if (logoLed) {
            click({kFixedPalette.x() + 7 * 30 + 15, kFixedPalette.y() + 13}); // orange
        } else {
            click({kColorStrip.x() + 50, kColorStrip.y() + 9}); // (252, 255, 0)
        }
        QVERIFY(display.screenshot(tag + QStringLiteral("-sensor")));
        QCOMPARE(p.mouseBytes(QStringLiteral("dpiCodes")), codesBefore);
        click(kSensorApply, 2000);
        QTRY_COMPARE(uchar(p.mouseBytes(QStringLiteral("dpiCodes")).at(0)), uchar(code));
        QCOMPARE(profileList(0, QStringLiteral("sensor/dpi_R8")).value(0).toInt(), value);
        if (logoLed) {
            QTRY_COMPARE(p.mouseBytes(QStringLiteral("colorTable2")),
                         QByteArray::fromHex("70325476"));
            QCOMPARE(profileList(0, QStringLiteral("color_R8/type2")),
                     (QVariantList{0, 7, 2, 3, 4, 5, 6, 7}));
        } else {
            QTRY_COMPARE(p.mouseBytes(QStringLiteral("colorTable1")).mid(3, 3),
                         QByteArray::fromHex("fcff00"));
            QCOMPARE(profileList(0, QStringLiteral("color_R8/type1")).mid(3, 3),
                     (QVariantList{252, 255, 0}));
        }
        QTRY_COMPARE(p.mouse()[QStringLiteral("dpiStage")].toInt(), 2);
        QCOMPARE(p.mouse()[QStringLiteral("reportRate")].toInt(), 2);
        QCOMPARE(p.profileValue(0, QStringLiteral("sensor/stage_R8")).toInt(), 2);

        // Lighting page: NEON at speed step 5 (option 22); apply.
        click(kColorFunction, 1500);
        click(kEffectList, 800);
        click({kEffectList.x(), kEffectEntryY + 3 * 22}, 800);
        click({kSpeedCells.x() + 90, kSpeedCells.y() + 10});
        QVERIFY(display.screenshot(tag + QStringLiteral("-lighting")));
        click(kColorApply, 1500);
        QTRY_COMPARE(p.mouse()[QStringLiteral("ledEffect")].toInt(), 3);
        QCOMPARE(p.mouse()[QStringLiteral("ledOption1")].toInt(), 22);
        QCOMPARE(p.mouse()[QStringLiteral("ledOption2")].toInt(), 2);
        QCOMPARE(profileList(0, QStringLiteral("color_R8/ledEffect")), (QVariantList{3, 7, 5}));

        // Profile 2 holds the shipped values: its lighting apply sends BREATHING at full speed,
        // and a stage-2 change on its sensor page, applied, sends the stages it shows.
        click(kProfile2, 1000);
        click(kColorApply, 1500);
        QTRY_COMPARE(p.mouse()[QStringLiteral("ledEffect")].toInt(), 2);
        QCOMPARE(p.mouse()[QStringLiteral("ledOption1")].toInt(), 1);
        click(kSensorFunction, 1500);
        chooseDpi(1, 0); // stage 2 off
        click(kSensorApply, 2000);
        QTRY_COMPARE(uchar(p.mouseBytes(QStringLiteral("dpiCodes")).at(1)), uchar(0x80));
        QByteArray expected = shown;
        expected[1] = char(0x80);
        QCOMPARE(p.mouseBytes(QStringLiteral("dpiCodes")).left(4), expected);
        QVERIFY(display.screenshot(tag + QStringLiteral("-profile2")));
        QCOMPARE(profileList(1, QStringLiteral("sensor/dpi_R8")).value(1).toInt(), 0);
        QCOMPARE(profileList(0, QStringLiteral("sensor/dpi_R8")).value(0).toInt(), value);

        // Back on profile 1 the pages show its values again.
        click(kProfile1, 1000);
        chooseDpi(1, 0);
        click(kSensorApply, 2000);
        QTRY_COMPARE(uchar(p.mouseBytes(QStringLiteral("dpiCodes")).at(0)), uchar(code));
        QCOMPARE(uchar(p.mouseBytes(QStringLiteral("dpiCodes")).at(1)), uchar(0x80));
        click(kColorFunction, 1500);
        click(kColorApply, 1500);
        QTRY_COMPARE(p.mouse()[QStringLiteral("ledEffect")].toInt(), 3);
        QCOMPARE(p.mouse()[QStringLiteral("ledOption1")].toInt(), 22);
        QVERIFY(display.screenshot(tag + QStringLiteral("-profile1")));

        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
        program = nullptr;
    }
};

QTEST_GUILESS_MAIN(SensorColorE2eTest)

#include "sensor_color_e2e_test.moc"
