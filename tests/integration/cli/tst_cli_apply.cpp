// `r8ctl apply` against the simulated mouse: a profile file's settings reach the mouse as
// r8config's pages send them, and `r8ctl dump` reads them back.
#include "cli_fixture.h"

#include "exit_codes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace cli_test;

namespace {

// INI text in r8config's profile layout: sixteen keys of four numbers plus scrollswap, sensor
// values, and the three colour tables with the effect. roundTrip derives its profiles by replacing
// exact lines, such as "stage_R8=3", "ledEffect=3, 7, 7", "reportRate_R8=4" and the type2 line. If
// a line here is edited, those replace patterns must be edited with it, or the replacements
// silently do nothing.
const QByteArray kProfile = R"([keydefine_R8]
0=1, 0, 240, 0
1=1, 0, 241, 0
2=9, 1, 2, 0
3=8, 0, 1, 5
4=10, 240, 45, 20
5=3, 0, 233, 0
6=0, 2, 4, 5
7=7, 0, 3, 0
8=0, 0, 4, 0
9=0, 0, 0, 0
10=0, 0, 0, 0
11=0, 0, 0, 0
12=0, 0, 0, 0
13=0, 0, 0, 0
14=4, 0, 1, 0
15=4, 0, 2, 0
scrollswap=true

[sensor]
reportRate_R8=4
cursorSpeed_R8=5
dpi_R8=500, 1000, 2500, 4000, 0, 0, 0, 0
stage_R8=3

[color_R8]
type0=1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24
type1=255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 255, 255, 255, 255, 0, 0, 0
type2=7, 6, 5, 4, 3, 2, 1, 0
ledEffect=3, 7, 7
)";

// Keeps the first two characters of each received command, its code in the lowercase hex that
// received() produces. For example, "0b 03 00 00 00 00 00" gives "0b".
QStringList codesOf(const QStringList& commands)
{
    QStringList codes;
    for (const QString& c : commands)
        codes << c.left(2);
    return codes;
}

// Builds a QJsonArray from ints, so the arrays in a dump can be compared directly.
QJsonArray numbers(std::initializer_list<int> values)
{
    QJsonArray array;
    for (int v : values)
        array.append(v);
    return array;
}

} // namespace

