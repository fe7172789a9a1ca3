/*
 * Simulates hidapi devices in one process: two mice, a keyboard and a foreign gadget, with
 * enumerate, open, read, write, feature-report and close calls that keep to one mutex inside a
 * lazily created singleton whose first lock() reads its configuration from the environment.
 * Handles are checked against each device's attachment generation and the session, so a detach or
 * re-plug turns old handles dead. A feature report is deciphered in command(), run through the
 * mouse or keyboard firmware, and leaves a scrambled answer block plus input reports that
 * deliver() queues per handle; output reports feed the data phase in dataReport(). Faults chosen
 * per device bend listing, opening and answering; protocol misuse becomes a violation, traffic
 * goes to the wire log, and after each change of state the state file is written.
 */
#include "model.h"

#include "json_out.h"

#include <scrambler.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace r8sim::detail {

namespace {

constexpr DeviceTraits mouseTraits{"mouse", 0x04D9, 0xA09F, 32,     0x0001,      0x0002,
                                   0xFF00,  0xFF00, 0xFF01, 0xFF01, L"R8 Mouse", L""};
constexpr DeviceTraits keyboardTraits{"keyboard", 0x04D9, 0x8008, 64,     0x0001,         0x0006,
                                      0xFF01,     0x0001, 0xFF02, 0x0001, L"R8 Keyboard", L""};
// The second mouse repeats the first one's traits except for its name and its serial string, so a
// caller can tell the two apart only by serial.
constexpr DeviceTraits mouse2Traits{"mouse2", 0x04D9, 0xA09F, 32,     0x0001,      0x0002,
                                    0xFF00,   0xFF00, 0xFF01, 0xFF01, L"R8 Mouse", L"R8SIM0002"};
// Another maker's gadget with vendor collections of its own.
constexpr DeviceTraits otherTraits{"other", 0x1A2C, 0x0E24, 8,      0x0001,        0x0006,
                                   0xFF00,  0x0001, 0xFF01, 0x0001, L"USB Gadget", L""};
// Used for scrambling unless the environment or setSecrecyCode replaces it; setSecrecyCode fills
// only indices 1 to 6, leaving the first and last bytes zero as here.
constexpr env::SecrecyCode defaultCode{0, '4', '8', '2', '9', '1', '3', 0};
// The answer before any command and after a rejected one: an empty block.
constexpr fw::Block emptyAnswer{0, 0, 0, 0, 0, 0, 0, 0xFF};
// Past the limit the oldest half goes in one erase: at 200001 entries the first 100000 are
// dropped, leaving 100001, so trimming is rare rather than done on every entry.
constexpr size_t wireLimit = 200000; // a long preloaded run keeps the newest entries
// Sets the order for attaching, listing and the path search in open; when two devices match a
// path, the later one here wins.
constexpr Device devices[] = {Device::Mouse, Device::Keyboard, Device::Mouse2, Device::Other};

bool isMouse(Device d)
{
    // Both mice share the mouse firmware, report rate and the path-reuse fault.
    return d == Device::Mouse || d == Device::Mouse2;
}

// Marks a handle as in use while a call waits with the mutex released, so hid_close can wait
// for the call to leave before freeing it. Lives inside the locked region.
class Use {
public:
    // Runs with the mutex held; close() waits until users is back at zero before it frees the
    // handle.
    Use(hid_device* h, Model& m) : h_(h), m_(m) { ++h_->users; }
    ~Use()
    {
        // Only the last user leaving a closed handle wakes the waiting close().
        if (--h_->users == 0 && h_->closed) {
            m_.wakeAll();
        }
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    hid_device* h_;
    Model& m_;
};

// Only words violation messages; any interface other than command or notify counts as the standard
// one.
const char* interfaceName(int iface)
{
    switch (iface) {
    case cmdInterface:
        return "the command interface";
    case notifyInterface:
        return "the notification interface";
    default:
        return "the standard interface";
    }
}

} // namespace

// Other, and any value outside the four cases, falls through to the foreign gadget's traits.
const DeviceTraits& traits(Device d)
{
    switch (d) {
    case Device::Mouse:
        return mouseTraits;
    case Device::Keyboard:
        return keyboardTraits;
    case Device::Mouse2:
        return mouse2Traits;
    case Device::Other:
        break;
    }
    return otherTraits;
}

Model& Model::instance()
{
    // Never destroyed: pool threads of the host program may still call in during exit.
    static Model* model = new Model;
    return *model;
}

// The environment is not read here; the first lock() does that, so tests can reset first.
Model::Model()
{
    for (const Device d : devices) {
        dev(d).id = d;
    }
    resetLocked();
}

// The first caller applies the environment; reset() and configureFromEnvironment set configured_
// themselves so a later lock never reads it again over their setup.
Model::Lock Model::lock()
{
    Lock lk(mu_);
    if (!configured_) {
        configured_ = true;
        applyEnvironmentLocked();
    }
    return lk;
}

void Model::touch()
{
    // The returned lock is a temporary, so it is released at once; the call only forces
    // configuration now.
    lock();
}

// --- configuration -------------------------------------------------------------------------

void Model::resetLocked()
{
    // Leaves the shared area before any device is detached, so detachLocked's writes do not reach
    // the other processes.
    if (shared_ != nullptr) {
        leaveSharedLocked(); // the other processes keep the shared devices
    }
    for (const Device d : devices) {
        detachLocked(d);
        DeviceState& s = dev(d);
        // Every field goes back to its default except id and generation; generations_ is not
        // reset, so the next attach still gets a number no earlier handle holds.
        const unsigned generation = s.generation;
        s = DeviceState{};
        s.id = d;
        s.generation = generation;
        s.code = defaultCode;
        s.answer = emptyAnswer;
    }
    mouse_ = MouseMemory{};
    mouse2_ = MouseMemory{};
    keyboard_ = KeyboardMemory{};
    // Opens made after the reset do not wait behind a first-open sleep from before it.
    openLockUntil_ = {};
    listings_.clear();
    wire_.clear();
    commands_.clear();
    violations_.clear();
    devicesFile_.clear();
    lastDevicesFileWarning_.clear();
    faultFile_.clear();
    faultFileContent_.clear();
    if (log_ != nullptr) {
        std::fclose(log_);
        log_ = nullptr;
    }
    statePath_.clear();
    fromEnvironment_ = false;
    // Wire timestamps count from here.
    t0_ = Clock::now();
    // Blocked reads and waits wake, find their devices detached and fail.
    wakeAll();
}

void Model::applyEnvironmentLocked()
{
    fromEnvironment_ = true;
    // Settings arrive as optionals; warnings go through warn so they are always printed.
    const env::Config c = env::read([](const char* var) { return std::getenv(var); },
                                    [this](const std::string& w) { warn(w); });
    if (!c.logPath.empty()) {
        // Opened for appending, so several runs or processes add to one log.
        log_ = std::fopen(c.logPath.c_str(), "a");
        if (log_ == nullptr) {
            warn("cannot open the wire log " + c.logPath);
        }
    }
    statePath_ = c.statePath;
    // Devices another process configured are taken as they are.
    if (!c.sharedPath.empty() && joinSharedLocked(c.sharedPath)) {
        // Taking shared devices skips the per-device overrides and the device file entirely.
        writeState();
        return;
    }
    // Only settings present in the environment override the defaults left by resetLocked.
    for (const Device d : devices) {
        if (c.code) {
            dev(d).code = *c.code;
        }
        if (c.fault) {
            dev(d).fault = *c.fault;
        }
    }
    // Both mice get the environment's sensor, LED and stage settings, while the setters below
    // change the first mouse only.
    for (MouseMemory* m : {&mouse_, &mouse2_}) {
        if (c.sensorType) {
            m->sensorType = static_cast<uint8_t>(*c.sensorType);
        }
        if (c.logoLedWorks) {
            // A working logo LED stores 0 in the first instruction byte, a broken one 1.
            m->ledInstruct[0][0] = *c.logoLedWorks ? 0 : 1;
        }
        if (c.dpiStages) {
            m->dpiStageCount = static_cast<uint8_t>(*c.dpiStages);
        }
    }
    if (c.firmwareVersion) {
        keyboard_.firmwareVersion = *c.firmwareVersion;
    }
    faultFile_ = c.faultFile;
    // Runs after the fixed fault, so once a fault file is named its content, or "none" when it is
    // missing, wins over R8SIM_FAULT.
    syncFaultFileLocked();
    if (!c.devicesFile.empty()) {
        devicesFile_ = c.devicesFile;
        syncDevicesFileLocked();
    } else {
        // Without a device list, a default device set decides which devices start attached.
        const env::DeviceSet set = c.devices.value_or(env::DeviceSet{true, false});
        for (const Device d : devices) {
            if (set.has(d)) {
                attachLocked(d);
            }
        }
    }
    writeState();
}

// Plugs and unplugs the devices to match the file named by R8SIM_DEVICES=@FILE. A missing file
// means no device; a malformed one changes nothing.
void Model::syncDevicesFileLocked()
{
    if (devicesFile_.empty()) {
        return;
    }
    // Stays empty when the file cannot be opened, which unplugs everything below.
    env::DeviceSet want;
    std::ifstream file(devicesFile_);
    if (file) {
        std::ostringstream content;
        content << file.rdbuf();
        const auto parsed = env::parseDevices(content.str());
        if (!parsed) {
            // This runs on every enumerate and open, so the same bad content warns only once.
            if (content.str() != lastDevicesFileWarning_) {
                warn("ignoring malformed device file " + devicesFile_ + ": \"" + content.str() +
                     "\"");
                lastDevicesFileWarning_ = content.str();
            }
            return;
        }
        want = *parsed;
    }
    // A good or missing file re-arms the warning for the next bad content.
    lastDevicesFileWarning_.clear();
    for (const Device d : devices) {
        // attachLocked and detachLocked return early when nothing changes, so a repeated sync
        // plugs nothing twice.
        want.has(d) ? attachLocked(d) : detachLocked(d);
    }
}

// Sets both devices' fault to the one named by the file of R8SIM_FAULT=@FILE whenever its content
// changes, counting anew (so writing "write_fails:N" again after "none" plays it again). A
// missing file means no fault; a malformed one changes nothing.
void Model::syncFaultFileLocked()
{
    if (faultFile_.empty()) {
        return;
    }
    // A missing file reads as "none", clearing any fault it set before.
    std::string content = "none";
    if (std::ifstream file(faultFile_); file) {
        std::ostringstream read;
        read << file.rdbuf();
        content = read.str();
    }
    // Unchanged content keeps the running write counter, so write_fails:N fails only once per
    // write of the file.
    if (content == faultFileContent_) {
        return;
    }
    // Stored before parsing, so malformed content is warned about once until it changes.
    faultFileContent_ = content;
    const auto parsed = env::parseFault(content);
    if (!parsed) {
        warn("ignoring malformed fault file " + faultFile_ + ": \"" + content + "\"");
        return;
    }
    // Every device takes the fault, the keyboard and the foreign gadget included.
    for (const Device d : devices) {
        dev(d).fault = *parsed;
        dev(d).writesSinceFault = 0;
    }
    wakeAll();
}

void Model::attachLocked(Device d)
{
    DeviceState& s = dev(d);
    if (s.attached) {
        return;
    }
    // A foreign device squatting on the nodes an R8 left leaves when the R8 comes back.
    if (isMouse(d) && s.fault.type == FaultType::PathReuse && dev(Device::Other).attached) {
        detachLocked(Device::Other);
    }
    s.attached = true;
    // A fresh generation turns handles from an earlier attachment dead; order_ is shared with
    // addListing, so enumeration lists in plug order.
    s.generation = ++generations_;
    s.order = ++order_;
    s.answer = emptyAnswer;
    s.answerPlain = false;
    s.previousAnswer = emptyAnswer;
    s.staleAnswerDue = false;
    for (Node& n : s.nodes) {
        // Each node asks anew after the previous one took its number: with minors 0 and 2 in use,
        // the first node gets 1 and the next 3, so a re-plugged device may get other paths.
        n.minor = lowestFreeMinor();
        n.lastPath = nodePath(n.minor);
        n.openFiles = 0;
        // No leftover deafness; motion starts counting now instead of replaying the time the
        // device was away.
        n.deafUntil = {};
        n.lastMotion = Clock::now();
    }
    wakeAll();
    writeState();
}

void Model::detachLocked(Device d)
{
    DeviceState& s = dev(d);
    if (!s.attached) {
        return;
    }
    s.attached = false;
    // An unfinished data phase is dropped without a violation; the device simply left.
    s.outActive = false;
    s.outData.clear();
    s.outCommand.reset();
    for (Node& n : s.nodes) {
        // Frees the numbers for lowestFreeMinor but keeps lastPath, which path() still returns.
        n.minor = -1;
        n.openFiles = 0;
    }
    wakeAll();
    writeState();
    // The foreign gadget attaches only if it was not already, and then takes the minors just
    // freed.
    if (isMouse(d) && s.fault.type == FaultType::PathReuse) {
        attachLocked(Device::Other); // takes the lowest free nodes: the ones just freed
    }
}

int Model::lowestFreeMinor() const
{
    // Collects the minors of attached nodes; detached ones hold -1 and are skipped.
    std::set<int> used;
    for (const DeviceState& s : devs_) {
        for (const Node& n : s.nodes) {
            if (n.minor >= 0) {
                used.insert(n.minor);
            }
        }
    }
    int minor = 0;
    // With 0, 1 and 3 in use this returns 2; with none in use, 0.
    while (used.count(minor) != 0) {
        ++minor;
    }
    return minor;
}

std::string Model::nodePath(int minor)
{
    return "/dev/hidraw-sim/hidraw" + std::to_string(minor);
}

Node* Model::liveNode(const hid_device* h)
{
    DeviceState& s = dev(h->dev);
    // Null unless the handle belongs to the device's current attachment in this session, so close
    // and open never decrement a later attachment's file count.
    if (!s.attached || s.generation != h->generation || h->session != session_) {
        return nullptr;
    }
    return &s.nodes[static_cast<size_t>(h->iface)];
}

bool Model::ifacePresent(const DeviceState& d, int iface) const
{
    if (iface == cmdInterface) {
        // NotifyOnly hides the command interface and CmdOnly the notification one; the standard
        // interface is always there.
        return d.fault.type != FaultType::NotifyOnly;
    }
    if (iface == notifyInterface) {
        return d.fault.type != FaultType::CmdOnly;
    }
    return true;
}

// --- hidapi ----------------------------------------------------------------------------------

hid_device_info* newDeviceInfo(const DeviceListing& listing)
{
    // calloc leaves every field not set below zeroed; all strings are copied with strdup or wcsdup
    // so freeDeviceInfo can release them with free.
    auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
    if (info == nullptr) {
        return nullptr;
    }
    info->path = strdup(listing.path.c_str());
    info->vendor_id = listing.vid;
    info->product_id = listing.pid;
    info->serial_number = wcsdup(listing.serial);
    info->release_number = 0x0100;
    info->manufacturer_string = wcsdup(L"r8sim");
    info->product_string = wcsdup(listing.product);
    info->usage_page = listing.usagePage;
    info->usage = listing.usage;
    info->interface_number = listing.iface;
    info->next = nullptr;
    info->bus_type = HID_API_BUS_USB;
    return info;
}

void freeDeviceInfo(hid_device_info* info)
{
    // Takes null, and frees this one entry only, not the entries linked through next.
    if (info == nullptr) {
        return;
    }
    std::free(info->path);
    std::free(info->serial_number);
    std::free(info->manufacturer_string);
    std::free(info->product_string);
    std::free(info);
}

hid_device_info* Model::enumerate(unsigned short vid, unsigned short pid)
{
    auto lk = lock();
    // Syncing first makes a device or fault file changed since the last call show in this very
    // listing.
    syncDevicesFileLocked();
    syncFaultFileLocked();
    struct Entry {
        DeviceListing listing;
        uint64_t order;
    };
    std::vector<Entry> entries;
    bool reordered = false;
    for (const Device d : devices) {
        const DeviceState& s = dev(d);
        if (!s.attached) {
            continue;
        }
        const DeviceTraits& t = traits(d);
        // The fault adds collections and reverses the listing below.
        const bool extra = s.fault.type == FaultType::ReorderedEnum;
        reordered = reordered || extra;
        auto add = [&](unsigned short page, unsigned short usage, int iface) {
            // Every collection of one interface carries that interface's node path and the
            // device's plug order.
            entries.push_back({{s.nodes[static_cast<size_t>(iface)].lastPath, t.vid, t.pid, page,
                                usage, iface, t.product, t.serial},
                               s.order});
        };
        // One entry per top-level collection, as hidapi's hidraw backend lists them.
        add(t.stdPage, t.stdUsage, 0);
        if (extra) {
            // Collections that share a usage page or a usage with the R8's own, never both.
            add(t.cmdPage, 0x0001, 0);
            add(0x0001, 0x0080, 0);
        }
        if (ifacePresent(s, cmdInterface)) {
            add(0x000C, 0x0001, cmdInterface);
            add(t.cmdPage, t.cmdUsage, cmdInterface);
        }
        if (ifacePresent(s, notifyInterface)) {
            add(t.notifyPage, t.notifyUsage, notifyInterface);
            if (extra) {
                add(t.notifyPage, 0x0002, notifyInterface);
            }
        }
    }
    for (const ExtraListing& l : listings_) {
        // Added listings are always on interface 0 with empty product and serial.
        entries.push_back({{l.path, l.vid, l.pid, l.usagePage, l.usage, 0, L"", L""}, l.order});
    }
    // The sort is stable and collections of one device share an order, so each device stays
    // together in the order its collections were added.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    if (reordered) {
        // One device with the fault reverses the whole list: mouse then keyboard becomes the
        // keyboard's last collection first and the mouse's standard one last.
        std::reverse(entries.begin(), entries.end());
    }

