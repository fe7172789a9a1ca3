#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "key_function_codes.h"
#include "gun_presets.h"
#include "macro_steps.h"

#include <array>
#include <cstdint>

// The meaning of the bytes the mouse's pages and r8ctl send: DPI codes per sensor type, the
// report-rate byte, the lighting effects' option byte and the key-function codes. Pure
// functions without a device or a window, so every user of the values shares one definition.
namespace r8::encodings {

using uchar = unsigned char;

// ---- DPI ----

inline constexpr int kSensorTypes = 4; // 0 (3050), 1 (3320), 2 (5050), 3 (3325)
inline constexpr int kDpiStages = 8;
inline constexpr uchar kDpiOff = 0x80; // the code of a stage that is off

// The sensor model of a type ("3050" ...); empty for a type the pages do not know.
QString sensorModel(int sensorType);
// The values a stage may take, 0 (off) first; empty for an unknown type.
QList<int> dpiMenuValues(int sensorType);
// Stages 1..8 as the pages reset them; all 0 for an unknown type.
std::array<int, kDpiStages> dpiDefaultStages(int sensorType);
// The device code of a value; 0x80 (off) for 0, for a value the type does not offer and for
// every value of an unknown type.
uchar encodeDpi(int sensorType, int value);
// The value a code stands for: bit 7 off (0), bit 6 doubled, bits 0..5 the multiplier (250
// for types 0 and 1, 125 for type 2, m + 1 hundreds for type 3); 0 for an unknown type.
int decodeDpi(int sensorType, uchar code);

// ---- report rate ----

// 1-based position of the lowest set bit among bits 0..7, 0 when none is set.
int logByte(int value);
// The cell of the rate group (0 125 Hz, 1 250 Hz, 2 500 Hz, 3 1000 Hz) that shows a rate byte.
int rateCell(int rateByte);
// The rate byte of a cell: 8, 4, 2, 1.
int rateByte(int cell);
inline int cellHz(int cell)
{
    return 125 << cell;
}

// ---- lighting ----

enum Effect { Off = 0, Static = 1, Breathing = 2, Neon = 3 };
inline constexpr int kEffects = 4;
inline constexpr int kMaxStep = 7; // brightness and speed steps run 0..7
inline constexpr uchar kEffectOption2 = 2;
inline constexpr int kDefaultBrightnessStep = 7;
inline constexpr int kDefaultSpeedStep = 4;

// "off", "static", "breathing", "neon", by effect index.
const QStringList& effectNames();
// option1 of the effect command: OFF the brightness step itself, STATIC 1..10 by brightness,
// BREATHING 5..1 by speed (faster is smaller), NEON 1..30 by speed. -1 for another effect.
int effectOption1(int effect, int brightnessStep, int speedStep);

} // namespace r8::encodings
