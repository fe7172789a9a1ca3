// One tour of the whole product as a user takes it: the real program under a virtual X server
// with the simulated R8, driven only by clicks and keys sent to its window, checked on the
// mouse's memory and wire and on the program's files. It fails on any QML warning the program
// prints. Screenshots of every step are kept (their folder is printed). The mouse is plugged and
// unplugged through a devices file (R8SIM_DEVICES=@FILE).
#include "e2e_session.h"

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Window coordinates of the scene's fixed controls.
const QPoint kSettingsButton(25, 20);
const QPoint kSkinList(245, 60);
const QPoint kLanguageList(245, 141);
const int kListEntryStep = 22;  // entries hang below the list, one per 22 px
const QPoint kLarger(240, 240); // the "LARGER" words of the text size
const QPoint kApply(316, 429);  // on the settings page's apply words in every language
QPoint funcButton(int page)
{
    return {80, 198 + 50 * page};
}
QPoint profileLabel(int profile)
{
    return {938, 204 + 26 * profile};
}
// The pages (page area at 171, 142 of the window).
const QPoint kKeyPositionList(536, 201);
const QPoint kKeyCategoryList(536, 261);
const QPoint kKeySecondList(747, 261);
const QPoint kKeyApply(583, 494);
const QPoint kCreateMacro(395, 207);
const QPoint kEffectList(750, 218);
const QPoint kLightingApply(808, 451);
const int kDpiCellsX = 171 + 352 + 3;
const int kDpiRow1Y = 142 + 68 + 8;
const QPoint kSensorApply(818, 451);
const QPoint kFireKey2(171 + 300 + 4 + 32 + 14, 142 + 48 + 13);
const QPoint kGameList(171 + 300 + 75, 142 + 100 + 11);
const QPoint kWeaponPicture(171 + 120, 142 + 190);
const QPoint kWeaponGridButton(171 + 150, 142 + 160);
const QPoint kWeapon4(171 + 300 + 45, 142 + 48 + 55 + 28);
const QPoint kPresetList(171 + 519 + 75, 142 + 49 + 11);
const QPoint kGunApply(171 + 519 + 50, 142 + 204 + 14);
// The profile's context menu opens beside a right click at profileLabel(profile) - (38, 0).
QPoint profileMenuEntry(int profile, int entry)
{
    return {854, 202 + 26 * profile + 20 * entry};
}

} // namespace

class TourTest : public QObject {
    Q_OBJECT

    e2e::Display display;
    e2e::Program program;
    QString window;
    int step = 0;

    void shot(const QString& name)
    {
        QVERIFY(display.screenshot(
            QStringLiteral("%1-%2").arg(++step, 2, 10, QLatin1Char('0')).arg(name)));
    }

    // xdotool's synchronous move waits for the pointer to move: a second click on the same
    // spot first steps one pixel aside.
    void click(const QPoint& p, int button = 1)
    {
        const QPoint at = p == lastClick ? p + QPoint(1, 0) : p;
        display.click(window, at.x(), at.y(), button);
        lastClick = at;
    }
    QPoint lastClick;
    QByteArray appliedMatrix;

    static QByteArray keyEntry(const QByteArray& matrix, int position)
    {
        return matrix.mid(4 * position, 4);
    }