    hid_device_info* head = nullptr;
    // Appending through the tail pointer keeps the sorted order in the linked list.
    hid_device_info** tail = &head;
    for (const Entry& e : entries) {
        const DeviceListing& l = e.listing;
        // A zero vendor or product id matches any.
        if ((vid != 0 && l.vid != vid) || (pid != 0 && l.pid != pid)) {
            continue;
        }
        hid_device_info* info = newDeviceInfo(l);
        if (info == nullptr) {
            // If an allocation fails, the entries built so far are returned.
            break;
        }
        *tail = info;
        tail = &info->next;
    }
    return head;
}

hid_device_info* Model::deviceInfo(hid_device* h)
{
    auto lk = lock();
    // An unknown or already closed handle fails without setting its error text.
    if (!known(h)) {
        return nullptr;
    }
    const DeviceState& s = dev(h->dev);
    const DeviceTraits& t = traits(h->dev);
    if (dead(h)) {
        h->error = L"Device disconnected";
        return nullptr;
    }
    // hidapi keeps the answer with the handle and frees it on hid_close.
    if (h->info == nullptr) {
        // The command and notification interfaces report their own collection, anything else the
        // standard one.
        const auto [page, usage] = h->iface == cmdInterface ? std::pair{t.cmdPage, t.cmdUsage}
                                   : h->iface == notifyInterface
                                       ? std::pair{t.notifyPage, t.notifyUsage}
                                       : std::pair{t.stdPage, t.stdUsage};
        hid_device_info* info =
            newDeviceInfo({s.nodes[static_cast<size_t>(h->iface)].lastPath, t.vid, t.pid, page,
                           usage, h->iface, t.product, t.serial});
        if (info == nullptr) {
            return nullptr;
        }
        // Built once and kept on the handle, so repeated calls return the same pointer until close
        // frees it.
        h->info = info;
    }
    return h->info;
}

