// r8ctl and r8config's profiles against the simulated mouse: the list and the current profile
// they share, switching, export and import, what the setters record, diff and the read-back.
#include "cli_fixture.h"

#include "apconfig.h"
#include "exit_codes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace cli_test;

namespace {

QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A value of a profile file as the store wrote it: decimal text, lists joined by ", ".
QString stored(const QString& file, const QString& key)
{
    const QVariant value = QSettings(file, QSettings::IniFormat).value(key);
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(", ")
                                                    : value.toString();
}

// r8config's ten profiles as its first start makes them: copies of the shipped defaults.
void seedProfiles(const Rig& rig)
{
    for (int n = 1; n <= 10; ++n)
        QVERIFY(
            QFile::copy(rig.path("setting/pD.bin"), rig.path(QString("setting/p%1.bin").arg(n))));
}

int currentProfile(const Rig& rig)
{
    return r8::ApConfig(rig.modules()).currentProfile();
}

QJsonObject json(const Result& result)
{
    return QJsonDocument::fromJson(result.out.toUtf8()).object();
}

} // namespace

class CliProfilesTest : public QObject {
    Q_OBJECT

private slots:
    // The current profile is r8config's (apConfig.bin); a profile's mouse settings are told
    // apart from a file without them and from one not yet made.
    void list()
    {
        Rig rig;
        seedProfiles(rig);
        QVERIFY(r8::ApConfig(rig.modules()).setCurrentProfile(6));
        bridge_test::writeFile(rig.path("setting/p2.bin"), "[keydefine]\n0=1, 2, 3, 4\n");
        bridge_test::writeFile(rig.path("setting/p3.bin"), "[sensor]\nstage_R8=9\nrate=1\n");
        QVERIFY(QFile::remove(rig.path("setting/p10.bin")));

        const Result listed = rig.run({"profile"});
        QCOMPARE(listed.code, int(r8::cli::Ok));
        const QStringList lines = listed.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines.at(0), " 1\t" + rig.path("setting/p1.bin") + "\tmouse settings");
        QCOMPARE(lines.at(1), " 2\t" + rig.path("setting/p2.bin") + "\tno mouse settings");
        QCOMPARE(lines.at(2), " 3\t" + rig.path("setting/p3.bin") +
                                  "\tbad mouse settings: sensor/stage_R8 must be a number 1-8");
        QCOMPARE(lines.at(6), "*7\t" + rig.path("setting/p7.bin") + "\tmouse settings");
        QCOMPARE(lines.at(9), " 10\t" + rig.path("setting/p10.bin") + "\tnot yet made");

