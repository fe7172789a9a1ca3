#pragma once

#include "env_config.h"
#include "firmware.h"
#include "r8sim.h"
#include "shared_region.h"

#include <hidapi.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>

// An open file of a simulated node. hidapi declares the type; the simulation defines it.
struct hid_device_ {
    r8sim::Device dev;
    int iface;           // USB interface: 0 pointer/keyboard, 1 command, 2 notification
    unsigned generation; // plug-in generation it was opened in
    bool nonblocking = false;
    bool closed = false; // hid_close has begun: blocked calls wake and fail
    int users = 0;       // calls in progress on the handle
    const wchar_t* error = L"Success";
    std::deque<std::vector<uint8_t>> queue; // this file's input reports, oldest first
    int slot = -1;        // shared mode: the file's entry (and queue) in the shared table
    unsigned session = 0; // the model's session it was opened in (shared or local)
    hid_device_info* info = nullptr; // hid_get_device_info's answer, freed on close
};

namespace r8sim::detail {

// What tells the two devices apart on the bus.
struct DeviceTraits {
    const char* name;
    unsigned short vid, pid;
    size_t reportLength;
    unsigned short stdPage, stdUsage;       // interface 0: the standard collection
    unsigned short cmdPage, cmdUsage;       // interface 1, after a consumer collection
    unsigned short notifyPage, notifyUsage; // interface 2
    const wchar_t* product;
    const wchar_t* serial;
};
const DeviceTraits& traits(Device d);

// What hidapi tells of one collection.
struct DeviceListing {
    std::string path;
    unsigned short vid, pid, usagePage, usage;
    int iface;
    const wchar_t* product;
    const wchar_t* serial;
};
// One entry as hidapi allocates it (null when out of memory); freeDeviceInfo releases it.
hid_device_info* newDeviceInfo(const DeviceListing& listing);
// Releases one entry and its strings, leaving the entries it links to alone.
void freeDeviceInfo(hid_device_info* info);

inline constexpr int cmdInterface = 1;
inline constexpr int notifyInterface = 2;
inline constexpr int interfaceCount = 3;
inline constexpr size_t queueDepth = 64;      // input reports a hidraw file holds
inline constexpr int firstOpenSleepMs = 50;   // the HID driver's wait when a node first opens
inline constexpr size_t motionReportSize = 8; // buttons, x, y, wheel: never a data report
inline constexpr size_t burstReports = 80;    // more than a queue holds

// What an input report is, for the record of lost reports: losing traffic the protocol needs
// (an answer's data, a ready report) is a violation, losing noise is not.
enum class Traffic { Data, Ready, Noise };

// A hidraw node of an attached device.
struct Node {
    int minor = -1;       // N of /dev/hidraw-sim/hidrawN while attached
    std::string lastPath; // kept after an unplug, for tests
    int openFiles = 0;    // in the current generation
    std::chrono::steady_clock::time_point deafUntil{}; // input ignored until (first open)
    std::chrono::steady_clock::time_point lastMotion{};
};

struct DeviceState {
    Device id;
    bool attached = false;
    unsigned generation = 0; // of the current or the last attachment
    uint64_t order = 0;      // position in the enumeration (plug-in order)
    env::SecrecyCode code{};
    Fault fault;
    int writesSinceFault = 0;
    fw::Block answer{};       // answer to the last command, unscrambled
    bool answerPlain = false; // sent without scrambling (a data phase follows)
    fw::Block previousAnswer{};
    bool previousPlain = false;
    bool staleAnswerDue = false; // the next feature read plays the stale answer
    // Outgoing data phase of the last command. The command is kept whole and carried out
    // again once its data has come, so the state holds nothing but bytes (and can be shared).
    bool outActive = false;
    size_t outExpected = 0;
    std::vector<uint8_t> outData;
    fw::Block outBlock{};
    uint8_t outCode = 0;
    int outOwner = 0;                 // the process whose command it is
    int commander = 0;                // the process that sent the last command
    std::optional<size_t> outCommand; // its entry in this process's command list
    std::array<Node, interfaceCount> nodes;
};

struct ExtraListing {
    unsigned short vid, pid, usagePage, usage;
    std::string path;
    uint64_t order;
};

// The whole simulation behind one mutex: both devices, the open handles and the logs.
class Model {
public:
    static Model& instance();

