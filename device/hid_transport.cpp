/*
 * Carries device commands over hidapi. A caller claims the idle token with waitHidIdle and fills
 * cmdBuf (and dataBuf). hidWrite or hidRead then reuses or opens the command handle, drains stale
 * input and sends the 9-byte feature report, scrambled when encoding is on. After that it either
 * pushes bulk output reports or reads back a checked answer followed by bulk input. hidWrite and
 * hidRead end every path in releaseIdle, which frees the cross-process DeviceLock, sets isIdle and
 * wakes both blocking and event-loop waiters. A failed I/O closes the handle and counts in
 * ioFailures, so the next exchange reopens it.
 */
#include "hid_transport.h"

#include "device_lock.h"

#include "link_flags.h"
#include "scrambler.h"
#include "wire_trace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <hidapi.h>

using r8::kBulkPauseMs;
using r8::kCommandReportSize;

// With dataLen 100 and reportLength 64 this gives two 65-byte reports: the first carries bytes
// 0..63, and the second carries bytes 64..99 followed by 28 zeros.
std::vector<std::vector<uchar>> r8::bulkOutputReports(const uchar* data, int dataLen,
                                                      int reportLength)
{
    std::vector<std::vector<uchar>> reports;
    // No data or an unknown report length yields no reports, so hidWrite then sends the command
    // report alone and still succeeds.
    if (dataLen <= 0 || reportLength <= 0) {
        return reports;
    }
    // When dataLen is shorter than a report, one report carries it all; with dataLen 20 and
    // reportLength 64 there is one 65-byte report holding 20 data bytes and 44 zeros.
    const int chunk = std::min(dataLen, reportLength);
    for (int offset = 0; offset < dataLen; offset += chunk) {
        std::vector<uchar> report(static_cast<size_t>(reportLength) + 1, 0);
        // A short last chunk is padded with zeros rather than whatever follows the data.
        const int n = std::min(chunk, dataLen - offset);
        std::memcpy(report.data() + 1, data + offset, static_cast<size_t>(n));
        reports.push_back(std::move(report));
    }
    return reports;
}

namespace {

using Trace = WireTrace;

// An answer block (report bytes 1..8) that answers the sent block: its code byte and checksum
// hold, and the connect command's answer echoes its four bytes (an earlier answer to it would
// pass the other checks).
bool answers(const uchar* block, const uchar* sent)
{
    if (block[0] != sent[0] || r8::commandChecksum(block) != block[7]) {
        return false;
    }
    // Every command other than 0x00 is accepted on its code byte and checksum alone.
    return sent[0] != 0x00 || std::equal(block + 1, block + 5, sent + 1);
}

// Whether the node at `handle` is still the interface discovery found there.
bool isSameDevice(hid_device* handle, const HidDevice& entry, int iface)
{
    const hid_device_info* info = hid_get_device_info(handle);
    if (!info) {
        return true; // a backend that cannot tell: nothing to compare
    }
    // A zero vendor id in the entry skips the vendor and product check, and an unknown interface
    // number on either side (negative) accepts the node.
    if (entry.vid != 0 && (info->vendor_id != entry.vid || info->product_id != entry.pid)) {
        return false;
    }
    return iface < 0 || info->interface_number < 0 || info->interface_number == iface;
}

} // namespace

HidTransport::~HidTransport()
{
    waitForPendingWrite();
    closeCommandHandle();
}

hid_device* HidTransport::openChecked(int did, DeviceList::Iface iface)
{
    // The entry is a local copy, so the path and interface compared below stay those read here
    // even if the list changes meanwhile.
    const HidDevice entry = devices.at(did);
    const bool command = iface == DeviceList::Iface::Command;
    const QString path = command ? entry.path : entry.path2;
    // An interface that discovery found no path for opens nothing, and the list is left as it is.
    if (path.isEmpty()) {
        return nullptr;
    }
    hid_device* handle = hid_open_path(path.toLatin1().constData());
    if (!handle) {
        devices.clearPath(did, iface, path);
        return nullptr;
    }
    // A path can be taken by another device once the first one goes, so the node is checked after
    // opening; a mismatch is treated like a failed open.
    if (!isSameDevice(handle, entry, command ? entry.iface : entry.iface2)) {
        qWarning().noquote() << "Device Error: another device now holds" << path;
        hid_close(handle);
        devices.clearPath(did, iface, path);
        return nullptr;
    }
    hid_set_nonblocking(handle, 0);
    return handle;
}

