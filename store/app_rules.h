#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Which profile the mouse takes for which application: a small text file a person can edit,
// one setting per line ("#" starts a comment):
//
//   enabled = yes            # follow the application in front (yes or no)
//   default = 1              # the profile when no rule matches (left out: keep the current)
//   firefox = 2              # an application and its profile, 1..10
//   "default" = 3            # quotes for an application named like a setting, or with spaces
//
// An application is a Wayland app id or an X11 WM_CLASS instance or class, compared without
// regard to case.
namespace r8 {

struct AppRule {
    QString app;
    int profile = 0; // 0..9 (written 1..10)
};

struct AppRules {
    bool enabled = false;
    std::optional<int> defaultProfile; // 0..9
    QList<AppRule> rules;

    // The profile (0..9) for an application known by any of `names` (app id, or WM_CLASS
    // instance and class); the default when none matches; nullopt without a default.
    std::optional<int> profileFor(const QStringList& names) const;
};

struct RulesError {
    int line = 0; // 1-based
    QString text;
};

struct RulesRead {
    AppRules rules; // what was read up to the first malformed line
    QList<RulesError> errors;
};

RulesRead parseRules(const QByteArray& text);

// Edits that keep the file's other lines and comments as the person wrote them.
QByteArray withRule(const QByteArray& text, const QString& app, int profile); // add or replace
QByteArray withoutRule(const QByteArray& text, const QString& app);
QByteArray withSetting(const QByteArray& text, const QString& key, const QString& value);

} // namespace r8