        const QJsonObject listedJson = json(rig.run({"--json", "profile"}));
        QCOMPARE(listedJson.value("current").toInt(), 7);
        const QJsonArray profiles = listedJson.value("profiles").toArray();
        QCOMPARE(profiles.size(), 10);
        QCOMPARE(profiles.at(6).toObject().value("current").toBool(), true);
        QCOMPARE(profiles.at(0).toObject().value("current").toBool(), false);
        QCOMPARE(profiles.at(0).toObject().value("mouseSettings").toBool(), true);
        QCOMPARE(profiles.at(1).toObject().value("mouseSettings").toBool(), false);
        QCOMPARE(profiles.at(9).toObject().value("exists").toBool(), false);
        QCOMPARE(fixture::violations(), QString());
        QVERIFY(received().isEmpty()); // the list never opens the mouse
    }

    // switch (and its older spelling) makes N current for r8config as well and sends it,
    // recording nothing: every profile file stays as it was, and the mouse then holds N.
    void switchTo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("switch") << QStringList{"profile", "switch", "3"};
        QTest::newRow("older spelling") << QStringList{"profile", "3"};
    }
    void switchTo()
    {
        QFETCH(QStringList, args);
        Rig rig;
        seedProfiles(rig);
        QByteArray p3 = contents(rig.path("setting/p3.bin"));
        p3.replace("reportRate_R8=2", "reportRate_R8=8").replace("stage_R8=2", "stage_R8=4");
        bridge_test::writeFile(rig.path("setting/p3.bin"), p3);
        const QByteArray p1 = contents(rig.path("setting/p1.bin"));

        const Result switched = rig.run(args);
        QCOMPARE(switched.err, QString());
        QCOMPARE(switched.code, int(r8::cli::Ok));
        QCOMPARE(currentProfile(rig), 2);
        QCOMPARE(r8sim::mouse().reportRate, uint8_t(8));
        QCOMPARE(r8sim::mouse().dpiStage, uint8_t(4));
        QCOMPARE(contents(rig.path("setting/p3.bin")), p3);
        QCOMPARE(contents(rig.path("setting/p1.bin")), p1);
        QCOMPARE(rig.run({"diff"}).code, int(r8::cli::Ok));

        // A dry run neither sends nor makes current.
        const Result dry = rig.run({"--dry-run", "profile", "switch", "5"});
        QCOMPARE(dry.code, int(r8::cli::Ok));
        QVERIFY(dry.out.contains("would send 01H"));
        QCOMPARE(currentProfile(rig), 2);
        QCOMPARE(r8sim::mouse().reportRate, uint8_t(8));
        QCOMPARE(fixture::violations(), QString());
    }

    // Export then import: profile 5 becomes a copy of profile 2, byte for byte.
    void exportImport()
    {
        Rig rig;
        seedProfiles(rig);
        QByteArray p2 = contents(rig.path("setting/p2.bin"));
        p2.replace("stage_R8=2", "stage_R8=5");
        bridge_test::writeFile(rig.path("setting/p2.bin"), p2);
        const QString file = rig.tmp.path() + "/game.pf";

        QCOMPARE(rig.run({"profile", "export", "2", file}).code, int(r8::cli::Ok));
        QCOMPARE(contents(file), p2);
        QCOMPARE(rig.run({"profile", "import", "5", file}).code, int(r8::cli::Ok));
        QCOMPARE(contents(rig.path("setting/p5.bin")), p2);
        QVERIFY(received().isEmpty()); // neither talks to the mouse

        QVERIFY(QFile::remove(rig.path("setting/p6.bin")));
        const Result missing = rig.run({"profile", "export", "6", file});
        QCOMPARE(missing.code, int(r8::cli::BadArguments));
        QVERIFY2(missing.err.contains("profile 6 has no file"), qPrintable(missing.err));
        QCOMPARE(contents(file), p2);
    }

    // A file that would break the profile is refused before anything is replaced, naming what
    // is wrong with it; the profile stays whole.
    void badImports_data()
    {
        QTest::addColumn<QByteArray>("text"); // "" for a file that does not exist
        QTest::addColumn<QString>("message");
        QTest::newRow("bad value")
            << QByteArray("[sensor]\nreportRate_R8=3\nstage_R8=2\n")
            << "sensor/reportRate_R8 must be 1, 2, 4 or 8. Profile 4 is unchanged";
        QTest::newRow("short list") << QByteArray("[sensor]\ndpi_R8=500, 1000\n")
                                    << "sensor/dpi_R8 must be 8 numbers 0-65535";
        QTest::newRow("half a key matrix") << QByteArray("[keydefine_R8]\n0=1, 0, 240, 0\n")
                                           << "the key matrix lacks keydefine_R8/1";
        QTest::newRow("no mouse settings")
            << QByteArray("[keydefine]\n0=1, 2, 3, 4\n") << "holds no settings of the R8";
        QTest::newRow("a dump") << QByteArray("{\"version\": 1, \"reportRate\": 500}")
                                << "is a JSON document";
        QTest::newRow("no file") << QByteArray() << "cannot read the profile file";
    }
    void badImports()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        Rig rig;
        seedProfiles(rig);
        const QByteArray before = contents(rig.path("setting/p4.bin"));
        const QString file = text.isEmpty() ? rig.tmp.path() + "/none.pf" : rig.profile(text);
        const Result imported = rig.run({"profile", "import", "4", file});
        QCOMPARE(imported.code, int(r8::cli::BadArguments));
        QVERIFY2(imported.err.contains(message), qPrintable(imported.err));
        QCOMPARE(contents(rig.path("setting/p4.bin")), before);
    }

    // The setters record what they send in the current profile under the keys the window's
    // pages write; --no-save and --dry-run send without recording.
    void recording_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "" when the profile must stay as it was

        QTest::newRow("rate") << QStringList{"rate", "500"} << "sensor/reportRate_R8"
                              << "2";
        QTest::newRow("stage") << QStringList{"stage", "3"} << "sensor/stage_R8"
                               << "3";
        QTest::newRow("dpi") << QStringList{"dpi", "8", "2500"} << "sensor/dpi_R8"
                             << "250, 500, 750, 1000, 1250, 1500, 1750, 2500";
        QTest::newRow("light") << QStringList{"light", "breathing", "--speed", "6"}
                               << "color_R8/ledEffect"
                               << "2, 7, 6";
        QTest::newRow("color") << QStringList{"color", "light", "2", "red"} << "color_R8/type0"
                               << "0, 0, 0, 255, 0, 0" + QString(", 0").repeated(18);
        QTest::newRow("key") << QStringList{"key", "3", "VOLUME", "UP"} << "keydefine_R8/2"
                             << "3, 0, 233, 0";
        QTest::newRow("apply") << QStringList{"apply", "%profile"} << "sensor/reportRate_R8"
                               << "8";
        QTest::newRow("no-save") << QStringList{"--no-save", "rate", "500"}
                                 << "sensor/reportRate_R8"
                                 << "";
        QTest::newRow("no-save after the command")
            << QStringList{"stage", "3", "--no-save"} << "sensor/stage_R8"
            << "";
        QTest::newRow("dry run") << QStringList{"--dry-run", "rate", "500"}
                                 << "sensor/reportRate_R8"
                                 << "";
    }
    void recording()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, key);
        QFETCH(QString, value);
        Rig rig;
        seedProfiles(rig);
        QVERIFY(r8::ApConfig(rig.modules()).setCurrentProfile(3));
        args.replaceInStrings("%profile", rig.profile("[sensor]\nreportRate_R8=8\n"));
        const QString p4 = rig.path("setting/p4.bin");
        const QByteArray before = contents(p4), p1 = contents(rig.path("setting/p1.bin"));

        const Result result = rig.run(args);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.code, int(r8::cli::Ok));
        if (value.isEmpty())
            QCOMPARE(contents(p4), before);
        else
            QCOMPARE(stored(p4, key), value);
        QCOMPARE(contents(rig.path("setting/p1.bin")), p1);
        QCOMPARE(fixture::violations(), QString());
    }

    // diff compares the mouse with the current profile: nothing after the profile went to the
    // mouse, a line per value after the mouse's memory changed behind r8ctl's back.
    void diff()
    {
        Rig rig;
        seedProfiles(rig);
        QCOMPARE(rig.run({"profile", "switch", "2"}).code, int(r8::cli::Ok));
        r8sim::clearCommands();
        const Result same = rig.run({"diff"});
        QCOMPARE(same.code, int(r8::cli::Ok));
        QCOMPARE(same.out, QString());
        QCOMPARE(json(rig.run({"--json", "diff"})).value("differences").toArray(), QJsonArray());

        r8sim::MouseMemory memory = r8sim::mouse();
        memory.reportRate = 8;
        memory.dpiStage = 3;
        r8sim::setMouse(memory);
        const Result differ = rig.run({"diff"});
        QCOMPARE(differ.code, int(r8::cli::Different));
        QCOMPARE(differ.out, QString("report rate: profile 500 Hz, mouse 125 Hz\n"
                                     "current DPI stage: profile 2, mouse 3\n"));
        const QJsonObject differJson = json(rig.run({"--json", "diff"}));
        QCOMPARE(differJson.value("profile").toInt(), 2);
        QCOMPARE(differJson.value("differences").toArray().size(), 2);
        QCOMPARE(
            differJson.value("differences").toArray().at(0).toObject(),
            QJsonObject({{"setting", "report rate"}, {"profile", "500 Hz"}, {"mouse", "125 Hz"}}));
        QVERIFY(sets().isEmpty()); // diff only reads

        // Applying the whole profile again (recorded into it unchanged) leaves nothing to tell.
        QCOMPARE(rig.run({"apply", "2"}).code, int(r8::cli::Ok));
        const Result restored = rig.run({"diff"});
        QCOMPARE(restored.out, QString());
        QCOMPARE(restored.code, int(r8::cli::Ok));
        QCOMPARE(fixture::violations(), QString());
    }

    // A current profile with a bad value is named instead of being compared in part.
    void diffOfBadProfile()
    {
        Rig rig;
        seedProfiles(rig);
        bridge_test::writeFile(rig.path("setting/p1.bin"), "[sensor]\nstage_R8=12\n");
        const Result result = rig.run({"diff"});
        QCOMPARE(result.code, int(r8::cli::BadArguments));
        QVERIFY2(result.err.contains("sensor/stage_R8 must be a number 1-8"),
                 qPrintable(result.err));
    }

    void reapply()
    {
        Rig rig;
        seedProfiles(rig);
        QCOMPARE(rig.run({"reapply"}).out, QString("on\n"));
        QCOMPARE(rig.run({"reapply", "off"}).code, int(r8::cli::Ok));
        QCOMPARE(r8::ApConfig(rig.modules()).reapplyOnReturn(), false);
        QCOMPARE(json(rig.run({"--json", "reapply"})).value("reapplyOnReturn").toBool(), false);
        QCOMPARE(rig.run({"reapply", "on"}).code, int(r8::cli::Ok));
        QCOMPARE(rig.run({"reapply"}).out, QString("on\n"));
        const Result bad = rig.run({"reapply", "yes"});
        QCOMPARE(bad.code, int(r8::cli::BadArguments));
        QVERIFY(bad.err.contains("'yes' is not on or off"));
    }
};

QTEST_GUILESS_MAIN(CliProfilesTest)
#include "tst_cli_profiles.moc"
