#include "access_message.h"

QString r8::notDetectedText(const QString& name, const QString& deniedPath)
{
#ifdef Q_OS_LINUX
    if (!deniedPath.isEmpty()) {
        return QStringLiteral(
                   "%1 is connected, but this user may not open it (%2).\n\n"
                   "The udev rule of r8config gives the user at the computer access: install the "
                   "r8config package, or copy packaging/70-r8config.rules to /etc/udev/rules.d/ "
                   "and run\n"
                   "sudo udevadm control --reload-rules && sudo udevadm trigger\n"
                   "Then unplug the mouse and plug it in again. In a remote session, join the "
                   "plugdev group and log in again.")
            .arg(name, deniedPath);
    }
#else
    Q_UNUSED(deniedPath);
#endif
    return QStringLiteral("Can not detect %1 !").arg(name);
}
