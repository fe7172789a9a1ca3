/*
 * Checks the data files shipped with the program as the r8 readers see them: application settings,
 * the default profile, press-gun presets and three language files. Each test reads a fresh Modules
 * folder and compares against fixed expected values. defaultMatrix serves twice: as the expected
 * default key page and as the rule for which key positions need a layout name. readBackIdentically
 * covers every non-hidden file in setting, i18n and gun: it rewrites each key through QSettings
 * and requires the copy to read back the same. Every value must also read as a string or a string
 * list.
 */
#include "apconfig.h"
#include "gun_store.h"
#include "languages.h"
#include "profiles.h"
#include "scripted_prompts.h"
#include "settings_values.h"
#include "store_fixture.h"

using namespace store_test;

namespace {

// The scene's built-in key matrix, which the shipped defaults repeat.
const int defaultMatrix[16][4] = {
    {0x01, 0, 0xF0, 0}, {0x01, 0, 0xF1, 0}, {0x01, 0, 0xF2, 0}, {0x01, 0, 0xF4, 0},
    {0x01, 0, 0xF3, 0}, {0x07, 0, 0x03, 0}, {0x0B, 0, 0, 0},    {0x07, 0, 0x03, 0},
    {0x05, 0, 0x03, 0}, {0x03, 0, 0x8A, 1}, {0x03, 0, 0x23, 2}, {0x03, 0, 0x94, 1},
    {0, 0, 0, 0},       {0, 0, 0, 0},       {0x04, 0, 0x01, 0}, {0x04, 0, 0x02, 0}};

// Turns ints into the string QVariants that the readers return for numbers stored as INI text, so
// expected values can be written as plain ints.
QVariantList numbers(std::initializer_list<int> values)
{
    QVariantList out;
    for (int v : values)
        out.append(QString::number(v));
    return out;
}

// True when any character lies in U+4E00–U+9FFF, the CJK Unified Ideographs block; this tells a
// translated string from one left in English.
bool hasHan(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

} // namespace

class TestShippedData : public QObject {
    Q_OBJECT

private slots:
    void applicationDefaults();
    void defaultProfile();
    void pressGunPresets();
    void languageFiles_data();
    void languageFiles();
    void translations();
    void readBackIdentically_data();
    void readBackIdentically();
};

void TestShippedData::applicationDefaults()
{
    Modules m;
    r8::ApConfig config(m.dir());
    const QVariantList list = config.loadApConfig();
    QCOMPARE(list.size(), 32);
    // No language chosen: the first start follows the system's.
    QCOMPARE(list.mid(0, 5), numbers({1, 1, 0, 0, -1}));
    // Entries 5 to 7 are a boolean, an empty text and a number, all as the text the file holds.
    QCOMPARE(list.mid(5, 3), QVariantList({"false", "", "0"}));
    QCOMPARE(list.mid(8, 21), numbers({0,   255, 255, 255, 200, 150, 255, 180, 0,   200, 200,
                                       100, 200, 170, 255, 255, 180, 180, 160, 190, 160}));
    QCOMPARE(list.mid(29, 2), numbers({0, 7}));
    // The logo opens the README the package installs (scripts/package checks it is there).
    QCOMPARE(list.at(31).toString(), QString("file:///usr/share/doc/r8config/README.md"));
    QCOMPARE(config.loadDeviceApConfig(), QVariantList{8});
    QCOMPARE(r8::ApConfig::readWindowTitle(m.dir()), QString("R8 Gaming Mouse"));
    // The product names and codes are not among the 32 entries checked above, so they are read
    // straight from the file with QSettings.
    const QSettings file(config.fileName(), QSettings::IniFormat);
    QCOMPARE(file.value("common/product_name").toStringList(), QStringList({"R8 Keyboard", "R8"}));
    QCOMPARE(file.value("common/sCode0").toString(), QString("482913"));
    QCOMPARE(file.value("common/sCode1").toString(), QString("482913"));
}

void TestShippedData::defaultProfile()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    QVariantList matrix;
    // Flattens the 16 × 4 matrix row by row into 64 strings, the order in which
    // loadDefaultProfile(0) returns the key page.
    for (const auto& key : defaultMatrix)
        for (int b : key)
            matrix.append(QString::number(b));
    QCOMPARE(profiles.loadDefaultProfile(0), matrix);

