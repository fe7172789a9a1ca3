// The press-gun page of the real program, driven with the pointer and keys: choose a fire key,
// a game, a weapon from the grid and a value preset, type a fire time, apply. The simulated
// mouse must then see the key matrix sent again and the press-gun sequence 83H, 03H, 04H with
// the preset's y, and the fire key's choice must be in the press-gun file.
#include "e2e_session.h"

namespace {

// Window positions of the page's controls (the page's top-left corner is at (171, 142)).
constexpr int pageX = 171;
constexpr int pageY = 142;
const QPoint pressGunMenu(83, 398);
const QPoint fireKey2(pageX + 300 + 4 + 32 + 14, pageY + 48 + 13);
const QPoint gameHead(pageX + 300 + 75, pageY + 100 + 11);
const QPoint firstGame(gameHead.x(), pageY + 100 + 22 + 11);
const QPoint weaponPicture(pageX + 120, pageY + 190);
const QPoint gridButton(pageX + 150, pageY + 160);
const QPoint weaponFrame4(pageX + 300 + 45, pageY + 48 + 55 + 28); // column 0, row 1
const QPoint presetHead(pageX + 519 + 75, pageY + 49 + 11);
const QPoint secondPreset(presetHead.x(), pageY + 49 + 22 + 22 + 11);
const QPoint fireTime(pageX + 519 + 75, pageY + 100 + 11);
const QPoint applyLabel(pageX + 519 + 50, pageY + 204 + 14);

} // namespace

class PressGunE2eTest : public QObject {
    Q_OBJECT

    e2e::Display display;

    void click(const QString& window, QPoint at, int settleMs = 600)
    {
        display.click(window, at.x(), at.y());
        QTest::qWait(settleMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(display.start(QStringLiteral("r8-pressgun-screens")), qPrintable(display.error));
    }

    void applySendsTheChosenWeaponsPreset()
    {
        e2e::Program p;
        QVERIFY(p.stage());
        // Fire key 2 starts on game 2, so choosing game 0 is a real change.
        {
            QSettings sel(p.path(QStringLiteral("modules/gun/selGunData.bin")),
                          QSettings::IniFormat);
            sel.setValue(QStringLiteral("gunData/1"), QVariantList{2, 0, 0, 10});
        }
        p.start(display);
        const QString w = p.waitForMainWindow(display);
        QVERIFY(!w.isEmpty());

        click(w, pressGunMenu, 1500);
        click(w, fireKey2);
        click(w, gameHead, 800);
        click(w, firstGame, 800);
        display.hover(w, weaponPicture.x(), weaponPicture.y());
        QTest::qWait(300);
        click(w, gridButton);
        QVERIFY(display.screenshot(QStringLiteral("weapon-grid")));
        click(w, weaponFrame4);
        click(w, presetHead, 800);
        click(w, secondPreset, 800);
        click(w, fireTime, 300);
        display.key(QStringLiteral("ctrl+a"));
        display.type(QStringLiteral("30"));
        display.key(QStringLiteral("Return"));
        QTest::qWait(300);
        QVERIFY(display.screenshot(QStringLiteral("before-apply")));

        const int before = p.commands().size();
        click(w, applyLabel, 2500);
        QVERIFY(display.screenshot(QStringLiteral("after-apply")));

        QList<e2e::SentCommand> sent = p.commands().mid(before);
        // The reads that confirm the apply come last.
        while (!sent.isEmpty() && sent.last().code() >= 0x80)
            sent.removeLast();
        QStringList codes;
        for (const auto& c : sent)
            codes << QString::number(c.code(), 16);
        // The key matrix goes first, then the press-gun values.
        QVERIFY2(sent.size() >= 4, qPrintable(codes.join(' ')));
        QCOMPARE(sent.first().code(), 0x12);
        const auto tail = sent.mid(sent.size() - 3);
        QCOMPARE(QList<int>({tail[0].code(), tail[1].code(), tail[2].code()}),
                 QList<int>({0x83, 0x03, 0x04}));
        // 04H: cursor return, times, x offset, y, fire key; y is "Default Value 2" for game 0,
        // weapon 4, negated on the wire when the mouse's option1 byte is set.
        const QByteArray b = tail[2].block;
        const int option1 = p.mouse()[QStringLiteral("option1")].toInt();
        QCOMPARE(int(uchar(b[4])), option1 ? (256 - 36) & 0xFF : 36);
        QCOMPARE(int(uchar(b[5])), 1);

        QSettings sel(p.path(QStringLiteral("modules/gun/selGunData.bin")), QSettings::IniFormat);
        QCOMPARE(sel.value(QStringLiteral("gunData/1")).toStringList(),
                 QStringList({"0", "4", "30", "10"}));
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }
};

QTEST_GUILESS_MAIN(PressGunE2eTest)

#include "pressgun_e2e_test.moc"