    // Answers the program's file dialog (by its caption) with a path.
    void answerFileDialog(const QString& caption, const QString& path)
    {
        const QStringList dialogs = display.waitForWindows(caption, 1);
        QCOMPARE(dialogs.size(), 1);
        QTest::qWait(500);
        display.key(QStringLiteral("ctrl+a"), dialogs.first());
        display.type(path);
        shot(QStringLiteral("file-dialog-") +
             caption.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
        display.key(QStringLiteral("Return"));
        QCOMPARE(display.waitForWindows(caption, 0, 5000).size(), 0);
        QTest::qWait(300);
    }

    QVariant setting(const QString& key) const
    {
        return QSettings(program.path(QStringLiteral("modules/setting/apConfig.bin")),
                         QSettings::IniFormat)
            .value(key);
    }

    // Plugs and unplugs the simulated mouse (the program started with R8SIM_DEVICES=@FILE).
    void plug(const QByteArray& devices)
    {
        QFile file(program.path(QStringLiteral("devices")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(devices);
    }

    int handshakes() const
    {
        int n = 0;
        for (const e2e::SentCommand& c : program.commands()) {
            n += c.code() == 0x00 ? 1 : 0;
        }
        return n;
    }

    // Whether a page's file is part of this build (the scene is compiled from the sources).
    static bool hasPage(const char* file)
    {
        return QFile::exists(QStringLiteral(R8_SOURCE_DIR "/modules/qml/R8/") +
                             QLatin1String(file) + QStringLiteral(".qml"));
    }

    // Shows a page through the function menu, or none: the chosen entry again hides its page.
    void showPage(int index)
    {
        if (index != currentPage) {
            click(funcButton(index));
            QTest::qWait(1500);
            currentPage = index;
        }
    }
    void hidePages()
    {
        if (currentPage >= 0) {
            click(funcButton(currentPage));
            QTest::qWait(1500);
            currentPage = -1;
        }
    }
    int currentPage = -1;

    void openSettings()
    {
        click(kSettingsButton);
        QTest::qWait(1500);
    }

    void chooseFromList(const QPoint& list, int entry)
    {
        click(list);
        QTest::qWait(1200); // the list rolls down
        click(list + QPoint(0, kListEntryStep * (entry + 1)));
        QTest::qWait(800);
    }

private slots:
    void initTestCase()
    {
        // Screenshots are kept under the build folder.
        QVERIFY2(display.start(QStringLiteral("r8-tour-screens"),
                               QStringLiteral(R8_BUILD_DIR "/e2e-screens")),
                 qPrintable(display.error));
        QVERIFY(program.stage());
        // Profile 1 carries a mark of its own, so its export, reset and import can be told
        // apart from the defaults.
        QFile p1(program.path(QStringLiteral("modules/setting/p1.bin")));
        QVERIFY(p1.open(QIODevice::Append));
        p1.write("\n[tour]\nmark=1\n");
        p1.close();
        plug(QByteArrayLiteral("mouse"));
    }

    void cleanup()
    {
        const QStringList warnings = program.qmlWarnings();
        if (QTest::currentTestFailed()) {
            qInfo().noquote() << "program output:\n" << program.output.right(3000);
        }
        QCOMPARE(warnings, QStringList());
    }

    void cleanupTestCase() { program.stop(); }

    void startUpAnimation()
    {
        program.start(display, QLatin1Char('@') + program.path(QStringLiteral("devices")));
        // A loaded machine may take a while to show the window.
        const QStringList ids = display.waitForWindows(program.title, 1, 60000);
        QCOMPARE(ids.size(), 1);
        window = ids.first();
        QCOMPARE(display.windowSize(window), QSize(1000, 600));
        for (int i = 0; i < 3; ++i) {
            shot(QStringLiteral("start-up"));
            QTest::qWait(700);
        }
        QTest::qWait(3000);
        shot(QStringLiteral("started"));
        const QList<e2e::SentCommand> sent = program.commands();
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.first().code(), 0x00); // the handshake
    }

    void everyPageThroughTheFunctionMenu()
    {
        for (int page = 0; page < 5; ++page) {
            showPage(page);
            shot(QStringLiteral("page-%1").arg(page));
        }
        hidePages();
    }

    // One change applied on each page, checked on the mouse and in the current profile.
    // One change applied on each page, checked on the mouse and in the current profile. A page
    // whose file is not part of this build is skipped with a note.
    void keyPageChange()
    {
        if (!hasPage("Page_Keydefine")) {
            QSKIP("this page is not part of the build yet");
        }
        showPage(0);
        // Position 9 becomes the media key MUTE.
        chooseFromList(kKeyPositionList, 9);
        chooseFromList(kKeyCategoryList, 2);
        chooseFromList(kKeySecondList, 4);
        shot(QStringLiteral("key-page-mute"));
        click(kKeyApply);
        QTRY_COMPARE_WITH_TIMEOUT(keyEntry(program.mouseBytes(QStringLiteral("keyMatrix"), 0), 9),
                                  QByteArray::fromHex("0300e200"), 5000);
        QCOMPARE(program.profileValue(0, QStringLiteral("keydefine_R8/9")).toStringList(),
                 QStringList({"3", "0", "226", "0"}));
        appliedMatrix = program.mouseBytes(QStringLiteral("keyMatrix"), 0);
        QTest::qWait(2500); // the page locks the scene while the mouse takes the commands
    }

    void macroPageChange()
    {
        if (!hasPage("Page_Macro")) {
            QSKIP("this page is not part of the build yet");
        }
        showPage(1);
        click(kCreateMacro);
        QTest::qWait(500);
        shot(QStringLiteral("macro-page-new"));
        QVERIFY(QFile::exists(program.path(QStringLiteral("modules/macro/Macro. 001.bin"))));
    }

    void lightingPageChange()
    {
        if (!hasPage("Page_Color")) {
            QSKIP("this page is not part of the build yet");
        }
        showPage(2);
        chooseFromList(kEffectList, 3); // the fourth effect
        shot(QStringLiteral("lighting-page-effect"));
        click(kLightingApply);
        QTRY_COMPARE_WITH_TIMEOUT(program.mouse()[QStringLiteral("ledEffect")].toInt(), 3, 5000);
        QCOMPARE(program.profileValue(0, QStringLiteral("color_R8/ledEffect")).toList().value(0),
                 QVariant(QStringLiteral("3")));
        QTest::qWait(2500);
    }

    void sensorPageChange()
    {
        if (!hasPage("Page_Sensor")) {
            QSKIP("this page is not part of the build yet");
        }
        showPage(3);
        // DPI stage 1 takes the second value of its menu (the profile's defaults hold 500).
        const QString before =
            program.profileValue(0, QStringLiteral("sensor/dpi_R8")).toStringList().value(0);
        const int arrowX = kDpiCellsX + 77 - 9;
        click({arrowX, kDpiRow1Y + 9});
        QTest::qWait(600);
        click({arrowX - 71 + 48 + 23, kDpiRow1Y + 19 + 5 + 8});
        QTest::qWait(1500);
        shot(QStringLiteral("sensor-page-dpi"));
        click(kSensorApply);
        QTRY_VERIFY_WITH_TIMEOUT(
            program.profileValue(0, QStringLiteral("sensor/dpi_R8")).toStringList().value(0) !=
                before,
            5000);
        // The mouse holds the stage codes the page sent last, with the apply.
        QByteArray sentCodes;
        const auto lastStages = [this, &sentCodes] {
            for (const e2e::SentCommand& c : program.commands()) {
                if (c.code() == 0x11) {
                    sentCodes = c.data.left(8);
                }
            }
            return sentCodes.size();
        };
        QTRY_COMPARE_WITH_TIMEOUT(lastStages(), 8, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(program.mouseBytes(QStringLiteral("dpiCodes")).left(8), sentCodes,
                                  5000);
        QTest::qWait(2500);
    }

    void pressGunPageChange()
    {
        if (!hasPage("Page_pressGun")) {
            QSKIP("this page is not part of the build yet");
        }
        showPage(4);
        // Fire key 2 gets weapon 4 of the first game.
        click(kFireKey2);
        chooseFromList(kGameList, 0);
        display.hover(window, kWeaponPicture.x(), kWeaponPicture.y());
        QTest::qWait(300);
        click(kWeaponGridButton);
        QTest::qWait(600);
        click(kWeapon4);
        QTest::qWait(600);
        chooseFromList(kPresetList, 1);
        shot(QStringLiteral("press-gun-page-weapon"));
        click(kGunApply);
        QTest::qWait(2500);
        QSettings selection(program.path(QStringLiteral("modules/gun/selGunData.bin")),
                            QSettings::IniFormat);
        QCOMPARE(selection.value(QStringLiteral("gunData/1")).toStringList().mid(0, 2),
                 QStringList({"0", "4"}));
        // The apply's last set command (the read-back of the keys may follow it).
        QList<e2e::SentCommand> sets;
        for (const auto& c : program.commands()) {
            if (c.code() < 0x80)
                sets << c;
        }
        QVERIFY(!sets.isEmpty());
        QCOMPARE(sets.last().code(), 0x04);
    }

    // Another profile shows its own values; back on the first, the pages show the applied ones
    // again: applying the key page unchanged sends the same matrix.
    void profileSwitchAndBack()
    {
        if (appliedMatrix.isEmpty()) {
            QSKIP("the key page's change did not run");
        }
        showPage(0);
        click(profileLabel(1));
        QTest::qWait(1000);
        shot(QStringLiteral("profile-2"));
        click(kKeyApply);
        QTRY_VERIFY_WITH_TIMEOUT(keyEntry(program.mouseBytes(QStringLiteral("keyMatrix"), 0), 9) !=
                                     QByteArray::fromHex("0300e200"),
                                 5000);
        QTest::qWait(2500);
        click(profileLabel(0));
        QTest::qWait(1000);
        shot(QStringLiteral("profile-1"));
        click(kKeyApply);
        QTRY_COMPARE_WITH_TIMEOUT(program.mouseBytes(QStringLiteral("keyMatrix"), 0), appliedMatrix,
                                  5000);
        QTest::qWait(2500);
        hidePages();
    }

    void profileSaveResetAndLoad()
    {
        hidePages();
        const QString p1 = program.path(QStringLiteral("modules/setting/p1.bin"));
        const QString pD = program.path(QStringLiteral("modules/setting/pD.bin"));
        const QString exported = program.path(QStringLiteral("tour-profile.pf"));
        const QByteArray marked = readFile(p1);
        QVERIFY(marked.contains("mark=1"));

        click(profileLabel(0) - QPoint(38, 0), 3);
        QTest::qWait(800);
        shot(QStringLiteral("profile-menu"));
        click(profileMenuEntry(0, 1)); // SAVE
        answerFileDialog(QStringLiteral("Save File"), exported);
        QCOMPARE(readFile(exported), marked);

        click(profileLabel(0) - QPoint(38, 0), 3);
        QTest::qWait(800);
        click(profileMenuEntry(0, 2)); // RESET
        QTest::qWait(800);
        QCOMPARE(readFile(p1), readFile(pD));

        click(profileLabel(0) - QPoint(38, 0), 3);
        QTest::qWait(800);
        click(profileMenuEntry(0, 0)); // LOAD
        answerFileDialog(QStringLiteral("Open File"), exported);
        QCOMPARE(readFile(p1), marked);
        shot(QStringLiteral("profile-loaded"));
    }

    // Pulled out and plugged in again within a moment: one device check after the last change
    // finds the mouse, the window stays and no box is shown.
    void unplugAndReplugWhileOpen()
    {
        const int before = handshakes();
        shot(QStringLiteral("before-unplug"));
        plug(QByteArrayLiteral("none"));
        QTest::qWait(600); // well within the 2 s after which the device is checked
        plug(QByteArrayLiteral("mouse"));
        QDeadlineTimer deadline(10000);
        while (handshakes() == before && !deadline.hasExpired()) {
            QTest::qWait(100);
        }
        QCOMPARE(handshakes(), before + 1);
        QTest::qWait(2500);
        QCOMPARE(handshakes(), before + 1);
        QCOMPARE(display.windows(program.title), QStringList{window});
        shot(QStringLiteral("replugged"));
    }

    void languageSkinAndTextSize()
    {
        // Languages in the list: 简体中文, 繁體中文, English.
        openSettings();
        shot(QStringLiteral("settings"));
        chooseFromList(kLanguageList, 0);
        shot(QStringLiteral("simplified-chinese"));
        click(kApply);
        QTest::qWait(1500);
        QCOMPARE(setting(QStringLiteral("common/4")), QVariant(QStringLiteral("0")));

        openSettings();
        chooseFromList(kLanguageList, 2);
        chooseFromList(kSkinList, 1);
        click(kLarger);
        QTest::qWait(500);
        shot(QStringLiteral("english-skin-2-larger"));
        click(kApply);
        QTest::qWait(1500);
        shot(QStringLiteral("skin-2-larger-applied"));
        QCOMPARE(setting(QStringLiteral("common/4")), QVariant(QStringLiteral("2")));
        QCOMPARE(setting(QStringLiteral("common/1")), QVariant(QStringLiteral("2")));
        QCOMPARE(setting(QStringLiteral("common/7")), QVariant(QStringLiteral("1")));
    }
};

QTEST_GUILESS_MAIN(TourTest)
#include "tour_test.moc"
