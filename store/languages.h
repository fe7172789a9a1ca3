#pragma once

#include "data_locations.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace r8 {

// The language files ./modules/i18n/lang_<code>.ini, <code> being three digits of a Qt 4
// language number and three of a Qt 4 country number (000 for none). Each holds the scene's
// strings (font/family, font/total, strings/1..n), the back end's six message texts (msg/0..5)
// and the names of the mouse's key positions (R8_133C6AA/0..15). Files are read per call; only
// the message list of the last loaded language is kept.
class Languages {
public:
    static constexpr int messageCount = 6;
    static constexpr int keyPositionCount = 16;

    explicit Languages(const QString& modulesDir = DataLocations::defaultModulesDir());

    // Display name -> code, one entry per file, ordered by display name.
    QVariantMap chkLanguages() const;
    // The same languages in the order of their files, as {"name", "code"} maps: the order the
    // settings page lists and numbers them, which stays put when a name changes.
    QVariantList languageList() const;
    // The named texts of a language (section "texts"): key -> text.
    QVariantMap getNamedStrings(const QString& langCode) const;
    // The code of the listed language that best fits a locale (language, then script and
    // territory); empty when none speaks its language.
    QString codeForLocale(const QLocale& locale) const;
    // [font/family, strings/1 .. strings/<font/total>]; also replaces the message list.
    QStringList getGlobalStrings(const QString& langCode);
    // Exactly 16 key-position names, empty where the mouse has no key.
    QStringList getProductLayoutStrings_R8(const QString& langCode) const;

    // The messages of the last getGlobalStrings call (empty before the first).
    const QStringList& messages() const { return messages_; }
    // Message `index`, or an empty text when the list does not hold it.
    QString message(int index) const { return messages_.value(index); }

    // The language's own name in its own script, as its speakers write it: "English",
    // "简体中文", "繁體中文", "Deutsch (Österreich)" ... for a file code.
    static QString displayName(const QString& code);
    // The file of a language code; empty for a code that cannot name a file in the folder.
    QString filePath(const QString& langCode) const;

private:
    QStringList codes() const;

    QString dir_;
    QStringList messages_;
};

} // namespace r8
