// `r8ctl apply` against the simulated mouse: a profile file's settings reach the mouse as
// r8config's pages send them, and `r8ctl dump` reads them back.
#include "cli_fixture.h"

#include "exit_codes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace cli_test;

namespace {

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

QStringList codesOf(const QStringList& commands)
{
    QStringList codes;
    for (const QString& c : commands)
        codes << c.left(2);
    return codes;
}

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
        rig.writeMacro("Fire", {"A    [Down]", "A      [Up]"}, 2, 3);
        const Result applied = rig.run({"apply", rig.profile(kProfile)});
        QCOMPARE(applied.err, QString());
        QCOMPARE(applied.code, int(r8::cli::Ok));
        QCOMPARE(fixture::violations(), QString());

        // The macro first, so the key that plays it finds it; four key pages for the gun
        // switch; the DPI codes of the 3050; the stage colours as fixed numbers, since the
        // logo LED works.
        const QStringList sent = sets();
        QCOMPARE(codesOf(sent),
                 QStringList({"13", "12", "12", "12", "12", "11", "0b", "10", "10", "0d", "01"}));
        QVERIFY2(sent.at(0).startsWith("13 02 80 00 00 00 00 | 000301048104"),
                 qPrintable(sent.at(0)));
        QVERIFY(sent.at(5).startsWith("11 08 08 00 00 00 00 | 0204454880808080"));
        QCOMPARE(sent.at(6), QString("0b 03 00 00 00 00 00"));
        QCOMPARE(sent.at(7), QString("10 00 18 00 00 00 00 | 0102030405060708090a0b0c0d0e0f10"
                                     "1112131415161718"));
        QVERIFY(sent.at(8).startsWith("10 02 04 00 00 00 00 | 67452301"));
        QCOMPARE(sent.at(9), QString("0d 03 1e 02 00 00 00"));
        QCOMPARE(sent.at(10), QString("01 04 00 00 00 00 00"));
        // Page 2 starts with the gun of fire key 0; the two-gun loop key is 2 there.
        const auto page2 = r8sim::mouse().keyMatrix[1];
        QCOMPARE(bridge_test::hexOf(std::vector<uint8_t>(page2.begin(), page2.begin() + 16)),
                 QString("0b000a000100f1000901020008000102"));

        const Result dumped = rig.run({"dump"});
        QCOMPARE(dumped.code, int(r8::cli::Ok));
        const QJsonObject mouse = QJsonDocument::fromJson(dumped.out.toUtf8()).object();
        QCOMPARE(mouse.value("reportRate").toInt(), 250);
        QCOMPARE(mouse.value("stage").toInt(), 3);
        QCOMPARE(mouse.value("dpi").toArray(), numbers({500, 1000, 2500, 4000, 0, 0, 0, 0}));
        QCOMPARE(mouse.value("colors").toArray(),
                 numbers({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                          13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
        QCOMPARE(mouse.value("stageColorNumbers").toArray(), numbers({7, 6, 5, 4, 3, 2, 1, 0}));
        const QJsonObject light = mouse.value("light").toObject();
        QCOMPARE(light.value("effect").toString(), QString("neon"));
        QCOMPARE(light.value("option1").toInt(), 30);
        QCOMPARE(light.value("option2").toInt(), 2);
        const QJsonArray keys = mouse.value("keys").toArray();
        QCOMPARE(keys.size(), 16);
        QCOMPARE(keys.at(2).toArray(), numbers({9, 1, 2, 0}));
        QCOMPARE(keys.at(3).toArray(), numbers({8, 0, 1, 0})); // page 1 of the two-gun loop
        QCOMPARE(keys.at(4).toArray(), numbers({10, 240, 45, 20}));
        QCOMPARE(keys.at(15).toArray(), numbers({4, 0, 2, 0}));
        QVERIFY(mouse.value("macros").toObject().value("2").toString().startsWith("000301048104"));
        QCOMPARE(mouse.value("macros").toObject().size(), 12);
    }

    // r8config's own defaults file is a profile like any other.
    void shippedDefaults()
    {
        Rig rig;
        const Result applied = rig.run({"apply", rig.path("setting/pD.bin")});
        QCOMPARE(applied.err, QString());
        QCOMPARE(applied.code, int(r8::cli::Ok));
        QCOMPARE(codesOf(sets()), QStringList({"12", "11", "0b", "10", "10", "0d", "01"}));
        QCOMPARE(r8sim::mouse().dpiCodes,
                 (std::array<uint8_t, 8>{2, 4, 6, 8, 0x80, 0x80, 0x80, 0x80}));
    }

    // A mouse that does not answer what the settings depend on is left as it was.
    void nothingHalfSet()
    {
        Rig rig;
        r8sim::setFault(r8sim::Device::Mouse, {r8sim::FaultType::NoDataPhase});
        const Result applied = rig.run({"apply", rig.profile(kProfile)});
        QCOMPARE(applied.code, int(r8::cli::Failed));
        QVERIFY2(applied.err.contains("the mouse did not answer command 91H"),
                 qPrintable(applied.err));
        QCOMPARE(sets(), QStringList());
    }

    // Only what the file holds is sent; a key playing a slot no macro holds is reported and the
    // slot left alone; a DPI value the sensor lacks turns its stage off, as the pages do.
    void partialProfiles()
    {
        Rig rig;
        QByteArray keys = "[keydefine_R8]\n0=9, 0, 5, 0\n";
        for (int k = 1; k < 16; ++k)
            keys += QByteArray::number(k) + "=0, 0, 0, 0\n";
        const Result unbound = rig.run({"apply", rig.profile(keys)});
        QCOMPARE(unbound.code, int(r8::cli::Ok));
        QVERIFY2(unbound.err.contains("key 0 plays macro slot 5, which no macro in"),
                 qPrintable(unbound.err));
        QCOMPARE(codesOf(sets()), QStringList{"12"});

        r8sim::clearCommands();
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

QTEST_GUILESS_MAIN(CliApplyTest)
#include "tst_cli_apply.moc"
