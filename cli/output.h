#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// How r8ctl shows what it read: JSON a person can read, and the device's values in the units
// the pages show.
namespace r8::cli {

QJsonArray jsonArray(const QList<int>& values);
// Indented JSON with each list of numbers on one line, as a person reads a dump.
QString jsonText(const QJsonObject& json);
// Hz of a report-rate byte, as the pages' rate cells show it.
int rateHz(int rateByte);
// "off", "static", "breathing", "neon"; "unknown" for another effect number.
QString effectName(int effect);
// The DPI values of stage codes for a sensor type.
QList<int> dpiValues(int sensorType, const QList<int>& codes);

} // namespace r8::cli
