/*
 * Tests how r8sim configures itself from the environment, inside this process and in child
 * processes. configure clears every R8SIM_* variable, sets the row's values and calls
 * configureFromEnvironment; checks then go through hidapi with RawLink, count hid_enumerate
 * entries or read r8sim's accessors. Further tests cover the devices and fault files re-read at
 * each enumeration and open, the JSON-lines wire log, the JSON state file, and the probe run both
 * preloaded and statically linked, including the uevents made up for a devices file. init and
 * cleanup give each test a fresh temporary folder, and cleanup resets the simulation and requires
 * that no handle is left open.
 */
#include "raw_link.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <functional>
#include <memory>

// The simulated devices configured from the environment, as the preloaded library is: the
// R8SIM_* variables, the device file re-read while the program runs, the wire log and the state
// file, and the preloaded library itself in a process of its own.

using namespace simtest;
using r8sim::Device;
using r8sim::Iface;

using Check = std::function<bool()>;
// Lets a std::function be a QTest data column, so each row of variables carries its own check.
Q_DECLARE_METATYPE(Check)

namespace {

// Every variable the simulation reads; all are cleared before each configure, in cleanup and in
// child environments, so nothing set by an earlier row or by the shell leaks in.
const char* const simVariables[] = {"R8SIM_DEVICES",  "R8SIM_SCODE",      "R8SIM_FAULT",
                                    "R8SIM_LOG",      "R8SIM_STATE",      "R8SIM_SENSOR_TYPE",
                                    "R8SIM_LOGO_LED", "R8SIM_DPI_STAGES", "R8SIM_FW_VERSION"};

// Sets the given variables (and clears the others), then configures the sim from them.
void configure(const QMap<QString, QString>& vars)
{
    // Clearing first means a configure call with fewer variables falls back to defaults for the
    // rest.
    for (const char* v : simVariables) {
        qunsetenv(v);
    }
    for (auto it = vars.begin(); it != vars.end(); ++it) {
        qputenv(it.key().toUtf8().constData(), it.value().toUtf8());
    }
    // Must come after the variables are set: the simulation reads them here, not on later use.
    r8sim::configureFromEnvironment();
}

void writeFile(const QString& path, const QByteArray& content)
{
    // QSaveFile writes to a temporary file and renames it on commit, so a simulation re-reading
    // the file never sees half of a new content.
    QSaveFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    QVERIFY(f.commit());
}

// Counts enumeration entries for product pid under the fixed vendor id; pid 0 matches every
// product, as in hidapi, so the mouse alone lists 4 and both devices 8.
int listed(unsigned short pid)
{
    int n = 0;
    hid_device_info* all = hid_enumerate(0x04D9, pid);
    for (auto* i = all; i != nullptr; i = i->next) {
        ++n;
    }
    hid_free_enumeration(all);
    return n;
}

// Sends command 0x00 with four bytes and answers true when bytes 1 to 4 of the unscrambled answer
// repeat them; rows read false as a code mismatch or a garbled answer.
bool echoes(Device d, const std::string& code)
{
    RawLink link(d, code);
    const Bytes challenge{9, 8, 7, 6};
    link.send(0x00, challenge);
    const Block a = link.answer();
    return Bytes(a.begin() + 1, a.begin() + 5) == challenge;
}

// An empty object when the file cannot be opened or does not hold a JSON object, so lookups on it
// give defaults instead of failing.
QJsonObject readJson(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

class SimEnvTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A new folder per test, so logs, state and devices files never carry over.
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
    }
    void cleanup()
    {
        for (const char* v : simVariables) {
            qunsetenv(v);
        }
        r8sim::reset(); // closes the log file
        tmp.reset();
        // Each test must close every handle it opened, through RawLink's destructor or a
        // unique_ptr; a leaked handle fails here.
        QCOMPARE(r8sim::openHandles(), 0);
    }

