// Kernel uevents for the preloaded simulation. With R8SIM_DEVICES=@FILE the devices come and go
// as the file says, but no kernel sees them: the program's uevent socket would stay silent and
// it would never check the device again. So the preloaded library answers the program's
// socket(AF_NETLINK, ..., NETLINK_KOBJECT_UEVENT) with one end of a local datagram pair, takes
// its bind(), and sends an "add" or "remove" uevent of a hidraw node whenever the file plugs or
// unplugs a device. Every other socket and bind goes to the C library. Built into the preloaded
// library only.
#include "env_config.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <linux/netlink.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>

namespace {

using SocketFn = int (*)(int, int, int);
using BindFn = int (*)(int, const sockaddr*, socklen_t);

std::atomic<int> programEnd{-1};

// The device set the file asks for; nothing for a malformed file, none for a missing one.
std::optional<r8sim::env::DeviceSet> readDevices(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        return r8sim::env::DeviceSet{};
    }
    std::ostringstream content;
    content << file.rdbuf();
    return r8sim::env::parseDevices(content.str());
}

void sendUevent(int fd, const char* action, int node, unsigned long seqnum)
{
    const std::string devpath = "/devices/virtual/r8sim/hidraw/hidraw" + std::to_string(node);
    std::string message = std::string(action) + '@' + devpath + '\0';
    message += std::string("ACTION=") + action + '\0';
    message += "DEVPATH=" + devpath + '\0';
    message += "SUBSYSTEM=hidraw";
    message += '\0';
    message += "DEVNAME=hidraw" + std::to_string(node) + '\0';
    message += "SEQNUM=" + std::to_string(seqnum) + '\0';
    ::send(fd, message.data(), message.size(), MSG_NOSIGNAL);
}

// Watches the devices file and reports each plug and unplug on `fd`, for the process's life.
void watchDevicesFile(std::string path, int fd, r8sim::env::DeviceSet last)
{
    unsigned long seqnum = 1;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto now = readDevices(path);
        if (!now || *now == last) {
            continue;
        }
        if (now->mouse != last.mouse) {
            sendUevent(fd, now->mouse ? "add" : "remove", 90, seqnum++);
        }
        if (now->keyboard != last.keyboard) {
            sendUevent(fd, now->keyboard ? "add" : "remove", 91, seqnum++);
        }
        last = *now;
    }
}

std::string devicesFile()
{
    const char* v = std::getenv("R8SIM_DEVICES");
    return v != nullptr && v[0] == '@' ? std::string(v + 1) : std::string();
}

} // namespace

extern "C" {

int socket(int domain, int type, int protocol)
{
    static const auto real = reinterpret_cast<SocketFn>(dlsym(RTLD_NEXT, "socket"));
    const std::string file = devicesFile();
    if (domain != AF_NETLINK || protocol != NETLINK_KOBJECT_UEVENT || file.empty()) {
        return real(domain, type, protocol);
    }
    int pair[2];
    if (::socketpair(AF_UNIX, type, 0, pair) < 0) {
        return -1;
    }
    programEnd = pair[0];
    // The state at the socket's opening is the baseline, so no change after it is missed.
    const auto now = readDevices(file).value_or(r8sim::env::DeviceSet{});
    std::thread(watchDevicesFile, file, pair[1], now).detach();
    return pair[0];
}

int bind(int fd, const sockaddr* address, socklen_t length)
{
    static const auto real = reinterpret_cast<BindFn>(dlsym(RTLD_NEXT, "bind"));
    if (fd >= 0 && fd == programEnd.load()) {
        return 0;
    }
    return real(fd, address, length);
}

} // extern "C"
