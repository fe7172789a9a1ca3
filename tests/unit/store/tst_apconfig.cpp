/*
 * Checks ApConfig against a fresh copy of the modules folder in each test. The first construction
 * copies setting/apConfigD.bin to setting/apConfig.bin, and saveApConfig stores a list whose
 * entries load back as text. loadDeviceApConfig reads one stage count with a fallback, and
 * resetApconfig brings the defaults back. Values are checked both through the open object and in
 * the file, so the file checks come after sync. readWindowTitle is static and reads the file
 * without an object.
 */
#include "apconfig.h"
#include "store_fixture.h"

#include <QUrl>

using namespace store_test;

class TestApConfig : public QObject {
    Q_OBJECT

private slots:
    void firstStartCopiesTheDefaults();
    void savedListReadsBackAsText();
    void shorterListLeavesOldEntriesUnread();
    void deviceConfig_data();
    void deviceConfig();
    void resetRestoresDefaultsOverPendingChanges();
    void failedResetKeepsSettings();
    void ownReadersOfTheFile();
};

void TestApConfig::firstStartCopiesTheDefaults()
{
    Modules m;
    QVERIFY(!QFile::exists(m.path("setting/apConfig.bin")));
    r8::ApConfig config(m.dir());
    QCOMPARE(readFile(m.path("setting/apConfig.bin")), readFile(m.path("setting/apConfigD.bin")));
    // The copied defaults load as 32 entries, yet the two-entry list saved next reads back as
    // exactly two, so the saved count decides the length.
    QCOMPARE(config.loadApConfig().size(), 32);

    // An existing file is the user's and is kept.
    config.saveApConfig({1, 2});
    config.sync();
    r8::ApConfig again(m.dir());
    QCOMPARE(again.loadApConfig(), QVariantList({"1", "2"}));
}

void TestApConfig::savedListReadsBackAsText()
{
    Modules m;
    QVariantList list;
    for (int i = 0; i < 32; ++i)
        list.append(i * 3);
    // The values that are not numbers show the conversions: a bool reads back as "true", a URL as
    // its full string with the comma kept, a uchar as the decimal "5" rather than a character, and
    // text with '=' and ';' comes back unchanged.
    list[5] = true;
    list[6] = QUrl(QStringLiteral("file:///home/u/pic, one.png"));
    list[30] = QVariant::fromValue<uchar>(5);
    list[31] = QStringLiteral("https://example.com/a=b;c");

    QVariantList expected;
    for (int i = 0; i < 32; ++i)
        expected.append(QString::number(i * 3));
    expected[5] = "true";
    expected[6] = "file:///home/u/pic, one.png";
    expected[30] = "5";
    expected[31] = "https://example.com/a=b;c";

    r8::ApConfig config(m.dir());
    config.saveApConfig(list);
    QCOMPARE(config.loadApConfig(), expected); // from the open handle
    config.sync();
    QCOMPARE(onDisk(config.fileName(), "common/30"), QVariant("5")); // decimal text on disk
    QCOMPARE(r8::ApConfig(m.dir()).loadApConfig(), expected);        // from the file
}

void TestApConfig::shorterListLeavesOldEntriesUnread()
{
    Modules m;
    r8::ApConfig config(m.dir());
    QVariantList forty, thirtyTwo;
    for (int i = 0; i < 40; ++i)
        forty.append(100 + i);
    for (int i = 0; i < 32; ++i)
        thirtyTwo.append(i);
    config.saveApConfig(forty);
    config.saveApConfig(thirtyTwo);
    config.sync();
    // Forty entries are saved, then thirty-two. The load stops at the saved count of 32, while
    // entry 39 (100 + 39 = 139) stays in the file from the first save.
    QCOMPARE(config.loadApConfig().size(), 32);
    QCOMPARE(onDisk(config.fileName(), "common/39"), QVariant("139"));
}

void TestApConfig::deviceConfig_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("stages");
    // An empty file column keeps the copied defaults, which give 8. A missing key, a word and a
    // value beyond int range each give that same 8.
    QTest::newRow("shipped") << QByteArray() << 8;
    QTest::newRow("stated") << QByteArray("[R8]\ncolorMaxStage=4\n") << 4;
    QTest::newRow("missing key") << QByteArray("[common]\ntotal=0\n") << 8;
    QTest::newRow("not a number") << QByteArray("[R8]\ncolorMaxStage=eight\n") << 8;
    QTest::newRow("huge") << QByteArray("[R8]\ncolorMaxStage=99999999999999\n") << 8;
}

void TestApConfig::deviceConfig()
{
    QFETCH(QByteArray, file);
    QFETCH(int, stages);
    Modules m;
    // The file is written before the object is built, and an existing file is kept, so this text
    // is what gets read.
    if (!file.isEmpty())
        QVERIFY(writeFile(m.path("setting/apConfig.bin"), file));
    QCOMPARE(r8::ApConfig(m.dir()).loadDeviceApConfig(), QVariantList{stages});
}

void TestApConfig::resetRestoresDefaultsOverPendingChanges()
{
    Modules m;
    r8::ApConfig config(m.dir());
    config.saveApConfig({9, 9, 9}); // written before the reset
    // The {9, 9, 9} save is still pending here, and the reset has to win over it both in memory
    // and in the file.
    config.resetApconfig();
    QCOMPARE(config.loadApConfig().size(), 32);
    QCOMPARE(config.loadApConfig().at(4), QVariant("-1")); // no language chosen: the system's
    QCoreApplication::processEvents();                     // any deferred write would land now
    config.sync();
    // The file matches the defaults byte for byte, so the pending save was not written after the
    // reset.
    QCOMPARE(readFile(config.fileName()), readFile(m.path("setting/apConfigD.bin")));
}

void TestApConfig::failedResetKeepsSettings()
{
    Modules m;
    r8::ApConfig config(m.dir());
    config.saveApConfig({7, 8});
    config.sync();
    const QByteArray before = readFile(config.fileName());
    // With the defaults file gone the reset has nothing to copy, and both the file's bytes and the
    // loaded {"7", "8"} must stay as they were.
    QVERIFY(QFile::remove(m.path("setting/apConfigD.bin")));
    config.resetApconfig();
    QCOMPARE(readFile(config.fileName()), before);
    QCOMPARE(config.loadApConfig(), QVariantList({"7", "8"}));
}

void TestApConfig::ownReadersOfTheFile()
{
    Modules m;
    QCOMPARE(r8::ApConfig::readWindowTitle(m.dir()), QString()); // no file yet: empty title
    r8::ApConfig config(m.dir());
    // Building the object copied the defaults, so the title now comes from the file.
    QCOMPARE(r8::ApConfig::readWindowTitle(m.dir()), QString("R8 Gaming Mouse"));
}

QTEST_GUILESS_MAIN(TestApConfig)
#include "tst_apconfig.moc"