hid_device* Model::open(const char* path)
{
    auto lk = lock();
    syncDevicesFileLocked();
    syncFaultFileLocked();
    if (shared_ != nullptr) {
        reapDeadFiles(nullptr, -1); // so a node whose files all died counts as closed
    }
    for (;;) {
        DeviceState* found = nullptr;
        int iface = -1;
        for (const Device d : devices) {
            DeviceState& s = dev(d);
            // A null path or a detached device never matches, which ends in ENODEV below.
            for (int i = 0; i < interfaceCount && s.attached && path != nullptr; ++i) {
                if (ifacePresent(s, i) && s.nodes[static_cast<size_t>(i)].lastPath == path) {
                    found = &s;
                    iface = i;
                }
            }
        }
        if (found == nullptr) {
            lastError_ = L"No such device";
            errno = ENODEV;
            return nullptr;
        }
        DeviceState& s = *found;
        // These two faults refuse every open of the device, setting errno as well as the text
        // error() returns for a null handle.
        if (s.fault.type == FaultType::OpenDenied) {
            lastError_ = L"Permission denied";
            errno = EACCES;
            return nullptr;
        }
        if (s.fault.type == FaultType::OpenBusy) {
            lastError_ = L"Device or resource busy";
            errno = EBUSY;
            return nullptr;
        }
        // Opens queue behind a first open that holds the nodes' shared lock.
        if (Clock::now() < openLockUntil_) {
            waitLocked(lk, openLockUntil_);
            continue; // the device may have gone meanwhile
        }
        auto* h = new hid_device_;
        h->dev = s.id;
        h->iface = iface;
        h->generation = s.generation;
        h->session = session_;
        // Without a free shared slot the handle is discarded before anyone could see it.
        if (shared_ != nullptr && takeSharedSlot(h) < 0) {
            delete h;
            lastError_ = L"Too many open files";
            errno = EMFILE;
            return nullptr;
        }
        handles_.insert(h);
        Node& n = s.nodes[static_cast<size_t>(iface)];
        // Only the first file on a node sleeps; openLockUntil_ makes every other open, and writes
        // or feature calls through waitOpenLock, queue behind it.
        if (++n.openFiles == 1) {
            // The driver starts the endpoint, then sleeps under its lock, ignoring input.
            const auto until = Clock::now() + std::chrono::milliseconds(firstOpenSleepMs);
            openLockUntil_ = until;
            n.deafUntil = until;
            n.lastMotion = until;
            // Counted as a user while the mutex is released during the sleep.
            ++h->users;
            // A wait may return early on wakeAll, so the deadline is checked again.
            while (Clock::now() < until) {
                waitLocked(lk, until);
            }
            --h->users;
            // A detach or reset during the sleep undoes the open: count, slot and handle go, and
            // the call fails as if the device had never been there.
            if (dead(h)) {
                handles_.erase(h);
                if (Node* live = liveNode(h)) {
                    --live->openFiles;
                }
                releaseSharedSlot(h);
                delete h;
                lastError_ = L"No such device";
                errno = ENODEV;
                return nullptr;
            }
        }
        return h;
    }
}

