/*
 * Checks how r8::Languages reads the lang_<code>.ini files in a modules folder's i18n directory.
 * It covers the listing by display name and by file order, the font family and numbered strings,
 * the six messages that each load replaces, the sixteen key-position names and the named texts. A
 * code is six digits: three for the language and three for the country, and displayName turns it
 * into a name in the language's own script. Codes that match no file or look like paths must read
 * nothing, and a locale picks the shipped code to start with.
 */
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
    void listedInFileOrder();
    void namedTexts();
    void localeChoosesLanguage_data();
    void localeChoosesLanguage();
};

void TestLanguages::listsShippedLanguages()
{
    Modules m;
    const QVariantMap map = r8::Languages(m.dir()).chkLanguages();
    // chkLanguages maps display name to code, so keys() comes back in QVariantMap order, sorted by
    // name, with the Chinese names after English by code point.
    QCOMPARE(map.keys(), QStringList({"English", "简体中文", "繁體中文"}));
    QCOMPARE(map.value("简体中文"), QVariant("025044"));
    QCOMPARE(map.value("繁體中文"), QVariant("025208"));
    QCOMPARE(map.value("English"), QVariant("031000"));
}

void TestLanguages::displayNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    // Each in its own script, as its speakers write it.
    QTest::newRow("no country") << "031000"
                                << "English";
    QTest::newRow("China") << "025044"
                           << "简体中文";
    QTest::newRow("Taiwan") << "025208"
                            << "繁體中文";
    // A country the table knows is added in brackets after the language name, both in the
    // language's own words.
    QTest::newRow("United Kingdom") << "031224"
                                    << "British English (United Kingdom)";
    QTest::newRow("Qt 4 numbers, not Qt 6 ones") << "042082"
                                                 << "Deutsch (Deutschland)";
    QTest::newRow("no country, another language") << "037000"
                                                  << "Français";
    // An unknown country keeps the language name and shows the bare number, so 014 becomes (14).
    QTest::newRow("country outside our table") << "042014"
                                               << "Deutsch (14)";
    // Without a name to give, the number: no word of any one language.
    QTest::newRow("language outside our table") << "999000"
                                                << "999";
    // A code made of letters comes back as 000, not as the letters themselves.
    QTest::newRow("not a number") << "abcdef"
                                  << "000";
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
    // Only lower-case lang_…ini regular files count: the text file, the upper-case name and the
    // folder named like a language file are skipped, while an empty lang_031225.ini is still
    // listed.
    QVERIFY(writeFile(m.path("i18n/readme.txt"), ""));
    QVERIFY(writeFile(m.path("i18n/LANG_042082.INI"), ""));
    QVERIFY(QDir().mkpath(m.path("i18n/lang_096000.ini")));
    QVERIFY(writeFile(m.path("i18n/lang_031225.ini"), ""));
    // values() follows the keys' name order, so the new code comes first because its display name
    // sorts before English.
    QCOMPARE(r8::Languages(m.dir()).chkLanguages().values(),
             QVariantList({"031225", "031000", "025044", "025208"}));

    Modules none;
    // With no i18n folder at all, the listing is empty rather than an error.
    QVERIFY(QDir(none.path("i18n")).removeRecursively());
    QVERIFY(r8::Languages(none.dir()).chkLanguages().isEmpty());
}

void TestLanguages::loadsStringsAndMessages()
{
    Modules m;
    r8::Languages languages(m.dir());
    QVERIFY(languages.messages().isEmpty());
    // The English file gives 141 entries: position 0 is the font family and positions 1 onward are
    // the numbered strings.
    const QStringList strings = languages.getGlobalStrings("031000");
    QCOMPARE(strings.size(), 141);
    QCOMPARE(strings.at(0), QString("Arial"));
    QCOMPARE(strings.at(1), QString("OPTIONS"));
    QCOMPARE(strings.at(59), QString("PLAY / PAUSE"));
    QCOMPARE(strings.at(114), QString("ALL SAVE"));
    // Loading strings also fills the six messages, which is why messages() was empty before the
    // load.
    QCOMPARE(languages.messages().size(), 6);
    QCOMPARE(languages.message(1), QString("Out of memory,\nsome command line has been cut."));
    QCOMPARE(languages.message(6), QString());
}

