/*
 * Parses and rewrites the application-rules text line by line. splitLine strips a comment outside
 * quotes and splits a line into key and value; parseRules folds the lines into AppRules, stopping
 * at the first malformed line. withRule, withoutRule and withSetting go through replaced(), which
 * rewrites only the lines whose parsed key matches and copies every other line as it was.
 * quotedIfNeeded writes application names so they parse back to the same key. Profiles appear as
 * 1..10 in the text and as 0..9 in AppRules.
 */
#include "app_rules.h"

#include <QRegularExpression>

#include <functional>

namespace r8 {

namespace {

// profileNumber accepts written values 1..kProfiles only.
constexpr int kProfiles = 10;

// quoted marks a key written in quotes: it is then always an application, even when it reads
// "enabled" or "default".
struct Line {
    QString key;
    QString value;
    bool quoted = false;
};

// One line without its comment: nullopt for a blank line, an error text for a malformed one.
std::optional<Line> splitLine(const QString& raw, QString& error)
{
    QString text = raw;
    // "#" starts a comment unless it is inside quotes.
    bool inQuotes = false;
    // Each quote flips the state, so `"my # app" = 2 # note` keeps the first "#" and is cut at the
    // second.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (text.at(i) == QLatin1Char('#') && !inQuotes) {
            text.truncate(i);
            break;
        }
    }
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    Line line;
    qsizetype equals = -1;
    // Only blanks may stand between the closing quote and "=": `"a" x = 2` is an error, and `"" =
    // 2` fails below as having no application.
    if (text.startsWith(QLatin1Char('"'))) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), 1);
        if (close < 0) {
            error = QStringLiteral("a quote is not closed");
            return std::nullopt;
        }
        line.key = text.mid(1, close - 1);
        line.quoted = true;
        equals = text.indexOf(QLatin1Char('='), close + 1);
        if (equals < 0 || !text.mid(close + 1, equals - close - 1).trimmed().isEmpty()) {
            error = QStringLiteral("expected \"application = profile\"");
            return std::nullopt;
        }
    } else {
        // The key ends at the first "="; an empty value passes here and is rejected later by
        // profileNumber.
        equals = text.indexOf(QLatin1Char('='));
        if (equals < 0) {
            error = QStringLiteral("expected \"application = profile\"");
            return std::nullopt;
        }
        line.key = text.left(equals).trimmed();
    }
    line.value = text.mid(equals + 1).trimmed();
    if (line.key.isEmpty()) {
        error = QStringLiteral("no application before \"=\"");
        return std::nullopt;
    }
    return line;
}

// "3" gives 2; "0", "11" and "x" give nullopt.
std::optional<int> profileNumber(const QString& value)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 1 || n > kProfiles)
        return std::nullopt;
    return n - 1;
}

