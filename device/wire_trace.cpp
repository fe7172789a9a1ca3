/*
 * Writes each report crossing the link as one JSON line to an append-mode file. A single
 * process-wide instance holds the file and a clock, both guarded by a mutex. start, stop and
 * startFromEnvironment switch the file, record formats and writes under the lock, and line builds
 * the text without touching any state.
 */
#include "wire_trace.h"

#include <QFile>

WireTrace& WireTrace::instance()
{
    static WireTrace trace;
    return trace;
}

bool WireTrace::start(const QString& path)
{
    std::lock_guard lock(mutex);
    // The old file is closed first, so a failed open leaves the trace off rather than on the old
    // file.
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
    if (path.isEmpty()) {
        return true;
    }
    file = std::fopen(QFile::encodeName(path).constData(), "a");
    // The clock restarts, so t_ms counts from this start.
    clock.start();
    return file != nullptr;
}

bool WireTrace::startFromEnvironment()
{
    const QString path = qEnvironmentVariable("R8_TRACE");
    // An unset or empty variable returns true and leaves any running trace as it is.
    return path.isEmpty() || start(path);
}

void WireTrace::stop()
{
    start(QString());
}

bool WireTrace::active() const
{
    std::lock_guard lock(mutex);
    return file != nullptr;
}

QByteArray WireTrace::line(double tMs, int did, Iface iface, Kind kind, const unsigned char* data,
                           int size)
{
    static const char* const kinds[] = {"feature_out", "feature_in", "output", "input"};
    // Kinds are indexed by enum order, and any did other than 0 is written as "mouse". For
    // example, 2.5 ms prints as "2.500", and a negative size gives empty hex.
    QByteArray out = "{\"t_ms\":" + QByteArray::number(tMs, 'f', 3) + ",\"dev\":\"" +
                     (did == 0 ? "keyboard" : "mouse") + "\",\"iface\":\"" +
                     (iface == Iface::Cmd ? "cmd" : "notify") + "\",\"kind\":\"" +
                     kinds[static_cast<int>(kind)] + "\",\"hex\":\"" +
                     QByteArray(reinterpret_cast<const char*>(data), qMax(size, 0)).toHex() +
                     "\"}\n";
    return out;
}

void WireTrace::record(int did, Iface iface, Kind kind, const unsigned char* data, int size)
{
    std::lock_guard lock(mutex);
    // Negative sizes are dropped, which covers failed reads.
    if (!file || size < 0) {
        return;
    }
    const QByteArray text = line(clock.nsecsElapsed() / 1e6, did, iface, kind, data, size);
    std::fwrite(text.constData(), 1, size_t(text.size()), file);
    // Flushed after every line so that lines written before an abnormal end stay in the file; the
    // lock keeps lines from different threads whole.
    std::fflush(file);
}