    const QVariantList sensor = profiles.loadDefaultProfile(3);
    // Entries 0–3 and 12 of the sensor page are ints, not strings, the same head the
    // malformed-file tests expect as fallbacks.
    QCOMPARE(sensor.mid(0, 4), QVariantList({2, 5, 2, 5}));
    QCOMPARE(sensor.at(12), QVariant(2));
    QCOMPARE(sensor.mid(37), numbers({0, 1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(profiles.loadDefaultProfile(2).mid(24), numbers({2, 7, 7}));
    // A first start copies pD.bin into every profile, so the default scrollswap can be read
    // through the current profile.
    QCOMPARE(profiles.value("keydefine_R8/scrollswap"), QVariant("false"));
}

void TestShippedData::pressGunPresets()
{
    Modules m;
    r8::GunStore guns(m.dir());
    for (int game = 0; game < 3; ++game) {
        QSettings file(m.path(QStringLiteral("gun/gunData%1.bin").arg(game)), QSettings::IniFormat);
        // Each game file holds keys gunData/0 to gunData/11 with seven values each, and getGundata
        // joins them into 12 × 7 = 84. Index 4 × 7 = 28 is therefore the first value of key 4.
        for (int k = 0; k < 12; ++k)
            QCOMPARE(r8::readList(file, QStringLiteral("gunData/%1").arg(k)).size(), 7);
        QCOMPARE(guns.getGundata(game).size(), 84);
    }
    QCOMPARE(guns.getGundata(0).at(4 * 7), QVariant("AKM"));
    for (int key = 0; key < 3; ++key)
        QCOMPARE(guns.getSelGundata(key).size(), 4);
}

void TestShippedData::languageFiles_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("English") << "031000";
    QTest::newRow("Simplified Chinese") << "025044";
    QTest::newRow("Traditional Chinese") << "025208";
}

void TestShippedData::languageFiles()
{
    QFETCH(QString, code);
    Modules m;
    r8::Languages languages(m.dir());
    const QStringList strings = languages.getGlobalStrings(code);
    // Indices 0 to 140 make 141 strings, and each one must be non-empty; the failing index is the
    // message.
    QCOMPARE(strings.size(), 141);
    for (int i = 0; i <= 140; ++i)
        QVERIFY2(!strings.at(i).isEmpty(), qPrintable(QString::number(i)));
    for (int i = 0; i < 6; ++i)
        QVERIFY(!languages.message(i).isEmpty());
    QVERIFY(languages.message(1).contains('\n'));

    // A key position has a name exactly where the default matrix gives it a function.
    const QStringList names = languages.getProductLayoutStrings_R8(code);
    for (int k = 0; k < 16; ++k) {
        const bool used = defaultMatrix[k][0] || defaultMatrix[k][1] || defaultMatrix[k][2] ||
                          defaultMatrix[k][3];
        QCOMPARE(!names.at(k).isEmpty(), used);
    }
}

void TestShippedData::translations()
{
    Modules m;
    r8::Languages languages(m.dir());
    const QStringList english = languages.getGlobalStrings("031000");
    const QStringList simplified = languages.getGlobalStrings("025044");
    const QStringList traditional = languages.getGlobalStrings("025208");
    // The built-in English list, at a few landmarks.
    QCOMPARE(english.at(25), QString("ROTATION"));
    QCOMPARE(english.at(43), QString("SKIN 5"));
    QCOMPARE(english.at(73), QString("WWW FAVORITES"));
    QCOMPARE(english.at(126), QString("USER"));
    int translated = 0, differing = 0;
    // Index 0 is left out of both counts. At least 125 of indices 1–140 must contain Han
    // characters in both Chinese files, and at least 50 must differ between the simplified and
    // traditional lists.
    for (int i = 1; i <= 140; ++i) {
        translated += hasHan(simplified.at(i)) && hasHan(traditional.at(i));
        differing += simplified.at(i) != traditional.at(i);
    }
    QVERIFY2(translated >= 125, qPrintable(QString::number(translated)));
    QVERIFY2(differing >= 50, qPrintable(QString::number(differing)));
    QCOMPARE(simplified.at(46), QString::fromUtf8("键盘"));
    QCOMPARE(traditional.at(46), QString::fromUtf8("鍵盤"));
}

void TestShippedData::readBackIdentically_data()
{
    QTest::addColumn<QString>("file");
    // Rows come from the files found in the shipped folders at run time, so a newly shipped file
    // is tested with no change here. Names starting with '.' are skipped.
    for (const char* folder : {"setting", "i18n", "gun"})
        for (const QString& name : QDir(shippedModules() + '/' + folder).entryList(QDir::Files))
            if (!name.startsWith('.'))
                QTest::newRow(qPrintable(QString(folder) + '/' + name))
                    << QString(folder) + '/' + name;
}

void TestShippedData::readBackIdentically()
{
    // Every value survives being written again by Qt: the files are plain INI in the form the
    // program writes, with no value that Qt would read differently from what it writes.
    QFETCH(QString, file);
    Modules m;
    const QString copy = m.outside("copy.ini");
    {
        // Both QSettings objects live in this block, so the rewritten copy is written to disk when
        // they are destroyed, before it is opened again below.
        const QSettings shipped(m.path(file), QSettings::IniFormat);
        QCOMPARE(shipped.status(), QSettings::NoError);
        QVERIFY(!shipped.allKeys().isEmpty());
        QSettings rewritten(copy, QSettings::IniFormat);
        for (const QString& key : shipped.allKeys())
            rewritten.setValue(key, shipped.value(key));
    }
    const QSettings shipped(m.path(file), QSettings::IniFormat);
    const QSettings again(m.outside("copy.ini"), QSettings::IniFormat);
    // The copy must hold the same keys in the same order. Each value read raw from the copy with
    // onDisk must equal the shipped value.
    QCOMPARE(again.allKeys(), shipped.allKeys());
    for (const QString& key : shipped.allKeys()) {
        QCOMPARE(onDisk(copy, key), shipped.value(key));
        const int type = shipped.value(key).typeId();
        // Only strings and string lists pass; a value Qt would read as any other type would not be
        // plain INI text.
        QVERIFY2(type == QMetaType::QString || type == QMetaType::QStringList, qPrintable(key));
    }
}

QTEST_GUILESS_MAIN(TestShippedData)
#include "tst_shipped_data.moc"
