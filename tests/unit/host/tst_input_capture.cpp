#include "input_capture.h"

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
};

QTEST_GUILESS_MAIN(TestInputCapture)
#include "tst_input_capture.moc"
