#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString source = QDir::cleanPath(QStringLiteral(R8_MODULES_SRC));

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

class TestStaging : public QObject {
    Q_OBJECT

private slots:
    void firstStagingMakesAProgramFolder();
    void restagingKeepsUserFiles();

private:
    bool stage(const QString& target);
};

bool TestStaging::stage(const QString& target)
{
    QProcess cmake;
    cmake.start(
        QStringLiteral(R8_CMAKE_COMMAND),
        {"-DR8_STAGE_SRC=" + source, "-DR8_STAGE_DST=" + target, "-P", source + "/stage.cmake"});
    if (!cmake.waitForFinished(60000) || cmake.exitCode() != 0) {
        qWarning() << cmake.readAllStandardError();
        return false;
    }
    return true;
}

void TestStaging::firstStagingMakesAProgramFolder()
{
    QTemporaryDir tmp;
    const QString out = tmp.path() + "/modules";
    QVERIFY(stage(out));
    QCOMPARE(readFile(out + "/setting/apConfig.bin"), readFile(source + "/setting/apConfigD.bin"));
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(readFile(out + QStringLiteral("/setting/p%1.bin").arg(n)),
                 readFile(source + "/setting/pD.bin"));
    for (const char* f :
         {"setting/apConfigD.bin", "setting/pD.bin", "i18n/lang_031000.ini", "i18n/lang_025044.ini",
          "i18n/lang_025208.ini", "gun/gunData2.bin", "gun/selGunData.bin"})
        QCOMPARE(readFile(out + '/' + f), readFile(source + '/' + f));
    QVERIFY(QDir(out + "/macro").exists());
    QVERIFY(QDir(out + "/macro").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestStaging::restagingKeepsUserFiles()
{
    QTemporaryDir tmp;
    const QString out = tmp.path() + "/modules";
    QVERIFY(stage(out));
    const QByteArray mine = "[common]\ntotal=1\n0=mine\n";
    for (const char* f : {"setting/apConfig.bin", "setting/p3.bin", "setting/p10.bin",
                          "gun/gunData0.bin", "gun/selGunData.bin", "macro/Macro. 001.bin"})
        QVERIFY(writeFile(out + '/' + f, mine));
    QVERIFY(QFile::remove(out + "/setting/p4.bin"));
    QVERIFY(writeFile(out + "/i18n/lang_031000.ini", "stale"));
    QVERIFY(writeFile(out + "/setting/pD.bin", "stale"));

    QVERIFY(stage(out));
    for (const char* f : {"setting/apConfig.bin", "setting/p3.bin", "setting/p10.bin",
                          "gun/gunData0.bin", "gun/selGunData.bin", "macro/Macro. 001.bin"})
        QCOMPARE(readFile(out + '/' + f), mine);
    QCOMPARE(readFile(out + "/setting/p4.bin"), readFile(source + "/setting/pD.bin"));
    QCOMPARE(readFile(out + "/i18n/lang_031000.ini"), readFile(source + "/i18n/lang_031000.ini"));
    QCOMPARE(readFile(out + "/setting/pD.bin"), readFile(source + "/setting/pD.bin"));
}

QTEST_GUILESS_MAIN(TestStaging)
#include "tst_staging.moc"
