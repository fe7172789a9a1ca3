#include "hid_transport.h"

#include "link_flags.h"
#include "scrambler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <hidapi.h>

using r8::kBulkPauseMs;
using r8::kCommandReportSize;

std::vector<std::vector<uchar>> r8::bulkOutputReports(const uchar* data, int dataLen,
                                                      int reportLength)
{
    std::vector<std::vector<uchar>> reports;
    if (dataLen <= 0 || reportLength <= 0) {
        return reports;
    }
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

HidTransport::~HidTransport()
{
    waitForPendingWrite();
    if (hidHandle) {
        hid_close(hidHandle);
    }
}

hid_device* HidTransport::openHidDevice(int did)
{
    return openInterface(did, DeviceList::Iface::Command, hidHandle);
}

hid_device* HidTransport::openHidDevice2(int did)
{
    return openInterface(did, DeviceList::Iface::Notification, hidHandle2);
}

hid_device* HidTransport::openInterface(int did, DeviceList::Iface iface, hid_device*& handle)
{
    const QString path = devices.path(did, iface);
    if (path.isEmpty()) {
        return nullptr;
    }
    if (handle) {
        hid_close(handle);
        handle = nullptr;
    }
    handle = hid_open_path(path.toLatin1().constData());
    if (!handle) {
        devices.clearPath(did, iface, path);
        return nullptr;
    }
    hid_set_nonblocking(handle, 0);
    return handle;
}

bool HidTransport::claimIdle()
{
    bool idle = true;
    return isIdle.compare_exchange_strong(idle, false, std::memory_order_acquire);
}

bool HidTransport::waitHidIdle()
{
    if (claimIdle()) {
        return true;
    }
    const QDeadlineTimer deadline(r8::kIdleWaitMs, Qt::PreciseTimer);
    const QCoreApplication* app = QCoreApplication::instance();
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
        const qint64 left = deadline.remainingTime();
        if (left <= 0) {
            return claimIdle();
        }
        timeout.start(int(left));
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
    std::unique_lock lock(idleMutex);
    return idleChanged.wait_for(lock, std::chrono::nanoseconds(deadline.remainingTimeNSecs()),
                                [this] { return claimIdle(); });
}

void HidTransport::releaseIdle()
{
    {
        std::lock_guard lock(idleMutex);
        isIdle.store(true, std::memory_order_release);
    }
    idleChanged.notify_all();
    emit tokenReturned.returned();
}

void HidTransport::closeCommandHandle()
{
    if (hidHandle) {
        hid_close(hidHandle);
        hidHandle = nullptr;
    }
}

bool HidTransport::closeOnFailure()
{
    closeCommandHandle();
    return false;
}

bool HidTransport::fail()
{
    closeCommandHandle();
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
    QThread::msleep(r8::kReadyPeriodMs);
    if (isReady.load()) {
        return;
    }
    isReady.store(true);
    QThread::msleep(r8::kReadyPeriodMs);
}

bool HidTransport::hidWrite(int dataLen, bool waitReady)
{
    const int did = curDid.load();
    if (!openHidDevice(did) || r8::isDemoMode.load()) {
        return fail();
    }
    if (r8::isEncode.load()) {
        USBDataEncryption(cmdBuf + 1, r8::secrecyCode.bytes().data());
    }
    // The device may report ready as soon as it has the report, before the wait begins.
    isReady.store(false);
    if (!openHidDevice(did) || hid_send_feature_report(hidHandle, cmdBuf, kCommandReportSize) < 0) {
        return fail();
    }
    if (waitReady) {
        waitDeviceReadyArmed();
    }
    if (dataLen <= 0) {
        closeCommandHandle();
        releaseIdle();
        return true;
    }
    const int reportLength = devices.at(did).reportLength;
    const auto reports = r8::bulkOutputReports(dataBuf, dataLen, reportLength);
    for (size_t i = 0; i < reports.size(); ++i) {
        if (i + 1 == reports.size()) {
            isReady.store(false); // the last report completes the data
        }
        if (!openHidDevice(did) || hid_write(hidHandle, reports[i].data(), reports[i].size()) < 0) {
            return fail();
        }
        QThread::msleep(kBulkPauseMs);
    }
    if (waitReady) {
        waitDeviceReadyArmed();
    }
    closeCommandHandle();
    releaseIdle();
    return true;
}

bool HidTransport::hidRead(int dataLen)
{
    const bool ok = hidReadHoldingToken(dataLen);
    releaseIdle();
    return ok;
}

bool HidTransport::hidReadHoldingToken(int dataLen)
{
    const int did = curDid.load();
    if (!openHidDevice(did) || r8::isDemoMode.load()) {
        return closeOnFailure();
    }
    const bool encode = r8::isEncode.load();
    const auto code = r8::secrecyCode.bytes();
    if (encode) {
        USBDataEncryption(cmdBuf + 1, code.data());
    }
    if (!openHidDevice(did) || hid_send_feature_report(hidHandle, cmdBuf, kCommandReportSize) < 0) {
        return closeOnFailure();
    }
    if (!openHidDevice(did) || hid_get_feature_report(hidHandle, ackBuf, kCommandReportSize) < 0) {
        return closeOnFailure();
    }
    if (dataLen <= 0) {
        closeCommandHandle();
        if (encode) {
            USBDataDecipher(ackBuf + 1, code.data());
        }
        return true;
    }
    const int reportLength = devices.at(did).reportLength;
    if (reportLength <= 0) {
        return closeOnFailure();
    }
    const int chunk = std::min(dataLen, reportLength);
    std::vector<uchar> buffer(static_cast<size_t>(reportLength) + 1);
    for (int offset = 0; offset < dataLen; offset += chunk) {
        std::fill(buffer.begin(), buffer.end(), 0);
        // Bounded: a device that stops sending ends the exchange instead of freezing the caller.
        if (!openHidDevice(did) || hid_read_timeout(hidHandle, buffer.data(), buffer.size(),
                                                    r8::kBulkReadTimeoutMs) <= 0) {
            return closeOnFailure();
        }
        const int n = std::min({chunk, dataLen - offset, r8::kDataBufSize - offset});
        std::memcpy(dataBuf + offset, buffer.data(), static_cast<size_t>(n));
    }
    closeCommandHandle();
    return true;
}

void HidTransport::startWrite(int dataLen, bool waitReady)
{
    if (writeInstead) {
        writeInstead(cmdBuf, dataBuf, dataLen);
        releaseIdle();
        return;
    }
    writes.start([this, dataLen, waitReady] {
        if (!hidWrite(dataLen, waitReady)) {
            failedWrites.fetch_add(1);
        }
    });
}

void HidTransport::waitForPendingWrite()
{
    writes.waitForAll();
}
