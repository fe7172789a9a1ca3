// Writes that fail part-way: under a file-size limit every writer of a settings, profile, macro
// or press-gun file leaves the old file whole, says so to its caller and, where a user started the
// write, tells the user once; with the limit lifted the same write goes through.
#include "apconfig.h"
#include "gun_store.h"
#include "macro_library.h"
#include "profiles.h"
#include "scripted_prompts.h"
#include "store_fixture.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace store_test;
using Kind = r8::ScriptedPrompts::Kind;

namespace {

// While it lives, no file of the process may grow past `bytes`: a longer write stops there and
// fails (EFBIG) instead of the process being killed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    bool ok_ = false;
};

constexpr rlim_t probeLimit = 400;

QString longText(int n)
{
    return QStringLiteral("a long value that needs room, number %1").arg(n);
}

QStringList manySteps(int count)
{
    QStringList steps;
    for (int i = 0; i < count; ++i)
        steps << (i % 2 ? QStringLiteral("Q      [Up]") : QStringLiteral("Q    [Down]"));
    return steps;
}

QStringList strayFiles(const QString& folder)
{
    QStringList stray;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (!name.endsWith(QLatin1String(".bin")) && !name.endsWith(QLatin1String(".pf")))
            stray << name;
    return stray;
}

// One writer: the file it replaces, what makes that write a long one (done without the limit),
// and the write itself, true when its caller learns of success (a write that returns nothing
// reports through the box).
struct Writer {
    QString file;
    std::function<void(Modules&)> prepare;
    std::function<bool(Modules&, r8::ScriptedPrompts&)> write;
};

bool noBox(const r8::ScriptedPrompts& prompts)
{
    return prompts.count(Kind::Warning) == 0;
}

void setLongValue(const QString& file, const QString& key)
{
    QSettings(file, QSettings::IniFormat).setValue(key, longText(0).repeated(20));
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestTornWrites : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void oldFileStaysWhole_data();
    void oldFileStaysWhole();
    void profileKeepsItsValuesAndWarnsOnce();
};

