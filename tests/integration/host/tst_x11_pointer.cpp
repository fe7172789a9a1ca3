#include "platform/linux/desktop_pointer.h"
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

    // On a plain X11 session the speed is the server's multiplier (speed / 10), the threshold
    // stays; scroll lines and double-click time have no home there.
    void speedOnPlainX11()
    {
        XChangePointerControl(display, True, True, 1, 1, 4);
        XSync(display, False);
        auto pointer = r8::createDesktopPointer(r8::Desktop::PlainX11, r8::runTool);
        using R = r8::SystemPointer::Result;
        using S = r8::SystemPointer::Setting;
        QCOMPARE(pointer->availability(S::MouseSpeed), r8::SystemPointer::Availability::Settable);
        QCOMPARE(pointer->setMouseSpeed(20), R::Done);
        QCOMPARE(control(), (Control{20, 10, 4}));
        QCOMPARE(pointer->setMouseSpeed(1), R::Done);
        QCOMPARE(control(), (Control{1, 10, 4}));
        QCOMPARE(pointer->setMouseSpeed(10), R::Done);
        QCOMPARE(pointer->acceleration(), std::optional<bool>(false));
        QCOMPARE(pointer->setWheelScrollLines(3), R::Unsupported);
        QCOMPARE(pointer->setDoubleClickTime(500), R::Unsupported);
    }

    // GNOME's own tool against its own schema, in a settings file of the test's own.
    void gnomeSchemaThroughGsettings()
    {
        if (QStandardPaths::findExecutable("gsettings").isEmpty() ||
            !r8::runTool("gsettings", {"list-keys", "org.gnome.desktop.peripherals.mouse"}))
            QSKIP("gsettings or GNOME's schemas are not installed here");
        QTemporaryDir config;
        QVERIFY(config.isValid());
        qputenv("GSETTINGS_BACKEND", "keyfile");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        auto pointer = r8::createDesktopPointer(r8::Desktop::Gnome, r8::runTool);
        using R = r8::SystemPointer::Result;
        using S = r8::SystemPointer::Setting;
        QCOMPARE(pointer->availability(S::MouseSpeed), r8::SystemPointer::Availability::Settable);
        QCOMPARE(pointer->setMouseSpeed(15), R::Done);
        QCOMPARE(pointer->setDoubleClickTime(340), R::Done);
        const QString schema = "org.gnome.desktop.peripherals.mouse";
        QCOMPARE(r8::runTool("gsettings", {"get", schema, "speed"}).value_or("").toDouble(), 0.5);
        QCOMPARE(r8::runTool("gsettings", {"get", schema, "double-click"}), QString("340"));
        qunsetenv("GSETTINGS_BACKEND");
        qunsetenv("XDG_CONFIG_HOME");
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
