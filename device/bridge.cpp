// The mouse's operations of the bridge, and the three that serve both devices.
#include "bridge.h"

#include <QDebug>

#include "bridge_key_matrix.h"
#include "bridge_values.h"
#include "encodings.h"
#include "hid_thread.h"

#include "gun_store.h"
#include "languages.h"
#include "macro_encoder.h"
#include "macro_library.h"
#include "profile_keys.h"
#include "profiles.h"
#include "user_prompts.h"

#include <QCoreApplication>

using namespace r8::bridge;
namespace keys = r8::profile_keys;
namespace enc = r8::encodings;

namespace {

// The curDid() value for the mouse; kKeyboard below is the value for the keyboard.
constexpr int kMouse = 1;
constexpr int kKeyboard = 0;
constexpr int kMouseMacroBlock = 128;
// Bit in the mouse's option1 byte that holds the scroll direction.
constexpr uchar kScrollSwapBit = 0x40;
// Bit in the fourth option byte that switches the press gun on.
constexpr uchar kPressGunEnableBit = 0x08;

// Translations are looked up under the "myQQuickView" context.
QString tr(const char* text)
{
    return QCoreApplication::translate("myQQuickView", text);
}

} // namespace

DeviceBridge::DeviceBridge(Hid_Thread& hid, r8::Profiles& profiles, r8::MacroLibrary& macros,
                           r8::GunStore& guns, r8::Languages& languages, r8::UserPrompts& prompts)
    : hid(hid), profiles(profiles), macros(macros), guns(guns), languages(languages),
      prompts(prompts), settings(hid, &profiles)
{
    // Lets settings fetch the gun data of the three fire keys when it sends a key matrix.
    settings.selectedGuns = [this] { return selectedGuns(); };
    // A saved macro that occupies a device slot goes to the device again.
    macros.setResend([this](int curDid, int macroId, const QString& name) {
        // The mouse and the keyboard take different set commands; any other device value is
        // ignored.
        if (curDid == kMouse)
            ui_13H_SetMacroKey(macroId, name);
        else if (curDid == kKeyboard)
            ui_11H_SetMacroKey(macroId, name);
    });
}

DeviceBridge::~DeviceBridge()
{
    // The resend callback captures this, so it is cleared here; otherwise the library could call
    // into a destroyed bridge.
    macros.setResend({});
}

QVariant DeviceBridge::profileByte(const QString& key) const
{
    // The low byte of the stored value, with 0 for a missing key: a stored 300 gives 44.
    return int(profiles.value(key, 0).toInt() & 0xFF);
}

MacroBlock DeviceBridge::macroBlock(const QString& name, int blockSize, bool withPlayCount,
                                    const QString& cutCaption, const QString& cutText)
{
    MacroBlock block = libraryMacroBlock(macros, name, blockSize, withPlayCount, hid.curDid());
    if (block.cut)
        prompts.warning(cutCaption, cutText);
    return block;
}

void DeviceBridge::ui_01H_SetReportRate(uchar rate)
{
    // The mouse's rate goes through settings together with the current profile; the keyboard gets
    // the raw command directly.
    if (hid.curDid() == kMouse)
        settings.setReportRate(rate);
    else
        hid.hid_01H_SetReportRate(rate);
}

QVariant DeviceBridge::ui_81H_GetReportRate()
{
    // The keyboard is asked directly, while the mouse's rate is read from the current profile, not
    // from the device.
    switch (hid.curDid()) {
    case kKeyboard: {
        uchar rate = 0;
        hid.hid_81H_GetReportRate(rate);
        return int(rate);
    }
    case kMouse:
        return profileByte(keys::reportRate);
    default:
        return 0;
    }
}

void DeviceBridge::ui_02H_SetCurrentProfile(int profile)
{
    // When the profile store refuses the change, nothing else happens.
    if (!profiles.setCurrentProfile(profile))
        return;
    // The mouse is sent nothing: its pages are applied from the new profile by the user.
    if (hid.curDid() == kKeyboard)
        hid.hid_02H_SetCurrentProfile(uchar(profile));
}

