/*
 * Holds the per-application profile rules parsed from one text file and keeps them current. A
 * QFileSystemWatcher on the file and its folder calls reload(), which parses with parseRules() and
 * emits changed() only when the rules or the problem text differ. Each edit reads the current
 * text, passes it through a text transform, writes the result with QSaveFile and reloads at once.
 * Profiles are 0..9 in this interface, and the default profile is written as 1..10.
 */
#include "rules_file.h"

#include "data_locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace r8 {

RulesFile::RulesFile(QString path, QObject* parent) : QObject(parent), path_(std::move(path))
{
    // Editors replace a file by renaming a new one over it: the folder is watched too, and
    // the file again after each change.
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, &RulesFile::reload);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &RulesFile::reload);
    // The first reload() also installs the watches, because watch() runs at the start of every
    // reload.
    reload();
}

QString RulesFile::defaultPath(const DataLocations& locations)
{
    return QFileInfo(locations.apConfigPath()).absolutePath() + QStringLiteral("/rules.conf");
}

void RulesFile::watch()
{
    const QString dir = QFileInfo(path_).absolutePath();
    if (QFileInfo(dir).isDir() && !watcher.directories().contains(dir))
        watcher.addPath(dir);
    // A file replaced by rename stops being watched under its path, so it is added again whenever
    // it exists; the contains() checks keep a path from being added twice.
    if (QFileInfo(path_).isFile() && !watcher.files().contains(path_))
        watcher.addPath(path_);
}

void RulesFile::reload()
{
    watch();
    QFile file(path_);
    QByteArray text;
    if (file.exists()) {
        // An unreadable file keeps the current rules and only updates problem_, emitting changed()
        // once per new problem text.
        if (!file.open(QIODevice::ReadOnly)) {
            const QString problem = QStringLiteral("cannot read %1").arg(path_);
            if (problem != problem_) {
                problem_ = problem;
                emit changed();
            }
            return;
        }
        text = file.readAll();
    }
    const RulesRead read = parseRules(text);
    QString problem;
    if (!read.errors.isEmpty()) {
        problem = QStringLiteral("%1, line %2: %3")
                      .arg(path_)
                      .arg(read.errors.constFirst().line)
                      .arg(read.errors.constFirst().text);
    }
    // A change that broke the file keeps the rules in force; the first read takes what it can.
    const bool take = read.errors.isEmpty() || !readOnce;
    const bool differs =
        take && (read.rules.enabled != rules_.enabled ||
                 read.rules.defaultProfile != rules_.defaultProfile ||
                 read.rules.rules.size() != rules_.rules.size() || [&] {
                     // The lambda runs only once the sizes are equal, because || stops at the
                     // first true term, so at(i) stays in range for both lists.
                     for (qsizetype i = 0; i < read.rules.rules.size(); ++i) {
                         if (read.rules.rules.at(i).app != rules_.rules.at(i).app ||
                             read.rules.rules.at(i).profile != rules_.rules.at(i).profile)
                             return true;
                     }
                     return false;
                 }());
    if (take)
        rules_ = read.rules;
    readOnce = true;
    // Emitting only on a real difference means repeated watcher events for one save cause at most
    // one changed().
    if (differs || problem != problem_) {
        problem_ = problem;
        emit changed();
    }
}

bool RulesFile::edit(const std::function<QByteArray(const QByteArray&)>& change)
{
    QByteArray text;
    QFile current(path_);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return false;
        text = current.readAll();
        current.close();
    } else {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        // A missing file starts from this comment header, and the change is applied after it.
        text = "# Profiles by application: \"<application> = <profile 1-10>\", one a line.\n"
               "# The application is a Wayland app id or an X11 WM_CLASS; r8ctl rules shows the\n"
               "# one in front. \"default = <profile>\" applies when no rule matches.\n";
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray changed = change(text);
    // Without commit(), QSaveFile discards its temporary file, so a short write leaves the old
    // file untouched.
    if (file.write(changed) != changed.size() || !file.commit())
        return false;
    // Reloading here makes rules() show the edit before this returns, without waiting for the
    // watcher.
    reload();
    return true;
}

bool RulesFile::addRule(const QString& app, int profile)
{
    // Profiles are 0-based here; the app name is trimmed both for the check and for the stored
    // rule.
    if (app.trimmed().isEmpty() || profile < 0 || profile > 9)
        return false;
    return edit([&](const QByteArray& text) { return withRule(text, app.trimmed(), profile); });
}

bool RulesFile::removeRule(const QString& app)
{
    return edit([&](const QByteArray& text) { return withoutRule(text, app); });
}

bool RulesFile::setEnabled(bool on)
{
    return edit([&](const QByteArray& text) {
        return withSetting(text, QStringLiteral("enabled"),
                           on ? QStringLiteral("yes") : QStringLiteral("no"));
    });
}

bool RulesFile::setDefaultProfile(std::optional<int> profile)
{
    if (profile && (*profile < 0 || *profile > 9))
        return false;
    return edit([&](const QByteArray& text) {
        return withSetting(text, QStringLiteral("default"),
                           profile ? QString::number(*profile + 1) : QString());
    });
}

} // namespace r8
