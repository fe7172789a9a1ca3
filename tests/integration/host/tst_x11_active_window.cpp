#include "active_window_source.h"
#include "xvfb_server.h"

#include <QSignalSpy>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// After Xlib, which it needs (and after Qt, which Xlib's macros would break).
#include "x11_managed.h"

// The X11 source on a private Xvfb with openbox, which keeps _NET_ACTIVE_WINDOW; the test's
// own windows carry distinct WM_CLASS values and xdotool switches between them.
class TestX11ActiveWindow : public QObject {
    Q_OBJECT

    XvfbServer xvfb;
    QProcess wm;
    Display* display = nullptr;
    std::unique_ptr<r8::ActiveWindowSource> source;
    Window alpha = 0;
    Window beta = 0;

    Window openWindow(const char* instance, const char* windowClass)
    {
        const Window w =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
        XClassHint hint{const_cast<char*>(instance), const_cast<char*>(windowClass)};
        XSetClassHint(display, w, &hint);
        XStoreName(display, w, instance);
        XMapWindow(display, w);
        XFlush(display);
        return w;
    }

    int activate(Window w)
    {
        return xvfb.run(QStringLiteral("xdotool"),
                        {QStringLiteral("windowactivate"), QString::number(w)});
    }

private slots:
    void initTestCase()
    {
        for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed: run scripts/install-deps")
                                     .arg(QLatin1String(tool))));
        }
        QVERIFY(xvfb.start());
        display = XOpenDisplay(nullptr);
        QVERIFY(display);
        source = r8::ActiveWindowSource::create(r8::DesktopBackend::X11);
    }

    void cleanupTestCase()
    {
        source.reset();
        if (display)
            XCloseDisplay(display);
        wm.kill();
        wm.waitForFinished();
    }

    // Without a window manager nobody publishes the active window: attached, and said so.
    void windowManagerWithoutActiveWindowIsSaid()
    {
        // The windows are there before the window manager, which takes them over as it starts
        // (a window mapped while openbox starts up may be left unmanaged).
        alpha = openWindow("r8alpha", "R8Alpha");
        beta = openWindow("r8beta", "R8Beta");
        QVERIFY(source->start());
        QCOMPARE(source->state(), r8::ActiveWindowSource::State::NotReported);
        QVERIFY2(source->statusText().contains(QLatin1String("_NET_ACTIVE_WINDOW")),
                 qPrintable(source->statusText()));
    }

    // A window manager that arrives later is picked up without a restart.
    void followsSwitches()
    {
        QSignalSpy changes(source.get(), &r8::ActiveWindowSource::activeChanged);
        wm.setStandardErrorFile(QProcess::nullDevice());
        wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY(wm.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(source->state(), r8::ActiveWindowSource::State::Following, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(
            managedByWindowManager(display, alpha) && managedByWindowManager(display, beta), 20000);
        const struct {
            Window window;
            QString instance, windowClass;
        } steps[] = {{alpha, "r8alpha", "R8Alpha"},
                     {beta, "r8beta", "R8Beta"},
                     {alpha, "r8alpha", "R8Alpha"},
                     {beta, "r8beta", "R8Beta"}};
        for (const auto& step : steps) {
            QCOMPARE(activate(step.window), 0);
            QTRY_COMPARE_WITH_TIMEOUT(source->current().instance, step.instance, 20000);
            QCOMPARE(source->current().windowClass, step.windowClass);
            QCOMPARE(source->current().title, step.instance);
            QCOMPARE(source->current().backend, r8::DesktopBackend::X11);
            QCOMPARE(changes.last().at(0).value<r8::ActiveApp>(), source->current());
        }
        QVERIFY(changes.size() >= int(std::size(steps)));

        // The active window's title is followed, another window's is not.
        XStoreName(display, alpha, "r8alpha renamed");
        XStoreName(display, beta, "r8beta renamed");
        XFlush(display);
        QTRY_COMPARE_WITH_TIMEOUT(source->current().title, QStringLiteral("r8beta renamed"), 20000);
        for (const QList<QVariant>& change : changes)
            QVERIFY(change.at(0).value<r8::ActiveApp>().title != QLatin1String("r8alpha renamed"));
    }

    // The active window closing leaves the source following whatever comes next.
    void activeWindowVanishes()
    {
        QCOMPARE(source->current().instance, QStringLiteral("r8beta"));
        XDestroyWindow(display, beta);
        XFlush(display);
        QTRY_VERIFY_WITH_TIMEOUT(source->current().instance != QLatin1String("r8beta"), 20000);
        QCOMPARE(source->state(), r8::ActiveWindowSource::State::Following);
        QCOMPARE(activate(alpha), 0);
        QTRY_COMPARE_WITH_TIMEOUT(source->current().instance, QStringLiteral("r8alpha"), 20000);
    }

    void serverGoneStopsAndSays()
    {
        QSignalSpy gone(source.get(), &r8::ActiveWindowSource::desktopGone);
        QSignalSpy changes(source.get(), &r8::ActiveWindowSource::activeChanged);
        // Xlib would end this process on a lost server: the test lets go of it first.
        XCloseDisplay(display);
        display = nullptr;
        xvfb.stop();
        QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, 20000);
        QCOMPARE(source->state(), r8::ActiveWindowSource::State::DesktopGone);
        QVERIFY2(source->statusText().contains(QLatin1String("went away")),
                 qPrintable(source->statusText()));
        QVERIFY(source->current().isEmpty());
        QCOMPARE(changes.size(), 0);
        // Nothing to attach to any more: said, not crashed.
        QVERIFY(!source->start());
        QCOMPARE(source->state(), r8::ActiveWindowSource::State::Unavailable);
    }
};

QTEST_GUILESS_MAIN(TestX11ActiveWindow)
#include "tst_x11_active_window.moc"
