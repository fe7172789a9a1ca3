/*
 * Converts between the values a user sees and the bytes the mouse takes. DPI goes through a
 * per-sensor table looked up by dpiTable, and the report rate through single-bit bytes. Lighting
 * goes through an option byte computed from brightness or speed steps, and colour tables through
 * 24-byte blocks. Every function is stateless and its tables are function-local statics.
 * effectSteps inverts effectOption1 by trying every step and keeping the nearest byte.
 */
#include "encodings.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace r8::encodings {

namespace {

struct DpiTable {
    const char* model;
    // A unit of 0 is what sends decodeDpi to the hundreds rule.
    int unit; // value of multiplier 1 (type 3: m + 1 hundreds, marked by 0)
    std::array<int, 4> defaults;
    // encodeDpi needs an exact value match here, and dpiMenuValues lists the values in this order
    // after 0.
    QList<std::pair<int, uchar>> codes; // value -> code, in menu order
};

const DpiTable* dpiTable(int sensorType)
{
    static const std::array<DpiTable, kSensorTypes> tables{{
        {"3050",
         250,
         {500, 1000, 1500, 2000},
         {{250, 0x01},
          {500, 0x02},
          {750, 0x03},
          {1000, 0x04},
          {1250, 0x05},
          {1500, 0x06},
          {1750, 0x07},
          {2000, 0x08},
          {2500, 0x45},
          {3000, 0x46},
          {3500, 0x47},
          {4000, 0x48}}},
        {"3320",
         250,
         {1000, 2500, 3500, 7000},
         {{500, 0x02},
          {1000, 0x04},
          {1750, 0x07},
          {2000, 0x08},
          {2500, 0x0A},
          {3000, 0x0C},
          {3500, 0x0E},
          {4000, 0x48},
          {5000, 0x4A},
          {6000, 0x4C},
          {7000, 0x4E}}},
        {"5050",
         125,
         {500, 1000, 1500, 2500},
         {{250, 0x02},
          {500, 0x04},
          {750, 0x06},
          {1000, 0x08},
          {1250, 0x0A},
          {1500, 0x46},
          {1750, 0x47},
          {2000, 0x48},
          {2500, 0x4A},
          {2750, 0x4B}}},
        {"3325",
         0,
         {1000, 2000, 4000, 8000},
         {{600, 0x05},
          {800, 0x07},
          {1000, 0x09},
          {1200, 0x0B},
          {1600, 0x0F},
          {2000, 0x13},
          {2400, 0x17},
          {2800, 0x1B},
          {3200, 0x1F},
          {3600, 0x23},
          {4000, 0x27},
          {4500, 0x2C},
          {5000, 0x31},
          {6000, 0x5D},
          {7000, 0x62},
          {8000, 0x67},
          {10000, 0x71}}},
    }};
    // This bounds check is what makes every public function return its empty or off result for an
    // unknown type.
    if (sensorType < 0 || sensorType >= kSensorTypes)
        return nullptr;
    return &tables[std::size_t(sensorType)];
}

constexpr uchar kDpiDoubled = 0x40;
constexpr uchar kDpiMultiplier = 0x3F;

// a / b rounded to the nearest integer, for a >= 0 and b > 0.
int roundedDivision(int a, int b)
{
    // Adding b before halving rounds halves up: a=9, b=2 gives (18+2)/4 = 5.
    return (2 * a + b) / (2 * b);
}

} // namespace

QString sensorModel(int sensorType)
{
    const DpiTable* table = dpiTable(sensorType);
    return table ? QString::fromLatin1(table->model) : QString();
}

QList<int> dpiMenuValues(int sensorType)
{
    const DpiTable* table = dpiTable(sensorType);
    if (!table)
        return {};
    // 0 comes first and stands for off; it is never among the codes.
    QList<int> values{0};
    for (const auto& [value, code] : table->codes)
        values << value;
    return values;
}

std::array<int, kDpiStages> dpiDefaultStages(int sensorType)
{
    std::array<int, kDpiStages> stages{};
    if (const DpiTable* table = dpiTable(sensorType))
        std::copy(table->defaults.begin(), table->defaults.end(), stages.begin());
    return stages;
}

uchar encodeDpi(int sensorType, int value)
{
    const DpiTable* table = dpiTable(sensorType);
    if (!table)
        return kDpiOff;
    // A value missing from the list, including 0, falls through to off.
    for (const auto& [offered, code] : table->codes) {
        if (offered == value)
            return code;
    }
    return kDpiOff;
}

int decodeDpi(int sensorType, uchar code)
{
    const DpiTable* table = dpiTable(sensorType);
    // When the off bit is set, the other bits are not looked at.
    if (!table || (code & kDpiOff))
        return 0;
    const int m = code & kDpiMultiplier;
    // Worked example: with unit 125, multiplier 4 and bit 6 set, 4*125 = 500, doubled to 1000.
    // With unit 0, multiplier 9 gives (9+1)*100 = 1000.
    const int value = table->unit > 0 ? m * table->unit : (m + 1) * 100;
    return (code & kDpiDoubled) ? value * 2 : value;
}

std::array<uchar, kDpiStages> encodeDpiStages(int sensorType, const QList<int>& values)
{
    std::array<uchar, kDpiStages> codes{};
    for (int s = 0; s < kDpiStages; ++s)
        codes[std::size_t(s)] = encodeDpi(sensorType, values.value(s, 0));
    return codes;
}

