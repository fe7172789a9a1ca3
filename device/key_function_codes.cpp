/*
 * Translates 4-byte key-matrix entries between the device's byte form and the UI's categories and
 * list indexes, and turns stored settings into matrices. decodeKeyEntry dispatches on the kind
 * byte, entry[0], and fills a DecodedKey. The *Code functions build entries back from UI choices
 * and return nullopt for indexes out of range. Rapid-fire speed converts between a step and a byte
 * in both directions. Stored QVariant lists are parsed entry by entry, with each unparseable entry
 * replaced by a given fallback, and matrices are flattened to bytes.
 */
#include "key_function_codes.h"

#include <algorithm>
#include <cmath>

namespace r8::encodings {

namespace {

constexpr uchar kFirstButton = 0xF0;
// The five button codes, LEFT through FORWARD in mouseFunctions, also give the mouse row as code
// minus 0xF0.
constexpr uchar kLastButton = 0xF4;
constexpr int kTripleClickRow = 5;
constexpr int kFirstDpiRow = 6;    // DPI +, DPI -, DPI SWITCH: DPI bytes 1..3
constexpr int kFirstScrollRow = 9; // scroll up, scroll down: scroll bytes 1..2
// Gun-switch entries hold this value plus the gun index in byte 3; gunCode, decodeKeyEntry and
// gunSwitchPageBytes all rely on it.
constexpr int kFirstGunOption = 4;
constexpr int kMinSpeedByte = 10;
// speed byte = (kFireSpeedSteps − step) × 35 + 10, so the highest step gives 10 and each lower
// step adds 35.
constexpr int kSpeedByteStep = 35;

// 1-based position of the lowest set bit among bits 0..7, 0 when none is set.
int lowestBit(int value)
{
    // For example, 0x06 gives 2 and 0x80 gives 8; only the low 8 bits are examined.
    for (int bit = 0; bit < 8; ++bit) {
        if (value & (1 << bit))
            return bit + 1;
    }
    return 0;
}

} // namespace

const std::array<MediaKey, 18>& mediaKeys()
{
    // A key's position in this array is its media index in decodeKeyEntry and mediaCode. Usages
    // are stored in entry bytes 2 and 3, low byte first.
    static constexpr std::array<MediaKey, 18> keys{{
        {"NEXT TRACK", 0x00B5},
        {"PREVIOUS TRACK", 0x00B6},
        {"STOP", 0x00B7},
        {"PLAY / PAUSE", 0x00CD},
        {"MUTE", 0x00E2},
        {"VOLUME UP", 0x00E9},
        {"VOLUME DOWN", 0x00EA},
        {"MEDIA SELECT", 0x0183},
        {"MAIL", 0x018A},
        {"CALCULATOR", 0x0192},
        {"MY COMPUTER", 0x0194},
        {"WWW SEARCH", 0x0221},
        {"WWW HOME", 0x0223},
        {"WWW BACK", 0x0224},
        {"WWW FORWARD", 0x0225},
        {"WWW STOP", 0x0226},
        {"WWW REFRESH", 0x0227},
        {"WWW FAVORITES", 0x022A},
    }};
    return keys;
}

const std::array<MouseFunction, 11>& mouseFunctions()
{
    // Row order matters: rows 0..4 follow codes 0xF0..0xF4, and kTripleClickRow, kFirstDpiRow and
    // kFirstScrollRow index rows 5, 6..8 and 9..10.
    static constexpr std::array<MouseFunction, 11> functions{{
        {"LEFT", {KindMouseButton, 0, 0xF0, 0}},
        {"RIGHT", {KindMouseButton, 0, 0xF1, 0}},
        {"MIDDLE", {KindMouseButton, 0, 0xF2, 0}},
        {"BACKWARD", {KindMouseButton, 0, 0xF3, 0}},
        {"FORWARD", {KindMouseButton, 0, 0xF4, 0}},
        {"TRIPLE CLICK", {KindRapidFire, 0xF0, 0x21, 0x03}},
        {"DPI +", {KindDpi, 0, 1, 0}},
        {"DPI -", {KindDpi, 0, 2, 0}},
        {"DPI SWITCH", {KindDpi, 0, 3, 0}},
        {"SCROLL UP", {KindScroll, 0, 1, 0}},
        {"SCROLL DOWN", {KindScroll, 0, 2, 0}},
    }};
    return functions;
}

const std::array<uchar, 5>& fireButtonCodes()
{
    // A code's position here is the fireButtonIndex that decodeKeyEntry reports.
    static constexpr std::array<uchar, 5> codes{0xF0, 0xF1, 0xF2, 0xF3, 0xF4};
    return codes;
}

const KeyMatrix& builtInKeyMatrix()
{
    // A fixed matrix of 4-byte entries in the same kind-byte format that decodeKeyEntry reads.
    static constexpr KeyMatrix matrix{{
        {0x01, 0x00, 0xF0, 0x00},
        {0x01, 0x00, 0xF1, 0x00},
        {0x01, 0x00, 0xF2, 0x00},
        {0x01, 0x00, 0xF4, 0x00},
        {0x01, 0x00, 0xF3, 0x00},
        {0x07, 0x00, 0x03, 0x00},
        {0x0B, 0x00, 0x00, 0x00},
        {0x07, 0x00, 0x03, 0x00},
        {0x05, 0x00, 0x03, 0x00},
        {0x03, 0x00, 0x8A, 0x01},
        {0x03, 0x00, 0x23, 0x02},
        {0x03, 0x00, 0x94, 0x01},
        {0x00, 0x00, 0x00, 0x00},
        {0x00, 0x00, 0x00, 0x00},
        {0x04, 0x00, 0x01, 0x00},
        {0x04, 0x00, 0x02, 0x00},
    }};
    return matrix;
}

DecodedKey decodeKeyEntry(const KeyEntry& e)
{
    DecodedKey d;
    const int b1 = e[1], b2 = e[2], b3 = e[3];
    switch (e[0]) {
    case KindKeyboardKey:
        // A plain key has only byte 2 set; anything else, including all zeros, is a combo. For
        // example, {kind, 0x02, 0x04, 0} becomes a combo with modifierIndex 2.
        if (b1 == 0 && b2 != 0 && b3 == 0) {
            d.category = CategoryKeyboard;
            d.key = b2;
        } else {
            d.category = CategoryCombo;
            d.modifierIndex = lowestBit(b1);
            d.key1 = b2;
            d.key2 = b3;
        }
        break;
    case KindMouseButton:
        if (b1 == 0 && b2 != 0 && b3 == 0) {
            d.category = CategoryMouse;
            // A button code outside 0xF0..0xF4 keeps the mouse category with index -1; for
            // example, 0xF3 gives row 3.
            d.mouseIndex = b2 >= kFirstButton && b2 <= kLastButton ? b2 - kFirstButton : -1;
        }
        break;
    case KindMedia:
        if (b1 == 0 && b2 != 0) {
            d.category = CategoryMedia;
            const auto& keys = mediaKeys();
            for (std::size_t i = 0; i < keys.size(); ++i) {
                // The usage is b2 | b3 << 8: bytes 0xE9 and 0x00 give 0x00E9, which is index 5. A
                // usage not in the table leaves mediaIndex at its default.
                if (keys[i].usage == (b2 | (b3 << 8)))
                    d.mediaIndex = int(i);
            }
        }
        break;
    case KindScroll:
        d.category = CategoryMouse;
        // Byte 2 value 1 gives row 9 and value 2 gives row 10. Unlike the DPI case, bytes 1 and 3
        // are not checked.
        d.mouseIndex = b2 == 1 || b2 == 2 ? kFirstScrollRow + b2 - 1 : -1;
        break;
    case KindDpi:
        if (b1 == 0 && b3 == 0) {
            d.category = CategoryMouse;
            d.mouseIndex = b2 >= 1 && b2 <= 3 ? kFirstDpiRow + b2 - 1 : -1;
        }
        break;
    case KindMacro:
        d.category = CategoryMacro;
        // An unknown mode falls back to 0. The slot is stored 1-based in byte 2, so a byte of 3
        // gives slot 2 and a byte of 0 gives -1.
        d.macroMode = b1 < kMacroModes ? b1 : 0;
        d.macroSlot = b2 >= 1 && b2 <= kMacroSlots ? b2 - 1 : -1;
        break;
    case KindRapidFire: {
        // An entry equal, byte for byte, to the TRIPLE CLICK row decodes as that mouse row rather
        // than as a fire setting.
        if (e == mouseFunctions()[kTripleClickRow].code) {
            d.category = CategoryMouse;
            d.mouseIndex = kTripleClickRow;
            break;
        }
        d.category = CategoryFire;
        const auto& buttons = fireButtonCodes();
        // A byte 1 that matches a button code gives source 0 with that button's index; any other
        // value gives source 1, and byte 1 is kept as fireKey.
        const auto button = std::find(buttons.begin(), buttons.end(), uchar(b1));
        if (button != buttons.end()) {
            d.fireSource = 0;
            d.fireButtonIndex = int(button - buttons.begin());
        } else {
            d.fireSource = 1;
            d.fireKey = b1;
        }
        // For example, a speed byte of 33 decodes to step kFireSpeedSteps − 1.
        d.speedStep = rapidFireSpeedStep(b2);
        d.fireCount = b3;
        break;
    }
    case KindLedControl:
        if (b1 == 0 && b2 == 0 && b3 == 0)
            d.category = CategoryGun;
        break;
    case KindGunSwitch:
        // The mouse reads the loop from byte 3 alone (see gunSwitchPageBytes).
        d.category = CategoryGun;
        // The index is byte 3 minus 4 when it lies within kGunSwitches; otherwise it is -1.
        d.gunIndex = b3 >= kFirstGunOption && b3 < kFirstGunOption + kGunSwitches
                         ? b3 - kFirstGunOption
                         : -1;
        break;
    default:
        break;
    }
    return d;
}

KeyEntry keyboardCode(int usbCode)
{
    // Only the low byte of the code is kept, so 0x104 is stored as 0x04.
    return {KindKeyboardKey, 0, uchar(usbCode & 0xFF), 0};
}

std::optional<KeyEntry> mouseCode(int index)
{
    if (index < 0 || index >= int(mouseFunctions().size()))
        return std::nullopt;
    return mouseFunctions()[std::size_t(index)].code;
}

std::optional<KeyEntry> mediaCode(int index)
{
    if (index < 0 || index >= int(mediaKeys().size()))
        return std::nullopt;
    const std::uint16_t usage = mediaKeys()[std::size_t(index)].usage;
    // The usage is split low byte first: 0x0183 becomes bytes 0x83 and 0x01.
    return KeyEntry{KindMedia, 0, uchar(usage & 0xFF), uchar(usage >> 8)};
}

KeyEntry comboCode(int modifierIndex, int key1, int key2)
{
    // The modifier index is 1-based: index 3 sets bit 0x04, which lowestBit turns back into 3. An
    // index of 0 or out of range sets no bit.
    const int bit = modifierIndex > 0 && modifierIndex <= kModifiers ? 1 << (modifierIndex - 1) : 0;
    return {KindKeyboardKey, uchar(bit), uchar(key1 & 0xFF), uchar(key2 & 0xFF)};
}

std::optional<KeyEntry> macroCode(int mode, int slot)
{
    if (mode < 0 || mode >= kMacroModes || slot < 0 || slot >= kMacroSlots)
        return std::nullopt;
    // The slot is stored plus one, so a byte-2 value of 0 never decodes as a slot.
    return KeyEntry{KindMacro, uchar(mode), uchar(slot + 1), 0};
}

KeyEntry fireCode(int code, int speedStep, int count)
{
    // The count is clamped to 0..kMaxFireCount, and an out-of-range step takes the default speed.
    return {KindRapidFire, uchar(code & 0xFF), uchar(rapidFireSpeedValue(speedStep)),
            uchar(std::clamp(count, 0, kMaxFireCount))};
}

std::optional<KeyEntry> gunCode(int index)
{
    if (index < 0 || index >= kGunSwitches)
        return std::nullopt;
    // Byte 2 is always 1 and byte 3 is the gun option (4 + index), which decodeKeyEntry reads
    // back.
    return KeyEntry{KindGunSwitch, 0, 1, uchar(kFirstGunOption + index)};
}

int rapidFireSpeedValue(int step)
{
    // A higher step gives a smaller byte: kFireSpeedSteps gives 10, and one step less gives 45.
    if (step < 0 || step > kFireSpeedSteps)
        step = kDefaultFireSpeedStep;
    return (kFireSpeedSteps - step) * kSpeedByteStep + kMinSpeedByte;
}

int rapidFireSpeedStep(int value)
{
    // Bytes below 10 count as 10, and the division rounds to the nearest step. For example, 33
    // gives above 23 and rounded (46 + 35) / 70 = 1, while 27 gives (34 + 35) / 70 = 0.
    const int above = std::max(value, kMinSpeedByte) - kMinSpeedByte;
    const int rounded = (2 * above + kSpeedByteStep) / (2 * kSpeedByteStep);
    // The clamp keeps any byte far above the scale at step 0.
    return std::clamp(kFireSpeedSteps - rounded, 0, kFireSpeedSteps);
}

std::optional<std::array<uchar, 4>> gunSwitchPageBytes(uchar option)
{
    // Only options 4, 5 and 6 have page bytes; any other option gives nullopt.
    switch (option) {
    case kFirstGunOption: // loop switch
        return std::array<uchar, 4>{1, 0, 0, 0};
    case kFirstGunOption + 1: // two-gun loop
        return std::array<uchar, 4>{0, 2, 1, 0};
    case kFirstGunOption + 2: // three-gun loop
        return std::array<uchar, 4>{0, 2, 3, 1};
    default:
        return std::nullopt;
    }
}

std::optional<int> storedInt(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        // Every integer type is read through toLongLong and then narrowed to int.
        return int(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        // For example, 2.9 becomes 2 and -2.9 becomes -2.
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::abs(d) > 2147483647.0)
            return std::nullopt;
        return int(d); // truncated toward zero
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        // QByteArray goes through toString. Parsing is decimal after trimming, so " 12 " gives 12
        // while "0x1F" gives nullopt.
        const int i = value.toString().trimmed().toInt(&ok, 10);
        return ok ? std::optional<int>(i) : std::nullopt;
    }
    default:
        // Other types, bool among them, count as no number.
        return std::nullopt;
    }
}

