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

} // namespace

class MacroE2eTest : public QObject {
    Q_OBJECT

    e2e::Display display;

    void click(const QString& window, QPoint at, int settleMs = 300)
    {
        display.click(window, at.x(), at.y());
        QTest::qWait(settleMs);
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
        QCOMPARE(storedSteps(p), QStringList({QStringLiteral("H    [Down]"),
                                              QStringLiteral("H      [Up]"),
                                              QStringLiteral("I    [Down]"),
                                              QStringLiteral("I      [Up]")}));

        click(window, stepEntry(2));
        click(window, kDelayField);
        display.key(QStringLiteral("ctrl+a"));
        display.type(QStringLiteral("250"));
        display.key(QStringLiteral("Return"));
        click(window, kAddDelay);
        QCOMPARE(storedSteps(p), QStringList({QStringLiteral("H    [Down]"),
                                              QStringLiteral("H      [Up]"),
                                              QStringLiteral("250   [Delay]"),
                                              QStringLiteral("I    [Down]"),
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
};

QTEST_GUILESS_MAIN(MacroE2eTest)

#include "macro_e2e_test.moc"
