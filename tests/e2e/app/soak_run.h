#pragma once

// A long session of the real program as a user leaves it open: "ALL SAVE" clicked over and over,
// profiles switched now and then, the mouse pulled out and plugged in again and a fault of the
// mouse played at random moments. Afterwards the program must still answer, its peak memory must
// have settled, every profile file must read back whole with nothing lost, and its output must
// hold no QML warning. The short run is a test (soak_test), the long one a benchmark
// (bench/soak_bench).
#include "e2e_session.h"
#include "notice_server.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>

#include <functional>

namespace soak {

// Window coordinates of the controls the run clicks.
inline constexpr QPoint allSaveButton{489, 576};
inline QPoint profileButton(int profile)
{
    return {900, 204 + 26 * profile};
}
// Where the pointer rests between clicks: xdotool's synchronous move waits for a motion that a
// pointer already in place never makes.
inline constexpr QPoint restingPlace{500, 300};
// "ALL SAVE" locks the scene for 2000 ms; a click during the lock is lost.
inline constexpr int allSaveLockMs = 2000;

// Faults the mouse plays for a round or two, then "none" again.
inline const QStringList faults = {
    QStringLiteral("write_fails:1"),     QStringLiteral("write_fails:3"),
    QStringLiteral("get_feature_fails"), QStringLiteral("garbage_answer"),
    QStringLiteral("slow_answer:200"),   QStringLiteral("no_data_phase"),
};

struct Plan {
    int rounds = 30;         // all-saves
    int profileSwitches = 5; // spread over the rounds
    int baselineRound = 10;  // peak memory is measured from the end of this round
    quint32 seed = 8;        // the random moments, repeatable
    int unplugPercent = 4;   // chance per round that the mouse is pulled out
    int faultPercent = 6;    // chance per round that a fault starts
};

struct Result {
    int rounds = 0;   // all-saves, each seen to write the current profile
    int switches = 0; // profile switches, each seen in the all-save after it
    int switchesConfirmed = 0;
    int lostClicks = 0; // clicks that landed while the scene was locked, clicked again
    int unplugs = 0, faultsPlayed = 0;
    int offersDeclined = 0; // offers to send what the mouse missed while it was not reached
    qint64 peakAtBaselineKb = 0, peakAtEndKb = 0, rssAtEndKb = 0;
    double seconds = 0;
    bool answered = false;         // a notice sent at the end was shown and closed
    QStringList brokenFiles;       // files that do not read back or lost keys
    QStringList strayFiles;        // leftovers of writes in the settings folder
    QStringList changedUnselected; // profiles no all-save wrote whose file changed all the same
    QStringList strayWrites;       // all-saves that wrote more than the current profile
    int keyMatrixWrites = 0;       // all-saves that reached the mouse (its key matrix)
    QStringList qmlWarnings;
    QString error; // why the run could not be made
};

// A field of /proc/<pid>/status in kB (VmHWM: peak resident memory, VmRSS: resident now).
inline qint64 statusKb(qint64 pid, const char* field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').first().toLongLong();
        }
    }
    return -1;
}

inline void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(text);
    }
}

// The keys of a settings file as it reads from disk, or nullopt when it does not read back.
inline std::optional<QSet<QString>> keysOnDisk(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        return std::nullopt;
    }
    const QStringList keys = file.allKeys();
    return QSet<QString>(keys.begin(), keys.end());
}

