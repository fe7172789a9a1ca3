#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QTimer>

namespace r8 {

class ApConfig;
class Profiles;

// Keeps the window and other programs (r8ctl) on the same profile. apConfig.bin names the
// current profile: the window starts on it and writes it when the user switches. The profile
// files and apConfig.bin are watched: a change another program made to the current profile's
// file, or to the profile apConfig.bin names, is reported once the writer has finished (a few
// file events within settleMs). The window's own writes are told apart by the stamps the
// stores keep of what they last wrote.
class ProfileWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int settleMs = 150;

    ProfileWatch(Profiles& profiles, ApConfig& apConfig, QObject* parent = nullptr);

    // Makes the profile apConfig.bin names current and starts watching.
    void start();
    // The window shows `profile` now: apConfig.bin names it (written only when it differs).
    void shown(int profile);
    // Looks at the files now (what a file event does once the writer is done).
    void check();

signals:
    // Another program changed the current profile's file: the pages read it again.
    void currentProfileChanged();
    // Another program made `profile` the current one: the window switches to it.
    void profileSwitched(int profile);

private:
    void watchPaths();

    Profiles& profiles;
    ApConfig& apConfig;
    QFileSystemWatcher watcher;
    QTimer settle;
    QHash<int, QString> handled; // per profile: the stamp of the change last reported
};

} // namespace r8