hid_device* HidTransport::openHidDevice(int did)
{
    const QString path = devices.path(did, DeviceList::Iface::Command);
    // The open handle is reused only for the same device id at the same path; a device that
    // reappears at another path is reopened.
    if (hidHandle && cmdDid == did && cmdPath == path) {
        return hidHandle;
    }
    // Closing first means a failed open leaves hidHandle null and cmdDid at -1, so the next call
    // tries again.
    closeCommandHandle();
    hidHandle = openChecked(did, DeviceList::Iface::Command);
    if (hidHandle) {
        cmdPath = path;
        cmdDid = did;
    }
    return hidHandle;
}

hid_device* HidTransport::openHidDevice2(int did)
{
    // Every call opens a new file that is not stored here; the caller owns it and must close it.
    return openChecked(did, DeviceList::Iface::Notification);
}

bool HidTransport::closeCommandInterface()
{
    // Taking the token first guarantees no exchange is using hidHandle while it is closed.
    if (!waitHidIdle()) {
        return false;
    }
    closeCommandHandle();
    releaseIdle();
    return true;
}

int HidTransport::readNotification(int did, hid_device* handle, uchar* buffer, int size,
                                   int timeoutMs)
{
    // hidapi returns 0 when the timeout passes and a negative value on error; both go back to the
    // caller untraced.
    const int n = hid_read_timeout(handle, buffer, size_t(size), timeoutMs);
    if (n > 0) {
        Trace::instance().record(did, Trace::Iface::Notify, Trace::Kind::Input, buffer, n);
    }
    return n;
}

bool HidTransport::claimIdle()
{
    bool idle = true;
    // The token is taken in two steps: the in-process flag by compare-and-swap, then the
    // cross-process DeviceLock.
    if (!isIdle.compare_exchange_strong(idle, false, std::memory_order_acquire))
        return false;
    // The token is this program's; the mouse must not be another program's at the moment.
    if (!DeviceLock::instance().tryAcquire()) {
        // The flag is put back when the device lock is busy, so isIdle is never left false without
        // a holder.
        isIdle.store(true, std::memory_order_release);
        return false;
    }
    return true;
}

bool HidTransport::waitHidIdle()
{
    if (claimIdle()) {
        return true;
    }
    // The deadline is 255 × 8 = 2040 ms for both wait strategies together.
    const QDeadlineTimer deadline(r8::kIdleWaitMs, Qt::PreciseTimer);
    const QCoreApplication* app = QCoreApplication::instance();
    // Only the GUI thread waits in an event loop. If that wait fails, it falls back to blocking on
    // what is left of the same deadline, which once expired allows one last claim attempt.
    if (app && QThread::currentThread() == app->thread() && waitIdleHandlingEvents(deadline)) {
        return true;
    }
    return waitIdleBlocking(deadline);
}

