#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <optional>

// What a key position of the mouse does, as the four bytes the mouse keeps for it, and back.
// Byte 0 is the kind of function; the meaning of bytes 1 to 3 depends on it. The key page,
// the bridge and r8ctl share these rules.
namespace r8::encodings {

using uchar = unsigned char;

enum KeyKind : uchar {
    KindKeyboardKey = 0x00, // also key combinations
    KindMouseButton = 0x01,
    KindMedia = 0x03,
    KindScroll = 0x04,
    KindDpi = 0x07,
    KindGunSwitch = 0x08,
    KindMacro = 0x09,
    KindRapidFire = 0x0A,  // also the triple click
    KindLedControl = 0x0B, // also entry 0 of the gun pages of the matrix
};
using KeyEntry = std::array<uchar, 4>;

inline constexpr int kKeyPositions = 16;
inline constexpr int kKeyMatrixBytes = 4 * kKeyPositions;
using KeyMatrix = std::array<KeyEntry, kKeyPositions>;

inline constexpr int kMacroSlots = 12; // device slots 0..11, written 1..12 in an entry
inline constexpr int kMacroModes = 3;  // a number of times, always repeat, while pressed
inline constexpr int kMaxMacroCount = 65535;
inline constexpr int kFireSpeedSteps = 7; // rapid-fire speed steps run 0 (slowest) .. 7
// The step written when a rapid-fire code is made while no step is chosen: the fastest one,
// which is also what too small a stored speed byte reads back as.
inline constexpr int kDefaultFireSpeedStep = 7;
inline constexpr int kDefaultFireCount = 10;
inline constexpr int kMaxFireCount = 255;
inline constexpr int kModifiers = 8; // L Ctrl, L Shift, L Alt, L Win, R Ctrl, R Shift, R Alt, R Win
inline constexpr int kGunSwitches = 3; // loop switch, two-gun loop, three-gun loop

// The categories of the key page's first list, in list order.
enum KeyCategory {
    CategoryNone = -1,
    CategoryKeyboard = 0,
    CategoryMouse = 1,
    CategoryMedia = 2,
    CategoryCombo = 3,
    CategoryMacro = 4,
    CategoryFire = 5,
    CategoryGun = 6,
};

struct MediaKey {
    const char* label;
    std::uint16_t usage; // consumer-page usage: low byte in entry byte 2, high in byte 3
};
// The media list in its order ("NEXT TRACK" 0x00B5 ... "WWW FAVORITES" 0x022A).
const std::array<MediaKey, 18>& mediaKeys();

struct MouseFunction {
    const char* label;
    KeyEntry code;
};
// The mouse list in its order: buttons, triple click, DPI +/-/switch, scroll up/down.
const std::array<MouseFunction, 11>& mouseFunctions();

// Button bytes of the rapid-fire button list (left, right, middle, backward, forward).
const std::array<uchar, 5>& fireButtonCodes();

inline constexpr KeyEntry kLeftButton{KindMouseButton, 0, 0xF0, 0};
inline constexpr KeyEntry kNoFunction{0, 0, 0, 0};

// The matrix the resets restore until the stored defaults are read.
const KeyMatrix& builtInKeyMatrix();

// What the page's controls show for four bytes. Every field is set: -1 for a list without a
// choice, 0 for a field without a key.
struct DecodedKey {
    int category = CategoryNone;
    int key = 0;           // keyboard
    int modifierIndex = 0; // combo: 0 none, k the modifier bit 1 << (k - 1)
    int key1 = 0;
    int key2 = 0;
    int mouseIndex = -1;
    int mediaIndex = -1;
    int macroSlot = -1; // device slot 0..11
    int macroMode = 0;
    int fireSource = 0; // 0 a mouse button, 1 a keyboard key
    int fireButtonIndex = -1;
    int fireKey = 0;
    int speedStep = -1;
    int fireCount = kDefaultFireCount;
    int gunIndex = -1;
};
DecodedKey decodeKeyEntry(const KeyEntry& entry);

// Encoders of the page's second-level choices. An index outside its list gives no entry.
KeyEntry keyboardCode(int usbCode);
std::optional<KeyEntry> mouseCode(int index);
std::optional<KeyEntry> mediaCode(int index);
// modifierIndex 0 (or outside 1..8) is no modifier; a key 0 is no key.
KeyEntry comboCode(int modifierIndex, int key1, int key2);
// Mode 0..2 and device slot 0..11.
std::optional<KeyEntry> macroCode(int mode, int slot);
// A button or key byte, a speed step (outside 0..7: the default step) and a count 0..255
// (clamped).
KeyEntry fireCode(int code, int speedStep, int count);
std::optional<KeyEntry> gunCode(int index);

// Rapid-fire speed byte of a slider step: (7 - step) * 35 + 10, 10 (fastest) to 255. A step
// outside 0..7 writes the default step.
int rapidFireSpeedValue(int step);
// The step a speed byte shows: values below 10 count as 10.
int rapidFireSpeedStep(int value);

// Byte 3 of a gun-switch entry on matrix pages 1..4 for its option byte (4 loop switch,
// 5 two-gun loop, 6 three-gun loop); nothing for another option.
std::optional<std::array<uchar, 4>> gunSwitchPageBytes(uchar option);

// A value read from a settings file (number or decimal text) as an integer.
std::optional<int> storedInt(const QVariant& value);
// Four stored values as an entry (each value's low 8 bits); the fallback when the list is
// short or holds no number.
KeyEntry entryFromList(const QVariantList& list, const KeyEntry& fallback);
// A stored 64-value matrix; each damaged position keeps its fallback.
KeyMatrix matrixFromList(const QVariantList& list, const KeyMatrix& fallback);
// The 64 bytes sent to the mouse, position 0 first.
std::array<uchar, kKeyMatrixBytes> matrixBytes(const KeyMatrix& matrix);

// Device macro slots (0..11) a position of the matrix plays, in position order.
QList<int> usedMacroSlots(const KeyMatrix& matrix);
// The lowest device slot not in used; -1 when all are taken.
int freeMacroSlot(const QList<int>& used);

// The key-position list from the product's layout names: the non-empty names of positions
// 0..15 in order and, for each entry, its position. Without names "KEY １" .. "KEY ９" name
// positions 0..8.
struct KeyPositions {
    QStringList names;
    QList<int> positions;
};
KeyPositions keyPositions(const QStringList& layoutNames);

} // namespace r8::encodings
