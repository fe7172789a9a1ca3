#include "model.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <type_traits>
#include <unistd.h>

// The model's lock and waits, its input queues, and the shared mode (R8SIM_SHARED): every
// process holds a copy of the devices' state, brought in from the shared image when it takes
// the lock and written back when it releases it; the open files' queues live in the shared
// file itself, so a report reaches the files of every process directly.

namespace r8sim::detail {

namespace {

constexpr size_t sharedViolations = 200; // the newest ones the shared image keeps
constexpr size_t violationLength = 300;

bool isMouseDevice(Device d)
{
    return d == Device::Mouse || d == Device::Mouse2;
}

// Appends the state's fields to an image.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    template <typename T> void operator()(const T& v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        out_.insert(out_.end(), p, p + sizeof v);
    }
    void operator()(const std::vector<uint8_t>& v)
    {
        (*this)(static_cast<uint32_t>(v.size()));
        out_.insert(out_.end(), v.begin(), v.end());
    }
    void operator()(const std::string& v)
    {
        (*this)(static_cast<uint32_t>(v.size()));
        out_.insert(out_.end(), v.begin(), v.end());
    }
    void operator()(const std::map<uint8_t, Rgb>& v)
    {
        (*this)(static_cast<uint32_t>(v.size()));
        for (const auto& [key, rgb] : v) {
            (*this)(key);
            (*this)(rgb);
        }
    }
    void operator()(const std::vector<std::string>& v)
    {
        const size_t first = v.size() > sharedViolations ? v.size() - sharedViolations : 0;
        (*this)(static_cast<uint32_t>(v.size() - first));
        for (size_t i = first; i < v.size(); ++i) {
            (*this)(v[i].substr(0, violationLength));
        }
    }

private:
    std::vector<uint8_t>& out_;
};

// Reads the fields back in the same order; ok() is false once the image ran short.
class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), end_(p + n) {}
    bool ok() const { return ok_; }
    template <typename T> void operator()(T& v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (take(sizeof v)) {
            std::memcpy(&v, p_ - sizeof v, sizeof v);
        }
    }
    void operator()(std::vector<uint8_t>& v)
    {
        const uint32_t n = size();
        if (take(n)) {
            v.assign(p_ - n, p_);
        }
    }
    void operator()(std::string& v)
    {
        const uint32_t n = size();
        if (take(n)) {
            v.assign(reinterpret_cast<const char*>(p_ - n), n);
        }
    }
    void operator()(std::map<uint8_t, Rgb>& v)
    {
        v.clear();
        for (uint32_t i = size(); i > 0 && ok_; --i) {
            uint8_t key = 0;
            Rgb rgb{};
            (*this)(key);
            (*this)(rgb);
            v[key] = rgb;
        }
    }
    void operator()(std::vector<std::string>& v)
    {
        v.clear();
        for (uint32_t i = size(); i > 0 && ok_; --i) {
            (*this)(v.emplace_back());
        }
    }

private:
    uint32_t size()
    {
        uint32_t n = 0;
        (*this)(n);
        return ok_ ? n : 0;
    }
    bool take(size_t n)
    {
        if (!ok_ || static_cast<size_t>(end_ - p_) < n) {
            ok_ = false;
            return false;
        }
        p_ += n;
        return true;
    }
    const uint8_t* p_;
    const uint8_t* end_;
    bool ok_ = true;
};

template <typename Archive, typename M> void visitMouse(Archive& ar, M& m)
{
    ar(m.reportRate);
    ar(m.sensorType);
    ar(m.option1);
    ar(m.option2);
    ar(m.sensitivity);
    ar(m.ledInstruct);
    ar(m.dpiStage);
    ar(m.dpiStageCount);
    ar(m.dpiCodes);
    ar(m.ledEffect);
    ar(m.ledOption1);
    ar(m.ledOption2);
    ar(m.colorTable0);
    ar(m.colorTable1);
    ar(m.colorTable2);
    ar(m.keyMatrix);
    ar(m.macros);
}

template <typename Archive, typename K> void visitKeyboard(Archive& ar, K& k)
{
    ar(k.reportRate);
    ar(k.options);
    ar(k.sensitivity);
    ar(k.profile);
    ar(k.indicatorEffect);
    ar(k.indicatorFrequency);
    ar(k.ledType);
    ar(k.mode);
    ar(k.keyMatrix);
    ar(k.keyOnOff);
    ar(k.macros);
    ar(k.pictures);
    ar(k.pictureOptions);
    ar(k.colors);
    ar(k.firmwareVersion);
}

