// The shared encodings against the device's rules: every offered DPI value decodes from its
// code by the bit rule, the effect option formulas at their ends and the report-rate cells.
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
    }

    void effectOption1()
    {
        QFETCH(int, effect);
        QFETCH(int, brightness);
        QFETCH(int, speed);
        QFETCH(int, option1);
        QCOMPARE(enc::effectOption1(effect, brightness, speed), option1);
    }

    void reportRate()
    {
        for (int cell = 0; cell < 4; ++cell)
            QCOMPARE(enc::rateCell(enc::rateByte(cell)), cell);
        QCOMPARE(enc::rateByte(3), 1);
        QCOMPARE(enc::rateByte(0), 8);
        QCOMPARE(enc::cellHz(enc::rateCell(2)), 500);
        QCOMPARE(enc::rateCell(0x30), 0); // lowest bit 5: below 125 Hz, shown as 125
        QCOMPARE(enc::rateCell(0), 3);
        QCOMPARE(enc::logByte(0x80), 8);
        QCOMPARE(enc::logByte(0x100), 0);
    }
};

QTEST_GUILESS_MAIN(EncodingsTest)
#include "tst_encodings.moc"