class CliApplyTest : public QObject {
    Q_OBJECT

private slots:
    void appliedAndReadBack()
    {
        Rig rig;
        // Puts a two-step macro named Fire into slot 2 with repeat 3; writeMacro stores the slot
        // as index 1.
        rig.writeMacro("Fire", {"A    [Down]", "A      [Up]"}, 2, 3);
        const Result applied = rig.run({"apply", rig.profile(kProfile)});
        QCOMPARE(applied.err, QString());
        QCOMPARE(applied.code, int(r8::cli::Ok));
        // The fixture must not have recorded any violation while the profile was being applied.
        QCOMPARE(fixture::violations(), QString());

        // The macro first, so the key that plays it finds it; four key pages for the gun
        // switch; the DPI codes of the 3050; the stage colours as fixed numbers, since the
        // logo LED works.
        const QStringList sent = sets();
        // Eleven sets in this order: one 13, four 12, then 11, 0b, two 10, 0d and 01.
        QCOMPARE(codesOf(sent),
                 QStringList({"13", "12", "12", "12", "12", "11", "0b", "10", "10", "0d", "01"}));
        // The macro's data sent here must come back in the dump as raw.macros "2".
        QVERIFY2(sent.at(0).startsWith("13 02 80 00 00 00 00 | 000301048104"),
                 qPrintable(sent.at(0)));
        // The DPI codes sent here are the ones the dump reports as raw.dpiCodes further down.
        QVERIFY(sent.at(5).startsWith("11 08 08 00 00 00 00 | 0204454880808080"));
        QCOMPARE(sent.at(6), QString("0b 03 00 00 00 00 00"));
        // The type0 values 1 to 24 appear as the data bytes 01 to 18 in the same order.
        QCOMPARE(sent.at(7), QString("10 00 18 00 00 00 00 | 0102030405060708090a0b0c0d0e0f10"
                                     "1112131415161718"));
        QVERIFY(sent.at(8).startsWith("10 02 04 00 00 00 00 | 67452301"));
        QCOMPARE(sent.at(9), QString("0d 03 1e 02 00 00 00"));
        // The file's reportRate_R8=4 goes out as parameter 04, and the dump turns it into 250.
        QCOMPARE(sent.at(10), QString("01 04 00 00 00 00 00"));
        // Page 2 starts with the gun of fire key 0; the two-gun loop key is 2 there.
        const auto page2 = r8sim::mouse().keyMatrix[1];
        QCOMPARE(bridge_test::hexOf(std::vector<uint8_t>(page2.begin(), page2.begin() + 16)),
                 QString("0b000a000100f1000901020008000102"));

        const Result dumped = rig.run({"dump"});
        QCOMPARE(dumped.code, int(r8::cli::Ok));
        const QJsonObject mouse = QJsonDocument::fromJson(dumped.out.toUtf8()).object();
        QCOMPARE(mouse.value("version").toInt(), 1);
        QCOMPARE(mouse.value("reportRate").toInt(), 250);
        QCOMPARE(mouse.value("stage").toInt(), 3);
        QCOMPARE(mouse.value("dpi").toArray(), numbers({500, 1000, 2500, 4000, 0, 0, 0, 0}));
        const QJsonObject colors = mouse.value("colors").toObject();
        // type0 is read in groups of three as #rrggbb. For example, 1, 2, 3 gives "#010203", and
        // the 24 values give eight colours.
        QCOMPARE(colors.value("light").toArray(),
                 QJsonArray({"#010203", "#040506", "#070809", "#0a0b0c", "#0d0e0f", "#101112",
                             "#131415", "#161718"}));
        // The stage colours come back as names because the logo LED works, as device.logoLed
        // confirms at the end.
        QCOMPARE(
            colors.value("stagesFixed").toArray(),
            QJsonArray({"orange", "white", "yellow", "cyan", "magenta", "blue", "green", "red"}));
        // The file's ledEffect=3, 7, 7 reads back as neon with brightness 7 and speed 7.
        QCOMPARE(mouse.value("light").toObject(),
                 QJsonObject({{"effect", "neon"}, {"brightness", 7}, {"speed", 7}}));
        const QJsonObject raw = mouse.value("raw").toObject();
        QCOMPARE(raw.value("light").toArray(), numbers({3, 30, 2}));
        QCOMPARE(raw.value("dpiCodes").toArray(),
                 numbers({0x02, 0x04, 0x45, 0x48, 0x80, 0x80, 0x80, 0x80}));
        const QJsonArray keys = mouse.value("keys").toArray();
        QCOMPARE(keys.size(), 16);
        QCOMPARE(keys.at(2).toObject().value("raw").toArray(), numbers({9, 1, 2, 0}));
        // page 1 of the two-gun loop
        QCOMPARE(keys.at(3).toObject().value("raw").toArray(), numbers({8, 0, 1, 0}));
        QCOMPARE(keys.at(4).toObject().value("raw").toArray(), numbers({10, 240, 45, 20}));
        QCOMPARE(keys.at(15).toObject().value("raw").toArray(), numbers({4, 0, 2, 0}));
        const QJsonObject macros = raw.value("macros").toObject();
        QVERIFY(macros.value("2").toString().startsWith("000301048104"));
        // The dump lists all twelve macro slots, not only the one that was written.
        QCOMPARE(macros.size(), 12);
        QCOMPARE(mouse.value("device").toObject().value("logoLed").toBool(), true);
    }

