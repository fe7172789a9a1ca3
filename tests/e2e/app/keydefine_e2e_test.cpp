// The key page of the real program, driven with the pointer: one key position gets a media key,
// another a macro from the macro folder; apply puts both into the simulated mouse's key matrix
// and the macro into its first slot; a switch to another profile and back shows them again.
#include "e2e_session.h"

#include <QImage>

namespace {

// Window coordinates of the key page's controls (the page sits at (171, 142) in the window).
constexpr int kFunctionKey = 200;           // y of "KEY" in the function menu, x 80
constexpr int kListX = 536;                 // key and category lists
constexpr int kKeyListY = 201;              // key-position list head
constexpr int kCategoryY = 261;             // category list head
constexpr int kSecondX = 747;               // second-level list head, same y as the category
constexpr int kEntryPitch = 22;             // list entries overlap by one pixel
constexpr int kApplyX = 583, kApplyY = 494; // apply button
constexpr int kProfileX = 905;              // profile menu: P01 at y 204, 26 px apart

int entryY(int headY, int index)
{
    return headY + kEntryPitch + index * kEntryPitch;
}

// Pixels of the highlight colour (the default cyan) in the words of a list entry.
int litPixels(const QImage& window, int headX, int headY, int index)
{
    int lit = 0;
    const int y0 = entryY(headY, index);
    for (int y = y0 - 5; y <= y0 + 5; ++y) {
        for (int x = headX - 68; x < headX + 30; ++x) {
            const QColor c = window.pixelColor(x, y);
            lit += c.red() < 120 && c.green() > 170 && c.blue() > 200 ? 1 : 0;
        }
    }
    return lit;
}

QByteArray entry(const QByteArray& matrix, int position)
{
    return matrix.mid(4 * position, 4);
}

} // namespace

class KeydefineE2eTest : public QObject {
    Q_OBJECT

    e2e::Display display;

    void choose(const QString& window, int headX, int headY, int index)
    {
        display.click(window, headX, headY);
        QTest::qWait(1200); // the list rolls down
        display.click(window, headX, entryY(headY, index));
        QTest::qWait(700);
    }

    // The window's own pixels, kept with the screenshots.
    QImage grab(e2e::Program& p, const QString& window, const QString& name)
    {
        const QString path = p.path(name + QStringLiteral(".png"));
        display.run(QStringLiteral("import"), {QStringLiteral("-display"), display.name,
                                               QStringLiteral("-window"), window, path});
        display.screenshot(name);
        return QImage(path);
    }

    void apply(const QString& window)
    {
        display.click(window, kApplyX, kApplyY);
        QTest::qWait(2000); // the scene's lock and the exchanges
    }

    QByteArray lastKeyMatrixSent(e2e::Program& p)
    {
        QByteArray data;
        for (const e2e::SentCommand& c : p.commands()) {
            if (c.code() == 0x12 && uchar(c.block.at(1)) == 1) {
                data = c.data;
            }
        }
        return data.left(64);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(display.start(QStringLiteral("r8-keydefine-screens")), qPrintable(display.error));
    }

