// The shared encodings against the device's rules: every offered DPI value decodes from its
// code by the bit rule, the stage lists, the effect option formulas at their ends (and for
// indices no effect has), the colour tables as the mouse stores them and the report-rate
// cells.
#include "encodings.h"

#include <QTest>

namespace enc = r8::encodings;

class EncodingsTest : public QObject {
    Q_OBJECT

private slots:
    // The code tables and the bit rule are two descriptions of one device: each offered value
    // must come back from its code, and no two values share a code.
    void dpiTablesAgreeWithTheBitRule()
    {
        for (int type = 0; type < enc::kSensorTypes; ++type) {
            const QList<int> menu = enc::dpiMenuValues(type);
            QCOMPARE(menu.constFirst(), 0);
            QList<int> codes;
            for (int value : menu.mid(1)) {
                const uchar code = enc::encodeDpi(type, value);
                QVERIFY2(code != enc::kDpiOff, qPrintable(QString::number(value)));
                QCOMPARE(enc::decodeDpi(type, code), value);
                QVERIFY(!codes.contains(code));
                codes << code;
            }
            for (int value : enc::dpiDefaultStages(type))
                QVERIFY(menu.contains(value));
        }
    }

    void dpiCodes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("code");
        QTest::newRow("3325 1000") << 3 << 1000 << 0x09;
        QTest::newRow("3325 2000") << 3 << 2000 << 0x13;
        QTest::newRow("3325 4000") << 3 << 4000 << 0x27;
        QTest::newRow("3325 8000") << 3 << 8000 << 0x67;
        QTest::newRow("3050 2500 doubled") << 0 << 2500 << 0x45;
        QTest::newRow("5050 2750") << 2 << 2750 << 0x4B;
        QTest::newRow("off") << 1 << 0 << 0x80;
        QTest::newRow("3320 lacks 1500") << 1 << 1500 << 0x80;
        QTest::newRow("unknown sensor") << 4 << 1000 << 0x80;
    }

    void dpiCodes()
    {
        QFETCH(int, type);
        QFETCH(int, value);
        QFETCH(int, code);
        QCOMPARE(int(enc::encodeDpi(type, value)), code);
    }

    void dpiDecodesOffAndUnknownAsZero()
    {
        QCOMPARE(enc::decodeDpi(0, 0x80), 0);
        QCOMPARE(enc::decodeDpi(3, 0xC5), 0);
        QCOMPARE(enc::decodeDpi(5, 0x04), 0);
        QVERIFY(enc::dpiMenuValues(-1).isEmpty());
        QCOMPARE(enc::dpiDefaultStages(7), (std::array<int, 8>{}));
    }

    // Stage lists as the pages and the bridge send and show them: missing stages are off, a
    // list the sensor cannot hold in full gives way to its defaults.
    void dpiStages()
    {
        QCOMPARE(enc::encodeDpiStages(3, {10000, 600}),
                 (std::array<uchar, 8>{0x71, 0x05, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}));
        QCOMPARE(enc::encodeDpiStages(9, {1000}),
                 (std::array<uchar, 8>{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}));
        const QList<int> full{250, 4000, 0, 0, 500, 0, 0, 0};
        QCOMPARE(enc::fitDpiStages(0, full), (std::array<int, 8>{250, 4000, 0, 0, 500, 0, 0, 0}));
        QCOMPARE(enc::fitDpiStages(1, full), enc::dpiDefaultStages(1)); // 3320 lacks 250
        QCOMPARE(enc::fitDpiStages(0, full.mid(0, 7)), enc::dpiDefaultStages(0));
        QCOMPARE(enc::fitDpiStages(-1, full), enc::dpiDefaultStages(-1));
        const QList<std::pair<int, int>> counts{{1, 1}, {4, 4},   {8, 8}, {0, 8},
                                                {9, 8}, {255, 8}, {-1, 8}};
        for (const auto& [reported, shown] : counts)
            QCOMPARE(enc::dpiStageCount(reported), shown);
    }

    void effectOption1_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("option1");
        QTest::newRow("off keeps the step") << 0 << 5 << 0 << 5;
        QTest::newRow("static darkest") << 1 << 0 << 3 << 1;
        QTest::newRow("static brightest") << 1 << 7 << 3 << 10;
        QTest::newRow("static middle") << 1 << 4 << 3 << 6;
        QTest::newRow("breathing fastest") << 2 << 3 << 7 << 1;
        QTest::newRow("breathing slowest") << 2 << 3 << 0 << 5;
        QTest::newRow("breathing default") << 2 << 3 << 4 << 3;
        QTest::newRow("neon slowest") << 3 << 3 << 0 << 1;
        QTest::newRow("neon fastest") << 3 << 3 << 7 << 30;
        QTest::newRow("neon step 3") << 3 << 3 << 3 << 13;
        // An index no effect has (a damaged profile) is sent as OFF, whose byte is the
        // brightness step: never -1, which would reach the mouse as 0xFF.
        QTest::newRow("unknown effect 4") << 4 << 6 << 2 << 6;
        QTest::newRow("unknown effect -1") << -1 << 0 << 7 << 0;
        QTest::newRow("unknown effect 255") << 255 << 7 << 0 << 7;
        // Steps past the sliders' ends count as the ends, so the byte stays in its range.
        QTest::newRow("static step 12") << 1 << 12 << 0 << 10;
        QTest::newRow("neon step -3") << 3 << 0 << -3 << 1;
        QTest::newRow("breathing step 9") << 2 << 0 << 9 << 1;
        QTest::newRow("off step 200") << 0 << 200 << 0 << 7;
    }

    void effectOption1()
    {
        QFETCH(int, effect);
        QFETCH(int, brightness);
        QFETCH(int, speed);
        QFETCH(int, option1);
        QCOMPARE(enc::effectOption1(effect, brightness, speed), option1);
    }

    void effects()
    {
        QCOMPARE(enc::knownEffect(3), 3);
        QCOMPARE(enc::knownEffect(4), int(enc::Off));
        QCOMPARE(enc::knownEffect(-1), int(enc::Off));
        const QList<std::array<bool, 2>> sliders{
            {false, false}, {true, false}, {false, true}, {false, true}, {false, false}};
        for (int effect = 0; effect <= enc::kEffects; ++effect) {
            QCOMPARE(enc::usesBrightness(effect), sliders.at(effect)[0]);
            QCOMPARE(enc::usesSpeed(effect), sliders.at(effect)[1]);
        }
    }

    void colorTables_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QByteArray>("block"); // hex, the rest of the 24 bytes are 0
        QTest::addColumn<QList<int>>("decoded");
        QList<int> black(24, 0), white(24, 255), mixed;
        for (int i = 0; i < 24; ++i)
            mixed << i * 10;
        const QList<int> wrapped{-1, 256, 300, 255};
        QTest::newRow("light #000000") << 0 << black << QByteArray() << black;
        QTest::newRow("stages #ffffff") << 1 << white << QByteArray(24, '\xff').toHex() << white;
        QTest::newRow("stages in order")
            << 1 << mixed << QByteArray("000a141e28323c46505a646e78828c96a0aab4bec8d2dce6")
            << mixed;
        QTest::newRow("rgb keeps the low 8 bits")
            << 0 << wrapped << QByteArray("ff002cff")
            << (QList<int>{255, 0, 44, 255} + QList<int>(20, 0));
        QTest::newRow("fixed: two a byte, the first low")
            << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << QByteArray("10325476")
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("fixed: last colour everywhere")
            << 2 << QList<int>(8, 7) << QByteArray("77777777") << QList<int>(8, 7);
        QTest::newRow("fixed: four bits of each, missing 0")
            << 2 << QList<int>{0x1f, 16, 1} << QByteArray("0f010000")
            << QList<int>{15, 0, 1, 0, 0, 0, 0, 0};
    }

    void colorTables()
    {
        QFETCH(int, table);
        QFETCH(QList<int>, values);
        QFETCH(QByteArray, block);
        QFETCH(QList<int>, decoded);
        std::array<uchar, 24> expected{};
        const QByteArray bytes = QByteArray::fromHex(block);
        std::copy(bytes.begin(), bytes.end(), expected.begin());
        const auto encoded = enc::encodeColorTable(table, values);
        QCOMPARE(encoded, expected);
        QCOMPARE(enc::decodeColorTable(table, encoded), decoded);
    }

    void fixedColors()
    {
        const auto& colors = enc::fixedColors();
        QCOMPARE(colors[0], (enc::Rgb{255, 0, 0}));
        QCOMPARE(colors[3], (enc::Rgb{255, 0, 255}));
        QCOMPARE(colors[6], (enc::Rgb{255, 255, 255}));
        QCOMPARE(colors[7], (enc::Rgb{255, 127, 0}));
    }

    void reportRate()
    {
        for (int cell = 0; cell < 4; ++cell)
            QCOMPARE(enc::rateCell(enc::rateByte(cell)), cell);
        QCOMPARE(enc::rateByte(3), 1);
        QCOMPARE(enc::rateByte(0), 8);
        QCOMPARE(enc::rateByte(-2), 8); // past the cells: the nearest one
        QCOMPARE(enc::rateByte(9), 1);
        QCOMPARE(enc::cellHz(enc::rateCell(2)), 500);
        QCOMPARE(enc::rateCell(0x30), 0); // lowest bit 5: below 125 Hz, shown as 125
        QCOMPARE(enc::rateCell(0), 3);
        QCOMPARE(enc::logByte(0x80), 8);
        QCOMPARE(enc::logByte(0x100), 0);
    }
};

QTEST_GUILESS_MAIN(EncodingsTest)
#include "tst_encodings.moc"