    // What dump writes, apply takes back unchanged: each of r8config's ten profiles is sent,
    // dumped, overwritten by another profile, and brought back from the dump through stdin.
    void roundTrip()
    {
        Rig rig;
        rig.writeMacro("Fire", {"A    [Down]", "A      [Up]"}, 2, 3);
        // "other" differs from kProfile in rate, stage, light and stage colours, so applying it
        // must change the dump, as checked after each apply.
        QByteArray other = kProfile;
        other.replace("reportRate_R8=4", "reportRate_R8=1").replace("stage_R8=3", "stage_R8=1");
        other.replace("ledEffect=3, 7, 7", "ledEffect=1, 2, 0");
        other.replace("type2=7, 6, 5, 4, 3, 2, 1, 0", "type2=0, 0, 0, 0, 0, 0, 0, 0");
        QFile defaultsFile(rig.path("setting/pD.bin"));
        QVERIFY(defaultsFile.open(QIODevice::ReadOnly));
        const QByteArray defaults = defaultsFile.readAll();
        // Odd n are built from kProfile with stage 1 + n % 4 and ledEffect n % 4, n % 8, 7 - n %
        // 8, so n = 3 gives stage_R8=4 and ledEffect=3, 3, 4. Even n are copies of the defaults
        // file.
        for (int n = 1; n <= 10; ++n) {
            // Profiles that differ from one another in rate, stage, light and DPI.
            QByteArray profile = n % 2 ? kProfile : defaults;
            if (n % 2) {
                profile.replace("stage_R8=3", "stage_R8=" + QByteArray::number(1 + n % 4));
                profile.replace("ledEffect=3, 7, 7", "ledEffect=" + QByteArray::number(n % 4) +
                                                         ", " + QByteArray::number(n % 8) + ", " +
                                                         QByteArray::number(7 - n % 8));
            }
            bridge_test::writeFile(rig.path(QStringLiteral("setting/p%1.bin").arg(n)), profile);
        }
        for (int n = 1; n <= 10; ++n) {
            const QString number = QString::number(n);
            QCOMPARE(rig.run({"profile", number}).code, int(r8::cli::Ok));
            const Result first = rig.run({"dump"});
            QCOMPARE(first.code, int(r8::cli::Ok));
            QCOMPARE(rig.run({"apply", rig.profile(other)}).code, int(r8::cli::Ok));
            QVERIFY(rig.run({"dump"}).out != first.out);
            // The first dump is fed back through stdin with "-"; the dump taken after it must
            // match the first dump character for character.
            const Result back = rig.run({"apply", "-"}, first.out.toUtf8());
            QCOMPARE(back.err, QString());
            QCOMPARE(back.code, int(r8::cli::Ok));
            QCOMPARE(rig.run({"dump"}).out, first.out);
            // The profile's own dump holds the same settings as the mouse's.
            const QJsonObject file =
                QJsonDocument::fromJson(rig.run({"dump", number}).out.toUtf8()).object();
            const QJsonObject mouse = QJsonDocument::fromJson(first.out.toUtf8()).object();
            for (const char* key : {"version", "reportRate", "dpi", "stage"})
                QCOMPARE(file.value(key), mouse.value(key));
            // The mouse keeps only the step its effect uses.
            const QJsonObject fileLight = file.value("light").toObject();
            const QJsonObject mouseLight = mouse.value("light").toObject();
            const QString effect = mouseLight.value("effect").toString();
            // With off or static the brightness is the step that counts; with any other effect it
            // is the speed.
            const char* step = effect == "off" || effect == "static" ? "brightness" : "speed";
            QCOMPARE(fileLight.value("effect").toString(), effect);
            QCOMPARE(fileLight.value(step), mouseLight.value(step));
        }
        QCOMPARE(fixture::violations(), QString());
    }

    // Keys given by their functions alone, as a person writes a document.
    void keysInWords()
    {
        Rig rig;
        QJsonArray keys;
        // Every key is VOLUME UP except index 3, which gets a combo, so a position mix-up would
        // show in the bytes below.
        for (int k = 0; k < 16; ++k)
            keys.append(QJsonObject{{"function", k == 3 ? "COMBO L Ctrl KP Enter" : "VOLUME UP"}});
        const QByteArray document =
            QJsonDocument(QJsonObject{{"version", 1}, {"keys", keys}}).toJson();
        const Result applied = rig.run({"apply", "-"}, document);
        QCOMPARE(applied.err, QString());
        QCOMPARE(applied.code, int(r8::cli::Ok));
        const auto page = r8sim::mouse().keyMatrix[0];
        QCOMPARE(bridge_test::hexOf(std::vector<uint8_t>(page.begin() + 8, page.begin() + 16)),
                 QString("0300e90000015800"));
        const QJsonArray dumped =
            QJsonDocument::fromJson(rig.run({"dump"}).out.toUtf8()).object()["keys"].toArray();
        QCOMPARE(dumped.at(3).toObject()["function"].toString(), QString("COMBO L Ctrl KP Enter"));
        // Position is one-based, so index 3 reads as position 4.
        QCOMPARE(dumped.at(3).toObject()["position"].toInt(), 4);
    }

