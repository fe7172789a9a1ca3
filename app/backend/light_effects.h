#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The lighting page's effects and the option byte each sends, and the light's fixed colours,
// from the one encodings library.
class LightEffects : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int count READ count CONSTANT)
    // The effect command's second option, the same for every effect.
    Q_PROPERTY(int option2 READ option2 CONSTANT)
    // The scene's string of each effect's label, in effect order; OFF takes the plain "OFF".
    Q_PROPERTY(QVariantList labelStrings READ labelStrings CONSTANT)
    // The labels before a language is loaded.
    Q_PROPERTY(QStringList builtInLabels READ builtInLabels CONSTANT)
    Q_PROPERTY(int fixedColorCount READ fixedColorCount CONSTANT)
    // The fixed colours as one list of 24 numbers, R, G, B by colour number.
    Q_PROPERTY(QVariantList fixedColorsFlat READ fixedColorsFlat CONSTANT)

public:
    enum Effect { Off = 0, Static = 1, Breathing = 2, Neon = 3 };
    Q_ENUM(Effect)

    using QObject::QObject;

    int count() const;
    int option2() const;
    QVariantList labelStrings() const;
    QStringList builtInLabels() const;
    int fixedColorCount() const;
    QVariantList fixedColorsFlat() const;

    // The effect sent for an index: itself when the mouse has it, else OFF.
    Q_INVOKABLE int knownEffect(int effect) const;
    Q_INVOKABLE bool usesBrightness(int effect) const;
    Q_INVOKABLE bool usesSpeed(int effect) const;
    // The effect command's first option from the sliders' steps.
    Q_INVOKABLE int option1(int effect, int brightnessStep, int speedStep) const;
    // A fixed colour by number; a number outside them is the nearest one.
    Q_INVOKABLE QColor fixedColor(int id) const;
};
