// The companion keyboard's operations of the bridge. They record what they send in the
// keyboard's keys of the current profile whatever device is connected.
#include "bridge.h"

#include "bridge_values.h"
#include "hid_thread.h"

#include "languages.h"
#include "profile_keys.h"
#include "profiles.h"

#include <QCoreApplication>

using namespace r8::bridge;
namespace keys = r8::profile_keys;

namespace {

// Size of a keyboard macro block; macroBlock fits the encoded macro to exactly this many bytes
// before 11H sends it.
constexpr int kKeyboardMacroBlock = 192;
// 126 entries of 4 bytes cover bytes 0..503, leaving 504..511.
constexpr int kStoredKeyEntries = 126; // the last 8 bytes of the matrix are sent, not stored
// With this option, 12H records the picture in the profile and sends nothing.
constexpr uchar kPictureNotSent = 255;

// Looks the text up in the myQQuickView translation context.
QString tr(const char* text)
{
    return QCoreApplication::translate("myQQuickView", text);
}

} // namespace

void DeviceBridge::ui_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    hid.hid_03H_SetKeyboardoption(byte1, byte2, byte3, byte4);
}

void DeviceBridge::ui_04H_SetButtonSensitivity(uchar sens1, uchar sens2, uchar sens3, uchar sens4,
                                               uchar index)
{
    hid.hid_04H_SetButtonSensitivity(sens1, sens2, sens3, sens4, index);
}

void DeviceBridge::ui_07H_SetControlIndicatorLight(uchar effect, uchar frequenty)
{
    hid.hid_07H_SetControlIndicatorLight(effect, frequenty);
}

void DeviceBridge::ui_08H_SetLEDType(uchar option, uchar effect, uchar speed, uchar light,
                                     uchar color, uchar direction)
{
    // The option byte is not stored, so 88H reads back only effect, speed, light, color and
    // direction.
    profiles.setValue(keys::ledType, QVariantList{effect, speed, light, color, direction});
    hid.hid_08H_SetLEDType(option, effect, speed, light, color, direction);
}

void DeviceBridge::ui_09H_SetKeyboardMode(uchar mode)
{
    hid.hid_09H_SetKeyboardMode(mode);
}

void DeviceBridge::ui_0DH_SetKeyMatrix(const QVariantList& src512)
{
    // Each stored entry is one key's four elements; for example, key 3 takes elements 12..15, and
    // a short list stores 0 for missing ones.
    for (int k = 0; k < kStoredKeyEntries; ++k)
        profiles.setValue(keys::keydefine(k), slice(src512, 4 * k, 4));
    // toBlock zero-fills past the list's end, so the device always gets 512 bytes.
    auto matrix = toBlock<512>(src512);
    hid.hid_0DH_SetKeyMatrix(matrix.data());
}

void DeviceBridge::ui_0EH_SetKeyOnOff(const QVariantList& src21)
{
    auto flags = toBlock<21>(src21);
    hid.hid_0EH_SetKeyOnOff(flags.data());
}

void DeviceBridge::ui_11H_SetMacroKey(const QVariant& macroId, const QVariant& name)
{
    // The keyboard block has no play count written; the two messages are the caption and the text
    // shown when the macro is cut.
    MacroBlock block =
        macroBlock(name.toString(), kKeyboardMacroBlock, false, tr("%1").arg(languages.message(0)),
                   tr("%1").arg(languages.message(1)));
    // toByte keeps the low 8 bits, so an id of -1 is sent as 0xFF.
    hid.hid_11H_SetMacroKey(toByte(macroId), block.bytes.data());
}

void DeviceBridge::ui_12H_SetUserPicture(uchar index, uchar option, const QVariantList& src512)
{
    // Stored before the option check, so 92H can return a picture that was never sent.
    profiles.setValue(keys::userPicture(index), src512);
    if (option == kPictureNotSent)
        return;
    auto picture = toBlock<512>(src512);
    hid.hid_12H_SetUserPicture(index, option, picture.data());
}

void DeviceBridge::ui_13H_SetRecoveryData()
{
    hid.hid_13H_SetRecoveryData();
}

void DeviceBridge::ui_14H_SetColor(uchar index, uchar rValue, uchar gValue, uchar bValue)
{
    // Stored before sending, so 94H answers from the profile even without the device.
    profiles.setValue(keys::color(index), QVariantList{rValue, gValue, bValue});
    hid.hid_14H_SetColor(index, rValue, gValue, bValue);
}

QString DeviceBridge::ui_80H_GetFWVersion()
{
    // Starts empty; the result is whatever hid_80H_GetFWVersion writes into it.
    QString version;
    hid.hid_80H_GetFWVersion(version);
    return version;
}

QVariant DeviceBridge::ui_82H_GetCurrentProfile()
{
    // Starts at 0, so a read that writes nothing yields profile 0.
    uchar profile = 0;
    hid.hid_82H_GetCurrentProfile(profile);
    return int(profile);
}

QVariantList DeviceBridge::ui_83H_GetKeyboardoption()
{
    // Same bytes as the mouse's option read; zeros when the device does not answer.
    return fromBytes(readOptionBytes());
}

QVariantList DeviceBridge::ui_84H_GetButtonSensitivity()
{
    // Zero-initialised, so unwritten values come back as 0.
    std::array<uchar, 4> s{};
    hid.hid_84H_GetButtonSensitivity(s[0], s[1], s[2], s[3]);
    return fromBytes(s);
}

QVariantList DeviceBridge::ui_88H_GetLEDType()
{
    // Answers from the profile as ui_08H_SetLEDType stored it, not from the device.
    return profiles.list(keys::ledType);
}

QVariant DeviceBridge::ui_89H_GetKeyboardMode()
{
    uchar mode = 0;
    hid.hid_89H_GetKeyboardMode(mode);
    return int(mode);
}

QVariantList DeviceBridge::ui_8DH_GetKeyMatrix()
{
    // Reads all 512 bytes, including the trailing 8 that 0DH sends but does not store.
    std::array<uchar, 512> matrix{};
    hid.hid_8DH_GetKeyMatrix(matrix.data());
    return fromBytes(matrix);
}

QVariantList DeviceBridge::ui_8EH_GetKeyOnOff()
{
    std::array<uchar, 21> flags{};
    hid.hid_8EH_GetKeyOnOff(flags.data());
    return fromBytes(flags);
}

QVariantList DeviceBridge::ui_91H_GetMacroKey(uchar macroId)
{
    // Same size as kKeyboardMacroBlock, the block 11H writes.
    std::array<uchar, 192> block{};
    hid.hid_91H_GetMacroKey(macroId, block.data());
    return fromBytes(block);
}

QVariantList DeviceBridge::ui_92H_GetUserPicture(uchar index)
{
    return profiles.list(keys::userPicture(index));
}

QVariantList DeviceBridge::ui_94H_GetColor(uchar index)
{
    return profiles.list(keys::color(index));
}
