/*
 * Tests r8::Profiles, which keeps ten profile files, setting/p1.bin to p10.bin, based on the
 * default file setting/pD.bin. Its file dialogs are answered through r8::ScriptedPrompts, so no
 * real dialog opens. Each test builds its own Modules folder and constructs Profiles on it. It
 * then checks both what Profiles returns and what ends up on disk, read with readFile or onDisk.
 * Values from setValue are checked on disk after sync(); import, export and reset take their file
 * names from answers queued in the prompts object. Several tests also check that a failed or
 * cancelled operation leaves the profile file, the in-memory values and the folder as they were.
 */
#include "profile_keys.h"
#include "profiles.h"
#include "scripted_prompts.h"
#include "settings_values.h"
#include "store_fixture.h"

using namespace store_test;
using Kind = r8::ScriptedPrompts::Kind;

class TestProfiles : public QObject {
    Q_OBJECT

private slots:
    void filesAndCurrentProfile();
    void valueShapes_data();
    void valueShapes();
    void defaultsByPage_data();
    void defaultsByPage();
    void defaultsWithoutFile();
    void keydefineByDevice();
    void exportHoldsPendingChanges();
    void importReplacesPendingChanges();
    void resetReplacesProfile();
    void failedCopiesKeepProfile_data();
    void failedCopiesKeepProfile();
    void cancelledDialogsChangeNothing();
};

void TestProfiles::filesAndCurrentProfile()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    // fileName maps index i to p(i+1).bin for i from 0 to 9 and returns an empty string past that:
    // 4 gives p5.bin, 9 gives p10.bin, 10 gives an empty string.
    QCOMPARE(profiles.fileName(4), m.path("setting/p5.bin"));
    QCOMPARE(profiles.fileName(9), m.path("setting/p10.bin"));
    QCOMPARE(profiles.fileName(10), QString());
    for (int i = 1; i <= 10; ++i) // first start: every profile is a copy of the defaults
        QCOMPARE(readFile(m.path(QStringLiteral("setting/p%1.bin").arg(i))),
                 readFile(m.path("setting/pD.bin")));

    QCOMPARE(profiles.currentProfile(), 0);
    // setCurrentProfile returns false for the profile that is already current (0 at start) and for
    // indexes outside 0–9 such as 10 and -1.
    QVERIFY(!profiles.setCurrentProfile(0));
    QVERIFY(!profiles.setCurrentProfile(10));
    QVERIFY(!profiles.setCurrentProfile(-1));
    QVERIFY(profiles.setCurrentProfile(4));
    // Once profile 4 is current, setValue goes to p5.bin only; p1.bin keeps the default stage "2",
    // and both are read back from disk as text.
    profiles.setValue(r8::profile_keys::stage, 3);
    profiles.sync();
    QCOMPARE(onDisk(m.path("setting/p5.bin"), "sensor/stage_R8"), QVariant("3"));
    QCOMPARE(onDisk(m.path("setting/p1.bin"), "sensor/stage_R8"), QVariant("2"));
}

void TestProfiles::valueShapes_data()
{
    // Each row gives a value passed to setValue, what value() then returns, and the exact line
    // sync() writes. Numbers come back as strings because the store holds INI text: 0x10 is
    // written and read as "16", and the whole double 1000.0 becomes "1000", not "1000.0". A
    // one-element list is stored as a plain value, and an empty list as Qt's @Invalid(), which
    // reads back as an invalid QVariant.
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("readBack");
    QTest::addColumn<QByteArray>("fileLine");
    QTest::newRow("key list") << QVariant(QVariantList{0, 0, 0x10, 0})
                              << QVariant(QVariantList{"0", "0", "16", "0"})
                              << QByteArray("k=0, 0, 16, 0");
    QTest::newRow("byte") << QVariant::fromValue<uchar>(200) << QVariant("200")
                          << QByteArray("k=200");
    QTest::newRow("whole double from the scene")
        << QVariant(1000.0) << QVariant("1000") << QByteArray("k=1000");
    QTest::newRow("bool") << QVariant(true) << QVariant("true") << QByteArray("k=true");
    QTest::newRow("list of one") << QVariant(QVariantList{7}) << QVariant("7") << QByteArray("k=7");
    QTest::newRow("empty list") << QVariant(QVariantList{}) << QVariant()
                                << QByteArray("k=@Invalid()");
    QTest::newRow("list with a byte") << QVariant(QVariantList{QVariant::fromValue<uchar>(1), 2.0})
                                      << QVariant(QVariantList{"1", "2"}) << QByteArray("k=1, 2");
}

