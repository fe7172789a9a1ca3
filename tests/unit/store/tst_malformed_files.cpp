// Every reader of the store on damaged files: garbage bytes, huge or non-numeric values,
// missing groups. Each gives its defined fallback and none crashes or hangs.

#include "apconfig.h"
#include "gun_store.h"
#include "languages.h"
#include "macro_library.h"
#include "profiles.h"
#include "scripted_prompts.h"
#include "settings_file.h"
#include "store_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

using namespace store_test;

namespace {

// Builds `size` pseudo-random bytes from a fixed seed, so a data row gets the same damaged
// contents on every run and a failure can be repeated. Bytes take any value from 0 to 255, zeros
// and newlines included.
QByteArray garbage(quint32 seed, int size)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

} // namespace

class TestMalformedFiles : public QObject {
    Q_OBJECT

private slots:
    void everyReader_data();
    void everyReader();
    void serializedObjectsAreSetAside_data();
    void serializedObjectsAreSetAside();
    void ownFilesAreNotTakenForSerialized();
};

void TestMalformedFiles::everyReader_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("apEntries");
    QTest::addColumn<QVariantList>("sensorHead"); // the four integers of loadDefaultProfile(3)
    QTest::addColumn<int>("macroSteps");
    QTest::addColumn<int>("strings");

    // The first four sensor integers match in every row, because damage to pD.bin always falls
    // back to the same built-in values.
    const QVariantList fallbacks{2, 5, 2, 5};
    QTest::newRow("empty file") << QByteArray() << 0 << fallbacks << 0 << 1;
    QTest::newRow("garbage bytes") << garbage(1, 4096) << 0 << fallbacks << 0 << 1;
    QTest::newRow("garbage after headers")
        << QByteArray("[common]\n[sensor]\n[config]\n[font]\n[gunData]\n") + garbage(2, 2048) << 0
        << fallbacks << 0 << 1;
    QTest::newRow("non-numeric values")
        << QByteArray("[common]\ntotal=many\n[sensor]\nreportRate_R8=fast\ncursorSpeed_R8=1, 2\n"
                      "[config]\ntotal=x\nindex=y\nrepeat=z\ndid=\n[font]\ntotal=all\n"
                      "[gunData]\n0=a\n")
        << 0 << fallbacks << 0 << 1;
    // Absurd totals are held to caps instead of being used as sizes. The string count is
    // font/total plus one: nothing gives 1, 2 gives 3 in the row below, and 2147483647 is held to
    // 4097. Macro steps follow config/total but stop at 10000. A twenty-digit common/total
    // overflows and reads as no entries.
    QTest::newRow("huge values")
        << QByteArray("[common]\ntotal=99999999999999999999\n[sensor]\nreportRate_R8=4294967296\n"
                      "[config]\ntotal=2147483647\nrepeat=99999999999\n[font]\ntotal=2147483647\n")
        << 0 << fallbacks << 10000 << 4097;
    // Negative totals read as zero entries, never as a size to allocate.
    QTest::newRow("negative counts")
        << QByteArray("[common]\ntotal=-3\n[config]\ntotal=-1\n[font]\ntotal=-1\n") << 0
        << fallbacks << 0 << 1;
    // A total counts entries even when no numbered keys follow: three AP entries, two macro steps
    // and three strings come back.
    QTest::newRow("counts without their entries")
        << QByteArray("[common]\ntotal=3\n[config]\ntotal=2\n[font]\ntotal=2\n") << 3 << fallbacks
        << 2 << 3;
    QTest::newRow("groups missing, other keys present")
        << QByteArray("[other]\nkey=1\n") << 0 << fallbacks << 0 << 1;
    // Broken INI syntax: a section header without ']' and quotes left open to the end of the line
    // or file.
    QTest::newRow("unterminated section and quotes")
        << QByteArray("[common\ntotal=\"2\n[sensor]\nstage_R8=\"\\x\n") << 0 << fallbacks << 0 << 1;
    // One line of 1 MiB with no newline and no '=' must be parsed to the end without hanging.
    QTest::newRow("one very long line") << QByteArray(1 << 20, 'a') << 0 << fallbacks << 0 << 1;
}

