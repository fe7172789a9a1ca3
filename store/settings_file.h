#pragma once

#include <QDateTime>
#include <QFileDevice>
#include <QSettings>
#include <QString>

#include <functional>
#include <memory>

namespace r8 {

// Qt's INI reader turns a value written "@Variant(...)" into an object of any type read by
// QDataStream, which takes an element count from the file and reserves room for that many
// first: a count of four billion makes the program abort. This program never writes such a value
// (Qt writes a text that starts with '@' as "@@"), so a file whose values might hold one is
// damaged or hostile: a value or list element starting with "@Variant(", or with an escape
// that spells the '@' (or a lone backslash, which carries the value on to the next line).
bool mayHoldSerializedObject(const QByteArray& contents);
// The same for the file at path; false for a file that cannot be read.
bool fileMayHoldSerializedObject(const QString& path);

// Sets a settings file that may hold a serialized object aside as path + ".damaged" (replacing an
// older one), so that Qt never parses it and its reader finds the file missing. True when the
// file was set aside; its contents are kept there for the user.
bool setAsideIfUnsafe(const QString& path);

// Changes the settings file at path as a whole or not at all, and says which.
//
// Qt writes a settings file to a temporary file that it renames over the old one, but it renames
// that file even when its last block was cut short (a full disk, a file-size limit). So the change
// is made through a second name of the file: Qt writes the new file under that name, the new file
// is read back, and only a file that reads back as written is renamed over path. On failure the
// file at path keeps its earlier contents (or stays missing).
//
// Returns a handle holding the file's new contents, to be read from and never synced (its file
// name is gone once the change is in place), or null when the change could not be written.
std::unique_ptr<QSettings> changeSettingsFile(const QString& path,
                                              const std::function<void(QSettings&)>& change);

// Qt keeps one parsed copy of each settings file and parses the file again only when its size or
// time of last change (in milliseconds) differs from the copy's. A file about to replace one
// that was last changed at `previous` gets a later time, so a file replaced twice within one
// millisecond is still read afresh.
void stampAfter(QFileDevice& file, const QDateTime& previous);

} // namespace r8
