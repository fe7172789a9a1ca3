/*
 * Tests DataLocations, which decides where the shipped data and each user's data live, and
 * prepare, which seeds a user's folder before the stores use it. A program run from beside its
 * modules folder keeps everything there. An installed one under prefix/bin reads shipped data from
 * prefix/share/r8config/modules and keeps copies under the data home, with apConfig.bin under the
 * config home when one is given. The Installed helper builds such a tree in a temporary folder,
 * and snapshot proves by SHA-1 digests that a tree was left alone. prepare returns an empty string
 * on success and a message otherwise.
 */
#include "apconfig.h"
#include "data_locations.h"
#include "gun_store.h"
#include "macro_library.h"
#include "profiles.h"
#include "scripted_prompts.h"
#include "store_fixture.h"

#include <QCryptographicHash>
#include <QDirIterator>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace store_test;

namespace {

// Every file under a folder with a digest of its contents, to show a tree was left alone.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    // Keys are paths relative to root, so they begin with '/', as in "/setting/p5.bin". Hidden
    // also includes files whose names start with a dot.
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path.mid(root.size()),
                     QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha1));
    }
    return files;
}

// An installed program: <prefix>/bin and its data under <prefix>/share/r8config/modules, with
// one shipped macro; users' data homes beside it.
class Installed {
public:
    // Copies the shipped setting, i18n and gun folders and writes one sample macro, so prepare has
    // a macro folder to seed from.
    Installed()
    {
        QVERIFY(tmp_.isValid());
        QVERIFY(QDir().mkpath(bin()));
        for (const char* folder : {"setting", "i18n", "gun"})
            QVERIFY(copyFolder(shippedModules() + QLatin1Char('/') + QLatin1String(folder),
                               shipped() + QLatin1Char('/') + QLatin1String(folder)));
        QVERIFY(writeFile(shipped() + QStringLiteral("/macro/Sample.bin"),
                          "[config]\nindex=-1\ntotal=0\nrepeat=1\ndid=-1\n"));
    }
    QString bin() const { return tmp_.path() + QStringLiteral("/prefix/bin"); }
    QString shipped() const
    {
        return tmp_.path() + QStringLiteral("/prefix/share/r8config/modules");
    }
    // The data home of a named user inside the temporary folder, <tmp>/home/<user>/.local/share.
    // The program's r8config folder goes under it.
    QString home(const QString& user) const
    {
        return tmp_.path() + QStringLiteral("/home/") + user + QStringLiteral("/.local/share");
    }
    QString path(const QString& relative) const
    {
        return tmp_.path() + QLatin1Char('/') + relative;
    }

private:
    QTemporaryDir tmp_;
};

} // namespace

class TestDataLocations : public QObject {
    Q_OBJECT

private slots:
    void stagedFolderKeepsEverything();
    void installedProgramSeedsUserFolder();
    void seededFilesAreNeverOverwritten();
    void twoUsersKeepTheirOwnData();
    void unusableDataFolder_data();
    void unusableDataFolder();
    void readOnlyProgramFolder();
    void preferencesInConfigFolder();
    void earlierPreferencesMoved();
};

void TestDataLocations::stagedFolderKeepsEverything()
{
    Modules m;
    // The program folder is the parent of modules, which gives the staged layout program/modules.
    const QString program = QFileInfo(m.dir()).path();
    const QString home = m.outside(QStringLiteral("home"));
    const auto locations = r8::DataLocations::forProgram(program, home);
    QCOMPARE(locations.shippedDir(), m.dir());
    QCOMPARE(locations.userDir(), m.dir());
    QCOMPARE(locations.workingDir(), program);
    QCOMPARE(locations.apConfigPath(), m.path("setting/apConfig.bin"));
    QVERIFY(!locations.isPerUser());
    // A staged layout has nothing to seed, so prepare succeeds without creating the data home.
    QCOMPARE(locations.prepare(), QString());
    QVERIFY(!QFileInfo::exists(home));

    // The staged defaults the stores fall back to without set-up.
    const r8::DataLocations staged;
    QCOMPARE(staged.shippedDir(), QStringLiteral("./modules"));
    QCOMPARE(staged.userDir(), QStringLiteral("./modules"));
}

