#pragma once

#include <r8sim.h>
#include <scrambler.h>

#include <hidapi.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The program's side of the wire, written out by hand: builds command blocks, scrambles them
// with a chosen code and moves data phases, so the simulated device is checked on raw reports.

namespace simtest {

using Bytes = std::vector<uint8_t>;
using Block = std::array<uint8_t, 8>;

inline std::array<uint8_t, 8> codeArray(const std::string& code)
{
    std::array<uint8_t, 8> c{};
    for (size_t i = 0; i < code.size() && i < 6; ++i) {
        c[i + 1] = static_cast<uint8_t>(code[i]);
    }
    return c;
}

inline size_t reportLength(r8sim::Device d)
{
    return d == r8sim::Device::Mouse ? 32 : 64;
}

// The command block of `code` with parameters p0.. and its checksum.
inline Block block(uint8_t code, const Bytes& params)
{
    Block b{};
    b[0] = code;
    for (size_t i = 0; i < params.size() && i < 6; ++i) {
        b[i + 1] = params[i];
    }
    b[7] = r8::commandChecksum(b.data());
    return b;
}

class RawLink {
public:
    explicit RawLink(r8sim::Device d, const std::string& code = "482913")
        : dev(d), code(codeArray(code)),
          cmd(hid_open_path(r8sim::path(d, r8sim::Iface::Cmd).c_str())),
          notify(hid_open_path(r8sim::path(d, r8sim::Iface::Notify).c_str()))
    {
    }
    ~RawLink()
    {
        hid_close(cmd);
        hid_close(notify);
    }
    RawLink(const RawLink&) = delete;
    RawLink& operator=(const RawLink&) = delete;

    // Sends a block as it stands (scrambled with this link's code).
    int sendBlock(Block b)
    {
        std::array<uint8_t, 9> report{};
        USBDataEncryption(b.data(), code.data());
        std::copy(b.begin(), b.end(), report.begin() + 1);
        return hid_send_feature_report(cmd, report.data(), report.size());
    }
    int send(uint8_t c, const Bytes& params = {}) { return sendBlock(block(c, params)); }

    // The answer block (bytes 1..8 of the feature report), unscrambled unless `plain`.
    Block answer(bool plain = false, int* result = nullptr)
    {
        std::array<uint8_t, 9> report{};
        const int r = hid_get_feature_report(cmd, report.data(), report.size());
        if (result != nullptr) {
            *result = r;
        }
        Block b;
        std::copy(report.begin() + 1, report.end(), b.begin());
        if (!plain) {
            USBDataDecipher(b.data(), code.data());
        }
        return b;
    }

    // Sends `data` as output reports of report length + 1 bytes; false when one failed.
    bool writeData(const Bytes& data)
    {
        const size_t rl = reportLength(dev);
        for (size_t off = 0; off < data.size(); off += rl) {
            Bytes report(rl + 1, 0);
            std::copy(data.begin() + off, data.begin() + std::min(data.size(), off + rl),
                      report.begin() + 1);
            if (hid_write(cmd, report.data(), report.size()) != int(report.size())) {
                return false;
            }
        }
        return true;
    }

    // Reads `len` bytes of an incoming data phase; returns what arrived before a read failed
    // or timed out.
    Bytes readData(size_t len, int timeoutMs = 1000)
    {
        const size_t rl = reportLength(dev);
        Bytes out;
        while (out.size() < len) {
            Bytes report(rl + 1, 0);
            const int n = hid_read_timeout(cmd, report.data(), report.size(), timeoutMs);
            if (n <= 0) {
                break;
            }
            out.insert(out.end(), report.begin(),
                       report.begin() + std::min<size_t>(n, len - out.size()));
        }
        return out;
    }

    // Ready reports waiting on the notification interface, read without waiting.
    int readyReports()
    {
        int count = 0;
        std::array<uint8_t, 8> r{};
        while (hid_read_timeout(notify, r.data(), r.size(), 0) == 4) {
            count += r[0] == 4 && r[1] == 4 && r[2] == 0 && r[3] == 0;
        }
        return count;
    }

    r8sim::Device dev;
    std::array<uint8_t, 8> code;
    hid_device* cmd;
    hid_device* notify;
};

} // namespace simtest