    // A logo LED that does not take the fixed colours gets the stage colours as RGB.
    void brokenLogoLed()
    {
        Rig rig;
        // With the logo LED reporting that it does not work, the stage colours have to go out as
        // RGB instead of fixed colours.
        r8sim::setLogoLedWorks(false);
        const Result applied = rig.run({"--json", "apply", rig.profile(kProfile)});
        QCOMPARE(applied.code, int(r8::cli::Ok));
        QStringList colours;
        for (const QString& c : sets()) {
            if (c.startsWith("10 "))
                colours << c;
        }
        // The second 10 set carries type1 byte for byte. For example, 255, 0, 0 becomes ff0000.
        QCOMPARE(colours, QStringList({"10 00 18 00 00 00 00 | 0102030405060708090a0b0c0d0e0f10"
                                       "1112131415161718",
                                       "10 01 18 00 00 00 00 | ff000000ff000000ffffff0000ffffff"
                                       "00ffffffff000000"}));
        const auto mouse = r8sim::mouse();
        QCOMPARE(rig.run({"dump"}).code, int(r8::cli::Ok));
        const QJsonObject done = QJsonDocument::fromJson(applied.out.toUtf8()).object();
        QCOMPARE(done.value("version").toInt(), 1);
        const QJsonObject sent = done.value("applied").toObject();
        // With --json, apply reports what it sent; the first stage colour is type1's 255, 0, 0 as
        // "#ff0000", and no stagesFixed key appears.
        QCOMPARE(sent.value("colors").toObject().value("stages").toArray().at(0).toString(),
                 QString("#ff0000"));
        QVERIFY(!sent.value("colors").toObject().contains("stagesFixed"));
    }