// A process that has ended; one still running (or of another user) is alive.
bool ended(int32_t pid)
{
    return kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

// Everything the devices are, in a fixed order. What a process keeps for itself (its handles,
// wire log, command list, extra listings) is not part of it.
template <typename Archive> void Model::visitState(Archive& ar)
{
    ar(generations_);
    ar(order_);
    ar(openLockUntil_);
    for (DeviceState& s : devs_) {
        ar(s.attached);
        ar(s.generation);
        ar(s.order);
        ar(s.code);
        ar(s.fault);
        ar(s.writesSinceFault);
        ar(s.answer);
        ar(s.answerPlain);
        ar(s.previousAnswer);
        ar(s.previousPlain);
        ar(s.staleAnswerDue);
        ar(s.outActive);
        ar(s.outExpected);
        ar(s.outData);
        ar(s.outBlock);
        ar(s.outCode);
        ar(s.outOwner);
        ar(s.commander);
        for (Node& n : s.nodes) {
            ar(n.minor);
            ar(n.lastPath);
            ar(n.openFiles);
            ar(n.deafUntil);
            ar(n.lastMotion);
        }
    }
    visitMouse(ar, mouse_);
    visitMouse(ar, mouse2_);
    visitKeyboard(ar, keyboard_);
    ar(violations_);
    ar(devicesFile_);
    ar(faultFile_);
    ar(faultFileContent_);
}

// --- the lock and the waits ------------------------------------------------------------------

void Model::Mutex::lock()
{
    m_.local_.lock();
    if (m_.shared_ != nullptr) {
        const bool ownerDied = m_.shared_->lock();
        m_.sharedHeld_ = true;
        if (ownerDied) {
            m_.warn("a process ended holding the shared state; going on from its last state");
        }
        m_.loadShared(ownerDied);
    }
}

void Model::Mutex::unlock()
{
    if (m_.sharedHeld_) {
        m_.storeShared();
        m_.sharedHeld_ = false;
        m_.shared_->unlock();
    }
    m_.local_.unlock();
}

void Model::wakeAll()
{
    futexWakeAll(changes_);
    if (shared_ != nullptr) {
        futexWakeAll(shared_->header().changes);
    }
}

void Model::waitLocked(Lock& lk, std::optional<Clock::time_point> until)
{
    // Read under the lock: whoever changes anything afterwards bumps it, and the wait then
    // returns at once.
    std::atomic<uint32_t>& word = shared_ != nullptr ? shared_->header().changes : changes_;
    const uint32_t seen = word.load();
    lk.unlock();
    futexWait(word, seen, until);
    lk.lock();
}

// --- input queues ----------------------------------------------------------------------------

SharedFile* Model::sharedFile(const hid_device* h)
{
    if (shared_ == nullptr || h->slot < 0 || h->session != session_) {
        return nullptr;
    }
    SharedFile& f = shared_->header().files[h->slot];
    return f.pid == getpid() ? &f : nullptr;
}

bool Model::hasInput(const hid_device* h) const
{
    if (h->slot < 0) {
        return !h->queue.empty();
    }
    const SharedFile* f = const_cast<Model*>(this)->sharedFile(h);
    return f != nullptr && f->count > 0;
}

std::vector<uint8_t> Model::popInput(hid_device* h)
{
    if (h->slot < 0) {
        std::vector<uint8_t> report = std::move(h->queue.front());
        h->queue.pop_front();
        return report;
    }
    SharedFile* f = sharedFile(h);
    if (f == nullptr || f->count == 0) {
        return {};
    }
    const SharedFile::Report& r = f->reports[f->head];
    std::vector<uint8_t> report(r.bytes, r.bytes + r.size);
    f->head = static_cast<uint32_t>((f->head + 1) % queueDepth);
    --f->count;
    return report;
}

// --- shared mode -----------------------------------------------------------------------------

bool Model::joinSharedLocked(const std::string& path)
{
    SharedRegion* region = SharedRegion::open(path, [this](const std::string& w) { warn(w); });
    if (region == nullptr) {
        return false;
    }
    shared_ = region;
    const bool ownerDied = region->lock();
    sharedHeld_ = true;
    if (ownerDied) {
        warn("a process ended holding the shared state; going on from its last state");
    }
    ++session_; // files opened before belong to devices of this process's own
    lastImage_.clear();
    wakeAll();
    SharedHeader& h = region->header();
    if (h.initialised != 0) {
        loadShared(true);
        return true;
    }
    h.initialised = 1; // this process configures the devices; they are stored on unlocking
    loadedVersion_ = h.imageVersion;
    return false;
}

void Model::leaveSharedLocked()
{
    for (hid_device* h : handles_) {
        if (sharedFile(h) != nullptr) {
            if (Node* n = liveNode(h)) {
                --n->openFiles;
            }
            releaseSharedSlot(h);
        }
    }
    storeShared();
    wakeAll(); // waits on the shared word end and find their handles dead
    sharedHeld_ = false;
    shared_->unlock();
    shared_ = nullptr; // the mapping stays: a call of another thread may still wait on it
    ++session_;
    lastImage_.clear();
}

std::vector<uint8_t> Model::encodeState()
{
    std::vector<uint8_t> image;
    image.reserve(lastImage_.size());
    Writer w(image);
    visitState(w);
    return image;
}

bool Model::decodeState(const std::vector<uint8_t>& image)
{
    Reader r(image.data(), image.size());
    visitState(r);
    return r.ok();
}

void Model::loadShared(bool force)
{
    SharedHeader& h = shared_->header();
    if (!force && h.imageVersion == loadedVersion_) {
        return;
    }
    loadedVersion_ = h.imageVersion;
    const uint32_t half = h.current.load() & 1;
    std::vector<uint8_t> image(h.image[half], h.image[half] + h.imageSize[half]);
    if (image.empty()) {
        return; // nothing stored yet
    }
    if (!decodeState(image)) {
        warn("the shared state's image is damaged");
        return;
    }
    lastImage_ = std::move(image);
    const int self = getpid();
    for (DeviceState& s : devs_) {
        if (!s.outActive || s.outOwner != self) {
            s.outCommand.reset(); // another process's command: not in this one's list
        }
    }
}

void Model::storeShared()
{
    std::vector<uint8_t> image = encodeState();
    if (image == lastImage_) {
        return;
    }
    if (image.size() > sharedImageCapacity) {
        warn("the devices' state outgrew the shared image; not shared");
        return;
    }
    // Into the half not in force, which becomes current once whole.
    SharedHeader& h = shared_->header();
    const uint32_t next = (h.current.load() & 1) ^ 1;
    std::memcpy(h.image[next], image.data(), image.size());
    h.imageSize[next] = static_cast<uint32_t>(image.size());
    ++h.imageVersion;
    h.current.store(next);
    loadedVersion_ = h.imageVersion;
    lastImage_ = std::move(image);
}

int Model::takeSharedSlot(hid_device* h)
{
    SharedFile* files = shared_->header().files;
    for (int i = 0; i < sharedFiles; ++i) {
        if (files[i].pid == 0) {
            SharedFile& f = files[i];
            f.pid = getpid();
            f.closed = 0;
            f.dev = static_cast<uint8_t>(h->dev);
            f.iface = static_cast<uint8_t>(h->iface);
            f.generation = h->generation;
            f.head = 0;
            f.count = 0;
            h->slot = i;
            return i;
        }
    }
    return -1;
}

void Model::releaseSharedSlot(hid_device* h)
{
    if (SharedFile* f = sharedFile(h)) {
        f->pid = 0;
        f->count = 0;
    }
    h->slot = -1;
}

void Model::reapDeadFiles(const DeviceState* only, int iface)
{
    const int self = getpid();
    for (SharedFile& f : shared_->header().files) {
        if (f.pid == 0 || f.pid == self || f.dev >= std::size(devs_) ||
            (only != nullptr && (f.dev != static_cast<uint8_t>(only->id) || f.iface != iface))) {
            continue;
        }
        if (!ended(f.pid)) {
            continue;
        }
        DeviceState& s = dev(static_cast<Device>(f.dev));
        if (s.attached && s.generation == f.generation && f.iface < interfaceCount) {
            Node& n = s.nodes[f.iface];
            n.openFiles = std::max(0, n.openFiles - 1);
        }
        f.pid = 0;
        f.count = 0;
    }
}

// Every open file gets its copy. A copy dropped by a full queue is lost traffic only for the
// process whose command it answers (or when no file at all took it): another process that lets
// its queue fill while not talking to the device loses nothing it waits for.
void Model::deliverShared(DeviceState& d, int iface, const std::vector<uint8_t>& report,
                          const char* what, bool counts)
{
    bool lost = false;
    bool full = false;
    bool taken = false;
    for (SharedFile& f : shared_->header().files) {
        if (f.pid == 0 || f.closed != 0 || f.dev != static_cast<uint8_t>(d.id) ||
            f.iface != iface || f.generation != d.generation) {
            continue;
        }
        if (f.count >= queueDepth) {
            lost = lost || f.pid == d.commander;
            full = true;
            continue; // the kernel drops the newest report, the old ones stay
        }
        SharedFile::Report& r = f.reports[(f.head + f.count) % queueDepth];
        r.size = static_cast<uint16_t>(std::min(report.size(), sharedReportBytes));
        std::memcpy(r.bytes, report.data(), r.size);
        ++f.count;
        taken = true;
    }
    if (counts && (lost || (full && !taken))) {
        violate(d.id, std::string(what) + " lost: a full queue on " +
                          (iface == cmdInterface ? "the command interface"
                                                 : "the notification interface") +
                          " dropped it");
    }
}

// --- the data phase --------------------------------------------------------------------------

void Model::applyOutData(DeviceState& s)
{
    if (s.fault.type == FaultType::KeepsOld) {
        return; // taken and acknowledged, then forgotten
    }
    // The command's checks were reported when it came.
    const fw::Violate quiet = [](const std::string&) {};
    const fw::Plan plan = isMouseDevice(s.id) ? fw::runMouse(mouseMemory(s.id), s.outBlock, quiet)
                                              : fw::runKeyboard(keyboard_, s.outBlock, quiet);
    if (plan.applyOut) {
        plan.applyOut(s.outData);
    }
}

} // namespace r8sim::detail
