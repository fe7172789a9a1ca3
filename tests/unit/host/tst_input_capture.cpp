#include "input_capture.h"
#include "key_capture_scope.h"

#include <QtTest>

// The reporting rules shared by every platform source: a key is reported when its state
// changes, buttons every time; missing callbacks are harmless.
class TestInputCapture : public QObject {
    Q_OBJECT

    using Report = std::tuple<bool, int, int, int>;

private slots:
    void keysReportOnlyChanges()
    {
        r8::InputCapture capture;
        QList<Report> reports;
        capture.setKeyboardCallback([&](bool down, int usb) { reports.append({down, usb, 0, 0}); });

        capture.keyEvent(0x04, false); // a release whose press was not seen
        capture.keyEvent(0x04, true);
        capture.keyEvent(0x04, true); // auto-repeat of a held key
        capture.keyEvent(0x04, true);
        capture.keyEvent(0xE1, true);
        capture.keyEvent(0x04, false);
        capture.keyEvent(0x04, false); // a release that arrives twice
        capture.keyEvent(0x00, true);  // unknown key
        capture.keyEvent(0xE1, false);
        QCOMPARE(
            reports,
            (QList<Report>{
                {true, 0x04, 0, 0}, {true, 0xE1, 0, 0}, {false, 0x04, 0, 0}, {false, 0xE1, 0, 0}}));
    }

    void buttonsPassThrough()
    {
        r8::InputCapture capture;
        QList<Report> reports;
        capture.setMouseCallback([&](bool down, int code, int x, int y) {
            reports.append({down, code, x, y});
        });
        capture.mouseEvent(0xF0, true, 10, 20);
        capture.mouseEvent(0xF0, false, 11, 21);
        capture.mouseEvent(0xF1, true, -5, 1080);
        QCOMPARE(
            reports,
            (QList<Report>{{true, 0xF0, 10, 20}, {false, 0xF0, 11, 21}, {true, 0xF1, -5, 1080}}));
    }

    void runsWithoutDisplayOrCallbacks()
    {
        qunsetenv("DISPLAY");
        r8::InputCapture capture;
        QVERIFY(!capture.install());
        QVERIFY(!capture.isInstalled());
        capture.keyEvent(0x04, true);
        capture.mouseEvent(0xF2, true, 0, 0);
        capture.remove();
    }

    // Without the global capture (no X display, as in a Wayland-only session) the keys typed
    // into the program's own windows are still heard, from Qt's key events: X11 and Wayland
    // both give the evdev code + 8 as the native scan code. The scope says so.
    void ownWindowKeysWithoutGlobalCapture()
    {
        qunsetenv("DISPLAY");
        r8::InputCapture capture;
        QList<Report> reports;
        capture.setKeyboardCallback([&](bool down, int usb) { reports.append({down, usb, 0, 0}); });
        QVERIFY(!capture.install());
        QCOMPARE(r8::keyCaptureScope(), r8::KeyCaptureScope::OwnWindow);

        QObject receiver;
        auto send = [&](QEvent::Type type, int key, quint32 scanCode, bool repeat = false) {
            QKeyEvent event(type, key, Qt::NoModifier, scanCode, 0, 0, QString(), repeat);
            QCoreApplication::sendEvent(&receiver, &event);
        };
        send(QEvent::KeyPress, Qt::Key_A, 30 + 8);
        send(QEvent::KeyPress, Qt::Key_A, 30 + 8, true); // auto-repeat
        send(QEvent::KeyRelease, Qt::Key_A, 30 + 8);
        send(QEvent::KeyPress, Qt::Key_Return, 28 + 8);
        send(QEvent::KeyPress, Qt::Key_unknown, 0); // no scan code: not a key we can name
        QCOMPARE(reports,
                 (QList<Report>{{true, 0x04, 0, 0}, {false, 0x04, 0, 0}, {true, 0x28, 0, 0}}));

        capture.remove();
        reports.clear();
        send(QEvent::KeyRelease, Qt::Key_Return, 28 + 8);
        QVERIFY(reports.isEmpty()); // removed: nothing heard any more
    }
};

QTEST_GUILESS_MAIN(TestInputCapture)
#include "tst_input_capture.moc"