// A file-size limit cuts a write in the middle: the first bytes land, the rest fails.
void TestTornWrites::initTestCase()
{
    QTemporaryDir tmp;
    QFile file(tmp.filePath("probe"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    {
        FileSizeLimit cap(probeLimit);
        QVERIFY(cap.ok());
        QCOMPARE(file.write(QByteArray(3 * probeLimit, 'x')), qint64(probeLimit));
        QCOMPARE(file.write("more"), qint64(-1));
    }
    QCOMPARE(QFileInfo(file.fileName()).size(), qint64(probeLimit));
}

void TestTornWrites::oldFileStaysWhole_data()
{
    QTest::addColumn<Writer>("writer");
    const auto nothing = [](Modules&) {};
    QTest::newRow("profile value")
        << Writer{"setting/p1.bin", nothing, [](Modules& m, r8::ScriptedPrompts& prompts) {
                      QVariantList dpi;
                      for (int i = 0; i < 200; ++i)
                          dpi << 1000 + i;
                      return r8::Profiles(prompts, m.dir()).setValue("sensor/dpi_R8", dpi);
                  }};
    QTest::newRow("settings list")
        << Writer{"setting/apConfig.bin", nothing, [](Modules& m, r8::ScriptedPrompts& prompts) {
                      QVariantList list;
                      for (int i = 0; i < 32; ++i)
                          list << longText(i);
                      return r8::ApConfig(m.dir(), {}, &prompts).saveApConfig(list);
                  }};
    QTest::newRow("settings reset")
        << Writer{"setting/apConfig.bin",
                  [](Modules& m) { setLongValue(m.path("setting/apConfigD.bin"), "common/name"); },
                  [](Modules& m, r8::ScriptedPrompts& prompts) {
                      return r8::ApConfig(m.dir(), {}, &prompts).resetApconfig();
                  }};
    QTest::newRow("profile import") << Writer{
        "setting/p3.bin", [](Modules& m) { setLongValue(m.outside("big.pf"), "other/text"); },
        [](Modules& m, r8::ScriptedPrompts& prompts) {
            prompts.queueFileName(m.outside("big.pf"));
            r8::Profiles(prompts, m.dir()).loadProfile(2);
            return noBox(prompts);
        }};
    QTest::newRow("profile export over an older export")
        << Writer{"setting/old.pf", nothing, [](Modules& m, r8::ScriptedPrompts& prompts) {
                      prompts.queueFileName(m.path("setting/old.pf"));
                      r8::Profiles(prompts, m.dir()).saveProfile(0);
                      return noBox(prompts);
                  }};
    QTest::newRow("macro steps") << Writer{
        "macro/Macro. 001.bin", nothing, [](Modules& m, r8::ScriptedPrompts& prompts) {
            return r8::MacroLibrary(prompts, m.dir()).saveMacroIni("Macro. 001", manySteps(60), 1);
        }};
    QTest::newRow("macro slot") << Writer{
        "macro/Macro. 001.bin", nothing, [](Modules& m, r8::ScriptedPrompts& prompts) {
            r8::MacroLibrary macros(prompts, m.dir());
            macros.setMacroIniConfig("Macro. 001", {11, 65535}, 1);
            return noBox(prompts);
        }};
    QTest::newRow("macro import") << Writer{
        "macro/Macro. 001.bin", [](Modules& m) { setLongValue(m.outside("big.mc"), "macro/0"); },
        [](Modules& m, r8::ScriptedPrompts& prompts) {
            prompts.queueFileName(m.outside("big.mc"));
            r8::MacroLibrary(prompts, m.dir()).loadMacroIniFromFile("Macro. 001");
            return noBox(prompts);
        }};
    QTest::newRow("press-gun presets")
        << Writer{"gun/gunData1.bin", nothing, [](Modules& m, r8::ScriptedPrompts& prompts) {
                      QVariantList values;
                      for (int i = 0; i < 84; ++i)
                          values << longText(i);
                      return r8::GunStore(m.dir(), &prompts).saveGundata(1, values);
                  }};
}

void TestTornWrites::oldFileStaysWhole()
{
    QFETCH(Writer, writer);
    Modules m;
    r8::ScriptedPrompts prompts;
    const QString file = m.path(writer.file);
    {
        // The program folder as a user has it: settings, profiles and one macro with steps.
        r8::ApConfig config(m.dir());
        r8::Profiles profiles(prompts, m.dir());
        r8::MacroLibrary macros(prompts, m.dir());
        QCOMPARE(macros.createMacroIni(), QString("Macro. 001"));
        QVERIFY(macros.saveMacroIni("Macro. 001", manySteps(4), 1));
        QVERIFY(writeFile(m.path("setting/old.pf"), "[other]\ntext=the older export\n"));
    }
    writer.prepare(m);
    const QByteArray before = readFile(file);
    QVERIFY(!before.isEmpty());

    // Every write below makes the file longer: it fails one byte past the old file's length.
    bool written = true;
    {
        FileSizeLimit cap(rlim_t(before.size()) + 1);
        QVERIFY(cap.ok());
        written = writer.write(m, prompts);
    }
    QCOMPARE(readFile(file), before);
    QVERIFY(!written);
    QCOMPARE(prompts.count(Kind::Warning), 1);
    QVERIFY2(prompts.requests().last().text.contains(QFileInfo(file).fileName()),
             qPrintable(prompts.requests().last().text));
    for (const char* folder : {"setting", "macro", "gun"})
        QCOMPARE(strayFiles(m.path(folder)), QStringList());

    // Without the limit the same write goes through.
    prompts.clear();
    QVERIFY(writer.write(m, prompts));
    QVERIFY(readFile(file) != before);
    QCOMPARE(prompts.count(Kind::Warning), 0);
}

// A profile whose file cannot be written keeps the values it has on disk, in memory too, and a run
// of failed values raises one box.
void TestTornWrites::profileKeepsItsValuesAndWarnsOnce()
{
    Modules m;
    r8::ScriptedPrompts prompts;
    r8::Profiles profiles(prompts, m.dir());
    QVERIFY(profiles.setValue("sensor/stage_R8", 3));
    const QByteArray before = readFile(m.path("setting/p1.bin"));
    {
        FileSizeLimit cap(rlim_t(before.size()) + 1);
        for (int i = 0; i < 5; ++i)
            QVERIFY(!profiles.setValue(QStringLiteral("extra/text%1").arg(i), longText(i)));
        QVERIFY(!profiles.setValue("sensor/stage_R8", 400000));
    }
    QCOMPARE(readFile(m.path("setting/p1.bin")), before);
    QCOMPARE(profiles.value("sensor/stage_R8"), QVariant("3"));
    QVERIFY(!profiles.contains("extra/text0"));
    QCOMPARE(prompts.count(Kind::Warning), 1);

    QVERIFY(profiles.setValue("sensor/stage_R8", 5));
    QCOMPARE(onDisk(m.path("setting/p1.bin"), "sensor/stage_R8"), QVariant("5"));
    QCOMPARE(profiles.value("sensor/stage_R8"), QVariant("5"));
    QCOMPARE(prompts.count(Kind::Warning), 1);
}

QTEST_GUILESS_MAIN(TestTornWrites)
#include "tst_torn_writes.moc"
