/*
 * Runs the device check and the watch of the notification interface. chkDeviceIsEnCode opens the
 * link, sends random bytes with command 00H and expects them back, and retries once after an I/O
 * failure. On failure it either falls back to demo mode or reports why the device could not be
 * opened. Watches run on their own threads. A stopped watch is moved to the retired list and
 * joined once it has finished, or all at once in the destructor. The shared hidHandle2 and
 * isWatching are cleared only by whichever watch still owns the handle.
 */
#include "supervision.h"

#include "link_flags.h"

#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>
#include <hidapi.h>

#include <cerrno>

namespace {

// Why the interface at path could not be opened: a hidraw node without a udev rule granting
// access, or one the system holds.
Supervision::OpenProblem openProblemAt(const QString& path)
{
    if (path.isEmpty()) {
        return Supervision::OpenProblem::None;
    }
    // Cleared first so that a stale errno from an earlier call cannot be read as this open's
    // failure.
    errno = 0;
    hid_device* handle = hid_open_path(path.toLatin1().constData());
    // An open that succeeds shows there is no open problem, so the handle is closed at once.
    if (handle) {
        hid_close(handle);
        return Supervision::OpenProblem::None;
    }
    if (errno == EACCES || errno == EPERM) {
        return Supervision::OpenProblem::Denied;
    }
    // Any other failure reason is reported as None, which makes the caller leave the path out.
    return errno == EBUSY ? Supervision::OpenProblem::Busy : Supervision::OpenProblem::None;
}

bool isReadyReport(const uchar* report, int n)
{
    // Only an exact 4-byte report 04 04 00 00 counts; longer reports with the same start do not.
    return n == 4 && report[0] == 0x04 && report[1] == 0x04 && report[2] == 0 && report[3] == 0;
}

} // namespace

Supervision::Supervision(HidTransport& transport, CommandExchange& exchange)
    : apConfigPath(r8::kApConfigPath), transport(transport), exchange(exchange)
{
}

Supervision::~Supervision()
{
    stopWatch();
    reapWatches(true);
}

bool Supervision::exchangeSecrecyCode(uchar (&bytes)[4])
{
    // The four bytes are padded with two zeros to fill the command's six parameter bytes.
    const auto answer = exchange.get(0x00, {bytes[0], bytes[1], bytes[2], bytes[3], 0, 0},
                                     CommandExchange::Report{}, nullptr, 0, false, "cmd Failed 00");
    if (!answer.taken) {
        return false;
    }
    // The echoed bytes sit at ack[2..5]. They are copied even when the answer is not ok, but never
    // when nothing was taken.
    for (int i = 0; i < 4; ++i) {
        bytes[i] = answer.ack[2 + i];
    }
    return answer.ok;
}

void Supervision::swichCurDevice(uint did)
{
    // The watch is restarted only on a device change; watchWhileConnected afterwards stops it
    // again if the check failed.
    if (int(did) != transport.curDid.load()) {
        transport.curDid.store(int(did));
        startWatch(int(did));
    }
    chkDeviceIsEnCode();
    watchWhileConnected();
}

void Supervision::watchWhileConnected()
{
    const int did = transport.curDid.load();
    if (!r8::isConnected.load() || r8::isDemoMode.load()) {
        stopWatch();
        return;
    }
    // A finished or removed watch counts as not running, so it is replaced.
    if (isWatchRunning() && watch->did == did) {
        return;
    }
    startWatch(did);
}

bool Supervision::isWatchRunning() const
{
    return watch && !watch->finished.load() && !watch->removed.load();
}

void Supervision::openLink(int did)
{
    const HidDevice entry = transport.devices.at(did);
    // A watch for another device, another notification path, or one that has ended is stopped
    // before it can be reused.
    if (watch && (watch->did != did || watch->path != entry.path2 || watch->finished.load() ||
                  watch->removed.load())) {
        stopWatch();
    }
    // When the transport does not become idle, the command interface is left as it is.
    if (transport.waitHidIdle()) {
        // Kept when discovery found the same node again; reopened when another one holds it.
        if (transport.openCommandPath() != entry.path) {
            transport.openHidDevice(did);
        }
        transport.releaseIdle();
    }
    if (!watch && !entry.path2.isEmpty()) {
        startWatch(did);
    }
}

void Supervision::closeLink()
{
    stopWatch();
    transport.closeCommandInterface();
}