bool Model::known(hid_device* h) const
{
    // Closed handles count as unknown, so a call that races with close fails at once.
    return h != nullptr && handles_.count(h) != 0 && !h->closed;
}

bool Model::dead(const hid_device* h) const
{
    const DeviceState& s = dev(h->dev);
    // Dead after a close, a new session, a detach, a re-plug with a new generation, or a fault
    // that hides the handle's interface.
    return h->closed || h->session != session_ || !s.attached || s.generation != h->generation ||
           !ifacePresent(s, h->iface);
}

bool Model::waitOpenLock(hid_device* h, Lock& lk)
{
    // Returns false as soon as the handle dies while a first open still sleeps.
    while (Clock::now() < openLockUntil_ && !dead(h)) {
        waitLocked(lk, openLockUntil_);
    }
    return !dead(h);
}

int Model::setNonblocking(hid_device* h, int nonblock)
{
    auto lk = lock();
    if (!known(h)) {
        return -1;
    }
    // Read uses this only when it is given no timeout of its own.
    h->nonblocking = nonblock != 0;
    return 0;
}

bool Model::failsWrite(DeviceState& d, hid_device* h)
{
    // Fails only the n-th write since the fault was set: with n at 3, writes 1 and 2 pass, 3 fails
    // and later ones pass again until the fault is set anew.
    if (d.fault.type == FaultType::WriteFails && ++d.writesSinceFault == d.fault.n) {
        h->error = L"Simulated write failure";
        return true;
    }
    return false;
}

