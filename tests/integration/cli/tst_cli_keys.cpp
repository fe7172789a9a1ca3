// r8ctl's key page, colours and macro library against the simulated mouse: functions in the key
// page's words and the bytes they stand for, what reaches the mouse, and what is refused.
#include "cli_fixture.h"

#include "exit_codes.h"
#include "key_functions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace cli_test;

namespace {

// Renders the four bytes of a key entry the way the data rows write them, as lower-case hex pairs
// separated by single spaces, so the rows can be compared as text.
QString hexOf(const r8::encodings::KeyEntry& e)
{
    // Reads exactly four bytes from data(), so any KeyEntry passed in must hold at least four.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(e.data()), 4).toHex(' '));
}

} // namespace

// Each test starts its own Rig and checks the simulated mouse's memory, the commands it received
// and r8ctl's exit code and output.
class CliKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Words -> bytes -> the words r8ctl shows.
    void functions_data()
    {
        // The words as a user types them after the key position, in any case and split at any
        // blanks.
        QTest::addColumn<QStringList>("words");
        // The entry the words must encode to, in hexOf's format.
        QTest::addColumn<QString>("bytes");
        // The canonical text r8ctl prints for that entry, which must parse back to the same bytes.
        QTest::addColumn<QString>("shown");
        QTest::newRow("button") << QStringList{"LEFT"} << "01 00 f0 00"
                                << "LEFT";
        QTest::newRow("category and label in words")
            << QStringList{"mouse", "dpi", "switch"} << "07 00 03 00"
            << "DPI SWITCH";
        QTest::newRow("scroll") << QStringList{"SCROLL DOWN"} << "04 00 02 00"
                                << "SCROLL DOWN";
        QTest::newRow("triple click") << QStringList{"triple", "click"} << "0a f0 21 03"
                                      << "TRIPLE CLICK";
        QTest::newRow("key") << QStringList{"a"} << "00 00 04 00"
                             << "A";
        QTest::newRow("key after its category") << QStringList{"KEYBOARD", "f1"} << "00 00 3a 00"
                                                << "F1";
        QTest::newRow("key with a blank") << QStringList{"KP Enter"} << "00 00 58 00"
                                          << "KP Enter";
        QTest::newRow("media") << QStringList{"VOLUME", "UP"} << "03 00 e9 00"
                               << "VOLUME UP";
        QTest::newRow("media above a byte") << QStringList{"www home"} << "03 00 23 02"
                                            << "WWW HOME";
        // The modifier goes in the second byte and the one or two keys in the last two; the row
        // after this one puts B's code 05 in the fourth byte.
        QTest::newRow("combination") << QStringList{"COMBO", "L Ctrl", "C"} << "00 01 06 00"
                                     << "COMBO L Ctrl C";
        QTest::newRow("combination of two keys")
            << QStringList{"combo", "r win", "A", "B"} << "00 80 04 05"
            << "COMBO R Win A B";
        QTest::newRow("combination without modifier")
            << QStringList{"COMBO", "none", "A", "B"} << "00 00 04 05"
            << "COMBO none A B";
        // The second byte carries the play mode and the third the slot, so slot 12 becomes 0c in
        // the next row, where the mode defaults to NORMAL PLAY.
        QTest::newRow("macro repeating")
            << QStringList{"MACRO", "2", "always", "repeat"} << "09 01 02 00"
            << "MACRO 2 ALWAYS REPEAT";
        QTest::newRow("macro played") << QStringList{"MACRO", "12"} << "09 00 0c 00"
                                      << "MACRO 12 NORMAL PLAY";
        // The last byte is the count, so 20 becomes 0x14; the next row shows that a key on its own
        // gets speed step 7 and count 10.
        QTest::newRow("rapid fire") << QStringList{"FIRE", "LEFT", "0", "20"} << "0a f0 ff 14"
                                    << "FIRE LEFT 0 20";
        QTest::newRow("rapid fire of a key by default") << QStringList{"fire", "A"} << "0a 04 0a 0a"
                                                        << "FIRE A 7 10";
        QTest::newRow("gun switch") << QStringList{"TWO", "GUN", "LOOP"} << "08 00 01 05"
                                    << "TWO GUN LOOP";
        QTest::newRow("nothing") << QStringList{"NONE"} << "00 00 00 00"
                                 << "NONE";
        // RAW takes four hex bytes, so a pattern with no word of its own can still be set and
        // shown.
        QTest::newRow("bytes without words")
            << QStringList{"RAW", "0b", "0", "0", "0"} << "0b 00 00 00"
            << "RAW 0b 00 00 00";
        // Words that would be read back as other bytes are not shown.
        QTest::newRow("second key of a combination alone")
            << QStringList{"RAW", "0", "0", "0", "5"} << "00 00 00 05"
            << "RAW 00 00 00 05";
        // Combination bytes with only a second key, and rapid-fire bytes that fall between speed
        // steps, would be read back as different bytes, so they stay RAW.
        QTest::newRow("rapid fire between speed steps")
            << QStringList{"RAW", "a", "f0", "3", "1"} << "0a f0 03 01"
            << "RAW 0a f0 03 01";
    }

    // Runs each row through parse, encode, display and parse again.
    void functions()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, bytes);
        QFETCH(QString, shown);
        const auto parsed = r8::cli::parseKeyFunction(words);
        QCOMPARE(parsed.error, QString());
        // An empty error is taken to mean entry is set; dereferencing it when parsing failed would
        // crash instead of failing cleanly.
        QCOMPARE(hexOf(*parsed.entry), bytes);
        // Shown text like "KP Enter" or "L Ctrl" contains blanks, so the round trip after this
        // line also checks that split words are joined back into one name.
        QCOMPARE(r8::cli::keyFunctionText(*parsed.entry), shown);
        // What r8ctl shows, it takes back.
        QCOMPARE(*r8::cli::parseKeyFunction(shown.split(' ')).entry, *parsed.entry);
    }

    // The position's function goes with the rest of the matrix as the mouse had it.
    void keyAndKeys()
    {
        Rig rig;
        // A copy taken before the write, so that every entry other than the changed one can be
        // checked as unchanged.
        const auto before = r8sim::mouse().keyMatrix[0];
        const Result set = rig.run({"key", "3", "VOLUME", "UP"});
        QCOMPARE(set.err, QString());
        QCOMPARE(set.code, int(r8::cli::Ok));
        const QStringList commands = received();
        // The first command received must be exactly this block, and the next one must start with
        // 12; the test checks only that prefix of the second.
        QCOMPARE(commands.value(0), QString("92 01 00 00 00 00 00"));
        QVERIFY2(commands.value(1).startsWith("12 "), qPrintable(commands.join('\n')));
        auto expected = before;
        // Position 3 occupies bytes 8–11 of the first row, since (3 − 1) × 4 = 8; these are VOLUME
        // UP's bytes 03 00 e9 00.
        expected[8] = 0x03, expected[9] = 0x00, expected[10] = 0xe9, expected[11] = 0x00;
        QCOMPARE(r8sim::mouse().keyMatrix[0], expected);

        const Result listed = rig.run({"keys"});
        QCOMPARE(listed.code, int(r8::cli::Ok));
        // Line index 2 is position 3, so the plain list has no header line before positions 1 and
        // 2.
        QCOMPARE(listed.out.split('\n').value(2), QString("3\tVOLUME UP"));
        const Result json = rig.run({"keys", "--json"});
        const QJsonArray keys =
            QJsonDocument::fromJson(json.out.toUtf8()).object()["keys"].toArray();
        // JSON lists all 16 positions, so index 2 is again position 3, and raw holds the bytes as
        // decimal numbers (0xe9 is 233).
        QCOMPARE(keys.size(), 16);
        QCOMPARE(keys.at(2).toObject()["function"].toString(), QString("VOLUME UP"));
        QCOMPARE(keys.at(2).toObject()["raw"].toArray(), QJsonArray({3, 0, 0xe9, 0}));
    }

    // Each refused row gives the arguments and a part of the message expected on stderr.
    void refused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("position 17")
            << QStringList{"key", "17", "LEFT"} << "'17' is not a key position (1-16)";
        QTest::newRow("unknown function")
            << QStringList{"key", "1", "JUMP"} << "'JUMP' is not a function of the key page";
        QTest::newRow("macro slot 13")
            << QStringList{"key", "1", "MACRO", "13"} << "MACRO takes a slot (1-12)";
        // The message names "Hyper A", so the parser has tried joining the following word into the
        // modifier name before refusing it.
        QTest::newRow("unknown modifier")
            << QStringList{"key", "1", "COMBO", "Hyper", "A"} << "'Hyper A' is not a modifier";
        QTest::newRow("three keys")
            << QStringList{"key", "1", "COMBO", "L Alt", "A", "B", "C"} << "one or two keys";
        QTest::newRow("fire too fast")
            << QStringList{"key", "1", "FIRE", "LEFT", "8"} << "speed step (0-7)";
        QTest::newRow("raw of three")
            << QStringList{"key", "1", "RAW", "1", "2", "3"} << "RAW takes four bytes";
        QTest::newRow("colour unknown")
            << QStringList{"color", "light", "1", "blurple"} << "'blurple' is not a colour";
        QTest::newRow("colour nine")
            << QStringList{"color", "stage", "9", "red"} << "'9' is not a colour number (1-8)";
        QTest::newRow("colour of what")
            << QStringList{"color", "logo", "1", "red"} << "'logo' is not light or stage";
        QTest::newRow("macro slot 0")
            << QStringList{"macro", "0", "Fire"} << "'0' is not a macro slot (1-12)";
        // Refused here because the logo LED works by default; colours() turns it off to show the
        // same kind of request accepted.
        QTest::newRow("stage colour outside the palette")
            << QStringList{"color", "stage", "1", "pink"}
            << "the logo LED shows a stage only in red, green";
        QTest::newRow("macro not in the library")
            << QStringList{"macro", "3", "Nope"} << "there is no macro Nope";
    }

    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        Rig rig;
        const Result result = rig.run(args);
        // Every refusal exits with BadArguments, never with a device error.
        QCOMPARE(result.code, int(r8::cli::BadArguments));
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // Nothing may be written to the mouse once arguments are refused.
        QCOMPARE(sets(), QStringList());
    }

    // Lighting colours are free; stage colours are the palette's while the logo LED works and
    // free when it does not.
    void colours()
    {
        Rig rig;
        // One run sets two light colours, number 1 and number 8.
        QCOMPARE(rig.run({"color", "light", "1", "red", "8", "#00ff80"}).code, int(r8::cli::Ok));
        QCOMPARE(rig.run({"color", "stage", "2", "cyan", "3", "#ff7f00"}).code, int(r8::cli::Ok));
        r8sim::setLogoLedWorks(false);
        // With the logo LED not working, a named colour outside the stage palette is accepted.
        QCOMPARE(rig.run({"color", "stage", "2", "deepskyblue"}).code, int(r8::cli::Ok));
        QStringList colourSets;
        for (const QString& c : sets())
            colourSets << c.section(" | ", 0, 0);
        QCOMPARE(colourSets, QStringList({"10 00 18 00 00 00 00", "10 02 04 00 00 00 00",
                                          "10 01 18 00 00 00 00"}));
        const auto mouse = r8sim::mouse();
        QCOMPARE(bridge_test::hexOf(
                     std::vector<uint8_t>(mouse.colorTable0.begin(), mouse.colorTable0.end())),
                 QString("ff0000") + QString(36, '0') + "00ff80");
        // Stage 2 is held in bytes 3–5 of the second table.
        QCOMPARE(bridge_test::hexOf(std::vector<uint8_t>(mouse.colorTable1.begin() + 3,
                                                         mouse.colorTable1.begin() + 6)),
                 QString("00bfff"));

        const Result shown = rig.run({"--json", "colors"});
        const QJsonObject colors =
            QJsonDocument::fromJson(shown.out.toUtf8()).object()["colors"].toObject();
        QCOMPARE(colors["light"].toArray().at(7).toString(), QString("#00ff80"));
        QCOMPARE(colors["stages"].toArray().at(1).toString(), QString("#00bfff"));
        // stagesFixed keeps cyan for stage 2 even after deepskyblue was written, and #ff7f00
        // appears under the palette's name orange.
        QCOMPARE(colors["stagesFixed"].toArray().at(1).toString(), QString("cyan"));
        QCOMPARE(colors["stagesFixed"].toArray().at(2).toString(), QString("orange"));
    }

    void macros()
    {
        Rig rig;
        // The third argument is the slot that the listing reports.
        rig.writeMacro("Fire", {"A    [Down]", "A      [Up]"}, 2, 3);
        rig.writeMacro("Other", {"B    [Down]"}, 5, 1);
        QCOMPARE(rig.run({"macros"}).out,
                 QString("Fire\t2 steps\tslot 2\nOther\t1 steps\tslot 5\n"));

        const Result written = rig.run({"macro", "5", "Fire"});
        QCOMPARE(written.code, int(r8::cli::Ok));
        // The set's header must start with these bytes and its payload with the macro's encoded
        // steps.
        QVERIFY2(sets().value(0).startsWith("13 05 80 00 00 00 00 | 000301048104"),
                 qPrintable(sets().join('\n')));
        // The slot is Fire's now, and no longer Other's.
        QCOMPARE(rig.run({"macros"}).out, QString("Fire\t2 steps\tslot 5\nOther\t1 steps\n"));

        // The exported file's base name, Burst, becomes the macro's name when it is imported.
        const QString exported = rig.tmp.filePath("Burst.mc");
        QCOMPARE(rig.run({"macro", "export", "Fire", exported}).code, int(r8::cli::Ok));
        const Result imported = rig.run({"macro", "import", exported});
        QCOMPARE(imported.err, QString());
        QCOMPARE(imported.code, int(r8::cli::Ok));
        const Result listed = rig.run({"--json", "macros"});
        const QJsonArray library =
            QJsonDocument::fromJson(listed.out.toUtf8()).object()["macros"].toArray();
        QCOMPARE(library.size(), 3);
        // The imported copy is listed first, ahead of Fire and Other.
        QCOMPARE(library.at(0).toObject()["name"].toString(), QString("Burst"));
        QCOMPARE(library.at(0).toObject()["steps"].toInt(), 2);
        // A second import of the same file is refused, and so is a profile file given in place of
        // a macro.
        QCOMPARE(rig.run({"macro", "import", exported}).code, int(r8::cli::BadArguments));
        QCOMPARE(rig.run({"macro", "import", rig.path("setting/pD.bin")}).code,
                 int(r8::cli::BadArguments));
    }
};

// Runs the slots with a non-GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(CliKeysTest)
#include "tst_cli_keys.moc"