    // hidapi
    hid_device_info* enumerate(unsigned short vid, unsigned short pid);
    hid_device* open(const char* path);
    hid_device_info* deviceInfo(hid_device* h);
    int setNonblocking(hid_device* h, int nonblock);
    int sendFeature(hid_device* h, const unsigned char* data, size_t length);
    int getFeature(hid_device* h, unsigned char* data, size_t length);
    int write(hid_device* h, const unsigned char* data, size_t length);
    // timeoutMs: -1 waits for ever, 0 returns at once; nullopt follows the handle's mode.
    int read(hid_device* h, unsigned char* data, size_t length, std::optional<int> timeoutMs);
    void close(hid_device* h);
    const wchar_t* error(hid_device* h);
    void touch();   // first use: configure from the environment unless a test did
    void wakeAll(); // wakes every waiting call, in this process and in sharing ones

    // the C++ API
    void reset();
    void configureFromEnvironment();
    void attach(Device d);
    void detach(Device d);
    bool attached(Device d);
    void setSecrecyCode(Device d, const std::string& code);
    void setFault(Device d, Fault f);
    void addListing(unsigned short vid, unsigned short pid, unsigned short usagePage,
                    unsigned short usage, const std::string& path);
    std::string path(Device d, int iface);
    void pushNotify(Device d, std::vector<uint8_t> report);
    std::vector<WireEntry> wire();
    void clearWire();
    std::vector<Command> commands();
    void clearCommands();
    std::vector<std::string> violations();
    void clearViolations();
    int openHandles();
    MouseMemory mouse(Device d);
    void setMouse(const MouseMemory& m, Device d);
    KeyboardMemory keyboard();
    void setKeyboard(const KeyboardMemory& k);
    void setSensorType(uint8_t type);
    void setLogoLedWorks(bool works);
    void setDpiStageCount(uint8_t count);
    void setFirmwareVersion(uint8_t major, uint8_t minor);

private:
    using Clock = std::chrono::steady_clock;
    // The model's lock: this process's mutex and, in shared mode, the shared one after it.
    // Taking it brings in what other processes changed; releasing it publishes this process's
    // changes.
    class Mutex {
    public:
        explicit Mutex(Model& m) : m_(m) {}
        void lock();
        void unlock();

    private:
        Model& m_;
    };
    using Lock = std::unique_lock<Mutex>;

    Model();
    Lock lock(); // takes the mutex and configures from the environment on first use

    DeviceState& dev(Device d) { return devs_[static_cast<size_t>(d)]; }
    const DeviceState& dev(Device d) const { return devs_[static_cast<size_t>(d)]; }
    MouseMemory& mouseMemory(Device d) { return d == Device::Mouse2 ? mouse2_ : mouse_; }
    void resetLocked();
    void applyEnvironmentLocked();
    void syncDevicesFileLocked();
    void syncFaultFileLocked();
    void attachLocked(Device d);
    void detachLocked(Device d);
    bool ifacePresent(const DeviceState& d, int iface) const;
    int lowestFreeMinor() const;
    static std::string nodePath(int minor);
    // The open file's node, when the file belongs to the device's current attachment.
    Node* liveNode(const hid_device* h);

    // Handle checks: a live handle of an attached device in its generation.
    bool known(hid_device* h) const;
    bool dead(const hid_device* h) const;
    bool failsWrite(DeviceState& d, hid_device* h);

