// What reading each save back costs: a full save as ALL SAVE sends it (three macro slots, the
// key matrix, DPI stages, current stage, lighting effect, two colour tables, report rate)
// through the settings layer, with and without the read-back that confirms it, against the
// simulated mouse after a device check. Also a single setting saved back to back.
// Goal: a full save with its read-back takes at most 10 % longer than without.
#include "bench_common.h"
#include "device_check.h"
#include "encodings.h"
#include "hid_thread.h"
#include "mouse_settings.h"
#include "r8sim.h"

#include "profiles.h"
#include "scripted_prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

// Allowed fraction by which the median full save with its read-back may exceed the one without:
// with 100 ms without and 108 ms with, the extra is 0.08 and the goal is met.
constexpr double kGoal = 0.10;
constexpr int kRounds = 9;

namespace enc = r8::encodings;

// Every value depends on `round`, and main passes 2 * round and 2 * round + 1, so two saves in a
// row always differ in the macro byte, key codes, stage, colours and report rate. For example,
// round 3 gives macro byte 0x13 and stage 4.
void fullSave(r8::MouseSettings& settings, int round)
{
    for (uchar slot = 1; slot <= 3; ++slot) {
        std::array<uchar, 128> block{};
        block[1] = 1;
        block[2] = uchar(0x10 + round);
        settings.setMacroBlock(slot, block);
    }
    QList<int> keys;
    for (int k = 0; k < 16; ++k)
        keys << 1 << 0 << ((k + round) % 8 + 1) << 0;
    settings.setKeyMatrix(keys, {});
    QList<int> dpi;
    QVariantList values;
    // The same default stages go both into the encoded set and, as variants, into the values
    // handed beside it.
    for (int v : enc::dpiDefaultStages(0)) {
        dpi << v;
        values << v;
    }
    settings.setDpiSet(uchar(enc::kDpiStages), enc::encodeDpiStages(0, dpi), values);
    settings.setDpiStage(uchar(round % 8 + 1));
    settings.setLedEffect(1, uchar(enc::effectOption1(1, round % 8, 4)), enc::kEffectOption2,
                          {1, round % 8, 4});
    QList<int> colors;
    for (int i = 0; i < 24; ++i)
        colors << (i * 10 + round) % 256;
    settings.setColorTable(0, colors);
    settings.setColorTable(2, {0, 1, 2, 3, 4, 5, 6, 7});
    settings.setReportRate(round % 2 ? 1 : 2);
}

double timed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    r8sim::reset();
    r8sim::attach(r8sim::Device::Mouse);
    // The settings file and the copied pD.bin live in a temporary folder, so no run writes into
    // the source tree.
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("setting"));
    QFile settingsFile(dir.filePath("apConfig.bin"));
    settingsFile.open(QIODevice::WriteOnly);
    settingsFile.write("[common]\nproduct_name=R8 Keyboard, R8\n");
    settingsFile.close();
    QFile::copy(QStringLiteral(R8_SOURCE_DIR "/modules/setting/pD.bin"),
                dir.filePath("setting/pD.bin"));
    Hid_Thread hid;
    // Saves are only timed once the device check has connected and the connection's watch is
    // running.
    if (!r8::runDeviceCheck(hid, r8::kDevInfoResource, settingsFile.fileName()) ||
        !hid.connection().isWatchRunning()) {
        std::printf("the device check did not connect to the simulated mouse\n");
        return 1;
    }
    // Lets queued work from the device check run for 100 ms before the first timing.
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();

    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, dir.path());
    r8::MouseSettings settings(hid, &profiles);

    // In turns, so the machine's load weighs on both alike.
    std::vector<double> without, with, readBack, rateWithout, rateWith;
    bool allSaved = true;
    for (int round = 0; round < kRounds; ++round) {
        without.push_back(timed([&] {
            fullSave(settings, 2 * round);
            // Without a read-back, the time still runs until the last write has left the
            // transport.
            hid.transport().waitForPendingWrite();
        }));
        // Checks the save just made, so the timed confirm below reads back only its own save.
        settings.confirm(); // not timed: what the first save left to check
        double confirmMs = 0;
        with.push_back(timed([&] {
            fullSave(settings, 2 * round + 1);
            // Nested inside the outer timing: `with` includes the read-back, and `readBack` keeps
            // that part alone.
            confirmMs = timed([&] {
                // One outcome other than Saved in any round leaves allSaved false to the end.
                allSaved = settings.confirm().outcome == r8::SaveOutcome::Saved && allSaved;
            });
        }));
        readBack.push_back(confirmMs);
        rateWithout.push_back(timed([&] {
            settings.setReportRate(uchar(round % 2 ? 1 : 2));
            hid.transport().waitForPendingWrite();
        }));
        settings.confirm();
        rateWith.push_back(timed([&] {
            settings.setReportRate(uchar(round % 2 ? 2 : 1));
            allSaved = settings.confirm().outcome == r8::SaveOutcome::Saved && allSaved;
        }));
    }
    // Errors the simulator recorded fail the run even when every confirm reported Saved.
    if (!allSaved || !r8sim::violations().empty()) {
        std::printf("the simulated mouse did not take every save\n");
        for (const auto& v : r8sim::violations())
            std::printf("  %s\n", v.c_str());
        return 1;
    }
    const double w = bench::median(without), c = bench::median(with);
    // E.g. medians of 120 ms without and 126 ms with give 0.05, printed as +5.0 %.
    const double extra = c / w - 1.0;
    std::printf("full save (12 set commands), median of %d\n", kRounds);
    std::printf("  without read-back  %7.1f ms\n", w);
    std::printf("  with read-back     %7.1f ms  (the read-back itself %.1f ms, 10 reads)\n", c,
                bench::median(readBack));
    std::printf("  read-back costs    %+6.1f %%  goal at most %+.0f %%  %s\n", extra * 100,
                kGoal * 100, extra <= kGoal ? "goal met" : "GOAL MISSED");
    std::printf("report rate saved back to back: %.1f ms without, %.1f ms with its read-back\n",
                bench::median(rateWithout), bench::median(rateWith));
    return 0;
}
