/*
 * Reads the language files of the i18n folder. codes() lists the lang_*.ini files, displayName
 * turns a six-digit code into a readable name, and the list, lookup and locale-matching methods
 * are built on those two. Each reader resolves a code through filePath, passes the path to
 * setAsideIfUnsafe, opens it as an INI QSettings and converts values with textValue.
 * getGlobalStrings is the only method that changes the object: it refills messages_, which
 * messages() and message() then serve. Nothing else is cached, so every call reads the folder or
 * file again.
 */
#include "languages.h"
#include "settings_file.h"

#include "qt4_locale.h"
#include "settings_values.h"

#include <QDir>
#include <QSettings>

#include <algorithm>
#include <optional>

namespace r8 {

namespace {

// Far more strings than the scene has; a larger font/total in a damaged file is cut here.
constexpr int maxStrings = 4096;

// Parses one decimal field of a code. Text that is not a number, including the empty field of a
// too-short code, gives 0.
int number(const QString& digits)
{
    bool ok = false;
    const int n = digits.toInt(&ok, 10);
    return ok ? n : 0;
}

} // namespace

Languages::Languages(const QString& modulesDir) : dir_(modulesDir + QStringLiteral("/i18n")) {}

QString Languages::displayName(const QString& code)
{
    // The first three characters are the language number and the next three the country: "031225"
    // gives 31 and 225.
    const int languageNumber = number(code.left(3));
    const int countryNumber = number(code.mid(3, 3));

    const QLocale::Language language = languageFromQt4(languageNumber);
    // An unknown language number is shown as its three zero-padded digits, so 7 gives "007".
    if (language == QLocale::AnyLanguage)
        return QStringLiteral("%1").arg(languageNumber, 3, 10, QLatin1Char('0'));
    // Chinese is named by its writing, which is what tells the two files apart.
    if (language == QLocale::Chinese && countryNumber == 44)
        return QStringLiteral("简体中文");
    if (language == QLocale::Chinese && countryNumber == 208)
        return QStringLiteral("繁體中文");

    // The territory only matters for the appended country part and for the locale whose native
    // name is taken.
    const QLocale::Territory territory = territoryFromQt4(countryNumber);
    const QLocale locale(language, territory);
    QString name = locale.nativeLanguageName();
    // Qt names a language without a territory after its first one ("American English").
    if (countryNumber == 0 && language == QLocale::English)
        name = QStringLiteral("English");
    // When the locale has no native name, Qt's English name of the language is used instead.
    if (name.isEmpty())
        name = QLocale::languageToString(language);
    // Only the first character is raised, because some native names begin in lower case.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    // A nonzero country is appended in parentheses: its native name, or the bare number when it
    // maps to no territory.
    if (countryNumber != 0) {
        const QString country = territory == QLocale::AnyTerritory ? QString::number(countryNumber)
                                                                   : locale.nativeTerritoryName();
        name += QStringLiteral(" (") + country + QLatin1Char(')');
    }
    return name;
}

QStringList Languages::codes() const
{
    // Matched by hand rather than by a name filter: a wildcard filter compiles a regular
    // expression, and this runs while the window opens, where that library's pages and its
    // compiled pattern would stay resident for the whole run.
    QStringList list;
    // Only files are listed, sorted by name without regard to case, so every list built here
    // follows file-name order.
    const QStringList files = QDir(dir_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        // The code is the six characters after "lang_". A shorter name yields part of the
        // extension: "lang_ab.ini" gives "ab.ini".
        if (file.startsWith(QLatin1String("lang_")) && file.endsWith(QLatin1String(".ini")))
            list.append(file.mid(5, 6));
    }
    return list;
}

QVariantMap Languages::chkLanguages() const
{
    QVariantMap map;
    // Keyed by display name, so two files with the same name leave only the later file's code, and
    // the map is ordered by name.
    for (const QString& code : codes())
        map.insert(displayName(code), code);
    return map;
}

QVariantList Languages::languageList() const
{
    QVariantList list;
    // Names already listed; here the first file of a name wins, whereas chkLanguages keeps the
    // last one's code.
    QStringList seen;
    for (const QString& code : codes()) {
        const QString name = displayName(code);
        if (seen.contains(name))
            continue; // as in chkLanguages, one entry per name
        seen.append(name);
        list.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("code"), code}});
    }
    return list;
}

