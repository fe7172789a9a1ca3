// The program's own time per exchange on top of the waits the protocol mandates (ready
// periods, 8 ms after each bulk report), against the simulated mouse.
// Goal: at most 2 ms over the mandated waits per exchange.
#include "hid_thread.h"
#include "link_flags.h"
#include "r8sim.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double kGoalMs = 2.0;
constexpr int kRounds = 20;

struct Result {
    double median;
    double worst;
};

Result measure(const std::function<void()>& exchange, double mandatedMs)
{
    std::vector<double> overhead;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        exchange();
        overhead.push_back(double(timer.nsecsElapsed()) / 1e6 - mandatedMs);
    }
    std::sort(overhead.begin(), overhead.end());
    return {overhead[overhead.size() / 2], overhead.back()};
}

void report(const char* name, Result r)
{
    std::printf("%-32s median %+7.3f ms  worst %+7.3f ms  %s\n", name, r.median, r.worst,
                r.median <= kGoalMs ? "within goal" : "OVER GOAL");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    r8sim::reset();
    r8sim::attach(r8sim::Device::Mouse);
    r8::isEncode = true;
    r8::secrecyCode.set({0, '4', '8', '2', '9', '1', '3', 0});

    Hid_Thread hid;
    hid.enumDevices({DevInfo{0, 0x04D9, 0x8008, 0xFF01, 0x0001, 0xFF02, 0x0001, {}, 64},
                     DevInfo{1, 0x04D9, 0xA09F, 0xFF00, 0xFF00, 0xFF01, 0xFF01, {}, 32}});

    uchar block[128] = {};
    // Set 13H: two ready waits of 128 ms (no watch runs) and four bulk reports with 8 ms each.
    const double setMandated = 2 * 2 * r8::kReadyPeriodMs + 4 * r8::kBulkPauseMs;
    report("Set 13H, 128 bytes", measure(
                                     [&] {
                                         hid.hid_13H_SetMacroKey(1, block);
                                         hid.transport().waitForPendingWrite();
                                     },
                                     setMandated));
    // Get 91H: no mandated wait at all.
    uchar stages = 0;
    uchar codes[8] = {};
    bool answered = true;
    report("Get 91H, 8 bytes",
           measure([&] { answered = hid.hid_91H_GetDPISet(stages, codes) && answered; }, 0.0));
    if (!answered || r8sim::commands().size() != 2 * kRounds) {
        std::printf("the simulated mouse did not answer every exchange\n");
        return 1;
    }
    std::printf("goal: at most %.1f ms over the mandated waits per exchange\n", kGoalMs);
    return 0;
}
