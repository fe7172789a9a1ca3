// The key-function codes against known values: what the page shows for an entry, the entry each
// choice makes, rapid-fire speed, stored profiles read back, macro slots and key positions.
#include "key_function_codes.h"

#include <QTest>

#include <cmath>

namespace enc = r8::encodings;
using enc::KeyEntry;

// Lets KeyEntry be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(enc::KeyEntry)

namespace {

// The decoded fields a row names, as "field=value" pairs.
QMap<QString, int> fields(const enc::DecodedKey& d)
{
    // decode looks fields up by these names. A row naming a field missing here reads -99 and
    // fails, so the names must match the rows' spellings exactly.
    return {{"category", d.category},
            {"key", d.key},
            {"modifierIndex", d.modifierIndex},
            {"key1", d.key1},
            {"key2", d.key2},
            {"mouseIndex", d.mouseIndex},
            {"mediaIndex", d.mediaIndex},
            {"macroSlot", d.macroSlot},
            {"macroMode", d.macroMode},
            {"fireSource", d.fireSource},
            {"fireButtonIndex", d.fireButtonIndex},
            {"fireKey", d.fireKey},
            {"speedStep", d.speedStep},
            {"fireCount", d.fireCount},
            {"gunIndex", d.gunIndex}};
}

} // namespace

