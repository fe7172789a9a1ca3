#include "active_app.h"

#include <QStringList>

namespace r8 {

QString backendName(DesktopBackend backend)
{
    switch (backend) {
    case DesktopBackend::X11:
        return QStringLiteral("x11");
    case DesktopBackend::Wlroots:
        return QStringLiteral("wlroots");
    case DesktopBackend::KWin:
        return QStringLiteral("kwin");
    case DesktopBackend::Gnome:
        return QStringLiteral("gnome");
    case DesktopBackend::None:
        break;
    }
    return QStringLiteral("none");
}

QStringList ActiveApp::names() const
{
    QStringList list;
    for (const QString& name : {appId, instance, windowClass}) {
        if (!name.isEmpty() && !list.contains(name))
            list << name;
    }
    return list;
}

QString ActiveApp::describe() const
{
    if (isEmpty())
        return QStringLiteral("[%1] no active window").arg(backendName(backend));
    QStringList parts;
    if (!appId.isEmpty())
        parts << QStringLiteral("app_id=%1").arg(appId);
    if (!instance.isEmpty() || !windowClass.isEmpty())
        parts << QStringLiteral("wm_class=%1/%2").arg(instance, windowClass);
    if (!title.isEmpty())
        parts << QStringLiteral("title=\"%1\"").arg(title);
    return QStringLiteral("[%1] %2").arg(backendName(backend), parts.join(QLatin1Char(' ')));
}

} // namespace r8
