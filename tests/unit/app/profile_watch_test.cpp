// The window and another program (r8ctl) on one folder of profiles: changes the other program
// makes to the current profile's file or to the current profile are reported once each, the
// window's own writes never, whichever way the file is replaced.
#include "apconfig.h"
#include "profile_watch.h"
#include "profiles.h"
#include "scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

constexpr int kWait = 5000; // generous: the watch reports well within a second

// A program folder with the shipped settings and ten profiles.
struct Folder {
    Folder()
    {
        QDir().mkpath(modules() + QStringLiteral("/setting"));
        for (const char* name : {"apConfigD.bin", "pD.bin"}) {
            QFile::copy(QStringLiteral(R8_SOURCE_DIR "/modules/setting/") + QLatin1String(name),
                        setting(QLatin1String(name)));
        }
        QFile::copy(setting(QStringLiteral("apConfigD.bin")),
                    setting(QStringLiteral("apConfig.bin")));
    }
    QString modules() const { return dir.path() + QStringLiteral("/modules"); }
    QString setting(const QString& name) const
    {
        return modules() + QStringLiteral("/setting/") + name;
    }
    QString profile(int i) const { return setting(QStringLiteral("p%1.bin").arg(i + 1)); }

    QTemporaryDir dir;
};

// The window's side: its stores and the watch on them.
struct Window {
    explicit Window(const Folder& folder)
        : profiles(prompts, folder.modules()), apConfig(folder.modules()), watch(profiles, apConfig)
    {
        watch.start();
    }
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles;
    r8::ApConfig apConfig;
    r8::ProfileWatch watch;
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ways another program changes a profile file, each leaving the file different in size.
using Writer = std::function<void(const Folder&, int profile, int round)>;

void throughItsOwnStore(const Folder& folder, int profile, int round)
{
    r8::ScriptedPrompts prompts;
    r8::Profiles other(prompts, folder.modules());
    other.setCurrentProfile(profile);
    QVERIFY(other.setValue(QStringLiteral("sensor/reportRate_R8"),
                           QString(round + 1, QLatin1Char('1'))));
}

void renamedOver(const Folder& folder, int profile, int round)
{
    QSaveFile f(folder.profile(profile)); // an editor: new file, renamed over the old one
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(readAll(folder.profile(profile)) + QByteArray(round + 1, '\n'));
    QVERIFY(f.commit());
}

void writtenInPlace(const Folder& folder, int profile, int round)
{
    const QByteArray old = readAll(folder.profile(profile));
    QFile f(folder.profile(profile));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(old + QByteArray(round + 1, '\n'));
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class ProfileWatchTest : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheSharedProfile()
    {
        Folder folder;
        {
            r8::ApConfig other(folder.modules());
            QVERIFY(other.setCurrentProfile(6));
        }
        Window window(folder);
        QCOMPARE(window.profiles.currentProfile(), 6);
    }

    void anotherProgramsChangeIsReportedOnce_data()
    {
        QTest::addColumn<Writer>("write");
        QTest::addColumn<int>("profile"); // the file changed; the window shows profile 2
        QTest::addColumn<int>("reports");
        QTest::newRow("its own store, the current profile") << Writer(throughItsOwnStore) << 2 << 1;
        QTest::newRow("an editor renaming over it") << Writer(renamedOver) << 2 << 1;
        QTest::newRow("written in place") << Writer(writtenInPlace) << 2 << 1;
        QTest::newRow("another profile's file") << Writer(throughItsOwnStore) << 5 << 0;
    }
    void anotherProgramsChangeIsReportedOnce()
    {
        QFETCH(Writer, write);
        QFETCH(int, profile);
        QFETCH(int, reports);
        Folder folder;
        Window window(folder);
        window.profiles.setCurrentProfile(2);
        window.watch.shown(2);
        QSignalSpy changed(&window.watch, &r8::ProfileWatch::currentProfileChanged);
        QSignalSpy switched(&window.watch, &r8::ProfileWatch::profileSwitched);

        // Twice: the watch follows the file after it was replaced.
        for (int round = 0; round < 2; ++round) {
            write(folder, profile, round);
            if (reports)
                QTRY_COMPARE_WITH_TIMEOUT(changed.count(), round + 1, kWait);
            QTest::qWait(r8::ProfileWatch::settleMs * 3);
            QCOMPARE(changed.count(), reports * (round + 1));
        }
        QCOMPARE(switched.count(), 0);
    }

    void ownWritesAreNotReported()
    {
        Folder folder;
        Window window(folder);
        QSignalSpy changed(&window.watch, &r8::ProfileWatch::currentProfileChanged);
        QSignalSpy switched(&window.watch, &r8::ProfileWatch::profileSwitched);
        QVERIFY(window.profiles.setValue(QStringLiteral("sensor/reportRate_R8"), 4));
        QVERIFY(window.profiles.setValue(QStringLiteral("sensor/stage_R8"), 3));
        window.profiles.resetProfile(0);
        window.profiles.setCurrentProfile(7);
        window.watch.shown(7);
        QVERIFY(window.apConfig.setReapplyOnReturn(false));
        QTest::qWait(r8::ProfileWatch::settleMs * 4);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(switched.count(), 0);
        // The other program sees the window's profile.
        r8::ApConfig other(folder.modules());
        QCOMPARE(other.currentProfile(), 7);
    }

    // Another program makes profile 4 current: reported once; the window follows (its store
    // switches and apConfig.bin already names 4), and nothing more is reported.
    void anotherProgramsSwitchIsFollowed()
    {
        Folder folder;
        Window window(folder);
        QSignalSpy changed(&window.watch, &r8::ProfileWatch::currentProfileChanged);
        QSignalSpy switched(&window.watch, &r8::ProfileWatch::profileSwitched);
        {
            r8::ApConfig other(folder.modules());
            QVERIFY(other.setCurrentProfile(4));
        }
        QTRY_COMPARE_WITH_TIMEOUT(switched.count(), 1, kWait);
        QCOMPARE(switched.at(0).at(0).toInt(), 4);
        window.profiles.setCurrentProfile(4);
        window.watch.shown(4);
        QTest::qWait(r8::ProfileWatch::settleMs * 3);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(window.apConfig.currentProfile(), 4);
    }

    // A folder without its files, or files that vanish, give no report and no crash.
    void missingFilesAreQuiet()
    {
        Folder folder;
        Window window(folder);
        window.profiles.setCurrentProfile(3);
        window.watch.shown(3);
        QSignalSpy changed(&window.watch, &r8::ProfileWatch::currentProfileChanged);
        QSignalSpy switched(&window.watch, &r8::ProfileWatch::profileSwitched);
        QVERIFY(QFile::remove(folder.setting(QStringLiteral("apConfig.bin"))));
        QVERIFY(QFile::remove(folder.profile(3)));
        QTest::qWait(r8::ProfileWatch::settleMs * 3);
        QCOMPARE(switched.count(), 0);
        window.watch.check();
        QCOMPARE(switched.count(), 0);
        QCOMPARE(changed.count(), 0);
    }
};

QTEST_MAIN(ProfileWatchTest)
#include "profile_watch_test.moc"
