#include "system_pointer.h"
#include "xvfb_server.h"

#include <QtTest>

#include <X11/Xlib.h>

// Acceleration through the X server's pointer control, checked against what the server holds.
class TestX11Pointer : public QObject {
    Q_OBJECT

    XvfbServer xvfb;
    Display* display = nullptr;

    struct Control {
        int numerator;
        int denominator;
        int threshold;
        bool operator==(const Control&) const = default;
    };

    Control control()
    {
        Control c{};
        XGetPointerControl(display, &c.numerator, &c.denominator, &c.threshold);
        return c;
    }

private slots:
    void initTestCase()
    {
        // A missing X server is a broken set-up, not a pass: scripts/install-deps brings it.
        QVERIFY2(XvfbServer::available(), "Xvfb is not installed: run scripts/install-deps");
        QVERIFY(xvfb.start());
        display = XOpenDisplay(nullptr);
        QVERIFY(display);
    }

    void cleanupTestCase()
    {
        if (display)
            XCloseDisplay(display);
    }

    void accelerationKeepsTheThreshold()
    {
        XChangePointerControl(display, True, True, 1, 1, 7);
        XSync(display, False);
        auto pointer = r8::createSystemPointer();
        QCOMPARE(pointer->acceleration(), std::optional<bool>(false));

        QVERIFY(pointer->setAcceleration(true));
        QCOMPARE(control(), (Control{2, 1, 7}));
        QCOMPARE(pointer->acceleration(), std::optional<bool>(true));

        QVERIFY(pointer->setAcceleration(false));
        QCOMPARE(control(), (Control{1, 1, 7}));
        QCOMPARE(pointer->acceleration(), std::optional<bool>(false));
    }

    void tunedAccelerationIsKept()
    {
        XChangePointerControl(display, True, True, 7, 2, 3);
        XSync(display, False);
        auto pointer = r8::createSystemPointer();
        QVERIFY(pointer->setAcceleration(true));
        QCOMPARE(control(), (Control{7, 2, 3}));
    }

    void otherSettingsStayInTheProfile()
    {
        auto pointer = r8::createSystemPointer();
        using R = r8::SystemPointer::Result;
        QCOMPARE(pointer->setMouseSpeed(20), R::Unsupported);
        QCOMPARE(pointer->setWheelScrollLines(3), R::Unsupported);
        QCOMPARE(pointer->setDoubleClickTime(500), R::Unsupported);
    }

    void withoutDisplay()
    {
        const QByteArray saved = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        auto pointer = r8::createSystemPointer();
        QCOMPARE(pointer->acceleration(), std::nullopt);
        QVERIFY(!pointer->setAcceleration(true));
        qputenv("DISPLAY", saved);
    }
};

QTEST_GUILESS_MAIN(TestX11Pointer)
#include "tst_x11_pointer.moc"
