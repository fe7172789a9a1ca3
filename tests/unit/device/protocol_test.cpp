// Scrambling, checksums and the layout of bulk output reports.
#include "hid_transport.h"
#include "scrambler.h"

#include <QRandomGenerator>
#include <QTest>
#include <array>

using Block = std::array<uchar, 8>;
// Registers the block type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Block)

namespace {

// Fewer than 16 hex digits leave the trailing bytes zero.
Block hexBlock(const char* hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    Block b{};
    std::copy(bytes.begin(), bytes.end(), b.begin());
    return b;
}

// Places up to six characters in bytes 1 to 6 and stops at the terminator, leaving bytes 0 and 7
// zero. For example, "482913" gives 00 34 38 32 39 31 33 00.
Block codeOf(const char* text)
{
    Block code{};
    for (int i = 0; i < 6 && text[i]; ++i) {
        code[i + 1] = static_cast<uchar>(text[i]);
    }
    return code;
}

} // namespace

class ProtocolTest : public QObject {
    Q_OBJECT
private slots:
    void pairSwapsAreTheirOwnInverse()
    {
        // The pairs swapped are 0-5, 1-4, 2-7 and 3-6, so 00..07 becomes 05 04 07 06 01 00 03 02,
        // and a second swap restores the original.
        Block b = hexBlock("0001020304050607");
        r8::swapPairs(b.data());
        QCOMPARE(b, hexBlock("0504070601000302"));
        r8::swapPairs(b.data());
        QCOMPARE(b, hexBlock("0001020304050607"));
    }

    void rotationCarriesTheTopBitsRound()
    {
        // The eight bytes rotate as one 64-bit value, first byte highest. The low 01 shifts to 08,
        // and the top bit of 80 wraps round to 04, giving 0C.
        Block b = hexBlock("8000000000000001");
        r8::rotateLeft3(b.data());
        QCOMPARE(b, hexBlock("000000000000000c"));
    }

    void decipherUndoesEncryption_data()
    {
        QTest::addColumn<Block>("code");
        QTest::newRow("default code") << codeOf("482913");
        QTest::newRow("no code loaded") << Block{};
        // Code bytes with the high bit set, placed in positions 1 to 6 like codeOf's output.
        QTest::newRow("high bytes") << Block{0, 0xFF, 0x80, 0x7F, 0xA5, 0x5A, 0x01, 0};
    }
    void decipherUndoesEncryption()
    {
        QFETCH(Block, code);
        auto* rng = QRandomGenerator::global();
        // 2000 random blocks per code make a round trip; the blocks differ from run to run.
        for (int round = 0; round < 2000; ++round) {
            Block block;
            for (uchar& b : block) {
                b = static_cast<uchar>(rng->bounded(256));
            }
            Block work = block;
            USBDataEncryption(work.data(), code.data());
            if (round == 0) {
                QVERIFY(work != block); // the block really changes, even with an empty code
            }
            USBDataDecipher(work.data(), code.data());
            QCOMPARE(work, block);
        }
    }

    void codesDoNotUnderstandEachOther()
    {
        Block block = hexBlock("0012345678000000");
        const Block sent = block;
        USBDataEncryption(block.data(), codeOf("482913").data());
        // Deciphering with a different code must not restore the sent block.
        USBDataDecipher(block.data(), codeOf("111111").data());
        QVERIFY(block != sent);
    }

    void checksum_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<int>("checksum");
        // Every row fits 0xFF minus the low byte of the sum of the seven bytes. For 01 05 the sum
        // is 06, giving F9; seven FF bytes sum to 0x6F9, whose low byte F9 gives 06.
        QTest::newRow("01 05") << QByteArray::fromHex("01050000000000") << 0xF9;
        QTest::newRow("81H") << QByteArray::fromHex("81000000000000") << 0x7E;
        QTest::newRow("83H") << QByteArray::fromHex("83000000000000") << 0x7C;
        QTest::newRow("91H") << QByteArray::fromHex("91000000000000") << 0x6E;
        QTest::newRow("8DH") << QByteArray::fromHex("8d000000000000") << 0x72;
        QTest::newRow("sum wraps") << QByteArray::fromHex("ffffffffffffff") << 0x06;
    }
    void checksum()
    {
        QFETCH(QByteArray, block);
        QFETCH(int, checksum);
        QCOMPARE(int(r8::commandChecksum(reinterpret_cast<const uchar*>(block.constData()))),
                 checksum);
    }

    void bulkOutputReports_data()
    {
        QTest::addColumn<int>("dataLen");
        QTest::addColumn<int>("reportLength");
        QTest::addColumn<int>("reports");
        // The report count is dataLen divided by reportLength, rounded up: 40 on 32 needs 2
        // reports, and 21 on 64 needs 1.
        QTest::newRow("8 on 32") << 8 << 32 << 1;
        QTest::newRow("21 on 64") << 21 << 64 << 1;
        QTest::newRow("64 on 32") << 64 << 32 << 2;
        QTest::newRow("128 on 32") << 128 << 32 << 4;
        QTest::newRow("512 on 64") << 512 << 64 << 8;
        QTest::newRow("512 on 32") << 512 << 32 << 16;
        QTest::newRow("40 on 32") << 40 << 32 << 2;
    }
    void bulkOutputReports()
    {
        QFETCH(int, dataLen);
        QFETCH(int, reportLength);
        QFETCH(int, reports);
        uchar data[r8::kDataBufSize];
        for (int i = 0; i < r8::kDataBufSize; ++i) {
            data[i] = static_cast<uchar>(i * 7 + 1); // never 0, so padding shows
        }
        const auto out = r8::bulkOutputReports(data, dataLen, reportLength);
        QCOMPARE(int(out.size()), reports);
        QByteArray carried;
        for (const auto& report : out) {
            // Each report is one leading zero byte followed by reportLength bytes of payload.
            QCOMPARE(int(report.size()), reportLength + 1);
            QCOMPARE(report[0], uchar(0));
            carried.append(reinterpret_cast<const char*>(report.data() + 1), reportLength);
        }
        // The data in order, then zeros up to the end of the last report.
        QCOMPARE(carried.left(dataLen), QByteArray(reinterpret_cast<const char*>(data), dataLen));
        // Whatever follows the data in the last report must be zeros.
        QCOMPARE(carried.mid(dataLen), QByteArray(carried.size() - dataLen, '\0'));
    }
};

QTEST_GUILESS_MAIN(ProtocolTest)
#include "protocol_test.moc"
