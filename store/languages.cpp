#include "languages.h"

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
    const int languageNumber = number(code.left(3));
    const int countryNumber = number(code.mid(3, 3));

    const QLocale::Language language = languageFromQt4(languageNumber);
    QString name = language == QLocale::AnyLanguage
                       ? QStringLiteral("LANGUAGE %1").arg(languageNumber)
                       : QLocale::languageToString(language).toUpper();
    switch (countryNumber) {
    case 0:
        break;
    case 44:
        name += QStringLiteral(" (Simp)");
        break;
    case 208:
        name += QStringLiteral(" (Trad)");
        break;
    default: {
        const QLocale::Territory territory = territoryFromQt4(countryNumber);
        const QString country = territory == QLocale::AnyTerritory
                                    ? QString::number(countryNumber)
                                    : QLocale::territoryToString(territory).toUpper();
        name += QStringLiteral(" (") + country + QLatin1Char(')');
        break;
    }
    }
    return name;
}

QVariantMap Languages::chkLanguages() const
{
    QVariantMap map;
    const QStringList files =
        QDir(dir_).entryList({QStringLiteral("lang_*.ini")}, QDir::Files | QDir::CaseSensitive,
                             QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        const QString code = file.mid(5, 6);
        map.insert(displayName(code), code);
    }
    return map;
}

QString Languages::filePath(const QString& langCode) const
{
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
        file.emplace(path, QSettings::IniFormat);
    auto text = [&file](const QString& key) {
        return file ? textValue(file->value(key, QString())) : QString();
    };

    QStringList strings{text(QStringLiteral("font/family"))};
    const int total =
        file ? std::clamp(readInt(*file, QStringLiteral("font/total"), 0), 0, maxStrings) : 0;
    for (int i = 1; i <= total; ++i)
        strings.append(text(QStringLiteral("strings/%1").arg(i)));

    messages_.clear();
    for (int i = 0; i < messageCount; ++i)
        messages_.append(text(QStringLiteral("msg/%1").arg(i)));
    return strings;
}

QStringList Languages::getProductLayoutStrings_R8(const QString& langCode) const
{
    const QString path = filePath(langCode);
    QStringList names;
    if (path.isEmpty()) {
        for (int i = 0; i < keyPositionCount; ++i)
            names.append(QString());
        return names;
    }
    const QSettings file(path, QSettings::IniFormat);
    for (int i = 0; i < keyPositionCount; ++i)
        names.append(textValue(file.value(QStringLiteral("R8_133C6AA/%1").arg(i), QString())));
    return names;
}

} // namespace r8
