// The macro page of the real program, driven as a user drives it: a new macro, keys typed into
// another window while the page records (capture needs no focus), a delay put in front of a
// recorded step; then the macro given to a mouse button on the key page and applied, checked in
// the simulated mouse's macro slot against the encoding of the stored steps.
#include "e2e_session.h"
#include "macro_encoder.h"

#include <QPoint>

namespace {

// Window positions of the controls used (the page area's pages start at (171, 142)).
const QPoint kMacroFunction{83, 248};
const QPoint kCreateMacro{395, 207};
const QPoint kRecord{793, 207};
const QPoint kStop{818, 207};
const QPoint kDelayField{535, 414};
const QPoint kAddDelay{627, 414};

QPoint stepEntry(int index)
{
    return {700, 237 + 20 * index};
}

// The key page: the function menu's entry, the key-position and category lists (entries 22 px
// apart below their heads), the list of the chosen category beside it, and apply.
const QPoint kKeyFunction{80, 200};
const QPoint kKeyList{536, 201};
const QPoint kCategoryList{536, 261};
const QPoint kSecondList{747, 261};
const QPoint kFirstMacroFile{707, 287};
const QPoint kApply{583, 494};
constexpr int kEntryPitch = 22;
constexpr int kMacroCategory = 4;
constexpr int kMacroPosition = 10;

const QString kMacroFile = QStringLiteral("modules/macro/Macro. 001.bin");

QStringList storedSteps(const e2e::Program& p, const QString& file = kMacroFile)
{
    QSettings macro(p.path(file), QSettings::IniFormat);
    QStringList steps;
    const int total = macro.value(QStringLiteral("config/total")).toInt();
    for (int i = 0; i < total; ++i) {
        steps << macro.value(QStringLiteral("macro/%1").arg(i)).toString();
    }
    return steps;
}

// The mouse's macro slot for these steps: the encoding with its play count (high byte first),
// padded with zeros to the slot's 128 bytes.
QByteArray expectedSlot(const QStringList& steps, int repeat)
{
    QList<uchar> bytes = r8::macroIncode(steps, 1);
    bytes[0] = uchar(repeat >> 8);
    bytes[1] = uchar(repeat);
    QByteArray slot;
    for (uchar b : bytes) {
        slot.append(char(b));
    }
    slot.append(QByteArray(128 - slot.size(), '\0'));
    return slot;
}

} // namespace

class MacroE2eTest : public QObject {
    Q_OBJECT

    e2e::Display display;

    void click(const QString& window, QPoint at, int settleMs = 300)
    {
        display.click(window, at.x(), at.y());
        QTest::qWait(settleMs);
    }

    // Opens a drop-down list of the key page and chooses its entry `index`.
    void chooseEntry(const QString& window, QPoint head, int index)
    {
        click(window, head, 1200);
        click(window, QPoint(head.x(), head.y() + kEntryPitch * (index + 1)), 700);
    }

    // Opens the macro page, makes a macro and records "hi" typed into another window, then
    // puts a 250 ms delay in front of the second key's press.
    void recordMacro(e2e::Program& p, const QString& window)
    {
        click(window, kMacroFunction, 1500);
        click(window, kCreateMacro);
        QVERIFY(QFile::exists(p.path(kMacroFile)));

        click(window, kRecord);
        QProcess other;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display.name);
        other.setProcessEnvironment(env);
        other.start(QStringLiteral("xmessage"),
                    {QStringLiteral("-geometry"), QStringLiteral("300x100+900+650"),
                     QStringLiteral("another window")});
        const QStringList others = display.waitForWindows(QStringLiteral("xmessage"), 1);
        QCOMPARE(others.size(), 1);
        display.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), others.first()});
        display.type(QStringLiteral("hi"));
        QTest::qWait(500);
        QVERIFY(display.screenshot(QStringLiteral("macro-recording")));
        other.kill();
        other.waitForFinished(5000);
        click(window, kStop);
        QCOMPARE(storedSteps(p),
                 QStringList({QStringLiteral("H    [Down]"), QStringLiteral("H      [Up]"),
                              QStringLiteral("I    [Down]"), QStringLiteral("I      [Up]")}));

        click(window, stepEntry(2));
        click(window, kDelayField);
        display.key(QStringLiteral("ctrl+a"));
        display.type(QStringLiteral("250"));
        display.key(QStringLiteral("Return"));
        click(window, kAddDelay);
        QCOMPARE(storedSteps(p),
                 QStringList({QStringLiteral("H    [Down]"), QStringLiteral("H      [Up]"),
                              QStringLiteral("250   [Delay]"), QStringLiteral("I    [Down]"),
                              QStringLiteral("I      [Up]")}));
        QVERIFY(display.screenshot(QStringLiteral("macro-edited")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(display.start(QStringLiteral("r8-macro-screens")), qPrintable(display.error));
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty(),
                 "xmessage is missing: run scripts/install-deps");
    }

    void recordKeysTypedIntoAnotherWindow()
    {
        e2e::Program p;
        QVERIFY(p.stage());
        p.start(display);
        const QString window = p.waitForMainWindow(display);
        QVERIFY(!window.isEmpty());
        recordMacro(p, window);
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }

    // The recorded macro given to a key position on the key page and applied; later edits on
    // the macro page reach its slot in the mouse at once.
    void assignedOnTheKeyPage()
    {
        if (!QFile::exists(QStringLiteral(R8_SOURCE_DIR "/modules/qml/R8/Page_Keydefine.qml"))) {
            QSKIP("the key page is not part of this build");
        }
        e2e::Program p;
        QVERIFY(p.stage());
        p.start(display);
        const QString window = p.waitForMainWindow(display);
        QVERIFY(!window.isEmpty());
        recordMacro(p, window);

        click(window, kKeyFunction, 1500);
        chooseEntry(window, kKeyList, kMacroPosition);
        chooseEntry(window, kCategoryList, kMacroCategory);
        click(window, kSecondList, 1000);
        click(window, kFirstMacroFile, 1000);
        QVERIFY(display.screenshot(QStringLiteral("macro-on-a-key")));
        click(window, kApply, 2000);
        QSettings macro(p.path(kMacroFile), QSettings::IniFormat);
        const int slot = macro.value(QStringLiteral("config/index")).toInt();
        const int repeat = macro.value(QStringLiteral("config/repeat")).toInt();
        QVERIFY2(slot >= 0 && slot < 12, qPrintable(QString::number(slot)));
        QCOMPARE(p.mouseBytes(QStringLiteral("macros"), slot),
                 expectedSlot(storedSteps(p), repeat));

        // A change on the macro page is sent to the slot the macro occupies.
        click(window, kMacroFunction, 1500);
        click(window, stepEntry(0));
        click(window, kAddDelay, 2000);
        const QStringList steps = storedSteps(p);
        QCOMPARE(steps.size(), 6);
        QCOMPARE(steps.first(), QStringLiteral("250   [Delay]"));
        QCOMPARE(p.mouseBytes(QStringLiteral("macros"), slot), expectedSlot(steps, repeat));
        QCOMPARE(p.qmlWarnings(), QStringList());
        p.stop();
    }
};

QTEST_GUILESS_MAIN(MacroE2eTest)

#include "macro_e2e_test.moc"