void TestMalformedFiles::everyReader()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, apEntries);
    QFETCH(QVariantList, sensorHead);
    QFETCH(int, macroSteps);
    QFETCH(int, strings);

    // The same body goes into every file the readers open, so each reader meets the damage
    // whichever file it reads.
    Modules m;
    for (const char* file :
         {"setting/apConfig.bin", "setting/pD.bin", "setting/p1.bin", "macro/bad.bin",
          "i18n/lang_096000.ini", "gun/gunData0.bin", "gun/selGunData.bin"})
        QVERIFY(writeFile(m.path(file), contents));

    r8::ApConfig config(m.dir());
    QCOMPARE(config.loadApConfig().size(), apEntries);
    // The device config is the same one-value list whatever the file holds.
    QCOMPARE(config.loadDeviceApConfig(), QVariantList{8});

    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    QCOMPARE(profiles.loadDefaultProfile(3).mid(0, 4), sensorHead);
    // Damage can change how many numbers the key page and keydefine hold, so only upper bounds are
    // checked.
    QVERIFY(profiles.loadDefaultProfile(0).size() <= 64 * 4);
    QVERIFY(profiles.getKeydefine(0, 1).size() <= 64);

    r8::MacroLibrary macros(prompts, m.dir());
    QCOMPARE(macros.loadMacroIni("bad").size(), macroSteps);
    const QVariantList config2 = macros.loadMacroIniConfig("bad", 1);
    // A damaged macro still yields a slot config of two values starting with -1 and a repeat count
    // of 1.
    QCOMPARE(config2.size(), 2);
    QCOMPARE(config2.at(0), QVariant(-1));
    QCOMPARE(macros.repeatCount("bad"), 1u);
    QVERIFY(macros.saveMacroIni("bad", {"A    [Down]"}, 1)); // a damaged macro can be rewritten
    // Reading back exactly the saved step shows the save replaced the damaged contents instead of
    // merging with them.
    QCOMPARE(macros.loadMacroIni("bad"), QStringList({"A    [Down]"}));

    r8::Languages languages(m.dir());
    QCOMPARE(languages.getGlobalStrings("096000").size(), strings);
    // These sizes are the same in every row, whatever the damaged language file holds.
    QCOMPARE(languages.messages().size(), 6);
    QCOMPARE(languages.getProductLayoutStrings_R8("096000").size(), 16);
    QCOMPARE(languages.chkLanguages().size(), 4);

    r8::GunStore guns(m.dir());
    // Upper bounds only: 84 × 4 values for a game and 64 for a selection are the most a damaged
    // press-gun file can yield.
    QVERIFY(guns.getGundata(0).size() <= 84 * 4);
    QVERIFY(guns.getSelGundata(0).size() <= 64);
}

// Qt reads "@Variant(...)" through QDataStream: here a string list of 4294967280 entries, for
// which it reserves room first and aborts. Such a file is set aside before Qt reads it, however
// the value is spelled, and the readers fall back as for a missing file.
void TestMalformedFiles::serializedObjectsAreSetAside_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("plain") << QByteArray(R"x(@Variant(\0\0\0\xb\xff\xff\xff\xf0))x");
    QTest::newRow("quoted") << QByteArray(R"x("@Variant(\0\0\0\xb\xff\xff\xff\xf0)")x");
    // The same '@' spelled as an escape sequence must be caught as well.
    QTest::newRow("'@' as a hex escape")
        << QByteArray(R"x(\x40Variant(\0\0\0\xb\xff\xff\xff\xf0))x");
    QTest::newRow("'@' as an octal escape")
        << QByteArray(R"x(\100Variant(\0\0\0\xb\xff\xff\xff\xf0))x");
    // A backslash at the end of the line carries the value on, so '@Variant' starts a line that
    // has no key.
    QTest::newRow("carried on to the next line")
        << QByteArray("\\\n@Variant(\\0\\0\\0\\xb\\xff\\xff\\xff\\xf0)");
    // A comma-separated value is a list, and the object may sit in any element, not only the
    // first.
    QTest::newRow("a list's second element")
        << QByteArray(R"x(1, @Variant(\0\0\0\xb\xff\xff\xff\xf0))x");
}

