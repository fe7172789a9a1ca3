#include "sound_server_probe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace r8 {

namespace {

QString envPath(const SoundServerPlaces& places, const char* name)
{
    return QFile::decodeName(places.env(name));
}

// Compared by hand: QDir's wildcard filters would load the regular expression library (0.5 MB).
QStringList namesEndingWith(const QDir& folder, const QString& ending)
{
    QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeIf([&ending](const QString& name) { return !name.endsWith(ending); });
    return names;
}

// Any line that is not blank or a comment; the packaged client.conf holds only comments. A file
// that cannot be read might say anything.
bool holdsSettings(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return true;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(4096).trimmed();
        if (!line.isEmpty() && !line.startsWith('#') && !line.startsWith(';'))
            return true;
    }
    return false;
}

// The client reads a configuration file and every *.conf in the folder named after it with ".d".
bool configurationHoldsSettings(const QString& path)
{
    if (holdsSettings(path))
        return true;
    const QDir dotD(path + QStringLiteral(".d"));
    for (const QString& part : namesEndingWith(dotD, QStringLiteral(".conf")))
        if (holdsSettings(dotD.filePath(part)))
            return true;
    return false;
}

QStringList configurations(const SoundServerPlaces& places, const QString& home,
                           const QString& configHome)
{
    QStringList files;
    if (const QString named = envPath(places, "PULSE_CLIENTCONFIG"); !named.isEmpty())
        files << named;
    if (!configHome.isEmpty())
        files << configHome + QStringLiteral("/pulse/client.conf");
    if (!home.isEmpty())
        files << home + QStringLiteral("/.pulse/client.conf");
    files << places.systemRoot + QStringLiteral("/etc/pulse/client.conf");
    return files;
}

bool socketExists(const SoundServerPlaces& places, const QString& home, const QString& configHome)
{
    QStringList sockets;
    if (const QString runtime = envPath(places, "PULSE_RUNTIME_PATH"); !runtime.isEmpty())
        sockets << runtime + QStringLiteral("/native");
    if (const QString runtime = envPath(places, "XDG_RUNTIME_DIR"); !runtime.isEmpty())
        sockets << runtime + QStringLiteral("/pulse/native");
    sockets << places.systemRoot + QStringLiteral("/run/user/%1/pulse/native").arg(places.uid)
            << places.systemRoot + QStringLiteral("/run/pulse/native")
            << places.systemRoot + QStringLiteral("/var/run/pulse/native");
    // Without a runtime folder the client keeps its socket in "<machine id>-runtime" in its
    // configuration folder (older versions in ~/.pulse).
    QStringList clientFolders;
    if (!configHome.isEmpty())
        clientFolders << configHome + QStringLiteral("/pulse");
    if (!home.isEmpty())
        clientFolders << home + QStringLiteral("/.pulse");
    for (const QString& folder : clientFolders)
        for (const QString& runtime : namesEndingWith(QDir(folder), QStringLiteral("-runtime")))
            sockets << folder + u'/' + runtime + QStringLiteral("/native");
    for (const QString& socket : sockets)
        if (QFileInfo::exists(socket))
            return true;
    return false;
}

// The client starts the daemon itself when it finds none running.
bool daemonCouldBeStarted(const SoundServerPlaces& places)
{
    if (!places.env("PULSE_BINARY").isEmpty())
        return true;
    if (QFileInfo::exists(places.systemRoot + QStringLiteral("/usr/bin/pulseaudio")))
        return true;
    const QStringList path = envPath(places, "PATH").split(u':', Qt::SkipEmptyParts);
    for (const QString& folder : path)
        if (QFileInfo::exists(folder + QStringLiteral("/pulseaudio")))
            return true;
    return false;
}

} // namespace

SoundServerPlaces SoundServerPlaces::ofThisProcess()
{
    SoundServerPlaces places;
    places.env = [](const char* name) { return qgetenv(name); };
#ifndef Q_OS_WIN
    places.uid = ::getuid();
#endif
    return places;
}

bool soundServerMayBeReachable(const SoundServerPlaces& places)
{
    if (!places.env("PULSE_SERVER").isEmpty())
        return true;
    // Over ssh with X forwarding the client reads the server's address from the X display.
    if (!places.env("SSH_CONNECTION").isEmpty() && !places.env("DISPLAY").isEmpty())
        return true;

    const QString home = envPath(places, "HOME");
    QString configHome = envPath(places, "XDG_CONFIG_HOME");
    if (configHome.isEmpty() && !home.isEmpty())
        configHome = home + QStringLiteral("/.config");

    for (const QString& file : configurations(places, home, configHome))
        if (configurationHoldsSettings(file))
            return true;
    return socketExists(places, home, configHome) || daemonCouldBeStarted(places);
}

} // namespace r8