KeyEntry entryFromList(const QVariantList& list, const KeyEntry& fallback)
{
    // Fewer than four values, or any value that is not a number, replaces the whole entry with the
    // fallback.
    if (list.size() < 4)
        return fallback;
    KeyEntry entry{};
    for (int i = 0; i < 4; ++i) {
        const auto v = storedInt(list.at(i));
        if (!v)
            return fallback;
        // Only the low byte of each value is kept, so 300 becomes 44 and -1 becomes 255.
        entry[std::size_t(i)] = uchar(*v & 0xFF);
    }
    return entry;
}

KeyMatrix matrixFromList(const QVariantList& list, const KeyMatrix& fallback)
{
    KeyMatrix matrix = fallback;
    // A short list keeps the whole fallback. Otherwise position p reads values 4p..4p+3, and a bad
    // position falls back to its own fallback entry alone.
    if (list.size() < kKeyMatrixBytes)
        return matrix;
    for (int p = 0; p < kKeyPositions; ++p)
        matrix[std::size_t(p)] = entryFromList(list.mid(4 * p, 4), fallback[std::size_t(p)]);
    return matrix;
}

std::array<uchar, kKeyMatrixBytes> matrixBytes(const KeyMatrix& matrix)
{
    std::array<uchar, kKeyMatrixBytes> bytes{};
    // Entry p occupies bytes 4p..4p+3 of the flat array.
    for (std::size_t p = 0; p < matrix.size(); ++p)
        std::copy(matrix[p].begin(), matrix[p].end(), bytes.begin() + 4 * p);
    return bytes;
}