// Matched without regard to case, so "Enabled" is the enabled setting, but "\"enabled\"" is not.
bool isSetting(const Line& line, const char* name)
{
    return !line.quoted && line.key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString quotedIfNeeded(const QString& app)
{
    // A name with a blank, "=", "#" or a quote, or one named like a setting, is written in quotes:
    // "my app" becomes "\"my app\"".
    const bool plain = !app.contains(QRegularExpression(QStringLiteral("[\\s=#\"]"))) &&
                       app.compare(QLatin1String("enabled"), Qt::CaseInsensitive) != 0 &&
                       app.compare(QLatin1String("default"), Qt::CaseInsensitive) != 0;
    return plain ? app : QLatin1Char('"') + app + QLatin1Char('"');
}

// The text with the line for `matches` replaced by `replacement` (removed when empty), or the
// replacement appended when no line matches.
QByteArray replaced(const QByteArray& text, const std::function<bool(const Line&)>& matches,
                    const QString& replacement)
{
    // The empty piece after a final newline is dropped so it is not kept as an extra blank line;
    // the result always ends with exactly one newline.
    QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    bool found = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString error;
        const auto line = splitLine(lines.at(i), error);
        if (!line || !matches(*line))
            continue;
        // The first matching line is replaced in place and any later one removed (i-- revisits the
        // shifted index), leaving one line for the key; an empty replacement removes them all.
        if (found || replacement.isEmpty()) {
            lines.removeAt(i--);
        } else {
            lines[i] = replacement;
        }
        found = true;
    }
    if (!found && !replacement.isEmpty())
        lines.append(replacement);
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace

std::optional<int> AppRules::profileFor(const QStringList& names) const
{
    // The first rule in file order that matches any of the names wins; empty names never match.
    for (const AppRule& rule : rules) {
        for (const QString& name : names) {
            if (!name.isEmpty() && rule.app.compare(name, Qt::CaseInsensitive) == 0)
                return rule.profile;
        }
    }
    return defaultProfile;
}

RulesRead parseRules(const QByteArray& text)
{
    RulesRead read;
    // Line numbers in errors are i + 1, counting the text's first line as 1.
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString error;
        const auto line = splitLine(lines.at(i), error);
        if (line && isSetting(*line, "enabled")) {
            // The value is lowered first, so "YES" and "Off" are accepted.
            const QString v = line->value.toLower();
            if (v == QLatin1String("yes") || v == QLatin1String("true") || v == QLatin1String("on"))
                read.rules.enabled = true;
            else if (v == QLatin1String("no") || v == QLatin1String("false") ||
                     v == QLatin1String("off"))
                read.rules.enabled = false;
            else
                error = QStringLiteral("\"enabled\" takes yes or no");
        } else if (line && isSetting(*line, "default")) {
            if (const auto profile = profileNumber(line->value))
                read.rules.defaultProfile = *profile;
            else
                error = QStringLiteral("\"%1\" is not a profile (1-10)").arg(line->value);
        } else if (line) {
            if (const auto profile = profileNumber(line->value)) {
                bool replacedRule = false;
                // A repeated application, compared without case, keeps its first place in the list
                // but takes the later profile.
                for (AppRule& rule : read.rules.rules) {
                    if (rule.app.compare(line->key, Qt::CaseInsensitive) == 0) {
                        rule.profile = *profile; // the later line wins, as a person reads it
                        replacedRule = true;
                    }
                }
                if (!replacedRule)
                    read.rules.rules.append({line->key, *profile});
            } else {
                error = QStringLiteral("\"%1\" is not a profile (1-10)").arg(line->value);
            }
        }
        // A splitLine error (no "=", an open quote) stops the read too; the rules read before it
        // stay in the result.
        if (!error.isEmpty()) {
            read.errors.append({int(i + 1), error});
            break; // what follows a broken line is not guessed at
        }
    }
    return read;
}

QByteArray withRule(const QByteArray& text, const QString& app, int profile)
{
    // Setting lines are never matched, so `withRule(text, "enabled", 2)` adds a quoted rule
    // instead of touching the enabled setting; the profile is written as profile + 1.
    return replaced(
        text,
        [&](const Line& l) {
            return !isSetting(l, "enabled") && !isSetting(l, "default") &&
                   l.key.compare(app, Qt::CaseInsensitive) == 0;
        },
        QStringLiteral("%1 = %2").arg(quotedIfNeeded(app)).arg(profile + 1));
}

QByteArray withoutRule(const QByteArray& text, const QString& app)
{
    return replaced(text,
                    [&](const Line& l) {
                        return !isSetting(l, "enabled") && !isSetting(l, "default") &&
                               l.key.compare(app, Qt::CaseInsensitive) == 0;
                    },
                    {});
}

// An empty value removes the setting's line: withSetting(text, "default", "") drops the default.
QByteArray withSetting(const QByteArray& text, const QString& key, const QString& value)
{
    const QByteArray name = key.toLatin1();
    return replaced(
        text, [&](const Line& l) { return isSetting(l, name.constData()); },
        value.isEmpty() ? QString() : QStringLiteral("%1 = %2").arg(key, value));
}

} // namespace r8