    void variables_data()
    {
        QTest::addColumn<QString>("devices");
        QTest::addColumn<QString>("scode");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<Check>("check");
        auto attachedAre = [](bool mouse, bool keyboard) -> Check {
            return [=] {
                return r8sim::attached(Device::Mouse) == mouse &&
                       r8sim::attached(Device::Keyboard) == keyboard;
            };
        };
        // A nullptr becomes a null QString in the column, which variables reads as "not set",
        // unlike an empty string.
        auto row = [](const char* name, const char* devices, const char* scode, const char* fault,
                      Check c) { QTest::newRow(name) << devices << scode << fault << c; };
        // Without R8SIM_DEVICES only the mouse is attached.
        row("nothing set: the mouse", nullptr, nullptr, nullptr, attachedAre(true, false));
        row("mouse", "mouse", nullptr, nullptr, attachedAre(true, false));
        row("keyboard", "keyboard", nullptr, nullptr, attachedAre(false, true));
        row("both", "mouse,keyboard", nullptr, nullptr, attachedAre(true, true));
        row("both, spaced and swapped", " keyboard , mouse ", nullptr, nullptr,
            attachedAre(true, true));
        row("none", "none", nullptr, nullptr, attachedAre(false, false));
        // Malformed or duplicate device lists fall back to the mouse alone.
        row("malformed devices: the mouse", "mice", nullptr, nullptr, attachedAre(true, false));
        row("twice the mouse is malformed", "mouse,mouse", nullptr, nullptr,
            attachedAre(true, false));
        // The chosen code scrambles both devices, and the default code no longer gets its echo
        // back.
        row("own code", "mouse,keyboard", "Zx81Qw", nullptr, [] {
            return echoes(Device::Mouse, "Zx81Qw") && echoes(Device::Keyboard, "Zx81Qw") &&
                   !echoes(Device::Mouse, "482913");
        });
        // Codes must have six characters; with five the simulation keeps the default, the one
        // RawLink uses when none is given.
        row("code of 5 characters: the default", "mouse", "12345", nullptr,
            [] { return echoes(Device::Mouse, "482913"); });
        // Of three sends only the second fails with -1; the others send all 9 bytes of the feature
        // report.
        row("write_fails:2", "mouse", nullptr, "write_fails:2", [] {
            RawLink link(Device::Mouse);
            return link.send(0x81) == 9 && link.send(0x81) == -1 && link.send(0x81) == 9;
        });
        // One fault lists 3 of the mouse's 4 entries, the other only 2.
        row("cmd_only", "mouse", nullptr, "cmd_only", [] { return listed(0xA09F) == 3; });
        row("notify_only", "mouse", nullptr, "notify_only", [] { return listed(0xA09F) == 2; });
        row("get_feature_fails", "mouse", nullptr, "get_feature_fails", [] {
            RawLink link(Device::Mouse);
            int r = 0;
            link.send(0x81);
            link.answer(false, &r);
            return r == -1;
        });
        // The read, with a 20 ms timeout, gets nothing back.
        row("no_data_phase", "keyboard", nullptr, "no_data_phase", [] {
            RawLink link(Device::Keyboard);
            link.send(0x8D);
            return link.readData(512, 20).empty();
        });
        // A read with a 10 ms timeout right after the command returns 0: no data yet, not an
        // error.
        row("slow_answer:200", "mouse", nullptr, "slow_answer:200", [] {
            RawLink link(Device::Mouse);
            link.send(0x91);
            uint8_t r[33];
            return hid_read_timeout(link.cmd, r, sizeof r, 10) == 0;
        });
        row("garbage_answer", "mouse", nullptr, "garbage_answer",
            [] { return !echoes(Device::Mouse, "482913"); });
        // The open fails with errno set to EACCES, as a permission error from the system would.
        row("open_denied", "mouse", nullptr, "open_denied", [] {
            return hid_open_path(r8sim::path(Device::Mouse, Iface::Cmd).c_str()) == nullptr &&
                   errno == EACCES;
        });
        // The write of 7 with 0x0B is acknowledged with 7 in byte 1, yet reading back with 0x8B
        // answers 1 and the mouse's stored dpiStage stays 1.
        row("keeps_old", "mouse", nullptr, "keeps_old", [] {
            RawLink link(Device::Mouse);
            link.send(0x0B, {7});
            const bool acknowledged = link.answer()[1] == 7;
            link.send(0x8B);
            return acknowledged && link.answer()[1] == 1 && r8sim::mouse().dpiStage == 1;
        });
        // "write_fails:x" is ignored: both sends succeed and the answer carries command 0x81 in
        // byte 0.
        row("malformed faults are ignored", "mouse", nullptr, "write_fails:x", [] {
            RawLink link(Device::Mouse);
            return link.send(0x81) == 9 && link.send(0x81) == 9 && link.answer()[0] == 0x81;
        });
        row("unknown fault is ignored", "mouse", nullptr, "melt",
            [] { return echoes(Device::Mouse, "482913"); });
    }
    void variables()
    {
        QFETCH(QString, devices);
        QFETCH(QString, scode);
        QFETCH(QString, fault);
        QFETCH(Check, check);
        QMap<QString, QString> vars;
        // Only variables the row gives are set; null columns stay unset so the defaults apply.
        if (!devices.isNull()) {
            vars["R8SIM_DEVICES"] = devices;
        }
        if (!scode.isNull()) {
            vars["R8SIM_SCODE"] = scode;
        }
        if (!fault.isNull()) {
            vars["R8SIM_FAULT"] = fault;
        }
        configure(vars);
        QVERIFY(check());
    }

