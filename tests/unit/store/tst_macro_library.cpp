/*
 * Checks r8::MacroLibrary, which keeps each macro as an INI file macro/<name>.bin under a modules
 * folder. The file has a [config] group (index, total, repeat, did) and a [macro] group of
 * numbered step lines. The tests create, list, save, rename, delete, export and import macros,
 * with r8::ScriptedPrompts answering file prompts from queued names and recording each request. A
 * save may call the resend callback so the new steps can be pushed to a device slot, and names
 * that would reach outside the macro folder are refused.
 */
#include "key_names.h"
#include "macro_library.h"
#include "scripted_prompts.h"
#include "store_fixture.h"

using namespace store_test;
using Kind = r8::ScriptedPrompts::Kind;

namespace {

// Records one resend callback call, with device, slot id and macro name; the defaulted == lets
// QCOMPARE compare whole lists of them.
struct Resent {
    int did;
    int macroId;
    QString name;
    bool operator==(const Resent&) const = default;
};

} // namespace

class TestMacroLibrary : public QObject {
    Q_OBJECT

private slots:
    void createFillsTheFirstGap();
    void newMacroConfig();
    void listingIgnoresCase();
    void saveReplacesSteps();
    void everyKeyNameSurvivesTheFile();
    void resendAfterSave_data();
    void resendAfterSave();
    void configBelongsToDevice();
    void missingMacro();
    void renameAndDelete();
    void unusableNames_data();
    void unusableNames();
    void exportAndImport();
    void failedImportKeepsMacro();
};

void TestMacroLibrary::createFillsTheFirstGap()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::MacroLibrary macros(prompts, m.dir());
    // A name is Macro. plus the lowest free number in three digits. Creating writes the file, so
    // after 001 and then 002, the hand-written 003 is skipped and 004 follows.
    QCOMPARE(macros.createMacroIni(), QString("Macro. 001"));
    QVERIFY(writeFile(m.path("macro/Macro. 003.bin"), "[config]\ntotal=0\n"));
    QCOMPARE(macros.createMacroIni(), QString("Macro. 002"));
    QCOMPARE(macros.createMacroIni(), QString("Macro. 004"));
    // With 001 to 999 all present, the next number is 1000, since three digits is only a minimum
    // width.
    for (int n = 5; n <= 999; ++n)
        QVERIFY(
            writeFile(m.path(QStringLiteral("macro/Macro. %1.bin").arg(n, 3, 10, QChar('0'))), ""));
    QCOMPARE(macros.createMacroIni(), QString("Macro. 1000"));
}

void TestMacroLibrary::newMacroConfig()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::MacroLibrary macros(prompts, m.dir());
    const QString name = macros.createMacroIni();
    const QString file = m.path("macro/Macro. 001.bin");
    // A new macro stores index -1, total 0, repeat 1 and did -1, which read back from disk as
    // strings.
    QCOMPARE(onDisk(file, "config/index"), QVariant("-1"));
    QCOMPARE(onDisk(file, "config/total"), QVariant("0"));
    QCOMPARE(onDisk(file, "config/repeat"), QVariant("1"));
    QCOMPARE(onDisk(file, "config/did"), QVariant("-1"));
    QCOMPARE(macros.loadMacroIni(name), QStringList());
    // loadMacroIniConfig returns index and repeat as a two-item list.
    QCOMPARE(macros.loadMacroIniConfig(name, -1), QVariantList({-1, 1}));
}

void TestMacroLibrary::listingIgnoresCase()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::MacroLibrary macros(prompts, m.dir());
    // Only files ending in lower-case .bin are listed, sorted without regard to case as Alpha,
    // beta, Delta; gamma.BIN, note.txt and the folder are left out.
    for (const char* name : {"beta.bin", "Alpha.bin", "gamma.BIN", "note.txt", "Delta.bin"})
        QVERIFY(writeFile(m.path(QStringLiteral("macro/") + name), ""));
    QVERIFY(QDir().mkpath(m.path("macro/folder.bin")));
    QCOMPARE(macros.getMacroIniNames(), QStringList({"Alpha.bin", "beta.bin", "Delta.bin"}));

    Modules empty;
    QVERIFY(QDir(empty.path("macro")).removeRecursively());
    QCOMPARE(r8::MacroLibrary(prompts, empty.dir()).getMacroIniNames(), QStringList());
    QVERIFY(!QFileInfo::exists(empty.path("macro"))); // listing does not create the folder
}

