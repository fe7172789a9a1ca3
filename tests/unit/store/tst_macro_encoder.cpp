/*
 * Checks r8::macroIncode, which turns recorded step lines into the byte list for a device, and
 * checks keyNameTable and keyCodeForName, which map key names to codes. Each row gives step lines
 * in the fixed-width text form built by down, up and delay, and compares the bytes as spaced
 * upper-case hex. The rows trace how delays are packed, which differs for the mouse (did 1) and
 * the keyboard (did 0), and which lines give no bytes at all.
 */
#include "key_names.h"
#include "macro_encoder.h"

#include <QTest>

namespace {

// Spaced upper-case hex makes a failing row show readable bytes, so {0x00, 0x01} prints as 00 01.
QByteArray hex(const QList<uchar>& bytes)
{
    QByteArray out;
    for (uchar b : bytes)
        out.append(char(b));
    return out.toHex(' ').toUpper();
}

// The three helpers build steps in the recorded form, and each suffix, blanks included, is ten
// characters wide.
QString down(const QString& name)
{
    return name + "    [Down]";
}
QString up(const QString& name)
{
    return name + "      [Up]";
}
QString delay(const QString& ms)
{
    return ms + "   [Delay]";
}

} // namespace

class TestMacroEncoder : public QObject {
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void keyNames_data();
    void keyNames();
    void tableSize();
};

void TestMacroEncoder::encode_data()
{
    QTest::addColumn<int>("did");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");

    const int mouse = 1, keyboard = 0;
    // An empty list still gives a 00 01 start and a 00 00 end.
    QTest::newRow("mouse, empty") << mouse << QStringList() << QByteArray("00 01 00 00");
    QTest::newRow("keyboard, empty") << keyboard << QStringList() << QByteArray("00 01 00 00");
    // A key is a pair of timing byte and code, 01 04 for A pressed. A following delay of up to
    // 1270 ms replaces the timing byte with the delay in 10 ms units, so 50 ms gives 05, and a
    // release sets bit 0x80, giving 81 for A released.
    QTest::newRow("mouse, 50 ms merged into the press")
        << mouse << QStringList{down("A"), delay("50"), up("A")}
        << QByteArray("00 01 05 04 81 04 00 00");
    // A longer delay after a key adds its own pair: the count of 20 ms units, then 01, so 2000 ms
    // is 100 units, 0x64.
    QTest::newRow("mouse, 2000 ms as 20 ms units")
        << mouse << QStringList{down("A"), delay("2000"), up("A")}
        << QByteArray("00 01 01 04 64 01 81 04 00 00");
    // With no key just before it, a delay takes the form 00 01 followed by two bytes of 20 ms
    // units; 50 ms rounds to 3, giving 00 03.
    QTest::newRow("mouse, first-line delay takes the long form")
        << mouse << QStringList{delay("50")} << QByteArray("00 01 00 01 00 03 00 00");
    QTest::newRow("mouse, second of two delays is never merged")
        << mouse << QStringList{down("A"), delay("50"), delay("50")}
        << QByteArray("00 01 05 04 00 01 00 03 00 00");
    QTest::newRow("mouse, 1270 ms merges as 127")
        << mouse << QStringList{down("A"), delay("1270")} << QByteArray("00 01 7F 04 00 00");
    // 1271 ms is past 127 ten-millisecond units, so it takes the 20 ms pair: 63.55 rounds to 64,
    // which is 0x40.
    QTest::newRow("mouse, 1271 ms")
        << mouse << QStringList{down("A"), delay("1271")} << QByteArray("00 01 01 04 40 01 00 00");
    // 5100 ms is 255 units, the most the short pair holds; one millisecond more switches to the
    // long form, where 5101 ms still rounds to 00 FF.
    QTest::newRow("mouse, 5100 ms")
        << mouse << QStringList{down("A"), delay("5100")} << QByteArray("00 01 01 04 FF 01 00 00");
    QTest::newRow("mouse, 5101 ms") << mouse << QStringList{down("A"), delay("5101")}
                                    << QByteArray("00 01 01 04 00 01 00 FF 00 00");
    // 5 ms still merges as one unit, the same timing byte a plain press has.
    QTest::newRow("mouse, 5 ms merges as 1")
        << mouse << QStringList{down("A"), delay("5")} << QByteArray("00 01 01 04 00 00");
    // The merged units join the release bit: 0x80 plus 100 ms as 10 units gives 8A.
    QTest::newRow("mouse, merge keeps the release bit")
        << mouse << QStringList{up("A"), delay("100")} << QByteArray("00 01 8A 04 00 00");
    QTest::newRow("mouse, delay after an unknown name hits the count field")
        << mouse << QStringList{down("Foo"), delay("50")} << QByteArray("05 01 00 00");
    // 99999999 ms rounds to 5000000 units, 0x4C4B40, and only the low 16 bits, 4B 40, are written.
    QTest::newRow("mouse, huge delay keeps 16 bits")
        << mouse << QStringList{delay("99999999")} << QByteArray("00 01 00 01 4B 40 00 00");
    // The keyboard writes each delay as 7F 00 followed by two bytes of 10 ms units, so 50 ms is 00
    // 05.
    QTest::newRow("keyboard, delay")
        << keyboard << QStringList{delay("50")} << QByteArray("00 01 7F 00 00 05 00 00");
    QTest::newRow("keyboard, delays are never merged")
        << keyboard << QStringList{down("A"), delay("50"), up("A")}
        << QByteArray("00 01 01 04 7F 00 00 05 81 04 00 00");
    // 65535 ms is 6553.5 units, and the half is dropped, giving 19 99.
    QTest::newRow("keyboard, 65535 ms")
        << keyboard << QStringList{delay("65535")} << QByteArray("00 01 7F 00 19 99 00 00");
    // A did other than 0 or 1 keeps the key pairs and writes no delay at all.
    QTest::newRow("other device, keys only") << 2 << QStringList{down("A"), delay("50"), up("A")}
                                             << QByteArray("00 01 01 04 81 04 00 00");

    // Lines that give no bytes, the same on both devices.
    const QList<QPair<const char*, QStringList>> silent = {
        {"lower-case name", {down("A"), down("q")}},
        {"zero delay", {down("A"), delay("0")}},
        {"negative delay", {down("A"), delay("-50")}},
        {"non-numeric delay", {down("A"), delay("abc")}},
        {"delay beyond int", {down("A"), delay("3000000000")}},
        {"unknown command", {down("A"), "A  [Press]"}},
        {"short and empty lines", {down("A"), "A", ""}},
    };
    // Each silent case runs once per device, and only the first A press survives; 3000000000 does
    // not fit an int and is dropped, while 99999999 above fits and is kept.
    for (const auto& [name, lines] : silent) {
        QTest::newRow(qPrintable(QStringLiteral("mouse, ") + name))
            << mouse << lines << QByteArray("00 01 01 04 00 00");
        QTest::newRow(qPrintable(QStringLiteral("keyboard, ") + name))
            << keyboard << lines << QByteArray("00 01 01 04 00 00");
    }
}

