// Every r8ctl command against the simulated mouse: what reaches the mouse, what is printed and
// the exit status; bad arguments that send nothing; each way the mouse can be out of reach.
#include "cli_fixture.h"

#include "exit_codes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>

using namespace cli_test;

namespace {

// The fault in which the mouse answers a set as usual but keeps its old value, where the
// simulated mouse has it.
template <typename Fault = r8sim::FaultType> std::optional<Fault> keepsOld()
{
    // Asks at compile time whether the simulator's fault enum has a KeepsOld member, so this file
    // still builds when it has none and readBackDiffers skips instead of failing to compile.
    if constexpr (requires { Fault::KeepsOld; })
        return Fault::KeepsOld;
    else
        return std::nullopt;
}

} // namespace
using r8::cli::OpenProblem;
using r8sim::Device;

// Data-driven Qt tests that run r8ctl in a Rig against the simulated mouse. Each checks the exit
// code, stdout, stderr and the reports that reached the mouse. Command strings are written as the
// command byte and six parameter bytes, with " | " and the data bytes when a set carries data.
class CliCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // A read is its set's command byte with the high bit added: rate 01/81, stage 0b/8b, light
    // 0d/8d, DPI 11/91. The expected lists hold no handshake, although r8sim::commands() counts it
    // in unreachable.
    void commands_data()
    {
        // Runs after the Rig is made and before r8ctl starts, so its changes to the simulated
        // mouse are what the run sees.
        QTest::addColumn<Setup>("device");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected"); // commands the mouse receives
        QTest::addColumn<QString>("output");       // printed on stdout ("" for nothing)

        // Leaves the simulator as it is: a 3050 sensor with eight DPI stages, 1000 Hz, stage 1 and
        // lighting off, judging by the rows that use it.
        const Setup none = [] {};
        // Sensor type 3 is printed as a 3325. With four stages, only four DPI lines come out. With
        // the logo LED off, info adds "(free stage colours)".
        const Setup sensor3 = [] {
            r8sim::setSensorType(3);
            r8sim::setDpiStageCount(4);
            r8sim::setLogoLedWorks(false);
        };
        // Every command that needs the sensor or the stage count starts with these two reads. The
        // verbose message in unreachable names 91H as the DPI-stage read.
        const QString r83 = "83 00 00 00 00 00 00", r91 = "91 00 00 00 00 00 00";
        // Each set is read back after it was sent.
        const QString r81 = "81 00 00 00 00 00 00", r8b = "8b 00 00 00 00 00 00",
                      r8d = "8d 00 00 00 00 00 00";

        // The "%1" in the expected output is replaced by the Rig's mouse path in commands(),
        // because the path differs from run to run.
        QTest::newRow("info") << sensor3 << QStringList{"info"}
                              << QStringList{r83, r91, "87 00 00 00 00 00 00",
                                             "8b 00 00 00 00 00 00", "81 00 00 00 00 00 00"}
                              << "device: %1\nfirmware: 1.00\nsensor: 3325 (type 3)\n"
                                 "DPI stages: 4\nlogo LED: off (free stage colours)\n"
                                 "current stage: 1\nreport rate: 1000 Hz\n";
        // The four printed stages come from the stage count set by sensor3, not from the eight
        // code bytes.
        QTest::newRow("dpi shows the offered stages")
            << sensor3 << QStringList{"dpi"} << QStringList{r83, r91}
            << "stage 1: 200\nstage 2: 300\n"
               "stage 3: 400\nstage 4: 500\n";
        // The stage count goes with the codes; stages not named keep their codes.
        QTest::newRow("dpi sets stages by the sensor's codes")
            << sensor3 << QStringList{"dpi", "1", "1000", "4", "8000", "2", "0"}
            << QStringList{r83, r91, "11 04 08 00 00 00 00 | 0980036705060708", r91} << "";
        // On the default 3050, the first parameter is the stage count, 08. Stage 8 gets code 45
        // for 2500 DPI, and bytes 01..07 stay as they were. Only 91 is read back after the set,
        // not 83.
        QTest::newRow("dpi on a 3050")
            << none << QStringList{"dpi", "8", "2500"}
            << QStringList{r83, r91, "11 08 08 00 00 00 00 | 0102030405060745", r91} << "";
        // Plain reads send just the one read and print the decoded value.
        QTest::newRow("rate shows")
            << none << QStringList{"rate"} << QStringList{"81 00 00 00 00 00 00"} << "1000 Hz\n";
        // The rate byte is 1000 divided by the rate in Hz: 125 Hz gives 08, 500 gives 02, 250
        // gives 04 and 1000 gives 01.
        QTest::newRow("rate 125") << none << QStringList{"rate", "125"}
                                  << QStringList{"01 08 00 00 00 00 00", r81} << "";
        QTest::newRow("rate 500") << none << QStringList{"rate", "500"}
                                  << QStringList{"01 02 00 00 00 00 00", r81} << "";
        QTest::newRow("stage shows")
            << none << QStringList{"stage"} << QStringList{"8b 00 00 00 00 00 00"} << "1\n";
        // The stage count is read (91) before 0b is sent, so a stage beyond the count can be
        // refused. The argumentsTheMouseRefuses test relies on this.
        QTest::newRow("stage 3") << none << QStringList{"stage", "3"}
                                 << QStringList{r91, "0b 03 00 00 00 00 00", r8b} << "";
        QTest::newRow("light shows")
            << none << QStringList{"light"} << QStringList{"8d 00 00 00 00 00 00"}
            << "effect: off\nbrightness: 0\n";
        // Off still carries the given brightness step as 05. The third byte is 02 in every light
        // row here.
        QTest::newRow("light off keeps the brightness step")
            << none << QStringList{"light", "off", "--brightness", "5"}
            << QStringList{"0d 00 05 02 00 00 00", r8d} << "";
        // The darkest static step is sent as 01, and the default static step in the next row is
        // 0a.
        QTest::newRow("light static darkest")
            << none << QStringList{"light", "static", "--brightness", "0"}
            << QStringList{"0d 01 01 02 00 00 00", r8d} << "";
        QTest::newRow("light static by default brightest")
            << none << QStringList{"light", "static"} << QStringList{"0d 01 0a 02 00 00 00", r8d}
            << "";
        // Breathing with no --speed sends 03; with --speed 7 it sends 01.
        QTest::newRow("light breathing default speed")
            << none << QStringList{"light", "breathing"} << QStringList{"0d 02 03 02 00 00 00", r8d}
            << "";
        QTest::newRow("light breathing fastest")
            << none << QStringList{"light", "breathing", "--speed", "7"}
            << QStringList{"0d 02 01 02 00 00 00", r8d} << "";
        // --speed=7 also works in "=" form. With --json, a set prints the resulting light state,
        // where a plain set prints nothing.
        QTest::newRow("light neon fastest")
            << none << QStringList{"--json", "light", "neon", "--speed=7"}
            << QStringList{"0d 03 1e 02 00 00 00", r8d}
            << "{\n    \"light\": {\n        \"brightness\": 7,\n        \"effect\": \"neon\",\n"
               "        \"speed\": 7\n    },\n    \"version\": 1\n}\n";
    }

    // Expects a clean run for every row: no stderr, Ok, exactly the expected reports, the expected
    // stdout, and nothing reported by fixture::violations().
    void commands()
    {
        QFETCH(Setup, device);
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        QFETCH(QString, output);
        Rig rig;
        device();
        const Result result = rig.run(args);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.code, int(r8::cli::Ok));
        QCOMPARE(received(), expected);
        // Only the info row holds "%1"; every other row is compared as written.
        QCOMPARE(result.out, output.contains("%1") ? output.arg(rig.mousePath()) : output);
        QCOMPARE(fixture::violations(), QString());
    }

    // A mouse that answers a set but keeps its old value is caught by the read-back: the exit
    // status says so and the message names the settings.
    void readBackDiffers_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("settings");
        QTest::newRow("rate") << QStringList{"rate", "500"} << "report rate";
        QTest::newRow("stage") << QStringList{"stage", "3"} << "current DPI stage";
        QTest::newRow("dpi") << QStringList{"dpi", "1", "1000"} << "DPI stages";
        QTest::newRow("light") << QStringList{"light", "neon"} << "lighting effect";
        QTest::newRow("key") << QStringList{"key", "3", "RIGHT"} << "keys";
        QTest::newRow("profile") << QStringList{"apply", "%profile"}
                                 << "current DPI stage, report rate";
    }
    // Each row sets something while the mouse keeps its old values. r8ctl must still send the set,
    // then see the difference on read-back and report Different with the names of the settings.
    void readBackDiffers()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, settings);
        // An empty optional means the simulator has no such fault, and the test is skipped rather
        // than failed.
        const auto fault = keepsOld();
        if (!fault)
            QSKIP("the simulated mouse has no fault that keeps the old values");
        Rig rig;
        // The profile sets stage 4 and rate byte 8 (125 Hz), so two settings differ on read-back,
        // and the message names both in that order.
        args.replaceInStrings("%profile", rig.profile("[sensor]\nstage_R8=4\nreportRate_R8=8\n"));
        // Taken before the fault is set, so the comparison after the run shows that the faulty
        // mouse really kept every value.
        const r8sim::MouseMemory before = r8sim::mouse();
        r8sim::setFault(Device::Mouse, {*fault});
        const Result result = rig.run(args);
        QCOMPARE(result.code, int(r8::cli::Different));
        QCOMPARE(result.err, "r8ctl: the mouse holds a different value for: " + settings + "\n");
        // The mouse memory is unchanged although sets were answered; this is what the read-back
        // has to catch.
        QVERIFY(r8sim::mouse() == before);
        QCOMPARE(fixture::violations(), QString());
    }

    // --json works both after the command and before it; the two runs below place it differently.
    void jsonOutput()
    {
        Rig rig;
        // Sensor type 2 reads as a 5050 with eight stages. The raw sensor type is also kept under
        // "raw".
        r8sim::setSensorType(2);
        const Result result = rig.run({"info", "--json"});
        QCOMPARE(result.code, int(r8::cli::Ok));
        const QJsonObject info = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QCOMPARE(info.value("sensor").toString(), QString("5050"));
        QCOMPARE(info.value("version").toInt(), 1);
        QCOMPARE(info.value("raw").toObject().value("sensorType").toInt(), 2);
        QCOMPARE(info.value("dpiStages").toInt(), 8);
        QCOMPARE(info.value("reportRate").toInt(), 1000);
        QCOMPARE(info.value("logoLed").toBool(), true);

        const Result dpi = rig.run({"--json", "dpi"});
        const QJsonObject stages = QJsonDocument::fromJson(dpi.out.toUtf8()).object();
        // Codes 1..8 on a 5050: multiples of 125.
        QCOMPARE(stages.value("dpi").toArray(),
                 QJsonArray({125, 250, 375, 500, 625, 750, 875, 1000}));
    }

    // Wrong arguments stop r8ctl before it opens the mouse: not even the handshake is sent.
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");

        QTest::newRow("no command") << QStringList{} << "no command given";
        QTest::newRow("unknown command") << QStringList{"frob"} << "'frob' is not a command\n";
        // A mistyped name gets a suggestion, and so does a beginning of a name, as in the next row
        // ("prof" to "profile").
        QTest::newRow("mistyped command")
            << QStringList{"lsit"} << "'lsit' is not a command; did you mean 'list'?";
        QTest::newRow("command begun")
            << QStringList{"--json", "prof"} << "'prof' is not a command; did you mean 'profile'?";
        QTest::newRow("unknown option") << QStringList{"rate", "--fast"} << "Unknown option 'fast'";
        QTest::newRow("extra argument")
            << QStringList{"info", "now"} << "'info' takes no arguments";
        QTest::newRow("rate not offered")
            << QStringList{"rate", "300"} << "'300' is not a report rate (125, 250, 500, 1000)";
        QTest::newRow("stage out of range")
            << QStringList{"stage", "9"} << "'9' is not a stage (1-8)";
        QTest::newRow("stage not a number")
            << QStringList{"stage", "two"} << "'two' is not a stage";
        // DPI arguments come in stage/value pairs, so a stage with no value is refused.
        QTest::newRow("dpi stage without value") << QStringList{"dpi", "1"} << "'1' has no value";
        QTest::newRow("dpi stage zero") << QStringList{"dpi", "0", "800"} << "'0' is not a stage";
        QTest::newRow("dpi stage twice")
            << QStringList{"dpi", "1", "800", "1", "1000"} << "stage 1 is given twice";
        // 900 DPI is refused before any read because no sensor offers it. 600 DPI in
        // argumentsTheMouseRefuses is refused only after reading which sensor is fitted.
        QTest::newRow("dpi no sensor offers it")
            << QStringList{"dpi", "1", "900"} << "no R8 sensor offers 900 DPI";
        QTest::newRow("dpi value not a number")
            << QStringList{"dpi", "1", "fast"} << "'fast' is not a DPI value";
        QTest::newRow("light unknown effect")
            << QStringList{"light", "disco"} << "'disco' is not an effect";
        QTest::newRow("light step too high")
            << QStringList{"light", "neon", "--speed", "8"} << "'8' is not a step (0-7)";
        QTest::newRow("light speed with static")
            << QStringList{"light", "static", "--speed", "3"} << "--speed does not go with static";
        QTest::newRow("light brightness with neon")
            << QStringList{"light", "neon", "--brightness", "3"}
            << "--brightness does not go with neon";
        QTest::newRow("light option without effect")
            << QStringList{"light", "--speed", "3"} << "go with an effect";
        // An empty value after "--device=" counts as missing.
        QTest::newRow("device without path")
            << QStringList{"info", "--device="} << "--device needs an id, a number or a path";
        QTest::newRow("apply without file") << QStringList{"apply"} << "'apply' takes PROFILE";
        QTest::newRow("apply profile 11")
            << QStringList{"apply", "11"} << "'11' is not a profile number (1-10)";
        QTest::newRow("dump profile 0")
            << QStringList{"dump", "0"} << "'0' is not a profile number (1-10)";
        QTest::newRow("profile by name")
            << QStringList{"profile", "game"} << "'game' is not a profile number (1-10)";
        QTest::newRow("profile with another word")
            << QStringList{"profile", "rename", "2"} << "'rename' is not switch, export or import";
        QTest::newRow("profile switch 11")
            << QStringList{"profile", "switch", "11"} << "'11' is not a profile number (1-10)";
        QTest::newRow("profile import without file")
            << QStringList{"profile", "import", "3"} << "takes a profile number and a file";
        QTest::newRow("profile export to nothing")
            << QStringList{"profile", "export", "3", ""} << "'profile export' needs a file";
        QTest::newRow("reapply maybe") << QStringList{"reapply", "maybe"} << "not on or off";
        QTest::newRow("diff of something")
            << QStringList{"diff", "3"} << "'diff' takes no arguments";
        // A bare number names an r8config profile slot, so "4" is looked up as profile 4 rather
        // than as a file.
        QTest::newRow("apply profile without its file")
            << QStringList{"apply", "4"} << "r8config's profile 4 has no file";
        QTest::newRow("apply missing file") << QStringList{"apply", "/nonexistent/p1.bin"}
                                            << "cannot read the profile file /nonexistent/p1.bin";
    }

    // Every row must fail as BadArguments with its message, print nothing on stdout, and leave the
    // wire empty.
    void badArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        Rig rig;
        const Result result = rig.run(args);
        QCOMPARE(result.code, int(r8::cli::BadArguments));
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // The apply rows about a missing or absent profile file are not required to end with the
        // "Try 'r8ctl" hint.
        QVERIFY2(result.err.contains("Try 'r8ctl") || args.value(0) == "apply",
                 qPrintable(result.err));
        QCOMPARE(result.out, QString());
        QVERIFY(r8sim::wire().empty());
    }

    // A profile file with a bad value is refused whole, before the mouse is opened.
    void badProfiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("key entry of three bytes")
            << QByteArray("[keydefine_R8]\n0=1, 0, 240\n") << "keydefine_R8/0 must be 4 numbers";
        QTest::newRow("half a key matrix")
            << QByteArray("[keydefine_R8]\n0=1, 0, 240, 0\n1=1, 0, 241, 0\n")
            << "the key matrix lacks keydefine_R8/2";
        QTest::newRow("colour beyond a byte")
            << QByteArray("[color_R8]\ntype0=256, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                          "0, 0, 0, 0, 0, 0, 0\n")
            << "color_R8/type0 must be 24 numbers 0-255";
        QTest::newRow("rate not a rate byte") << QByteArray("[sensor]\nreportRate_R8=3\n")
                                              << "sensor/reportRate_R8 must be 1, 2, 4 or 8";
        QTest::newRow("stage text")
            << QByteArray("[sensor]\nstage_R8=two\n") << "sensor/stage_R8 must be a number 1-8";
        QTest::newRow("unknown effect") << QByteArray("[color_R8]\nledEffect=4, 7, 7\n")
                                        << "color_R8/ledEffect names no effect";
        QTest::newRow("no settings at all")
            << QByteArray("[other]\nkey=1\n") << "holds no settings of the R8";
        // The first two values are valid, yet nothing is applied because the DPI line holds only
        // two numbers.
        QTest::newRow("bad value after good ones")
            << QByteArray("[sensor]\nreportRate_R8=2\nstage_R8=2\ndpi_R8=500, 1000\n")
            << "sensor/dpi_R8 must be 8 numbers";
    }

    // The profile is parsed whole before the mouse is opened, so an error anywhere means nothing
    // at all reaches the wire.
    void badProfiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        Rig rig;
        const Result result = rig.run({"apply", rig.profile(text)});
        QCOMPARE(result.code, int(r8::cli::BadArguments));
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(r8sim::wire().empty());
    }

    // Arguments that only the mouse's answers can judge: r8ctl reads, then sends no setting.
    void argumentsTheMouseRefuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("dpi the sensor lacks") << QStringList{"dpi", "1", "1000", "2", "600"}
                                              << "the 3050 sensor does not offer 600 DPI";
        QTest::newRow("dpi stage beyond the count")
            << QStringList{"dpi", "5", "1000"} << "the mouse offers 4 DPI stages, not stage 5";
        QTest::newRow("stage beyond the count")
            << QStringList{"stage", "6"} << "the mouse offers 4 DPI stages, not stage 6";
    }

    // These runs may read from the mouse but must send no set; sets() lists only set commands.
    void argumentsTheMouseRefuses()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        Rig rig;
        // With four stages, stage 5 and stage 6 exceed the count. On the default 3050, 600 DPI is
        // not offered.
        r8sim::setDpiStageCount(4);
        const Result result = rig.run(args);
        QCOMPARE(result.code, int(r8::cli::BadArguments));
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(sets(), QStringList());
    }

    void unreachable_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Unlike the commands rows, this count includes the handshake.
        QTest::addColumn<int>("commands"); // what the mouse receives, the handshake included

        // With the mouse detached, nothing is opened, so zero commands are sent.
        QTest::newRow("no mouse") << Setup([] { r8sim::detach(Device::Mouse); })
                                  << QStringList{"info"} << int(r8::cli::NoDevice)
                                  << "no R8 found: is it plugged in?" << 0;
        QTest::newRow("list finds none")
            << Setup([] { r8sim::detach(Device::Mouse); }) << QStringList{"list"}
            << int(r8::cli::NoDevice) << "no R8 found" << 0;
        // An explicit path with no mouse behind it is NoDevice, not a fallback to the mouse that
        // is attached.
        QTest::newRow("no mouse at the path")
            << Setup([] {}) << QStringList{"--device", "/dev/hidraw9", "info"}
            << int(r8::cli::NoDevice) << "no R8 at /dev/hidraw9" << 0;
        QTest::newRow("node held by the system")
            << Setup([] { r8sim::setFault(Device::Mouse, {r8sim::FaultType::OpenBusy}); })
            << QStringList{"rate", "500"} << int(r8::cli::Busy)
            << "is busy: the system or another program holds it" << 0;
        // Only the handshake is sent (1 command). Its answer cannot be read, so r8ctl stops with
        // NoAnswer.
        QTest::newRow("wrong secrecy code")
            << Setup([] { r8sim::setSecrecyCode(Device::Mouse, "777777"); })
            << QStringList{"rate", "500"} << int(r8::cli::NoAnswer)
            << "answers in a code r8ctl cannot read: its secrecy code differs from common/sCode1"
            << 1;
        // Three commands are sent: the handshake, 83 and 91. The 91 read gets no data phase, so
        // r8ctl stops and gives advice.
        QTest::newRow("read without its data")
            << Setup([] { r8sim::setFault(Device::Mouse, {r8sim::FaultType::NoDataPhase}); })
            << QStringList{"dpi"} << int(r8::cli::Failed)
            << "the mouse did not answer when asked for its DPI stages: unplug it, plug it in "
               "again and try once more\n"
            << 3;
        // -v adds the command byte of the failing read to the same message.
        QTest::newRow("read without its data, verbose")
            << Setup([] { r8sim::setFault(Device::Mouse, {r8sim::FaultType::NoDataPhase}); })
            << QStringList{"-v", "dpi"} << int(r8::cli::Failed)
            << "when asked for its DPI stages: unplug it, plug it in again and try once more "
               "(command 91H)\n"
            << 3;
        // The handshake's report is the first write; the rate's the second.
        QTest::newRow("setting refused") << Setup([] {
            // Fault count 2 makes the second write fail, and that write is the rate set. Only the
            // handshake is counted, so the refused write is not among the commands.
            r8sim::setFault(Device::Mouse, {r8sim::FaultType::WriteFails, 2});
        }) << QStringList{"rate", "500"} << int(r8::cli::Failed)
                                         << "the mouse did not take the setting" << 1;
    }

    void unreachable()
    {
        QFETCH(Setup, setup);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(int, commands);
        Rig rig;
        setup();
        const Result result = rig.run(args);
        QCOMPARE(result.code, code);
        QVERIFY2(result.err.startsWith("r8ctl: ") && result.err.contains(message),
                 qPrintable(result.err));
        // Checked against commands(), which counts the handshake, rather than wire().
        QCOMPARE(int(r8sim::commands().size()), commands);
    }

    // A mouse this user may not open: r8ctl says how to get access and sends nothing.
    void noPermission()
    {
        Rig rig;
        // OpenDenied makes opening fail, so no report is sent. The message names the path and how
        // to install the udev rule.
        r8sim::setFault(Device::Mouse, {r8sim::FaultType::OpenDenied});
        const Result result = rig.run({"stage", "2"});
        QCOMPARE(result.code, int(r8::cli::NoPermission));
        QVERIFY2(result.err.startsWith(QStringLiteral("r8ctl: no permission to open %1.\n"
                                                      "Only root may open it until the udev rule")
                                           .arg(rig.mousePath())),
                 qPrintable(result.err));
        QVERIFY(result.err.contains(
            "sudo install -m 644 packaging/70-r8config.rules /etc/udev/rules.d/"));
        QVERIFY(r8sim::wire().empty());

        // list still succeeds without opening the mouse and marks its access as "no permission".
        const Result list = rig.run({"list"});
        QCOMPARE(list.code, int(r8::cli::Ok));
        QVERIFY2(list.out.endsWith("\tno permission\n"), qPrintable(list.out));
    }

    void openErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("problem");
        QTest::newRow("EACCES") << EACCES << int(OpenProblem::Permission);
        QTest::newRow("EPERM") << EPERM << int(OpenProblem::Permission);
        QTest::newRow("EBUSY") << EBUSY << int(OpenProblem::Busy);
        QTest::newRow("ENOENT") << ENOENT << int(OpenProblem::Missing);
        QTest::newRow("none given") << 0 << int(OpenProblem::Missing);
        QTest::newRow("EIO") << EIO << int(OpenProblem::Other);
    }

    // Maps an errno from opening the node to an OpenProblem. 0 counts as Missing, and any errno
    // not listed, such as EIO, counts as Other.
    void openErrors()
    {
        QFETCH(int, error);
        QFETCH(int, problem);
        QCOMPARE(int(r8::cli::openProblemOf(error)), problem);
    }

    // A second r8ctl waits for the first one's lock, then gives up without sending.
    void busyWithAnotherRun()
    {
        Rig rig;
        // The lock file is held from this process, so the r8ctl run sees another holder, waits,
        // gives up with Busy and sends nothing.
        QLockFile other(rig.lockFile());
        QVERIFY(other.tryLock());
        const Result result = rig.run({"rate", "250"});
        QCOMPARE(result.code, int(r8::cli::Busy));
        QVERIFY2(result.err.contains("is busy: another r8ctl is talking to it"),
                 qPrintable(result.err));
        QVERIFY(r8sim::wire().empty());
        other.unlock();
        // Once the lock is released, the same command goes through and sends 01 04 (250 Hz).
        QCOMPARE(rig.run({"rate", "250"}).code, int(r8::cli::Ok));
        QCOMPARE(sets(), QStringList{"01 04 00 00 00 00 00"});
    }

    // list only enumerates and never talks to the mouse, so the wire stays empty. --device is also
    // accepted after the command.
    void listAndDevicePath()
    {
        Rig rig;
        const Result list = rig.run({"list", "--json"});
        QCOMPARE(list.code, int(r8::cli::Ok));
        const QJsonArray mice =
            QJsonDocument::fromJson(list.out.toUtf8()).object().value("mice").toArray();
        QCOMPARE(mice.size(), 1);
        QCOMPARE(mice.at(0).toObject().value("path").toString(), rig.mousePath());
        QCOMPARE(mice.at(0).toObject().value("access").toString(), QString("ok"));
        QVERIFY(r8sim::wire().empty());

        const Result stage = rig.run({"stage", "2", "--device", rig.mousePath()});
        QCOMPARE(stage.code, int(r8::cli::Ok));
        QCOMPARE(sets(), QStringList{"0b 02 00 00 00 00 00"});
    }

    // A dry run reads what it needs and prints, decoded, what it would have set.
    void dryRun()
    {
        Rig rig;
        const auto before = r8sim::mouse();
        const Result rate = rig.run({"--dry-run", "rate", "500"});
        QCOMPARE(rate.err, QString());
        QCOMPARE(rate.code, int(r8::cli::Ok));
        // The six parameter bytes follow the command byte and its decoded name. Reads still
        // happen, but no set is sent.
        QCOMPARE(rate.out, QString("would send 01H (report rate): 02 00 00 00 00 00\n"));

        // On the default 3050, stage 2 at 1000 DPI becomes code 04. The other stages keep codes
        // 01..08 and the count stays 08.
        const Result dpi = rig.run({"dpi", "2", "1000", "--dry-run"});
        QCOMPARE(dpi.out, QString("would send 11H (DPI stages): 08 08 00 00 00 00 | "
                                  "0104030405060708\n"));
        // -j is the short form of --json. A dry run then lists each set under "wouldSend", with
        // empty data for a set that carries none.
        const Result stage = rig.run({"-j", "--dry-run", "stage", "2"});
        QCOMPARE(QJsonDocument::fromJson(stage.out.toUtf8()).object(),
                 QJsonObject({{"version", 1},
                              {"wouldSend", QJsonArray{QJsonObject{{"command", "0BH"},
                                                                   {"what", "current DPI stage"},
                                                                   {"params", "02 00 00 00 00 00"},
                                                                   {"data", ""}}}}}));
        // The profile setting/pD.bin in the Rig's directory yields seven sets, the first a key
        // matrix page (12H).
        const Result apply = rig.run({"--dry-run", "apply", rig.path("setting/pD.bin")});
        QCOMPARE(apply.code, int(r8::cli::Ok));
        QCOMPARE(apply.out.count("would send "), 7);
        QVERIFY2(apply.out.startsWith("would send 12H (key matrix page): "), qPrintable(apply.out));
        // Neither sets nor changes to the mouse memory resulted from the four dry runs.
        QCOMPARE(sets(), QStringList());
        QVERIFY(r8sim::mouse() == before);
    }

    // With two mice r8ctl asks which one and sends nothing; --device takes an id of 'list',
    // its number, or a path.
    void severalMice()
    {
        Rig rig;
        const QString other = "/dev/hidraw-other";
        // A second listing with the same USB ids but no simulated mouse behind it. It shows up in
        // list, but choosing it fails with "no R8 at".
        r8sim::addListing(0x04d9, 0xa09f, 0xff00, 0xff00, other.toStdString());
        const Result list = rig.run({"--json", "list"});
        QCOMPARE(list.code, int(r8::cli::Ok));
        const QJsonArray mice =
            QJsonDocument::fromJson(list.out.toUtf8()).object().value("mice").toArray();
        QCOMPARE(mice.size(), 2);
        QCOMPARE(mice.at(0).toObject().value("number").toInt(), 1);
        // The first mouse has no serial, so its id is its path, the same fallback stableId shows
        // below.
        QCOMPARE(mice.at(0).toObject().value("id").toString(), rig.mousePath());
        QCOMPARE(mice.at(1).toObject().value("path").toString(), other);

        const Result choose = rig.run({"stage", "2"});
        QCOMPARE(choose.code, int(r8::cli::BadArguments));
        QVERIFY2(choose.err.startsWith("r8ctl: 2 R8 mice are attached; choose one with --device "
                                       "and its id or number (nothing was sent):\n  1  "),
                 qPrintable(choose.err));
        // Each line of the choice list is the number, the id and the path. For the second listing,
        // id and path are the same string.
        QVERIFY(choose.err.contains("\n  2  " + other + "  " + other + "\n"));
        QVERIFY(r8sim::wire().empty());

        struct Case {
            QString device;
            int code;
            QString message;
        };
        // The device can be chosen by number or by id/path. A number beyond the count, an unknown
        // id, or a listing that cannot be opened are each NoDevice, and no set is sent.
        for (const Case& c :
             {Case{"1", int(r8::cli::Ok), ""}, Case{rig.mousePath(), int(r8::cli::Ok), ""},
              Case{"3", int(r8::cli::NoDevice), "there is no R8 number 3: 2 attached"},
              Case{"ABC", int(r8::cli::NoDevice), "no R8 has the id ABC"},
              Case{"2", int(r8::cli::NoDevice), "no R8 at " + other}}) {
            // Cleared each time, so sets() holds only this run's commands.
            r8sim::clearCommands();
            const Result result = rig.run({"--device", c.device, "stage", "2"});
            QCOMPARE(result.code, c.code);
            QVERIFY2(result.err.contains(c.message), qPrintable(result.err));
            QCOMPARE(sets(), c.code == int(r8::cli::Ok) ? QStringList{"0b 02 00 00 00 00 00"}
                                                        : QStringList());
        }
    }

    // Two simulated R8s: the one chosen by its serial number gets the setting, with its own
    // notification interface; the other is left alone.
    void secondMouse()
    {
        Rig rig;
        // The second simulated mouse has the serial R8SIM0002 and is listed as number 2.
        r8sim::attach(Device::Mouse2);
        const Result list = rig.run({"list"});
        QCOMPARE(list.code, int(r8::cli::Ok));
        QVERIFY2(list.out.contains("R8SIM0002\t2\t"), qPrintable(list.out));
        // With two mice and no --device, r8ctl refuses and sends nothing.
        QCOMPARE(rig.run({"rate", "500"}).code, int(r8::cli::BadArguments));
        QVERIFY(r8sim::wire().empty());

        const Result second = rig.run({"--device", "R8SIM0002", "rate", "500"});
        QCOMPARE(second.err, QString());
        QCOMPARE(second.code, int(r8::cli::Ok));
        // reportRate 2 is 500 Hz. The first mouse keeps 1, which is 1000 Hz.
        QCOMPARE(r8sim::mouse(Device::Mouse2).reportRate, uint8_t(2));
        QCOMPARE(r8sim::mouse(Device::Mouse).reportRate, uint8_t(1));
        // No earlier run sent anything, so every recorded command comes from the run with --device
        // R8SIM0002.
        for (const r8sim::Command& c : r8sim::commands())
            QVERIFY(c.dev == Device::Mouse2);
        QCOMPARE(rig.run({"--device", "1", "rate"}).out, QString("1000 Hz\n"));
        QCOMPARE(rig.run({"--device", "2", "rate"}).out, QString("500 Hz\n"));
        const QString second2 =
            QString::fromStdString(r8sim::path(Device::Mouse2, r8sim::Iface::Notify));
        // doctor opens the notification interface of the chosen mouse, not that of the first one.
        const Result doctor = rig.run({"doctor", "--device", "R8SIM0002"});
        QCOMPARE(doctor.code, int(r8::cli::Ok));
        QVERIFY2(doctor.out.contains("open notification interface: " + second2 + "\n"),
                 qPrintable(doctor.out));
        QCOMPARE(fixture::violations(), QString());
    }

    // --trace writes every report of the talk, the handshake included, as JSON lines.
    void trace()
    {
        Rig rig;
        const QString file = rig.tmp.filePath("trace.jsonl");
        const Result result = rig.run({"--trace", file, "rate", "500"});
        QCOMPARE(result.code, int(r8::cli::Ok));
        QFile trace(file);
        QVERIFY(trace.open(QIODevice::ReadOnly));
        // Trimmed so that the final newline does not yield an empty last line, which would fail to
        // parse as JSON.
        const QList<QByteArray> lines = trace.readAll().trimmed().split('\n');
        // The handshake (out, in) and the rate (out), at least.
        QVERIFY2(lines.size() >= 3, qPrintable(QString::number(lines.size())));
        QStringList kinds;
        for (const QByteArray& line : lines) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            QCOMPARE(entry.value("dev").toString(), QString("mouse"));
            QVERIFY(entry.contains("t_ms") && entry.contains("hex"));
            kinds << entry.value("kind").toString();
        }
        QCOMPARE(kinds.first(), QString("feature_out"));
        QVERIFY(kinds.contains("feature_in"));

        // A trace file that cannot be created is refused as BadArguments before the mouse is
        // opened, so the wire does not grow.
        const std::size_t before = r8sim::wire().size();
        const Result refused = rig.run({"--trace", rig.tmp.filePath("no/such/folder/t"), "info"});
        QCOMPARE(refused.code, int(r8::cli::BadArguments));
        QVERIFY2(refused.err.contains("cannot write the trace file"), qPrintable(refused.err));
        QCOMPARE(r8sim::wire().size(), before); // nothing more reached the mouse
    }

    // A mouse without a serial number is known by the USB port it is plugged into.
    void stableIds()
    {
        // Builds a sysfs-like tree in which class/hidraw/hidraw4/device links to an interface
        // under USB port 3-1.2. usbPortOf reads the port from that link's target.
        QTemporaryDir sys;
        const QString interface = sys.path() +
                                  "/devices/pci0000:00/0000:00:14.0/usb3/3-1/3-1.2/3-1.2:1.0/"
                                  "0003:04D9:A09F.0007";
        QVERIFY(QDir().mkpath(interface));
        QVERIFY(QDir().mkpath(sys.path() + "/class/hidraw/hidraw4"));
        QVERIFY(QFile::link(interface, sys.path() + "/class/hidraw/hidraw4/device"));
        QCOMPARE(r8::cli::usbPortOf("/dev/hidraw4", sys.path()), QString("3-1.2"));
        // hidraw5 has no entry in the tree, so no port is found and the result is empty.
        QCOMPARE(r8::cli::usbPortOf("/dev/hidraw5", sys.path()), QString());
        // The serial is trimmed. An empty serial falls back to the given path when no port can be
        // found for it.
        QCOMPARE(r8::cli::stableId(" SN0042 ", "/dev/hidraw4"), QString("SN0042"));
        QCOMPARE(r8::cli::stableId("", "/dev/hidraw-sim/mouse/1/1"),
                 QString("/dev/hidraw-sim/mouse/1/1"));
    }

    // --help must list each command on a line of its own and the exit statuses. The version text
    // comes the same way from -V and from --version after a command.
    void help()
    {
        Rig rig;
        const Result general = rig.run({"--help"});
        QCOMPARE(general.code, int(r8::cli::Ok));
        for (const char* command :
             {"list", "info", "dpi", "rate", "stage", "light", "apply", "profile", "dump"})
            QVERIFY2(general.out.contains(QStringLiteral("\n  %1 ").arg(command)), command);
        QVERIFY(general.out.contains("Exit status:\n  0  done\n"));
        QVERIFY(general.out.contains("-j, --json"));
        QVERIFY(general.out.contains("-V, --version"));
        QCOMPARE(rig.run({"-V"}).out, r8::cli::versionText());
        QCOMPARE(rig.run({"dpi", "--version"}).out, r8::cli::versionText());
        const Result light = rig.run({"light", "--help"});
        QCOMPARE(light.code, int(r8::cli::Ok));
        QVERIFY(light.out.startsWith("Usage: r8ctl light [options] [off|static|breathing|neon]\n"));
        QVERIFY(light.out.contains("--speed <N>"));
        // "help apply" and "apply -h" print the same text. No help or version run reaches the
        // mouse.
        QCOMPARE(rig.run({"help", "apply"}).out, rig.run({"apply", "-h"}).out);
        QVERIFY(r8sim::wire().empty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(CliCommandsTest)
#include "tst_cli_commands.moc"
