// The mouse comes back while the window is open, its memory reset while it was away (another
// computer, a firmware reset): with the re-apply setting on, the window compares it with the
// current profile, sends the profile again and says so; with it off nothing is sent, as before.
#include "shell_fixture.h"

#include "mouse_settings.h"
#include "profiles.h"

#include <QTest>

namespace {

// Set commands the simulated mouse received (reads have the high bit, 00H is the handshake).
QStringList setsReceived()
{
    QStringList out;
    for (const auto& c : r8sim::commands()) {
        if (c.dev == r8sim::Device::Mouse && c.block[0] != 0x00 && c.block[0] < 0x80)
            out << QString::number(c.block[0], 16);
    }
    return out;
}

// The settings in which the mouse differs from the window's current profile.
QStringList differences(shell::Shell& shell)
{
    r8::MouseSettings settings(shell.window->hidThread, nullptr);
    const auto mouse = settings.readMouse();
    if (!mouse)
        return {QStringLiteral("<no answer>")};
    r8::MouseSettings recorded(shell.window->hidThread, &shell.view()->profileStore());
    QStringList out;
    for (const auto& d : r8::MouseSettings::differences(recorded.currentProfile(), *mouse))
        out << d.setting;
    return out;
}

void unplugAndReplug(shell::Shell& shell, bool resetWhileAway)
{
    r8sim::detach(r8sim::Device::Mouse);
    QTest::ignoreMessage(QtDebugMsg, "Device Error");
    shell.window->checkDevice();
    QVERIFY(!r8::isConnected.load());
    if (resetWhileAway)
        r8sim::setMouse(r8sim::MouseMemory{});
    r8sim::attach(r8sim::Device::Mouse);
    r8sim::clearCommands();
    QTest::ignoreMessage(QtDebugMsg, "Device Connect");
    shell.window->checkDevice();
    QVERIFY(r8::isConnected.load());
}

} // namespace

using shell::Shell;

class ShellMouseReturnTest : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture::resetLink(); }
    void cleanup() { QCOMPARE(fixture::violations(), QString()); }

    void resetMouseGetsTheProfileAgain_data()
    {
        QTest::addColumn<bool>("reapply");
        QTest::newRow("re-apply on (the default)") << true;
        QTest::newRow("re-apply off") << false;
    }
    void resetMouseGetsTheProfileAgain()
    {
        QFETCH(bool, reapply);
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        if (!reapply)
            folder.setSetting(QStringLiteral("R8/reapplyOnReturn"), 0);
        r8sim::attach(r8sim::Device::Mouse);
        Shell shell;
        shell.window->checkDevice();
        QVERIFY(r8::isConnected.load());
        QVERIFY(!differences(shell).isEmpty()); // the fresh mouse does not hold the profile

        unplugAndReplug(shell, true);
        const QString notice = QStringLiteral("showReapplied(0,);");
        if (reapply) {
            QVERIFY(!setsReceived().isEmpty());
            QCOMPARE(differences(shell), QStringList());
            QTRY_COMPARE(shell.sceneCalls().count(notice), 1);
        } else {
            QCOMPARE(setsReceived(), QStringList());
            QVERIFY(!differences(shell).isEmpty());
            QTest::qWait(50);
            QVERIFY(!shell.sceneCalls().contains(QStringLiteral("showReapplied")));
        }
        // Nothing was applied while it was away, so nothing is offered either way.
        QVERIFY(!shell.sceneCalls().contains(QStringLiteral("offerToSendProfile")));

        // Back again holding the profile: nothing to send, nothing to say.
        unplugAndReplug(shell, false);
        QCOMPARE(setsReceived(), QStringList());
        QTest::qWait(50);
        QCOMPARE(shell.sceneCalls().count(notice), reapply ? 1 : 0);
        QCOMPARE(shell.warnings(), QStringList());
    }

    // A value recorded while the mouse was away reaches it on its return without a question;
    // with re-apply off the window asks, as it always did.
    void changeMadeWhileAway_data() { resetMouseGetsTheProfileAgain_data(); }
    void changeMadeWhileAway()
    {
        QFETCH(bool, reapply);
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        folder.setSetting(QStringLiteral("R8/reapplyOnReturn"), reapply ? 1 : 0);
        r8sim::attach(r8sim::Device::Mouse);
        Shell shell;
        shell.window->checkDevice();
        r8sim::detach(r8sim::Device::Mouse);
        QTest::ignoreMessage(QtDebugMsg, "Device Error");
        shell.window->checkDevice();
        QVERIFY(shell.view()->profileStore().setValue(QStringLiteral("sensor/reportRate_R8"), 8));
        r8sim::attach(r8sim::Device::Mouse);
        QTest::ignoreMessage(QtDebugMsg, "Device Connect");
        shell.window->checkDevice();
        QTest::qWait(50);
        QCOMPARE(shell.sceneCalls().contains(QStringLiteral("offerToSendProfile;")), !reapply);
        QCOMPARE(shell.sceneCalls().contains(QStringLiteral("showReapplied(0,);")), reapply);
        QCOMPARE(r8sim::mouse().reportRate == 8, reapply);
    }
};

QTEST_MAIN(ShellMouseReturnTest)
#include "shell_mouse_return_test.moc"
