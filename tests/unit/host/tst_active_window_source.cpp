/*
 * Tests how ActiveWindowSource picks a desktop backend from environment variables, reports why a
 * backend cannot be used, and follows the active window under KWin. For KWin the test starts its
 * own dbus-daemon and points the session bus at it. It then runs FakeKWin on a separate thread,
 * which owns KWin's service name, receives the script the source loads and evaluates it in a
 * QJSEngine. There `workspace` is a JavaScript model that can fire activations and caption
 * changes. The script's callDBus calls travel back over the private bus to the source, and the
 * test records its activeChanged signals. The test drives FakeKWin through blocking queued
 * invocations so its connection and engine are used on its own thread.
 */
#include "active_window_source.h"
#include "kwin_active_window.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QJSEngine>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

using r8::ActiveWindowSource;
using r8::DesktopBackend;

namespace {

// Windows as KWin hands them to scripts (properties and a captionChanged signal) and the
// workspace's activation signal under Plasma 6's or Plasma 5's names.
const char* const workspaceScript = R"js(
(function (plasma6, initial) {
    var windows = {};
    function makeWindow(props) {
        if (!props || props.resourceName === undefined)
            return null;
        var handlers = [];
        var w = { captionChanged: {
            connect: function (f) { handlers.push(f); },
            disconnect: function (f) {
                var i = handlers.indexOf(f);
                if (i >= 0) handlers.splice(i, 1);
            } } };
        for (var k in props) w[k] = props[k];
        w.retitle = function (t) {
            w.caption = t;
            handlers.slice().forEach(function (f) { f(); });
        };
        windows[props.resourceName] = w;
        return w;
    }
    var handlers = [];
    var signal = { connect: function (f) { handlers.push(f); } };
    var ws = {
        fire: function (props) {
            var w = makeWindow(props);
            handlers.forEach(function (f) { f(w); });
        },
        retitle: function (name, caption) { windows[name].retitle(caption); }
    };
    if (plasma6) { ws.windowActivated = signal; ws.activeWindow = makeWindow(initial); }
    else { ws.clientActivated = signal; ws.activeClient = makeWindow(initial); }
    return ws;
}))js";

// Stands in for KWin on a private session bus: takes org.kde.KWin, loads the script file it is
// given and runs it in a JavaScript engine whose `workspace` and `callDBus` behave as KWin's
// (Plasma 5 or 6 names). Lives in a thread of its own so the source's blocking calls get answers.
class FakeKWin : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")
public:
    // Must be set before the object moves to its thread, since attach reads it there.
    QString address;
    // Chooses both the workspace's signal and property names and whether resourceName and
    // resourceClass reach scripts as byte arrays.
    bool plasma6 = true;
    // The window active when the script starts. An empty map has no resourceName, so makeWindow
    // turns it into null.
    QVariantMap initiallyActive;
    // What the source asked for.
    QString loadedPath, loadedName, unloadedName, scriptText;
    // Set by the Scripting start slot; the test checks it once source->start() has returned.
    bool started = false;

    // Opens a named connection to the private bus, exports the scriptable slots at /Scripting and
    // then takes KWin's service name. Registering the object first means a caller that sees the
    // name can already reach the object.
    Q_INVOKABLE void attach()
    {
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("fake-kwin")));
        bus_->registerObject(QStringLiteral("/Scripting"), this,
                             QDBusConnection::ExportScriptableSlots);
        bus_->registerService(QLatin1String(r8::KWinActiveWindow::kwinService));
    }
    // The name is released first so the source sees KWin leave, which kwinGoneStopsAndSays relies
    // on. Resetting bus_ only drops this handle, so the named connection is closed separately. The
    // engine goes last, together with the script running in it.
    Q_INVOKABLE void detach()
    {
        bus_->unregisterService(QLatin1String(r8::KWinActiveWindow::kwinService));
        bus_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-kwin"));
        engine_.reset();
    }
    // Goes through the workspace's fire, which builds a window from the map and calls every
    // handler the script connected. An empty map becomes a null window, as when KWin has no active
    // window.
    Q_INVOKABLE void activate(const QVariantMap& window)
    {
        workspace_.property(QStringLiteral("fire")).call({asKWinHandsIt(window)});
    }
    // A window's caption changes, as KWin signals it.
    Q_INVOKABLE void retitle(const QVariantMap& change)
    {
        // Finds the window by the resourceName it was activated with, sets its caption and calls
        // each captionChanged handler.
        workspace_.property(QStringLiteral("retitle"))
            .call({change.value("resourceName").toString(), change.value("caption").toString()});
    }

    // KWin's callDBus: an asynchronous call that nobody waits for.
    Q_INVOKABLE void callDBus(const QVariantList& args)
    {
        // The first four arguments are service, path, interface and method. Everything after them
        // becomes the call's own arguments, and send returns without waiting for a reply.
        QDBusMessage call =
            QDBusMessage::createMethodCall(args.value(0).toString(), args.value(1).toString(),
                                           args.value(2).toString(), args.value(3).toString());
        call.setArguments(args.mid(4));
        bus_->send(call);
    }

