#include "x11_active_window.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace r8 {

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Owned = std::unique_ptr<T, FreeDeleter>;

QString display()
{
    return qEnvironmentVariable("DISPLAY");
}

// A property's bytes, empty when it is missing; nullopt when the window is gone or the
// request failed otherwise.
std::optional<QByteArray> propertyBytes(xcb_connection_t* c, xcb_get_property_cookie_t cookie)
{
    xcb_generic_error_t* error = nullptr;
    Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, &error));
    Owned<xcb_generic_error_t> ownedError(error);
    if (!reply)
        return std::nullopt;
    const int length = xcb_get_property_value_length(reply.get());
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
}

xcb_get_property_cookie_t getProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom,
                                      xcb_atom_t type, uint32_t longs)
{
    return xcb_get_property(c, 0, window, atom, type, 0, longs);
}

} // namespace

struct X11ActiveWindow::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t netActiveWindow = XCB_ATOM_NONE;
    xcb_atom_t netSupported = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
    QSocketNotifier* notifier = nullptr;
    bool published = false;
    // The window whose title and class are watched (PropertyChangeMask selected on it).
    xcb_window_t watched = XCB_WINDOW_NONE;

    ~Connection()
    {
        // The notifier may be the one calling us: it goes at the next turn of the loop, and
        // is switched off before its descriptor closes.
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
        if (xcb)
            xcb_disconnect(xcb);
    }
};

X11ActiveWindow::X11ActiveWindow(QObject* parent) : ActiveWindowSource(DesktopBackend::X11, parent)
{
    setState(State::Stopped, QStringLiteral("Not started"));
}

X11ActiveWindow::~X11ActiveWindow() = default;

bool X11ActiveWindow::start()
{
    c_.reset();
    clearCurrent();
    auto c = std::make_unique<Connection>();
    int screen = 0;
    c->xcb = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(c->xcb)) {
        setState(State::Unavailable,
                 QStringLiteral("Cannot connect to the X server (DISPLAY=%1): the active window "
                                "cannot be followed")
                     .arg(display()));
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c->xcb));
    for (int i = 0; i < screen && it.rem; ++i)
        xcb_screen_next(&it);
    c->root = it.data->root;

    const char* names[] = {"_NET_ACTIVE_WINDOW", "_NET_SUPPORTED", "_NET_WM_NAME", "UTF8_STRING"};
    xcb_intern_atom_cookie_t cookies[4];
    for (int i = 0; i < 4; ++i)
        cookies[i] = xcb_intern_atom(c->xcb, 0, uint16_t(std::strlen(names[i])), names[i]);
    xcb_atom_t* atoms[] = {&c->netActiveWindow, &c->netSupported, &c->netWmName, &c->utf8String};
    for (int i = 0; i < 4; ++i) {
        Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c->xcb, cookies[i], nullptr));
        if (reply)
            *atoms[i] = reply->atom;
    }
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c->xcb, c->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c->xcb);
    if (xcb_connection_has_error(c->xcb) || c->netActiveWindow == XCB_ATOM_NONE) {
        setState(State::Unavailable,
                 QStringLiteral("The X server (DISPLAY=%1) did not answer: the active window "
                                "cannot be followed")
                     .arg(display()));
        return false;
    }

    c->notifier = new QSocketNotifier(xcb_get_file_descriptor(c->xcb), QSocketNotifier::Read);
    connect(c->notifier, &QSocketNotifier::activated, this, &X11ActiveWindow::processEvents);
    c_ = std::move(c);
    checkWindowManager();
    if (c_)
        readActiveWindow();
    // Events read while waiting for the answers above sit in xcb's queue, not in the socket.
    processEvents();
    return c_ != nullptr;
}

void X11ActiveWindow::stop()
{
    c_.reset();
    clearCurrent();
    setState(State::Stopped, QStringLiteral("Stopped"));
}

void X11ActiveWindow::processEvents()
{
    bool changed = true;
    while (c_ && changed) {
        bool wmChanged = false;
        bool activeChanged = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_->xcb)) {
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (p->window == c_->root && p->atom == c_->netSupported)
                    wmChanged = true;
                else if (p->window == c_->root && p->atom == c_->netActiveWindow)
                    activeChanged = true;
                else if (p->window == c_->watched && p->window != XCB_WINDOW_NONE &&
                         (p->atom == XCB_ATOM_WM_NAME || p->atom == c_->netWmName ||
                          p->atom == XCB_ATOM_WM_CLASS))
                    activeChanged = true; // the active window's title or class changed
            }
            std::free(event);
        }
        if (xcb_connection_has_error(c_->xcb)) {
            lost();
            return;
        }
        if (wmChanged)
            checkWindowManager();
        if (c_ && (wmChanged || activeChanged))
            readActiveWindow();
        // Reading the window's properties may have queued further events.
        changed = wmChanged || activeChanged;
    }
}

