// The main window's device check against the simulated R8: the outcomes of a check (connected,
// not detected, wrong code, demo, attached but not to be opened), the single check after a burst of
// device changes, unplugging and plugging in again while the window stays, the offer to send
// what the mouse missed, and the keyboard's pictures synchronised at the end of a check.
#include "shell_fixture.h"

#include "profile_keys.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {

// The picture the simulated keyboard holds at `index`, distinct for every index.
QByteArray keyboardPicture(int index)
{
    const auto& picture = r8sim::keyboard().pictures[size_t(index)];
    return QByteArray(reinterpret_cast<const char*>(picture.data()), qsizetype(picture.size()));
}

// A stored picture as bytes, or the stored text when it is not a list of 512 numbers.
QVariant storedPicture(r8::Profiles& profiles, int index)
{
    const QVariant value = profiles.value(r8::profile_keys::userPicture(index));
    const QStringList numbers = value.toStringList();
    if (numbers.size() != 512) {
        return value;
    }
    QByteArray bytes;
    for (const QString& n : numbers) {
        bytes.append(char(n.toInt()));
    }
    return bytes;
}

} // namespace

class ShellDeviceCheckTest : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture::resetLink(); }

    void checkDecidesTheLink_data()
    {
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QString>("deviceCode");
        QTest::addColumn<QVariant>("sCode1"); // invalid: the key is missing
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("demo");

        const QVariant shipped = QStringLiteral("482913");
        const QVariant demoCode = QStringLiteral("k-travol");
        QTest::newRow("mouse echoes") << true << "482913" << shipped << true << false;
        QTest::newRow("no mouse") << false << "482913" << shipped << false << false;
        QTest::newRow("no mouse, no code") << false << "482913" << QVariant() << false << false;
        // Another code that differs only in its second character, which the scrambling lays
        // over the checksum: the device rejects every block. A code differing elsewhere may
        // turn the challenge into another valid block that the device echoes.
        QTest::newRow("wrong code") << true << "472913" << shipped << false << false;
        QTest::newRow("demo code, no mouse") << false << "482913" << demoCode << true << true;
        // The demo code is no six-character code: the mouse is reached with the code in force.
        QTest::newRow("demo code, mouse echoes") << true << "482913" << demoCode << true << false;
    }
    void checkDecidesTheLink()
    {
        QFETCH(bool, attached);
        QFETCH(QString, deviceCode);
        QFETCH(QVariant, sCode1);
        QFETCH(bool, connected);
        QFETCH(bool, demo);
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        folder.setSetting(QStringLiteral("common/sCode1"), sCode1);
        if (attached) {
            r8sim::attach(r8sim::Device::Mouse);
        }
        r8sim::setSecrecyCode(r8sim::Device::Mouse, deviceCode.toStdString());
        shell::Shell shell;
        shell::CloseCounter closes(shell.window.get());

        const bool echoed = connected && !demo;
        QTest::ignoreMessage(QtDebugMsg, echoed ? "Device Connect" : "Device Error");
        shell.window->checkDevice();

        QCOMPARE(r8::isConnected.load(), connected);
        QCOMPARE(r8::isDemoMode.load(), demo);
        // No box and no close either way: the scene shows whether the mouse is there.
        QCOMPARE(shell.warnings(), QStringList());
        QCOMPARE(shell::handshakes(), attached ? 1 : 0);
        QTest::qWait(50);
        QCOMPARE(closes.count, 0);
        QCOMPARE(shell.sceneCalls(),
                 QStringLiteral("setDeviceConnected(%1);").arg(connected ? "true" : "false"));
    }

    // An R8 whose node the system or another program holds is not reported as missing.
    void busyMouseIsNotReportedMissing()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        r8sim::attach(r8sim::Device::Mouse);
        r8sim::setFault(r8sim::Device::Mouse, {r8sim::FaultType::OpenBusy});
        const QString path =
            QString::fromStdString(r8sim::path(r8sim::Device::Mouse, r8sim::Iface::Cmd));
        shell::Shell shell;
        QTest::ignoreMessage(QtDebugMsg, "Device Error");
        shell.window->checkDevice();
        QVERIFY(!r8::isConnected.load());
        QCOMPARE(shell.warnings(),
                 QStringList{shell::kTitle +
                             QStringLiteral(" | R8 is connected, but the system or another "
                                            "program holds it (%1).\n\nClose the program that "
                                            "uses it, or unplug the mouse and plug it in again.")
                                 .arg(path)});
        QCOMPARE(r8sim::openHandles(), 0);
    }

    // An R8 whose hidraw node this user may not open (no udev rule): the box says so and how to
    // mend it, once for the node; once access is given, the next check connects.
    void mouseThatMayNotBeOpenedSaysHowToMendIt()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        r8sim::attach(r8sim::Device::Mouse);
        r8sim::setFault(r8sim::Device::Mouse, {r8sim::FaultType::OpenDenied});
        const QString path =
            QString::fromStdString(r8sim::path(r8sim::Device::Mouse, r8sim::Iface::Cmd));
        shell::Shell shell;
        QTest::ignoreMessage(QtDebugMsg, "Device Error");
        shell.window->checkDevice();

        QVERIFY(!r8::isConnected.load());
        QCOMPARE(shell::handshakes(), 0);
        const QStringList boxes = shell.warnings();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(shell::kTitle +
                                     QStringLiteral(" | R8 is connected, but this "
                                                    "user may not open it (") +
                                     path + QLatin1Char(')')),
                 qPrintable(boxes[0]));
        QVERIFY(boxes[0].contains(QStringLiteral("70-r8config.rules")));
        QVERIFY(boxes[0].contains(QStringLiteral("unplug the mouse and plug it in again")));
        QTest::ignoreMessage(QtDebugMsg, "Device Error");
        shell.window->checkDevice();
        QCOMPARE(shell.warnings().size(), 1);

        r8sim::setFault(r8sim::Device::Mouse, {});
        r8sim::detach(r8sim::Device::Mouse);
        r8sim::attach(r8sim::Device::Mouse);
        QTest::ignoreMessage(QtDebugMsg, "Device Connect");
        shell.window->checkDevice();
        QVERIFY(r8::isConnected.load());
    }

    void burstOfDeviceChangesGivesOneCheckAfterTheLast()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        r8sim::attach(r8sim::Device::Mouse);
        shell::Shell shell;
        shell.window->checkDevice();
        QVERIFY(r8::isConnected.load());
        shell.window->show();
        r8sim::clearCommands();

        // Unplugged and plugged again within the burst: the one check finds the mouse.
        r8sim::detach(r8sim::Device::Mouse);
        shell.window->deviceChanged();
        QTest::qWait(400);
        r8sim::attach(r8sim::Device::Mouse);
        shell.window->deviceChanged();
        QTest::qWait(400);
        shell.window->deviceChanged();
        QElapsedTimer sinceLastChange;
        sinceLastChange.start();

        // Seen as soon as it has run, so never earlier than it ran: 2048 ms after the last
        // change (a coarse timer may fire up to 5 % early), not after the first.
        while (shell::handshakes() == 0 && sinceLastChange.elapsed() < 8000) {
            QTest::qWait(5);
        }
        QCOMPARE(shell::handshakes(), 1);
        QCOMPARE_GE(sinceLastChange.elapsed(), 1946);
        QTest::qWait(2500);
        QCOMPARE(shell::handshakes(), 1);
        QVERIFY(r8::isConnected.load());
        QCOMPARE(shell.warnings(), QStringList());
        QVERIFY(shell.window->isVisible());
    }

    // The mouse goes and comes back while the window is shown: the window stays, the scene
    // follows, and only a return after changes were recorded without the mouse brings the
    // offer to send them.
    void unplugAndReplugKeepTheWindow_data()
    {
        QTest::addColumn<bool>("changedWhileAway");
        QTest::newRow("nothing changed") << false;
        QTest::newRow("a value recorded while away") << true;
    }
    void unplugAndReplugKeepTheWindow()
    {
        QFETCH(bool, changedWhileAway);
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        // The offer as it is without re-applying (shell_mouse_return_test has re-apply on).
        folder.setSetting(QStringLiteral("R8/reapplyOnReturn"), 0);
        r8sim::attach(r8sim::Device::Mouse);
        shell::Shell shell;
        shell.window->checkDevice();
        QVERIFY(r8::isConnected.load());
        shell.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.window.get()));
        shell::CloseCounter closes(shell.window.get());

        r8sim::detach(r8sim::Device::Mouse);
        QTest::ignoreMessage(QtDebugMsg, "Device Error");
        shell.window->checkDevice();
        QVERIFY(!r8::isConnected.load());
        QVERIFY(!shell.window->devicePresence().isConnected());
        if (changedWhileAway) {
            QVERIFY(shell.view()->profileStore().setValue(QStringLiteral("sensor/rate"), 3));
        }

        r8sim::attach(r8sim::Device::Mouse);
        QTest::ignoreMessage(QtDebugMsg, "Device Connect");
        shell.window->checkDevice();
        QVERIFY(r8::isConnected.load());
        const QString offer = changedWhileAway ? QStringLiteral("offerToSendProfile;") : QString();
        QTRY_COMPARE(shell.sceneCalls(), QStringLiteral("setDeviceConnected(true);"
                                                        "setDeviceConnected(false);"
                                                        "setDeviceConnected(true);") +
                                             offer);
        QCOMPARE(shell.warnings(), QStringList());
        QCOMPARE(closes.count, 0);
        QVERIFY(shell.window->isVisible());

        // The offer is made once: a later check with the mouse still there makes none.
        QTest::ignoreMessage(QtDebugMsg, "Device Connect");
        shell.window->checkDevice();
        QTest::qWait(50);
        QCOMPARE(shell.sceneCalls().count(QStringLiteral("offerToSendProfile;")),
                 changedWhileAway ? 1 : 0);
    }

    void syncWithTheMouseCurrentTouchesNothing()
    {
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        r8sim::attach(r8sim::Device::Mouse);
        r8sim::attach(r8sim::Device::Keyboard);
        shell::Shell shell;
        shell.window->checkDevice();
        QCOMPARE(shell.window->hidThread.curDid(), 1);
        r8::Profiles& profiles = shell.view()->profileStore();
        for (int i = 0; i < 5; ++i) {
            profiles.setValue(r8::profile_keys::userPicture(i), QStringLiteral("untouched"));
        }
        r8sim::clearWire();

        shell.view()->syncFW();

        QCOMPARE(r8sim::wire().size(), size_t(0));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(storedPicture(profiles, i), QVariant(QStringLiteral("untouched")));
        }
    }

    void syncStoresTheKeyboardPicturesThatWereRead_data()
    {
        QTest::addColumn<int>("failingWrite"); // the n-th report write fails; 0: none
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("all read") << 0 << true << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("third read fails") << 3 << true << QList<int>{0, 1, 3, 4};
        QTest::newRow("keyboard gone") << 0 << false << QList<int>{};
    }
    void syncStoresTheKeyboardPicturesThatWereRead()
    {
        QFETCH(int, failingWrite);
        QFETCH(bool, attached);
        QFETCH(QList<int>, stored);
        shell::ProgramFolder folder;
        QVERIFY(folder.ok);
        r8sim::attach(r8sim::Device::Keyboard);
        r8sim::KeyboardMemory memory = r8sim::keyboard();
        for (size_t i = 0; i < memory.pictures.size(); ++i) {
            for (size_t j = 0; j < 512; ++j) {
                memory.pictures[i][j] = uint8_t(j * (i + 3) + i * 41);
            }
        }
        r8sim::setKeyboard(memory);
        shell::Shell shell;
        // The keyboard as the current device (row 0), with its interfaces found.
        HidTransport& link = shell.window->hidThread.transport();
        link.devices.replace(
            {HidDevice{
                 0, QStringLiteral("R8 Keyboard"), 0,
                 QString::fromStdString(r8sim::path(r8sim::Device::Keyboard, r8sim::Iface::Cmd)),
                 QString::fromStdString(r8sim::path(r8sim::Device::Keyboard, r8sim::Iface::Notify)),
                 64},
             HidDevice{1, QStringLiteral("R8"), 1, {}, {}, 0}});
        link.curDid.store(0);
        shell.window->hidThread.connection().openLink(0);
        r8::Profiles& profiles = shell.view()->profileStore();
        for (int i = 0; i < 5; ++i) {
            profiles.setValue(r8::profile_keys::userPicture(i), QStringLiteral("untouched"));
        }
        if (failingWrite > 0) {
            r8sim::setFault(r8sim::Device::Keyboard,
                            r8sim::Fault{r8sim::FaultType::WriteFails, failingWrite, 0});
        }
        if (!attached) {
            r8sim::detach(r8sim::Device::Keyboard);
        }

        shell.view()->syncFW();

        for (int i = 0; i < 5; ++i) {
            const QVariant expected = stored.contains(i) ? QVariant(keyboardPicture(i))
                                                         : QVariant(QStringLiteral("untouched"));
            QCOMPARE(storedPicture(profiles, i), expected);
        }
        QCOMPARE(fixture::violations(), QString());
    }
};

QTEST_MAIN(ShellDeviceCheckTest)
#include "shell_device_check_test.moc"
