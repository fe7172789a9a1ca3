/*
 * Tests how the desktop is identified from environment values and which key capture scope a
 * session gets. It also tests, for each desktop pointer, what it reports as settable and which
 * commands it runs to change mouse speed, wheel scroll lines and double-click time. Pointers run
 * programs only through the ToolRunner they are given, so FakeTools stands in for the desktop's
 * tools. FakeTools records each command line and answers from a table, while missing programs and
 * refused prefixes give no output. The tests assert on the recorded command lines, clearing them
 * after the availability probes so that only the setters' commands are compared.
 */
#include "key_capture_scope.h"
#include "platform/linux/desktop_pointer.h"

#include <QtTest>

namespace {

using Availability = r8::SystemPointer::Availability;
using Result = r8::SystemPointer::Result;
using Setting = r8::SystemPointer::Setting;

// The desktop's tools as a script: each call is recorded; a program listed in `missing` is
// not installed, `refused` lists "program argument" pairs that fail.
struct FakeTools {
    // Each entry is the program and its arguments joined by single spaces, in call order.
    QStringList calls;
    QStringList missing;
    QStringList refused;
    // A call with no entry gets an empty string, which still counts as the tool running.
    QHash<QString, QString> answers; // "program args..." -> output

    // The lambda holds this FakeTools, so it must outlive the pointers made from it. Each test
    // declares it before the pointer. A missing program is checked before refused prefixes, and a
    // refused entry matches any call line that starts with it.
    r8::ToolRunner runner()
    {
        return [this](const QString& program, const QStringList& args) -> std::optional<QString> {
            const QString call = (QStringList{program} + args).join(QLatin1Char(' '));
            calls.append(call);
            if (missing.contains(program))
                return std::nullopt;
            for (const QString& r : refused)
                if (call.startsWith(r))
                    return std::nullopt;
            return answers.value(call, QString());
        };
    }
};

// Ends with a blank so a schema key can be appended directly, as in gsettingsWritable + "speed".
const QString gsettingsWritable =
    QStringLiteral("gsettings writable org.gnome.desktop.peripherals.mouse ");

} // namespace

