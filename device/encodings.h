#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "gun_presets.h"
#include "key_function_codes.h"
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
// The eight codes of a list of stage values; a missing stage is off.
std::array<uchar, kDpiStages> encodeDpiStages(int sensorType, const QList<int>& values);
// The stages to show for stored values: kept when all eight are in the type's menu, else the
// type's defaults (a value the sensor does not offer would switch its stage off when sent).
std::array<int, kDpiStages> fitDpiStages(int sensorType, const QList<int>& values);
// The number of stages the mouse said it uses, as the pages and r8ctl take it: 1..8 kept,
// any other count (a damaged answer) is the full eight.
int dpiStageCount(int reported);

// ---- report rate ----

// 1-based position of the lowest set bit among bits 0..7, 0 when none is set.
int logByte(int value);
// The cell of the rate group (0 125 Hz, 1 250 Hz, 2 500 Hz, 3 1000 Hz) that shows a rate byte.
int rateCell(int rateByte);
// The rate byte of a cell: 8, 4, 2, 1; a cell outside 0..3 counts as the nearest one.
int rateByte(int cell);
inline constexpr int kRateCells = 4;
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
// The effect the mouse is sent for an index: itself when known, else OFF (an index from a
// damaged profile must not reach the mouse as an effect it does not have).
int knownEffect(int effect);
// Which slider an effect listens to: brightness for STATIC, speed for BREATHING and NEON.
bool usesBrightness(int effect);
bool usesSpeed(int effect);
// option1 of the effect command for knownEffect(effect): OFF the brightness step itself,
// STATIC 1..10 by brightness, BREATHING 5..1 by speed (faster is smaller), NEON 1..30 by
// speed. Steps outside 0..7 count as the nearest end, so the byte always fits its effect.
int effectOption1(int effect, int brightnessStep, int speedStep);
// The brightness and speed steps that give an effect's option byte: the step whose byte it is
// (the first of several), else the nearest one. The step the effect does not use is its
// default. Returns {effect, brightness step, speed step}.
QList<int> effectSteps(int effect, int option1);

// ---- indicator colours (command 10H/90H, 24 bytes a table) ----

enum ColorTable { LightColors = 0, StageColors = 1, StageFixedColors = 2 };
inline constexpr int kColorStages = 8;
inline constexpr int kColorTableBytes = 24;
inline constexpr int kFixedColors = 8;

struct Rgb {
    uchar r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
// The light's fixed colours by number: red, green, blue, magenta, cyan, yellow, white, orange.
const std::array<Rgb, kFixedColors>& fixedColors();
// The block of a colour table as the mouse stores it. RGB tables (light, stages): eight
// stages of R, G, B, each value's low 8 bits. The fixed table: eight colour numbers two a
// byte, stage 2k in the low nibble of byte k, four bits of each kept. Missing values are 0.
std::array<uchar, kColorTableBytes> encodeColorTable(int table, const QList<int>& values);
// The values a stored block holds: 24 components, or the eight numbers of the fixed table.
QList<int> decodeColorTable(int table, const std::array<uchar, kColorTableBytes>& block);

} // namespace r8::encodings
