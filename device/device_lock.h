#pragma once

#include <QString>

#include <mutex>

// Keeps two programs (the window, r8ctl, the agent) from talking to the mouse at the same
// moment. Linux gives every open hidraw file a copy of each input report, so two programs whose
// exchanges overlap read each other's answers; the lock makes every exchange, and any longer
// run of them a program holds on purpose, one program's alone.
//
// The lock is a kernel file lock (flock on Linux, LockFileEx on Windows): it goes with the
// process that dies holding it. Within a process it is counted, so the transport's token and a
// longer hold nest on any thread.
class DeviceLock {
public:
    // The lock every program of the user shares.
    static DeviceLock& instance();
    explicit DeviceLock(QString path);
    ~DeviceLock();
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    // Takes the lock without waiting: false when another program holds it.
    bool tryAcquire();
    // Takes it, waiting up to timeoutMs for another program to let go.
    bool acquire(int timeoutMs);
    void release();
    bool isHeld() const;
    QString path() const { return path_; }

    // Held for a scope (a save and its read-back, one r8ctl command, a profile switch).
    class Hold {
    public:
        explicit Hold(int timeoutMs = 5000, DeviceLock& lock = instance())
            : lock(lock), held(lock.acquire(timeoutMs))
        {
        }
        ~Hold()
        {
            if (held)
                lock.release();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        // False when another program kept the mouse for the whole wait.
        bool ok() const { return held; }

    private:
        DeviceLock& lock;
        bool held;
    };

    // $XDG_RUNTIME_DIR/r8config-device.lock, else one per user in the temporary folder;
    // R8_DEVICE_LOCK names another file.
    static QString defaultPath();

private:
    bool lockFile(); // the platform's non-blocking lock of the open file
    void unlockFile();

    QString path_;
    mutable std::mutex mutex;
    int count = 0;
    bool unusable = false; // the file cannot be opened or locked: every program goes alone
#ifdef Q_OS_WIN
    void* handle = nullptr;
#else
    int fd = -1;
#endif
};
