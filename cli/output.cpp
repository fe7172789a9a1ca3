/*
 * Helpers that turn device values into what r8ctl prints: rates in Hz, effect names, DPI values,
 * and JSON laid out for reading.
 */
#include "output.h"

#include "encodings.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace r8::cli {

namespace enc = r8::encodings;

QJsonArray jsonArray(const QList<int>& values)
{
    QJsonArray array;
    for (int v : values)
        array.append(v);
    return array;
}

int rateHz(int rateByte)
{
    return enc::cellHz(enc::rateCell(rateByte));
}

QString effectName(int effect)
{
    return enc::effectNames().value(effect, QStringLiteral("unknown"));
}

QString jsonText(const QJsonObject& json)
{
    // Qt's indented JSON puts each array element on its own line. This pattern finds arrays made
    // only of integers, and simplified() turns the newlines and indentation between their numbers
    // into single spaces, so [800, 1600] stays on one line. Arrays of strings or objects keep the
    // indented layout.
    static const QRegularExpression numberList(
        QStringLiteral(R"(\[\s*(-?\d+(?:,\s*-?\d+)*)\s*\])"));
    QString text = QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented));
    QString compact;
    qsizetype last = 0;
    auto matches = numberList.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        compact += text.mid(last, match.capturedStart() - last);
        compact += QLatin1Char('[') + match.captured(1).simplified() + QLatin1Char(']');
        last = match.capturedEnd();
    }
    return compact + text.mid(last);
}

QList<int> dpiValues(int sensorType, const QList<int>& codes)
{
    QList<int> values;
    for (int code : codes)
        values.append(enc::decodeDpi(sensorType, uchar(code)));
    return values;
}

} // namespace r8::cli
