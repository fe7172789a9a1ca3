#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The lighting page's choice: the effect and the two slider steps, read from the profile's
// stored configs and turned into the effect command's bytes. The page binds to it and forwards
// clicks; every value it holds is one the mouse has.
class LightingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int effect READ effect WRITE setEffect NOTIFY choiceChanged)
    Q_PROPERTY(int brightnessStep READ brightnessStep WRITE setBrightnessStep NOTIFY choiceChanged)
    Q_PROPERTY(int speedStep READ speedStep WRITE setSpeedStep NOTIFY choiceChanged)
    Q_PROPERTY(bool usesBrightness READ usesBrightness NOTIFY choiceChanged)
    Q_PROPERTY(bool usesSpeed READ usesSpeed NOTIFY choiceChanged)
    // The effect command's options for the current choice.
    Q_PROPERTY(int option1 READ option1 NOTIFY choiceChanged)
    Q_PROPERTY(int option2 READ option2 CONSTANT)
    // [effect, brightness step, speed step], as the profile keeps them.
    Q_PROPERTY(QVariantList configs READ configs NOTIFY choiceChanged)

public:
    using QObject::QObject;

    int effect() const { return effect_; }
    int brightnessStep() const { return brightness_; }
    int speedStep() const { return speed_; }
    bool usesBrightness() const;
    bool usesSpeed() const;
    int option1() const;
    int option2() const;
    QVariantList configs() const;

    // An effect the mouse does not have is OFF; steps past 0..7 are the nearest end.
    void setEffect(int effect);
    void setBrightnessStep(int step);
    void setSpeedStep(int step);

    // Takes stored configs: a list of three is shown (an effect that is no number or none
    // the mouse has is OFF; a step that is no number keeps the current one); any other
    // length changes nothing. True when the list was taken.
    Q_INVOKABLE bool load(const QVariantList& configs);
    // The page's defaults: BREATHING at the fastest speed, full brightness.
    Q_INVOKABLE void reset();

signals:
    void choiceChanged();

private:
    void set(int effect, int brightness, int speed);

    int effect_ = 0;
    int brightness_ = 7;
    int speed_ = 4;
};
