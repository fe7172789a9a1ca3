#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

// Value shapes of the utility's settings files: numbers are written as decimal text, lists as
// their elements separated by ", ", and everything comes back from a file as text.
namespace r8 {

// The form in which a value from the scene or the bridge is written to a settings file, so that
// the file holds decimal text rather than Qt's binary "@Variant(...)" encoding: every integer
// type (uchar included) and every whole double becomes a 64-bit integer, a url its text, and a
// list a list of such elements. A one-element list is written as its single element's text.
QVariant storableValue(const QVariant& value);

// A value as it comes back from its file: text, or a list of texts, also while Qt still holds
// the value as it was written (a value set through a handle reads back from that handle's cache
// in its original type until the file is read again). A list of one element reads back as that
// element's text; an empty list, like an invalid value, as no value at all.
QVariant fileForm(const QVariant& value);

// A value read as text. A value that Qt split into a list at unquoted commas (a hand-edited
// file) comes back joined with ", ", so the text survives.
QString textValue(const QVariant& value);

// The list stored under key: the elements as the file gives them back (texts), a plain text
// value as a list of one element, and an empty list for a missing key or an empty value.
QVariantList readList(const QSettings& settings, const QString& key);

// The whole number stored under key, or fallback when the key is missing or its value is not a
// whole number within the range of int (garbage, a list, a huge number).
int readInt(const QSettings& settings, const QString& key, int fallback);

} // namespace r8