void TestMalformedFiles::serializedObjectsAreSetAside()
{
    QFETCH(QByteArray, value);
    // The value goes into every key the readers look at, in all seven files. So whichever file and
    // key a reader opens first, it meets the object.
    const QByteArray contents = "[common]\ntotal=" + value + "\n[sensor]\nreportRate_R8=" + value +
                                "\n[keydefine_R8]\n0=" + value + "\n[config]\ntotal=" + value +
                                "\n[font]\ntotal=" + value + "\n[gunData]\n0=" + value + "\n";
    const char* files[] = {"setting/apConfig.bin", "setting/pD.bin",       "setting/p1.bin",
                           "macro/bad.bin",        "i18n/lang_096000.ini", "gun/gunData0.bin",
                           "gun/selGunData.bin"};
    Modules m;
    for (const char* file : files)
        QVERIFY(writeFile(m.path(file), contents));

    r8::ApConfig config(m.dir());
    QCOMPARE(config.loadApConfig().size(), 0);
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    QCOMPARE(profiles.loadDefaultProfile(3).mid(0, 4), QVariantList({2, 5, 2, 5}));
    QVERIFY(profiles.getKeydefine(0, 1).size() <= 64);
    r8::MacroLibrary macros(prompts, m.dir());
    QCOMPARE(macros.loadMacroIni("bad").size(), 0);
    r8::Languages languages(m.dir());
    QCOMPARE(languages.getGlobalStrings("096000").size(), 1);
    r8::GunStore guns(m.dir());
    QVERIFY(guns.getGundata(0).size() <= 84 * 4);
    QVERIFY(guns.getSelGundata(0).size() <= 64);

    // Nothing of the user's is lost: each file is kept beside, as it was.
    for (const char* file : files) {
        // The set-aside copy is the original path plus ".damaged". The file name is the failure
        // message, so a miss says which file was not set aside.
        QFile aside(m.path(file) + QStringLiteral(".damaged"));
        QVERIFY2(aside.open(QIODevice::ReadOnly), file);
        QCOMPARE(aside.readAll(), contents);
    }
}

// What Qt itself writes (a text starting with '@' is written "@@", byte arrays as
// "@ByteArray(...)") and what the shipped files hold is read as before.
void TestMalformedFiles::ownFilesAreNotTakenForSerialized()
{
    Modules m;
    const QString path = m.path("setting/p1.bin");
    {
        // The QSettings is scoped so its destructor writes the file before QFile reads it below.
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("a/text"), QStringLiteral("@Variant(not an object)"));
        file.setValue(QStringLiteral("a/bytes"), QByteArray("\x01\x02", 2));
        // A list element starting with '@' checks that Qt's escaping inside lists is not flagged
        // either.
        file.setValue(QStringLiteral("a/list"),
                      QStringList{QStringLiteral("@x"), QStringLiteral("1")});
        file.setValue(QStringLiteral("a/number"), -1);
    }
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(!r8::mayHoldSerializedObject(written.readAll()));
    // setAsideIfUnsafe returns false for this file and leaves it where it was.
    QVERIFY(!r8::setAsideIfUnsafe(path));
    QVERIFY(QFileInfo::exists(path));
    // A sensor section in the shipped style, with number lists, must not be flagged either.
    QVERIFY(!r8::mayHoldSerializedObject("[sensor]\nreportRate_R8=2\ndpi_R8=1, 2, 3\n"));
}

QTEST_GUILESS_MAIN(TestMalformedFiles)
#include "tst_malformed_files.moc"