void TestMacroLibrary::saveReplacesSteps()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::MacroLibrary macros(prompts, m.dir());
    const QString name = macros.createMacroIni();
    const QStringList five{"A    [Down]", "50   [Delay]", "A      [Up]", "B    [Down]",
                           "B      [Up]"};
    const QStringList three{"C    [Down]", "1000   [Delay]", "C      [Up]"};
    // Saving five steps and then three must leave only keys 0 to 2, so the stale 3 and 4 are
    // removed rather than left behind.
    QVERIFY(macros.saveMacroIni(name, five, 1));
    QVERIFY(macros.saveMacroIni(name, three, 1));
    QCOMPARE(macros.loadMacroIni(name), three);

    QSettings file(macros.filePath(name), QSettings::IniFormat);
    file.beginGroup("macro");
    QCOMPARE(file.childKeys(), QStringList({"0", "1", "2"}));
    file.endGroup();
    QCOMPARE(file.value("config/total").toString(), QString("3"));
    QCOMPARE(file.value("config/repeat").toString(), QString("1")); // config kept
}

void TestMacroLibrary::everyKeyNameSurvivesTheFile()
{
    // Names with commas, semicolons, quotes, backslashes, blanks at the end and arrows.
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::MacroLibrary macros(prompts, m.dir());
    const QString name = macros.createMacroIni();
    QStringList steps;
    // Every table name is saved as a press and a release, 264 steps in all, and must come back in
    // the same order.
    for (auto it = r8::keyNameTable().begin(); it != r8::keyNameTable().end(); ++it)
        steps << it.key() + "    [Down]" << it.key() + "      [Up]";
    QVERIFY(macros.saveMacroIni(name, steps, 1));
    const QString copy = m.path("macro/copy.bin");
    QVERIFY(QFile::copy(macros.filePath(name), copy)); // read the file, not Qt's cached copy
    // loadMacroIni resolves copy to macro/copy.bin, the same folder and suffix that filePath uses.
    QCOMPARE(macros.loadMacroIni("copy"), steps);
}

void TestMacroLibrary::resendAfterSave_data()
{
    QTest::addColumn<int>("did");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("macroId"); // -1: nothing sent
    // Mouse slots 0 to 11 resend as ids 1 to 12, and keyboard slot 34 is sent as 34; slot 12, slot
    // 35, no slot and another device send nothing.
    QTest::newRow("mouse, slot 0") << 1 << 0 << 1;
    QTest::newRow("mouse, slot 11") << 1 << 11 << 12;
    QTest::newRow("mouse, slot 12") << 1 << 12 << -1;
    QTest::newRow("mouse, no slot") << 1 << -1 << -1;
    QTest::newRow("keyboard, slot 34") << 0 << 34 << 34;
    QTest::newRow("keyboard, slot 35") << 0 << 35 << -1;
    QTest::newRow("other device") << 2 << 0 << -1;
}

void TestMacroLibrary::resendAfterSave()
{
    QFETCH(int, did);
    QFETCH(int, index);
    QFETCH(int, macroId);
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::MacroLibrary macros(prompts, m.dir());
    QList<Resent> sent;
    QStringList stepsSeen;
    // The callback loads the steps by name, so the save must be on disk before the call.
    macros.setResend([&](int d, int id, const QString& n) {
        sent.append({d, id, n});
        stepsSeen = macros.loadMacroIni(n); // the bridge reads the saved steps
    });
    const QString name = macros.createMacroIni();
    macros.setMacroIniConfig(name, {index, 3}, did == 0 ? 1 : 0); // config/did is not consulted
    QVERIFY(macros.saveMacroIni(name, {"A    [Down]"}, did));
    if (macroId < 0) {
        QVERIFY(sent.isEmpty());
    } else {
        QCOMPARE(sent, QList<Resent>({{did, macroId, name}}));
        QCOMPARE(stepsSeen, QStringList({"A    [Down]"}));
    }
}