// Sends four random bytes with 00H: 1 when they came back unchanged, 0 when other bytes came
// back, -1 when no answer was read.
int Supervision::handshake()
{
    // Seeded with the current second, so two handshakes within the same second send the same
    // bytes.
    QRandomGenerator rng(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
    uchar challenge[4];
    for (uchar& b : challenge) {
        b = static_cast<uchar>(rng.generate() & 0xFF);
    }
    uchar answer[4] = {challenge[0], challenge[1], challenge[2], challenge[3]};
    if (!exchangeSecrecyCode(answer)) {
        return -1;
    }
    return std::equal(std::begin(answer), std::end(answer), std::begin(challenge)) ? 1 : 0;
}

bool Supervision::chkDeviceIsEnCode()
{
    const int did = transport.curDid.load();
    const QString codeText = r8::loadSecrecyCode(did, apConfigPath);
    // A failed open forgets the path, so it is taken before the exchange.
    const QString path = transport.devices.path(did, DeviceList::Iface::Command);

    openLink(did);
    const int ioFailures = transport.ioFailures.load();
    int result = handshake();
    // The retry runs only when no answer came back, an I/O failure was counted during this
    // handshake, and the command path is still listed.
    if (result < 0 && transport.ioFailures.load() != ioFailures &&
        !transport.devices.path(did, DeviceList::Iface::Command).isEmpty()) {
        // The node kept open may belong to an attachment that has gone while its path came
        // back with the device: open it anew and ask once more.
        closeLink();
        openLink(did);
        result = handshake();
    }
    if (result > 0) {
        qDebug().noquote() << "Device Connect";
        r8::isConnected.store(true);
        return true;
    }
    qDebug().noquote() << "Device Error";
    r8::isConnected.store(false);
    closeLink(); // a device that does not answer is left to others
    if (codeText == r8::kDemoCode) {
        r8::isDemoMode.store(true);
        r8::isConnected.store(true);
        r8::isEncode.store(false);
        return true;
    }
    if (notDetected) {
        const OpenProblem problem = openProblemAt(path);
        // The path is passed only with a Denied or Busy problem; otherwise the name comes with an
        // empty path.
        notDetected(transport.devices.at(did).name, problem == OpenProblem::None ? QString() : path,
                    problem);
    }
    return false;
}

void Supervision::startWatch(int did)
{
    // At most one watch is live: any current one is retired before the new file is opened.
    stopWatch();
    const QString path2 = transport.devices.path(did, DeviceList::Iface::Notification);
    hid_device* handle = transport.openHidDevice2(did);
    // When the open fails there is no watch, and isWatching stays cleared from stopWatch.
    if (!handle) {
        return;
    }
    auto w = std::make_unique<Watch>();
    w->did = did;
    w->path = path2;
    transport.isWatching.store(true);
    transport.hidHandle2.store(handle);
    Watch* raw = w.get();
    // The raw pointer stays valid because a Watch leaves retired only after its thread has been
    // joined.
    w->thread = std::thread([this, raw, did, handle] {
        watchLoop(did, handle, raw->stop, &raw->removed);
        raw->finished.store(true);
    });
    watch = std::move(w);
}

void Supervision::stopWatch()
{
    // Clearing isWatching also ends any loop run by watchDevice on another thread.
    transport.isWatching.store(false);
    if (watch) {
        watch->stop.store(true);
        retired.push_back(std::move(watch));
    }
    reapWatches(false);
}

void Supervision::reapWatches(bool wait)
{
    for (auto it = retired.begin(); it != retired.end();) {
        // With wait set, unfinished threads are joined too, each after at most its current read.
        if (wait || (*it)->finished.load()) {
            if ((*it)->thread.joinable()) {
                (*it)->thread.join();
            }
            it = retired.erase(it);
        } else {
            ++it;
        }
    }
}

void Supervision::watchDevice(int did)
{
    hid_device* handle = transport.openHidDevice2(did);
    if (!handle) {
        if (!transport.devices.path(did, DeviceList::Iface::Notification).isEmpty()) {
            qDebug().noquote() << "Device removed";
        }
        transport.isWatching.store(false);
        return;
    }
    // A stop flag that is never set: only a cleared isWatching or a failed read ends this loop.
    const std::atomic<bool> never{false};
    watchLoop(did, handle, never);
}

void Supervision::watchLoop(int did, hid_device* handle, const std::atomic<bool>& stop,
                            std::atomic<bool>* removed)
{
    const QString path2 = transport.devices.path(did, DeviceList::Iface::Notification);
    // The path and list generation seen at the start go to clearPath rather than whatever a later
    // discovery holds.
    const quint64 list = transport.devices.generation();
    while (!stop.load() && transport.isWatching.load()) {
        uchar report[65] = {};
        const int n =
            transport.readNotification(did, handle, report, sizeof report, watchReadTimeoutMs);
        // A read ended by stopping leaves removed, the listed path and the command interface
        // alone.
        if (n < 0 && stop.load()) {
            break; // a stopped watch leaves the device's state to its successor
        }
        if (n < 0) {
            if (removed) {
                removed->store(true);
            }
            qDebug().noquote() << "Device removed";
            transport.devices.clearPath(did, DeviceList::Iface::Notification, path2, list);
            hid_device* mine = handle;
            // The shared handle and isWatching are cleared only while the handle is still this
            // watch's, so a successor's are kept.
            if (transport.hidHandle2.compare_exchange_strong(mine, nullptr)) {
                transport.isWatching.store(false);
            }
            hid_close(handle);
            // The command interface went with the device: close it before anyone reads it.
            transport.closeCommandInterface();
            return;
        }
        if (isReadyReport(report, n)) {
            transport.isReady.store(true);
        }
    }
    // The same ownership check on a normal end: the handle is closed here in every case, but a
    // successor's shared handle stays.
    hid_device* mine = handle;
    transport.hidHandle2.compare_exchange_strong(mine, nullptr);
    hid_close(handle);
}
