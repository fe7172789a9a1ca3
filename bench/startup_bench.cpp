// Start-up, memory and idle figures of the program against a bare Qt Quick window, measured in
// the same run under a private Xvfb, the program with the preloaded simulated mouse:
//   - time from spawn to the window's map, and to its first frame that shows anything (median
//     of fifteen starts, taken in turns);
//   - peak resident memory a few seconds after the map (median of the same starts);
//   - CPU while the window sits open, from 10 s after the map, with sound off and with sound
//     on (this machine has no audio output);
// then the frame benchmark (frame_bench) inside a staged program folder. Beside the yardstick, a
// reference (not the goal's floor): the same window with one line of text.
// Goals: start-up at most 1.3 x and peak memory at most 1.4 x the bare window's, idle CPU below
// 0.5 %.
#include "bench_common.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <sys/select.h>
#include <unistd.h>

namespace {

// Fifteen: with seven, the ratio of the two medians moved by up to 0.15 from run to run on a
// 2-core machine, with neither program changed.
constexpr int kStarts = 15;
constexpr double kStartRatioGoal = 1.3;
constexpr double kRssRatioGoal = 1.4;
constexpr double kIdleGoalPercent = 0.5;
constexpr int kSettleAfterMapMs = 3000;
constexpr int kIdleFromMs = 10000;
constexpr int kIdleSpanMs = 10000;

QString loadAverage()
{
    QFile f("/proc/loadavg");
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll()).section(' ', 0, 2);
}

// User and system CPU of a process so far, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray stat = f.readAll();
    // Fields after the command name (which may hold blanks): state is field 3, utime 14.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

double peakRssMb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return -1;
}

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else {
            QFile::copy(source, target);
        }
    }
}

class Xvfb {
public:
    ~Xvfb()
    {
        if (display_) {
            XCloseDisplay(display_);
        }
        server_.terminate();
        server_.waitForFinished(5000);
    }

    bool start()
    {
        server_.setProgram(QStandardPaths::findExecutable("Xvfb"));
        server_.setArguments(
            // A black root: a window shows nothing (all black) until its program paints into it.
            {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-br", "-screen", "0",
             "1280x800x24"});
        server_.setStandardErrorFile(QProcess::nullDevice());
        server_.start();
        QByteArray out;
        while (!out.contains('\n') && server_.waitForReadyRead(10000)) {
            out += server_.readAllStandardOutput();
        }
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        if (!ok) {
            return false;
        }
        name_ = QStringLiteral(":%1").arg(number);
        display_ = XOpenDisplay(name_.toLatin1().constData());
        if (!display_) {
            return false;
        }
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
        return true;
    }

    QString name() const { return name_; }

    void dropEvents()
    {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent e;
            XNextEvent(display_, &e);
        }
    }

    // Waits for a top-level window to be mapped; false after the time-out.
    bool waitForMap(int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        const int fd = ConnectionNumber(display_);
        while (waited.elapsed() < timeoutMs) {
            while (XPending(display_)) {
                XEvent e;
                XNextEvent(display_, &e);
                if (e.type == MapNotify) {
                    mapped_ = e.xmap.window;
                    return true;
                }
            }
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval tv{0, 20000};
            select(fd + 1, &set, nullptr, nullptr, &tv);
        }
        return false;
    }

    // Waits for the mapped window to show anything: the first sample in which a pixel of eight
    // bands across it, evenly spread from its top, is not black. A translucent
    // window whose scene is still hidden is all black, as is one not painted yet. False after
    // the time-out.
    bool waitForFirstFrame(int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        XWindowAttributes attributes{};
        if (!mapped_ || !XGetWindowAttributes(display_, mapped_, &attributes)) {
            return false;
        }
        constexpr int kBands = 8;
        constexpr int kBandRows = 4;
        while (waited.elapsed() < timeoutMs) {
            for (int band = 0; band < kBands; ++band) {
                const int y = std::min(attributes.height * band / kBands + kBandRows,
                                       std::max(0, attributes.height - kBandRows));
                if (bandShows(0, y, attributes.width, kBandRows)) {
                    return true;
                }
            }
            QThread::msleep(2);
        }
        return false;
    }

