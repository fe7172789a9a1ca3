#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <mutex>

// A record of every report the link sends and receives, one JSON line each, in the format of
// the simulated mouse's wire log:
//   {"t_ms":1.234,"dev":"mouse","iface":"cmd","kind":"feature_out","hex":"0001..."}
// Bytes are as they crossed the wire (scrambled where the protocol scrambles them), so a trace
// taken on a real mouse decodes with the same tools as the simulation's log. The program
// switches it on with R8_TRACE=FILE, r8ctl with --trace FILE.
class WireTrace {
public:
    enum class Iface { Cmd, Notify };
    enum class Kind { FeatureOut, FeatureIn, Output, Input };

    static WireTrace& instance();

    // Appends to `path` from now on; an empty path switches the trace off. False when the file
    // cannot be opened (the trace is then off).
    bool start(const QString& path);
    // Starts the trace named by R8_TRACE, if set. False only when it is set and cannot be
    // opened.
    bool startFromEnvironment();
    void stop();
    bool active() const;

    // did 0 is the keyboard's row, 1 the mouse's.
    void record(int did, Iface iface, Kind kind, const unsigned char* data, int size);

    static QByteArray line(double tMs, int did, Iface iface, Kind kind, const unsigned char* data,
                           int size);

private:
    WireTrace() = default;
    mutable std::mutex mutex;
    std::FILE* file = nullptr;
    QElapsedTimer clock;
};
