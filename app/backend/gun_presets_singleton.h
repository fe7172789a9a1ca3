/*
 * Exposes the press-gun constants and two lookup functions of r8::encodings::gun to QML as the
 * GunPresets singleton. Each property is a constant member initialised from the library and read
 * through MEMBER with no getter. The two invokables pass their arguments to the library unchanged
 * and return its result.
 */
#pragma once

#include "gun_presets.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The press-gun encodings for the scene: ranges, presets and the built-in y tables.
class GunPresetsSingleton : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(GunPresets)
    QML_SINGLETON

    Q_PROPERTY(int games MEMBER games CONSTANT)
    Q_PROPERTY(int weaponCount MEMBER weaponCount CONSTANT)
    Q_PROPERTY(int fireKeys MEMBER fireKeys CONSTANT)
    Q_PROPERTY(int defaultValue1 MEMBER defaultValue1 CONSTANT)
    Q_PROPERTY(int defaultValue2 MEMBER defaultValue2 CONSTANT)
    Q_PROPERTY(int userValue MEMBER userValue CONSTANT)
    Q_PROPERTY(int yMax MEMBER yMax CONSTANT)
    Q_PROPERTY(int timesMax MEMBER timesMax CONSTANT)
    Q_PROPERTY(int byteMax MEMBER byteMax CONSTANT)
    Q_PROPERTY(int fireTimeMax MEMBER fireTimeMax CONSTANT)
    Q_PROPERTY(int firePeriodMin MEMBER firePeriodMin CONSTANT)
    Q_PROPERTY(int firePeriodMax MEMBER firePeriodMax CONSTANT)

public:
    using QObject::QObject;

    // Static as well as invokable, so C++ can call it without an instance while QML calls it on
    // the singleton.
    Q_INVOKABLE static int presetY(int preset, int game, int weapon)
    {
        return r8::encodings::gun::presetY(preset, game, weapon);
    }
    // Forwards y alone; every range check is the library's.
    Q_INVOKABLE static int timesLimit(int y) { return r8::encodings::gun::timesLimit(y); }

private:
    // Held as const int members because CONSTANT MEMBER properties read fields. Each instance
    // copies the library's values when it is constructed.
    const int games = r8::encodings::gun::kGames;
    const int weaponCount = r8::encodings::gun::kWeapons;
    const int fireKeys = r8::encodings::gun::kFireKeys;
    const int defaultValue1 = r8::encodings::gun::DefaultValue1;
    const int defaultValue2 = r8::encodings::gun::DefaultValue2;
    const int userValue = r8::encodings::gun::UserValue;
    const int yMax = r8::encodings::gun::kYMax;
    const int timesMax = r8::encodings::gun::kTimesMax;
    const int byteMax = r8::encodings::gun::kByteMax;
    const int fireTimeMax = r8::encodings::gun::kFireTimeMax;
    const int firePeriodMin = r8::encodings::gun::kFirePeriodMin;
    const int firePeriodMax = r8::encodings::gun::kFirePeriodMax;
};
