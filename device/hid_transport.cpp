#include "hid_transport.h"

#include "link_flags.h"
#include "scrambler.h"

#include <QCoreApplication>
#include <QThread>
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

bool HidTransport::waitHidIdle()
{
    for (int round = 0; round < r8::kIdlePollRounds; ++round) {
        bool idle = true;
        if (isIdle.compare_exchange_strong(idle, false, std::memory_order_acquire)) {
            return true;
        }
        QThread::msleep(r8::kIdlePollMs);
        if (QCoreApplication::instance()) {
            QCoreApplication::processEvents();
        }
    }
    return false;
}

void HidTransport::releaseIdle()
{
    isIdle.store(true, std::memory_order_release);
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
    if (!openHidDevice(did) || hid_send_feature_report(hidHandle, cmdBuf, kCommandReportSize) < 0) {
        return fail();
    }
    if (waitReady) {
        waitDeviceReady();
    }
    if (dataLen <= 0) {
        closeCommandHandle();
        releaseIdle();
        return true;
    }
    const int reportLength = devices.at(did).reportLength;
    for (const std::vector<uchar>& report : r8::bulkOutputReports(dataBuf, dataLen, reportLength)) {
        if (!openHidDevice(did) || hid_write(hidHandle, report.data(), report.size()) < 0) {
            return fail();
        }
        QThread::msleep(kBulkPauseMs);
    }
    if (waitReady) {
        waitDeviceReady();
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
