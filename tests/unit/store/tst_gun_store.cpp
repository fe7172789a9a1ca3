/*
 * Tests GunStore, which keeps per-game gun lists in gun/gunData<n>.bin and a selection per game in
 * gun/selGunData.bin. Lists go in as mixed values and come back as text. A game number is used
 * only when it is whole and not negative, given as an int, a whole double or a text of digits.
 * Nothing is written to a file that does not exist. getCustomFilePath asks for a picture through
 * ScriptedPrompts, which answers file requests from a queue and records each request for the
 * checks.
 */
#include "gun_store.h"
#include "picture_chooser.h"
#include "scripted_prompts.h"
#include "store_fixture.h"

using namespace store_test;
using Kind = r8::ScriptedPrompts::Kind;

namespace {

QVariantList gunList(int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(i % 7 == 0 ? QVariant(QStringLiteral("Gun, %1").arg(i / 7)) : QVariant(i));
    return list;
}

QVariantList asText(const QVariantList& list)
{
    QVariantList out;
    for (const QVariant& v : list)
        out.append(v.toString());
    return out;
}

} // namespace

class TestGunStore : public QObject {
    Q_OBJECT

private slots:
    void gunDataRoundTrip();
    void shortListKeepsTheRest();
    void missingFilesAreNeverCreated();
    void gameNumbers_data();
    void gameNumbers();
    void selectedGuns();
    void pictureChooser_data();
    void pictureChooser();
};

void TestGunStore::gunDataRoundTrip()
{
    Modules m;
    r8::GunStore guns(m.dir());
    // The shipped file for game 1 holds 84 values.
    QCOMPARE(guns.getGundata(1).size(), 84);
    guns.saveGundata(1, gunList(84));
    QCOMPARE(guns.getGundata(1), asText(gunList(84)));
    // A double with a whole value selects the same game as the int.
    QCOMPARE(r8::GunStore(m.dir()).getGundata(QVariant(1.0)), asText(gunList(84)));
    // Each gun is one key holding its seven values as a list, and the comma inside the name does
    // not split it.
    QCOMPARE(onDisk(m.path("gun/gunData1.bin"), "gunData/11").toStringList(),
             QStringList({"Gun, 11", "78", "79", "80", "81", "82", "83"}));
}

void TestGunStore::shortListKeepsTheRest()
{
    Modules m;
    r8::GunStore guns(m.dir());
    const QVariantList before = guns.getGundata(0);
    guns.saveGundata(0, gunList(17)); // guns 0 and 1 whole, gun 2 cut
    const QVariantList after = guns.getGundata(0);
    QCOMPARE(after.size(), 84);
    // Only the 14 values of whole guns are written. The 3 values of the cut gun are dropped, and
    // the shipped values from index 14 on stay.
    QCOMPARE(after.mid(0, 14), asText(gunList(14)));
    QCOMPARE(after.mid(14), before.mid(14));
}

void TestGunStore::missingFilesAreNeverCreated()
{
    Modules m;
    r8::GunStore guns(m.dir());
    // No gunData3.bin is shipped, so saving game 3 must not create it and reading gives an empty
    // list.
    guns.saveGundata(3, gunList(84));
    QVERIFY(!QFile::exists(m.path("gun/gunData3.bin")));
    QVERIFY(guns.getGundata(3).isEmpty());
    QVERIFY(QFile::remove(m.path("gun/selGunData.bin")));
    guns.saveSelGundata(0, {0, 1, 2, 3});
    QVERIFY(!QFile::exists(m.path("gun/selGunData.bin")));
    QVERIFY(guns.getSelGundata(0).isEmpty());
}

void TestGunStore::gameNumbers_data()
{
    QTest::addColumn<QVariant>("gameNo");
    QTest::newRow("fraction") << QVariant(1.5);
    QTest::newRow("negative") << QVariant(-1);
    QTest::newRow("text with a path") << QVariant("../setting/p1");
    QTest::newRow("blank") << QVariant(" 1");
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("invalid") << QVariant();
}