QList<int> usedMacroSlots(const KeyMatrix& matrix)
{
    QList<int> used;
    for (const KeyEntry& e : matrix) {
        // Only macro entries with byte 3 zero and a slot byte in range count. The list is 0-based,
        // holds no duplicates and keeps the order of first appearance.
        if (e[0] == KindMacro && e[3] == 0 && e[2] >= 1 && e[2] <= kMacroSlots &&
            !used.contains(e[2] - 1))
            used << e[2] - 1;
    }
    return used;
}

int freeMacroSlot(const QList<int>& used)
{
    // Returns the lowest slot not in the list, or -1 when every slot is taken.
    for (int slot = 0; slot < kMacroSlots; ++slot) {
        if (!used.contains(slot))
            return slot;
    }
    return -1;
}

KeyPositions keyPositions(const QStringList& layoutNames)
{
    KeyPositions out;
    if (layoutNames.isEmpty()) {
        // Full-width digits, as the product's own names are written.
        for (int p = 0; p < 9; ++p) {
            out.names << QStringLiteral("KEY ") + QChar(0xFF11 + p);
            out.positions << p;
        }
        return out;
    }
    for (int p = 0; p < kKeyPositions && p < layoutNames.size(); ++p) {
        // An empty name skips its position but keeps the indexes of the others, so names and
        // positions stay paired.
        if (layoutNames.at(p).isEmpty())
            continue;
        out.names << layoutNames.at(p);
        out.positions << p;
    }
    return out;
}

} // namespace r8::encodings
