// The longest stretch the GUI thread works without returning to its event loop (so the
// longest frame it can hold up) while the user switches pages, switches profiles, saves all
// pages, and while the mouse is checked after a device change. The real main window on the
// simulated mouse, in the program folder given as the argument.
// Goal: no stretch longer than 50 ms of the program's own making.
#include "link_flags.h"
#include "myqquickview.h"
#include "r8sim.h"
#include "widget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {

constexpr double kGoalMs = 50.0;

// How long the GUI thread has waited, runnable, for a CPU that other threads held (Linux
// scheduler statistics of this thread), in ms.
double runQueueWaitMs()
{
    static const int fd = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    char text[128] = {};
    if (fd < 0 || pread(fd, text, sizeof text - 1, 0) <= 0) {
        return 0;
    }
    unsigned long long onCpu = 0;
    unsigned long long waiting = 0;
    std::sscanf(text, "%llu %llu", &onCpu, &waiting);
    return double(waiting) / 1e6;
}

// Longest gap between two ticks of a 2 ms timer on the GUI thread: the longest time the
// thread could not handle an event. Shown on the clock, and without the time the thread sat
// runnable while other processes of a loaded machine held the CPUs: what is left is the
// program's own work and its own waits.
class BusyMeter : public QObject {
public:
    BusyMeter()
    {
        tick.setTimerType(Qt::PreciseTimer);
        connect(&tick, &QTimer::timeout, this, [this] {
            const double waited = runQueueWaitMs();
            const double wall = double(since.nsecsElapsed()) / 1e6;
            longest = std::max(longest, wall);
            longestOwn = std::max(longestOwn, wall - (waited - waitedSince));
            since.start();
            waitedSince = waited;
        });
        since.start();
        waitedSince = runQueueWaitMs();
        tick.start(2);
    }
    void reset() { longest = longestOwn = 0; }
    double longest = 0;
    double longestOwn = 0;

private:
    QTimer tick;
    QElapsedTimer since;
    double waitedSince = 0;
};

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Stretch {
    double wallMs = 0;
    double ownMs = 0;
    void add(const Stretch& s)
    {
        wallMs = std::max(wallMs, s.wallMs);
        ownMs = std::max(ownMs, s.ownMs);
    }
};

// Runs `action` from the event loop, as a click or a timer would, then lets its effects play.
Stretch measure(BusyMeter& meter, const std::function<void()>& action, int settleMs)
{
    runFor(200);
    meter.reset();
    QMetaObject::invokeMethod(qApp, action, Qt::QueuedConnection);
    runFor(settleMs);
    return {meter.longest, meter.longestOwn};
}

void report(const char* name, const Stretch& s)
{
    std::printf("longest GUI-thread stretch, %-40s %5.1f ms without the load (%5.1f ms on the "
                "clock)   (goal <= %.0f ms) %s\n",
                name, s.ownMs, s.wallMs, kGoalMs, s.ownMs <= kGoalMs ? "goal met" : "GOAL MISSED");
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::printf("usage: frame_bench PROGRAM_FOLDER\n");
        return 1;
    }
    r8sim::reset();
    r8sim::attach(r8sim::Device::Mouse);
    auto* window = new Widget;
    window->checkDevice();
    if (!r8::isConnected.load()) {
        std::printf("the simulated mouse did not answer\n");
        return 1;
    }
    window->showNormal();
    window->startUI();
    runFor(4000); // the start-up animation

    QQuickItem* root = window->view()->rootObject();
    QObject* mouse = root ? root->findChild<QObject*>("main_R8") : nullptr;
    QObject* strip = root ? root->findChild<QObject*>("downItem") : nullptr;
    if (!mouse || !strip) {
        std::printf("the scene has no mouse part\n");
        return 1;
    }
    BusyMeter meter;
    report("with nothing to do (the machine's load)", measure(
                                                          meter, [] {}, 1500));
    Stretch pages;
    for (int page : {0, 1, 2, 3, 4, 0}) {
        const Stretch s = measure(
            meter, [&] { QMetaObject::invokeMethod(mouse, "show", Q_ARG(QVariant, page)); }, 1500);
        std::printf("  to page %d: %5.1f ms (%5.1f ms on the clock)\n", page, s.ownMs, s.wallMs);
        pages.add(s);
    }
    report("page switch", pages);

    Stretch profiles;
    for (int profile : {1, 2, 0}) {
        const Stretch s = measure(
            meter,
            [&] { QMetaObject::invokeMethod(mouse, "profileChosen", Q_ARG(QVariant, profile)); },
            2000);
        std::printf("  to profile P%02d: %5.1f ms (%5.1f ms on the clock)\n", profile + 1, s.ownMs,
                    s.wallMs);
        profiles.add(s);
    }
    report("profile switch", profiles);

    report("save all pages",
           measure(
               meter, [&] { QMetaObject::invokeMethod(strip, "btnTotalApplyClicked"); }, 4000));
    report("device check after a device change", measure(
                                                     meter, [&] { window->checkDevice(); }, 1500));

    delete window;
    return r8sim::violations().empty() ? 0 : 1;
}
