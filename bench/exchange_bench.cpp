// The program's own time per exchange on top of the waits the protocol mandates (ready
// periods, 8 ms after each bulk report), against the simulated mouse after a device check (so
// the notification watch runs and every ready wait ends after one period). Commands go through
// the device worker's slots, alone and back to back, while a timer on the GUI thread shows how
// long that thread went without handling events. A token held too long must still drop the
// command after about 2 s.
// Goal: at most 2 ms over the mandated waits per command, alone and back to back.
#include "bench_common.h"
#include "device_check.h"
#include "hid_thread.h"
#include "link_flags.h"
#include "r8sim.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr double kGoalMs = 2.0;
constexpr int kAloneRounds = 15;
constexpr int kBackToBack = 11;
constexpr int kBackToBackRounds = 5;

QStringList droppedLog;

void captureDrops(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg && text.startsWith(QLatin1String("cmd Failed"))) {
        droppedLog << text;
    }
}

// The longest time the GUI thread went without running a 2 ms timer, while `work` ran.
class GuiGaps {
public:
    GuiGaps()
    {
        QObject::connect(&tick, &QTimer::timeout, [this] {
            longest = std::max(longest, double(since.nsecsElapsed()) / 1e6);
            since.restart();
        });
        tick.setTimerType(Qt::PreciseTimer);
    }
    void start()
    {
        longest = 0;
        since.start();
        tick.start(2);
    }
    double stop()
    {
        tick.stop();
        return longest;
    }

private:
    QTimer tick;
    QElapsedTimer since;
    double longest = 0;
};

struct Figure {
    double overMs;
    double typicalMs; // the median command: what is left when the machine's load does not interfere
    double guiGapMs;
};

Figure perCommand(Hid_Thread& hid, const std::function<void()>& command, int inARow, int rounds,
                  double mandatedMs, GuiGaps& gaps)
{
    std::vector<double> over;
    std::vector<double> each; // one command's own time: from its start to the next one's
    double gap = 0;
    for (int round = 0; round < rounds; ++round) {
        gaps.start();
        QElapsedTimer timer;
        timer.start();
        double previous = -1;
        for (int i = 0; i < inARow; ++i) {
            command(); // returns once this command's exchange has started
            const double now = double(timer.nsecsElapsed()) / 1e6;
            if (previous >= 0) {
                each.push_back(now - previous - mandatedMs);
            }
            previous = now;
        }
        // The last write ends on the pool; the GUI thread keeps handling events meanwhile.
        if (hid.waitHidIdle()) {
            hid.transport().releaseIdle();
        }
        over.push_back(double(timer.nsecsElapsed()) / 1e6 / inARow - mandatedMs);
        gap = std::max(gap, gaps.stop());
        hid.transport().waitForPendingWrite();
    }
    return {bench::median(over), bench::median(each.empty() ? over : each), gap};
}