void DeviceBridge::setScrollPinSwap(bool isSwap)
{
    // The profile keeps the choice even when the device write below is skipped.
    profiles.setValue(keys::scrollSwap, isSwap);
    uchar type = 0, option1 = 0, option2 = 0, rate = 0;
    // Without the device's current options the write would reset them (and the report rate)
    // to zero, so nothing is written when they could not be read.
    if (!hid.readFunctionOption(type, option1, option2) || !hid.readReportRate(rate)) {
        return;
    }
    // Only bit 0x40 changes: 0x05 becomes 0x45 when swapping, and 0x45 becomes 0x05 when not.
    option1 = uchar((option1 & ~kScrollSwapBit) | (isSwap ? kScrollSwapBit : 0));
    // The rate that was read is passed back, so it stays as the device had it.
    settings.setOptionBytes({type, rate, option1, option2}, QStringLiteral("scroll direction"));
}

QVariant DeviceBridge::getSensorType()
{
    uchar type = 0, option1 = 0, option2 = 0;
    // The flag is kept for ui_11H_SetDPISet, which then does not send a stage count. The scene
    // receives -1.
    sensorUnknown = !hid.readFunctionOption(type, option1, option2);
    return sensorUnknown ? -1 : int(type);
}

bool DeviceBridge::chkIsLogoLedWork()
{
    uchar option1 = 0, option2 = 0, option3 = 0;
    // The logo LED counts as working only when the read succeeds and its first option byte is 0.
    return hid.hid_87H_GetLEDInstructFunction(0, option1, option2, option3) && option1 == 0;
}

void DeviceBridge::ui_0BH_SetCurrentDPIStage(uchar dpiStage)
{
    settings.setDpiStage(dpiStage);
}

QVariant DeviceBridge::ui_8BH_GetCurrentDPIStage()
{
    return profileByte(keys::stage);
}

void DeviceBridge::ui_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2,
                                          const QVariantList& configs)
{
    settings.setLedEffect(effect, option1, option2, configs);
}

QVariantList DeviceBridge::ui_8DH_GetRGBLedEffect()
{
    return unsignedList(profiles.list(keys::ledEffect));
}

void DeviceBridge::ui_10H_SetLED8StageColor(uchar type, const QVariantList& src24)
{
    QList<int> values;
    values.reserve(src24.size());
    for (const QVariant& value : src24)
        values << value.toInt();
    settings.setColorTable(type, values);
}

QVariantList DeviceBridge::ui_90H_GetLED8StageColor(uchar type)
{
    return unsignedList(profiles.list(keys::colorType(type)));
}

void DeviceBridge::ui_11H_SetDPISet(uchar dpiStage, const QVariantList& src8,
                                    const QVariantList& valueForIndex)
{
    const auto codes = toBlock<8>(src8);
    // With the sensor or the stage count unknown, setDpiSet gets no stage count, and the warning
    // says the stages are not sent.
    if (sensorUnknown || dpiStagesUnknown) {
        qWarning().noquote() << "DPI stages not sent: the mouse did not say its"
                             << (sensorUnknown ? "sensor" : "number of DPI stages");
        settings.setDpiSet(std::nullopt, codes, valueForIndex);
        return;
    }
    // A count read from the mouse takes precedence over the scene's dpiStage.
    settings.setDpiSet(dpiStagesRead.value_or(dpiStage), codes, valueForIndex);
}

QVariantList DeviceBridge::ui_91H_GetDPISet()
{
    return profiles.list(keys::dpi);
}

