#include "kwin_active_window.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QTemporaryFile>

namespace r8 {

namespace {

constexpr int callTimeoutMs = 5000;

QDBusMessage callScripting(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(KWinActiveWindow::kwinService), QStringLiteral("/Scripting"),
        QStringLiteral("org.kde.kwin.Scripting"), method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, callTimeoutMs);
}

} // namespace

KWinActiveWindow::KWinActiveWindow(QObject* parent)
    : ActiveWindowSource(DesktopBackend::KWin, parent)
{
    setState(State::Stopped, QStringLiteral("Not started"));
}

KWinActiveWindow::~KWinActiveWindow()
{
    release();
}

QString KWinActiveWindow::scriptText(const QString& service)
{
    // Plasma 6 names windows "window", Plasma 5 "client"; the script takes whichever exists.
    QString text = QStringLiteral(R"js(
(function () {
    var service = "@SERVICE@";
    var active = null;
    function text(value) { return value === undefined || value === null ? "" : String(value); }
    function send() {
        var w = active;
        callDBus(service, "@PATH@", "@INTERFACE@", "windowActivated",
                 w ? text(w.resourceName) : "", w ? text(w.resourceClass) : "",
                 w ? text(w.desktopFileName) : "", w ? text(w.caption) : "");
    }
    function activated(window) {
        if (active && active.captionChanged)
            active.captionChanged.disconnect(send);
        active = window || null;
        // The active window's title changes (a browser's tab) are reported too.
        if (active && active.captionChanged)
            active.captionChanged.connect(send);
        send();
    }
    if (workspace.windowActivated !== undefined)
        workspace.windowActivated.connect(activated);
    else
        workspace.clientActivated.connect(activated);
    activated(workspace.activeWindow !== undefined ? workspace.activeWindow
                                                   : workspace.activeClient);
})();
)js");
    text.replace(QLatin1String("@SERVICE@"), service);
    text.replace(QLatin1String("@PATH@"), QLatin1String(objectPath));
    text.replace(QLatin1String("@INTERFACE@"), QLatin1String(interfaceName));
    return text;
}

bool KWinActiveWindow::start()
{
    release();
    clearCurrent();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return fail(QStringLiteral("There is no D-Bus session bus, so KWin cannot be asked for "
                                   "the active window"));
    kwinOwner_ = bus.interface()->serviceOwner(QLatin1String(kwinService)).value();
    if (kwinOwner_.isEmpty())
        return fail(QStringLiteral("KWin is not running on the session bus: the active window "
                                   "cannot be followed"));
    if (!bus.registerObject(QLatin1String(objectPath), this,
                            QDBusConnection::ExportScriptableSlots))
        return fail(QStringLiteral("The D-Bus object for KWin's reports could not be registered "
                                   "(another one runs in this program)"));
    registered_ = true;

    script_ = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                               QStringLiteral("/r8config-kwin-XXXXXX.js"));
    if (!script_->open() || script_->write(scriptText(bus.baseService()).toUtf8()) < 0 ||
        !script_->flush())
        return fail(
            QStringLiteral("The script for KWin could not be written to %1").arg(QDir::tempPath()));
    // One script per connection; a leftover of an earlier run under the same name goes first.
    const QString plugin = QStringLiteral("r8config-active-window-%1")
                               .arg(bus.baseService()
                                        .remove(QLatin1Char(':'))
                                        .replace(QLatin1Char('.'), QLatin1Char('_')));
    callScripting(QStringLiteral("unloadScript"), {plugin});
    const QDBusMessage loaded =
        callScripting(QStringLiteral("loadScript"), {script_->fileName(), plugin});
    if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty() ||
        loaded.arguments().constFirst().toInt() < 0)
        return fail(QStringLiteral("KWin did not load the script that reports the active window "
                                   "(%1)")
                        .arg(loaded.errorMessage()));
    pluginName_ = plugin;
    const QDBusMessage started = callScripting(QStringLiteral("start"), {});
    if (started.type() != QDBusMessage::ReplyMessage)
        return fail(QStringLiteral("KWin did not run the script that reports the active window "
                                   "(%1)")
                        .arg(started.errorMessage()));

    watcher_ = new QDBusServiceWatcher(QLatin1String(kwinService), bus,
                                       QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString&) { kwinGone(); });
    setState(State::Following, QStringLiteral("Following the active window through KWin"));
    return true;
}

void KWinActiveWindow::stop()
{
    release();
    clearCurrent();
    setState(State::Stopped, QStringLiteral("Stopped"));
}

void KWinActiveWindow::windowActivated(const QString& resourceName, const QString& resourceClass,
                                       const QString& desktopFileName, const QString& caption)
{
    // Only the KWin we loaded the script into speaks for the desktop.
    if (state() != State::Following || (calledFromDBus() && message().service() != kwinOwner_))
        return;
    ActiveApp app;
    app.instance = resourceName;
    app.windowClass = resourceClass;
    app.appId = desktopFileName;
    app.title = caption;
    report(app);
}

bool KWinActiveWindow::fail(const QString& why)
{
    release();
    setState(State::Unavailable, why);
    return false;
}

void KWinActiveWindow::release()
{
    if (watcher_) {
        watcher_->disconnect(this);
        watcher_->deleteLater();
        watcher_ = nullptr;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!pluginName_.isEmpty())
        callScripting(QStringLiteral("unloadScript"), {pluginName_});
    pluginName_.clear();
    if (registered_)
        bus.unregisterObject(QLatin1String(objectPath));
    registered_ = false;
    script_.reset();
}

void KWinActiveWindow::kwinGone()
{
    pluginName_.clear(); // went with KWin
    release();
    reportDesktopGone(QStringLiteral("KWin went away from the session bus: the active window is no "
                                     "longer followed"));
}

} // namespace r8