void TestDataLocations::installedProgramSeedsUserFolder()
{
    Installed inst;
    const auto shippedBefore = snapshot(inst.shipped());
    // bin sits under prefix, so the shipped data is found at prefix/share/r8config/modules and the
    // user's folder becomes r8config in the data home.
    const auto locations = r8::DataLocations::forProgram(inst.bin(), inst.home("ann"));
    const QString user = inst.home("ann") + QStringLiteral("/r8config");
    QCOMPARE(locations.shippedDir(), inst.shipped());
    QCOMPARE(locations.userDir(), user);
    QCOMPARE(locations.workingDir(), inst.path("prefix/share/r8config"));
    QVERIFY(locations.isPerUser());
    // prepare seeds apConfig.bin from apConfigD.bin, p1 to p10 each from pD.bin, the gun selection
    // and the shipped macro.
    QCOMPARE(locations.prepare(), QString());

    const QByteArray pD = readFile(inst.shipped() + QStringLiteral("/setting/pD.bin"));
    QCOMPARE(readFile(user + QStringLiteral("/setting/apConfig.bin")),
             readFile(inst.shipped() + QStringLiteral("/setting/apConfigD.bin")));
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(readFile(user + QStringLiteral("/setting/p%1.bin").arg(n)), pD);
    QCOMPARE(readFile(user + QStringLiteral("/gun/selGunData.bin")),
             readFile(inst.shipped() + QStringLiteral("/gun/selGunData.bin")));
    QVERIFY(QFileInfo::exists(user + QStringLiteral("/macro/Sample.bin")));
    // The defaults are read where they were installed, never copied.
    QVERIFY(!QFileInfo::exists(user + QStringLiteral("/setting/pD.bin")));
    QVERIFY(!QFileInfo::exists(user + QStringLiteral("/setting/apConfigD.bin")));

    // Every store works on the user's copies; the installed data stays as shipped.
    r8::ScriptedPrompts prompts;
    {
        // ApConfig gets both folders, so resetApconfig can read the installed defaults while it
        // writes the user's copy. The {7} saved after the reset is why total reads "1" below.
        r8::ApConfig apConfig(locations.userDir(), locations.shippedDir());
        apConfig.saveApConfig({1, 2});
        apConfig.sync();
        apConfig.resetApconfig();
        QCOMPARE(apConfig.loadApConfig().size(), 32);
        apConfig.saveApConfig({7});
        apConfig.sync();
        r8::Profiles profiles(prompts, locations.userDir(), locations.shippedDir());
        // Current profile 2 counts from 0, so the value lands in p3.bin, and resetProfile(3)
        // restores p4.bin from pD.bin.
        profiles.setCurrentProfile(2);
        profiles.setValue(QStringLiteral("sensor/stage_R8"), 6);
        profiles.sync();
        profiles.resetProfile(3);
        QCOMPARE(readFile(user + QStringLiteral("/setting/p4.bin")), pD);
        QCOMPARE(profiles.loadDefaultProfile(3).size(), 45);
        r8::GunStore guns(locations.userDir());
        guns.saveSelGundata(1, {2, 3, 40, 50});
        r8::MacroLibrary macros(prompts, locations.userDir());
        // This is the name of the first new macro. The listing then returns it beside the seeded
        // Sample.bin, both with the .bin suffix.
        QCOMPARE(macros.createMacroIni(), QStringLiteral("Macro. 001"));
        QCOMPARE(macros.getMacroIniNames(),
                 QStringList({QStringLiteral("Macro. 001.bin"), QStringLiteral("Sample.bin")}));
    }
    // These reads come after the block, which has ended every store's lifetime.
    QCOMPARE(onDisk(user + QStringLiteral("/setting/apConfig.bin"), "common/total"), QVariant("1"));
    QCOMPARE(onDisk(user + QStringLiteral("/setting/p3.bin"), "sensor/stage_R8"), QVariant("6"));
    QCOMPARE(onDisk(user + QStringLiteral("/gun/selGunData.bin"), "gunData/1"),
             QVariant(QStringList({"2", "3", "40", "50"})));
    // The installed tree's digests match the ones taken before, so no store wrote to it.
    QCOMPARE(snapshot(inst.shipped()), shippedBefore);
}