uchar DeviceBridge::ui_91H_SyncDPI()
{
    uchar dpiMAXStage = 0;
    std::array<uchar, 8> codes{};
    if (hid.hid_91H_GetDPISet(dpiMAXStage, codes.data())) {
        dpiStagesRead = dpiMAXStage;
        dpiStagesUnknown = false;
        return dpiMAXStage;
    }
    // Shown as the full eight until the mouse answers; never sent as its count.
    dpiStagesUnknown = !dpiStagesRead.has_value();
    return dpiStagesRead.value_or(uchar(enc::kDpiStages));
}

void DeviceBridge::ui_12H_SetKeyMatrix(const QVariantList& src64)
{
    // Recorded as the scene gives them (-1 stays -1); sent as their low 8 bits.
    QList<int> matrix;
    // Shorter lists are padded with 0 up to 64 entries; entries past 64 are ignored.
    for (int i = 0; i < 64; ++i)
        matrix << (i < src64.size() ? src64.at(i).toInt() : 0);
    settings.setKeyMatrix(matrix, selectedGuns());
}

std::array<QVariantList, 3> DeviceBridge::selectedGuns() const
{
    return {guns.getSelGundata(0), guns.getSelGundata(1), guns.getSelGundata(2)};
}

QVariantList DeviceBridge::ui_92H_GetKeyMatrix()
{
    std::array<uchar, 64> page{};
    hid.hid_92H_GetKeyMatrix(page.data());
    return fromBytes(page);
}

void DeviceBridge::ui_13H_SetMacroKey(const QVariant& macroId, const QVariant& name)
{
    // The block is built with a play count; if the library had to cut the macro to fit, a warning
    // is shown.
    MacroBlock block = macroBlock(name.toString(), kMouseMacroBlock, true, tr("MACRO"),
                                  tr("Out of memory,\nsome command line has been cut."));
    std::array<uchar, kMouseMacroBlock> bytes{};
    std::copy_n(block.bytes.begin(), kMouseMacroBlock, bytes.begin());
    settings.setMacroBlock(toByte(macroId), bytes);
}

QVariantList DeviceBridge::ui_93H_GetMacroKey(uchar macroId)
{
    std::array<uchar, 128> block{};
    hid.hid_93H_GetMacroKey(macroId, block.data());
    return fromBytes(block);
}

std::array<uchar, 4> DeviceBridge::readOptionBytes()
{
    std::array<uchar, 4> o{};
    hid.hid_83H_GetKeyboardoption(o[0], o[1], o[2], o[3]);
    return o;
}

void DeviceBridge::r8_0CH_SetPressGun(uchar a1, uchar a2, uchar a3, uchar a4, uchar a5, uchar a6)
{
    std::array<uchar, 4> o{};
    // The option bytes go back to the device and decide the sign of y: without them nothing
    // is sent, rather than zeros over the device's options.
    if (!hid.readKeyboardoption(o[0], o[1], o[2], o[3])) {
        return;
    }
    // Only bit 0x08 of the fourth option byte changes, and it follows whether a4 is nonzero.
    o[3] = a4 != 0 ? uchar(o[3] | kPressGunEnableBit) : uchar(o[3] & ~kPressGunEnableBit);
    // The mouse has no read command for 04H's values; its switch in 03H is read back.
    settings.setOptionBytes(o, QStringLiteral("press gun"), false);
    // When the third option byte is nonzero, y is sent negated in 8 bits: a2 = 5 gives 251.
    const uchar y = o[2] != 0 ? uchar(-int(a2) & 0xFF) : a2;
    hid.hid_04H_SetButtonSensitivity(a5, a3, a1, y, a6);
}

bool DeviceBridge::getMsgAns_FoolProofing()
{
    const auto answer = prompts.confirm(
        tr("%1").arg(languages.message(4)), QStringLiteral("%1").arg(languages.message(5)),
        r8::PromptButton::Ok | r8::PromptButton::Cancel, r8::PromptButton::Cancel);
    // Only Ok counts as yes; Cancel is the default button.
    return answer == r8::PromptButton::Ok;
}