// A KeyEntry is four bytes, numbered 0 to 3. Byte 0 is the kind of function, and bytes 1 to 3 are
// its arguments.
class KeyFunctionCodesTest : public QObject {
    Q_OBJECT

private slots:
    // One row per kind of function: its bytes and what the page shows for them.
    void decode_data()
    {
        QTest::addColumn<KeyEntry>("entry");
        QTest::addColumn<QVariantMap>("expected");
        // Each row lists only the fields that matter for its entry. Any other decoded field is
        // left unchecked.
        const auto row = [](const char* tag, KeyEntry e, QVariantMap m) {
            QTest::newRow(tag) << e << m;
        };
        // Kind 0 with no modifier byte is a plain key, and key is byte 2.
        row("key A", {0, 0, 0x04, 0}, {{"category", 0}, {"key", 4}});
        // A modifier byte makes a combo. The index is the lowest set bit plus one: 0x02 gives 2,
        // 0x80 gives 8, and 0x05 gives 1.
        row("combo L Shift A B", {0, 0x02, 0x04, 0x05},
            {{"category", 3}, {"modifierIndex", 2}, {"key1", 4}, {"key2", 5}});
        row("combo R Win only", {0, 0x80, 0, 0}, {{"category", 3}, {"modifierIndex", 8}});
        row("combo two modifiers shows the lowest", {0, 0x05, 0x04, 0},
            {{"category", 3}, {"modifierIndex", 1}});
        // The all-zero entry shows as an empty combo with modifier index 0, not as key 0.
        row("empty", {0, 0, 0, 0}, {{"category", 3}, {"modifierIndex", 0}, {"key1", 0}});
        // Kind 1 buttons are indexed from byte 2 minus 0xF0: 0xF0 gives 0 and 0xF4 gives 4. 0xF7
        // is in no list and gives -1.
        row("left", {1, 0, 0xF0, 0}, {{"category", 1}, {"mouseIndex", 0}});
        row("forward", {1, 0, 0xF4, 0}, {{"category", 1}, {"mouseIndex", 4}});
        row("unknown button", {1, 0, 0xF7, 0}, {{"category", 1}, {"mouseIndex", -1}});
        // Any nonzero byte besides the expected ones makes the entry unrecognised, which is
        // category -1.
        row("button with a stray byte", {1, 1, 0xF0, 0}, {{"category", -1}});
        // This entry shares kind 0x0A with rapid fire. Because it equals mouseFunctions()[5] byte
        // for byte, it shows as mouse function 5 rather than as fire.
        row("triple click", {0x0A, 0xF0, 0x21, 0x03}, {{"category", 1}, {"mouseIndex", 5}});
        // Kind 7 byte 2 values 1 and 3 map to indices 6 and 8. 4 is outside the list and gives -1.
        row("DPI +", {7, 0, 1, 0}, {{"category", 1}, {"mouseIndex", 6}});
        row("DPI switch", {7, 0, 3, 0}, {{"category", 1}, {"mouseIndex", 8}});
        row("DPI 4", {7, 0, 4, 0}, {{"category", 1}, {"mouseIndex", -1}});
        row("scroll up", {4, 0, 1, 0}, {{"category", 1}, {"mouseIndex", 9}});
        row("scroll down", {4, 0, 2, 0}, {{"category", 1}, {"mouseIndex", 10}});
        // Media keys are matched on the usage that bytes 2 and 3 form, low byte first. 0x8A, 0x01
        // gives 0x018A, at index 8.
        row("next track", {3, 0, 0xB5, 0}, {{"category", 2}, {"mediaIndex", 0}});
        row("mail", {3, 0, 0x8A, 0x01}, {{"category", 2}, {"mediaIndex", 8}});
        row("www favorites", {3, 0, 0x2A, 0x02}, {{"category", 2}, {"mediaIndex", 17}});
        // An unknown usage keeps category 2 and only gives mediaIndex -1.
        row("unknown media", {3, 0, 0x01, 0}, {{"category", 2}, {"mediaIndex", -1}});
        // Kind 9 is a macro. Byte 1 is the mode and byte 2 is the slot counted from 1, so 12 gives
        // slot 11. Slots 0 and 13 give -1.
        row("macro first slot", {9, 0, 1, 0},
            {{"category", 4}, {"macroSlot", 0}, {"macroMode", 0}});
        row("macro last slot", {9, 2, 12, 0},
            {{"category", 4}, {"macroSlot", 11}, {"macroMode", 2}});
        row("macro slot 13", {9, 1, 13, 0}, {{"category", 4}, {"macroSlot", -1}, {"macroMode", 1}});
        row("macro slot 0", {9, 0, 0, 0}, {{"category", 4}, {"macroSlot", -1}});
        // Mode 3 is outside the three modes and reads as mode 0, while the slot is still read.
        row("macro mode 3", {9, 3, 5, 0}, {{"category", 4}, {"macroSlot", 4}, {"macroMode", 0}});
        // In rapid fire, byte 1 is the source. A value from 0xF0 up is button byte1 - 0xF0, and
        // anything else is a key. Byte 2 is the speed value and byte 3 the count.
        row("fire button fastest", {0x0A, 0xF2, 10, 5},
            {{"category", 5},
             {"fireSource", 0},
             {"fireButtonIndex", 2},
             {"speedStep", 7},
             {"fireCount", 5}});
        row("fire key slowest", {0x0A, 0x04, 255, 0},
            {{"category", 5},
             {"fireSource", 1},
             {"fireKey", 4},
             {"fireButtonIndex", -1},
             {"speedStep", 0},
             {"fireCount", 0}});
        row("fire count 255", {0x0A, 0xF4, 45, 255},
            {{"category", 5}, {"fireButtonIndex", 4}, {"speedStep", 6}, {"fireCount", 255}});
        // A speed value below 10, the fastest step's value, still reads as step 7.
        row("fire speed below the range", {0x0A, 0x04, 3, 1}, {{"category", 5}, {"speedStep", 7}});
        // Kind 8 byte 3 values 4, 5 and 6 give gun indices 0, 1 and 2. 2 gives -1.
        row("two gun loop", {8, 0, 1, 5}, {{"category", 6}, {"gunIndex", 1}});
        row("three gun loop", {8, 0, 1, 6}, {{"category", 6}, {"gunIndex", 2}});
        row("gun switch of no loop", {8, 0, 1, 2}, {{"category", 6}, {"gunIndex", -1}});
        // LED control shows in the same category as the gun switches, with no gun index.
        row("LED control", {0x0B, 0, 0, 0}, {{"category", 6}, {"gunIndex", -1}});
        row("LED control with stray bytes", {0x0B, 0, 1, 0}, {{"category", -1}});
        row("kind 5", {5, 0, 3, 0}, {{"category", -1}});
        row("kind 2", {2, 0, 0xF0, 0}, {{"category", -1}});
    }