    void command(DeviceState& d, const uint8_t* scrambled);
    void dataReport(DeviceState& d, const unsigned char* data, size_t length);
    void abandonOutPhase(DeviceState& d);
    // Hands an input report to every file of the node open now, as the kernel does.
    void deliver(DeviceState& d, int iface, std::vector<uint8_t> report, Traffic t);
    void queueReady(DeviceState& d)
    {
        deliver(d, notifyInterface, {0x04, 0x04, 0x00, 0x00}, Traffic::Ready);
    }
    void afterCommand(DeviceState& d); // the noise faults' reports after an exchange
    // Motion reports due on the node since the last ones, at the device's report rate.
    void pumpMotion(DeviceState& d, int iface);
    std::chrono::milliseconds motionPeriod(const DeviceState& d) const;
    // Waits while the first open of some node holds the lock all nodes share. False when the
    // handle died meanwhile.
    bool waitOpenLock(hid_device* h, Lock& lk);
    void violate(Device d, const std::string& what);
    void logWire(Device d, int iface, Kind k, const uint8_t* data, size_t size);
    void writeState();
    void warn(const std::string& what);
    // Waits until woken or `until` (none: for ever); the lock is released meanwhile.
    void waitLocked(Lock& lk, std::optional<Clock::time_point> until);
    template <typename Pred>
    void waitLocked(Lock& lk, std::optional<Clock::time_point> until, Pred done)
    {
        while (!done() && (!until || Clock::now() < *until)) {
            waitLocked(lk, until);
        }
    }

    // Input queues: the handle's own in a process of its own, its shared entry otherwise.
    bool hasInput(const hid_device* h) const;
    std::vector<uint8_t> popInput(hid_device* h);

    // Shared mode (model_shared.cpp).
    // Maps the shared state and takes its lock. True when another process had configured the
    // devices already (they are then loaded); false when this one is to configure them, or
    // when the file cannot be shared (the process then keeps devices of its own).
    bool joinSharedLocked(const std::string& path);
    void leaveSharedLocked();
    template <typename Archive> void visitState(Archive& ar);
    SharedFile* sharedFile(const hid_device* h);
    void loadShared(bool force);
    void storeShared();
    std::vector<uint8_t> encodeState();
    bool decodeState(const std::vector<uint8_t>& image);
    int takeSharedSlot(hid_device* h);
    void releaseSharedSlot(hid_device* h);
    // Frees the entries of processes that ended without closing their files.
    void reapDeadFiles(const DeviceState* only, int iface);
    void deliverShared(DeviceState& d, int iface, const std::vector<uint8_t>& report,
                       const char* what, bool counts);
    // Carries out the data phase's command again (on memory kept or not, per the fault) and
    // stores the data it received.
    void applyOutData(DeviceState& s);
    // Plays a slow answer: 1 when the wait is over, 0 when the caller's deadline came first,
    // -1 when the handle died meanwhile.
    int slowDown(hid_device* h, Lock& lk, std::optional<Clock::time_point> deadline);

    std::mutex local_;
    Mutex mu_{*this};
    std::atomic<uint32_t> changes_{0}; // futex word of this process's waits
    SharedRegion* shared_ = nullptr;   // shared mode
    bool sharedHeld_ = false;
    uint64_t loadedVersion_ = 0;     // the shared image this process holds
    unsigned session_ = 1;           // bumped when joining or leaving shared state
    std::vector<uint8_t> lastImage_; // as stored or loaded last
    bool configured_ = false;
    bool fromEnvironment_ = false;
    Clock::time_point t0_;
    std::array<DeviceState, 4> devs_;
    MouseMemory mouse_;
    MouseMemory mouse2_;
    KeyboardMemory keyboard_;
    unsigned generations_ = 0; // never reset, so no path or handle ever comes back
    uint64_t order_ = 0;
    std::vector<ExtraListing> listings_;
    std::set<hid_device*> handles_;
    Clock::time_point openLockUntil_{}; // the shared lock a first open sleeps under
    std::vector<WireEntry> wire_;
    std::vector<Command> commands_;
    std::vector<std::string> violations_;
    std::string devicesFile_;
    std::string lastDevicesFileWarning_;
    std::string faultFile_;
    std::string faultFileContent_; // as last read: a change plays the fault it names anew
    const wchar_t* lastError_ = L"Success";
    std::FILE* log_ = nullptr;
    std::string statePath_;
    std::mt19937 random_{std::random_device{}()};
};

} // namespace r8sim::detail
