/*
 * Reads the mouse's settings from a profile's QSettings file into a MouseProfile. Each field goes
 * through numbers. It returns the values only when the key's list has the expected count and every
 * element is an integer in range; otherwise it writes a message into the error string that all
 * reads share. keyMatrix joins the sixteen key-definition entries into one 64-byte list.
 * readMouseProfile then adds checks on the effect number and the report rate.
 */
#include "mouse_profile.h"

#include "encodings.h"
#include "profile_keys.h"
#include "settings_values.h"

#include <QSettings>

namespace r8 {

namespace {

namespace keys = r8::profile_keys;

// Expected element count and inclusive value range of one setting.
struct Shape {
    int count;
    int min;
    int max;
    // A byte the window recorded as the scene held it: -1 is 0xFF.
    bool minusOneIsByte = false;
};

// The numbers stored under key when they have the shape; nullopt with `error` set otherwise,
// and nullopt with `error` empty when the key is missing.
std::optional<QList<int>> numbers(const QSettings& file, const QString& key, Shape shape,
                                  QString& error)
{
    if (!file.contains(key))
        return std::nullopt;
    const QVariantList stored = r8::readList(file, key);
    QList<int> values;
    // The size is checked first, but every element is still parsed; a wrong count only keeps ok
    // false.
    bool ok = stored.size() == shape.count;
    for (const QVariant& element : stored) {
        bool isNumber = false;
        // Elements are read as trimmed text, so " 12 " counts as 12, while "1.5" or "" fails.
        const int value = element.toString().trimmed().toInt(&isNumber);
        ok = ok && isNumber &&
             ((value >= shape.min && value <= shape.max) || (shape.minusOneIsByte && value == -1));
        values.append(value);
    }
    if (ok)
        return values;
    // The message gives the expected shape, for example "<key> must be 8 numbers 0-65535".
    error = shape.count == 1
                ? QStringLiteral("%1 must be a number %2-%3").arg(key).arg(shape.min).arg(shape.max)
                : QStringLiteral("%1 must be %2 numbers %3-%4")
                      .arg(key)
                      .arg(shape.count)
                      .arg(shape.min)
                      .arg(shape.max);
    return std::nullopt;
}

std::optional<int> number(const QSettings& file, const QString& key, Shape shape, QString& error)
{
    const auto values = numbers(file, key, shape, error);
    // A one-value shape yields its single element.
    return values ? std::optional<int>(values->constFirst()) : std::nullopt;
}

std::optional<QList<int>> keyMatrix(const QSettings& file, QString& error)
{
    QList<int> matrix;
    QStringList missing;
    // The loop stops at the first entry of a wrong shape, leaving that error in place.
    for (int k = 0; k < 16 && error.isEmpty(); ++k) {
        // The window records a byte the scene holds as -1 as it is: the mouse gets 0xFF.
        const auto entry = numbers(file, keys::keydefineR8(k), {4, 0, 255, true}, error);
        if (entry) {
            for (int value : *entry)
                matrix.append(value & 0xFF);
        } else if (error.isEmpty())
            missing.append(keys::keydefineR8(k));
    }
    // With all sixteen entries missing there is simply no key matrix and no error; with only some
    // missing, the missing keys are named as an error.
    if (!error.isEmpty() || missing.size() == 16)
        return std::nullopt;
    if (!missing.isEmpty()) {
        error = QStringLiteral("the key matrix lacks %1").arg(missing.join(QStringLiteral(", ")));
        return std::nullopt;
    }
    return matrix;
}

} // namespace

MouseProfile readMouseProfile(const QSettings& file, QString& error)
{
    MouseProfile s;
    s.keys = keyMatrix(file, error);
    s.dpi = numbers(file, keys::dpi, {8, 0, 65535}, error);
    s.stage = number(file, keys::stage, {1, 1, 8}, error);
    s.colors0 = numbers(file, keys::colorType(0), {24, 0, 255}, error);
    s.colors1 = numbers(file, keys::colorType(1), {24, 0, 255}, error);
    s.colors2 = numbers(file, keys::colorType(2), {8, 0, 7}, error);
    s.ledEffect = numbers(file, keys::ledEffect, {3, 0, r8::encodings::kMaxStep}, error);
    // The effect needs its own check because Shape gives one range to all three values, and the
    // effect must be below kEffects.
    if (s.ledEffect && s.ledEffect->constFirst() >= r8::encodings::kEffects)
        error = QStringLiteral("%1 names no effect (0-3)").arg(keys::ledEffect);
    s.reportRate = number(file, keys::reportRate, {1, 1, 8}, error);
    // A rate is kept only when mapping it to its cell and back gives the same number.
    if (s.reportRate &&
        r8::encodings::rateByte(r8::encodings::rateCell(*s.reportRate)) != *s.reportRate)
        error = QStringLiteral("%1 must be 1, 2, 4 or 8").arg(keys::reportRate);
    return s;
}

} // namespace r8
