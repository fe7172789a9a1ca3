#pragma once

#include "device_list.h"
#include "pool_tasks.h"

#include <QList>
#include <atomic>
#include <vector>

struct hid_device_;
using hid_device = hid_device_;
using uchar = unsigned char;

namespace r8 {

// The protocol's mandated waits.
inline constexpr int kIdlePollMs = 8;           // between two looks at the token
inline constexpr int kIdlePollRounds = 255;     // about 2 s in all
inline constexpr int kReadyPeriodMs = 64;       // one period of the ready wait
inline constexpr int kBulkPauseMs = 8;          // after each bulk output report
inline constexpr int kBulkReadTimeoutMs = 1000; // a device that stops sending ends the read
inline constexpr int kCommandReportSize = 9;
inline constexpr int kDataBufSize = 512;

// Splits dataLen bytes into bulk output reports of reportLength + 1 bytes: report id 0, the
// next chunk (dataLen itself when shorter than a report), zero padding.
std::vector<std::vector<uchar>> bulkOutputReports(const uchar* data, int dataLen, int reportLength);

} // namespace r8

// The transport under every device command: one command report as a feature report on the
// command interface, an answer read back for reads, and bulk reports for data. The token
// `isIdle` hands `cmdBuf`, `ackBuf` and `dataBuf` from the GUI thread that claims it to the
// thread that runs the exchange; the exchange always returns it.
class HidTransport {
public:
    HidTransport() = default;
    ~HidTransport();
    HidTransport(const HidTransport&) = delete;
    HidTransport& operator=(const HidTransport&) = delete;

    DeviceList devices;
    std::atomic<int> curDid{1};
    hid_device* hidHandle = nullptr;  // command interface; used only by the token's holder
    hid_device* hidHandle2 = nullptr; // notification interface; used only by the watch
    std::atomic<bool> isIdle{true};
    std::atomic<bool> isWatching{false};
    std::atomic<bool> isReady{true};
    // Started writes that failed (device gone, report refused): the caller of a set command
    // never learns the outcome otherwise.
    std::atomic<int> failedWrites{0};
    uchar cmdBuf[r8::kCommandReportSize] = {};
    uchar ackBuf[r8::kCommandReportSize] = {};
    uchar dataBuf[r8::kDataBufSize] = {};

    hid_device* openHidDevice(int did);
    hid_device* openHidDevice2(int did);

    // Claims the token: up to 255 looks, 8 ms apart, processing pending GUI events between.
    bool waitHidIdle();
    void releaseIdle();

    // Sends cmdBuf, then dataLen bytes of dataBuf; returns the token. Runs on a pool thread.
    bool hidWrite(int dataLen, bool waitReady);
    // Sends cmdBuf, reads ackBuf, then dataLen bytes into dataBuf; returns the token.
    bool hidRead(int dataLen);
    // As hidRead, but keeps the token so the caller can copy the answer out first.
    bool hidReadHoldingToken(int dataLen);
    void waitDeviceReady();

    // Starts hidWrite on the global thread pool. The caller holds the token.
    void startWrite(int dataLen, bool waitReady);
    // Waits until a started write has finished (shutdown, tests).
    void waitForPendingWrite();

private:
    hid_device* openInterface(int did, DeviceList::Iface iface, hid_device*& handle);
    bool closeOnFailure(); // closes the handle, keeps the token
    bool fail();           // closes the handle, returns the token
    void closeCommandHandle();

    PoolTasks writes;
};