void TestMacroEncoder::encode()
{
    QFETCH(int, did);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    QCOMPARE(hex(r8::macroIncode(lines, did)), bytes);
}

void TestMacroEncoder::keyNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("A") << "A" << 0x04;
    QTest::newRow("Z") << "Z" << 0x1D;
    QTest::newRow("0") << "0" << 0x27;
    QTest::newRow("backslash") << "\\ |" << 0x31;
    QTest::newRow("quote") << "' \"" << 0x34;
    QTest::newRow("comma") << ", <" << 0x36;
    QTest::newRow("right arrow") << QString(QChar(0x25BA)) << 0x4F;
    QTest::newRow("up arrow") << QString(QChar(0x25B2)) << 0x52;
    // Names must match exactly, trailing blank included: KP 7 with its blank is 0x5F, and without
    // it the code is 0, as it is for lower-case a.
    QTest::newRow("KP 7 with its blank") << "KP 7 " << 0x5F;
    QTest::newRow("KP 7 without it") << "KP 7" << 0;
    QTest::newRow("KP .") << "KP ." << 0x63;
    QTest::newRow("F24") << "F24" << 0x73;
    QTest::newRow("Keypad") << "Keypad" << 0x85;
    // These two similar spellings are separate names with adjacent codes, 0x88 and 0x89.
    QTest::newRow("Intl'2") << "Intl'2" << 0x88;
    QTest::newRow("Int'l 2") << "Int'l 2" << 0x89;
    QTest::newRow("Lang 2") << "Lang 2" << 0x91;
    QTest::newRow("R Win") << "R Win" << 0xE7;
    // Codes from 0xF0 up are the mouse names, which the scene's table looks up with its mouse
    // functions.
    QTest::newRow("MS-L") << "MS-L" << 0xF0;
    QTest::newRow("MS-B5") << "MS-B5" << 0xF4;
    QTest::newRow("lower case") << "a" << 0;
}

void TestMacroEncoder::keyNames()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QCOMPARE(int(r8::keyCodeForName(name)), code);
    if (code != 0) // the encoder uses the same table
        QCOMPARE(r8::macroIncode({down(name)}, 1),
                 QList<uchar>({0x00, 0x01, 0x01, uchar(code), 0x00, 0x00}));
}

void TestMacroEncoder::tableSize()
{
    // The scene's table check also counts 132 named codes, so the two counts must move together.
    QCOMPARE(r8::keyNameTable().size(), 132);
    QList<uchar> codes = r8::keyNameTable().values();
    std::sort(codes.begin(), codes.end());
    QCOMPARE(std::adjacent_find(codes.begin(), codes.end()), codes.end()); // one name per code
    QVERIFY(!codes.contains(0x32));
}

QTEST_GUILESS_MAIN(TestMacroEncoder)
#include "tst_macro_encoder.moc"
