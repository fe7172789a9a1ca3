/*
 * Turns a profile's bytes into checked mouse settings plus an error message, choosing the format
 * from the content rather than the file name. readProfileFile opens the path and hands its bytes
 * to readProfileText. Text that starts with '{' is parsed as a JSON dump; anything else is copied
 * to a temporary file so QSettings can read it as INI. Settings already read stay in the result
 * even when an error is set, and every message names the path.
 */
#include "profile_file.h"
#include "settings_file.h"

#include "mouse_profile.h"

#include "settings_json.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryFile>

namespace r8::cli {

ProfileRead readProfileFile(const QString& path)
{
    QFile file(path);
    // A directory or other non-regular file gets the same 'cannot read' message as a failed open;
    // R8Ctl::readProfileArgument matches that prefix.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        ProfileRead read;
        read.error = QStringLiteral("cannot read the profile file %1").arg(path);
        return read;
    }
    return readProfileText(file.readAll(), path);
}

ProfileRead readProfileText(const QByteArray& text, const QString& path)
{
    ProfileRead read;
    // Leading whitespace is skipped, so a dump with a blank first line still counts as JSON.
    if (text.trimmed().startsWith('{')) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
        if (!document.isObject()) {
            read.error = QStringLiteral("%1 is not a JSON document of r8ctl: %2")
                             .arg(path, parseError.errorString());
            return read;
        }
        const SettingsFromJson json = settingsFromJson(document.object());
        read.settings = json.settings;
        if (!json.error.isEmpty())
            read.error = path + QStringLiteral(": ") + json.error;
        return read;
    }
    // QSettings reads INI text only from a file.
    QTemporaryFile copy;
    // A short write or failed flush would leave QSettings reading a truncated file, so both count
    // as failure.
    if (!copy.open() || copy.write(text) != text.size() || !copy.flush()) {
        read.error = QStringLiteral("no room for a temporary copy of %1").arg(path);
        return read;
    }
    if (r8::mayHoldSerializedObject(text)) {
        read.error = QStringLiteral("%1 is not a profile file").arg(path);
        return read;
    }
    const QSettings file(copy.fileName(), QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        read.error = QStringLiteral("%1 is not a profile file").arg(path);
        return read;
    }
    QString error;
    ProfileSettings& s = read.settings;
    s = r8::readMouseProfile(file, error);
    // An INI file that parses but holds none of the mouse's keys is reported instead of returning
    // an empty profile.
    if (error.isEmpty() && s.holdsNothing())
        error = QStringLiteral("%1 holds no settings of the R8").arg(path);
    if (!error.isEmpty())
        read.error = error.startsWith(path) ? error : path + QStringLiteral(": ") + error;
    return read;
}

} // namespace r8::cli
