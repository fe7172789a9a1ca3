#pragma once

#include "command_exchange.h"
#include "hid_transport.h"

#include <QString>
#include <atomic>
#include <functional>
#include <thread>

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
    // Called when the handshake fails outside demo mode, with the device's product name and,
    // when the device is attached but this user may not open it, its interface's path; the main
    // window tells the user and closes.
    std::function<void(const QString& name, const QString& deniedPath)> notDetected;

    // Makes `did` current and connects; the watch then runs while the device is connected.
    void swichCurDevice(uint did);
    // Returns whether the program may talk to the device (connected or demo).
    bool chkDeviceIsEnCode();
    // The watch runs on a thread of its own: a pool thread blocked in its reads would hold
    // back the writes. Stopping waits for it, at most one read period.
    void startWatch(int did);
    void stopWatch();
    void watchDevice(int did);
    // Keeps the watch running on the current device while it is connected (not in demo
    // mode), and stops it otherwise.
    void watchWhileConnected();
    bool isWatchRunning() const { return watchRunning.load(); }

    // Sends four bytes with 00H and replaces them with the answer. True only when the exchange
    // really took place: a command that was not sent never counts as answered.
    bool exchangeSecrecyCode(uchar (&bytes)[4]);

private:
    HidTransport& transport;
    CommandExchange& exchange;
    std::thread watchThread;
    std::atomic<bool> watchRunning{false};
    int watchedDid = -1; // GUI thread only
};

namespace r8 {
inline const QString kDemoCode = QStringLiteral("k-travol");
inline constexpr int kWatchReadTimeoutMs = 500;
} // namespace r8