void report(const char* name, const Figure& f, double mandatedMs)
{
    std::printf("%-30s %+6.2f ms (typical %+5.2f) over %5.1f ms mandated   GUI thread idle at "
                "most %5.1f ms  %s\n",
                name, f.overMs, f.typicalMs, mandatedMs, f.guiGapMs,
                f.overMs <= kGoalMs ? "goal met" : "GOAL MISSED");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    r8sim::reset();
    r8sim::attach(r8sim::Device::Mouse);

    QTemporaryDir dir;
    QFile settings(dir.filePath("apConfig.bin"));
    settings.open(QIODevice::WriteOnly);
    settings.write("[common]\nproduct_name=R8 Keyboard, R8\n");
    settings.close();

    Hid_Thread hid;
    if (!r8::runDeviceCheck(hid, r8::kDevInfoResource, settings.fileName()) ||
        !hid.connection().isWatchRunning()) {
        std::printf("the device check did not connect to the simulated mouse\n");
        return 1;
    }
    // Let the watch read the handshake's ready report first.
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
    r8sim::clearCommands();

    GuiGaps gaps;
    const double period = r8::kReadyPeriodMs;
    const double bulk = r8::kBulkPauseMs;
    uchar rate = 1;
    auto setRate = [&] { hid.hid_01H_SetReportRate(rate = rate == 1 ? 2 : 1); };
    uchar keys[64] = {};
    auto setKeys = [&] {
        keys[0] = uchar(keys[0] + 1);
        hid.hid_12H_SetKeyMatrix(keys, 1);
    };
    uchar macro[128] = {};
    auto setMacro = [&] { hid.hid_13H_SetMacroKey(1, macro); };

    // 01H: one ready wait. 12H: a ready wait, two bulk reports, a ready wait. 13H: four.
    const double rateMandated = period;
    const double keysMandated = 2 * period + 2 * bulk;
    const double macroMandated = 2 * period + 4 * bulk;
    // What the machine's load alone does to the GUI thread: the same timer with nothing to do.
    gaps.start();
    QEventLoop quiet;
    QTimer::singleShot(1000, &quiet, &QEventLoop::quit);
    quiet.exec();
    std::printf("GUI thread idle at most %.1f ms with nothing to do (the machine's load)\n",
                gaps.stop());
    std::printf("exchange overhead (median, per command)\n");
    report("01H report rate, alone", perCommand(hid, setRate, 1, kAloneRounds, rateMandated, gaps),
           rateMandated);
    report("01H report rate, 11 in a row",
           perCommand(hid, setRate, kBackToBack, kBackToBackRounds, rateMandated, gaps),
           rateMandated);
    report("12H key matrix, alone", perCommand(hid, setKeys, 1, kAloneRounds, keysMandated, gaps),
           keysMandated);
    report("12H key matrix, 11 in a row",
           perCommand(hid, setKeys, kBackToBack, kBackToBackRounds, keysMandated, gaps),
           keysMandated);
    report("13H macro (128 bytes), alone",
           perCommand(hid, setMacro, 1, kAloneRounds, macroMandated, gaps), macroMandated);

    // The ready wait itself: a Set whose ready report comes in the first period waits that one
    // period (64 ms), not two.
    int onePeriod = 0;
    std::vector<double> setMs;
    for (int i = 0; i < kAloneRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        setRate();
        hid.transport().waitForPendingWrite();
        setMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        onePeriod += hid.transport().lastReadyWaitPeriods.load() == 1;
    }
    std::printf("%-30s %d of %d ended after one %.0f ms period; a Set with its wait took %.1f ms "
                "(median)  %s\n",
                "ready wait", onePeriod, kAloneRounds, period, bench::median(setMs),
                onePeriod == kAloneRounds ? "goal met" : "GOAL MISSED");

    uchar stages = 0;
    uchar codes[8] = {};
    bool answered = true;
    report("91H DPI stages read, alone",
           perCommand(
               hid, [&] { answered = hid.hid_91H_GetDPISet(stages, codes) && answered; }, 1,
               kAloneRounds, 0.0, gaps),
           0.0);

    const size_t expected = size_t(2 * kAloneRounds + 2 * kBackToBack * kBackToBackRounds) +
                            size_t(kAloneRounds) + size_t(kAloneRounds) + size_t(kAloneRounds);
    if (!answered || r8sim::commands().size() != expected || !r8sim::violations().empty()) {
        std::printf("the simulated mouse did not take every command (%zu of %zu)\n",
                    r8sim::commands().size(), expected);
        for (const auto& v : r8sim::violations()) {
            std::printf("  %s\n", v.c_str());
        }
        return 1;
    }

    // A token that never comes back: the command is dropped after about 2 s, and the GUI
    // thread handles events all the while.
    hid.waitHidIdle();
    qInstallMessageHandler(captureDrops);
    gaps.start();
    QElapsedTimer held;
    held.start();
    hid.hid_01H_SetReportRate(2);
    const double dropMs = double(held.nsecsElapsed()) / 1e6;
    const double dropGap = gaps.stop();
    qInstallMessageHandler(nullptr);
    hid.transport().releaseIdle();
    const bool dropped = droppedLog == QStringList{"cmd Failed 01"};
    std::printf("%-30s after %6.0f ms (%s)                    GUI thread idle at most %5.1f ms  "
                "%s\n",
                "token held: command dropped", dropMs, dropped ? "cmd Failed 01" : "NOT LOGGED",
                dropGap, dropped && dropMs > 1900 && dropMs < 2300 ? "as expected" : "WRONG");
    std::printf("goal: at most %.1f ms over the mandated waits per command\n", kGoalMs);
    return 0;
}
