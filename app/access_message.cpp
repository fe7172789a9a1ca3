/*
 * Builds the message text for a device that did not answer: a Linux-only explanation when an
 * attached device could not be opened, otherwise the plain "Can not detect" line.
 */
#include "access_message.h"

QString r8::notDetectedText(const QString& name, const QString& path,
                            Supervision::OpenProblem problem)
{
#ifdef Q_OS_LINUX
    // The specific texts need a device node. An empty path means the device was not found at all,
    // so the generic line is used even when the problem is Busy.
    if (!path.isEmpty() && problem == Supervision::OpenProblem::Busy) {
        return QStringLiteral(
                   "%1 is connected, but the system or another program holds it (%2).\n\n"
                   "Close the program that uses it, or unplug the mouse and plug it "
                   "in again.")
            .arg(name, path);
    }
    // Any other problem value, or any problem with an empty path, falls through to the generic
    // text below.
    if (!path.isEmpty() && problem == Supervision::OpenProblem::Denied) {
        return QStringLiteral(
                   "%1 is connected, but this user may not open it (%2).\n\n"
                   "The udev rule of r8config gives the user at the computer access: install the "
                   "r8config package, or copy packaging/70-r8config.rules to /etc/udev/rules.d/ "
                   "and run\n"
                   "sudo udevadm control --reload-rules && sudo udevadm trigger\n"
                   "Then unplug the mouse and plug it in again. In a remote session, join the "
                   "plugdev group and log in again.")
            .arg(name, path);
    }
#else
    // Off Linux the path and problem never change the text; the macros only keep the unused
    // parameters from drawing warnings.
    Q_UNUSED(path);
    Q_UNUSED(problem);
#endif
    return QStringLiteral("Can not detect %1 !").arg(name);
}