    // A document that is not one of r8ctl's, or holds a bad value, is refused before the mouse
    // is opened.
    void badDocuments_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The message is a part of the error text, not all of it, so each expectation only has to
        // match a fragment.
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{\"version\": 1,") << "is not a JSON document";
        QTest::newRow("no version") << QByteArray("{\"stage\": 2}") << "version must be 1";
        QTest::newRow("later version")
            << QByteArray("{\"version\": 2, \"stage\": 2}") << "version must be 1";
        QTest::newRow("rate not offered") << QByteArray("{\"version\": 1, \"reportRate\": 300}")
                                          << "reportRate must be 125, 250, 500 or 1000";
        QTest::newRow("stage as text")
            << QByteArray("{\"version\": 1, \"stage\": \"2\"}") << "stage must be a number 1-8";
        QTest::newRow("colour without hash")
            << QByteArray("{\"version\": 1, \"colors\": {\"light\": [\"ff0000\"]}}")
            << "colors.light must be 8 colours #rrggbb";
        QTest::newRow("unknown fixed colour")
            << QByteArray("{\"version\": 1, \"colors\": {\"stagesFixed\": [\"red\", "
                          "\"red\", \"red\", \"red\", \"red\", \"red\", \"red\", \"pink\"]}}")
            << "colors.stagesFixed must be 8 of red";
        QTest::newRow("unknown effect")
            << QByteArray("{\"version\": 1, \"light\": {\"effect\": \"disco\"}}")
            << "light.effect must be";
        QTest::newRow("short key")
            << QByteArray("{\"version\": 1, \"keys\": [{\"raw\": [1, 0, 240]}]}")
            << "keys must hold the 16 key positions";
        // The document has sixteen keys so the count passes; only the first key has a function
        // that is not known, so the error names keys[0].
        QByteArray sixteen = "{\"version\": 1, \"keys\": [{\"function\": \"JUMP\"}";
        for (int k = 1; k < 16; ++k)
            sixteen += ", {\"function\": \"LEFT\"}";
        QTest::newRow("key function unknown")
            << sixteen + "]}"
            << "keys[0] must hold raw (4 numbers 0-255) or a function";
        QTest::newRow("short macro")
            << QByteArray("{\"version\": 1, \"raw\": {\"macros\": {\"3\": \"00ff\"}}}")
            << "raw.macros.3 must be a slot 1-12 with 128 bytes";
        QTest::newRow("empty") << QByteArray("{\"version\": 1}") << "holds no settings";
    }

    void badDocuments()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        Rig rig;
        // Each document is tried twice, once from a file and once from stdin, and the stdin error
        // must name the standard input.
        const Result fromFile = rig.run({"apply", rig.profile(text)});
        QCOMPARE(fromFile.code, int(r8::cli::BadArguments));
        QVERIFY2(fromFile.err.contains(message), qPrintable(fromFile.err));
        const Result fromInput = rig.run({"apply", "-"}, text);
        QCOMPARE(fromInput.code, int(r8::cli::BadArguments));
        QVERIFY2(fromInput.err.contains("the standard input"), qPrintable(fromInput.err));
        // Nothing may reach the simulated mouse's wire, not even the handshake.
        QVERIFY(r8sim::wire().empty());
    }

    // Setters say what they set under --json, in the vocabulary of dump.
    void settersReport_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("json");
        // The --json flag or its -j form is accepted before or after the command and its
        // arguments.
        QTest::newRow("rate") << QStringList{"-j", "rate", "500"}
                              << QByteArray(R"({"version": 1, "reportRate": 500})");
        QTest::newRow("stage") << QStringList{"stage", "2", "--json"}
                               << QByteArray(R"({"version": 1, "stage": 2})");
        // Only stage 2 is set, to 1000; the other seven values in the report are the ones the
        // expectation shows.
        QTest::newRow("dpi") << QStringList{"--json", "dpi", "2", "1000"}
                             << QByteArray(R"({"version": 1, "dpi": [250, 1000, 750, 1000,
                                              1250, 1500, 1750, 2000]})");
        // Brightness 7 appears in the report even though only the speed was given.
        QTest::newRow("light") << QStringList{"--json", "light", "breathing", "--speed", "6"}
                               << QByteArray(R"({"version": 1, "light": {"effect": "breathing",
                                                "brightness": 7, "speed": 6}})");
    }

    void settersReport()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, json);
        Rig rig;
        const Result result = rig.run(args);
        QCOMPARE(result.code, int(r8::cli::Ok));
        // Both sides are compared as parsed JSON objects, so the line breaks inside the expected
        // text do not matter.
        QCOMPARE(QJsonDocument::fromJson(result.out.toUtf8()).object(),
                 QJsonDocument::fromJson(json).object());
    }

    // r8config's own defaults file is a profile like any other.
    void shippedDefaults()
    {
        Rig rig;
        const Result applied = rig.run({"apply", rig.path("setting/pD.bin")});
        QCOMPARE(applied.err, QString());
        QCOMPARE(applied.code, int(r8::cli::Ok));
        // The defaults file yields no 13, so no macro is sent, and only one 12 goes out, unlike
        // kProfile's four.
        QCOMPARE(codesOf(sets()), QStringList({"12", "11", "0b", "10", "10", "0d", "01"}));
        QCOMPARE(r8sim::mouse().dpiCodes,
                 (std::array<uint8_t, 8>{2, 4, 6, 8, 0x80, 0x80, 0x80, 0x80}));
    }

    // A mouse that does not answer what the settings depend on is left as it was.
    void nothingHalfSet()
    {
        Rig rig;
        // With this fault the mouse gives no data phase, so the DPI stages cannot be read before
        // anything is set.
        r8sim::setFault(r8sim::Device::Mouse, {r8sim::FaultType::NoDataPhase});
        const Result applied = rig.run({"apply", rig.profile(kProfile)});
        QCOMPARE(applied.code, int(r8::cli::Failed));
        QVERIFY2(applied.err.contains("the mouse did not answer when asked for its DPI stages"),
                 qPrintable(applied.err));
        QVERIFY2(applied.err.endsWith("r8ctl: the mouse did not answer\n"),
                 qPrintable(applied.err));
        // The apply ends before any set command is sent, so the mouse is never left half set.
        QCOMPARE(sets(), QStringList());
    }

    // Only what the file holds is sent; a key playing a slot no macro holds is reported and the
    // slot left alone; a DPI value the sensor lacks turns its stage off, as the pages do.
    void partialProfiles()
    {
        Rig rig;
        // Key 0 plays macro slot 5, while the macro folder made by the Rig is empty.
        QByteArray keys = "[keydefine_R8]\n0=9, 0, 5, 0\n";
        for (int k = 1; k < 16; ++k)
            keys += QByteArray::number(k) + "=0, 0, 0, 0\n";
        const Result unbound = rig.run({"apply", rig.profile(keys)});
        QCOMPARE(unbound.code, int(r8::cli::Ok));
        QVERIFY2(unbound.err.contains("key 0 plays macro slot 5, which no macro in"),
                 qPrintable(unbound.err));
        // Only the key page goes out; no macro is written for slot 5.
        QCOMPARE(codesOf(sets()), QStringList{"12"});

        r8sim::clearCommands();
        // A file holding only the report rate sends nothing but 01.
        const Result rate = rig.run({"apply", rig.profile("[sensor]\nreportRate_R8=8\n")});
        QCOMPARE(rate.code, int(r8::cli::Ok));
        QCOMPARE(sets(), QStringList{"01 08 00 00 00 00 00"});

        r8sim::clearCommands();
        const Result dpi =
            rig.run({"apply", rig.profile("[sensor]\ndpi_R8=800, 1000, 0, 0, 0, 0, 0, 0\n")});
        QCOMPARE(dpi.code, int(r8::cli::Ok));
        QVERIFY2(dpi.err.contains("does not offer 800 DPI; stage 1 is off"), qPrintable(dpi.err));
        QCOMPARE(sets(), QStringList{"11 08 08 00 00 00 00 | 8004808080808080"});
    }
};

// The tests run without a GUI application.
QTEST_GUILESS_MAIN(CliApplyTest)
#include "tst_cli_apply.moc"
