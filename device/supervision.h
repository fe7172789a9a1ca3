#pragma once

#include "command_exchange.h"
#include "hid_transport.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Decides whether the program is talking to a device: loads the device's secrecy code, runs
// the challenge-and-echo handshake (command 00H with four random bytes), falls back to demo
// mode when the demo code is configured, and watches the notification interface for ready
// reports while a device is connected, so that each ready wait ends as soon as the device is
// ready.
class Supervision {
public:
    Supervision(HidTransport& transport, CommandExchange& exchange);
    ~Supervision();

    // Where the secrecy codes are read from.
    QString apConfigPath;
    // Why an attached device could not be opened.
    enum class OpenProblem { None, Denied, Busy };
    // Called when the handshake fails outside demo mode, with the device's product name and,
    // when the device is attached but could not be opened, its interface's path and why; the
    // main window tells the user.
    std::function<void(const QString& name, const QString& path, OpenProblem problem)> notDetected;
    // How long one read of the watch waits: stopping never waits for it, but the end of the
    // program does (r8ctl takes a short one).
    int watchReadTimeoutMs = 500;

    // Makes `did` current and connects; the watch then runs while the device is connected.
    void swichCurDevice(uint did);
    // Returns whether the program may talk to the device (connected or demo).
    bool chkDeviceIsEnCode();
    // The watch runs on a thread of its own with a file of the notification interface that it
    // alone reads (a pool thread blocked in its reads would hold back the writes). Stopping
    // does not wait: the stopped watch closes its file after its current read and is joined
    // later, so the GUI thread is never held by it.
    void startWatch(int did);
    void stopWatch();
    // Runs a watch on the calling thread until isWatching is cleared or the device goes.
    void watchDevice(int did);
    // Keeps the watch running on the current device while it is connected (not in demo
    // mode), and stops it otherwise.
    void watchWhileConnected();
    bool isWatchRunning() const;
    // Opens what a device check needs before the handshake: the command interface (kept when
    // it is still the discovered one) and a running watch, so the first ready report is seen.
    void openLink(int did);
    // Stops the watch and closes the command interface under the token.
    void closeLink();

    // Sends four bytes with 00H and replaces them with the answer. True only when the exchange
    // really took place: a command that was not sent never counts as answered.
    bool exchangeSecrecyCode(uchar (&bytes)[4]);

private:
    struct Watch {
        std::thread thread;
        std::atomic<bool> stop{false};
        std::atomic<bool> finished{false};
        std::atomic<bool> removed{false}; // its read failed: the device went
        int did = -1;
        QString path;
    };
    void watchLoop(int did, hid_device* handle, const std::atomic<bool>& stop,
                   std::atomic<bool>* removed = nullptr);
    void reapWatches(bool wait);
    int handshake();

    HidTransport& transport;
    CommandExchange& exchange;
    std::unique_ptr<Watch> watch;                // GUI thread only
    std::vector<std::unique_ptr<Watch>> retired; // stopped, maybe still in their last read
};

namespace r8 {
inline const QString kDemoCode = QStringLiteral("k-travol");
inline constexpr int kWatchReadTimeoutMs = 500;
} // namespace r8
