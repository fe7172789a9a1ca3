// A stand-in for the program in a process of its own: lists the vendor's HID collections and
// runs one connect exchange with the mouse, scrambled with the code given as argument. Linked
// against the real hidapi, it reaches the simulated mouse only through the preloaded library;
// linked against r8sim, it shows the static library configuring itself from the environment.
// With "--uevents FILE" it opens a kernel uevent socket as the program does, writes "none" and
// then "mouse" into the devices file FILE, and prints each uevent it receives (fields split by
// '|'), or "silent" when none comes within two seconds.

#include <scrambler.h>

#include <hidapi.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <linux/netlink.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int printUevents(const char* devicesFile)
{
    const int fd = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = 1;
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        std::printf("no socket\n");
        return 1;
    }
    for (const char* devices : {"none", "mouse"}) {
        std::ofstream(devicesFile) << devices;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) {
            std::printf("silent\n");
            continue;
        }
        char buffer[2048];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        std::string text(buffer, n > 0 ? size_t(n) : 0);
        for (char& c : text) {
            c = c == '\0' ? '|' : c;
        }
        std::printf("%s\n", text.c_str());
    }
    close(fd);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--uevents") {
        return printUevents(argv[2]);
    }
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