bool HidTransport::waitIdleHandlingEvents(QDeadlineTimer deadline)
{
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    timeout.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Queued even when the token comes back on this thread: the loop is then running.
    QObject::connect(&tokenReturned, &TokenReturned::returned, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    for (;;) {
        // Each pass sleeps at most 3 ms or until tokenReturned arrives, so a 2040 ms wait makes
        // several hundred claim attempts at most.
        const qint64 left = deadline.remainingTime();
        if (left <= 0) {
            return claimIdle();
        }
        // Another program's exchange ends without a signal here: look again shortly.
        timeout.start(int(std::min<qint64>(left, r8::kOtherProgramPollMs)));
        // A loop that cannot run (the application is quitting) leaves the wait to the caller.
        if (loop.exec() != 0) {
            return false;
        }
        if (claimIdle()) {
            return true;
        }
    }
}

bool HidTransport::waitIdleBlocking(QDeadlineTimer deadline)
{
    // claimIdle runs under idleMutex, and releaseIdle sets isIdle under the same mutex before
    // notify_all, so a return between the check and the sleep is not missed.
    std::unique_lock lock(idleMutex);
    for (;;) {
        const qint64 left = deadline.remainingTimeNSecs();
        // The 3 ms slice covers another program releasing the device lock, which never notifies
        // this condition variable.
        const auto slice = std::chrono::nanoseconds(
            std::min<qint64>(left, qint64(r8::kOtherProgramPollMs) * 1000 * 1000));
        if (idleChanged.wait_for(lock, slice, [this] { return claimIdle(); }))
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

void HidTransport::releaseIdle()
{
    // The device lock is freed before isIdle is set, so a waiter that wins the flag right away
    // finds the lock free.
    DeviceLock::instance().release();
    {
        std::lock_guard lock(idleMutex);
        isIdle.store(true, std::memory_order_release);
    }
    idleChanged.notify_all();
    // The signal is emitted on whatever thread returns the token; the queued connection in
    // waitIdleHandlingEvents delivers it to the GUI thread's waiting loop.
    emit tokenReturned.returned();
}

void HidTransport::closeCommandHandle()
{
    if (hidHandle) {
        hid_close(hidHandle);
        hidHandle = nullptr;
    }
    // The path and id are cleared even without a handle, so openHidDevice's reuse test cannot
    // match a closed interface.
    cmdPath.clear();
    cmdDid = -1;
}

bool HidTransport::closeOnFailure()
{
    ioFailures.fetch_add(1);
    closeCommandHandle();
    return false;
}

bool HidTransport::fail()
{
    // Unlike closeOnFailure, this also returns the token, so hidWrite can end any failed step with
    // it.
    closeOnFailure();
    releaseIdle();
    return false;
}

void HidTransport::waitDeviceReady()
{
    isReady.store(false);
    waitDeviceReadyArmed();
}

void HidTransport::waitDeviceReadyArmed()
{
    // The wait ends after one 64 ms period if a ready report set isReady meanwhile. Otherwise it
    // sets the flag itself and waits a second period, so it never exceeds 128 ms.
    QThread::msleep(r8::kReadyPeriodMs);
    if (isReady.load()) {
        lastReadyWaitPeriods.store(1);
        return;
    }
    isReady.store(true);
    QThread::msleep(r8::kReadyPeriodMs);
    lastReadyWaitPeriods.store(2);
}

// Input left from an earlier exchange (an answer nobody read, motion reports) would be taken
// for this command's answer.
void HidTransport::drain(int did)
{
    // The buffer holds 513 bytes, so any report fits; a zero timeout makes each read return at
    // once when nothing is queued.
    uchar report[r8::kDataBufSize + 1];
    for (int i = 0; i < r8::kDrainLimit; ++i) {
        const int n = hid_read_timeout(hidHandle, report, sizeof report, 0);
        if (n <= 0) {
            return;
        }
        // Dropped reports are still traced, so the trace shows what the drain removed.
        WireTrace::instance().record(did, Trace::Iface::Cmd, Trace::Kind::Input, report, n);
    }
}

bool HidTransport::sendCommand(int did)
{
    // The scrambling works in place on bytes 1..8 and leaves the report id alone; cmdBuf no longer
    // holds the plain command afterwards.
    if (r8::isEncode.load()) {
        USBDataEncryption(cmdBuf + 1, r8::secrecyCode.bytes().data());
    }
    const int sent = hid_send_feature_report(hidHandle, cmdBuf, kCommandReportSize);
    if (sent >= 0) {
        WireTrace::instance().record(did, Trace::Iface::Cmd, Trace::Kind::FeatureOut, cmdBuf,
                                     kCommandReportSize);
    }
    return sent >= 0;
}

bool HidTransport::hidWrite(int dataLen, bool waitReady)
{
    // curDid is read once, so a device switch during the exchange cannot split it across two
    // devices.
    const int did = curDid.load();
    // Demo mode fails like a missing device: it counts an I/O failure and returns the token.
    if (r8::isDemoMode.load() || !openHidDevice(did)) {
        return fail();
    }
    drain(did);
    // The device may report ready as soon as it has the report, before the wait begins.
    isReady.store(false);
    if (!sendCommand(did)) {
        return fail();
    }
    if (waitReady) {
        waitDeviceReadyArmed();
    }
    if (dataLen > 0) {
        // The number of reports depends on the device's report length. For example, 512 bytes with
        // 64-byte reports makes 8 reports and at least 64 ms of pauses.
        const int reportLength = devices.at(did).reportLength;
        const auto reports = r8::bulkOutputReports(dataBuf, dataLen, reportLength);
        for (size_t i = 0; i < reports.size(); ++i) {
            if (i + 1 == reports.size()) {
                isReady.store(false); // the last report completes the data
            }
            if (hid_write(hidHandle, reports[i].data(), reports[i].size()) < 0) {
                return fail();
            }
            WireTrace::instance().record(did, Trace::Iface::Cmd, Trace::Kind::Output,
                                         reports[i].data(), int(reports[i].size()));
            QThread::msleep(kBulkPauseMs);
        }
        if (waitReady) {
            waitDeviceReadyArmed();
        }
    }
    releaseIdle();
    return true;
}

// The token is returned whatever the outcome, so callers that need ackBuf or dataBuf after the
// exchange use hidReadHoldingToken instead.
bool HidTransport::hidRead(int dataLen)
{
    const bool ok = hidReadHoldingToken(dataLen);
    releaseIdle();
    return ok;
}

HidTransport::AnswerRead HidTransport::readAnswer(int did, const uchar* sentBlock, bool encode,
                                                  bool dataFollows)
{
    const uchar code = sentBlock[0];
    const auto secret = r8::secrecyCode.bytes();
    // Reads repeat every 2 ms until a match or 100 ms, which allows roughly 50 reads at most.
    QDeadlineTimer deadline(r8::kAnswerDeadlineMs, Qt::PreciseTimer);
    uchar report[kCommandReportSize];
    uchar first[kCommandReportSize] = {};
    bool haveFirst = false;
    bool allAlike = true;
    for (;;) {
        std::memset(report, 0, sizeof report);
        const int n = hid_get_feature_report(hidHandle, report, kCommandReportSize);
        if (n < 0) {
            return AnswerRead::IoError;
        }
        WireTrace::instance().record(did, Trace::Iface::Cmd, Trace::Kind::FeatureIn, report, n);
        // A device without numbered reports answers the report id 0 and the 8-byte block.
        if (n == kCommandReportSize && report[0] == 0) {
            uchar block[8];
            std::memcpy(block, report + 1, sizeof block);
            // When data follows, the block is first tried as it came; only if that fails is it
            // deciphered. The decipher works on the copy in block, so report stays raw.
            if (dataFollows && answers(block, sentBlock)) {
                lastAnswerProblem.store(AnswerProblem::None);
                // Answers with a data phase come back as they are.
                std::memcpy(ackBuf, report, sizeof report);
                return AnswerRead::Ok;
            }
            if (encode) {
                USBDataDecipher(block, secret.data());
            }
            if (answers(block, sentBlock)) {
                lastAnswerProblem.store(AnswerProblem::None);
                ackBuf[0] = 0;
                std::memcpy(ackBuf + 1, block, sizeof block);
                return AnswerRead::Ok;
            }
        }
        // Each read is compared with the first one. If all reads were identical the failure is
        // Unreadable; if any differed it is Damaged.
        if (!haveFirst) {
            std::memcpy(first, report, sizeof first);
            haveFirst = true;
        } else if (std::memcmp(first, report, sizeof first) != 0) {
            allAlike = false;
        }
        // Not yet this command's answer (or a damaged one): read it again until the deadline.
        if (deadline.hasExpired()) {
            lastAnswerProblem.store(allAlike ? AnswerProblem::Unreadable : AnswerProblem::Damaged);
            qWarning().noquote() << QStringLiteral("Device Error: no valid answer to %1H")
                                        .arg(QString::number(code, 16).toUpper().rightJustified(
                                            2, QLatin1Char('0')));
            // A mismatch keeps the handle open and does not count in ioFailures; only I/O errors
            // do.
            return AnswerRead::NoMatch;
        }
        QThread::msleep(r8::kAnswerRetryMs);
    }
}

bool HidTransport::readBulk(int did, int dataLen)
{
    const int reportLength = devices.at(did).reportLength;
    if (reportLength <= 0) {
        return false;
    }
    // Each chunk has its own 1000 ms deadline. A read counts only when it returns exactly
    // reportLength bytes; timeouts and other reports loop until that deadline.
    const int chunk = std::min(dataLen, reportLength);
    std::vector<uchar> buffer(static_cast<size_t>(reportLength) + 1);
    for (int offset = 0; offset < dataLen; offset += chunk) {
        // Bounded: a device that stops sending ends the exchange instead of freezing the caller.
        const QDeadlineTimer deadline(r8::kBulkReadTimeoutMs, Qt::PreciseTimer);
        int n = 0;
        while (n != reportLength) {
            const qint64 left = deadline.remainingTime();
            if (left <= 0) {
                return false;
            }
            std::fill(buffer.begin(), buffer.end(), 0);
            n = hid_read_timeout(hidHandle, buffer.data(), buffer.size(), int(left));
            if (n < 0) {
                closeOnFailure();
                return false;
            }
            if (n > 0) {
                WireTrace::instance().record(did, Trace::Iface::Cmd, Trace::Kind::Input,
                                             buffer.data(), n);
            }
            // Anything but a whole data report (motion, consumer keys) answers nothing here.
        }
        // The copied length is the chunk, cut to what remains of dataLen and of the 512-byte
        // dataBuf. With dataLen 100 and reportLength 64, the second chunk copies 36 bytes.
        const int take = std::min({chunk, dataLen - offset, r8::kDataBufSize - offset});
        std::memcpy(dataBuf + offset, buffer.data(), static_cast<size_t>(take));
    }
    return true;
}

bool HidTransport::hidReadHoldingToken(int dataLen)
{
    const int did = curDid.load();
    uchar prefill[kCommandReportSize];
    // ackBuf may hold a default answer placed by the caller, which is why it is saved before
    // anything is sent.
    std::memcpy(prefill, ackBuf, sizeof prefill);
    // A failed exchange leaves the caller's pre-fill, never a damaged answer.
    auto failed = [&](bool closeHandle) {
        std::memcpy(ackBuf, prefill, sizeof prefill);
        if (closeHandle) {
            closeOnFailure();
        }
        return false;
    };
    if (r8::isDemoMode.load() || !openHidDevice(did)) {
        return failed(true);
    }
    uchar sentBlock[8];
    std::memcpy(sentBlock, cmdBuf + 1, sizeof sentBlock); // sending scrambles cmdBuf
    const uchar code = sentBlock[0];
    const bool encode = r8::isEncode.load();
    drain(did);
    if (!sendCommand(did)) {
        return failed(true);
    }
    // A positive dataLen tells readAnswer to expect a data phase, which changes how the answer is
    // checked and stored.
    switch (readAnswer(did, sentBlock, encode, dataLen > 0)) {
    case AnswerRead::IoError:
        return failed(true);
    case AnswerRead::NoMatch:
        return failed(false);
    case AnswerRead::Ok:
        break;
    }
    if (dataLen > 0 && !readBulk(did, dataLen)) {
        qWarning().noquote() << QStringLiteral("Device Error: no data for %1H")
                                    .arg(QString::number(code, 16).toUpper().rightJustified(
                                        2, QLatin1Char('0')));
        return failed(false);
    }
    // The token is still held. The caller must copy ackBuf and dataBuf out and then call
    // releaseIdle, as hidRead does.
    return true;
}

void HidTransport::startWrite(int dataLen, bool waitReady)
{
    // The dry-run hook receives cmdBuf before any scrambling, and the token returns at once on the
    // caller's thread.
    if (writeInstead) {
        writeInstead(cmdBuf, dataBuf, dataLen);
        releaseIdle();
        return;
    }
    // On a pool thread hidWrite returns the token itself. A failure is visible only through
    // failedWrites, because the caller has already returned.
    writes.start([this, dataLen, waitReady] {
        if (!hidWrite(dataLen, waitReady)) {
            failedWrites.fetch_add(1);
        }
    });
}

void HidTransport::waitForPendingWrite()
{
    // This waits for every write started through writes, not only the latest one.
    writes.waitForAll();
}