// A window manager that keeps _NET_ACTIVE_WINDOW lists it in _NET_SUPPORTED; some set the
// property without listing it, so its presence counts as well.
void X11ActiveWindow::checkWindowManager()
{
    xcb_connection_t* x = c_->xcb;
    const auto supported =
        propertyBytes(x, getProperty(x, c_->root, c_->netSupported, XCB_ATOM_ATOM, 4096));
    const auto active =
        propertyBytes(x, getProperty(x, c_->root, c_->netActiveWindow, XCB_ATOM_WINDOW, 1));
    if (!supported || !active) {
        lost();
        return;
    }
    bool listed = false;
    const auto* atoms = reinterpret_cast<const xcb_atom_t*>(supported->constData());
    for (qsizetype i = 0; i < supported->size() / qsizetype(sizeof(xcb_atom_t)); ++i)
        listed = listed || atoms[i] == c_->netActiveWindow;
    c_->published = listed || active->size() == sizeof(xcb_window_t);
    if (c_->published) {
        setState(State::Following,
                 QStringLiteral("Following the active window on the X server (DISPLAY=%1)")
                     .arg(display()));
    } else {
        clearCurrent();
        setState(State::NotReported,
                 QStringLiteral("The window manager does not publish the active window "
                                "(_NET_ACTIVE_WINDOW): switches cannot be followed on this X "
                                "server (DISPLAY=%1)")
                     .arg(display()));
    }
}

void X11ActiveWindow::readActiveWindow()
{
    if (!c_->published)
        return;
    xcb_connection_t* x = c_->xcb;
    const auto active =
        propertyBytes(x, getProperty(x, c_->root, c_->netActiveWindow, XCB_ATOM_WINDOW, 1));
    if (!active) {
        lost();
        return;
    }
    xcb_window_t window = XCB_WINDOW_NONE;
    if (active->size() == sizeof(xcb_window_t))
        std::memcpy(&window, active->constData(), sizeof window);
    // The active window's own changes (a browser's title at each tab) are followed too; the
    // request comes before the reads, so a change in between is not lost. A window that is
    // gone by then answers with an error event, which is passed over.
    if (window != c_->watched) {
        const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        const uint32_t property = XCB_EVENT_MASK_PROPERTY_CHANGE;
        if (c_->watched != XCB_WINDOW_NONE && c_->watched != c_->root)
            xcb_change_window_attributes(x, c_->watched, XCB_CW_EVENT_MASK, &none);
        if (window != XCB_WINDOW_NONE && window != c_->root)
            xcb_change_window_attributes(x, window, XCB_CW_EVENT_MASK, &property);
        c_->watched = window;
    }
    if (window == XCB_WINDOW_NONE) {
        report({});
        return;
    }
    const auto classCookie = getProperty(x, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256);
    const auto netNameCookie = getProperty(x, window, c_->netWmName, c_->utf8String, 256);
    const auto nameCookie = getProperty(x, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 256);
    const auto wmClass = propertyBytes(x, classCookie);
    const auto netName = propertyBytes(x, netNameCookie);
    const auto name = propertyBytes(x, nameCookie);
    if (xcb_connection_has_error(x)) {
        lost();
        return;
    }
    // BadWindow: the window closed between the switch and our look. The window manager
    // publishes the next active window, which arrives as its own change.
    if (!wmClass || !netName || !name)
        return;

    ActiveApp app;
    // WM_CLASS is "instance\0class\0" in Latin-1.
    const QList<QByteArray> parts = wmClass->split('\0');
    if (!parts.isEmpty())
        app.instance = QString::fromLatin1(parts.at(0));
    if (parts.size() > 1)
        app.windowClass = QString::fromLatin1(parts.at(1));
    app.title = !netName->isEmpty() ? QString::fromUtf8(*netName) : QString::fromLatin1(*name);
    report(app);
}

void X11ActiveWindow::lost()
{
    c_.reset();
    reportDesktopGone(QStringLiteral("The X server (DISPLAY=%1) went away: the active window is no "
                                     "longer followed")
                          .arg(display()));
}

} // namespace r8
