#include "profile_watch.h"

#include "apconfig.h"
#include "profiles.h"

#include <QFileInfo>

namespace r8 {

ProfileWatch::ProfileWatch(Profiles& profiles, ApConfig& apConfig, QObject* parent)
    : QObject(parent), profiles(profiles), apConfig(apConfig)
{
    settle.setSingleShot(true);
    settle.setInterval(settleMs);
    connect(&settle, &QTimer::timeout, this, &ProfileWatch::check);
    // Editors and the stores replace a file by renaming a new one over it: the file's own watch
    // then ends, and its folder's watch reports the new one.
    connect(&watcher, &QFileSystemWatcher::fileChanged, &settle, qOverload<>(&QTimer::start));
    connect(&watcher, &QFileSystemWatcher::directoryChanged, &settle, qOverload<>(&QTimer::start));
}

void ProfileWatch::start()
{
    profiles.setCurrentProfile(apConfig.currentProfile());
    watchPaths();
}

void ProfileWatch::shown(int profile)
{
    apConfig.reload();
    if (profile >= 0 && profile < 10 && apConfig.currentProfile() != profile)
        apConfig.setCurrentProfile(profile);
}

void ProfileWatch::watchPaths()
{
    QStringList paths;
    for (int i = 0; i < 10; ++i)
        paths << QFileInfo(profiles.fileName(i)).absoluteFilePath();
    paths << QFileInfo(apConfig.fileName()).absoluteFilePath();
    for (const QString& path : QStringList(paths)) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!paths.contains(folder))
            paths << folder;
    }
    QStringList missing;
    const QStringList watched = watcher.files() + watcher.directories();
    for (const QString& path : paths) {
        if (!watched.contains(path) && QFileInfo::exists(path))
            missing << path;
    }
    if (!missing.isEmpty())
        watcher.addPaths(missing);
}

void ProfileWatch::check()
{
    watchPaths();
    const int current = profiles.currentProfile();
    // A settings file that is gone (being replaced, or removed) names no profile.
    const bool named = QFileInfo::exists(apConfig.fileName());
    if (named)
        apConfig.reload();
    const int wanted = named ? apConfig.currentProfile() : current;
    if (wanted != current) {
        // The pages read the whole profile when they switch to it.
        handled.insert(wanted, Profiles::fileStamp(profiles.fileName(wanted)));
        emit profileSwitched(wanted);
        return;
    }
    const QString file = profiles.fileName(current);
    const QString stamp = Profiles::fileStamp(file);
    if (!QFileInfo::exists(file) || stamp == profiles.writtenStamp(current) ||
        stamp == handled.value(current))
        return;
    handled.insert(current, stamp);
    emit currentProfileChanged();
}

} // namespace r8
