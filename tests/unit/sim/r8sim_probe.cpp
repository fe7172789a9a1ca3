// A stand-in for the program in a process of its own: lists the vendor's HID collections and
// runs one connect exchange with the mouse, scrambled with the code given as argument. Linked
// against the real hidapi, it reaches the simulated mouse only through the preloaded library;
// linked against r8sim, it shows the static library configuring itself from the environment.
// With "--uevents FILE" it opens a kernel uevent socket as the program does, writes "none" and
// then "mouse" into the devices file FILE, and prints each uevent it receives (fields split by
// '|'), or "silent" when none comes within two seconds.
// With "--steps [CODE]" it carries out one step per line of its input and answers each with one
// line, so a test can interleave two processes' exchanges at will:
//   open                  opens the mouse's command and notification interfaces: "opened"
//   send CC [PP ...]      a command block with parameters (hex): "sent N"
//   answer [plain]        the answer block, unscrambled unless plain: "answer HEX"
//   write HEX             a data phase in output reports: "wrote" or "write failed"
//   read N                N bytes of an incoming data phase: "data HEX"
//   ready                 ready reports waiting on the notification interface: "ready K"
//   close                 closes both: "closed"
// With "--hold FILE" (linked with the simulation only) it takes the lock of the shared state
// FILE, says "held" and sleeps until killed.

#include <scrambler.h>

#include <hidapi.h>

#ifdef R8SIM_PROBE_LINKED
#include <shared_region.h>
#endif

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <linux/netlink.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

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

std::array<uchar, 8> secrecyCode(const std::string& code)
{
    std::array<uchar, 8> secrecy{};
    for (size_t i = 0; i < code.size() && i < 6; ++i) {
        secrecy[i + 1] = static_cast<uchar>(code[i]);
    }
    return secrecy;
}

std::string hex(const uchar* data, size_t n)
{
    std::string s;
    char b[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", data[i]);
        s += b;
    }
    return s;
}

std::vector<uchar> unhex(const std::string& s)
{
    std::vector<uchar> out;
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        out.push_back(static_cast<uchar>(std::stoi(s.substr(i, 2), nullptr, 16)));
    }
    return out;
}

std::string mousePath(unsigned short usage)
{
    std::string path;
    hid_device_info* all = hid_enumerate(0x04D9, 0xA09F);
    for (auto* i = all; i != nullptr; i = i->next) {
        if (i->usage_page == usage && i->usage == usage && path.empty()) {
            path = i->path;
        }
    }
    hid_free_enumeration(all);
    return path;
}

std::string step(const std::string& line, const std::array<uchar, 8>& code, hid_device*& cmd,
                 hid_device*& notify)
{
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    constexpr size_t reportLength = 32;
    if (verb == "open") {
        cmd = hid_open_path(mousePath(0xFF00).c_str());
        notify = hid_open_path(mousePath(0xFF01).c_str());
        return cmd != nullptr && notify != nullptr ? "opened" : "no device";
    }
    if (verb == "close") {
        hid_close(cmd);
        hid_close(notify);
        cmd = notify = nullptr;
        return "closed";
    }
    if (cmd == nullptr || notify == nullptr) {
        return "not open";
    }
    if (verb == "send") {
        std::array<uchar, 9> report{};
        std::string byte;
        for (size_t i = 1; i < 8 && in >> byte; ++i) {
            report[i] = static_cast<uchar>(std::stoi(byte, nullptr, 16));
        }
        report[8] = r8::commandChecksum(report.data() + 1);
        USBDataEncryption(report.data() + 1, code.data());
        return "sent " + std::to_string(hid_send_feature_report(cmd, report.data(), report.size()));
    }
    if (verb == "answer") {
        std::string mode;
        in >> mode;
        std::array<uchar, 9> report{};
        if (hid_get_feature_report(cmd, report.data(), report.size()) < 0) {
            return "answer failed";
        }
        if (mode != "plain") {
            USBDataDecipher(report.data() + 1, code.data());
        }
        return "answer " + hex(report.data() + 1, 8);
    }
    if (verb == "write") {
        std::string data;
        in >> data;
        const std::vector<uchar> bytes = unhex(data);
        for (size_t off = 0; off < bytes.size(); off += reportLength) {
            std::array<uchar, reportLength + 1> report{};
            std::copy(bytes.begin() + off,
                      bytes.begin() + std::min(bytes.size(), off + reportLength),
                      report.begin() + 1);
            if (hid_write(cmd, report.data(), report.size()) != int(report.size())) {
                return "write failed";
            }
        }
        return "wrote";
    }
    if (verb == "read") {
        size_t n = 0;
        in >> n;
        std::vector<uchar> data;
        while (data.size() < n) {
            std::array<uchar, reportLength> report{};
            const int got = hid_read_timeout(cmd, report.data(), report.size(), 300);
            if (got <= 0) {
                break;
            }
            data.insert(data.end(), report.begin(),
                        report.begin() + std::min<size_t>(size_t(got), n - data.size()));
        }
        return "data " + hex(data.data(), data.size());
    }
    if (verb == "ready") {
        int count = 0;
        std::array<uchar, 8> r{};
        while (hid_read_timeout(notify, r.data(), r.size(), 0) == 4) {
            count += r[0] == 4 && r[1] == 4;
        }
        return "ready " + std::to_string(count);
    }
    return "unknown step";
}

int runSteps(const std::string& code)
{
    const auto secrecy = secrecyCode(code);
    hid_init();
    hid_device* cmd = nullptr;
    hid_device* notify = nullptr;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << step(line, secrecy, cmd, notify) << std::endl;
    }
    if (cmd != nullptr || notify != nullptr) {
        step("close", secrecy, cmd, notify);
    }
    hid_exit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--uevents") {
        return printUevents(argv[2]);
    }
    if (argc > 1 && std::string(argv[1]) == "--steps") {
        return runSteps(argc > 2 ? argv[2] : "482913");
    }
#ifdef R8SIM_PROBE_LINKED
    if (argc > 2 && std::string(argv[1]) == "--hold") {
        auto* region = r8sim::detail::SharedRegion::open(
            argv[2], [](const std::string& w) { std::fprintf(stderr, "%s\n", w.c_str()); });
        if (region == nullptr) {
            return 1;
        }
        region->lock();
        std::printf("held\n");
        std::fflush(stdout);
        for (;;) {
            pause();
        }
    }
#endif
    const std::array<uchar, 8> secrecy = secrecyCode(argc > 1 ? argv[1] : "482913");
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