void TestMacroLibrary::configBelongsToDevice()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::MacroLibrary macros(prompts, m.dir());
    const QString name = macros.createMacroIni();
    macros.setMacroIniConfig(name, {4, 300}, 0);
    // The slot index is kept only for the device it was set for, so did 1 reads -1, while the
    // repeat of 300 is shared.
    QCOMPARE(macros.loadMacroIniConfig(name, 0), QVariantList({4, 300}));
    QCOMPARE(macros.loadMacroIniConfig(name, 1), QVariantList({-1, 300}));
    QCOMPARE(macros.repeatCount(name), 300u);
    QCOMPARE(onDisk(macros.filePath(name), "config/did"), QVariant("0"));
}

void TestMacroLibrary::missingMacro()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::MacroLibrary macros(prompts, m.dir());
    // None of these calls creates a missing macro: save and delete report false, loads give empty
    // lists, the config write is ignored and repeatCount falls back to 1.
    QVERIFY(!macros.saveMacroIni("none", {"A    [Down]"}, 1));
    QCOMPARE(macros.loadMacroIni("none"), QStringList());
    QCOMPARE(macros.loadMacroIniConfig("none", 1), QVariantList());
    QVERIFY(!macros.deleteMacroIni("none"));
    macros.setMacroIniConfig("none", {1, 1}, 1);
    QCOMPARE(macros.repeatCount("none"), 1u);
    QCOMPARE(QDir(m.path("macro")).entryList(QDir::Files), QStringList()); // nothing created
}

void TestMacroLibrary::renameAndDelete()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::MacroLibrary macros(prompts, m.dir());
    const QString first = macros.createMacroIni();
    const QString second = macros.createMacroIni();
    // Commas, semicolons and brackets are allowed in names; a rename onto an existing name fails,
    // and so does a rename from a missing one.
    QVERIFY(macros.renameMacroIniFile(first, "Fire, fast; (2)"));
    QVERIFY(!macros.renameMacroIniFile(second, "Fire, fast; (2)")); // the name exists
    QVERIFY(!macros.renameMacroIniFile("none", "other"));
    QCOMPARE(macros.getMacroIniNames(), QStringList({"Fire, fast; (2).bin", "Macro. 002.bin"}));
    QVERIFY(macros.deleteMacroIni("Fire, fast; (2)"));
    // A second delete fails because the file is already gone.
    QVERIFY(!macros.deleteMacroIni("Fire, fast; (2)"));
    QCOMPARE(macros.getMacroIniNames(), QStringList({"Macro. 002.bin"}));
}

void TestMacroLibrary::unusableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("parent path") << "../setting/apConfig";
    QTest::newRow("absolute path") << "/tmp/x";
    QTest::newRow("backslash") << "..\\x";
    QTest::newRow("subfolder") << "sub/x";
}