inline Result run(const Plan& plan, const std::function<void(const QString&)>& progress = {})
{
    Result r;
    QElapsedTimer clock;
    clock.start();
    e2e::Display display;
    if (!display.start(QStringLiteral("r8-soak-screens"))) {
        r.error = display.error;
        return r;
    }
    e2e::Program p;
    if (!p.stage()) {
        r.error = QStringLiteral("the program folder could not be staged");
        return r;
    }
    const QString plug = p.path(QStringLiteral("plug"));
    const QString fault = p.path(QStringLiteral("fault"));
    writeText(plug, "mouse");
    writeText(fault, "none");

    const QString setting = p.path(QStringLiteral("modules/setting/"));
    QMap<QString, QByteArray> before;
    QMap<QString, QSet<QString>> keysBefore;
    for (int n = 1; n <= 10; ++n) {
        const QString name = QStringLiteral("p%1.bin").arg(n);
        QFile file(setting + name);
        before[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        keysBefore[name] = keysOnDisk(setting + name).value_or(QSet<QString>());
    }

    p.start(display, QLatin1Char('@') + plug,
            {{QStringLiteral("R8SIM_FAULT"), QLatin1Char('@') + fault}});
    const QString window = p.waitForMainWindow(display);
    if (window.isEmpty()) {
        r.error = QStringLiteral("no main window: ") + p.output;
        return r;
    }
    const qint64 pid = p.process.processId();

    QRandomGenerator random(plan.seed);
    QSet<int> written;
    int current = 0; // the profile the program saves to, as its writes show
    int wanted = 0;  // the profile last clicked
    int faultRoundsLeft = 0;
    int lostInARow = 0;
    // Every profile chosen gets all-saves after it.
    const int switchEvery =
        plan.profileSwitches > 0 ? qMax(1, plan.rounds / (plan.profileSwitches + 1)) : 0;
    while (r.rounds < plan.rounds && p.process.state() == QProcess::Running) {
        // A mouse back after a check that could not reach it (a fault) is offered the all-saves
        // made meanwhile: the offer is declined, the next all-save sends them anyway.
        for (const QString& id : display.windows(p.title)) {
            if (id != window) {
                display.key(QStringLiteral("Escape"), id);
                ++r.offersDeclined;
            }
        }
        // One all-save: it writes the current profile and no other. A click that lands while the
        // scene is still locked is lost; it is clicked again.
        QList<QDateTime> stamps;
        for (int n = 1; n <= 10; ++n) {
            stamps << QFileInfo(setting + QStringLiteral("p%1.bin").arg(n)).lastModified();
        }
        display.hover(window, restingPlace.x(), restingPlace.y());
        display.click(window, allSaveButton.x(), allSaveButton.y());
        QTest::qWait(allSaveLockMs + 150);
        QList<int> changed;
        for (QDeadlineTimer settle(1500); changed.isEmpty() && !settle.hasExpired();) {
            for (int n = 1; n <= 10; ++n) {
                if (QFileInfo(setting + QStringLiteral("p%1.bin").arg(n)).lastModified() !=
                    stamps.at(n - 1)) {
                    changed << n - 1;
                }
            }
            if (changed.isEmpty()) {
                QTest::qWait(100);
            }
        }
        if (changed.isEmpty()) {
            ++r.lostClicks;
            if (++lostInARow == 5) {
                r.error = QStringLiteral("five all-saves in a row wrote no profile");
                break;
            }
            continue;
        }
        lostInARow = 0;
        if (changed.size() > 1) {
            r.strayWrites << QStringLiteral("round %1 wrote %2 profiles")
                                 .arg(r.rounds + 1)
                                 .arg(changed.size());
        }
        current = changed.first();
        written.insert(current);
        if (current != wanted) {
            ++r.lostClicks; // the profile click was lost; it is clicked again below
            wanted = current;
        } else if (r.switches > r.switchesConfirmed) {
            r.switchesConfirmed = r.switches;
        }
        const int round = ++r.rounds;

        if (switchEvery > 0 && (round % switchEvery == 0 || r.switchesConfirmed < r.switches) &&
            r.switchesConfirmed < plan.profileSwitches && round < plan.rounds) {
            int next = current;
            while (next == current) {
                next = int(random.bounded(10));
            }
            QTest::qWait(300); // past the lock of the all-save, whatever the load
            display.hover(window, restingPlace.x(), restingPlace.y());
            display.click(window, profileButton(next).x(), profileButton(next).y());
            QTest::qWait(400);
            wanted = next;
            r.switches = r.switchesConfirmed + 1;
        }
        // The mouse pulled out now and then and plugged in again within the burst of device
        // changes: the check that follows the burst finds it again. (A mouse that stays out past
        // the check leaves the window in its "not connected" state until it is back.)
        if (int(random.bounded(100)) < plan.unplugPercent) {
            writeText(plug, "none");
            QTest::qWait(100 + int(random.bounded(600)));
            writeText(plug, "mouse");
            ++r.unplugs;
        }
        // A fault played for a round or two.
        if (faultRoundsLeft > 0 && --faultRoundsLeft == 0) {
            writeText(fault, "none");
        } else if (faultRoundsLeft == 0 && int(random.bounded(100)) < plan.faultPercent) {
            writeText(fault, faults.at(int(random.bounded(int(faults.size())))).toLatin1());
            faultRoundsLeft = 1 + int(random.bounded(2));
            ++r.faultsPlayed;
        }
        if (round == plan.baselineRound) {
            r.peakAtBaselineKb = statusKb(pid, "VmHWM:");
        }
        if (progress && round % 50 == 0) {
            progress(QStringLiteral("round %1: peak %2 kB, resident %3 kB")
                         .arg(round)
                         .arg(statusKb(pid, "VmHWM:"))
                         .arg(statusKb(pid, "VmRSS:")));
        }
    }
    r.switches = r.switchesConfirmed;
    writeText(fault, "none");
    writeText(plug, "mouse");
    r.peakAtEndKb = statusKb(pid, "VmHWM:");
    r.rssAtEndKb = statusKb(pid, "VmRSS:");

    // Still answering: a notice sent to the window is shown in a box, which Return closes.
    if (p.process.state() == QProcess::Running && r8::sendNotice(p.title, QStringLiteral("soak"))) {
        const QStringList withBox = display.waitForWindows(p.title, 2, 10000);
        if (withBox.size() == 2) {
            for (const QString& id : withBox) {
                if (id != window) {
                    display.key(QStringLiteral("Return"), id);
                }
            }
            r.answered = display.waitForWindows(p.title, 1, 10000).size() == 1;
        }
    }
    display.screenshot(QStringLiteral("after-soak"));
    r.qmlWarnings = p.qmlWarnings();
    p.stop();
    for (const e2e::SentCommand& c : p.commands()) {
        r.keyMatrixWrites += c.code() == 0x12;
    }

    for (int n = 1; n <= 10; ++n) {
        const QString name = QStringLiteral("p%1.bin").arg(n);
        const auto keys = keysOnDisk(setting + name);
        if (!keys || !keys->contains(keysBefore[name])) {
            r.brokenFiles << name;
        }
        QFile file(setting + name);
        if (!written.contains(n - 1) &&
            (!file.open(QIODevice::ReadOnly) || file.readAll() != before[name])) {
            r.changedUnselected << name;
        }
    }
    if (!keysOnDisk(setting + QStringLiteral("apConfig.bin"))) {
        r.brokenFiles << QStringLiteral("apConfig.bin");
    }
    for (const QString& name : QDir(setting).entryList(QDir::Files | QDir::Hidden)) {
        if (!name.endsWith(QLatin1String(".bin"))) {
            r.strayFiles << name;
        }
    }
    r.seconds = double(clock.elapsed()) / 1000.0;
    return r;
}

} // namespace soak
