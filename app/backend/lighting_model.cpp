/*
 * Keeps the lighting effect and its two slider steps normalised, and computes the effect command's
 * option from them. Each setter, load and reset funnel through set, which maps the effect to a
 * known one, clamps the steps, and emits choiceChanged only when a value really changes.
 */
#include "lighting_model.h"

#include "encodings.h"

#include <algorithm>

namespace enc = r8::encodings;

namespace {

// Clamps a slider step to 0..kMaxStep, so 9 becomes kMaxStep and -2 becomes 0.
int step(int value)
{
    return std::clamp(value, 0, enc::kMaxStep);
}

} // namespace

bool LightingModel::usesBrightness() const
{
    return enc::usesBrightness(effect_);
}

bool LightingModel::usesSpeed() const
{
    return enc::usesSpeed(effect_);
}

int LightingModel::option1() const
{
    return enc::effectOption1(effect_, brightness_, speed_);
}

int LightingModel::option2() const
{
    return enc::kEffectOption2;
}

QVariantList LightingModel::configs() const
{
    return {effect_, brightness_, speed_};
}

// The setters pass the other two current values through set, so they are normalised together.
void LightingModel::setEffect(int effect)
{
    set(effect, brightness_, speed_);
}

void LightingModel::setBrightnessStep(int value)
{
    set(effect_, value, speed_);
}

void LightingModel::setSpeedStep(int value)
{
    set(effect_, brightness_, value);
}

bool LightingModel::load(const QVariantList& configs)
{
    if (configs.size() != 3)
        return false;
    // ok is reused, so each of the three fields is checked by its own conversion.
    bool ok = false;
    const int effect = configs.at(0).toInt(&ok);
    // A non-numeric effect becomes -1, which knownEffect then replaces.
    const int known = ok ? effect : -1;
    const int brightness = configs.at(1).toInt(&ok);
    const int newBrightness = ok ? brightness : brightness_;
    const int speed = configs.at(2).toInt(&ok);
    set(known, newBrightness, ok ? speed : speed_);
    return true;
}

void LightingModel::reset()
{
    set(enc::Breathing, enc::kMaxStep, enc::kMaxStep);
}

void LightingModel::set(int effect, int brightness, int speed)
{
    // The comparison uses the normalised values, so writing 12 while the step is already kMaxStep
    // emits nothing.
    const int e = enc::knownEffect(effect), b = step(brightness), s = step(speed);
    if (e == effect_ && b == brightness_ && s == speed_)
        return;
    effect_ = e;
    brightness_ = b;
    speed_ = s;
    emit choiceChanged();
}