void TestProfiles::valueShapes()
{
    QFETCH(QVariant, written);
    QFETCH(QVariant, readBack);
    QFETCH(QByteArray, fileLine);
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    profiles.setValue("shape/k", written);
    // value() already returns the file form before anything is synced, so callers see the same
    // value before and after the write.
    QCOMPARE(profiles.value("shape/k"), readBack);
    profiles.sync();
    // Newlines on both sides stop "k=1" from matching a longer line such as "k=10"; the whole file
    // text is the failure message.
    QVERIFY2(readFile(profiles.fileName(0)).contains("\n" + fileLine + "\n"),
             readFile(profiles.fileName(0)).constData());
    // fileForm applied to what Qt reads from disk must give the same value that value() returned,
    // so memory and file agree.
    QCOMPARE(r8::fileForm(onDisk(profiles.fileName(0), "shape/k")), readBack);
}

void TestProfiles::defaultsByPage_data()
{
    // loadDefaultProfile reads one page of pD.bin. Page 0 gives 64 key numbers, page 2 gives 27
    // lighting values and page 3 gives 45 sensor values; pages 1 and 4 give an empty list, marked
    // by at = -1. Entries 0 and 12 of page 3 are ints, while the others come back as strings.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("at");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("key page") << 0 << 64 << 3 << QVariant("0");
    QTest::newRow("key page, left button") << 0 << 64 << 2 << QVariant("240");
    QTest::newRow("no page 1") << 1 << 0 << -1 << QVariant();
    QTest::newRow("lighting page") << 2 << 27 << 24 << QVariant("2");
    QTest::newRow("sensor page, rate") << 3 << 45 << 0 << QVariant(2);
    QTest::newRow("sensor page, stage") << 3 << 45 << 12 << QVariant(2);
    QTest::newRow("sensor page, last dpi") << 3 << 45 << 11 << QVariant("0");
    QTest::newRow("sensor page, last fixed colour") << 3 << 45 << 44 << QVariant("7");
    QTest::newRow("page 4") << 4 << 0 << -1 << QVariant();
}

void TestProfiles::defaultsByPage()
{
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(int, at);
    QFETCH(QVariant, value);
    Modules m;
    r8::ScriptedPrompts prompts;
    const QVariantList list = r8::Profiles(prompts, m.dir()).loadDefaultProfile(uchar(page));
    QCOMPARE(list.size(), size);
    if (at >= 0)
        QCOMPARE(list.at(at), value);
}

void TestProfiles::defaultsWithoutFile()
{
    // Profiles is built while pD.bin still exists and the file is removed afterwards. So these
    // results show that each call reads pD.bin again instead of keeping what was read at
    // construction.
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    QVERIFY(QFile::remove(m.path("setting/pD.bin")));
    // Without the file, only the sensor page has built-in values, five of them; the key page and
    // the lighting page come back empty.
    QCOMPARE(profiles.loadDefaultProfile(3), QVariantList({2, 5, 2, 5, 2}));
    QVERIFY(profiles.loadDefaultProfile(0).isEmpty());
    QVERIFY(profiles.loadDefaultProfile(2).isEmpty());
}

void TestProfiles::keydefineByDevice()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    // getKeydefine(key, device) takes the four stored numbers of a key and shapes them for a
    // device. Device 0 returns them as stored, and device 1 turns {0, 0, 4, 0} into {"1", "0",
    // "244", "0"}. Device 2 and key 16 give an empty list, and the double 3.0 is taken as key 3.
    profiles.setValue(r8::profile_keys::keydefine(3), QVariantList{0, 0, 4, 0});
    QCOMPARE(profiles.getKeydefine(3, 1), QVariantList({"1", "0", "244", "0"}));
    QCOMPARE(profiles.getKeydefine(QVariant(3.0), 1), QVariantList({"1", "0", "244", "0"}));
    QCOMPARE(profiles.getKeydefine(3, 0), QVariantList({"0", "0", "4", "0"}));
    QVERIFY(profiles.getKeydefine(3, 2).isEmpty());
    QVERIFY(profiles.getKeydefine(16, 1).isEmpty());
}

void TestProfiles::exportHoldsPendingChanges()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    QVERIFY(writeFile(m.outside("old.pf"), "[x]\ny=1\n"));
    profiles.setValue(r8::profile_keys::stage, 6); // not yet written to p1.bin
    prompts.queueFileName(m.outside("old.pf"));
    // saveProfile asks for a target through one SaveFile prompt with the caption and filter
    // checked below. It writes the profile with the unsynced stage 6 included.
    profiles.saveProfile(0);

    QCOMPARE(prompts.count(Kind::SaveFile), 1);
    QCOMPARE(prompts.requests().first().caption, QString("Save File"));
    QCOMPARE(prompts.requests().first().filter, QString("Profile(*.pf)"));
    QCOMPARE(onDisk(m.outside("old.pf"), "sensor/stage_R8"), QVariant("6"));
    QCOMPARE(onDisk(m.outside("old.pf"), "x/y"), QVariant()); // whole contents replaced
}

