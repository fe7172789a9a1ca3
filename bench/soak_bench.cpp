// The long soak of the real program (tests/e2e/app/soak_run.h): 1000 all-saves and 50 profile
// switches under Xvfb against the preloaded simulated mouse, with unplugs and faults at random
// moments. It takes well over half an hour.
// Goals: the program still answers, peak memory grows by less than 5 MB after round 100, every
// profile file reads back whole with no key lost, no stray file, no QML warning.
// Optional arguments: rounds, profile switches, seed.
#include "soak_run.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    soak::Plan plan;
    plan.rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    plan.profileSwitches = argc > 2 ? QByteArray(argv[2]).toInt() : 50;
    plan.seed = argc > 3 ? QByteArray(argv[3]).toUInt() : 8;
    plan.baselineRound = qMin(100, plan.rounds);

    const soak::Result r = soak::run(plan, [](const QString& line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    });
    if (!r.error.isEmpty()) {
        std::printf("could not run: %s\n", qPrintable(r.error));
        return 2;
    }
    const qint64 growthKb = r.peakAtEndKb - r.peakAtBaselineKb;
    const bool ok = r.rounds == plan.rounds && r.answered && growthKb < 5 * 1024 &&
                    r.brokenFiles.isEmpty() && r.changedUnselected.isEmpty() &&
                    r.strayWrites.isEmpty() && r.strayFiles.isEmpty() && r.qmlWarnings.isEmpty();
    std::printf("all-saves %d (%d reached the mouse's key matrix), profile switches %d, unplugs "
                "%d, faults %d, clicks made again %d, %.0f s\n",
                r.rounds, r.keyMatrixWrites, r.switches, r.unplugs, r.faultsPlayed, r.lostClicks,
                r.seconds);
    std::printf("peak memory after round %d: %lld kB; at the end: %lld kB (growth %lld kB, goal "
                "< 5120 kB); resident at the end: %lld kB\n",
                plan.baselineRound, r.peakAtBaselineKb, r.peakAtEndKb, growthKb, r.rssAtEndKb);
    std::printf("still answers: %s; broken files: %s; changed unselected profiles: %s; "
                "stray profile writes: %s; stray files: %s; QML warnings: %lld\n",
                r.answered ? "yes" : "NO", qPrintable(r.brokenFiles.join(' ')),
                qPrintable(r.changedUnselected.join(' ')), qPrintable(r.strayWrites.join(' ')),
                qPrintable(r.strayFiles.join(' ')), qlonglong(r.qmlWarnings.size()));
    for (const QString& line : r.qmlWarnings) {
        std::printf("  %s\n", qPrintable(line));
    }
    std::printf("%s\n", ok ? "soak holds" : "SOAK FAILED");
    return ok ? 0 : 1;
}