int Model::sendFeature(hid_device* h, const unsigned char* data, size_t length)
{
    auto lk = lock();
    if (!known(h) || data == nullptr) {
        return -1;
    }
    Use use(h, *this);
    if (!waitOpenLock(h, lk)) {
        h->error = L"Device disconnected";
        return -1;
    }
    DeviceState& s = dev(h->dev);
    // Counted before the checks below, so a misdirected send still uses up a write.
    if (failsWrite(s, h)) {
        return -1;
    }
    // Misuse is recorded but answered with full success, as a real device that ignored it would.
    if (s.id == Device::Other) {
        violate(s.id, "feature report sent to a device that is no R8");
        return static_cast<int>(length);
    }
    if (h->iface != cmdInterface) {
        violate(s.id, std::string("feature report on ") + interfaceName(h->iface));
        return static_cast<int>(length);
    }
    // Logged before the length and id checks, so malformed reports appear on the wire too.
    logWire(s.id, h->iface, Kind::FeatureOut, data, length);
    // Report id 0 plus the 8-byte scrambled block; command() gets the block alone.
    if (length != 9) {
        violate(s.id, "feature report of " + std::to_string(length) + " bytes, expected 9");
    } else if (data[0] != 0) {
        violate(s.id, "feature report with report id 0x" + fw::hex2(data[0]));
    } else {
        command(s, data + 1);
    }
    return static_cast<int>(length);
}

int Model::slowDown(hid_device* h, Lock& lk, std::optional<Clock::time_point> deadline)
{
    // Waits the fault's delay, cut short by a read deadline: with 500 ms of delay and a 100 ms
    // deadline it waits 100 ms and returns 0; 1 means the whole delay passed, -1 the handle died.
    const auto end = Clock::now() + std::chrono::milliseconds(dev(h->dev).fault.ms);
    const auto until = deadline ? std::min(end, *deadline) : end;
    waitLocked(lk, until, [&] { return dead(h); });
    if (dead(h)) {
        return -1;
    }
    return Clock::now() >= end ? 1 : 0;
}

int Model::getFeature(hid_device* h, unsigned char* data, size_t length)
{
    auto lk = lock();
    if (!known(h) || data == nullptr || dead(h)) {
        return -1;
    }
    Use use(h, *this);
    if (!waitOpenLock(h, lk)) {
        h->error = L"Device disconnected";
        return -1;
    }
    DeviceState& s = dev(h->dev);
    if (s.id == Device::Other) {
        violate(s.id, "feature report read from a device that is no R8");
        return -1;
    }
    if (h->iface != cmdInterface) {
        violate(s.id, std::string("feature report read on ") + interfaceName(h->iface));
        return -1;
    }
    if (s.fault.type == FaultType::GetFeatureFails) {
        h->error = L"Simulated feature report failure";
        return -1;
    }
    // Without a deadline the whole delay always passes before the answer.
    if (s.fault.type == FaultType::SlowAnswer && slowDown(h, lk, std::nullopt) < 0) {
        h->error = L"Device disconnected";
        return -1;
    }
    // A short buffer is a violation, but whatever fits is still copied below.
    if (length < 9) {
        violate(s.id, "feature report buffer of " + std::to_string(length) + " bytes, expected 9");
    }
    if (length > 0 && data[0] != 0) {
        violate(s.id, "feature report read with report id 0x" + fw::hex2(data[0]));
    }
    // Byte 0 stays 0 as the report id; bytes 1 to 8 carry the answer block.
    std::array<uint8_t, 9> report{};
    fw::Block answer = s.answer;
    bool plain = s.answerPlain;
    // Answers once with the block from before the latest command; the next read gets the current
    // one.
    if (s.staleAnswerDue) {
        // The firmware has not yet put the new answer in place.
        s.staleAnswerDue = false;
        answer = s.previousAnswer;
        plain = s.previousPlain;
    }
    std::copy(answer.begin(), answer.end(), report.begin() + 1);
    // Answers to commands with a data-in phase go plain; all others are scrambled with the
    // device's code.
    if (!plain) {
        USBDataEncryption(report.data() + 1, s.code.data());
    }
    // Garbage replaces the block after scrambling, so no decipher can make sense of it.
    if (s.fault.type == FaultType::GarbageAnswer) {
        for (size_t i = 1; i < report.size(); ++i) {
            report[i] = static_cast<uint8_t>(random_());
        }
    }
    // A device without numbered reports: the report id 0, then the report.
    const size_t n = std::min(length, report.size());
    std::memcpy(data, report.data(), n);
    logWire(s.id, h->iface, Kind::FeatureIn, report.data(), report.size());
    return static_cast<int>(n);
}

int Model::write(hid_device* h, const unsigned char* data, size_t length)
{
    auto lk = lock();
    if (!known(h) || data == nullptr) {
        return -1;
    }
    Use use(h, *this);
    if (!waitOpenLock(h, lk)) {
        h->error = L"Device disconnected";
        return -1;
    }
    DeviceState& s = dev(h->dev);
    if (failsWrite(s, h)) {
        return -1;
    }
    if (s.id == Device::Other) {
        violate(s.id, "output report sent to a device that is no R8");
        return static_cast<int>(length);
    }
    if (h->iface != cmdInterface) {
        violate(s.id, std::string("output report on ") + interfaceName(h->iface));
        return static_cast<int>(length);
    }
    logWire(s.id, h->iface, Kind::Output, data, length);
    // Output reports only feed a data phase opened by an earlier command.
    dataReport(s, data, length);
    return static_cast<int>(length);
}

std::chrono::milliseconds Model::motionPeriod(const DeviceState& d) const
{
    // The rate byte counts milliseconds between reports (1 is 1000 Hz).
    const uint8_t rate = isMouse(d.id) ? (d.id == Device::Mouse2 ? mouse2_ : mouse_).reportRate : 1;
    // Clamped to 1 to 8 ms: a rate byte of 0 gives 1 ms, one of 20 gives 8 ms; the keyboard and
    // the gadget always report every millisecond.
    return std::chrono::milliseconds(std::clamp<int>(rate, 1, 8));
}

void Model::pumpMotion(DeviceState& d, int iface)
{
    if (d.fault.type != FaultType::Motion || !d.attached) {
        return;
    }
    Node& n = d.nodes[static_cast<size_t>(iface)];
    const auto period = motionPeriod(d);
    const auto now = Clock::now();
    size_t due = 0;
    // Catches up on ticks elapsed: 10 ms since lastMotion with a 4 ms period makes two reports due
    // and moves lastMotion on by 8 ms.
    while (n.lastMotion + period <= now) {
        n.lastMotion += period;
        ++due;
    }
    // Beyond a queue's depth they would all be dropped anyway.
    for (size_t i = 0; i < std::min(due, queueDepth + 1); ++i) {
        // Notification reports are 4 bytes with id 0x01; those on the command interface are
        // motionReportSize bytes starting with 0.
        std::vector<uint8_t> report(iface == notifyInterface ? 4 : motionReportSize, 0);
        report[0] = iface == notifyInterface ? 0x01 : 0x00;
        report[1] = static_cast<uint8_t>(random_() % 5); // a small move
        report[2] = static_cast<uint8_t>(random_() % 5);
        // As noise, a lost motion report is never a violation.
        deliver(d, iface, std::move(report), Traffic::Noise);
    }
}

