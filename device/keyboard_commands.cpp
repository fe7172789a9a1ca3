// The companion keyboard's command set: the same exchange as the mouse, with its own command
// numbers and larger data blocks (64-byte reports). Data-carrying commands put their slot or
// picture number in p1 and a count in p2.
#include "hid_thread.h"

namespace {

using Set = CommandExchange::SetCommand;
using r8::prefillFor;

//                                code  settle pause
constexpr Set kSetCurrentProfile{0x02, false, true};
constexpr Set kSetControlIndicatorLight{0x07, false, true};
constexpr Set kSetLEDType{0x08, true, false};
constexpr Set kSetKeyboardMode{0x09, true, false};
constexpr Set kSetKeyMatrix{0x0D, true, false};
constexpr Set kSetKeyOnOff{0x0E, true, false};
constexpr Set kSetMacroKey{0x11, true, false};
constexpr Set kSetUserPicture{0x12, true, false};
constexpr Set kSetRecoveryData{0x13, false, true};
constexpr Set kSetColor{0x14, false, true};

// The four lengths are the byte sizes of the buffers the callers pass in. The exchange moves each
// in 64-byte reports, so 512 is 8 reports and 192 is 3.
constexpr int kKeyMatrixLength = 512; // 128 keys of 4 bytes
constexpr int kKeyOnOffLength = 21;
constexpr int kMacroBlockLength = 192;
constexpr int kPictureLength = 512;

} // namespace

void Hid_Thread::hid_02H_SetCurrentProfile(uchar profile)
{
    exchange.set(kSetCurrentProfile, {profile});
}

void Hid_Thread::hid_07H_SetControlIndicatorLight(uchar effect, uchar frequenty)
{
    exchange.set(kSetControlIndicatorLight, {effect, frequenty});
}

void Hid_Thread::hid_08H_SetLEDType(uchar option, uchar effect, uchar speed, uchar light,
                                    uchar color, uchar direction)
{
    exchange.set(kSetLEDType, {option, effect, speed, light, color, direction});
}

void Hid_Thread::hid_09H_SetKeyboardMode(uchar mode)
{
    exchange.set(kSetKeyboardMode, {mode});
}

void Hid_Thread::hid_0DH_SetKeyMatrix(uchar* src512)
{
    // The 8 in p2 is the report count: 8 × 64 = 512 bytes.
    exchange.set(kSetKeyMatrix, {0, 0, 8}, src512, kKeyMatrixLength);
}

void Hid_Thread::hid_0EH_SetKeyOnOff(uchar* src21)
{
    // Here p2 carries the byte length 21, not a report count.
    exchange.set(kSetKeyOnOff, {0, 0, kKeyOnOffLength}, src21, kKeyOnOffLength);
}

void Hid_Thread::hid_11H_SetMacroKey(uchar macroId, uchar* src192)
{
    // p2 = 3 reports, 3 × 64 = 192 bytes.
    exchange.set(kSetMacroKey, {0, macroId, 3}, src192, kMacroBlockLength);
}

void Hid_Thread::hid_12H_SetUserPicture(uchar index, uchar option, uchar* src512)
{
    // The picture option goes in a fourth parameter, after the count of 8 reports.
    exchange.set(kSetUserPicture, {0, index, 8, option}, src512, kPictureLength);
}

void Hid_Thread::hid_13H_SetRecoveryData()
{
    exchange.set(kSetRecoveryData, {0xFF});
}

void Hid_Thread::hid_14H_SetColor(uchar index, uchar rValue, uchar gValue, uchar bValue)
{
    exchange.set(kSetColor, {0, index, rValue, gValue, bValue});
}

void Hid_Thread::hid_80H_GetFWVersion(QString& version)
{
    const auto a = exchange.get(0x80, {}, prefillFor(0x80));
    if (!a.taken) {
        return;
    }
    if (!a.ok) {
        version = QStringLiteral("unknown");
        return;
    }
    // Byte 2 is printed in hex with no padding and is not upper-cased; byte 3 is padded to two hex
    // digits and upper-cased. So 0x1 and 0x0a give "1.0A", and 0x1a and 0x05 give "1a.05". If the
    // exchange was not taken, version is left untouched.
    version = QString::number(a.ack[2], 16) + QLatin1Char('.') +
              QStringLiteral("%1").arg(a.ack[3], 2, 16, QLatin1Char('0')).toUpper();
}