    void decode()
    {
        QFETCH(KeyEntry, entry);
        QFETCH(QVariantMap, expected);
        const auto got = fields(enc::decodeKeyEntry(entry));
        // Comparing "name=value" strings makes a failure name the field that differed.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(QString("%1=%2").arg(it.key()).arg(got.value(it.key(), -99)),
                     QString("%1=%2").arg(it.key()).arg(it.value().toInt()));
    }

    // Each choice makes its entry, and the entry shows that choice again.
    void everyChoiceRoundTrips()
    {
        // Every encoder result is dereferenced here, since each index comes from inside its own
        // list.
        for (int i = 0; i < int(enc::mouseFunctions().size()); ++i)
            QCOMPARE(enc::decodeKeyEntry(*enc::mouseCode(i)).mouseIndex, i);
        for (int i = 0; i < int(enc::mediaKeys().size()); ++i)
            QCOMPARE(enc::decodeKeyEntry(*enc::mediaCode(i)).mediaIndex, i);
        for (int i = 0; i < enc::kGunSwitches; ++i)
            QCOMPARE(enc::decodeKeyEntry(*enc::gunCode(i)).gunIndex, i);
        for (int mode = 0; mode < enc::kMacroModes; ++mode) {
            for (int slot = 0; slot < enc::kMacroSlots; ++slot) {
                const auto d = enc::decodeKeyEntry(*enc::macroCode(mode, slot));
                QCOMPARE(d.macroSlot, slot);
                QCOMPARE(d.macroMode, mode);
            }
        }
        // The loop starts at 0, the no-modifier case, and ends at kModifiers inclusive. Byte 2
        // keeps values up to 0xE5.
        for (int m = 0; m <= enc::kModifiers; ++m) {
            const auto d = enc::decodeKeyEntry(enc::comboCode(m, 0x04, 0xE5));
            QCOMPARE(d.category, int(enc::CategoryCombo));
            QCOMPARE(d.modifierIndex, m);
            QCOMPARE(d.key2, 0xE5);
        }
        for (int step = 0; step <= enc::kFireSpeedSteps; ++step) {
            // The counts include both byte ends, 0 and 255.
            for (int count : {0, 1, 10, 254, 255}) {
                const auto d = enc::decodeKeyEntry(enc::fireCode(0xF3, step, count));
                QCOMPARE(d.fireButtonIndex, 3);
                QCOMPARE(d.speedStep, step);
                QCOMPARE(d.fireCount, count);
            }
        }
        QCOMPARE(enc::decodeKeyEntry(enc::keyboardCode(0xE7)).key, 0xE7);
    }

    void encoders()
    {
        // Only the low byte of the key is kept: 0x104 becomes 0x04.
        QCOMPARE(enc::keyboardCode(0x104), (KeyEntry{0, 0, 0x04, 0}));
        QCOMPARE(enc::comboCode(2, 0x04, 0x05), (KeyEntry{0, 0x02, 0x04, 0x05}));
        // A modifier index past the list sets no modifier bit, while -1 gives kNoFunction.
        QCOMPARE(enc::comboCode(9, 0x04, 0), (KeyEntry{0, 0, 0x04, 0}));
        QCOMPARE(enc::comboCode(-1, 0, 0), enc::kNoFunction);
        QCOMPARE(*enc::mediaCode(17), (KeyEntry{3, 0, 0x2A, 0x02}));
        QCOMPARE(*enc::macroCode(2, 11), (KeyEntry{9, 2, 12, 0}));
        QCOMPARE(*enc::gunCode(0), (KeyEntry{8, 0, 1, 4}));
        QCOMPARE(enc::fireCode(0xF2, 7, 5), (KeyEntry{0x0A, 0xF2, 10, 5}));
        // Step 0, the slowest, is the speed value 255.
        QCOMPARE(enc::fireCode(0x04, 0, 0), (KeyEntry{0x0A, 0x04, 255, 0}));
        // No step chosen (or one off the slider) writes the default, fastest step.
        QCOMPARE(enc::fireCode(0xF0, -1, 10), (KeyEntry{0x0A, 0xF0, 10, 10}));
        // Step 8 is past the slider's last step, 7.
        QCOMPARE(enc::fireCode(0xF0, 8, 10), (KeyEntry{0x0A, 0xF0, 10, 10}));
        // A count past a byte stays at the largest one instead of wrapping to a small one.
        QCOMPARE(enc::fireCode(0xF0, 7, 256), (KeyEntry{0x0A, 0xF0, 10, 255}));
        QCOMPARE(enc::fireCode(0xF0, 7, -1), (KeyEntry{0x0A, 0xF0, 10, 0}));
        // Choices outside their lists make no entry.
        QVERIFY(!enc::mouseCode(-1));
        // The last entries are mouse 10 (SCROLL DOWN), media 17, macro slot 11 and mode 2, and gun
        // 2. Each index past them, or below 0, gives no entry.
        QVERIFY(!enc::mouseCode(11));
        QVERIFY(!enc::mediaCode(18));
        QVERIFY(!enc::macroCode(0, 12));
        QVERIFY(!enc::macroCode(0, -1));
        QVERIFY(!enc::macroCode(3, 0));
        QVERIFY(!enc::gunCode(3));
        QVERIFY(!enc::gunCode(-1));
    }

    // The values follow 255 - 35 * step, from 255 at step 0 to 10 at step 7. Reading one back is 7
    // - round((value - 10) / 35), clamped to 0..7. So 28 gives 7 - round(0.51) = 6, 27 gives 7 -
    // round(0.49) = 7, and 1000 gives 0.
    void rapidFireSpeed()
    {
        QCOMPARE(enc::rapidFireSpeedValue(7), 10);
        QCOMPARE(enc::rapidFireSpeedValue(0), 255);
        for (int step = 0; step <= enc::kFireSpeedSteps; ++step)
            QCOMPARE(enc::rapidFireSpeedStep(enc::rapidFireSpeedValue(step)), step);
        QCOMPARE(enc::rapidFireSpeedStep(3), 7);
        QCOMPARE(enc::rapidFireSpeedStep(28), 6); // 18 / 35 rounds up
        QCOMPARE(enc::rapidFireSpeedStep(27), 7);
        QCOMPARE(enc::rapidFireSpeedStep(1000), 0);
    }

    void lists()
    {
        // The media list starts at usage 0x00B5 (next track), and the mouse list ends at index 10.
        QCOMPARE(enc::mediaKeys().front().usage, std::uint16_t(0x00B5));
        QCOMPARE(QString(enc::mediaKeys().back().label), QString("WWW FAVORITES"));
        QCOMPARE(enc::mouseFunctions()[5].code, (KeyEntry{0x0A, 0xF0, 0x21, 0x03}));
        QCOMPARE(QString(enc::mouseFunctions()[10].label), QString("SCROLL DOWN"));
        QCOMPARE(enc::builtInKeyMatrix()[0], enc::kLeftButton);
        const auto bytes = enc::matrixBytes(enc::builtInKeyMatrix());
        // matrixBytes lays the entries out four bytes each. Bytes 36 to 39 are entry 9, the mail
        // key, and the last four are scroll down.
        QCOMPARE(QList<int>(bytes.begin() + 36, bytes.begin() + 40), (QList<int>{3, 0, 0x8A, 1}));
        QCOMPARE(QList<int>(bytes.end() - 4, bytes.end()), (QList<int>{4, 0, 2, 0}));
    }

    // Byte 3 of each loop on the four matrix pages.
    void gunSwitchPages()
    {
        // Only the values 4, 5 and 6 that gun entries carry in byte 3 have page bytes. 3 and 7
        // give none.
        QCOMPARE(enc::gunSwitchPageBytes(4), (std::array<uchar, 4>{1, 0, 0, 0}));
        QCOMPARE(enc::gunSwitchPageBytes(5), (std::array<uchar, 4>{0, 2, 1, 0}));
        QCOMPARE(enc::gunSwitchPageBytes(6), (std::array<uchar, 4>{0, 2, 3, 1}));
        QVERIFY(!enc::gunSwitchPageBytes(3));
        QVERIFY(!enc::gunSwitchPageBytes(7));
    }

    void storedEntries_data()
    {
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<KeyEntry>("entry");
        // Any value that fails to parse gives back this whole fallback, never a mix of parsed and
        // fallback bytes.
        const KeyEntry fallback{1, 0, 0xF1, 0};
        QTest::newRow("text") << QVariantList{"3", "0", "233", "0"} << KeyEntry{3, 0, 233, 0};
        QTest::newRow("numbers") << QVariantList{10, 0xF0, 45, 255} << KeyEntry{10, 0xF0, 45, 255};
        // Blanks around a number are allowed.
        QTest::newRow("blanks around")
            << QVariantList{" 9", "0 ", "12", "0"} << KeyEntry{9, 0, 12, 0};
        // 300 keeps its low 8 bits, 300 & 0xFF = 44, and -1 becomes 0xFF.
        QTest::newRow("past a byte keeps the low bits")
            << QVariantList{"3", "0", "300", "1"} << KeyEntry{3, 0, 44, 1};
        QTest::newRow("negative") << QVariantList{-1, 0, 0, 0} << KeyEntry{0xFF, 0, 0, 0};
        QTest::newRow("fraction truncated") << QVariantList{2.9, 0, 0, 0} << KeyEntry{2, 0, 0, 0};
        QTest::newRow("short") << QVariantList{"1", "0"} << fallback;
        QTest::newRow("letters") << QVariantList{"a", "b", "c", "d"} << fallback;
        // Only decimal text is read, so "0x1" falls back like letters do.
        QTest::newRow("hex text") << QVariantList{"0x1", "0", "0", "0"} << fallback;
        // NaN and a null QVariant fail to parse like text does.
        QTest::newRow("not a number") << QVariantList{std::nan(""), 0, 0, 0} << fallback;
        QTest::newRow("missing value") << QVariantList{QVariant(), 0, 0, 0} << fallback;
    }

    void storedEntries()
    {
        QFETCH(QVariantList, stored);
        QFETCH(KeyEntry, entry);
        QCOMPARE(enc::entryFromList(stored, {1, 0, 0xF1, 0}), entry);
    }

    // A damaged position of a stored matrix keeps its own fallback; a short list keeps all.
    void storedMatrix()
    {
        // The 64 values make 16 entries of four bytes, and every entry's byte 0 is 3, so each
        // reads {3, 0, 0, 0}.
        QVariantList stored;
        for (int i = 0; i < 64; ++i)
            stored << QString::number(i % 4 == 0 ? 3 : 0);
        // Value 9 lies in entry 2 (values 8 to 11), so only entry 2 falls back to the built-in
        // matrix's entry.
        stored[9] = QStringLiteral("x");
        const auto matrix = enc::matrixFromList(stored, enc::builtInKeyMatrix());
        QCOMPARE(matrix[0], (KeyEntry{3, 0, 0, 0}));
        QCOMPARE(matrix[2], enc::builtInKeyMatrix()[2]);
        QCOMPARE(matrix[15], (KeyEntry{3, 0, 0, 0}));
        // With 63 values the list cannot fill 16 entries, so every entry keeps the built-in
        // matrix.
        QCOMPARE(enc::matrixFromList(stored.mid(0, 63), enc::builtInKeyMatrix()),
                 enc::builtInKeyMatrix());
    }

    void macroSlots()
    {
        enc::KeyMatrix matrix{};
        // An empty matrix uses no slot, and with no slot used the free one is 0.
        QCOMPARE(enc::usedMacroSlots(matrix), QList<int>{});
        QCOMPARE(enc::freeMacroSlot({}), 0);
        matrix[3] = *enc::macroCode(0, 0);
        matrix[4] = *enc::macroCode(1, 11);
        // Two entries in slot 11 with different modes count as one slot.
        matrix[5] = *enc::macroCode(2, 11); // shared slot counts once
        matrix[6] = KeyEntry{9, 0, 3, 1};   // byte 3 set: no macro entry
        matrix[7] = KeyEntry{9, 0, 13, 0};  // no slot
        matrix[8] = enc::fireCode(9, 7, 1); // byte 1 is 9, yet no macro
        // The used slots come back sorted, without duplicates, and only from real macro entries.
        // freeMacroSlot then gives the lowest slot not listed.
        QCOMPARE(enc::usedMacroSlots(matrix), (QList<int>{0, 11}));
        QCOMPARE(enc::freeMacroSlot(enc::usedMacroSlots(matrix)), 1);
        QList<int> all;
        for (int s = 0; s < enc::kMacroSlots; ++s)
            all << s;
        // With all 12 slots used there is no free slot (-1). Freeing 11 makes it the answer,
        // because it is the only slot left.
        QCOMPARE(enc::freeMacroSlot(all), -1);
        all.removeOne(11);
        QCOMPARE(enc::freeMacroSlot(all), 11);
    }

    void keyPositions_data()
    {
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("positions");
        // An empty layout gives nine default names, written with full-width digits, at positions 0
        // to 8.
        QTest::newRow("none yet") << QStringList{}
                                  << QStringList{"KEY １", "KEY ２", "KEY ３", "KEY ４", "KEY ５",
                                                 "KEY ６", "KEY ７", "KEY ８", "KEY ９"}
                                  << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("one") << QStringList{"ONLY"} << QStringList{"ONLY"} << QList<int>{0};
        // Empty names are skipped, while the kept names keep their layout positions: 0, 2 and 4.
        QTest::newRow("gaps") << QStringList{"L", "", "M", "", "X"} << QStringList{"L", "M", "X"}
                              << QList<int>{0, 2, 4};
        QStringList many;
        for (int i = 0; i < 20; ++i)
            many << QString::number(i);
        // Only the first 16 positions are kept.
        QTest::newRow("past 16") << many << many.mid(0, 16)
                                 << QList<int>{0, 1, 2,  3,  4,  5,  6,  7,
                                               8, 9, 10, 11, 12, 13, 14, 15};
        QTest::newRow("all empty") << QStringList{"", ""} << QStringList{} << QList<int>{};
    }

    void keyPositions()
    {
        QFETCH(QStringList, layout);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, positions);
        const auto got = enc::keyPositions(layout);
        QCOMPARE(got.names, names);
        QCOMPARE(got.positions, positions);
    }
};

QTEST_GUILESS_MAIN(KeyFunctionCodesTest)
#include "tst_key_function_codes.moc"