    void deviceProperties()
    {
        // "broken" for the logo light shows in byte 0 of the first LED entry as 1, and "1b.05"
        // gives two hex bytes of firmware version.
        configure({{"R8SIM_DEVICES", "mouse,keyboard"},
                   {"R8SIM_SENSOR_TYPE", "3"},
                   {"R8SIM_LOGO_LED", "broken"},
                   {"R8SIM_DPI_STAGES", "5"},
                   {"R8SIM_FW_VERSION", "1b.05"}});
        const auto m = r8sim::mouse();
        QCOMPARE(m.sensorType, uint8_t(3));
        QCOMPARE(m.ledInstruct.at(0)[0], uint8_t(1));
        QCOMPARE(m.dpiStageCount, uint8_t(5));
        QCOMPARE(r8sim::keyboard().firmwareVersion, (std::array<uint8_t, 2>{0x1B, 0x05}));
        // This configure clears the earlier variables; 9 stages come out as 8, and the three-part
        // version is refused, leaving KeyboardMemory's default.
        configure({{"R8SIM_DPI_STAGES", "9"}, {"R8SIM_FW_VERSION", "1.0.2"}});
        QCOMPARE(r8sim::mouse().dpiStageCount, uint8_t(8));
        QCOMPARE(r8sim::keyboard().firmwareVersion, r8sim::KeyboardMemory{}.firmwareVersion);
    }

    // R8SIM_DEVICES=@FILE: the file is read again at every enumeration and open, so a test plugs
    // and unplugs the devices while the program runs.
    void devicesFile()
    {
        const QString file = tmp->filePath("devices");
        configure({{"R8SIM_DEVICES", "@" + file}});
        // The file does not exist yet, which attaches nothing rather than the default mouse.
        QCOMPARE(listed(0), 0); // no file: nothing attached

        writeFile(file, "mouse\n");
        // The mouse alone: 4 entries, and none for the keyboard's product.
        QCOMPARE(listed(0xA09F), 4);
        QCOMPARE(listed(0x8008), 0);
        const std::string first = r8sim::path(Device::Mouse, Iface::Cmd);
        // Closed through hid_close even when a QCOMPARE returns early, so cleanup's handle check
        // still holds.
        const std::unique_ptr<hid_device, void (*)(hid_device*)> h(hid_open_path(first.c_str()),
                                                                   hid_close);
        QVERIFY(h != nullptr);

        writeFile(file, "what?");
        QCOMPARE(listed(0xA09F), 4); // malformed: nothing changes

        writeFile(file, "none");
        // The open reads the file again and finds the mouse unplugged.
        QVERIFY(hid_open_path(first.c_str()) == nullptr); // the open re-reads the file
        uint8_t r[33];
        // A handle opened before the unplug now fails every read with -1.
        QCOMPARE(hid_read_timeout(h.get(), r, sizeof r, 0), -1);

        writeFile(file, "keyboard,mouse");
        // Both devices list 8 entries, 4 each.
        QCOMPARE(listed(0), 8);
        QVERIFY(hid_read_timeout(h.get(), r, sizeof r, 0) == -1); // the old file stays dead

        QFile::remove(file);
        // A removed file attaches nothing, as before it was first written.
        QCOMPARE(listed(0), 0);
    }

