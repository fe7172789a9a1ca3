#pragma once

#include "device_list.h"
#include "pool_tasks.h"

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

struct hid_device_;
using hid_device = hid_device_;
using uchar = unsigned char;

namespace r8 {

// The protocol's mandated waits.
inline constexpr int kIdleWaitMs = 255 * 8;     // a token held longer drops the command
inline constexpr int kReadyPeriodMs = 64;       // one period of the ready wait
inline constexpr int kBulkPauseMs = 8;          // after each bulk output report
inline constexpr int kBulkReadTimeoutMs = 1000; // a device that stops sending ends the read
inline constexpr int kCommandReportSize = 9;
inline constexpr int kDataBufSize = 512;

// Splits dataLen bytes into bulk output reports of reportLength + 1 bytes: report id 0, the
// next chunk (dataLen itself when shorter than a report), zero padding.
std::vector<std::vector<uchar>> bulkOutputReports(const uchar* data, int dataLen, int reportLength);

} // namespace r8

// Tells the threads waiting for the token that it came back. Emitted by whichever thread
// returns the token; a waiter on the GUI thread receives it through its event loop.
class TokenReturned : public QObject {
    Q_OBJECT
signals:
    void returned();
};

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

    // Claims the token, waiting up to about 2 s for it. On the GUI thread the wait handles
    // events, so scene handlers (and further commands) run meanwhile; the thread that returns
    // the token wakes the waiters at once.
    bool waitHidIdle();
    void releaseIdle();

    // Sends cmdBuf, then dataLen bytes of dataBuf; returns the token. Runs on a pool thread.
    bool hidWrite(int dataLen, bool waitReady);
    // Sends cmdBuf, reads ackBuf, then dataLen bytes into dataBuf; returns the token.
    bool hidRead(int dataLen);
    // As hidRead, but keeps the token so the caller can copy the answer out first.
    bool hidReadHoldingToken(int dataLen);
    void waitDeviceReady();
    // The same wait, for a caller that cleared isReady before the device could report.
    void waitDeviceReadyArmed();

    // Starts hidWrite on the global thread pool. The caller holds the token.
    void startWrite(int dataLen, bool waitReady);
    // When set, a started write goes to it instead of the device (the command report before
    // scrambling, and its data), and the token comes back at once: r8ctl's dry run.
    std::function<void(const uchar* report, const uchar* data, int dataLen)> writeInstead;
    // Waits until a started write has finished (shutdown, tests).
    void waitForPendingWrite();

private:
    bool claimIdle();
    bool waitIdleHandlingEvents(QDeadlineTimer deadline);
    bool waitIdleBlocking(QDeadlineTimer deadline);
    hid_device* openInterface(int did, DeviceList::Iface iface, hid_device*& handle);
    bool closeOnFailure(); // closes the handle, keeps the token
    bool fail();           // closes the handle, returns the token
    void closeCommandHandle();

    PoolTasks writes;
    TokenReturned tokenReturned;
    std::mutex idleMutex;
    std::condition_variable idleChanged;
};