void TestLanguages::stringCount_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("strings");
    // Each row writes one file and reads it back; every list starts with the font family and then
    // holds strings 1 to total, so strings/0 is never reached.
    QTest::newRow("strings/0 is never read")
        << QByteArray("[font]\nfamily=Sans\ntotal=2\n[strings]\n0=zero\n1=one\n2=two\n")
        << QStringList{"Sans", "one", "two"};
    QTest::newRow("no total") << QByteArray("[font]\nfamily=Sans\n[strings]\n1=one\n")
                              << QStringList{"Sans"};
    // Without a family entry, position 0 is empty; total 3 asks for strings 1 to 3, and the absent
    // 1 and 3 read as empty.
    QTest::newRow("missing strings read as empty")
        << QByteArray("[font]\ntotal=3\n[strings]\n2=two\n") << QStringList{"", "", "two", ""};
    // A value with bare commas comes back as one string with each comma followed by a single
    // blank: red, green,blue reads as red, green, blue.
    QTest::newRow("unquoted commas kept")
        << QByteArray("[font]\ntotal=1\n[strings]\n1=red, green,blue\n")
        << QStringList{"", "red, green, blue"};
    // A negative total reads no strings and leaves only the family.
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
    // The Chinese load sets message 4; the next load, from a file with no messages, must clear all
    // six rather than keep the Chinese ones.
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
    // Loading English first fills the messages, so the six empty ones checked below show that a
    // failed load clears them.
    languages.getGlobalStrings("031000");
    // A code that reaches no file gives only the empty family entry; if the planted files were
    // read, the family would be X.
    QCOMPARE(languages.getGlobalStrings(code), QStringList{QString()});
    QCOMPARE(languages.messages(), QStringList(6, QString()));
    // The key-position list keeps its size of sixteen even when nothing is found.
    QCOMPARE(languages.getProductLayoutStrings_R8(code), QStringList(16, QString()));
}

void TestLanguages::keyPositionNames()
{
    Modules m;
    r8::Languages languages(m.dir());
    for (const char* code : {"031000", "025044", "025208"}) {
        const QStringList names = languages.getProductLayoutStrings_R8(code);
        QCOMPARE(names.size(), 16);
        // Positions 12 and 13 are empty in each shipped language, and the other fourteen all carry
        // a name.
        QVERIFY(names.at(12).isEmpty() && names.at(13).isEmpty());
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15})
            QVERIFY2(!names.at(i).isEmpty(), code);
    }
    QCOMPARE(languages.getProductLayoutStrings_R8("031000").at(0), QString("LEFT BUTTON"));
    QCOMPARE(languages.getProductLayoutStrings_R8("025208").at(0), QString::fromUtf8("左鍵"));
}

// The settings store the language as a position in the list: positions follow the files, so
// a stored choice keeps naming the same language whatever the languages are called.
void TestLanguages::listedInFileOrder()
{
    Modules m;
    QVERIFY(writeFile(m.path("i18n/lang_031225.ini"), ""));
    // Unlike chkLanguages, which sorts by display name, languageList sorts by code, so the added
    // 031225 comes last here but first in the listing test.
    const QVariantList list = r8::Languages(m.dir()).languageList();
    QStringList codes;
    QStringList names;
    for (const QVariant& entry : list) {
        codes.append(entry.toMap().value("code").toString());
        names.append(entry.toMap().value("name").toString());
    }
    QCOMPARE(codes, QStringList({"025044", "025208", "031000", "031225"}));
    QCOMPARE(names.at(0), QString("简体中文"));
    QCOMPARE(names.at(2), QString("English"));
}

void TestLanguages::namedTexts()
{
    Modules m;
    QVERIFY(writeFile(m.path("i18n/lang_096000.ini"),
                      "[texts]\nloading=\"x y\"\nempty=\n[strings]\n1=\"s\"\n"));
    r8::Languages languages(m.dir());
    const QVariantMap texts = languages.getNamedStrings("096000");
    // Quoted values lose their quotes, an empty value stays an empty string, and keys from
    // [strings] do not appear among the texts.
    QCOMPARE(texts.value("loading"), QVariant("x y"));
    QCOMPARE(texts.value("empty"), QVariant(""));
    QCOMPARE(texts.size(), 2);
    // A code shaped like a path out of i18n, or one with no file, gives an empty map.
    QVERIFY(languages.getNamedStrings("../setting/apConfig").isEmpty());
    QVERIFY(languages.getNamedStrings("999000").isEmpty());
    // Every shipped language names the same texts, so none falls back to English.
    const QStringList english = languages.getNamedStrings("031000").keys();
    QVERIFY(english.size() >= 20);
    QCOMPARE(languages.getNamedStrings("025044").keys(), english);
    QCOMPARE(languages.getNamedStrings("025208").keys(), english);
}

void TestLanguages::localeChoosesLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::newRow("mainland China") << "zh_CN"
                                    << "025044";
    QTest::newRow("Singapore, simplified") << "zh_SG"
                                           << "025044";
    QTest::newRow("Taiwan") << "zh_TW"
                            << "025208";
    QTest::newRow("Hong Kong") << "zh_HK"
                               << "025208";
    // The script outranks the country: Hant with CN still picks the traditional file, while zh_SG
    // picks the simplified one.
    QTest::newRow("traditional script") << "zh_Hant_CN"
                                        << "025208";
    QTest::newRow("English anywhere") << "en_AU"
                                      << "031000";
    // A locale with no shipped file gives an empty code instead of falling back to English.
    QTest::newRow("no file for it") << "de_DE"
                                    << "";
    QTest::newRow("C locale") << "C"
                              << "";
}

void TestLanguages::localeChoosesLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    Modules m;
    QCOMPARE(r8::Languages(m.dir()).codeForLocale(QLocale(locale)), code);
}

QTEST_GUILESS_MAIN(TestLanguages)
#include "tst_languages.moc"
