#include "wlr_active_window.h"

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <QSocketNotifier>

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>

namespace r8 {

namespace {

QString compositorName()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    return name.isEmpty() ? QStringLiteral("wayland-0") : name;
}

} // namespace

struct WlrActiveWindow::Toplevel {
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    QString appId;
    QString title;
    bool activated = false;
    // Values sent since the last done event; they take effect together.
    QString pendingAppId;
    QString pendingTitle;
    bool pendingActivated = false;
};

struct WlrActiveWindow::Connection {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager = nullptr;
    std::list<Toplevel> toplevels;
    QSocketNotifier* notifier = nullptr;
    bool finished = false;

    ~Connection()
    {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
        for (Toplevel& t : toplevels)
            zwlr_foreign_toplevel_handle_v1_destroy(t.handle);
        if (manager)
            zwlr_foreign_toplevel_manager_v1_destroy(manager);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
    }
};

namespace {

using Toplevel = WlrActiveWindow::Toplevel;
using Connection = WlrActiveWindow::Connection;

void onTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title)
{
    static_cast<Toplevel*>(data)->pendingTitle = QString::fromUtf8(title);
}

void onAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId)
{
    static_cast<Toplevel*>(data)->pendingAppId = QString::fromUtf8(appId);
}

void onOutputEnter(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
void onOutputLeave(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}

void onState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states)
{
    bool activated = false;
    const auto* begin = static_cast<const uint32_t*>(states->data);
    for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
        activated = activated || begin[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
    static_cast<Toplevel*>(data)->pendingActivated = activated;
}

void onParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

void onDone(void* data, zwlr_foreign_toplevel_handle_v1*)
{
    auto* t = static_cast<Toplevel*>(data);
    t->appId = t->pendingAppId;
    t->title = t->pendingTitle;
    t->activated = t->pendingActivated;
}

void onClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle);

const zwlr_foreign_toplevel_handle_v1_listener toplevelListener = {
    onTitle, onAppId, onOutputEnter, onOutputLeave, onState, onDone, onClosed, onParent,
};

void onToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                zwlr_foreign_toplevel_handle_v1* handle)
{
    auto* c = static_cast<Connection*>(data);
    Toplevel& t = c->toplevels.emplace_back();
    t.handle = handle;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &toplevelListener, &t);
}

void onFinished(void* data, zwlr_foreign_toplevel_manager_v1*)
{
    static_cast<Connection*>(data)->finished = true;
}

const zwlr_foreign_toplevel_manager_v1_listener managerListener = {onToplevel, onFinished};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version)
{
    auto* c = static_cast<Connection*>(data);
    if (c->manager || std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) != 0)
        return;
    const uint32_t bound = std::min<uint32_t>(version, 3);
    c->manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_foreign_toplevel_manager_v1_interface, bound));
    zwlr_foreign_toplevel_manager_v1_add_listener(c->manager, &managerListener, c);
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {onGlobal, onGlobalRemove};

// Closed toplevels are only marked; the connection drops them after dispatching, where it
// knows its list.
void onClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle)
{
    auto* t = static_cast<Toplevel*>(data);
    t->activated = false;
    t->pendingActivated = false;
    zwlr_foreign_toplevel_handle_v1_destroy(handle);
    t->handle = nullptr;
}

} // namespace

WlrActiveWindow::WlrActiveWindow(QObject* parent)
    : ActiveWindowSource(DesktopBackend::Wlroots, parent)
{
    setState(State::Stopped, QStringLiteral("Not started"));
}

WlrActiveWindow::~WlrActiveWindow() = default;

bool WlrActiveWindow::start()
{
    c_.reset();
    clearCurrent();
    auto c = std::make_unique<Connection>();
    c->display = wl_display_connect(nullptr);
    if (!c->display) {
        setState(State::Unavailable,
                 QStringLiteral("Cannot connect to the Wayland compositor (%1): the active window "
                                "cannot be followed")
                     .arg(compositorName()));
        return false;
    }
    c->registry = wl_display_get_registry(c->display);
    wl_registry_add_listener(c->registry, &registryListener, c.get());
    // The first round trip lists the globals, the second the toplevels already open.
    if (wl_display_roundtrip(c->display) < 0 ||
        (c->manager && wl_display_roundtrip(c->display) < 0)) {
        setState(State::Unavailable,
                 QStringLiteral("The Wayland compositor (%1) did not answer: the active window "
                                "cannot be followed")
                     .arg(compositorName()));
        return false;
    }
    if (!c->manager) {
        setState(State::Unavailable,
                 QStringLiteral("This Wayland compositor (%1) does not offer the window list "
                                "(zwlr_foreign_toplevel_manager_v1): the active window cannot "
                                "be followed")
                     .arg(compositorName()));
        return false;
    }
    c->notifier = new QSocketNotifier(wl_display_get_fd(c->display), QSocketNotifier::Read);
    connect(c->notifier, &QSocketNotifier::activated, this, &WlrActiveWindow::readEvents);
    c_ = std::move(c);
    setState(State::Following,
             QStringLiteral("Following the active window on the Wayland compositor (%1)")
                 .arg(compositorName()));
    reportActivated();
    return true;
}

void WlrActiveWindow::stop()
{
    c_.reset();
    clearCurrent();
    setState(State::Stopped, QStringLiteral("Stopped"));
}

void WlrActiveWindow::readEvents()
{
    if (!c_)
        return;
    wl_display* d = c_->display;
    // Events already queued are dispatched before reading, as libwayland requires.
    while (wl_display_prepare_read(d) != 0) {
        if (wl_display_dispatch_pending(d) < 0)
            return lost(QString::fromLocal8Bit(std::strerror(wl_display_get_error(d))));
    }
    if (wl_display_read_events(d) < 0 || wl_display_dispatch_pending(d) < 0)
        return lost(QString::fromLocal8Bit(std::strerror(wl_display_get_error(d))));
    if (wl_display_flush(d) < 0 && errno != EAGAIN)
        return lost(QString::fromLocal8Bit(std::strerror(errno)));
    c_->toplevels.remove_if([](const Toplevel& t) { return t.handle == nullptr; });
    if (c_->finished) {
        c_.reset();
        reportDesktopGone(QStringLiteral("The Wayland compositor (%1) stopped sending its window "
                                         "list: the active window is no longer followed")
                              .arg(compositorName()));
        return;
    }
    reportActivated();
}

// After a batch of events, not per toplevel: the old window's deactivation and the new one's
// activation come in the same batch and must not be reported as "no window" in between.
void WlrActiveWindow::reportActivated()
{
    for (const Toplevel& t : c_->toplevels) {
        if (t.activated) {
            ActiveApp app;
            app.appId = t.appId;
            app.title = t.title;
            report(app);
            return;
        }
    }
    report({});
}

void WlrActiveWindow::lost(const QString& why)
{
    c_.reset();
    reportDesktopGone(QStringLiteral("The Wayland compositor (%1) went away (%2): the active "
                                     "window is no longer followed")
                          .arg(compositorName(), why));
}

} // namespace r8
