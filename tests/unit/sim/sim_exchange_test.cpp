/*
 * Drives the r8sim simulated mouse and keyboard through the hidapi calls, mostly through RawLink,
 * and checks what the simulator records. The tests cover the scrambled handshake, enumeration
 * listings and faults, set/get round trips with data phases and ready reports, protocol
 * violations, injected faults, per-file report queues, and blocked calls woken by unplug or close.
 * Before each test, init resets the simulator and attaches both devices. After each test, cleanup
 * fails if any hid_device handle is still open, so every test closes what it opens or lets RawLink
 * leave scope. Data-driven tests pair a _data function that builds rows with a test that fetches
 * them by column name.
 */
#include "raw_link.h"

#include <QElapsedTimer>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

// The simulated devices checked on raw reports through the hidapi functions: the handshake,
// what a set stores and a get returns, every kind of protocol violation, the faults, and
// unplugging under blocked reads.

using namespace simtest;
using r8sim::Device;
using r8sim::FaultType;
using r8sim::Iface;

using Action = std::function<void(RawLink&)>;
// These declarations let Action, Device and Bytes be used as QTest data columns and fetched with
// QFETCH; addColumn with these types needs them.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Device)
Q_DECLARE_METATYPE(Bytes)

namespace {

// Recognisable data of n bytes, different for each seed.
Bytes pattern(size_t n, uint8_t seed)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) {
        // Byte i is seed + 7i + 1, truncated to 8 bits, so seed 1 gives 2, 9, 16, and so on.
        // Because 7 is odd, the values run through all 256 bytes before they repeat, which keeps
        // the 512-byte phases distinct.
        b[i] = static_cast<uint8_t>(seed + i * 7 + 1);
    }
    return b;
}

Bytes tail6(const Block& b)
{
    // Bytes 1 to 6 of an answer block, the a2..a7 of the roundTrip rows. It skips the command code
    // at byte 0 and the checksum at byte 7.
    return Bytes(b.begin() + 1, b.begin() + 7);
}

QString describe(const std::vector<std::string>& v)
{
    QStringList l;
    for (const auto& s : v) {
        l << QString::fromStdString(s);
    }
    // Joins the recorded violations with "; " so a failing QVERIFY2 prints all of them in one
    // message.
    return l.join("; ");
}

template <typename F> bool finishesWithin(std::future<F>& f, int ms)
{
    // Only waits and never calls get, so a test can first assert that a call is still blocked
    // (false), then that it returned after an event, and fetch the result afterwards.
    return f.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
}

} // namespace

