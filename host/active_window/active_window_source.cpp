#include "active_window_source.h"

#include "kwin_active_window.h"
#include "unsupported_desktop.h"
#include "wlr_active_window.h"
#include "x11_active_window.h"

namespace r8 {

namespace {

bool desktopIs(const QStringList& desktops, QLatin1String name)
{
    for (const QString& d : desktops) {
        if (d.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

DesktopBackend ActiveWindowSource::detect(const QProcessEnvironment& env)
{
    const QStringList desktops = env.value(QStringLiteral("XDG_CURRENT_DESKTOP"))
                                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString sessionType = env.value(QStringLiteral("XDG_SESSION_TYPE")).toLower();
    const bool wayland = !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                         sessionType == QLatin1String("wayland");
    // On Wayland, X11 would show only XWayland windows: the compositor is asked instead.
    if (wayland) {
        if (desktopIs(desktops, QLatin1String("KDE")))
            return DesktopBackend::KWin;
        if (desktopIs(desktops, QLatin1String("GNOME")) ||
            desktopIs(desktops, QLatin1String("GNOME-Classic")))
            return DesktopBackend::Gnome;
        return DesktopBackend::Wlroots;
    }
    if (!env.value(QStringLiteral("DISPLAY")).isEmpty())
        return DesktopBackend::X11;
    return DesktopBackend::None;
}

std::unique_ptr<ActiveWindowSource> ActiveWindowSource::forDesktop(QObject* parent)
{
    return create(detect(QProcessEnvironment::systemEnvironment()), parent);
}

std::unique_ptr<ActiveWindowSource> ActiveWindowSource::create(DesktopBackend backend,
                                                               QObject* parent)
{
    switch (backend) {
    case DesktopBackend::X11:
        return std::make_unique<X11ActiveWindow>(parent);
    case DesktopBackend::Wlroots:
        return std::make_unique<WlrActiveWindow>(parent);
    case DesktopBackend::KWin:
        return std::make_unique<KWinActiveWindow>(parent);
    case DesktopBackend::Gnome:
        return std::make_unique<UnsupportedDesktop>(
            DesktopBackend::Gnome,
            QStringLiteral("GNOME does not let programs see the active window"), parent);
    case DesktopBackend::None:
        break;
    }
    return std::make_unique<UnsupportedDesktop>(
        DesktopBackend::None,
        QStringLiteral("No desktop session was found (neither WAYLAND_DISPLAY nor DISPLAY is "
                       "set): the active window cannot be followed"),
        parent);
}

ActiveWindowSource::ActiveWindowSource(DesktopBackend backend, QObject* parent)
    : QObject(parent), backend_(backend)
{
}

ActiveWindowSource::~ActiveWindowSource() = default;

void ActiveWindowSource::setState(State state, const QString& statusText)
{
    if (state == state_ && statusText == statusText_)
        return;
    state_ = state;
    statusText_ = statusText;
    emit stateChanged(state_, statusText_);
}

void ActiveWindowSource::report(const ActiveApp& app)
{
    ActiveApp tagged = app;
    tagged.backend = backend_;
    if (tagged == current_)
        return;
    current_ = tagged;
    emit activeChanged(current_);
}

void ActiveWindowSource::reportDesktopGone(const QString& statusText)
{
    current_ = {};
    setState(State::DesktopGone, statusText);
    emit desktopGone();
}

} // namespace r8
