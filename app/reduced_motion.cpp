/*
 * Decides whether the desktop asks for reduced motion. The config files are read first (KDE's
 * kdeglobals, then GTK 3 and GTK 4 settings.ini), and GNOME's gsettings is asked only if none of
 * them says so. A single setting that turns animation off is enough.
 */
#include "reduced_motion.h"

#include "settings_file.h"

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Only "false" or "0", after trimming and lowercasing, count as off; gsettings printing "false\n"
// gives "false". Anything else, empty text included, counts as on.
bool isOff(const QVariant& value)
{
    const QString text = value.toString().trimmed().toLower();
    return text == QLatin1String("false") || text == QLatin1String("0");
}

bool gnomeAnimationsOff()
{
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    // XDG_CURRENT_DESKTOP only has to contain GNOME, so a value such as "ubuntu:GNOME" also
    // passes.
    if (!desktop.contains(QLatin1String("GNOME"), Qt::CaseInsensitive)) {
        return false;
    }
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty()) {
        return false;
    }
    QProcess query;
    query.start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                            QStringLiteral("enable-animations")});
    // The query gets one second; if it runs longer it is killed, given 200 ms to end, and counted
    // as animations on.
    if (!query.waitForFinished(1000)) {
        query.kill();
        query.waitForFinished(200);
        return false;
    }
    return isOff(QString::fromUtf8(query.readAllStandardOutput()));
}

} // namespace

bool r8::reducedMotionInConfig(const QString& configHome)
{
    // With no config folder there are no files to read.
    if (configHome.isEmpty()) {
        return false;
    }
    // The desktop's files are not ours to set aside: one whose values might hold a serialized
    // object, which Qt's reader would build from the file's bytes, is left unread.
    const QString kdePath = configHome + QStringLiteral("/kdeglobals");
    if (!r8::fileMayHoldSerializedObject(kdePath)) {
        const QSettings kde(kdePath, QSettings::IniFormat);
        const QVariant factor = kde.value(QStringLiteral("KDE/AnimationDurationFactor"));
        bool ok = false;
        const double f = factor.toString().toDouble(&ok);
        if (ok && f <= 0.0) {
            return true;
        }
    }
    for (const char* gtk : {"/gtk-3.0/settings.ini", "/gtk-4.0/settings.ini"}) {
        const QString path = configHome + QLatin1String(gtk);
        if (r8::fileMayHoldSerializedObject(path)) {
            continue;
        }
        const QSettings settings(path, QSettings::IniFormat);
        const QVariant value = settings.value(QStringLiteral("Settings/gtk-enable-animations"));
        // A key that is absent is skipped, so only an explicit off value counts.
        if (value.isValid() && isOff(value)) {
            return true;
        }
    }
    return false;
}

bool r8::desktopAsksReducedMotion()
{
    // The file checks come first, so gsettings runs only when the files do not already say
    // reduced.
    return reducedMotionInConfig(
               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) ||
           gnomeAnimationsOff();
}