// Each private slot is a test function. QTest runs init before it and cleanup after it, and does
// so for every data row of a data-driven test.
class SimExchangeTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        r8sim::reset();
        r8sim::attach(Device::Mouse);
        r8sim::attach(Device::Keyboard);
    }
    // Any hid_open_path without a matching hid_close, or a RawLink still alive, makes the test
    // fail here.
    void cleanup() { QCOMPARE(r8sim::openHandles(), 0); }

    void handshake_data()
    {
        QTest::addColumn<Device>("dev");
        QTest::addColumn<QString>("deviceCode");
        QTest::addColumn<QString>("programCode");
        // Two rows use matching codes and two use mismatching ones, one pair per device, so both
        // outcomes of the scramble are checked on each device.
        QTest::newRow("mouse, default code") << Device::Mouse << "482913"
                                             << "482913";
        QTest::newRow("mouse, other code") << Device::Mouse << "482913"
                                           << "111111";
        QTest::newRow("keyboard, own code") << Device::Keyboard << "k9Zq0!"
                                            << "k9Zq0!";
        QTest::newRow("keyboard, default vs own") << Device::Keyboard << "k9Zq0!"
                                                  << "482913";
    }
    void handshake()
    {
        QFETCH(Device, dev);
        QFETCH(QString, deviceCode);
        QFETCH(QString, programCode);
        // The device's code is set before the link opens. The link then scrambles with programCode
        // while the device unscrambles with deviceCode.
        r8sim::setSecrecyCode(dev, deviceCode.toStdString());
        RawLink link(dev, programCode.toStdString());
        QVERIFY(link.cmd != nullptr);
        const Bytes challenge{0x5A, 0x00, 0xC3, 0x81};
        // 9 bytes are the report id byte plus the 8-byte block, which matches the wire check
        // below.
        QCOMPARE(link.send(0x00, challenge), 9);
        int got = 0;
        const Block a = link.answer(false, &got);
        QCOMPARE(got, 9);
        // Bytes 1 to 4 of the answer must repeat the challenge when both sides use the same code.
        const Bytes echoed(a.begin() + 1, a.begin() + 5);
        if (deviceCode == programCode) {
            QCOMPARE(echoed, challenge);
            QCOMPARE(a[0], uint8_t(0x00));
            QCOMPARE(a[7], r8::commandChecksum(a.data()));
            QVERIFY2(r8sim::violations().empty(), qPrintable(describe(r8sim::violations())));
            // The commands log holds the block as the device decoded it, so equality with the
            // plain block shows that the unscrambling was right.
            QCOMPARE(r8sim::commands().at(0).block, block(0x00, challenge));
        } else {
            QVERIFY(echoed != challenge);
            QCOMPARE(r8sim::violations().size(), size_t(1)); // the block does not check out
        }
        // The wire holds the scrambled report exactly as sent.
        const auto wire = r8sim::wire();
        // Exactly two reports cross the wire: the feature report out carrying the command, and the
        // feature report in carrying the answer.
        QCOMPARE(wire.size(), size_t(2));
        QCOMPARE(wire[0].kind, r8sim::Kind::FeatureOut);
        Block sent = block(0x00, challenge);
        // Rebuilds the expected wire bytes by scrambling the plain block with the link's code.
        // Byte 0 of the wire entry is the report id, which is why the comparison starts at begin()
        // + 1.
        USBDataEncryption(sent.data(), link.code.data());
        QCOMPARE(Bytes(wire[0].bytes.begin() + 1, wire[0].bytes.end()),
                 Bytes(sent.begin(), sent.end()));
        QCOMPARE(wire[1].kind, r8sim::Kind::FeatureIn);
    }

    void enumeration()
    {
        // Resets again so the decoys can be listed before and after the real devices, which checks
        // that enumeration keeps insertion order.
        r8sim::reset();
        r8sim::addListing(0x04D9, 0xA09F, 0xFF00, 0xFF00, "/dev/decoy/before");
        r8sim::attach(Device::Mouse);
        r8sim::attach(Device::Keyboard);
        r8sim::addListing(0x1234, 0x5678, 0xFF01, 0xFF01, "/dev/decoy/after");

        struct Entry {
            std::string path;
            unsigned short vid, pid, page, usage;
            int iface;
        };
        // Collects one Entry per listing and always frees the list. If any entry lacks a serial,
        // manufacturer or product string, the result is emptied, so the size checks fail instead
        // of building strings from null.
        auto list = [](unsigned short vid, unsigned short pid) {
            std::vector<Entry> out;
            hid_device_info* all = hid_enumerate(vid, pid);
            for (auto* i = all; i != nullptr; i = i->next) {
                if (i->serial_number == nullptr || i->manufacturer_string == nullptr ||
                    i->product_string == nullptr) {
                    qWarning("missing string in an enumeration entry");
                    out.clear();
                    break;
                }
                out.push_back({i->path, i->vendor_id, i->product_id, i->usage_page, i->usage,
                               i->interface_number});
            }
            hid_free_enumeration(all);
            return out;
        };

        const std::string m1 = r8sim::path(Device::Mouse, Iface::Cmd);
        const std::string m2 = r8sim::path(Device::Mouse, Iface::Notify);
        const auto mouse = list(0x04D9, 0xA09F);
        QCOMPARE(mouse.size(), size_t(5)); // decoy, pointer, consumer + command, notification
        QCOMPARE(mouse[0].path, std::string("/dev/decoy/before"));
        QCOMPARE(mouse[1].page, (unsigned short)0x0001);
        QCOMPARE(mouse[1].usage, (unsigned short)0x0002);
        QCOMPARE(mouse[2].path, m1); // one interface, two collections on the same path
        QCOMPARE(mouse[2].page, (unsigned short)0x000C);
        QCOMPARE(mouse[3].path, m1);
        QCOMPARE(mouse[3].page, (unsigned short)0xFF00);
        QCOMPARE(mouse[3].usage, (unsigned short)0xFF00);
        QCOMPARE(mouse[3].iface, 1);
        QCOMPARE(mouse[4].path, m2);
        QCOMPARE(mouse[4].page, (unsigned short)0xFF01);
        QCOMPARE(mouse[4].usage, (unsigned short)0xFF01);
        QVERIFY(m1 != m2);

        const auto keyboard = list(0x04D9, 0x8008);
        QCOMPARE(keyboard.size(), size_t(4));
        QCOMPARE(keyboard[2].page, (unsigned short)0xFF01);
        QCOMPARE(keyboard[2].usage, (unsigned short)0x0001);
        QCOMPARE(keyboard[3].page, (unsigned short)0xFF02);
        // With only the vendor id given, both devices and the first decoy match: 5 + 4 = 9.
        // Matching everything adds the second decoy, giving 10, and that decoy comes last.
        QCOMPARE(list(0x04D9, 0).size(), size_t(9));
        QCOMPARE(list(0, 0).size(), size_t(10));
        QCOMPARE(list(0, 0).back().path, std::string("/dev/decoy/after"));
        // A decoy is listed but cannot be opened.
        QVERIFY(hid_open_path("/dev/decoy/before") == nullptr);

        // Only one of the two vendor interfaces present.
        r8sim::setFault(Device::Mouse, {FaultType::CmdOnly});
        // With CmdOnly the command path is still listed last and still opens, while the
        // notification path refuses to open.
        QCOMPARE(list(0x04D9, 0xA09F).back().path, m1);
        QVERIFY(hid_open_path(m2.c_str()) == nullptr);
        r8sim::setFault(Device::Mouse, {FaultType::NotifyOnly});
        // NotifyOnly removes both collections that share the command path, leaving the decoy, the
        // pointer and the notification entry: 5 - 2 = 3.
        QCOMPARE(list(0x04D9, 0xA09F).size(), size_t(3));
        QVERIFY(hid_open_path(m1.c_str()) == nullptr);
        // Listed, but this user may not open it.
        r8sim::setFault(Device::Mouse, {FaultType::OpenDenied});
        QCOMPARE(list(0x04D9, 0xA09F).size(), size_t(5));
        // errno is cleared first, so the EACCES that follows can only come from this open.
        errno = 0;
        QVERIFY(hid_open_path(m1.c_str()) == nullptr);
        QCOMPARE(errno, EACCES);
        QVERIFY(hid_open_path(m2.c_str()) == nullptr);
        // An empty fault restores normal behaviour for the rest of the test.
        r8sim::setFault(Device::Mouse, {});

        // A replugged device takes the lowest free nodes again, as hidraw does: the old path
        // names the new attachment, and a file of the old one stays dead.
        hid_device* old = hid_open_path(m1.c_str());
        QVERIFY(old != nullptr);
        r8sim::detach(Device::Mouse);
        // Only the decoy still matches the mouse ids while the mouse is detached.
        QCOMPARE(list(0x04D9, 0xA09F).size(), size_t(1));
        r8sim::attach(Device::Mouse);
        QCOMPARE(r8sim::path(Device::Mouse, Iface::Cmd), m1);
        uint8_t report[9] = {};
        // The old handle still belongs to the detached attachment, so a get on it fails with -1
        // even though its path now names the new device.
        QCOMPARE(hid_get_feature_report(old, report, sizeof report), -1);
        hid_close(old);
        hid_device* h = hid_open_path(m1.c_str());
        QVERIFY(h != nullptr);
        // Only h is counted, because old was closed just above.
        QCOMPARE(r8sim::openHandles(), 1);
        hid_close(h);
    }

    // What a set command stores, the matching get returns; data phases travel in report-length
    // pieces; answers are scrambled unless a data phase follows.
    void roundTrip_data()
    {
        QTest::addColumn<Device>("dev");
        QTest::addColumn<int>("setCode"); // -1: no set, only the get
        QTest::addColumn<Bytes>("setParams");
        QTest::addColumn<Bytes>("dataOut");
        QTest::addColumn<int>("getCode");
        QTest::addColumn<Bytes>("getParams");
        QTest::addColumn<Bytes>("answer"); // a2..a7
        QTest::addColumn<Bytes>("dataIn");
        const Device M = Device::Mouse, K = Device::Keyboard;
        auto row = [](const char* name, Device d, int set, Bytes sp, Bytes out, int get, Bytes gp,
                      Bytes answer, Bytes in) {
            QTest::newRow(name) << d << set << sp << out << get << gp << answer << in;
        };
        const Bytes none;
        // clang-format off
        row("mouse 01H/81H report rate", M, 0x01, {4}, none, 0x81, none, {4, 0, 0, 0, 0, 0}, none);
        // Sets and gets do not map one to one. The rate set by 01H appears as the second byte of
        // the 83H answer, and the second parameter of 03H is read back by 81H.
        row("mouse 01H rate in 83H", M, 0x01, {2}, none, 0x83, none, {0, 2, 0, 0, 0, 0}, none);
        row("mouse 03H/83H options", M, 0x03, {3, 8, 0x40, 0x08}, none, 0x83, none, {3, 8, 0x40, 0x08, 0, 0}, none);
        row("mouse 03H rate in 81H", M, 0x03, {0, 1, 0, 0}, none, 0x81, none, {1, 0, 0, 0, 0, 0}, none);
        row("mouse 07H/87H type 3", M, 0x07, {3, 9, 8, 7}, none, 0x87, {3}, {3, 9, 8, 7, 0, 0}, none);
        // When 87H asks about a type other than the one set, the answer carries that type followed
        // by zeros.
        row("mouse 87H other type", M, 0x07, {3, 9, 8, 7}, none, 0x87, {4}, {4, 0, 0, 0, 0, 0}, none);
        row("mouse 0BH/8BH stage", M, 0x0B, {5}, none, 0x8B, none, {5, 0, 0, 0, 0, 0}, none);
        row("mouse 0DH/8DH effect", M, 0x0D, {6, 1, 2}, none, 0x8D, none, {6, 1, 2, 0, 0, 0}, none);
        // In the mouse rows with a data phase, a parameter gives the data length in bytes. For
        // example, 0x40 is 64 and 0x80 is 128, and each is matched by the size of dataOut.
        row("mouse 10H/90H table 1", M, 0x10, {1, 24}, pattern(24, 1), 0x90, {1}, {1, 24, 0, 0, 0, 0}, pattern(24, 1));
        row("mouse 10H/90H table 2", M, 0x10, {2, 4}, pattern(4, 2), 0x90, {2}, {2, 4, 0, 0, 0, 0}, pattern(4, 2));
        row("mouse 11H/91H dpi", M, 0x11, {8, 8}, pattern(8, 3), 0x91, none, {8, 8, 0, 0, 0, 0}, pattern(8, 3));
        row("mouse 12H/92H page 1", M, 0x12, {1, 0x40, 8}, pattern(64, 4), 0x92, {1}, {1, 0x40, 0, 0, 0, 0}, pattern(64, 4));
        row("mouse 92H page 4", M, 0x12, {4, 0x40, 8}, pattern(64, 5), 0x92, {4}, {4, 0x40, 0, 0, 0, 0}, pattern(64, 5));
        row("mouse 13H/93H slot 12", M, 0x13, {12, 0x80}, pattern(128, 6), 0x93, {12}, {12, 0x80, 0, 0, 0, 0}, pattern(128, 6));
        row("keyboard 01H/81H", K, 0x01, {8}, none, 0x81, none, {8, 0, 0, 0, 0, 0}, none);
        row("keyboard 02H/82H", K, 0x02, {3}, none, 0x82, none, {3, 0, 0, 0, 0, 0}, none);
        row("keyboard 03H/83H", K, 0x03, {1, 2, 3, 4}, none, 0x83, none, {1, 2, 3, 4, 0, 0}, none);
        // 04H stores five parameters, but 84H answers with only the first four.
        row("keyboard 04H/84H", K, 0x04, {5, 6, 7, 8, 9}, none, 0x84, none, {5, 6, 7, 8, 0, 0}, none);
        row("keyboard 08H/88H", K, 0x08, {1, 2, 3, 4, 5, 6}, none, 0x88, none, {1, 2, 3, 4, 5, 6}, none);
        row("keyboard 09H/89H", K, 0x09, {2}, none, 0x89, none, {2, 0, 0, 0, 0, 0}, none);
        row("keyboard 0DH/8DH", K, 0x0D, {0, 0, 8}, pattern(512, 7), 0x8D, none, {0, 0, 8, 0, 0, 0}, pattern(512, 7));
        row("keyboard 0EH/8EH", K, 0x0E, {0, 0, 21}, pattern(21, 8), 0x8E, none, {0, 0, 21, 0, 0, 0}, pattern(21, 8));
        row("keyboard 11H/91H slot 34", K, 0x11, {0, 34, 3}, pattern(192, 9), 0x91, {0, 34}, {0, 34, 3, 0, 0, 0}, pattern(192, 9));
        row("keyboard 12H/92H picture 4", K, 0x12, {0, 4, 8, 7}, pattern(512, 10), 0x92, {0, 4}, {0, 4, 8, 0, 0, 0}, pattern(512, 10));
        row("keyboard 14H/94H colour", K, 0x14, {0, 9, 10, 20, 30}, none, 0x94, {0, 9}, {0, 9, 10, 20, 30, 0}, none);
        // setCode -1 skips the set leg, so this row checks the answer that the device gives by
        // default.
        row("keyboard 80H version", K, -1, none, none, 0x80, none, {1, 0, 0, 0, 0, 0}, none);
        // clang-format on
    }
    void roundTrip()
    {
        QFETCH(Device, dev);
        QFETCH(int, setCode);
        QFETCH(Bytes, setParams);
        QFETCH(Bytes, dataOut);
        QFETCH(int, getCode);
        QFETCH(Bytes, getParams);
        QFETCH(Bytes, answer);
        QFETCH(Bytes, dataIn);
        RawLink link(dev);
        int ready = 0;
        if (setCode >= 0) {
            QCOMPARE(link.send(uint8_t(setCode), setParams), 9);
            // An empty dataOut must also report success, because this check runs for rows without
            // a data phase too.
            QVERIFY(link.writeData(dataOut));
            // A set without a data phase brings one ready report, and a set with one brings two.
            // With the get's own report, the table 1 row ends at 2 + 1 = 3.
            ready += dataOut.empty() ? 1 : 2;
        }
        QCOMPARE(link.send(uint8_t(getCode), getParams), 9);
        const Block a = link.answer(!dataIn.empty());
        QCOMPARE(int(a[0]), getCode);
        QCOMPARE(tail6(a), answer);
        QCOMPARE(a[7], r8::commandChecksum(a.data()));
        // Rows without data ask for 0 bytes and expect an empty result. The 200 is a timeout in
        // milliseconds.
        QCOMPARE(link.readData(dataIn.size(), 200), dataIn);
        ready += 1; // a data phase in comes with the answer, the ready report after it
        QVERIFY2(r8sim::violations().empty(), qPrintable(describe(r8sim::violations())));
        QCOMPARE(link.readyReports(), ready);

        // Each data report is one report length, padded with zeros.
        const size_t rl = reportLength(dev);
        for (const auto& e : r8sim::wire()) {
            if (e.kind == r8sim::Kind::Output) {
                QCOMPARE(e.bytes.size(), rl + 1);
            } else if (e.kind == r8sim::Kind::Input && e.iface == Iface::Cmd) {
                QCOMPARE(e.bytes.size(), rl);
            }
        }
        if (setCode >= 0) {
            const auto cmds = r8sim::commands();
            // The first logged command is the set, compared in plain form together with the data
            // it received.
            QCOMPARE(cmds.front().block, block(uint8_t(setCode), setParams));
            QCOMPARE(cmds.front().dataOut, dataOut);
        }
    }

    // A device that keeps its old values: every set is taken with its usual answer, data phase
    // and ready reports, and the get after it still reads what was there before.
    void keepsOld_data() { roundTrip_data(); }
    void keepsOld()
    {
        QFETCH(Device, dev);
        QFETCH(int, setCode);
        QFETCH(Bytes, setParams);
        QFETCH(Bytes, dataOut);
        QFETCH(int, getCode);
        QFETCH(Bytes, getParams);
        QFETCH(Bytes, dataIn);
        // The fault is set and both memories are snapshotted before the link opens, so any later
        // change to either device is caught.
        r8sim::setFault(dev, {FaultType::KeepsOld});
        const auto mouseBefore = r8sim::mouse();
        const auto keyboardBefore = r8sim::keyboard();
        RawLink link(dev);
        // Returns the answer block together with any data phase, so "before" and "after" can be
        // compared whole.
        auto get = [&] {
            link.send(uint8_t(getCode), getParams);
            const Block a = link.answer(!dataIn.empty());
            return std::pair{a, link.readData(dataIn.size(), 200)};
        };
        const auto before = get();
        // Starts at 1 for the ready report of the first get.
        int ready = 1;
        if (setCode >= 0) {
            QCOMPARE(link.send(uint8_t(setCode), setParams), 9);
            const Block a = link.answer();
            // The set's answer echoes its parameters padded with zeros, or cut, to six bytes. For
            // example, {3, 9, 8, 7} gives {3, 9, 8, 7, 0, 0}, and the five parameters of 04H give
            // five bytes and a zero.
            Bytes echoed = setParams;
            echoed.resize(6);
            QCOMPARE(int(a[0]), setCode);
            QCOMPARE(tail6(a), echoed);
            QVERIFY(link.writeData(dataOut));
            ready += dataOut.empty() ? 1 : 2;
        }
        const auto after = get();
        ready += 1;
        QCOMPARE(after.first, before.first);
        QCOMPARE(after.second, before.second);
        QVERIFY(r8sim::mouse() == mouseBefore);
        QVERIFY(r8sim::keyboard() == keyboardBefore);
        QVERIFY2(r8sim::violations().empty(), qPrintable(describe(r8sim::violations())));
        QCOMPARE(link.readyReports(), ready);
        if (setCode >= 0) {
            // Index 1 because command 0 is the first get.
            QCOMPARE(r8sim::commands().at(1).dataOut, dataOut); // the data phase was taken
        }
    }

    void deviceProperties()
    {
        RawLink mouse(Device::Mouse);
        RawLink keyboard(Device::Keyboard);
        // Only 91H is followed by a data phase here, so only that code passes true to answer.
        auto ask = [](RawLink& l, uint8_t code, const Bytes& p = {}) {
            l.send(code, p);
            return tail6(l.answer(code == 0x91));
        };
        r8sim::setSensorType(3);
        QCOMPARE(ask(mouse, 0x83)[0], uint8_t(3));
        QCOMPARE(ask(mouse, 0x87, {0})[1], uint8_t(0)); // the logo LED works by default
        r8sim::setLogoLedWorks(false);
        QCOMPARE(ask(mouse, 0x87, {0})[1], uint8_t(1));
        r8sim::setDpiStageCount(5);
        QCOMPARE(ask(mouse, 0x91)[0], uint8_t(5));
        // Drains the 8 dpi bytes that follow the 91H answer.
        mouse.readData(8);
        r8sim::setFirmwareVersion(0x1B, 0x05);
        QCOMPARE(ask(keyboard, 0x80), (Bytes{0x1B, 0x05, 0, 0, 0, 0}));
        QVERIFY(r8sim::violations().empty());
    }

    void keyboardRecovery()
    {
        RawLink link(Device::Keyboard);
        r8sim::setFirmwareVersion(2, 0x10);
        link.send(0x09, {4});
        link.send(0x0E, {0, 0, 21});
        link.writeData(pattern(21, 1));
        link.send(0x14, {0, 3, 1, 2, 3});
        // After the three sets, the keyboard memory differs from a default KeyboardMemory.
        QVERIFY(!(r8sim::keyboard() == r8sim::KeyboardMemory{}));
        // 13H with 0xFF brings the memory back to its defaults. The firmware version survives, as
        // expected shows; the violation rows show that 0xFE is rejected.
        link.send(0x13, {0xFF});
        r8sim::KeyboardMemory expected;
        expected.firmwareVersion = {2, 0x10};
        QVERIFY(r8sim::keyboard() == expected);
        QVERIFY(r8sim::violations().empty());
    }

    // Each kind of protocol violation is recorded once, and only once: the device stays in
    // step with the program afterwards.
    void violations_data()
    {
        QTest::addColumn<Device>("dev");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("expected");
        const Device M = Device::Mouse, K = Device::Keyboard;
        auto row = [](const char* name, Device d, Action a, const char* expected) {
            QTest::newRow(name) << d << a << QString(expected);
        };
        row(
            "bad checksum", M,
            [](RawLink& l) {
                Block b = block(0x81, {});
                // Flipping the low bit of the checksum byte leaves a block the device must reject.
                b[7] ^= 1;
                l.sendBlock(b);
            },
            "bad checksum");
        row(
            "unknown command", M, [](RawLink& l) { l.send(0x55); }, "unknown command 55H");
        // 14H is a keyboard command, so the mouse treats it as unknown.
        row(
            "keyboard command on the mouse", M,
            [](RawLink& l) {
                l.send(0x14, {0, 1, 2, 3, 4});
            },
            "unknown command 14H");
        row(
            "mouse command on the keyboard", K, [](RawLink& l) { l.send(0x8B); },
            "unknown command 8BH");
        row(
            "12H length byte", M,
            [](RawLink& l) {
                // 12H pages are 0x40 bytes in the round trips, so 0x20 is the wrong length.
                l.send(0x12, {1, 0x20, 8});
                l.writeData(pattern(64, 1));
            },
            "wrong length byte");
        row(
            "10H length byte for table 2", M,
            [](RawLink& l) {
                // Table 2 holds 4 bytes in the round trips, so announcing 24 is wrong.
                l.send(0x10, {2, 24});
                l.writeData(pattern(4, 1));
            },
            "wrong length byte");
        row(
            "keyboard 0EH count", K,
            [](RawLink& l) {
                // The count says 20 while 0EH carries 21 bytes.
                l.send(0x0E, {0, 0, 20});
                l.writeData(pattern(21, 1));
            },
            "wrong length byte");
        row(
            "keyboard 13H parameter", K, [](RawLink& l) { l.send(0x13, {0xFE}); },
            "wrong parameter");
        row(
            "data phase cut short", M,
            [](RawLink& l) {
                // 0x80 announces 128 bytes but only 96 arrive. The next command, 81H, ends the
                // phase, which yields the "96 of 128" message.
                l.send(0x13, {1, 0x80});
                l.writeData(pattern(96, 1));
                l.send(0x81);
            },
            "received 96 of 128 bytes");
        row(
            "data beyond the phase", M,
            [](RawLink& l) {
                l.send(0x11, {8, 8});
                // Report id 0 plus 32 data bytes. Bytes 1 to 9 are nonzero, one more than the 8
                // that 11H announced.
                Bytes report(33, 0);
                std::fill(report.begin() + 1, report.begin() + 10, 0x11);
                hid_write(l.cmd, report.data(), report.size());
            },
            "beyond its 8 bytes");
        row(
            "feature report size", M,
            [](RawLink& l) {
                // One byte short of the 9 bytes that a report id plus an 8-byte block take.
                const uint8_t r[8] = {};
                hid_send_feature_report(l.cmd, r, sizeof r);
            },
            "feature report of 8 bytes");
        row(
            "output report size", K,
            [](RawLink& l) {
                l.send(0x0E, {0, 0, 21});
                // Keyboard output reports are 65 bytes, so a 33-byte one is refused.
                Bytes report(33, 0);
                hid_write(l.cmd, report.data(), report.size());
            },
            "output report of 33 bytes, expected 65");
        row(
            "feature report id", M,
            [](RawLink& l) {
                // The first byte is the report id, which must be 0.
                uint8_t r[9] = {1};
                hid_send_feature_report(l.cmd, r, sizeof r);
            },
            "report id 0x01");
        row(
            "output report id", M,
            [](RawLink& l) {
                l.send(0x11, {8, 8});
                Bytes report(33, 0);
                report[0] = 2;
                hid_write(l.cmd, report.data(), report.size());
            },
            "report id 0x02");
        row(
            "data report without a data phase", M,
            [](RawLink& l) {
                // 01H has no data phase, so data sent after it is unexpected.
                l.send(0x01, {1});
                l.writeData(pattern(8, 1));
            },
            "no data phase is expected");
        row(
            "macro slot 13", M,
            [](RawLink& l) {
                // Slot 12 round-trips, while 13 is refused and must not reach the macros checked
                // below.
                l.send(0x13, {13, 0x80});
                l.writeData(pattern(128, 1));
            },
            "macro slot out of range");
        row(
            "key matrix page 0", M,
            [](RawLink& l) {
                // Pages 1 and 4 round-trip, while page 0 is refused.
                l.send(0x92, {0});
                l.readData(64);
            },
            "key matrix page out of range");
        row(
            "user picture 5", K,
            [](RawLink& l) {
                // Picture 4 round-trips, while 5 is refused.
                l.send(0x12, {0, 5, 8});
                l.writeData(pattern(512, 1));
            },
            "user picture out of range");
        row(
            "keyboard macro slot 35", K,
            [](RawLink& l) {
                // Slot 34 round-trips, while 35 is refused.
                l.send(0x91, {0, 35});
                l.readData(192);
            },
            "macro slot out of range");
        row(
            "feature report on the notification interface", M,
            [](RawLink& l) {
                uint8_t r[9] = {};
                // Feature reports belong to the command interface, so one sent on the notification
                // interface is a violation.
                hid_send_feature_report(l.notify, r, sizeof r);
            },
            "notification interface");
    }
    void violations()
    {
        QFETCH(Device, dev);
        QFETCH(Action, action);
        QFETCH(QString, expected);
        const auto before = r8sim::mouse();
        {
            // The inner block closes the link before the log is read, so the handles are gone as
            // cleanup requires and the log is final.
            RawLink link(dev);
            action(link);
        }
        const auto v = r8sim::violations();
        // Exactly one entry shows that the device recorded the fault once and stayed in step,
        // instead of flagging every report that followed.
        QVERIFY2(v.size() == 1, qPrintable(describe(v)));
        QVERIFY2(QString::fromStdString(v[0]).contains(expected), qPrintable(describe(v)));
        // For the macro slot row, this shows the refused slot stored nothing. For the other rows,
        // it shows the mouse macros untouched.
        QVERIFY(r8sim::mouse().macros == before.macros); // nothing out of range was stored
    }

    void faultGetFeatureFails()
    {
        RawLink link(Device::Mouse);
        r8sim::setFault(Device::Mouse, {FaultType::GetFeatureFails});
        // The fault hits only the get, so sending still writes all 9 bytes.
        QCOMPARE(link.send(0x81), 9);
        int r = 0;
        link.answer(false, &r);
        QCOMPARE(r, -1);
    }

    void faultWriteFails()
    {
        RawLink link(Device::Mouse);
        // Counting writes: 11H is the first, its single 8-byte data report the second, and the
        // first 81H the third, which fails. The next write succeeds, and the failed one never
        // reaches the device, so only 2 commands are logged.
        r8sim::setFault(Device::Mouse, {FaultType::WriteFails, 3, 0});
        QCOMPARE(link.send(0x11, {8, 8}), 9);
        QVERIFY(link.writeData(pattern(8, 1)));
        QCOMPARE(link.send(0x81), -1); // the third write
        QCOMPARE(link.send(0x81), 9);
        QCOMPARE(r8sim::commands().size(), size_t(2));
        const auto codes = r8sim::mouse().dpiCodes;
        QCOMPARE(Bytes(codes.begin(), codes.end()), pattern(8, 1));
        QVERIFY(r8sim::violations().empty());
    }

    void faultNoDataPhase()
    {
        RawLink link(Device::Keyboard);
        r8sim::setFault(Device::Keyboard, {FaultType::NoDataPhase});
        link.send(0x8E);
        // The answer still announces 21 bytes in its fourth byte, yet the data never arrives
        // within 50 ms.
        QCOMPARE(tail6(link.answer(true))[2], uint8_t(21));
        QVERIFY(link.readData(21, 50).empty());
    }

    void faultSlowAnswer()
    {
        RawLink link(Device::Mouse);
        r8sim::setFault(Device::Mouse, {FaultType::SlowAnswer, 0, 300});
        link.send(0x91);
        QElapsedTimer t;
        t.start();
        link.answer(true);
        // 299 rather than 300 leaves room for millisecond rounding in the timer.
        QVERIFY(t.elapsed() >= 299);
        // The data is there, yet a read shorter than the delay sees nothing.
        uint8_t report[33];
        QCOMPARE(hid_read_timeout(link.cmd, report, sizeof report, 20), 0);
        // 32 bytes is the mouse report length, read into a 33-byte buffer.
        QCOMPARE(hid_read_timeout(link.cmd, report, sizeof report, 2000), 32);
    }

    void faultGarbageAnswer()
    {
        RawLink link(Device::Mouse);
        r8sim::setFault(Device::Mouse, {FaultType::GarbageAnswer});
        const Bytes challenge{1, 2, 3, 4};
        link.send(0x00, challenge);
        const Block first = link.answer();
        const Block second = link.answer();
        // The answer neither echoes the challenge nor repeats itself between reads.
        QVERIFY(Bytes(first.begin() + 1, first.begin() + 5) != challenge);
        QVERIFY(first != second);
    }

    // Each open file has its own queue of at most 64 reports; a full queue drops the newest.
    void eachFileQueuesUpTo64Reports()
    {
        RawLink link(Device::Mouse);
        hid_device* second = hid_open_path(r8sim::path(Device::Mouse, Iface::Notify).c_str());
        // 70 reports are pushed, so each file keeps numbers 0 to 63 and drops 64 to 69.
        for (int i = 0; i < 70; ++i) {
            r8sim::pushNotify(Device::Mouse, {uint8_t(i), 0xAA, 0xBB, 0xCC});
        }
        // Both files receive every report, so each must see the same 64 in order.
        for (hid_device* file : {link.notify, second}) {
            std::vector<int> seen;
            uint8_t r[8];
            // A zero timeout drains the queue without waiting, and the loop stops at the first
            // read that does not return a 4-byte report.
            while (hid_read_timeout(file, r, sizeof r, 0) == 4) {
                seen.push_back(r[0]);
            }
            QCOMPARE(seen.size(), size_t(64));
            QCOMPARE(seen.front(), 0);
            QCOMPARE(seen.back(), 63);
        }
        hid_close(second);
        QVERIFY(r8sim::violations().empty()); // noise may be dropped
    }

    // Closing a file loses what it held: an answer does not survive reopening.
    void reopeningLosesTheAnswer()
    {
        r8sim::MouseMemory m;
        const Bytes macro = pattern(128, 40);
        std::copy(macro.begin(), macro.end(), m.macros[6].begin());
        r8sim::setMouse(m);
        {
            RawLink link(Device::Mouse);
            link.send(0x93, {7});
            // The answer is read, but its data phase is left in the first link's file, which the
            // scope then closes.
            link.answer(true);
        }
        RawLink again(Device::Mouse);
        // The new file starts empty, so the data held by the closed one is gone.
        QVERIFY(again.readData(32, 50).empty());
        QVERIFY(r8sim::violations().empty());
    }

    // A report the device sends while no file of its node is open is lost, and recorded.
    void reportWithoutAnOpenFileIsLost()
    {
        // Only the command interface is opened, so no notification file exists for the ready
        // report that follows the set.
        hid_device* cmd = hid_open_path(r8sim::path(Device::Mouse, Iface::Cmd).c_str());
        std::array<uint8_t, 9> report{};
        simtest::Block b = simtest::block(0x01, {2});
        // The block is scrambled with the code the mouse uses by default, so the device accepts it
        // and produces a ready report.
        USBDataEncryption(b.data(), simtest::codeArray("482913").data());
        std::copy(b.begin(), b.end(), report.begin() + 1);
        QCOMPARE(hid_send_feature_report(cmd, report.data(), report.size()), 9);
        hid_close(cmd);
        QCOMPARE(r8sim::violations(),
                 std::vector<std::string>{
                     "mouse: ready report lost: no file of the notification interface was open"});
        // Clears the expected entry so it does not stay in the log.
        r8sim::clearViolations();
    }

    void unplugWakesBlockedCalls()
    {
        auto link = std::make_unique<RawLink>(Device::Mouse);
        // A 60-second delay keeps the get blocked until the unplug.
        r8sim::setFault(Device::Mouse, {FaultType::SlowAnswer, 0, 60000});
        auto blockingRead = [](hid_device* h) {
            return std::async(std::launch::async, [h] {
                uint8_t r[65];
                return hid_read(h, r, sizeof r);
            });
        };
        auto notifyRead = blockingRead(link->notify);
        auto cmdRead = blockingRead(link->cmd);
        auto slowGet = std::async(std::launch::async, [&] {
            int r = 0;
            link->answer(false, &r);
            return r;
        });
        // 50 ms without a result confirms that the notification read is really blocked before the
        // unplug.
        QVERIFY(!finishesWithin(notifyRead, 50));
        r8sim::detach(Device::Mouse);
        QVERIFY(finishesWithin(notifyRead, 5000));
        QVERIFY(finishesWithin(cmdRead, 5000));
        QVERIFY(finishesWithin(slowGet, 5000));
        QCOMPARE(notifyRead.get(), -1);
        QCOMPARE(cmdRead.get(), -1);
        // All three blocked calls return -1 once the device is detached.
        QCOMPARE(slowGet.get(), -1);
        QCOMPARE(link->send(0x81), -1);
        // After the unplug, hid_error on the old command handle returns an error string.
        QVERIFY(hid_error(link->cmd) != nullptr);

        // Replugged: the old handles stay dead, a new open works.
        r8sim::setFault(Device::Mouse, {});
        r8sim::attach(Device::Mouse);
        QCOMPARE(link->send(0x81), -1);
        // The link is destroyed only after every future holding a pointer or reference to it has
        // finished, and before the fresh open.
        link.reset();
        RawLink fresh(Device::Mouse);
        QCOMPARE(fresh.send(0x81), 9);
    }

    void closeWakesABlockedRead()
    {
        hid_device* h = hid_open_path(r8sim::path(Device::Keyboard, Iface::Notify).c_str());
        QVERIFY(h != nullptr);
        auto blocked = std::async(std::launch::async, [h] {
            uint8_t r[8];
            // A timeout of -1 waits with no limit, so only the close can end it.
            return hid_read_timeout(h, r, sizeof r, -1);
        });
        QVERIFY(!finishesWithin(blocked, 50));
        hid_close(h);
        QVERIFY(finishesWithin(blocked, 5000));
        // h is not touched after hid_close. The blocked read returns -1.
        QCOMPARE(blocked.get(), -1);
    }

    void nonblockingReadReturnsAtOnce()
    {
        RawLink link(Device::Mouse);
        QCOMPARE(hid_set_nonblocking(link.cmd, 1), 0);
        uint8_t r[33];
        // In nonblocking mode, an empty queue gives 0 at once instead of waiting.
        QCOMPARE(hid_read(link.cmd, r, sizeof r), 0);
        link.send(0x93, {2});
        link.answer(true);
        // The 93H answer queues its data phase, so the next nonblocking read returns one 32-byte
        // report.
        QCOMPARE(hid_read(link.cmd, r, sizeof r), 32);
    }

    // Two devices driven from several threads at once, with a watcher on each notification
    // interface: every exchange keeps its own answer.
    void concurrentExchanges()
    {
        std::atomic<bool> stop{false};
        auto watch = [&](Device d) {
            // Captures stop by reference. Both watchers are joined before the function returns, so
            // the flag outlives them.
            return std::async(std::launch::async, [&, d] {
                hid_device* h = hid_open_path(r8sim::path(d, Iface::Notify).c_str());
                uint8_t r[4];
                while (!stop) {
                    // The 5 ms timeout makes each watcher re-check stop regularly, even when no
                    // report arrives.
                    hid_read_timeout(h, r, sizeof r, 5);
                }
                hid_close(h);
            });
        };
        auto work = [](Device d) {
            return std::async(std::launch::async, [d] {
                int good = 0;
                for (int i = 0; i < 200; ++i) {
                    RawLink link(d);
                    // The challenge varies with i, and its last byte differs between the devices,
                    // so an answer delivered to the wrong exchange would not match and would lower
                    // good.
                    const Bytes challenge{uint8_t(i), uint8_t(i >> 1), 7,
                                          uint8_t(d == Device::Mouse)};
                    link.send(0x00, challenge);
                    const Block a = link.answer();
                    good += Bytes(a.begin() + 1, a.begin() + 5) == challenge;
                }
                return good;
            });
        };
        auto w1 = watch(Device::Mouse), w2 = watch(Device::Keyboard);
        auto mouse = work(Device::Mouse), keyboard = work(Device::Keyboard);
        QCOMPARE(mouse.get(), 200);
        QCOMPARE(keyboard.get(), 200);
        // Watchers are stopped only after both workers finish, so the notification files stay open
        // through every exchange.
        stop = true;
        w1.get();
        w2.get();
        QVERIFY(r8sim::violations().empty());
    }
};

// Generates main with a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(SimExchangeTest)
#include "sim_exchange_test.moc"