public slots:
    // Keeps the path, name and text for start() and for the test's checks. An unreadable file
    // gives -1 and records nothing.
    Q_SCRIPTABLE int loadScript(const QString& path, const QString& name)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        loadedPath = path;
        loadedName = name;
        scriptText = QString::fromUtf8(file.readAll());
        return 7;
    }
    Q_SCRIPTABLE bool unloadScript(const QString& name)
    {
        unloadedName = name;
        return true;
    }
    // Builds a fresh engine on every start, then the workspace, then the globals the script
    // expects, and only then evaluates the loaded script. The path is passed as its file name so
    // errors name the script.
    Q_SCRIPTABLE void start()
    {
        started = true;
        engine_ = std::make_unique<QJSEngine>();
        const QJSValue makeWorkspace = engine_->evaluate(QLatin1String(workspaceScript));
        // asKWinHandsIt uses engine_, so the engine must exist before the initial window is
        // converted.
        workspace_ = makeWorkspace.call({plasma6, asKWinHandsIt(initiallyActive)});
        engine_->globalObject().setProperty(QStringLiteral("workspace"), workspace_);
        // The engine must not take this object for its own.
        QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
        engine_->globalObject().setProperty(QStringLiteral("kwin"), engine_->newQObject(this));
        engine_->globalObject().setProperty(
            QStringLiteral("callDBus"), engine_->evaluate(QStringLiteral(
                                            "(function () { "
                                            "kwin.callDBus(Array.prototype.slice.call(arguments)); "
                                            "})")));
        const QJSValue result = engine_->evaluate(scriptText, loadedPath);
        if (result.isError())
            qWarning() << "script failed:" << result.toString();
        // Kept so the test can fail on a script error instead of waiting for reports that never
        // come.
        scriptFailed = result.isError();
    }

public:
    bool scriptFailed = false;

private:
    // KWin 5 gives the WM_CLASS parts as QByteArray, which scripts see as an ArrayBuffer.
    QJSValue asKWinHandsIt(QVariantMap window)
    {
        // The map is taken by value, so the caller's map is left unchanged. Only keys that are
        // present are converted, and under Plasma 6 the map passes through as is.
        if (!plasma6) {
            for (const char* key : {"resourceName", "resourceClass"}) {
                if (window.contains(QLatin1String(key)))
                    window[QLatin1String(key)] = window.value(QLatin1String(key)).toByteArray();
            }
        }
        return engine_->toScriptValue(window);
    }

    std::unique_ptr<QDBusConnection> bus_;
    std::unique_ptr<QJSEngine> engine_;
    // The object returned by workspaceScript. It is only set once start() has run, which activate
    // and retitle depend on.
    QJSValue workspace_;
};

} // namespace

class TestActiveWindowSource : public QObject {
    Q_OBJECT

    QProcess daemon;
    // The address dbus-daemon printed. It is shared with each FakeKWin and set as the session bus
    // address.
    QString address;