void Hid_Thread::hid_82H_GetCurrentProfile(uchar& profile)
{
    // The pre-fill puts the caller's current value at offset 2, the same offset that is read back.
    // Each getter keeps its pre-fill offsets and its read offsets in step.
    const auto a = exchange.get(0x82, {}, prefillFor(0x82, {{2, profile}}));
    if (a.taken) {
        profile = a.ack[2];
    }
}

void Hid_Thread::hid_84H_GetButtonSensitivity(uchar& sens1, uchar& sens2, uchar& sens3,
                                              uchar& sens4)
{
    const auto a =
        exchange.get(0x84, {}, prefillFor(0x84, {{2, sens1}, {3, sens2}, {4, sens3}, {5, sens4}}));
    if (a.taken) {
        sens1 = a.ack[2];
        sens2 = a.ack[3];
        sens3 = a.ack[4];
        sens4 = a.ack[5];
    }
}

void Hid_Thread::hid_88H_GetLEDType(uchar& effect, uchar& speed, uchar& light, uchar& color,
                                    uchar& direction)
{
    // The LED fields sit at offsets 3 to 7. Offset 2 is neither pre-filled nor read, and the
    // option that the set command sends first has no output here.
    const auto a = exchange.get(
        0x88, {},
        prefillFor(0x88, {{3, effect}, {4, speed}, {5, light}, {6, color}, {7, direction}}));
    if (a.taken) {
        effect = a.ack[3];
        speed = a.ack[4];
        light = a.ack[5];
        color = a.ack[6];
        direction = a.ack[7];
    }
}

void Hid_Thread::hid_89H_GetKeyboardMode(uchar& mode)
{
    const auto a = exchange.get(0x89, {}, prefillFor(0x89, {{2, mode}}));
    if (a.taken) {
        mode = a.ack[2];
    }
}

void Hid_Thread::hid_8DH_GetKeyMatrix(uchar* src512)
{
    // The result is dropped, and offset 4 of the pre-fill holds the report count of 8 that matches
    // the 512-byte buffer.
    exchange.get(0x8D, {}, prefillFor(0x8D, {{4, 8}}), src512, kKeyMatrixLength);
}

void Hid_Thread::hid_8EH_GetKeyOnOff(uchar* src21)
{
    exchange.get(0x8E, {}, prefillFor(0x8E, {{4, kKeyOnOffLength}}), src21, kKeyOnOffLength);
}

void Hid_Thread::hid_91H_GetMacroKey(uchar macroId, uchar* src192)
{
    // The macro number goes both in p1 of the request and at offset 3 of the pre-fill; offset 4
    // holds the 3-report count.
    exchange.get(0x91, {0, macroId}, prefillFor(0x91, {{3, macroId}, {4, 3}}), src192,
                 kMacroBlockLength);
}

void Hid_Thread::hid_92H_GetUserPicture(uchar index, uchar* src512)
{
    // The success flag of readUserPicture is discarded here; callers that need it call
    // readUserPicture directly.
    readUserPicture(index, src512);
}

bool Hid_Thread::readUserPicture(uchar index, uchar* src512)
{
    return exchange
        .get(0x92, {0, index}, prefillFor(0x92, {{3, index}, {4, 8}}), src512, kPictureLength)
        .ok;
}

void Hid_Thread::hid_94H_GetColor(uchar index, uchar& rValue, uchar& gValue, uchar& bValue)
{
    // The colour index is sent in p1 and pre-filled at offset 3; the RGB values come from offsets
    // 4 to 6.
    const auto a = exchange.get(
        0x94, {0, index}, prefillFor(0x94, {{3, index}, {4, rValue}, {5, gValue}, {6, bValue}}));
    if (a.taken) {
        rValue = a.ack[4];
        gValue = a.ack[5];
        bValue = a.ack[6];
    }
}
