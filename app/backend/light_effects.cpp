/*
 * Gives QML the lighting effects, their option bytes and the fixed colours, each value forwarded
 * from the encodings library.
 */
#include "light_effects.h"

#include "encodings.h"

#include <algorithm>

namespace enc = r8::encodings;

// Lets effect numbers pass between the QML enum and the library by a plain int cast.
static_assert(int(LightEffects::Neon) == int(enc::Neon) && int(LightEffects::Off) == int(enc::Off));

int LightEffects::count() const
{
    return enc::kEffects;
}

int LightEffects::option2() const
{
    return enc::kEffectOption2;
}

QVariantList LightEffects::labelStrings() const
{
    return {32, 13, 14, 20};
}

QStringList LightEffects::builtInLabels() const
{
    return {QStringLiteral("OFF"), QStringLiteral("STATIC"), QStringLiteral("BREATHING"),
            QStringLiteral("NEON")};
}

int LightEffects::fixedColorCount() const
{
    return enc::kFixedColors;
}

QVariantList LightEffects::fixedColorsFlat() const
{
    QVariantList out;
    // Three numbers per colour, so colour n is at indices 3n, 3n+1 and 3n+2.
    for (const auto& c : enc::fixedColors())
        out << int(c.r) << int(c.g) << int(c.b);
    return out;
}

int LightEffects::knownEffect(int effect) const
{
    return enc::knownEffect(effect);
}

bool LightEffects::usesBrightness(int effect) const
{
    return enc::usesBrightness(effect);
}

bool LightEffects::usesSpeed(int effect) const
{
    return enc::usesSpeed(effect);
}

int LightEffects::option1(int effect, int brightnessStep, int speedStep) const
{
    return enc::effectOption1(effect, brightnessStep, speedStep);
}

QColor LightEffects::fixedColor(int id) const
{
    // Out-of-range ids clamp: -3 gives colour 0, and a too-large id gives the last colour.
    const auto& c = enc::fixedColors()[std::size_t(std::clamp(id, 0, enc::kFixedColors - 1))];
    return QColor(c.r, c.g, c.b);
}