    // BlockingQueuedConnection waits until the method has run on FakeKWin's thread, so its effects
    // are in place when this returns. activate and retitle always get the map, even an empty one,
    // which is how activate({}) sends a null window. Other methods are called without arguments.
    void inKWin(FakeKWin& kwin, const char* method, const QVariantMap& window = {})
    {
        if (window.isEmpty() && qstrcmp(method, "activate") != 0 && qstrcmp(method, "retitle") != 0)
            QMetaObject::invokeMethod(&kwin, method, Qt::BlockingQueuedConnection);
        else
            QMetaObject::invokeMethod(&kwin, method, Qt::BlockingQueuedConnection,
                                      Q_ARG(QVariantMap, window));
    }

private slots:
    void initTestCase()
    {
        // --print-address=1 writes the bus address to standard output, and the loop waits, at most
        // 10 s per read, until a whole line is there.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon is not installed: run scripts/install-deps");
        // A bus of the test's own, named before anything opens the session bus.
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1")});
        QVERIFY(daemon.waitForStarted());
        while (!daemon.canReadLine())
            QVERIFY(daemon.waitForReadyRead(10000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        // Must come before the first sessionBus() call, which connects once to whatever address is
        // set at that time.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanupTestCase()
    {
        daemon.terminate();
        daemon.waitForFinished();
    }

    // A Wayland display outranks DISPLAY. On Wayland, KDE gives KWin, a GNOME entry in a
    // colon-separated list gives Gnome, and any other or no name gives Wlroots.
    // XDG_SESSION_TYPE=wayland counts as Wayland without WAYLAND_DISPLAY. Any X11 session gives
    // X11 whatever the desktop, and an empty environment gives None.
    void detectsTheDesktop_data()
    {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<DesktopBackend>("backend");
        QTest::newRow("plain X11")
            << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11"} << DesktopBackend::X11;
        QTest::newRow("Plasma on X11")
            << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11", "XDG_CURRENT_DESKTOP=KDE"}
            << DesktopBackend::X11;
        QTest::newRow("GNOME on X11")
            << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11", "XDG_CURRENT_DESKTOP=GNOME"}
            << DesktopBackend::X11;
        QTest::newRow("sway") << QStringList{"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:0",
                                             "XDG_CURRENT_DESKTOP=sway"}
                              << DesktopBackend::Wlroots;
        QTest::newRow("Hyprland") << QStringList{"WAYLAND_DISPLAY=wayland-1",
                                                 "XDG_CURRENT_DESKTOP=Hyprland"}
                                  << DesktopBackend::Wlroots;
        QTest::newRow("unnamed Wayland compositor")
            << QStringList{"WAYLAND_DISPLAY=wayland-0"} << DesktopBackend::Wlroots;
        QTest::newRow("Plasma on Wayland")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:1", "XDG_CURRENT_DESKTOP=KDE",
                           "XDG_SESSION_TYPE=wayland"}
            << DesktopBackend::KWin;
        QTest::newRow("GNOME on Wayland") << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0",
                                                         "XDG_CURRENT_DESKTOP=ubuntu:GNOME"}
                                          << DesktopBackend::Gnome;
        QTest::newRow("Wayland session, display not exported")
            << QStringList{"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=KDE"}
            << DesktopBackend::KWin;
        QTest::newRow("no desktop") << QStringList{} << DesktopBackend::None;
    }

    void detectsTheDesktop()
    {
        QFETCH(QStringList, env);
        QFETCH(DesktopBackend, backend);
        // Starts from an empty environment so the machine running the test cannot change the
        // result.
        QProcessEnvironment e;
        for (const QString& pair : env)
            e.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        QCOMPARE(ActiveWindowSource::detect(e), backend);
    }

    // What cannot be attached to says why; nothing crashes or hangs.
    void unavailableSaysWhy_data()
    {
        // DISPLAY=:9876 and the made-up WAYLAND_DISPLAY name servers that are not there. The KWin
        // row relies on nothing holding KWin's name on the private bus at that moment.
        QTest::addColumn<DesktopBackend>("backend");
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("why");
        QTest::newRow("GNOME") << DesktopBackend::Gnome << QByteArray() << QByteArray()
                               << "GNOME does not let programs see the active window";
        QTest::newRow("no desktop") << DesktopBackend::None << QByteArray() << QByteArray()
                                    << "No desktop session was found";
        QTest::newRow("X server missing")
            << DesktopBackend::X11 << QByteArray("DISPLAY") << QByteArray(":9876")
            << "Cannot connect to the X server";
        QTest::newRow("compositor missing")
            << DesktopBackend::Wlroots << QByteArray("WAYLAND_DISPLAY")
            << QByteArray("r8-no-such-compositor") << "Cannot connect to the Wayland compositor";
        QTest::newRow("KWin missing")
            << DesktopBackend::KWin << QByteArray() << QByteArray() << "KWin is not running";
    }

    void unavailableSaysWhy()
    {
        QFETCH(DesktopBackend, backend);
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(QString, why);
        // The variable is changed only around start(), where the backend connects, and is put back
        // before the state and text checks.
        const QByteArray old = qgetenv(variable.constData());
        if (!variable.isEmpty())
            qputenv(variable.constData(), value);
        // create takes the backend directly, bypassing detect, so each failure path can be reached
        // on any machine.
        auto source = ActiveWindowSource::create(backend);
        QCOMPARE(source->backend(), backend);
        QVERIFY(!source->start());
        if (!variable.isEmpty())
            qputenv(variable.constData(), old);
        QCOMPARE(source->state(), ActiveWindowSource::State::Unavailable);
        // Only the start of the status text is fixed, and the whole text is printed on failure.
        QVERIFY2(source->statusText().startsWith(why), qPrintable(source->statusText()));
    }

    void kwinScriptReports_data()
    {
        QTest::addColumn<bool>("plasma6");
        QTest::newRow("Plasma 5 (clientActivated)") << false;
        QTest::newRow("Plasma 6 (windowActivated)") << true;
    }

    // The script KWin runs, the D-Bus calls it makes and the source's answer to them.
    void kwinScriptReports()
    {
        QFETCH(bool, plasma6);
        QThread thread;
        FakeKWin kwin;
        kwin.address = address;
        kwin.plasma6 = plasma6;
        kwin.initiallyActive = {{"resourceName", "konsole"},
                                {"resourceClass", "org.kde.konsole"},
                                {"desktopFileName", "org.kde.konsole"},
                                {"caption", "~ : bash"}};
        // The object moves before its thread starts, so every queued call runs on that thread.
        kwin.moveToThread(&thread);
        thread.start();
        // Declared after thread and kwin, so the guard runs before they are destroyed. It also
        // runs when a QVERIFY returns early.
        auto finish = qScopeGuard([&] {
            inKWin(kwin, "detach");
            thread.quit();
            thread.wait();
        });
        // The service name must exist before the source starts, or start() would report KWin
        // missing.
        inKWin(kwin, "attach");

        auto source = ActiveWindowSource::create(DesktopBackend::KWin);
        QSignalSpy changes(source.get(), &ActiveWindowSource::activeChanged);
        QVERIFY2(source->start(), qPrintable(source->statusText()));
        QCOMPARE(source->state(), ActiveWindowSource::State::Following);
        QVERIFY(kwin.started);
        QVERIFY(!kwin.scriptFailed);
        QVERIFY(kwin.loadedName.startsWith(QLatin1String("r8config-active-window-")));

        // The window active at start, then each activation, then none.
        QTRY_COMPARE_WITH_TIMEOUT(source->current().appId, QStringLiteral("org.kde.konsole"),
                                  10000);
        QCOMPARE(source->current().instance, QStringLiteral("konsole"));
        QCOMPARE(source->current().title, QStringLiteral("~ : bash"));
        // names() lists the app id before the instance.
        QCOMPARE(source->current().names(), (QStringList{"org.kde.konsole", "konsole"}));
        inKWin(kwin, "activate",
               {{"resourceName", "firefox"}, {"resourceClass", "firefox"}, {"caption", "News"}});
        QTRY_COMPARE_WITH_TIMEOUT(source->current().instance, QStringLiteral("firefox"), 10000);
        // This window has no desktopFileName, so appId stays empty while resourceClass fills
        // windowClass.
        r8::ActiveApp expected;
        expected.backend = DesktopBackend::KWin;
        expected.instance = expected.windowClass = QStringLiteral("firefox");
        expected.title = QStringLiteral("News");
        QCOMPARE(source->current(), expected);
        // The active window's title follows.
        inKWin(kwin, "retitle", {{"resourceName", "firefox"}, {"caption", "Weather"}});
        QTRY_COMPARE_WITH_TIMEOUT(source->current().title, QStringLiteral("Weather"), 10000);
        // The empty map becomes a null window, and the source then reports an empty ActiveApp.
        inKWin(kwin, "activate", {});
        QTRY_VERIFY_WITH_TIMEOUT(source->current().isEmpty(), 10000);
        // Each activeChanged carries the new ActiveApp as its first argument. The four titles are
        // the start window, the activation, the retitle and the empty window.
        QStringList titles;
        for (const QList<QVariant>& change : changes)
            titles << change.at(0).value<r8::ActiveApp>().title;
        QCOMPARE(titles, (QStringList{"~ : bash", "News", "Weather", ""}));

        // Another program on the bus does not speak for KWin.
        QDBusMessage stranger = QDBusMessage::createMethodCall(
            QDBusConnection::sessionBus().baseService(),
            QLatin1String(r8::KWinActiveWindow::objectPath),
            QLatin1String(r8::KWinActiveWindow::interfaceName), QStringLiteral("windowActivated"));
        stranger.setArguments({"evil", "Evil", "evil", "evil"});
        QDBusConnection other = QDBusConnection::connectToBus(address, QStringLiteral("stranger"));
        // Asynchronous: the answer comes from this thread's event loop.
        QDBusPendingCall pending = other.asyncCall(stranger);
        // QTRY runs this thread's event loop while polling, which is what lets the source receive
        // and answer the call.
        QTRY_VERIFY_WITH_TIMEOUT(pending.isFinished(), 10000);
        QVERIFY(!pending.isError());
        QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
        QVERIFY(source->current().isEmpty());

        // Stopping takes the script out of KWin.
        const QString name = kwin.loadedName;
        // The unload call has reached the fake by the time stop() returns, since the name is
        // compared right away.
        source->stop();
        QCOMPARE(kwin.unloadedName, name);
        QCOMPARE(source->state(), ActiveWindowSource::State::Stopped);
    }

    // Releasing KWin's name while the source follows it must raise desktopGone exactly once, leave
    // the DesktopGone state with a reason, and make a later start() fail.
    void kwinGoneStopsAndSays()
    {
        QThread thread;
        FakeKWin kwin;
        kwin.address = address;
        kwin.moveToThread(&thread);
        thread.start();
        // There is no detach here because the test body detaches itself.
        auto finish = qScopeGuard([&] {
            thread.quit();
            thread.wait();
        });
        inKWin(kwin, "attach");
        auto source = ActiveWindowSource::create(DesktopBackend::KWin);
        QSignalSpy gone(source.get(), &ActiveWindowSource::desktopGone);
        QVERIFY2(source->start(), qPrintable(source->statusText()));
        inKWin(kwin, "detach");
        QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, 10000);
        QCOMPARE(source->state(), ActiveWindowSource::State::DesktopGone);
        QVERIFY2(source->statusText().startsWith(QLatin1String("KWin went away")),
                 qPrintable(source->statusText()));
        QVERIFY(!source->start());
    }
};

// A core application is enough and still gives the event loop D-Bus replies need.
QTEST_GUILESS_MAIN(TestActiveWindowSource)
#include "tst_active_window_source.moc"