int Model::read(hid_device* h, unsigned char* data, size_t length, std::optional<int> timeoutMs)
{
    auto lk = lock();
    if (!known(h) || data == nullptr || dead(h)) {
        return -1;
    }
    Use use(h, *this);
    // An explicit timeout wins; otherwise a nonblocking handle polls with 0 and a blocking one
    // gets -1, meaning no deadline.
    const int ms = timeoutMs ? *timeoutMs : (h->nonblocking ? 0 : -1);
    std::optional<Clock::time_point> deadline;
    if (ms >= 0) {
        deadline = Clock::now() + std::chrono::milliseconds(ms);
    }
    DeviceState& s = dev(h->dev);
    if (h->iface == cmdInterface && s.fault.type == FaultType::SlowAnswer) {
        // Returns 0 when the deadline ended the delay first and -1 when the handle died.
        if (const int r = slowDown(h, lk, deadline); r <= 0) {
            return r;
        }
    }
    for (;;) {
        // Generated on every pass, so motion keeps arriving while the reader waits.
        pumpMotion(s, h->iface);
        if (dead(h) || hasInput(h)) {
            break;
        }
        const auto now = Clock::now();
        if (deadline && now >= *deadline) {
            break;
        }
        std::optional<Clock::time_point> wake = deadline;
        if (s.fault.type == FaultType::Motion) {
            const auto next = s.nodes[static_cast<size_t>(h->iface)].lastMotion + motionPeriod(s);
            // Wakes at the next motion tick, or at the deadline if that comes first.
            wake = wake ? std::min(*wake, next) : next;
        }
        waitLocked(lk, wake);
    }
    if (dead(h)) {
        h->error = L"Device disconnected";
        return -1;
    }
    if (!hasInput(h)) {
        // Timeout with nothing queued reads 0 bytes.
        return 0;
    }
    const std::vector<uint8_t> report = popInput(h);
    const size_t n = std::min(length, report.size());
    std::memcpy(data, report.data(), n);
    // The gadget's input is handed over but never logged.
    if (s.id != Device::Other) {
        logWire(s.id, h->iface, Kind::Input, report.data(), report.size());
    }
    return static_cast<int>(n);
}

void Model::close(hid_device* h)
{
    // Takes the mutex directly instead of lock(), so a close never triggers configuration.
    Lock lk(mu_);
    if (!known(h)) {
        return;
    }
    h->closed = true;
    if (h->slot >= 0 && shared_ != nullptr && h->session == session_) {
        // Marks the shared file slot closed.
        shared_->header().files[h->slot].closed = 1; // no more input for it
    }
    wakeAll();
    // Waits for every call inside a Use to leave before the handle can be freed.
    waitLocked(lk, std::nullopt, [&] { return h->users == 0; });
    handles_.erase(h);
    if (Node* n = liveNode(h)) {
        --n->openFiles; // the last file closed stops the endpoint: input is then lost
    }
    releaseSharedSlot(h);
    // The handle is out of handles_, so freeing needs no lock.
    lk.unlock();
    freeDeviceInfo(h->info);
    delete h;
}

const wchar_t* Model::error(hid_device* h)
{
    Lock lk(mu_);
    // An unknown handle, null included, gets the text of the latest failed open.
    return known(h) ? h->error : lastError_;
}

// --- the device side of the protocol -------------------------------------------------------

void Model::command(DeviceState& s, const uint8_t* scrambled)
{
    fw::Block b;
    std::copy_n(scrambled, 8, b.begin());
    // Deciphered with this device's code; a caller using another code yields a block that fails
    // the checksum.
    USBDataDecipher(b.data(), s.code.data());
    // A new command ends any unfinished data phase, with a violation if it was short.
    abandonOutPhase(s);
    // Recorded before validation, so rejected commands appear in commands() too.
    commands_.push_back({s.id, b, {}});
    const size_t index = commands_.size() - 1;
    s.commander = getpid();
    // Kept for the stale-answer fault, which shows this block once more.
    s.previousAnswer = s.answer;
    s.previousPlain = s.answerPlain;
    s.staleAnswerDue = s.fault.type == FaultType::StaleAnswer;
    // Cleared before the checks, so a rejected command leaves the empty answer for the next
    // feature read.
    s.answer = emptyAnswer;
    s.answerPlain = false;
    if (r8::commandChecksum(b.data()) != b[7]) {
        violate(s.id, "bad checksum: block " + json::hex(b.data(), b.size()));
        return;
    }
    const fw::Violate violateHere = [this, &s](const std::string& w) { violate(s.id, w); };
    // A mouse that keeps its old value answers as usual from memory it then forgets.
    const bool keep = s.fault.type == FaultType::KeepsOld;
    MouseMemory mouseCopy;
    KeyboardMemory keyboardCopy;
    fw::Plan plan;
    if (isMouse(s.id)) {
        // With the fault the firmware runs on a copy, so it answers normally but memory stays as
        // it was.
        MouseMemory& m = keep ? (mouseCopy = mouseMemory(s.id)) : mouseMemory(s.id);
        plan = fw::runMouse(m, b, violateHere);
    } else {
        KeyboardMemory& k = keep ? (keyboardCopy = keyboard_) : keyboard_;
        plan = fw::runKeyboard(k, b, violateHere);
    }
    if (!plan.known) {
        violate(s.id, "unknown command " + fw::hex2(b[0]) + "H");
        return;
    }
    // Byte 0 echoes the command code and byte 7 is recomputed as the checksum over the finished
    // block.
    s.answer[0] = b[0];
    std::copy(plan.answer.begin(), plan.answer.end(), s.answer.begin() + 1);
    s.answer[7] = r8::commandChecksum(s.answer.data());
    s.answerPlain = plan.hasIn;
    // A command with a data-out phase waits for output reports; index lets each report record its
    // data in commands_.
    if (plan.outLen > 0) {
        s.outActive = true;
        s.outExpected = plan.outLen;
        s.outData.clear();
        s.outBlock = b;
        s.outCode = b[0];
        s.outOwner = getpid();
        s.outCommand = index;
    }
    // Motion due so far is queued ahead of the data reports.
    pumpMotion(s, cmdInterface);
    pumpMotion(s, notifyInterface);
    if (plan.hasIn && s.fault.type != FaultType::NoDataPhase) {
        const size_t rl = traits(s.id).reportLength;
        // Split into reports of the device's length: 70 bytes with 32-byte reports make three
        // reports, the last holding 6 bytes and zero padding.
        for (size_t off = 0; off < plan.in.size(); off += rl) {
            std::vector<uint8_t> report(rl, 0);
            const size_t n = std::min(rl, plan.in.size() - off);
            std::copy_n(plan.in.begin() + static_cast<std::ptrdiff_t>(off), n, report.begin());
            deliver(s, cmdInterface, std::move(report), Traffic::Data);
        }
    }
    queueReady(s);
    // With a data phase pending, afterCommand waits until dataReport completes it.
    if (plan.outLen == 0) {
        afterCommand(s);
    }
    writeState();
}