private:
    bool bandShows(int x, int y, int width, int height)
    {
        // A window gone (or resized under us) raises an X error: no frame in this sample.
        XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        XImage* image = XGetImage(display_, mapped_, x, y, width, height, AllPlanes, ZPixmap);
        XSync(display_, False);
        XSetErrorHandler(previous);
        if (!image) {
            return false;
        }
        // Colour only: an unpainted translucent window reads back as opaque black.
        const unsigned long colour = image->red_mask | image->green_mask | image->blue_mask;
        bool shows = false;
        for (int row = 0; row < height && !shows; ++row) {
            for (int column = 0; column < width; ++column) {
                if ((XGetPixel(image, column, row) & colour) != 0) {
                    shows = true;
                    break;
                }
            }
        }
        XDestroyImage(image);
        return shows;
    }

    Window mapped_ = 0;
    QProcess server_;
    QString name_;
    Display* display_ = nullptr;
};

struct Started {
    std::unique_ptr<QProcess> process;
    double mapMs = -1;
    double frameMs = -1;    // to the first frame that shows anything
    double cpuToMapMs = -1; // the process's own CPU time until the map, which load does not add to
    double cpuToFrameMs = -1; // and until the first frame that shows anything
};

// Caches of compiled QML and shaders of this run alone: on a machine shared by several
// builds of the program, the user's cache holds another build's compiled scene more often
// than not, and every start would compile it again.
QString cacheHome;

Started launch(Xvfb& x, const QString& program, const QString& folder, bool withSim,
               const QString& preload)
{
    Started s;
    s.process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.name());
    env.insert("XDG_CACHE_HOME", cacheHome);
    // The program is a single instance per window title; the idle figures run two staged
    // copies side by side, so each folder gets its own place for the instance's socket.
    QDir().mkpath(folder + "/tmp");
    env.insert("TMPDIR", folder + "/tmp");
    if (withSim) {
        env.insert("LD_PRELOAD", preload);
        env.insert("R8SIM_DEVICES", "mouse");
    }
    s.process->setProcessEnvironment(env);
    s.process->setWorkingDirectory(folder);
    s.process->setStandardOutputFile(QProcess::nullDevice());
    s.process->setStandardErrorFile(QProcess::nullDevice());
    x.dropEvents();
    QElapsedTimer timer;
    timer.start();
    s.process->start(program, {});
    if (x.waitForMap(30000)) {
        s.mapMs = double(timer.nsecsElapsed()) / 1e6;
        s.cpuToMapMs = double(cpuTicks(s.process->processId())) * 1000.0 / sysconf(_SC_CLK_TCK);
        if (x.waitForFirstFrame(30000)) {
            s.frameMs = double(timer.nsecsElapsed()) / 1e6;
            s.cpuToFrameMs =
                double(cpuTicks(s.process->processId())) * 1000.0 / sysconf(_SC_CLK_TCK);
        }
    }
    return s;
}

void stop(Started& s)
{
    s.process->terminate();
    if (!s.process->waitForFinished(5000)) {
        s.process->kill();
        s.process->waitForFinished(5000);
    }
}

// A program folder of its own: the program and its modules, sound on or off.
QString stage(const QTemporaryDir& root, const QString& name, const QString& bin, bool soundOn)
{
    const QString folder = root.filePath(name);
    copyTree(bin + "/modules", folder + "/modules");
    // Sound is a plugin found beside the program: without it "sound on" would be silent and
    // the audio stack's memory would not be counted.
    copyTree(bin + "/plugins", folder + "/plugins");
    QFile::copy(bin + "/r8config", folder + "/r8config");
    QFile::setPermissions(folder + "/r8config", QFile::permissions(bin + "/r8config"));
    const QString settings = folder + "/modules/setting/apConfig.bin";
    if (!QFile::exists(settings)) {
        QFile::copy(folder + "/modules/setting/apConfigD.bin", settings);
    }
    QSettings ini(settings, QSettings::IniFormat);
    ini.setValue("common/2", soundOn ? 0 : 1);
    return folder;
}

