#pragma once

#include "app_rules.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace r8 {

class DataLocations;

// The rules file, read again whenever it changes (an editor, r8ctl, the window's panel). When
// a change leaves it malformed, the error names its line and the rules read before stay in
// force; a missing file holds no rules. Edits are written whole or not at all.
class RulesFile : public QObject {
    Q_OBJECT
public:
    explicit RulesFile(QString path, QObject* parent = nullptr);

    // rules.conf in the user's configuration folder (beside apConfig.bin).
    static QString defaultPath(const DataLocations& locations);

    QString path() const { return path_; }
    const AppRules& rules() const { return rules_; }
    // What is wrong with the file as it was last read ("line 3: ..."); empty when nothing is.
    QString problem() const { return problem_; }

    bool addRule(const QString& app, int profile);
    bool removeRule(const QString& app);
    bool setEnabled(bool on);
    bool setDefaultProfile(std::optional<int> profile);

    void reload();

signals:
    void changed();

private:
    bool edit(const std::function<QByteArray(const QByteArray&)>& change);
    void watch();

    QString path_;
    AppRules rules_;
    QString problem_;
    bool readOnce = false;
    QFileSystemWatcher watcher;
};

} // namespace r8