    // R8SIM_FAULT=@FILE: the fault named in the file, taken up at the next enumeration or open
    // whenever the file changes.
    void faultFile()
    {
        const QString file = tmp->filePath("fault");
        configure({{"R8SIM_DEVICES", "mouse"}, {"R8SIM_FAULT", "@" + file}});
        // No fault file yet, so all 4 entries are listed.
        QCOMPARE(listed(0xA09F), 4); // no file: no fault
        writeFile(file, "cmd_only");
        QCOMPARE(listed(0xA09F), 3);
        writeFile(file, "cmd_only, please");
        QCOMPARE(listed(0xA09F), 3); // malformed: nothing changes
        // "none" lifts the fault, and the entry count returns to 4.
        writeFile(file, "none");
        QCOMPARE(listed(0xA09F), 4);
        writeFile(file, "notify_only");
        QCOMPARE(listed(0xA09F), 2);
        // A removed fault file means no fault.
        QFile::remove(file);
        QCOMPARE(listed(0xA09F), 4);
    }

    void wireLog()
    {
        const QString logPath = tmp->filePath("wire.jsonl");
        configure({{"R8SIM_DEVICES", "mouse,keyboard"}, {"R8SIM_LOG", logPath}});
        {
            RawLink mouse(Device::Mouse);
            mouse.send(0x11, {8, 8});
            mouse.writeData(Bytes{1, 2, 3, 4, 5, 6, 7, 8});
            mouse.send(0x91);
            mouse.answer(true);
            mouse.readData(8);
            mouse.readyReports();
            RawLink keyboard(Device::Keyboard);
            keyboard.send(0x81);
            keyboard.answer();
        }
        // r8sim::wire is the in-memory record the file is checked against, entry by entry.
        const auto wire = r8sim::wire();
        QFile f(logPath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        // One line per entry, plus the empty piece split off after the final newline.
        QCOMPARE(lines.size(), qsizetype(wire.size() + 1));
        QVERIFY(lines.last().isEmpty());
        // Fixes the order of keys, three decimals for t_ms and lowercase hex with nothing else on
        // the line.
        const QRegularExpression format(
            "^\\{\"t_ms\":\\d+\\.\\d{3},\"dev\":\"(mouse|keyboard)\",\"iface\":\"(cmd|notify)\","
            "\"kind\":\"(feature_out|feature_in|output|input)\",\"hex\":\"([0-9a-f]*)\"\\}$");
        QSet<QString> kinds;
        double last = 0;
        for (size_t i = 0; i < wire.size(); ++i) {
            const QString line = QString::fromUtf8(lines[qsizetype(i)]);
            const auto m = format.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            const QJsonObject o = QJsonDocument::fromJson(lines[qsizetype(i)]).object();
            QCOMPARE(o["dev"].toString(), QString(r8sim::name(wire[i].dev)));
            QCOMPARE(o["iface"].toString(), QString(r8sim::name(wire[i].iface)));
            QCOMPARE(o["kind"].toString(), QString(r8sim::name(wire[i].kind)));
            const auto& b = wire[i].bytes;
            // The hex field holds exactly the bytes of the matching in-memory entry.
            QCOMPARE(
                m.captured(4).toLatin1(),
                QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())).toHex());
            // Timestamps never decrease from one line to the next.
            QVERIFY(o["t_ms"].toDouble() >= last);
            last = o["t_ms"].toDouble();
            kinds << o["iface"].toString() + "/" + o["kind"].toString();
        }
        // The exchanges above produce five combinations of interface and kind, the notification
        // interface only input.
        QCOMPARE(kinds, (QSet<QString>{"cmd/feature_out", "cmd/output", "cmd/feature_in",
                                       "cmd/input", "notify/input"}));
        // The 33-byte output report goes into the log whole, report id included.
        const QByteArray output =
            "\"kind\":\"output\",\"hex\":\"000102030405060708" + QByteArray(48, '0') + "\"}";
        QVERIFY(std::any_of(lines.begin(), lines.end(),
                            [&](const QByteArray& l) { return l.endsWith(output); }));
    }

    void stateFile()
    {
        const QString statePath = tmp->filePath("state.json");
        configure({{"R8SIM_DEVICES", "mouse"}, {"R8SIM_STATE", statePath}});
        // configure writes the state file at once, before any handle is opened.
        QJsonObject state = readJson(statePath);
        QCOMPARE(state["mouse"].toObject()["attached"].toBool(), true);
        QCOMPARE(state["keyboard"].toObject()["attached"].toBool(), false);
        QCOMPARE(state["mouse"].toObject()["dpiStage"].toInt(), 1);
        {
            RawLink link(Device::Mouse);
            link.send(0x0B, {5});
            // The DPI stage change is in the file as soon as the command is sent.
            QCOMPARE(readJson(statePath)["mouse"].toObject()["dpiStage"].toInt(), 5);
            link.send(0x12, {2, 0x40, 8});
            link.writeData(Bytes(64, 0xAB));
            link.send(0x07, {0, 1, 2, 3});
            link.send(0x66);
        }
        state = readJson(statePath);
        const QJsonObject mouse = state["mouse"].toObject();
        // The 64 bytes of 0xAB appear as entry 1 of keyMatrix: 128 characters of "ab" repeated,
        // while entry 0 keeps its 128 zeros.
        QCOMPARE(mouse["keyMatrix"].toArray().at(1).toString(),
                 QString(128, 'a').replace("aa", "ab"));
        QCOMPARE(mouse["keyMatrix"].toArray().at(0).toString(), QString(128, '0'));
        // Command 0x07 with 0, 1, 2, 3 stores 010203 under LED entry "0".
        QCOMPARE(mouse["ledInstruct"].toObject()["0"].toString(), QString("010203"));
        QCOMPARE(mouse["macros"].toArray().size(), 12);
        QCOMPARE(state["keyboard"].toObject()["pictures"].toArray().size(), 5);
        // Command 0x66 is unknown, so it is kept as the single violation.
        QCOMPARE(state["violations"].toArray().size(), 1);
        QVERIFY(state["violations"].toArray().at(0).toString().contains("unknown command 66H"));
        // Only state.json is left in the folder, so writing the state leaves no other files
        // behind.
        QCOMPARE(QDir(tmp->path()).entryList(QDir::Files), QStringList{"state.json"});
    }

    // The unmodified client reaches the simulated mouse through LD_PRELOAD; the client linked
    // with the static library configures it from the same variables on first use.
    void separateProcess_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("preload");
        QTest::addColumn<QString>("devices");
        QTest::addColumn<QString>("clientCode");
        QTest::addColumn<QString>("expected");
        // Paths of the probe built against hidapi for preloading and of the probe linked with the
        // simulation, set at build time.
        const QString preloaded = R8SIM_PROBE_PRELOADED, linked = R8SIM_PROBE_STATIC;
        QTest::newRow("preloaded, same code") << preloaded << true << "mouse"
                                              << "Zx81Qw"
                                              << "entries 4\necho 12345678\n";
        // The client's code differs from the simulation's, so the output only has to start with
        // this and must not contain the echoed 12345678.
        QTest::newRow("preloaded, other code") << preloaded << true << "mouse"
                                               << "482913"
                                               << "entries 4\necho ";
        QTest::newRow("preloaded, both devices") << preloaded << true << "mouse,keyboard"
                                                 << "Zx81Qw"
                                                 << "entries 8\necho 12345678\n";
        QTest::newRow("preloaded, no device") << preloaded << true << "none"
                                              << "Zx81Qw"
                                              << "entries 0\nno device\n";
        QTest::newRow("static, same code") << linked << false << "mouse"
                                           << "Zx81Qw"
                                           << "entries 4\necho 12345678\n";
        // The keyboard's 4 entries are listed, but the mouse's command interface is not among
        // them, so there is nothing to open.
        QTest::newRow("static, keyboard only") << linked << false << "keyboard"
                                               << "Zx81Qw"
                                               << "entries 4\nno device\n";
    }
    void separateProcess()
    {
        QFETCH(QString, program);
        QFETCH(bool, preload);
        QFETCH(QString, devices);
        QFETCH(QString, clientCode);
        QFETCH(QString, expected);
        const QString logPath = tmp->filePath("probe.jsonl");
        // The child sees only the simulation variables this row sets, not those of the shell or of
        // this process.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : simVariables) {
            env.remove(v);
        }
        if (preload) {
            env.insert("LD_PRELOAD", R8SIM_PRELOAD_LIB);
        }
        env.insert("R8SIM_DEVICES", devices);
        // The simulation's code is the same in every row; the client's own code comes as the
        // program argument.
        env.insert("R8SIM_SCODE", "Zx81Qw");
        env.insert("R8SIM_LOG", logPath);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, {clientCode});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // Expectations ending in a newline must match exactly; the others are only a start, after
        // which the echo must differ.
        if (expected.endsWith('\n')) {
            QCOMPARE(out, expected);
        } else {
            QVERIFY2(out.startsWith(expected) && !out.contains("12345678"), qPrintable(out));
        }
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray content = log.readAll();
        // A completed exchange logs exactly two lines, the send on the mouse's command interface
        // and its answer; without one the log file must exist but be empty.
        if (out.contains("echo")) {
            const QList<QByteArray> lines = content.trimmed().split('\n');
            QCOMPARE(lines.size(), qsizetype(2));
            QVERIFY(
                lines[0].contains("\"dev\":\"mouse\",\"iface\":\"cmd\",\"kind\":\"feature_out\""));
            QVERIFY(lines[1].contains("\"kind\":\"feature_in\""));
        } else {
            QVERIFY(content.isEmpty());
        }
    }

    // With a devices file, the preloaded library stands in for the kernel's uevents: each plug
    // and unplug the file asks for reaches the program's uevent socket as a hidraw uevent.
    void devicesFileSendsUevents()
    {
        // The file starts with the mouse attached, and the probe writes "none" and then "mouse",
        // so the expected events are a remove and then an add.
        const QString file = tmp->filePath("devices");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mouse");
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : simVariables) {
            env.remove(v);
        }
        env.insert("LD_PRELOAD", R8SIM_PRELOAD_LIB);
        env.insert("R8SIM_DEVICES", "@" + file);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(R8SIM_PROBE_PRELOADED, {"--uevents", file});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // One line per change of the file; "silent" in either place would mean the event never
        // came.
        QCOMPARE(lines.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QString action = i == 0 ? "remove" : "add";
            // The probe prints each event with its fields joined by '|'.
            QVERIFY2(lines[i].startsWith(action + "@/devices/") &&
                         lines[i].contains("|ACTION=" + action + "|") &&
                         lines[i].contains("|SUBSYSTEM=hidraw|"),
                     qPrintable(lines[i]));
        }

        // Without a devices file the program's socket is the kernel's own: no made-up events.
        env.insert("R8SIM_DEVICES", "mouse");
        // With a plain device list the socket is the kernel's own: the output may be real events
        // or "silent", but nothing containing r8sim.
        p.setProcessEnvironment(env);
        p.start(R8SIM_PROBE_PRELOADED, {"--uevents", tmp->filePath("unused")});
        QVERIFY(p.waitForFinished(30000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(!out.contains("r8sim"), qPrintable(out));
    }

private:
    // Made in init and dropped in cleanup after r8sim::reset, so the log file is closed before its
    // folder is removed.
    std::unique_ptr<QTemporaryDir> tmp;
};

// A QCoreApplication-based main, which QProcess and the temporary folders need.
QTEST_GUILESS_MAIN(SimEnvTest)
#include "sim_env_test.moc"