void TestDataLocations::seededFilesAreNeverOverwritten()
{
    Installed inst;
    const auto locations = r8::DataLocations::forProgram(inst.bin(), inst.home("ann"));
    const QString user = locations.userDir();
    QCOMPARE(locations.prepare(), QString());
    // These are user changes made after the first prepare: an edited profile and apConfig, an
    // extra gun file, a removed macro and a removed profile.
    QVERIFY(writeFile(user + QStringLiteral("/setting/p1.bin"), "[sensor]\nstage_R8=7\n"));
    QVERIFY(writeFile(user + QStringLiteral("/setting/apConfig.bin"), "[common]\ntotal=0\n"));
    QVERIFY(writeFile(user + QStringLiteral("/gun/gunData0.bin"), "[gunData]\n"));
    QVERIFY(QFile::remove(user + QStringLiteral("/macro/Sample.bin")));
    QVERIFY(QFile::remove(user + QStringLiteral("/setting/p5.bin")));
    const auto before = snapshot(user);

    QCOMPARE(locations.prepare(), QString());
    auto after = snapshot(user);
    // Only the missing profile comes back; the deleted macro stays deleted.
    QCOMPARE(readFile(user + QStringLiteral("/setting/p5.bin")),
             readFile(inst.shipped() + QStringLiteral("/setting/pD.bin")));
    // p5.bin is the one file expected to differ, so it is dropped before the comparison. The
    // edited and extra files must keep their digests.
    after.remove(QStringLiteral("/setting/p5.bin"));
    QCOMPARE(after, before);
}

void TestDataLocations::twoUsersKeepTheirOwnData()
{
    Installed inst;
    // The same installed program with two data homes gives different user folders and one shared
    // shipped folder.
    const auto ann = r8::DataLocations::forProgram(inst.bin(), inst.home("ann"));
    const auto bob = r8::DataLocations::forProgram(inst.bin(), inst.home("bob"));
    QVERIFY(ann.userDir() != bob.userDir());
    QCOMPARE(ann.shippedDir(), bob.shippedDir());
    QCOMPARE(ann.prepare(), QString());
    r8::ScriptedPrompts prompts;
    {
        r8::Profiles profiles(prompts, ann.userDir(), ann.shippedDir());
        // No profile was chosen, so the value goes to the first profile, p1.bin.
        profiles.setValue(QStringLiteral("sensor/stage_R8"), 8);
        r8::MacroLibrary(prompts, ann.userDir()).createMacroIni();
    }
    // The second user is prepared after the first one wrote data, yet p1 reads the shipped "2" and
    // only Sample.bin is listed, so the seeding copies from the shipped files.
    QCOMPARE(bob.prepare(), QString());
    QCOMPARE(onDisk(ann.userDir() + QStringLiteral("/setting/p1.bin"), "sensor/stage_R8"),
             QVariant("8"));
    QCOMPARE(onDisk(bob.userDir() + QStringLiteral("/setting/p1.bin"), "sensor/stage_R8"),
             QVariant("2"));
    QCOMPARE(r8::MacroLibrary(prompts, bob.userDir()).getMacroIniNames(),
             QStringList{QStringLiteral("Sample.bin")});
}

void TestDataLocations::unusableDataFolder_data()
{
    // A file where a folder must be, relative to the data home "home/ann/.local/share".
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("named");
    // named is the folder the message must mention: r8config/setting for a blocker at or above
    // r8config, and r8config/gun for the gun blocker.
    QTest::newRow("data home") << "home/ann/.local"
                               << "r8config/setting";
    QTest::newRow("program folder") << "home/ann/.local/share/r8config"
                                    << "r8config/setting";
    QTest::newRow("one subfolder") << "home/ann/.local/share/r8config/gun"
                                   << "r8config/gun";
}

void TestDataLocations::unusableDataFolder()
{
    QFETCH(QString, blocker);
    QFETCH(QString, named);
    Installed inst;
    const QString user = inst.home("ann") + QStringLiteral("/r8config");
    // The user's profile from an earlier run, where the folder allows it.
    const bool hasProfile = !blocker.endsWith(QStringLiteral("share/r8config")) &&
                            !blocker.endsWith(QStringLiteral(".local"));
    if (hasProfile)
        QVERIFY(writeFile(user + QStringLiteral("/setting/p1.bin"), "[sensor]\nstage_R8=7\n"));
    QVERIFY(writeFile(inst.path(blocker), "mine"));
    const auto shippedBefore = snapshot(inst.shipped());
    const auto homeBefore = snapshot(inst.path("home"));

    // In the gun row the setting folder is usable and p1.bin exists, yet the home snapshot must
    // stay equal. So when any folder fails, prepare seeds none of p2 to p10.
    const QString problem = r8::DataLocations::forProgram(inst.bin(), inst.home("ann")).prepare();
    QVERIFY2(problem.contains(named), qPrintable(problem));
    QVERIFY(problem.contains(QStringLiteral("Nothing has been changed")));
    // The blocking file itself is neither removed nor replaced.
    QCOMPARE(readFile(inst.path(blocker)), QByteArray("mine"));
    QCOMPARE(snapshot(inst.shipped()), shippedBefore);
    QCOMPARE(snapshot(inst.path("home")), homeBefore);
}

