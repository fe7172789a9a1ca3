// A stand-in for the program in a process of its own: lists the vendor's HID collections and
// runs one connect exchange with the mouse, scrambled with the code given as argument. Linked
// against the real hidapi, it reaches the simulated mouse only through the preloaded library;
// linked against r8sim, it shows the static library configuring itself from the environment.

#include <scrambler.h>

#include <hidapi.h>

#include <array>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string code = argc > 1 ? argv[1] : "482913";
    std::array<uchar, 8> secrecy{};
    for (size_t i = 0; i < code.size() && i < 6; ++i) {
        secrecy[i + 1] = static_cast<uchar>(code[i]);
    }
    hid_init();
    std::string cmdPath;
    int entries = 0;
    hid_device_info* all = hid_enumerate(0x04D9, 0);
    for (auto* i = all; i != nullptr; i = i->next) {
        ++entries;
        if (i->product_id == 0xA09F && i->usage_page == 0xFF00 && i->usage == 0xFF00) {
            cmdPath = i->path;
        }
    }
    hid_free_enumeration(all);
    std::printf("entries %d\n", entries);
    hid_device* h = cmdPath.empty() ? nullptr : hid_open_path(cmdPath.c_str());
    if (h == nullptr) {
        std::printf("no device\n");
        return 0;
    }
    std::array<uchar, 9> report{0, 0x00, 0x12, 0x34, 0x56, 0x78};
    report[8] = r8::commandChecksum(report.data() + 1);
    USBDataEncryption(report.data() + 1, secrecy.data());
    if (hid_send_feature_report(h, report.data(), report.size()) < 0) {
        std::printf("send failed\n");
    } else if (std::array<uchar, 9> ack{}; hid_get_feature_report(h, ack.data(), ack.size()) < 0) {
        std::printf("get failed\n");
    } else {
        USBDataDecipher(ack.data() + 1, secrecy.data());
        std::printf("echo %02x%02x%02x%02x\n", ack[2], ack[3], ack[4], ack[5]);
    }
    hid_close(h);
    hid_exit();
    return 0;
}
