#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The sensor page's DPI codes and report-rate cells, from the one encodings library.
class DpiCodes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The code of a stage that is off.
    Q_PROPERTY(int off READ off CONSTANT)
    Q_PROPERTY(int stages READ stages CONSTANT)
    // Entries of the longest value menu (off and every value of the sensor offering most).
    Q_PROPERTY(int menuLength READ menuLength CONSTANT)

public:
    using QObject::QObject;

    int off() const;
    int stages() const;
    int menuLength() const;

    // The values a stage of a sensor type may take, 0 (off) first; empty for an unknown type.
    Q_INVOKABLE QVariantList menuValues(int sensorType) const;
    // The same, padded with 0 to menuLength entries for the stage menu's fixed rows.
    Q_INVOKABLE QVariantList menuEntries(int sensorType) const;
    Q_INVOKABLE QVariantList defaultStages(int sensorType) const;
    Q_INVOKABLE int encode(int sensorType, int value) const;
    Q_INVOKABLE int decode(int sensorType, int code) const;
    // The eight codes of stage values as the scene holds them (numbers or number texts).
    Q_INVOKABLE QVariantList encodeStages(int sensorType, const QVariantList& values) const;
    // Stored stage values to show: kept when the type offers all eight, else its defaults.
    Q_INVOKABLE QVariantList fitStages(int sensorType, const QVariantList& values) const;
    // The stage count the mouse reported as the page shows it; no number is the full eight.
    Q_INVOKABLE int stageCount(const QVariant& reported) const;
    // The rate cell (0 125 Hz ... 3 1000 Hz) of a rate byte, and the byte of a cell.
    Q_INVOKABLE int rateCell(int rateByte) const;
    Q_INVOKABLE int rateByte(int cell) const;
};
