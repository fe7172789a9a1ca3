#include "languages.h"
#include "store_fixture.h"

using namespace store_test;

class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void listsShippedLanguages();
    void displayNames_data();
    void displayNames();
    void listingSkipsOtherFiles();
    void loadsStringsAndMessages();
    void stringCount_data();
    void stringCount();
    void messagesFollowLastLoad();
    void unknownOrHostileCodes_data();
    void unknownOrHostileCodes();
    void keyPositionNames();
};

void TestLanguages::listsShippedLanguages()
{
    Modules m;
    const QVariantMap map = r8::Languages(m.dir()).chkLanguages();
    QCOMPARE(map.keys(), QStringList({"CHINESE (Simp)", "CHINESE (Trad)", "ENGLISH"}));
    QCOMPARE(map.value("CHINESE (Simp)"), QVariant("025044"));
    QCOMPARE(map.value("CHINESE (Trad)"), QVariant("025208"));
    QCOMPARE(map.value("ENGLISH"), QVariant("031000"));
}

void TestLanguages::displayNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("no country") << "031000"
                                << "ENGLISH";
    QTest::newRow("China") << "025044"
                           << "CHINESE (Simp)";
    QTest::newRow("Taiwan") << "025208"
                            << "CHINESE (Trad)";
    QTest::newRow("Hong Kong") << "025097"
                               << "CHINESE (HONG KONG)";
    QTest::newRow("United States") << "031225"
                                   << "ENGLISH (UNITED STATES)";
    QTest::newRow("Qt 4 numbers, not Qt 6 ones") << "042082"
                                                 << "GERMAN (GERMANY)";
    QTest::newRow("country outside our table") << "042014"
                                               << "GERMAN (14)";
    QTest::newRow("language outside our table") << "999000"
                                                << "LANGUAGE 999";
    QTest::newRow("not a number") << "abcdef"
                                  << "LANGUAGE 0";
}

void TestLanguages::displayNames()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(r8::Languages::displayName(code), name);
}

void TestLanguages::listingSkipsOtherFiles()
{
    Modules m;
    QVERIFY(writeFile(m.path("i18n/readme.txt"), ""));
    QVERIFY(writeFile(m.path("i18n/LANG_042082.INI"), ""));
    QVERIFY(QDir().mkpath(m.path("i18n/lang_096000.ini")));
    QVERIFY(writeFile(m.path("i18n/lang_031225.ini"), ""));
    QCOMPARE(
        r8::Languages(m.dir()).chkLanguages().keys(),
        QStringList({"CHINESE (Simp)", "CHINESE (Trad)", "ENGLISH", "ENGLISH (UNITED STATES)"}));

    Modules none;
    QVERIFY(QDir(none.path("i18n")).removeRecursively());
    QVERIFY(r8::Languages(none.dir()).chkLanguages().isEmpty());
}

void TestLanguages::loadsStringsAndMessages()
{
    Modules m;
    r8::Languages languages(m.dir());
    QVERIFY(languages.messages().isEmpty());
    const QStringList strings = languages.getGlobalStrings("031000");
    QCOMPARE(strings.size(), 141);
    QCOMPARE(strings.at(0), QString("Arial"));
    QCOMPARE(strings.at(1), QString("OPTIONS"));
    QCOMPARE(strings.at(59), QString("PLAY / PAUSE"));
    QCOMPARE(strings.at(114), QString("ALL SAVE"));
    QCOMPARE(languages.messages().size(), 6);
    QCOMPARE(languages.message(1), QString("Out of memory,\nsome command line has been cut."));
    QCOMPARE(languages.message(6), QString());
}

void TestLanguages::stringCount_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("strings");
    QTest::newRow("strings/0 is never read")
        << QByteArray("[font]\nfamily=Sans\ntotal=2\n[strings]\n0=zero\n1=one\n2=two\n")
        << QStringList{"Sans", "one", "two"};
    QTest::newRow("no total") << QByteArray("[font]\nfamily=Sans\n[strings]\n1=one\n")
                              << QStringList{"Sans"};
    QTest::newRow("missing strings read as empty")
        << QByteArray("[font]\ntotal=3\n[strings]\n2=two\n") << QStringList{"", "", "two", ""};
    QTest::newRow("unquoted commas kept")
        << QByteArray("[font]\ntotal=1\n[strings]\n1=red, green,blue\n")
        << QStringList{"", "red, green, blue"};
    QTest::newRow("negative total")
        << QByteArray("[font]\nfamily=F\ntotal=-4\n") << QStringList{"F"};
}

void TestLanguages::stringCount()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, strings);
    Modules m;
    QVERIFY(writeFile(m.path("i18n/lang_096000.ini"), file));
    QCOMPARE(r8::Languages(m.dir()).getGlobalStrings("096000"), strings);
}

void TestLanguages::messagesFollowLastLoad()
{
    Modules m;
    QVERIFY(writeFile(m.path("i18n/lang_096000.ini"), "[font]\ntotal=0\n"));
    r8::Languages languages(m.dir());
    languages.getGlobalStrings("025044");
    QCOMPARE(languages.message(4), QString::fromUtf8("警告"));
    languages.getGlobalStrings("096000");
    QCOMPARE(languages.messages(), QStringList(6, QString()));
}

void TestLanguages::unknownOrHostileCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("no such file") << "001001";
    QTest::newRow("empty") << "";
    QTest::newRow("path outside the folder") << "../outside";
    QTest::newRow("absolute path") << "/tmp/x";
}

void TestLanguages::unknownOrHostileCodes()
{
    QFETCH(QString, code);
    Modules m;
    // Files that the hostile codes would reach if they were used as paths.
    QVERIFY(writeFile(m.path("i18n/lang_../outside.ini"), "[font]\nfamily=X\ntotal=1\n"));
    QVERIFY(writeFile(m.path("i18n/lang_/tmp/x.ini"), "[font]\nfamily=X\ntotal=1\n"));
    r8::Languages languages(m.dir());
    languages.getGlobalStrings("031000");
    QCOMPARE(languages.getGlobalStrings(code), QStringList{QString()});
    QCOMPARE(languages.messages(), QStringList(6, QString()));
    QCOMPARE(languages.getProductLayoutStrings_R8(code), QStringList(16, QString()));
}

void TestLanguages::keyPositionNames()
{
    Modules m;
    r8::Languages languages(m.dir());
    for (const char* code : {"031000", "025044", "025208"}) {
        const QStringList names = languages.getProductLayoutStrings_R8(code);
        QCOMPARE(names.size(), 16);
        QVERIFY(names.at(12).isEmpty() && names.at(13).isEmpty());
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15})
            QVERIFY2(!names.at(i).isEmpty(), code);
    }
    QCOMPARE(languages.getProductLayoutStrings_R8("031000").at(0), QString("LEFT BUTTON"));
    QCOMPARE(languages.getProductLayoutStrings_R8("025208").at(0), QString::fromUtf8("左鍵"));
}

QTEST_GUILESS_MAIN(TestLanguages)
#include "tst_languages.moc"