namespace {

// The folders the program decides on, as a user without privileges decides: root may write any
// folder, so for root the decision is made in a child process that has become the user nobody.
// Returns shipped and user folder, or an empty list when the child could not run.
QStringList decidedAsUnprivileged(const QString& program, const QString& dataHome)
{
    // A user who is not root can decide in this process.
    if (::geteuid() != 0) {
        const auto locations = r8::DataLocations::forProgram(program, dataHome);
        return {locations.shippedDir(), locations.userDir()};
    }
    const passwd* nobody = ::getpwnam("nobody");
    // Without a "nobody" entry, 65534 is used for both ids.
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    // In the child, the supplementary groups are dropped first, then the group, then the user.
    // setgid must come before setuid, because the group can no longer be changed once the user id
    // is dropped. Exit code 3 means a drop failed.
    if (child == 0) {
        ::close(fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(3);
        // The answer is both folders joined by a newline. _exit leaves out the exit handlers and
        // static destructors inherited from the test process, and code 4 means the pipe took fewer
        // bytes than the answer.
        const auto locations = r8::DataLocations::forProgram(program, dataHome);
        const QByteArray answer =
            (locations.shippedDir() + QLatin1Char('\n') + locations.userDir()).toUtf8();
        const bool written =
            ::write(fds[1], answer.constData(), size_t(answer.size())) == ssize_t(answer.size());
        ::_exit(written ? 0 : 4);
    }
    ::close(fds[1]);
    QByteArray answer;
    char buffer[512];
    ssize_t n = 0;
    // Reads until end of file, which only comes because the parent closed its own write end just
    // before. A failed fork skips the read.
    while (child > 0 && (n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    // A failed fork or wait, a death by signal or a non-zero exit such as 3 or 4 gives an empty
    // list, which fails the callers' comparisons.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {};
    // Splits on the newline into the shipped folder and the user folder, in that order.
    return QString::fromUtf8(answer).split(QLatin1Char('\n'));
}

} // namespace

void TestDataLocations::readOnlyProgramFolder()
{
    Modules m;
    const QString program = QFileInfo(m.dir()).path();
    // Another user must reach the folder to judge it.
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther));
    // all grants read, write and search to owner, group and others. readOnly grants the same
    // without write.
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                   QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup;
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                        QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup;

    // Writable by everyone: the program keeps everything in its own folder.
    QVERIFY(QFile::setPermissions(m.dir(), all));
    QVERIFY(QFile::setPermissions(m.path("setting"), all));
    // With modules and setting writable by any user, an unprivileged run keeps both folders at
    // modules.
    const QStringList writable = decidedAsUnprivileged(program, m.outside("home"));
    QCOMPARE(writable, QStringList({m.dir(), m.dir()}));

    // Read-only: the shipped data stays, the user's files go to the data home.
    QVERIFY(QFile::setPermissions(m.dir(), readOnly));
    const QStringList readOnlyFolder = decidedAsUnprivileged(program, m.outside("home"));
    // Permissions are restored before the comparison, because a failing QCOMPARE returns at once
    // and would leave the folder read-only.
    QVERIFY(QFile::setPermissions(m.dir(), all));
    // Only modules became read-only while setting stayed writable, yet the user folder moves to
    // the data home, so the decision rests on the modules folder itself.
    QCOMPARE(readOnlyFolder, QStringList({m.dir(), m.outside("home/r8config")}));
}

// An installed program keeps the preferences under the XDG config folder and the data under the
// XDG data folder; the store classes find them there.
void TestDataLocations::preferencesInConfigFolder()
{
    Installed inst;
    const QString configHome = inst.path("home/ann/.config");
    // The third argument is the config home. apConfig.bin sits directly in its r8config folder,
    // with no setting subfolder.
    const auto locations = r8::DataLocations::forProgram(inst.bin(), inst.home("ann"), configHome);
    QCOMPARE(locations.configDir(), configHome + "/r8config");
    QCOMPARE(locations.apConfigPath(), configHome + "/r8config/apConfig.bin");
    // prepare seeds apConfig.bin into the config folder and not the data folder, while the
    // profiles still go to the data folder.
    QCOMPARE(locations.prepare(), QString());
    QCOMPARE(readFile(locations.apConfigPath()),
             readFile(inst.shipped() + QStringLiteral("/setting/apConfigD.bin")));
    QVERIFY(!QFileInfo::exists(locations.userDir() + "/setting/apConfig.bin"));
    QVERIFY(QFileInfo::exists(locations.userDir() + "/setting/p1.bin"));

    const r8::DataLocations before = r8::DataLocations::current();
    // ApConfig is built on the data folder but writes to the config path, so it takes that path
    // from the current DataLocations. Restoring the previous one undoes the switch.
    r8::DataLocations::setCurrent(locations);
    {
        r8::ApConfig apConfig(locations.userDir(), locations.shippedDir());
        apConfig.saveApConfig({1, 2});
        apConfig.sync();
    }
    r8::DataLocations::setCurrent(before);
    QCOMPARE(onDisk(locations.apConfigPath(), "common/total"), QVariant("2"));
}

// Preferences an earlier version kept in the data folder move to the config folder at the first
// start, byte for byte; a config file already there is never replaced, and nothing is lost.
void TestDataLocations::earlierPreferencesMoved()
{
    Installed inst;
    const QString user = inst.home("ann") + QStringLiteral("/r8config");
    const QByteArray mine = "[common]\ntotal=2\n0=5\n1=9\nsCode1=123456\n";
    // apConfig.bin is placed in the data folder's setting folder, beside a profile.
    QVERIFY(writeFile(user + "/setting/apConfig.bin", mine));
    QVERIFY(writeFile(user + "/setting/p3.bin", "[sensor]\nstage_R8=3\n"));
    const QString configHome = inst.path("home/ann/.config");
    const auto locations = r8::DataLocations::forProgram(inst.bin(), inst.home("ann"), configHome);
    QCOMPARE(locations.prepare(), QString());
    // The file is moved, not copied: the config file has the same bytes, the data folder's copy is
    // gone, and the profile is untouched.
    QCOMPARE(readFile(locations.apConfigPath()), mine);
    QVERIFY(!QFileInfo::exists(user + "/setting/apConfig.bin"));
    QCOMPARE(readFile(user + "/setting/p3.bin"), QByteArray("[sensor]\nstage_R8=3\n"));
    QCOMPARE(locations.prepare(), QString()); // the second start changes nothing
    QCOMPARE(readFile(locations.apConfigPath()), mine);

    // Both present (a copy made by hand): each stays as it is.
    QVERIFY(writeFile(user + "/setting/apConfig.bin", "[common]\ntotal=0\n"));
    // With a file in each place, prepare moves nothing and replaces nothing.
    QCOMPARE(locations.prepare(), QString());
    QCOMPARE(readFile(locations.apConfigPath()), mine);
    QCOMPARE(readFile(user + "/setting/apConfig.bin"), QByteArray("[common]\ntotal=0\n"));

    // A config folder that cannot be made: the user is told, and the old file stays.
    Installed other;
    const QString otherUser = other.home("bob") + QStringLiteral("/r8config");
    QVERIFY(writeFile(otherUser + "/setting/apConfig.bin", mine));
    // A file where the config home must go makes the move impossible.
    QVERIFY(writeFile(other.path("home/bob/.config"), "a file where the folder goes"));
    const auto blocked = r8::DataLocations::forProgram(other.bin(), other.home("bob"),
                                                       other.path("home/bob/.config"));
    // prepare reports the problem and leaves the data folder's apConfig.bin in place.
    QVERIFY(blocked.prepare().contains("Nothing has been changed"));
    QCOMPARE(readFile(otherUser + "/setting/apConfig.bin"), mine);
}

QTEST_GUILESS_MAIN(TestDataLocations)
#include "tst_data_locations.moc"