std::array<int, kDpiStages> fitDpiStages(int sensorType, const QList<int>& values)
{
    const QList<int> menu = dpiMenuValues(sensorType);
    // Values past the eighth are ignored.
    if (values.size() < kDpiStages)
        return dpiDefaultStages(sensorType);
    std::array<int, kDpiStages> stages{};
    for (int s = 0; s < kDpiStages; ++s) {
        // A single value outside the menu resets all eight stages, not just that one. A stage of 0
        // is kept, because 0 is in the menu.
        if (!menu.contains(values.at(s)))
            return dpiDefaultStages(sensorType);
        stages[std::size_t(s)] = values.at(s);
    }
    return stages;
}

int dpiStageCount(int reported)
{
    return reported >= 1 && reported <= kDpiStages ? reported : kDpiStages;
}

int logByte(int value)
{
    // Only bits 0..7 are examined: 6 (binary 110) gives 2, and 256 gives 0.
    for (int bit = 0; bit < 8; ++bit) {
        if (value & (1 << bit))
            return bit + 1;
    }
    return 0;
}

int rateCell(int rateByte)
{
    // Byte 8 gives logByte 4 and cell 0, and byte 1 gives cell 3. Byte 0 gives 4 - 0, clamped to
    // cell 3, and byte 16 gives -1, clamped to cell 0.
    return std::clamp(4 - logByte(rateByte), 0, 3);
}

int rateByte(int cell)
{
    // Cell 0 gives 1<<3 = 8, and cell 3 gives 1.
    return 1 << (kRateCells - 1 - std::clamp(cell, 0, kRateCells - 1));
}

const QStringList& effectNames()
{
    static const QStringList names{QStringLiteral("off"), QStringLiteral("static"),
                                   QStringLiteral("breathing"), QStringLiteral("neon")};
    return names;
}

int knownEffect(int effect)
{
    return effect >= 0 && effect < kEffects ? effect : Off;
}

bool usesBrightness(int effect)
{
    return effect == Static;
}

bool usesSpeed(int effect)
{
    return effect == Breathing || effect == Neon;
}

int effectOption1(int effect, int brightnessStep, int speedStep)
{
    const int brightness = std::clamp(brightnessStep, 0, kMaxStep);
    const int speed = std::clamp(speedStep, 0, kMaxStep);
    switch (knownEffect(effect)) {
    case Static:
        // Static brightness 7: 1 + (126+7)/14 = 10; brightness 0 gives 1.
        return 1 + roundedDivision(brightness * 9, kMaxStep);
    case Breathing:
        // Breathing speed 0: 1 + (56+7)/14 = 5; speed 7 gives 1.
        return 1 + roundedDivision((kMaxStep - speed) * 4, kMaxStep);
    case Neon:
        // Neon speed 7: 1 + (406+7)/14 = 30.
        return 1 + roundedDivision(speed * 29, kMaxStep);
    default:
        // Off sends the clamped brightness step itself.
        return brightness;
    }
}

const std::array<Rgb, kFixedColors>& fixedColors()
{
    static constexpr std::array<Rgb, kFixedColors> colors{{
        {255, 0, 0},
        {0, 255, 0},
        {0, 0, 255},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 0},
        {255, 255, 255},
        {255, 127, 0},
    }};
    return colors;
}

std::array<uchar, kColorTableBytes> encodeColorTable(int table, const QList<int>& values)
{
    std::array<uchar, kColorTableBytes> block{};
    if (table == StageFixedColors) {
        // Only four of the 24 bytes are used and the rest stay zero. Values 3 and 5 for stages 0
        // and 1 give byte 0x53.
        for (int k = 0; k < kColorStages / 2; ++k) {
            const int low = values.value(2 * k, 0) & 0x0F;
            const int high = values.value(2 * k + 1, 0) & 0x0F;
            block[std::size_t(k)] = uchar(low | (high << 4));
        }
        return block;
    }
    // Values beyond the 24th are ignored.
    for (int i = 0; i < kColorTableBytes; ++i)
        block[std::size_t(i)] = uchar(values.value(i, 0) & 0xFF);
    return block;
}

QList<int> decodeColorTable(int table, const std::array<uchar, kColorTableBytes>& block)
{
    QList<int> values;
    if (table == StageFixedColors) {
        for (int k = 0; k < kColorStages / 2; ++k)
            values << (block[std::size_t(k)] & 0x0F) << (block[std::size_t(k)] >> 4);
        return values;
    }
    for (uchar b : block)
        values << b;
    return values;
}

QList<int> effectSteps(int effect, int option1)
{
    int brightness = kDefaultBrightnessStep;
    int speed = kDefaultSpeedStep;
    // Off and Static tune the brightness step, and every other effect tunes the speed step; the
    // step left alone keeps its default.
    int& step = effect == Off || effect == Static ? brightness : speed;
    int best = -1, bestDistance = 256;
    // The comparison is strict, so ties keep the lower step. Breathing option1 3: steps 3 and 4
    // both give 3, so step 3 is chosen.
    for (int s = 0; s <= kMaxStep; ++s) {
        const int byte = effectOption1(effect, s, s);
        const int distance = std::abs(byte - option1);
        if (distance < bestDistance) {
            best = s;
            bestDistance = distance;
        }
    }
    // best stays -1 only when every distance is 256 or more, for example option1 1000; the default
    // step is then kept.
    if (best >= 0)
        step = best;
    return {effect, brightness, speed};
}

} // namespace r8::encodings