const char* verdict(bool met)
{
    return met ? "goal met" : "GOAL MISSED";
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString benchDir = QCoreApplication::applicationDirPath();
    // Another build's program folder may be given, to compare it against the same yardstick.
    // --startup-only stops after the start-up and memory figures (for quick comparisons).
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool startupOnly = args.removeAll(QStringLiteral("--startup-only")) > 0;
    const QString bin = QDir::cleanPath(args.isEmpty() ? benchDir + "/../bin" : args.first());
    const QString preload = QDir::cleanPath(benchDir + "/../sim/libr8sim_preload.so");
    const QString bare = benchDir + "/bare_window";
    const QString bareText = benchDir + "/bare_text_window";
    for (const QString& needed : {bin + "/r8config", preload, bare, bareText}) {
        if (!QFile::exists(needed)) {
            std::printf("missing %s: build it first\n", qPrintable(needed));
            return 1;
        }
    }
    std::printf("load average at start: %s (2 cores)\n", qPrintable(loadAverage()));

    Xvfb x;
    if (!x.start()) {
        std::printf("Xvfb did not start\n");
        return 1;
    }
    QTemporaryDir root;
    cacheHome = root.filePath("cache");
    const QString soundOn = stage(root, "sound-on", bin, true);
    const QString soundOff = stage(root, "sound-off", bin, false);
    if (QDir(soundOn + "/plugins").isEmpty()) {
        std::printf("note: %s/plugins holds no sound plugin, so sound on is silent\n",
                    qPrintable(bin));
    }

    // Warm the caches once for each, then take turns.
    for (const QString& program : {bare, bareText, soundOn + "/r8config"}) {
        Started s = launch(x, program, soundOn, true, preload);
        stop(s);
    }
    std::vector<double> bareMap, programMap, bareFrame, programFrame, bareRss, programRss, bareCpu,
        programCpu, textFrame, textRss, bareFrameCpu, programFrameCpu;
    for (int i = 0; i < kStarts; ++i) {
        // The reference with one line of text, in the same turns.
        {
            Started s = launch(x, bareText, soundOn, true, preload);
            if (s.mapMs < 0 || s.frameMs < 0) {
                std::printf("bare window with text: no window or no frame within 30 s\n");
                return 1;
            }
            QThread::msleep(kSettleAfterMapMs);
            textFrame.push_back(s.frameMs);
            textRss.push_back(peakRssMb(s.process->processId()));
            stop(s);
        }
        for (bool isProgram : {false, true}) {
            Started s = launch(x, isProgram ? soundOn + "/r8config" : bare, soundOn, true, preload);
            if (s.mapMs < 0 || s.frameMs < 0) {
                std::printf("%s: no window or no frame within 30 s\n",
                            isProgram ? "r8config" : "bare window");
                return 1;
            }
            QThread::msleep(kSettleAfterMapMs);
            (isProgram ? programMap : bareMap).push_back(s.mapMs);
            (isProgram ? programFrame : bareFrame).push_back(s.frameMs);
            (isProgram ? programCpu : bareCpu).push_back(s.cpuToMapMs);
            (isProgram ? programFrameCpu : bareFrameCpu).push_back(s.cpuToFrameMs);
            (isProgram ? programRss : bareRss).push_back(peakRssMb(s.process->processId()));
            stop(s);
        }
    }
    const double mapRatio = bench::median(programMap) / bench::median(bareMap);
    const double frameRatio = bench::median(programFrame) / bench::median(bareFrame);
    const double rssRatio = bench::median(programRss) / bench::median(bareRss);
    std::printf("start-up to first frame, median of %d   r8config %6.0f ms   bare %6.0f ms   "
                "ratio %.2f   (goal <= %.1f) %s\n",
                kStarts, bench::median(programFrame), bench::median(bareFrame), frameRatio,
                kStartRatioGoal, verdict(frameRatio <= kStartRatioGoal));
    std::printf("  start-up to map, median       r8config %6.0f ms   bare %6.0f ms   ratio %.2f   "
                "(the window is there, its scene not shown yet)\n",
                bench::median(programMap), bench::median(bareMap), mapRatio);
    std::printf("  CPU until the map, median     r8config %6.0f ms   bare %6.0f ms   ratio %.2f   "
                "(the same start-up without the machine's load)\n",
                bench::median(programCpu), bench::median(bareCpu),
                bench::median(programCpu) / bench::median(bareCpu));
    std::printf("  CPU until the first frame     r8config %6.0f ms   bare %6.0f ms   ratio %.2f   "
                "(likewise, to the first frame)\n",
                bench::median(programFrameCpu), bench::median(bareFrameCpu),
                bench::median(programFrameCpu) / bench::median(bareFrameCpu));
    std::printf("peak memory, median of %d       r8config %6.1f MB   bare %6.1f MB   ratio %.2f"
                "   (goal <= %.1f) %s\n",
                kStarts, bench::median(programRss), bench::median(bareRss), rssRatio, kRssRatioGoal,
                verdict(rssRatio <= kRssRatioGoal));
    std::printf("reference, not the goal: bare window with one line of text   first frame %6.0f ms "
                "(r8config %.2f x)   peak memory %6.1f MB (r8config %.2f x)\n",
                bench::median(textFrame), bench::median(programFrame) / bench::median(textFrame),
                bench::median(textRss), bench::median(programRss) / bench::median(textRss));
    auto samples = [](const char* name, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("  %-10s", name);
        for (double x : v) {
            std::printf(" %6.0f", x);
        }
        std::printf("\n");
    };
    std::printf("  first-frame samples (ms), sorted:\n");
    samples("r8config", programFrame);
    samples("bare", bareFrame);
    std::printf("  map samples (ms), sorted:\n");
    samples("r8config", programMap);
    samples("bare", bareMap);
    std::fflush(stdout);
    if (startupOnly) {
        std::printf("load average at end: %s\n", qPrintable(loadAverage()));
        return 0;
    }

    // Idle: the three side by side, each measured from 10 s after its own map.
    struct Idle {
        const char* name;
        Started run;
        QElapsedTimer sinceMap;
        qint64 ticksAtStart = -1;
        double percent = -1;
    };
    Idle idle[3] = {{"bare window", {}, {}},
                    {"r8config, sound off", {}, {}},
                    {"r8config, sound on (no audio output)", {}, {}}};
    idle[0].run = launch(x, bare, soundOn, true, preload);
    idle[0].sinceMap.start();
    idle[1].run = launch(x, soundOff + "/r8config", soundOff, true, preload);
    idle[1].sinceMap.start();
    idle[2].run = launch(x, soundOn + "/r8config", soundOn, true, preload);
    idle[2].sinceMap.start();
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    for (Idle& i : idle) {
        QThread::msleep(std::max<qint64>(0, kIdleFromMs - i.sinceMap.elapsed()));
        i.ticksAtStart = cpuTicks(i.run.process->processId());
    }
    QThread::msleep(kIdleSpanMs - (idle[2].sinceMap.elapsed() - kIdleFromMs));
    for (Idle& i : idle) {
        const double seconds = double(i.sinceMap.elapsed() - kIdleFromMs) / 1000.0;
        const qint64 ticksAtEnd = cpuTicks(i.run.process->processId());
        if (i.ticksAtStart < 0 || ticksAtEnd < 0 || i.run.mapMs < 0) {
            std::printf("%s: not running through the idle span\n", i.name);
            return 1;
        }
        i.percent = 100.0 * double(ticksAtEnd - i.ticksAtStart) / double(ticksPerSecond) / seconds;
    }
    for (Idle& i : idle) {
        stop(i.run);
        std::printf("idle CPU from 10 s after map, %-38s %5.2f %%   (goal < %.1f %%) %s\n", i.name,
                    i.percent, kIdleGoalPercent, verdict(i.percent < kIdleGoalPercent));
    }
    std::fflush(stdout);

    // Frames: in a program folder of its own, on the same display.
    const QString frameBench = benchDir + "/frame_bench";
    if (QFile::exists(frameBench)) {
        QProcess frames;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", x.name());
        env.insert("XDG_CACHE_HOME", cacheHome);
        frames.setProcessEnvironment(env);
        frames.setWorkingDirectory(soundOff);
        frames.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        frames.start(frameBench, {soundOff});
        frames.waitForFinished(120000);
    }
    std::printf("load average at end: %s\n", qPrintable(loadAverage()));
    return 0;
}
