/*
 * Opens one lock file per DeviceLock when it is built and keeps it open until destruction.
 * tryAcquire takes a non-blocking kernel lock only for the first hold in the process and counts
 * every later hold under a mutex. acquire retries tryAcquire until a deadline, and release drops
 * the kernel lock when the count falls back to zero. If the file cannot be opened or locked,
 * unusable is set and every acquire succeeds without a kernel lock. instance gives the process one
 * shared object at defaultPath.
 */
#include "device_lock.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>

#include <chrono>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// How often a waiter looks again: another program's exchange takes a few milliseconds.
constexpr auto kPoll = std::chrono::milliseconds(2);

} // namespace

DeviceLock& DeviceLock::instance()
{
    // A function-local static is built once, on the first call, in a thread-safe way, so the lock
    // file is opened at that point.
    static DeviceLock lock(defaultPath());
    return lock;
}

QString DeviceLock::defaultPath()
{
    // Every cooperating program must arrive at the same path, or each would lock a different file;
    // the order is the variable, then an existing runtime directory, then the temporary folder.
    const QByteArray named = qgetenv("R8_DEVICE_LOCK");
    if (!named.isEmpty())
        return QFile::decodeName(named);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QFile::decodeName(runtime)).exists())
        return QFile::decodeName(runtime) + QStringLiteral("/r8config-device.lock");
#ifdef Q_OS_WIN
    return QDir::tempPath() + QStringLiteral("/r8config-device.lock");
#else
    return QDir::tempPath() + QStringLiteral("/r8config-device-%1.lock").arg(getuid());
#endif
}

DeviceLock::DeviceLock(QString path) : path_(std::move(path))
{
#ifdef Q_OS_WIN
    // OPEN_ALWAYS creates the file when it is missing. The share flags let every program open it
    // at once, because exclusion comes from the byte lock and not from the open.
    handle = CreateFileW(reinterpret_cast<const wchar_t*>(path_.utf16()),
                         GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    unusable = handle == INVALID_HANDLE_VALUE;
#else
    // O_CLOEXEC keeps child processes from inheriting the descriptor, and with it the flock that
    // belongs to this open file.
    fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    unusable = fd < 0;
#endif
    if (unusable)
        qWarning().noquote() << "cannot open the device lock" << path_
                             << "- other programs may talk to the mouse at the same time";
}

DeviceLock::~DeviceLock()
{
#ifdef Q_OS_WIN
    if (!unusable)
        CloseHandle(handle);
#else
    if (fd >= 0)
        ::close(fd); // lets go of the lock as well
#endif
}

bool DeviceLock::lockFile()
{
#ifdef Q_OS_WIN
    OVERLAPPED at{};
    // Locks byte 0 exclusively; LOCKFILE_FAIL_IMMEDIATELY makes the call non-blocking, so any
    // waiting is done by acquire's polling.
    return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
#else
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        // A signal interrupted the call, so it is retried rather than reported as busy.
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            // A file system without locks: better to go on alone than to stop every program.
            qWarning().noquote() << "cannot lock" << path_ << "-" << qt_error_string(errno);
            // From here on tryAcquire skips lockFile and release skips unlockFile.
            unusable = true;
            return true;
        }
        return false;
    }
#endif
}

void DeviceLock::unlockFile()
{
#ifdef Q_OS_WIN
    OVERLAPPED at{};
    UnlockFileEx(handle, 0, 1, 0, &at);
#else
    ::flock(fd, LOCK_UN);
#endif
}

bool DeviceLock::tryAcquire()
{
    std::lock_guard guard(mutex);
    // A nested hold in this process only counts, because the kernel lock is already taken.
    if (count > 0 || unusable) {
        ++count;
        return true;
    }
    // On failure count stays 0, so the next try asks the kernel again.
    if (!lockFile())
        return false;
    count = 1;
    return true;
}

bool DeviceLock::acquire(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (tryAcquire())
            return true;
        // With a timeout of 0 the lock is tried exactly once.
        if (deadline.hasExpired())
            return false;
        // The sleep happens outside the mutex, so another thread can release in the meantime.
        std::this_thread::sleep_for(kPoll);
    }
}

void DeviceLock::release()
{
    std::lock_guard guard(mutex);
    // An extra release is ignored, so count never goes below zero.
    if (count == 0)
        return;
    if (--count == 0 && !unusable)
        unlockFile();
}

bool DeviceLock::isHeld() const
{
    std::lock_guard guard(mutex);
    return count > 0;
}
