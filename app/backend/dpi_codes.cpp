/*
 * Wraps the encodings library's DPI and report-rate functions for the scene. It turns the
 * library's containers into QVariant lists of ints and the scene's loose values into numbers. Each
 * method forwards to one library call. menuLength, menuEntries and stageCount add scanning,
 * padding or a fallback of their own.
 */
#include "dpi_codes.h"

#include "encodings.h"

#include <algorithm>

namespace enc = r8::encodings;

namespace {

template <typename Container> QVariantList variants(const Container& values)
{
    QVariantList out;
    out.reserve(qsizetype(values.size()));
    // Each element is passed as an int, whatever type the library stores it in.
    for (const auto& value : values)
        out.append(int(value));
    return out;
}

// A scene value as a number: numbers and number texts (the profile's) count; anything else is
// -1, which no menu holds, so a damaged stage is never taken for one that is off.
QList<int> numbers(const QVariantList& values)
{
    QList<int> out;
    out.reserve(values.size());
    for (const QVariant& value : values) {
        bool ok = false;
        const int number = value.toInt(&ok);
        // Example: "800" becomes 800, while "abc" or an empty variant becomes -1.
        out.append(ok ? number : -1);
    }
    return out;
}

} // namespace

int DpiCodes::off() const
{
    return enc::kDpiOff;
}

int DpiCodes::stages() const
{
    return enc::kDpiStages;
}

int DpiCodes::menuLength() const
{
    // The longest menu over all sensor types, recomputed on each call.
    qsizetype longest = 0;
    for (int type = 0; type < enc::kSensorTypes; ++type)
        longest = std::max(longest, enc::dpiMenuValues(type).size());
    return int(longest);
}

QVariantList DpiCodes::menuValues(int sensorType) const
{
    return variants(enc::dpiMenuValues(sensorType));
}

QVariantList DpiCodes::menuEntries(int sensorType) const
{
    QVariantList entries = menuValues(sensorType);
    // Pads with 0, the off value. Example: a five-entry menu with a longest menu of eight gets
    // three zeros; an unknown type gives only zeros.
    while (entries.size() < menuLength())
        entries.append(0);
    return entries;
}

QVariantList DpiCodes::defaultStages(int sensorType) const
{
    return variants(enc::dpiDefaultStages(sensorType));
}

int DpiCodes::encode(int sensorType, int value) const
{
    return enc::encodeDpi(sensorType, value);
}

int DpiCodes::decode(int sensorType, int code) const
{
    // Only the low byte reaches the library, so 0x1F4 is decoded as 0xF4.
    return enc::decodeDpi(sensorType, uchar(code & 0xFF));
}

QVariantList DpiCodes::encodeStages(int sensorType, const QVariantList& values) const
{
    return variants(enc::encodeDpiStages(sensorType, numbers(values)));
}

QVariantList DpiCodes::fitStages(int sensorType, const QVariantList& values) const
{
    return variants(enc::fitDpiStages(sensorType, numbers(values)));
}

int DpiCodes::stageCount(const QVariant& reported) const
{
    bool ok = false;
    const int count = reported.toInt(&ok);
    // A reported value that is not a number counts as 0 before the library maps it to a count.
    return enc::dpiStageCount(ok ? count : 0);
}

int DpiCodes::rateCell(int rateByte) const
{
    return enc::rateCell(rateByte);
}

int DpiCodes::rateByte(int cell) const
{
    return enc::rateByte(cell);
}