class TestDesktopPointer : public QObject {
    Q_OBJECT

private slots:
    // GNOME or KDE count when they are a whole colon-separated entry in any letter case, whatever
    // the session, while "GNOME-Flashback-like" does not. Otherwise a Wayland display gives Other
    // even with DISPLAY set, a display alone gives PlainX11, and neither gives Other.
    void desktopFromEnvironment_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<int>("desktop");
        const int gnome = int(r8::Desktop::Gnome);
        const int kde = int(r8::Desktop::Kde);
        const int x11 = int(r8::Desktop::PlainX11);
        const int other = int(r8::Desktop::Other);
        QTest::newRow("GNOME on Wayland") << "GNOME"
                                          << "wayland"
                                          << ":0"
                                          << "wayland-0" << gnome;
        QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME"
                                        << "x11"
                                        << ":0"
                                        << "" << gnome;
        QTest::newRow("KDE Plasma") << "KDE"
                                    << "wayland"
                                    << ":1"
                                    << "wayland-0" << kde;
        QTest::newRow("a window manager on X11") << "i3"
                                                 << "x11"
                                                 << ":0"
                                                 << "" << x11;
        QTest::newRow("nothing named, a display") << ""
                                                  << ""
                                                  << ":0"
                                                  << "" << x11;
        QTest::newRow("sway") << "sway"
                              << "wayland"
                              << ":0"
                              << "wayland-1" << other;
        QTest::newRow("compositor started by hand") << ""
                                                    << ""
                                                    << ":0"
                                                    << "wayland-1" << other;
        QTest::newRow("no display at all") << ""
                                           << "tty"
                                           << ""
                                           << "" << other;
        QTest::newRow("name in lower case") << "kde"
                                            << "x11"
                                            << ":0"
                                            << "" << kde;
        QTest::newRow("part of a name only") << "GNOME-Flashback-like"
                                             << "x11"
                                             << ":0"
                                             << "" << x11;
    }

    void desktopFromEnvironment()
    {
        QFETCH(QString, current);
        QFETCH(QString, session);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(int, desktop);
        QCOMPARE(int(r8::desktopFrom(current, session, display, wayland)), desktop);
    }

    // GNOME: speed and double-click through its mouse schema, in its units; it has no
    // scroll-lines setting.
    void gnome()
    {
        FakeTools tools;
        // The "writable" probe answering "true" is what makes a key Settable.
        tools.answers[gsettingsWritable + "speed"] = "true";
        tools.answers[gsettingsWritable + "double-click"] = "true";
        auto pointer = r8::createDesktopPointer(r8::Desktop::Gnome, tools.runner());
        QCOMPARE(pointer->availability(Setting::MouseSpeed), Availability::Settable);
        QCOMPARE(pointer->availability(Setting::DoubleClickTime), Availability::Settable);
        QCOMPARE(pointer->availability(Setting::WheelScrollLines), Availability::NotOnThisDesktop);

        // Clears the availability probes so only the setters' commands are compared.
        tools.calls.clear();
        QCOMPARE(pointer->setMouseSpeed(1), Result::Done);
        QCOMPARE(pointer->setMouseSpeed(10), Result::Done);
        QCOMPARE(pointer->setMouseSpeed(20), Result::Done);
        QCOMPARE(pointer->setDoubleClickTime(550), Result::Done);
        QCOMPARE(pointer->setWheelScrollLines(3), Result::Unsupported);
        const QString set = "gsettings set org.gnome.desktop.peripherals.mouse ";
        // Speed 1..20 maps to -1..1 with two decimals as (v - 10) / 10: 1 gives -0.90, 10 gives
        // 0.00 and 20 gives 1.00. Double-click passes milliseconds unchanged, and the unsupported
        // scroll lines run nothing.
        QCOMPARE(tools.calls, QStringList({set + "speed -0.90", set + "speed 0.00",
                                           set + "speed 1.00", set + "double-click 550"}));

        // A refused set command turns into Failed rather than Unsupported.
        tools.refused = {set + "speed"};
        QCOMPARE(pointer->setMouseSpeed(5), Result::Failed);
    }

    // A locked key (or no GNOME schema, no gsettings) leaves the control to GNOME's settings.
    void gnomeLocked()
    {
        FakeTools tools;
        // "false" marks a locked key, and a refused probe, which gives no output, is treated the
        // same way.
        tools.answers[gsettingsWritable + "speed"] = "false";
        tools.refused = {gsettingsWritable + "double-click"};
        auto pointer = r8::createDesktopPointer(r8::Desktop::Gnome, tools.runner());
        QCOMPARE(pointer->availability(Setting::MouseSpeed), Availability::OnlyInDesktopSettings);
        QCOMPARE(pointer->availability(Setting::DoubleClickTime),
                 Availability::OnlyInDesktopSettings);
        tools.calls.clear();
        QCOMPARE(pointer->setMouseSpeed(5), Result::Unsupported);
        QCOMPARE(pointer->setDoubleClickTime(500), Result::Unsupported);
        QVERIFY(tools.calls.isEmpty()); // asked once, remembered
    }

    // KDE: scroll lines and double-click in kdeglobals, then the running programs are told.
    void kde()
    {
        FakeTools tools;
        // With kwriteconfig6 missing the pointer falls back to kwriteconfig5, as the recorded
        // writes show.
        tools.missing = {"kwriteconfig6"};
        auto pointer = r8::createDesktopPointer(r8::Desktop::Kde, tools.runner());
        QCOMPARE(pointer->availability(Setting::MouseSpeed), Availability::OnlyInDesktopSettings);
        QCOMPARE(pointer->availability(Setting::WheelScrollLines), Availability::Settable);
        QCOMPARE(pointer->availability(Setting::DoubleClickTime), Availability::Settable);
        tools.calls.clear();
        QCOMPARE(pointer->setWheelScrollLines(11), Result::Done);
        QCOMPARE(pointer->setDoubleClickTime(200), Result::Done);
        QCOMPARE(pointer->setMouseSpeed(10), Result::Unsupported);
        const QString notify = "dbus-send --session --type=signal /KGlobalSettings "
                               "org.kde.KGlobalSettings.notifyChange int32:3 int32:0";
        // Each write to kdeglobals is followed by the same dbus-send notification, and the
        // unsupported mouse speed runs nothing.
        QCOMPARE(
            tools.calls,
            QStringList({"kwriteconfig5 --file kdeglobals --group KDE --key WheelScrollLines 11",
                         notify,
                         "kwriteconfig5 --file kdeglobals --group KDE --key "
                         "DoubleClickInterval 200",
                         notify}));
        // Refusing every kwriteconfig5 write makes the setter report Failed.
        tools.refused = {"kwriteconfig5 --file"};
        QCOMPARE(pointer->setWheelScrollLines(3), Result::Failed);
    }

    void kdeWithoutItsTools()
    {
        FakeTools tools;
        // With neither config tool present scroll lines are left to the desktop's settings, and
        // the setter runs nothing.
        tools.missing = {"kwriteconfig6", "kwriteconfig5"};
        auto pointer = r8::createDesktopPointer(r8::Desktop::Kde, tools.runner());
        QCOMPARE(pointer->availability(Setting::WheelScrollLines),
                 Availability::OnlyInDesktopSettings);
        QCOMPARE(pointer->setWheelScrollLines(3), Result::Unsupported);
    }

    // On plain X11 only the speed has a home (the X server); elsewhere nothing can be set.
    void plainX11AndOthers()
    {
        FakeTools tools;
        auto x11 = r8::createDesktopPointer(r8::Desktop::PlainX11, tools.runner());
        QCOMPARE(x11->availability(Setting::WheelScrollLines), Availability::NotOnThisDesktop);
        QCOMPARE(x11->availability(Setting::DoubleClickTime), Availability::NotOnThisDesktop);
        QCOMPARE(x11->setDoubleClickTime(500), Result::Unsupported);

        auto other = r8::createDesktopPointer(r8::Desktop::Other, tools.runner());
        for (Setting s : {Setting::MouseSpeed, Setting::WheelScrollLines, Setting::DoubleClickTime})
            QCOMPARE(other->availability(s), Availability::OnlyInDesktopSettings);
        QCOMPARE(other->setMouseSpeed(10), Result::Unsupported);
        // Neither the PlainX11 nor the Other pointer ran any tool for these queries and setters.
        QVERIFY(tools.calls.isEmpty());
    }

    void keyCaptureScope_data()
    {
        QTest::addColumn<bool>("capture");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<int>("scope");
        // The scope is compared as an int. A Wayland session type, or an empty type with a Wayland
        // display, gives 1. An x11 session type gives 0 even with a Wayland display, and no global
        // capture gives 1 whatever the session.
        QTest::newRow("X11") << true << "x11"
                             << "" << 0;
        QTest::newRow("X11, nothing named") << true << ""
                                            << "" << 0;
        QTest::newRow("Wayland session") << true << "wayland"
                                         << "wayland-0" << 1;
        QTest::newRow("Wayland, named by its display only") << true << ""
                                                            << "wayland-0" << 1;
        QTest::newRow("X11 session holding a Wayland display") << true << "x11"
                                                               << "wayland-0" << 0;
        QTest::newRow("no global capture") << false << "x11"
                                           << "" << 1;
    }

    void keyCaptureScope()
    {
        QFETCH(bool, capture);
        QFETCH(QString, session);
        QFETCH(QString, wayland);
        QFETCH(int, scope);
        QCOMPARE(int(r8::keyCaptureScopeFor(capture, session, wayland)), scope);
    }
};

// No event loop is needed beyond a core application, since every tool call is answered
// synchronously by FakeTools.
QTEST_GUILESS_MAIN(TestDesktopPointer)
#include "tst_desktop_pointer.moc"