QVariantMap Languages::getNamedStrings(const QString& langCode) const
{
    QVariantMap texts;
    const QString path = filePath(langCode);
    if (path.isEmpty())
        return texts;
    setAsideIfUnsafe(path);
    QSettings file(path, QSettings::IniFormat);
    // Only the direct keys of the [texts] section are read; keys in subgroups are not.
    file.beginGroup(QStringLiteral("texts"));
    for (const QString& key : file.childKeys())
        texts.insert(key, textValue(file.value(key, QString())));
    return texts;
}

QString Languages::codeForLocale(const QLocale& locale) const
{
    // A locale counts as traditional Chinese by its script or by a Taiwan, Hong Kong or Macau
    // territory.
    const bool traditional = locale.script() == QLocale::TraditionalChineseScript ||
                             locale.territory() == QLocale::Taiwan ||
                             locale.territory() == QLocale::HongKong ||
                             locale.territory() == QLocale::Macau;
    QString best;
    int bestScore = 0;
    for (const QString& code : codes()) {
        const QLocale::Language language = languageFromQt4(number(code.left(3)));
        if (language == QLocale::AnyLanguage || language != locale.language())
            continue;
        const int country = number(code.mid(3, 3));
        // A matching language scores 1. For Chinese, 2 more when the file's traditional-ness
        // (country 208) agrees with the locale's. Elsewhere, an equal territory adds 2 and a
        // country-neutral file adds 1. For an en-US locale, an English file with country 000
        // scores 2 and one with the US country scores 3.
        int score = 1;
        if (language == QLocale::Chinese)
            score += (country == 208) == traditional ? 2 : 0;
        else if (country != 0 && territoryFromQt4(country) == locale.territory())
            score += 2;
        else if (country == 0)
            score += 1;
        // A strict comparison keeps the earliest file among equal scores.
        if (score > bestScore) {
            best = code;
            bestScore = score;
        }
    }
    return best;
}

QString Languages::filePath(const QString& langCode) const
{
    // A separator or NUL would let the code reach outside the folder, so such codes get no path.
    if (langCode.contains(QLatin1Char('/')) || langCode.contains(QLatin1Char('\\')) ||
        langCode.contains(QChar(0)))
        return {};
    return dir_ + QStringLiteral("/lang_") + langCode + QStringLiteral(".ini");
}

QStringList Languages::getGlobalStrings(const QString& langCode)
{
    const QString path = filePath(langCode);
    std::optional<QSettings> file;
    if (!path.isEmpty())
        setAsideIfUnsafe(path);
    file.emplace(path, QSettings::IniFormat);
    auto text = [&file](const QString& key) {
        return file ? textValue(file->value(key, QString())) : QString();
    };

    QStringList strings{text(QStringLiteral("font/family"))};
    // The count is clamped to 0..maxStrings, so the list holds the family plus at most 4096
    // strings; a negative total gives only the family.
    const int total =
        file ? std::clamp(readInt(*file, QStringLiteral("font/total"), 0), 0, maxStrings) : 0;
    for (int i = 1; i <= total; ++i)
        strings.append(text(QStringLiteral("strings/%1").arg(i)));

    // The list is rebuilt with exactly messageCount entries, and a missing key becomes an empty
    // text.
    messages_.clear();
    for (int i = 0; i < messageCount; ++i)
        messages_.append(text(QStringLiteral("msg/%1").arg(i)));
    return strings;
}

QStringList Languages::getProductLayoutStrings_R8(const QString& langCode) const
{
    const QString path = filePath(langCode);
    QStringList names;
    // Without a usable path the caller still gets keyPositionCount empty names, so the list length
    // never changes.
    if (path.isEmpty()) {
        for (int i = 0; i < keyPositionCount; ++i)
            names.append(QString());
        return names;
    }
    setAsideIfUnsafe(path);
    const QSettings file(path, QSettings::IniFormat);
    for (int i = 0; i < keyPositionCount; ++i)
        names.append(textValue(file.value(QStringLiteral("R8_133C6AA/%1").arg(i), QString())));
    return names;
}

} // namespace r8
