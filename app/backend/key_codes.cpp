/*
 * Converts between the encodings library's four-byte key entries and the scene's QList<int> and
 * QVariantMap. Each static method forwards to one library function. decode, fireButtonCode and
 * isLeftButton add their own handling of lists or indexes that do not fit.
 */
#include "key_codes.h"

#include "key_function_codes.h"

namespace enc = r8::encodings;

namespace {

// Copies the entry's four bytes in order.
QList<int> listOf(const enc::KeyEntry& entry)
{
    return {entry[0], entry[1], entry[2], entry[3]};
}

QList<int> listOf(const std::optional<enc::KeyEntry>& entry)
{
    // A missing entry becomes an empty list, which no real four-byte code equals.
    return entry ? listOf(*entry) : QList<int>{};
}

} // namespace

int KeyCodes::macroSlots()
{
    return enc::kMacroSlots;
}

int KeyCodes::maxMacroCount()
{
    return enc::kMaxMacroCount;
}

int KeyCodes::fireSpeedSteps()
{
    return enc::kFireSpeedSteps;
}

int KeyCodes::defaultFireSpeedStep()
{
    return enc::kDefaultFireSpeedStep;
}

int KeyCodes::defaultFireCount()
{
    return enc::kDefaultFireCount;
}

int KeyCodes::maxFireCount()
{
    return enc::kMaxFireCount;
}

QVariantMap KeyCodes::decode(const QList<int>& bytes)
{
    enc::DecodedKey d;
    // A list of any other length yields the fields of a default-constructed DecodedKey.
    if (bytes.size() == 4)
        d = enc::decodeKeyEntry(
            enc::entryFromList({bytes[0], bytes[1], bytes[2], bytes[3]}, enc::kNoFunction));
    return {{QStringLiteral("category"), d.category},
            {QStringLiteral("key"), d.key},
            {QStringLiteral("modifierIndex"), d.modifierIndex},
            {QStringLiteral("key1"), d.key1},
            {QStringLiteral("key2"), d.key2},
            {QStringLiteral("mouseIndex"), d.mouseIndex},
            {QStringLiteral("mediaIndex"), d.mediaIndex},
            {QStringLiteral("macroSlot"), d.macroSlot},
            {QStringLiteral("macroMode"), d.macroMode},
            {QStringLiteral("fireSource"), d.fireSource},
            {QStringLiteral("fireButtonIndex"), d.fireButtonIndex},
            {QStringLiteral("fireKey"), d.fireKey},
            {QStringLiteral("speedStep"), d.speedStep},
            {QStringLiteral("fireCount"), d.fireCount},
            {QStringLiteral("gunIndex"), d.gunIndex}};
}

QList<int> KeyCodes::keyboardCode(int usbCode)
{
    return listOf(enc::keyboardCode(usbCode));
}

QList<int> KeyCodes::mouseCode(int index)
{
    return listOf(enc::mouseCode(index));
}

QList<int> KeyCodes::mediaCode(int index)
{
    return listOf(enc::mediaCode(index));
}

QList<int> KeyCodes::comboCode(int modifierIndex, int key1, int key2)
{
    return listOf(enc::comboCode(modifierIndex, key1, key2));
}

QList<int> KeyCodes::macroCode(int mode, int slot)
{
    return listOf(enc::macroCode(mode, slot));
}

QList<int> KeyCodes::fireCode(int code, int speedStep, int count)
{
    return listOf(enc::fireCode(code, speedStep, count));
}

QList<int> KeyCodes::gunCode(int index)
{
    return listOf(enc::gunCode(index));
}

int KeyCodes::fireButtonCode(int index)
{
    const auto& codes = enc::fireButtonCodes();
    // An index outside the table gives 0. For example, -1 or the table's size both return 0.
    return index >= 0 && index < int(codes.size()) ? codes[std::size_t(index)] : 0;
}

int KeyCodes::speedValue(int step)
{
    return enc::rapidFireSpeedValue(step);
}

int KeyCodes::speedStep(int value)
{
    return enc::rapidFireSpeedStep(value);
}

bool KeyCodes::isLeftButton(const QList<int>& bytes)
{
    // All four bytes are compared, so a list of any other length never matches.
    return bytes == listOf(enc::kLeftButton);
}

QVariantMap KeyCodes::keyPositions(const QStringList& layoutNames)
{
    const enc::KeyPositions keys = enc::keyPositions(layoutNames);
    // fromValue wraps the library's mapping so QML receives it as one value alongside the names.
    return {{QStringLiteral("names"), keys.names},
            {QStringLiteral("mapping"), QVariant::fromValue(keys.positions)}};
}