void TestProfiles::importReplacesPendingChanges()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    // Profile 2 is made current, so the import targets the profile whose values are held in
    // memory.
    QVERIFY(profiles.setCurrentProfile(2));
    QVERIFY(writeFile(m.outside("mine.pf"), "[sensor]\nstage_R8=7\n"));
    profiles.setValue(r8::profile_keys::stage, 4); // written to p3.bin before the import
    profiles.setValue(r8::profile_keys::cursorSpeed, 9);

    prompts.queueFileName(m.outside("mine.pf"));
    // loadProfile copies the chosen file over p3.bin byte for byte. The in-memory values then
    // follow the file: stage becomes "7", and cursorSpeed, which the imported file lacks, is gone.
    profiles.loadProfile(2);
    QCOMPARE(prompts.requests().first().caption, QString("Open File"));
    // Pending events run before sync and the checks, so any work the import queued has finished
    // when the file is compared.
    QCoreApplication::processEvents();
    profiles.sync();

    QCOMPARE(readFile(m.path("setting/p3.bin")), QByteArray("[sensor]\nstage_R8=7\n"));
    QCOMPARE(profiles.value(r8::profile_keys::stage), QVariant("7"));
    QVERIFY(!profiles.contains(r8::profile_keys::cursorSpeed));
    QCOMPARE(profiles.currentProfile(), 2);
}

void TestProfiles::resetReplacesProfile()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    QVERIFY(profiles.setCurrentProfile(1));
    profiles.setValue(r8::profile_keys::stage, 5);
    profiles.sync();
    profiles.setValue(r8::profile_keys::dpi,
                      QVariantList{1, 2, 3, 4, 5, 6, 7, 8}); // before the reset
    // The reset below targets profile 1 while profile 0 is current, and the dpi list was set on
    // profile 1 and never synced.
    profiles.setCurrentProfile(0);

    // resetProfile copies pD.bin over p2.bin without asking, so both the synced stage 5 and the
    // pending dpi list are discarded and no prompt is recorded.
    profiles.resetProfile(1);
    QCoreApplication::processEvents();
    profiles.sync();
    QCOMPARE(readFile(m.path("setting/p2.bin")), readFile(m.path("setting/pD.bin")));
    QCOMPARE(prompts.requests().size(), 0);
    QCOMPARE(profiles.currentProfile(), 0); // the current profile is untouched
}

void TestProfiles::failedCopiesKeepProfile_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("import of a missing file") << "import missing";
    QTest::newRow("import of a folder") << "import folder";
    QTest::newRow("reset without defaults") << "reset";
}

void TestProfiles::failedCopiesKeepProfile()
{
    // Each row makes the copy source unusable: a file that does not exist, a folder with a .pf
    // name, or a removed pD.bin. In every case profile 0 must keep its synced stage 8.
    QFETCH(QString, operation);
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    profiles.setValue(r8::profile_keys::stage, 8);
    profiles.sync();
    const QByteArray before = readFile(profiles.fileName(0));

    if (operation == "import missing") {
        prompts.queueFileName(m.outside("gone.pf"));
        profiles.loadProfile(0);
    } else if (operation == "import folder") {
        QVERIFY(QDir().mkpath(m.outside("folder.pf")));
        prompts.queueFileName(m.outside("folder.pf"));
        profiles.loadProfile(0);
    } else {
        QVERIFY(QFile::remove(m.path("setting/pD.bin")));
        profiles.resetProfile(0);
    }
    QCOMPARE(readFile(profiles.fileName(0)), before);
    QCOMPARE(profiles.value(r8::profile_keys::stage), QVariant("8"));
    // The count in the setting folder shows no leftover temporary file; the reset row removed
    // pD.bin itself, so it expects one file fewer.
    QCOMPARE(QDir(m.path("setting")).entryList(QDir::Files).size(),
             operation == "reset" ? 11 : 12); // no temporary file left behind
}

void TestProfiles::cancelledDialogsChangeNothing()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    profiles.setValue(r8::profile_keys::stage, 3);
    profiles.loadProfile(0); // no answer queued: cancelled
    profiles.saveProfile(0);
    profiles.loadProfile(12); // no such profile: no dialog
    // Only loadProfile(0) and saveProfile(0) raise a prompt. Both are cancelled, so the unsynced
    // stage 3 is still what value() returns, as text.
    QCOMPARE(prompts.requests().size(), 2);
    QCOMPARE(profiles.value(r8::profile_keys::stage), QVariant("3"));
}

QTEST_GUILESS_MAIN(TestProfiles)
#include "tst_profiles.moc"
