// Scrambled blocks written out in full, so that the scrambling is checked against fixed answers
// rather than against itself (the simulated device shares the same code and would agree with any
// fault in it).
//
// The first row worked by hand, code "482913" (bytes 34 38 32 39 31 33 in positions 1..6):
//   block                      00 01 02 03 04 05 06 07
//   pair swaps 0-5 1-4 2-7 3-6 05 04 07 06 01 00 03 02
//   XOR code into bytes 1..6   05 30 3F 34 38 31 30 02
//   rotate 64 bits left by 3   29 81 F9 A1 C1 89 80 10
//   add nibble-swapped keys    +45 +56 +C4 +D6 +F6 +25 +16 +67  ("TeLmoRav" = 54 65 4C 6D 6F 52 61
//   76) scrambled                  6E D7 BD 77 B7 AE 96 77
// The others follow the same four steps; with no code loaded the XOR step changes nothing, so an
// all-zero block scrambles to the nibble-swapped key table itself.
#include "scrambler.h"

#include <QTest>

#include <array>

using Block = std::array<uchar, 8>;
Q_DECLARE_METATYPE(Block)

namespace {

Block hexBlock(const char* hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    Block b{};
    std::copy(bytes.begin(), bytes.end(), b.begin());
    return b;
}

Block codeOf(const QByteArray& text)
{
    Block code{};
    for (int i = 0; i < 6 && i < text.size(); ++i)
        code[size_t(i) + 1] = uchar(text[i]);
    return code;
}

QByteArray hexOf(const Block& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), 8).toHex(' ');
}

} // namespace

class ScrambleVectorsTest : public QObject {
    Q_OBJECT
private slots:
    void fixedBlocks_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<Block>("code");
        QTest::addColumn<QByteArray>("scrambled");
        const Block none{};
        QTest::newRow("counting, default code")
            << QByteArray("0001020304050607") << codeOf("482913") << QByteArray("6ed7bd77b7ae9677");
        QTest::newRow("zeros, no code")
            << QByteArray("0000000000000000") << none << QByteArray("4556c4d6f6251667");
        QTest::newRow("ones, default code")
            << QByteArray("ffffffffffffffff") << codeOf("482913") << QByteArray("43b402442c9b7d66");
        QTest::newRow("connect challenge, default code")
            << QByteArray("0012345678000081") << codeOf("482913") << QByteArray("47bb8d674fb03f07");
        QTest::newRow("81H, no code")
            << QByteArray("8100000000000000") << none << QByteArray("4556c4d6fa2d1667");
        QTest::newRow("01H 05, code k-trav")
            << QByteArray("01050000000000f9") << codeOf("k-trav") << QByteArray("48b46779b128c667");
        QTest::newRow("high bytes, no code")
            << QByteArray("80ff7f00a55a01fe") << none << QByteArray("1a85b4e5f2251961");
        QTest::newRow("challenge, code of high bytes")
            << QByteArray("0012345678000081") << Block{0, 0xFF, 0x80, 0x7F, 0xA5, 0x5A, 0x01, 0}
            << QByteArray("498ecfd3b0f7cf07");
    }
    void fixedBlocks()
    {
        QFETCH(QByteArray, plain);
        QFETCH(Block, code);
        QFETCH(QByteArray, scrambled);
        Block block = hexBlock(plain.constData());
        USBDataEncryption(block.data(), code.data());
        QCOMPARE(hexOf(block), hexOf(hexBlock(scrambled.constData())));
        USBDataDecipher(block.data(), code.data());
        QCOMPARE(hexOf(block), hexOf(hexBlock(plain.constData())));
    }
};

QTEST_GUILESS_MAIN(ScrambleVectorsTest)
#include "scramble_vectors_test.moc"
