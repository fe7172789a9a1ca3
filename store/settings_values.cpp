/*
 * Converts values between the types the scene or bridge hands over and the decimal text a settings
 * file holds. storableValue and storableScalar shape a value before it is written, while fileForm,
 * textValue and readList give it the shape it has after reading back, from the file or from a
 * handle's cache. readInt parses a stored whole number. isList treats both QVariantList and
 * QStringList as lists, and texts turns each element into text.
 */
#include "settings_values.h"

#include <QStringList>
#include <QUrl>

#include <cmath>
#include <limits>

namespace r8 {

namespace {

// Signed integer kinds widen to qint64 and unsigned ones to quint64, so a uchar 200 becomes qint64
// 200. Types without a case become their string form when Qt can convert them, and otherwise pass
// through unchanged.
QVariant storableScalar(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return value;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return value.toULongLong();
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = value.toDouble();
        // A whole double below 2^53 in magnitude becomes an integer, so 3.0 gives 3, while 2.5,
        // 1e20, NaN and infinity stay doubles.
        constexpr double exact = 9007199254740992.0; // 2^53: every whole double below is exact
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < exact)
            return qint64(d);
        return d;
    }
    case QMetaType::QUrl:
        return value.toUrl().toString();
    default:
        if (value.canConvert<QString>())
            return value.toString();
        return value;
    }
}

bool isList(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
}

QVariantList texts(const QVariantList& elements)
{
    QVariantList out;
    out.reserve(elements.size());
    for (const QVariant& e : elements)
        out.append(textValue(e));
    return out;
}

} // namespace

QVariant storableValue(const QVariant& value)
{
    if (!isList(value))
        return storableScalar(value);
    const QVariantList elements = value.toList();
    // A one-element list becomes a QStringList of that element's text, so [7] gives {"7"}.
    if (elements.size() == 1)
        return QStringList{textValue(storableScalar(elements.first()))};
    QVariantList out;
    out.reserve(elements.size());
    for (const QVariant& e : elements)
        out.append(isList(e) ? QVariant(textValue(e)) : storableScalar(e));
    return out;
}

QVariant fileForm(const QVariant& value)
{
    if (!value.isValid())
        return value;
    if (isList(value)) {
        // An empty list is written as Qt's "@Invalid()" and reads back as no value; a list of
        // one element is written as that element's text and reads back as such.
        const QVariantList elements = value.toList();
        if (elements.isEmpty())
            return {};
        if (elements.size() == 1)
            return textValue(elements.first());
        return texts(elements);
    }
    return textValue(value);
}

QString textValue(const QVariant& value)
{
    if (isList(value))
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

QVariantList readList(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return {};
    if (isList(value))
        return texts(value.toList());
    const QString text = textValue(value);
    // A plain text value becomes a one-element list, but an empty text counts as no elements at
    // all.
    if (text.isEmpty())
        return {};
    return {text};
}

int readInt(const QSettings& settings, const QString& key, int fallback)
{
    const QVariant value = settings.value(key);
    if (!value.isValid() || isList(value))
        return fallback;
    bool ok = false;
    // Parsing as 64-bit first lets the range check send values like 3000000000 to fallback instead
    // of letting them wrap.
    const qlonglong n = value.toString().trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return fallback;
    return int(n);
}

} // namespace r8