void TestGunStore::gameNumbers()
{
    QFETCH(QVariant, gameNo);
    Modules m;
    r8::GunStore guns(m.dir());
    // Files such a number would name if it were used as text.
    const QByteArray decoy = "[gunData]\n0=x, 1, 2, 3, 4, 5, 6\n";
    for (const char* f : {"gun/gunData1.5.bin", "gun/gunData-1.bin", "gun/gunData 1.bin",
                          "gun/gunData.bin", "gun/gunData../setting/p1.bin"})
        QVERIFY(writeFile(m.path(f), decoy));
    QVERIFY(guns.getGundata(gameNo).isEmpty());
    guns.saveGundata(gameNo, gunList(84));
    for (const char* f : {"gun/gunData1.5.bin", "gun/gunData-1.bin", "gun/gunData 1.bin",
                          "gun/gunData.bin", "gun/gunData../setting/p1.bin"})
        QCOMPARE(readFile(m.path(f)), decoy);
}

void TestGunStore::selectedGuns()
{
    Modules m;
    r8::GunStore guns(m.dir());
    QCOMPARE(guns.getSelGundata(2).size(), 4);
    // A text of digits is taken as game 1, and the values come back as text.
    guns.saveSelGundata(QVariant("1"), {2, 11, 255, 100});
    QCOMPARE(guns.getSelGundata(1), QVariantList({"2", "11", "255", "100"}));
    QCOMPARE(r8::GunStore(m.dir()).getSelGundata(1.0), QVariantList({"2", "11", "255", "100"}));
    // Game 7 has no entry in the selection file, so the list is empty.
    QVERIFY(guns.getSelGundata(7).isEmpty());
    // "first" is refused. Game 0 still shows its shipped values afterwards, so the save did not
    // land there as if the text were 0.
    guns.saveSelGundata(QVariant("first"), {1, 1, 1, 1});
    QVERIFY(guns.getSelGundata(QVariant("first")).isEmpty());
    QCOMPARE(guns.getSelGundata(0), QVariantList({"0", "4", "0", "10"}));
}

void TestGunStore::pictureChooser_data()
{
    QTest::addColumn<QString>("choice"); // relative to the temporary folder; "" cancels
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("warned");
    QTest::newRow("readable picture") << "pic.png" << true << false;
    QTest::newRow("cancelled") << "" << false << false;
    QTest::newRow("missing picture") << "gone.png" << false << true;
    QTest::newRow("folder") << "folder.png" << false << true;
}

void TestGunStore::pictureChooser()
{
    QFETCH(QString, choice);
    QFETCH(bool, accepted);
    QFETCH(bool, warned);
    Modules m;
    QVERIFY(writeFile(m.outside("pic.png"), "\x89PNG"));
    QVERIFY(QDir().mkpath(m.outside("folder.png")));
    // An empty choice queues an empty name, which the chooser takes as a cancel.
    const QString path = choice.isEmpty() ? QString() : m.outside(choice);
    r8::ScriptedPrompts prompts;
    prompts.queueFileName(path);
    // Only entries 2 and 3 are used here: the warning's caption and the text put before the path.
    const QStringList messages{"m0", "m1", "Picture", "Cannot open: ", "m4", "m5"};

    // A readable file comes back as chosen. A cancel, a missing file or a folder gives an empty
    // string, and the last two also warn once.
    QCOMPARE(r8::getCustomFilePath(prompts, messages), accepted ? path : QString());
    QCOMPARE(prompts.requests().first().caption, QString("Open File"));
    QCOMPARE(prompts.requests().first().filter, QString("Image Files(*.png)"));
    QCOMPARE(prompts.count(Kind::Warning), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(prompts.requests().last().caption, QString("Picture"));
        QCOMPARE(prompts.requests().last().text, "Cannot open: " + path);
        // Before a language is loaded the message list is empty: empty texts, no crash.
        prompts.clear();
        prompts.queueFileName(path);
        // With no messages the warning text is the bare path, and the result is still empty.
        QCOMPARE(r8::getCustomFilePath(prompts, {}), QString());
        QCOMPARE(prompts.requests().last().text, path);
    }
}

QTEST_GUILESS_MAIN(TestGunStore)
#include "tst_gun_store.moc"
