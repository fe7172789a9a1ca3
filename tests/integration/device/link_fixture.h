#pragma once

// A device link over the simulated R8: a fresh simulated mouse (and keyboard), the link flags
// as a device check leaves them, and a Hid_Thread whose device list came from discovery.
#include "devinfo.h"
#include "hid_thread.h"
#include "link_flags.h"
#include "r8sim.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace fixture {

inline QByteArray hex(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex();
}

// Row 1 of a device table describes the device that discovery looks up.
inline DevInfo mouseRow()
{
    return DevInfo{1, 0x04D9, 0xA09F, 0xFF00, 0xFF00, 0xFF01, 0xFF01, "R8", 32};
}
inline DevInfo keyboardRow()
{
    return DevInfo{0, 0x04D9, 0x8008, 0xFF01, 0x0001, 0xFF02, 0x0001, "R8 Keyboard", 64};
}

inline void resetLink(const char* code = "482913")
{
    r8sim::reset();
    r8::isConnected = false;
    r8::isDemoMode = false;
    r8::isEncode = true;
    std::array<unsigned char, 8> bytes{};
    for (int i = 0; i < 6; ++i) {
        bytes[i + 1] = static_cast<unsigned char>(code[i]);
    }
    r8::secrecyCode.set(bytes);
}

// A worker talking to `current` as device 1 (the keyboard is placed in row 1 to reach it),
// with its interfaces open as a device check leaves them.
inline std::unique_ptr<Hid_Thread> linkTo(r8sim::Device current)
{
    auto hid = std::make_unique<Hid_Thread>();
    const DevInfo row1 = current == r8sim::Device::Mouse ? mouseRow() : keyboardRow();
    hid->enumDevices({keyboardRow(), row1});
    hid->connection().openLink(1);
    return hid;
}

// Reports of one kind on the wire, in order.
inline QList<QByteArray> wireOf(r8sim::Kind kind)
{
    QList<QByteArray> out;
    for (const auto& e : r8sim::wire()) {
        if (e.kind == kind && e.iface == r8sim::Iface::Cmd) {
            out.append(hex(e.bytes));
        }
    }
    return out;
}

inline QString violations()
{
    QStringList list;
    for (const auto& v : r8sim::violations()) {
        list << QString::fromStdString(v);
    }
    return list.join("; ");
}

} // namespace fixture
