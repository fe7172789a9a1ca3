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
inline constexpr int kOtherProgramPollMs = 3;   // how often a waiter looks at the device lock
inline constexpr int kReadyPeriodMs = 64;       // one period of the ready wait
inline constexpr int kBulkPauseMs = 8;          // after each bulk output report
inline constexpr int kBulkReadTimeoutMs = 1000; // a device that stops sending ends the read
inline constexpr int kAnswerDeadlineMs = 100;   // a feature answer that never matches fails
inline constexpr int kAnswerRetryMs = 2;        // between reads of an answer not yet in place
inline constexpr int kDrainLimit = 256;         // reports dropped at most before a command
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
//
// Linux gives each open hidraw file its own input queue and loses what arrives while no file
// is open, and a node's first open stalls every node for 50 ms. So the command interface is
// opened once and kept until the device goes, an I/O on it fails or the program ends; stale
// input is drained before each command; and every answer is checked (command code, checksum,
// report length), skipping what does not answer the command.
class HidTransport {
public:
    HidTransport() = default;
    ~HidTransport();
    HidTransport(const HidTransport&) = delete;
    HidTransport& operator=(const HidTransport&) = delete;

    DeviceList devices;
    std::atomic<int> curDid{1};
    hid_device* hidHandle = nullptr; // command interface; used only by the token's holder
    // The notification interface's file of the running watch; the watch alone reads it.
    std::atomic<hid_device*> hidHandle2{nullptr};
    std::atomic<bool> isIdle{true};
    std::atomic<bool> isWatching{false};
    std::atomic<bool> isReady{true};
    // Started writes that failed (device gone, report refused): the caller of a set command
    // never learns the outcome otherwise.
    std::atomic<int> failedWrites{0};
    // Why the last answer that never checked out did not: a device that keeps giving the same
    // unreadable block speaks with another secrecy code; one whose blocks change is damaging
    // them.
    enum class AnswerProblem { None, Unreadable, Damaged };
    std::atomic<AnswerProblem> lastAnswerProblem{AnswerProblem::None};
    // Exchanges that ended on a failed read or write (the command interface was then closed).
    std::atomic<int> ioFailures{0};
    // Ready periods the last ready wait took: 1 when the device reported ready in the first.
    std::atomic<int> lastReadyWaitPeriods{0};
    uchar cmdBuf[r8::kCommandReportSize] = {};
    uchar ackBuf[r8::kCommandReportSize] = {};
    uchar dataBuf[r8::kDataBufSize] = {};

    // The command interface of `did`, opened now if it is not open yet (the token's holder).
    hid_device* openHidDevice(int did);
    // A new file of the notification interface of `did`, for a watch that will own it.
    hid_device* openHidDevice2(int did);
    // Closes the command interface under the token, so no exchange is left reading it. False
    // when the token could not be taken (the holder's exchange then closes it if it fails).
    bool closeCommandInterface();
    // The path the command interface is open on (empty when closed); the token's holder.
    QString openCommandPath() const { return cmdPath; }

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

    // Reads one report from a notification file, traced like every other report.
    int readNotification(int did, hid_device* handle, uchar* buffer, int size, int timeoutMs);

private:
    bool claimIdle();
    bool waitIdleHandlingEvents(QDeadlineTimer deadline);
    bool waitIdleBlocking(QDeadlineTimer deadline);
    hid_device* openChecked(int did, DeviceList::Iface iface);
    bool closeOnFailure(); // closes the handle, keeps the token
    bool fail();           // closes the handle, returns the token
    void closeCommandHandle();
    void drain(int did);
    bool sendCommand(int did);
    // Reads the answer until it answers cmdBuf's command, within the deadline; leaves ackBuf
    // as the caller reads it (unscrambled unless a data phase follows).
    enum class AnswerRead { Ok, IoError, NoMatch };
    AnswerRead readAnswer(int did, const uchar* sentBlock, bool encode, bool dataFollows);
    bool readBulk(int did, int dataLen);

    QString cmdPath; // with hidHandle
    int cmdDid = -1;

    PoolTasks writes;
    TokenReturned tokenReturned;
    std::mutex idleMutex;
    std::condition_variable idleChanged;
};