    void mediaKeyAndMacroReachTheMouse()
    {
        e2e::Program p;
        QVERIFY(p.stage());
        {
            QSettings macro(p.path(QStringLiteral("modules/macro/e2e.bin")), QSettings::IniFormat);
            macro.setValue(QStringLiteral("config/index"), -1);
            macro.setValue(QStringLiteral("config/total"), 2);
            macro.setValue(QStringLiteral("config/repeat"), 3);
            macro.setValue(QStringLiteral("macro/0"), QStringLiteral("A    [Down]"));
            macro.setValue(QStringLiteral("macro/1"), QStringLiteral("A      [Up]"));
        }
        p.start(display);
        const QString w = p.waitForMainWindow(display);
        QVERIFY(!w.isEmpty());
        display.click(w, 80, kFunctionKey);
        QTest::qWait(1500);
        QVERIFY(display.screenshot(QStringLiteral("key-page")));

        // Position 9 (tenth in the list): MEDIA, "MUTE".
        choose(w, kListX, kKeyListY, 9);
        choose(w, kListX, kCategoryY, 2);
        choose(w, kSecondX, kCategoryY, 4);
        QVERIFY(display.screenshot(QStringLiteral("media-mute")));

        // Position 10: MACRO, the only file. Choosing it writes the macro into slot 1 at once.
        choose(w, kListX, kKeyListY, 10);
        choose(w, kListX, kCategoryY, 4);
        display.click(w, kSecondX, kCategoryY);
        QTest::qWait(1000);
        display.click(w, kSecondX - 40, kCategoryY + 26);
        QTest::qWait(1000);
        QVERIFY(display.screenshot(QStringLiteral("macro-chosen")));

        apply(w);
        QTRY_COMPARE_WITH_TIMEOUT(entry(p.mouseBytes(QStringLiteral("keyMatrix"), 0), 10),
                                  QByteArray::fromHex("09000100"), 10000);
        const QByteArray matrix = p.mouseBytes(QStringLiteral("keyMatrix"), 0);
        QCOMPARE(matrix.size(), 64);
        QCOMPARE(entry(matrix, 9), QByteArray::fromHex("0300e200"));
        QCOMPARE(entry(matrix, 10), QByteArray::fromHex("09000100"));
        QCOMPARE(entry(matrix, 0), QByteArray::fromHex("0100f000")); // the rest as it was
        const QByteArray slot1 = p.mouseBytes(QStringLiteral("macros"), 0);
        QCOMPARE(slot1.size(), 128);
        // The play count the page gave it (1 after the category change), high byte first.
        QCOMPARE(slot1.left(2), QByteArray::fromHex("0001"));
        QVERIFY(slot1.mid(2).count('\0') < 126); // and the steps
        QCOMPARE(p.profileValue(0, QStringLiteral("keydefine_R8/9")).toStringList(),
                 QStringList({"3", "0", "226", "0"}));

        // Another profile shows its own matrix; back on the first, the page shows the applied
        // one again: applying it unchanged sends the same bytes.
        display.click(w, kProfileX, 204 + 26);
        QTest::qWait(1000);
        apply(w);
        QTRY_COMPARE_WITH_TIMEOUT(entry(lastKeyMatrixSent(p), 9), QByteArray::fromHex("03008a01"),
                                  10000);
        display.click(w, kProfileX, 204);
        QTest::qWait(1000);
        choose(w, kListX, kKeyListY, 9);
        QVERIFY(display.screenshot(QStringLiteral("back-on-p01")));
        apply(w);
        QTRY_COMPARE_WITH_TIMEOUT(lastKeyMatrixSent(p), matrix, 10000);
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }

    // A list opened with a click rolls down below the pointer resting on its head: no entry is
    // lit then, and later only the one under the pointer.
    void anOpenListLightsOnlyTheEntryUnderThePointer()
    {
        e2e::Program p;
        QVERIFY(p.stage());
        p.start(display);
        const QString w = p.waitForMainWindow(display);
        QVERIFY(!w.isEmpty());
        display.click(w, 80, kFunctionKey);
        QTest::qWait(1500);
        display.click(w, kListX, kCategoryY);
        QTest::qWait(1200);
        QImage shot = grab(p, w, QStringLiteral("category-list-open"));
        QVERIFY(!shot.isNull());
        for (int i = 0; i < 7; ++i) {
            QVERIFY2(litPixels(shot, kListX, kCategoryY, i) == 0, qPrintable(QString::number(i)));
        }
        display.hover(w, kListX, entryY(kCategoryY, 3));
        QTest::qWait(300);
        shot = grab(p, w, QStringLiteral("category-list-pointed"));
        QVERIFY(litPixels(shot, kListX, kCategoryY, 3) > 20);
        for (int i : {0, 1, 2, 4, 5, 6}) {
            QVERIFY2(litPixels(shot, kListX, kCategoryY, i) == 0, qPrintable(QString::number(i)));
        }
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }
};

QTEST_GUILESS_MAIN(KeydefineE2eTest)
#include "keydefine_e2e_test.moc"