void Model::afterCommand(DeviceState& s)
{
    if (s.fault.type == FaultType::StaleInput) {
        // A data report of the right length that answers nothing the program will ask.
        deliver(s, cmdInterface, std::vector<uint8_t>(traits(s.id).reportLength, 0xA5),
                Traffic::Noise);
    }
    if (s.fault.type == FaultType::Burst) {
        // On the command interface, where nobody reads between exchanges.
        for (size_t i = 0; i < burstReports; ++i) {
            deliver(s, cmdInterface, std::vector<uint8_t>(motionReportSize, 0x5A), Traffic::Noise);
        }
    }
}

// Only a short phase is a violation; a complete one has already been cleared by dataReport.
void Model::abandonOutPhase(DeviceState& s)
{
    if (s.outActive && s.outData.size() < s.outExpected) {
        violate(s.id, "data phase of the wrong length: " + fw::hex2(s.outCode) + "H received " +
                          std::to_string(s.outData.size()) + " of " +
                          std::to_string(s.outExpected) + " bytes");
    }
    s.outActive = false;
    s.outExpected = 0;
    s.outData.clear();
    s.outOwner = 0;
    s.outCommand.reset();
}

void Model::dataReport(DeviceState& s, const unsigned char* data, size_t length)
{
    const size_t rl = traits(s.id).reportLength;
    // Expects report id 0 plus exactly one report length.
    if (length != rl + 1) {
        violate(s.id, "output report of " + std::to_string(length) + " bytes, expected " +
                          std::to_string(rl + 1));
        return;
    }
    if (data[0] != 0) {
        violate(s.id, "output report with report id 0x" + fw::hex2(data[0]));
        return;
    }
    if (!s.outActive) {
        violate(s.id, "data report when no data phase is expected");
        return;
    }
    // Takes only what is still missing: 40 expected bytes in 32-byte reports are taken as 32, then
    // 8, and the rest of the second report must be zeros.
    const size_t take = std::min(rl, s.outExpected - s.outData.size());
    s.outData.insert(s.outData.end(), data + 1, data + 1 + take);
    if (std::any_of(data + 1 + take, data + 1 + rl, [](uint8_t b) { return b != 0; })) {
        violate(s.id, "data phase of the wrong length: " + fw::hex2(s.outCode) +
                          "H carries data beyond its " + std::to_string(s.outExpected) + " bytes");
    }
    // Recorded after every report, so a phase that never completes still shows its partial data.
    if (s.outCommand && *s.outCommand < commands_.size()) {
        commands_[*s.outCommand].dataOut = s.outData;
    }
    // Only a complete phase changes memory, then gets its ready report and after-effects.
    if (s.outData.size() == s.outExpected) {
        applyOutData(s);
        s.outActive = false;
        s.outData.clear();
        s.outOwner = 0;
        s.outCommand.reset();
        pumpMotion(s, notifyInterface);
        queueReady(s);
        afterCommand(s);
        writeState();
    }
}

void Model::deliver(DeviceState& d, int iface, std::vector<uint8_t> report, Traffic t)
{
    if (!d.attached || !ifacePresent(d, iface)) {
        return;
    }
    const char* what = t == Traffic::Ready ? "ready report" : "data report";
    if (shared_ != nullptr) {
        reapDeadFiles(&d, iface); // a file of a process that ended holds no queue
    }
    const Node& n = d.nodes[static_cast<size_t>(iface)];
    // Input on a node with no open file, or during its first-open sleep, is lost; only losing data
    // or ready reports is a violation.
    if (n.openFiles == 0 || Clock::now() < n.deafUntil) {
        if (t != Traffic::Noise) {
            violate(d.id, std::string(what) + " lost: " +
                              (n.openFiles == 0 ? "no file of " : "input still ignored on ") +
                              interfaceName(iface) + " was open");
        }
        return;
    }
    if (shared_ != nullptr) {
        // In a shared session the reports go to the shared area instead of the handles of this
        // process.
        deliverShared(d, iface, report, what, t != Traffic::Noise);
        wakeAll();
        return;
    }
    // Each live handle on this node of the current attachment gets its own copy.
    for (hid_device* h : handles_) {
        if (h->dev != d.id || h->iface != iface || h->generation != d.generation || h->closed) {
            continue;
        }
        if (h->queue.size() >= queueDepth) {
            if (t != Traffic::Noise) {
                violate(d.id, std::string(what) + " lost: a full queue on " + interfaceName(iface) +
                                  " dropped it");
            }
            continue; // the kernel drops the newest report, the old ones stay
        }
        h->queue.push_back(report);
    }
    wakeAll();
}

void Model::violate(Device d, const std::string& what)
{
    std::string line = std::string(traits(d).name) + ": " + what;
    // Printed only when configured from the environment; it is always kept and written to the
    // state file.
    if (fromEnvironment_) {
        std::fprintf(stderr, "r8sim: protocol violation: %s\n", line.c_str());
    }
    violations_.push_back(std::move(line));
    writeState();
}

