#include "input_capture.h"
#include "xvfb_server.h"

#include <QtTest>

namespace {

struct Event {
    bool isDown;
    int code;
    int x = -1;
    int y = -1;
    bool operator==(const Event&) const = default;
};

char* toString(const Event& e)
{
    return QTest::toString(QStringLiteral("%1 %2 (%3, %4)")
                               .arg(e.isDown ? "down" : "up")
                               .arg(e.code, 2, 16, QChar('0'))
                               .arg(e.x)
                               .arg(e.y));
}

} // namespace

// Global capture on a real X server: keys and clicks sent with xdotool reach the X server as
// raw device events, as a user's keyboard and mouse would.
class TestX11InputCapture : public QObject {
    Q_OBJECT

    XvfbServer xvfb;
    r8::InputCapture capture;
    QList<Event> events;

    void xdotool(const QStringList& arguments) { QCOMPARE(xvfb.run("xdotool", arguments), 0); }

    // Sends a sentinel key and waits for it, so every event sent before it has arrived;
    // returns what came before the sentinel.
    QList<Event> settle()
    {
        const Event sentinelUp{false, 0x1D}; // 'z'
        xdotool({"key", "z"});
        [&] { QTRY_VERIFY_WITH_TIMEOUT(events.contains(sentinelUp), 10000); }();
        QList<Event> before = events.mid(0, events.indexOf(Event{true, 0x1D}));
        events.clear();
        return before;
    }

private slots:
    void initTestCase()
    {
        // Missing tools are a broken set-up, not a pass: scripts/install-deps brings them.
        QVERIFY2(XvfbServer::available(), "Xvfb is not installed: run scripts/install-deps");
        QVERIFY2(!QStandardPaths::findExecutable("xdotool").isEmpty(),
                 "xdotool is not installed: run scripts/install-deps");
        QVERIFY(xvfb.start());
        capture.setKeyboardCallback([this](bool isDown, int usb) { events.append({isDown, usb}); });
        capture.setMouseCallback([this](bool isDown, int code, int x, int y) {
            events.append({isDown, code, x, y});
        });
        QVERIFY(capture.install());
        settle();
    }

    void keys_data()
    {
        QTest::addColumn<QString>("keysym");
        QTest::addColumn<int>("usb");
        QTest::newRow("letter") << "a" << 0x04;
        QTest::newRow("main Enter") << "Return" << 0x28;
        QTest::newRow("keypad Enter") << "KP_Enter" << 0x58;
        QTest::newRow("backslash") << "backslash" << 0x31;
        QTest::newRow("Num Lock") << "Num_Lock" << 0x53;
        QTest::newRow("Scroll Lock") << "Scroll_Lock" << 0x47;
        QTest::newRow("Pause") << "Pause" << 0x48;
        QTest::newRow("Print Screen") << "Print" << 0x46;
        QTest::newRow("keypad *") << "KP_Multiply" << 0x55;
        QTest::newRow("keypad 7") << "KP_Home" << 0x5F;
        QTest::newRow("Home") << "Home" << 0x4A;
        QTest::newRow("right Shift") << "Shift_R" << 0xE5;
        QTest::newRow("right Ctrl") << "Control_R" << 0xE4;
        QTest::newRow("right Alt") << "Alt_R" << 0xE6;
        QTest::newRow("right Windows") << "Super_R" << 0xE7;
        QTest::newRow("F12") << "F12" << 0x45;
    }

    void keys()
    {
        QFETCH(QString, keysym);
        QFETCH(int, usb);
        xdotool({"key", keysym});
        // xdotool holds a left modifier around some right-hand modifiers; those are reported
        // too, under their own codes.
        QList<Event> got = settle();
        got.removeIf([&](const Event& e) { return e.code != usb && e.code >= 0xE0; });
        QCOMPARE(got, (QList<Event>{{true, usb}, {false, usb}}));
    }

    void heldKeyIsReportedOnce()
    {
        xdotool({"keydown", "b", "keydown", "b", "keydown", "b", "keyup", "b", "keyup", "b"});
        QCOMPARE(settle(), (QList<Event>{{true, 0x05}, {false, 0x05}}));
    }

    void buttons()
    {
        xdotool({"mousemove", "100", "200", "click", "1", "click", "3", "click", "2"});
        QCOMPARE(settle(), (QList<Event>{{true, 0xF0, 100, 200},
                                         {false, 0xF0, 100, 200},
                                         {true, 0xF1, 100, 200},
                                         {false, 0xF1, 100, 200},
                                         {true, 0xF2, 100, 200},
                                         {false, 0xF2, 100, 200}}));
    }

    void doubleClickGivesTwoPressesAndWheelNothing()
    {
        xdotool({"mousemove", "7", "9", "click", "--repeat", "2", "1", "click", "4", "click", "5",
                 "click", "8"});
        QCOMPARE(
            settle(),
            (QList<Event>{
                {true, 0xF0, 7, 9}, {false, 0xF0, 7, 9}, {true, 0xF0, 7, 9}, {false, 0xF0, 7, 9}}));
    }

    void lostServerStopsCaptureQuietly()
    {
        xvfb.stop();
        QTest::qWait(300); // the notifier sees the closed connection
        QVERIFY(capture.install() == false);
        capture.remove();
    }
};

QTEST_GUILESS_MAIN(TestX11InputCapture)
#include "tst_x11_input_capture.moc"