void TestMacroLibrary::unusableNames()
{
    QFETCH(QString, name);
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::MacroLibrary macros(prompts, m.dir());
    const QString macro = macros.createMacroIni();
    // These plant files that the bad names could reach, sub/x.bin and setting/apConfig.bin, so the
    // end of the test can show that none was changed.
    QVERIFY(QDir().mkpath(m.path("macro/sub")));
    QVERIFY(writeFile(m.path("macro/sub/x.bin"), "[config]\ntotal=1\n[macro]\n0=A    [Down]\n"));
    QVERIFY(writeFile(m.path("setting/apConfig.bin"), "[config]\ntotal=0\nindex=0\n"));
    const QByteArray settings = readFile(m.path("setting/apConfig.bin"));

    QVERIFY(!macros.renameMacroIniFile(macro, name));
    QVERIFY(!macros.renameMacroIniFile(name, "fresh"));
    QVERIFY(QFile::exists(macros.filePath(macro)));
    QVERIFY(!macros.saveMacroIni(name, {"A    [Down]"}, 1));
    QCOMPARE(macros.loadMacroIni(name), QStringList());
    QCOMPARE(macros.loadMacroIniConfig(name, 1), QVariantList());
    macros.setMacroIniConfig(name, {0, 5}, 1);
    QVERIFY(!macros.deleteMacroIni(name));
    macros.saveMacroIniToFile(name);
    // An export under a bad name stops before asking for a file name.
    QCOMPARE(prompts.count(Kind::SaveFile), 0);
    // The import source is ready and queued, so the unchanged files checked below show that the
    // name check stopped the import.
    prompts.queueFileName(m.outside("x.mc"));
    QVERIFY(writeFile(m.outside("x.mc"), "[config]\ntotal=0\n"));
    macros.loadMacroIniFromFile(name);

    QCOMPARE(readFile(m.path("setting/apConfig.bin")), settings);
    QCOMPARE(readFile(m.path("macro/sub/x.bin")),
             QByteArray("[config]\ntotal=1\n[macro]\n0=A    [Down]\n"));
    // Only the macro created above remains, so neither rename moved anything.
    QCOMPARE(QDir(m.path("macro")).entryList(QDir::Files), QStringList({"Macro. 001.bin"}));
}

void TestMacroLibrary::exportAndImport()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::MacroLibrary macros(prompts, m.dir());
    const QString name = macros.createMacroIni();
    QVERIFY(macros.saveMacroIni(name, {"Z    [Down]", "Z      [Up]"}, 1));

    // The export target already exists and must end up as an exact byte copy of the macro file.
    QVERIFY(writeFile(m.outside("out.mc"), "old contents"));
    prompts.queueFileName(m.outside("out.mc"));
    macros.saveMacroIniToFile(name);
    QCOMPARE(prompts.requests().last().caption, QString("Save File"));
    QCOMPARE(prompts.requests().last().filter, QString("Macro(*.mc)"));
    QCOMPARE(readFile(m.outside("out.mc")), readFile(macros.filePath(name)));

    QVERIFY(writeFile(m.outside("in.mc"),
                      "[config]\nindex=2\ntotal=1\nrepeat=4\ndid=1\n[macro]\n0=Q    [Down]\n"));
    prompts.queueFileName(m.outside("in.mc"));
    macros.loadMacroIniFromFile(name);
    QCOMPARE(prompts.requests().last().caption, QString("Open File"));
    QCOMPARE(macros.loadMacroIni(name), QStringList({"Q    [Down]"}));
    QCOMPARE(macros.loadMacroIniConfig(name, 1), QVariantList({2, 4}));

    // Importing into a macro that does not exist creates nothing.
    prompts.queueFileName(m.outside("in.mc"));
    macros.loadMacroIniFromFile("absent");
    QVERIFY(!QFile::exists(m.path("macro/absent.bin")));
}

void TestMacroLibrary::failedImportKeepsMacro()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::MacroLibrary macros(prompts, m.dir());
    const QString name = macros.createMacroIni();
    QVERIFY(macros.saveMacroIni(name, {"A    [Down]"}, 1));
    const QByteArray before = readFile(macros.filePath(name));
    // The queued file does not exist, so the import fails and the macro's bytes stay the same.
    prompts.queueFileName(m.outside("vanished.mc"));
    macros.loadMacroIniFromFile(name);
    QCOMPARE(readFile(macros.filePath(name)), before);

    // An export onto a folder fails and leaves the folder as it was.
    QVERIFY(QDir().mkpath(m.outside("folder.mc")));
    prompts.queueFileName(m.outside("folder.mc"));
    macros.saveMacroIniToFile(name);
    QVERIFY(QFileInfo(m.outside("folder.mc")).isDir());
    // No file appears in the outside folder either.
    QCOMPARE(QDir(m.outside("")).entryList(QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestMacroLibrary)
#include "tst_macro_library.moc"