void Model::logWire(Device d, int iface, Kind k, const uint8_t* data, size_t size)
{
    // Milliseconds since the last reset.
    const double t = std::chrono::duration<double, std::milli>(Clock::now() - t0_).count();
    // Any interface other than the notification one is logged as the command interface.
    WireEntry e{t, d, iface == notifyInterface ? Iface::Notify : Iface::Cmd, k,
                std::vector<uint8_t>(data, data + size)};
    if (log_ != nullptr) {
        const std::string line = json::wireLine(e) + "\n";
        std::fwrite(line.data(), 1, line.size(), log_);
        // Flushed per line so another process can follow the log as it grows.
        std::fflush(log_);
    }
    wire_.push_back(std::move(e));
    if (wire_.size() > wireLimit) {
        wire_.erase(wire_.begin(), wire_.begin() + wireLimit / 2);
    }
}

// Replaces the state file atomically, so a reader never sees half a document.
void Model::writeState()
{
    if (statePath_.empty()) {
        return;
    }
    // Only the first mouse and the keyboard go into the document.
    const std::string doc = json::state(mouse_, dev(Device::Mouse).attached, keyboard_,
                                        dev(Device::Keyboard).attached, violations_);
    // The process id in the temporary name keeps processes sharing one state path from writing one
    // temporary file.
    const std::string tmp = statePath_ + ".tmp" + std::to_string(getpid());
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    bool ok = f != nullptr;
    if (f != nullptr) {
        ok = std::fwrite(doc.data(), 1, doc.size(), f) == doc.size();
        // fclose's result counts too, since data still buffered is written then.
        ok = std::fclose(f) == 0 && ok;
    }
    // On any failure the temporary file is removed and the previous state file stays.
    if (!ok || std::rename(tmp.c_str(), statePath_.c_str()) != 0) {
        std::remove(tmp.c_str());
        warn("cannot write the state file " + statePath_);
    }
}

void Model::warn(const std::string& what)
{
    // Always printed, unlike violations.
    std::fprintf(stderr, "r8sim: %s\n", what.c_str());
}

// --- the C++ API -----------------------------------------------------------------------------

void Model::reset()
{
    Lock lk(mu_);
    resetLocked();
    // Marks the model configured so the next lock() does not read the environment over a test's
    // setup.
    configured_ = true;
}

void Model::configureFromEnvironment()
{
    Lock lk(mu_);
    resetLocked();
    configured_ = true;
    // Resets first, so nothing from before survives into the new configuration.
    applyEnvironmentLocked();
}

void Model::attach(Device d)
{
    auto lk = lock();
    attachLocked(d);
}

void Model::detach(Device d)
{
    auto lk = lock();
    detachLocked(d);
}

bool Model::attached(Device d)
{
    auto lk = lock();
    return dev(d).attached;
}

void Model::setSecrecyCode(Device d, const std::string& code)
{
    auto lk = lock();
    env::SecrecyCode c{};
    // Characters past the sixth are ignored and missing ones stay zero: "12" gives {0, '1', '2',
    // 0, 0, 0, 0, 0}.
    for (size_t i = 0; i < std::min<size_t>(code.size(), 6); ++i) {
        c[i + 1] = static_cast<uint8_t>(code[i]);
    }
    dev(d).code = c;
}

void Model::setFault(Device d, Fault f)
{
    auto lk = lock();
    dev(d).fault = f;
    // Restarts the write count that write_fails uses.
    dev(d).writesSinceFault = 0;
    wakeAll(); // an interface may have disappeared
}

void Model::addListing(unsigned short vid, unsigned short pid, unsigned short usagePage,
                       unsigned short usage, const std::string& path)
{
    auto lk = lock();
    // Shares order_ with attachLocked, so added listings sort among the devices by when they
    // appeared.
    listings_.push_back({vid, pid, usagePage, usage, path, ++order_});
}

std::string Model::path(Device d, int iface)
{
    auto lk = lock();
    // iface indexes the nodes directly; a detached device still returns its last path.
    return dev(d).nodes[static_cast<size_t>(iface)].lastPath;
}

void Model::pushNotify(Device d, std::vector<uint8_t> report)
{
    auto lk = lock();
    // As noise, a report lost because no file is open is not a violation.
    deliver(dev(d), notifyInterface, std::move(report), Traffic::Noise);
}

std::vector<WireEntry> Model::wire()
{
    auto lk = lock();
    return wire_;
}

void Model::clearWire()
{
    auto lk = lock();
    wire_.clear();
}

std::vector<Command> Model::commands()
{
    auto lk = lock();
    return commands_;
}

void Model::clearCommands()
{
    auto lk = lock();
    commands_.clear();
    for (DeviceState& s : devs_) {
        // No data phase keeps an index that now names another command or none.
        s.outCommand.reset();
    }
}

std::vector<std::string> Model::violations()
{
    auto lk = lock();
    return violations_;
}

void Model::clearViolations()
{
    auto lk = lock();
    violations_.clear();
}

int Model::openHandles()
{
    auto lk = lock();
    return static_cast<int>(handles_.size());
}

MouseMemory Model::mouse(Device d)
{
    auto lk = lock();
    return mouseMemory(d);
}

void Model::setMouse(const MouseMemory& m, Device d)
{
    auto lk = lock();
    mouseMemory(d) = m;
    writeState();
}

KeyboardMemory Model::keyboard()
{
    auto lk = lock();
    return keyboard_;
}

void Model::setKeyboard(const KeyboardMemory& k)
{
    auto lk = lock();
    keyboard_ = k;
    writeState();
}

void Model::setSensorType(uint8_t type)
{
    auto lk = lock();
    // Changes the first mouse only; Mouse2 keeps its memory.
    mouse_.sensorType = type;
    writeState();
}

void Model::setLogoLedWorks(bool works)
{
    auto lk = lock();
    // Like the environment setting: working stores 0, broken 1.
    mouse_.ledInstruct[0][0] = works ? 0 : 1;
    writeState();
}

void Model::setDpiStageCount(uint8_t count)
{
    auto lk = lock();
    mouse_.dpiStageCount = count;
    writeState();
}

void Model::setFirmwareVersion(uint8_t major, uint8_t minor)
{
    auto lk = lock();
    keyboard_.firmwareVersion = {major, minor};
    writeState();
}

} // namespace r8sim::detail
