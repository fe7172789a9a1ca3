// The mouse's command set. Each set command is a row of mouse_set_commands.h with its
// parameters; each read names its request, the pre-fill of the answer buffer and what it
// takes from the answer.
#include "hid_thread.h"
#include "mouse_set_commands.h"

namespace {

using Report = CommandExchange::Report;
using namespace r8::mouse_sets;

constexpr int kDPISetLength = 8;
constexpr int kKeyMatrixPageLength = 64;
constexpr int kMacroBlockLength = 128;

// Colour table 2 holds eight 4-bit palette numbers; tables 0 and 1 eight RGB triples.
int colorTableLength(uchar type)
{
    // Type 2 packs eight 4-bit numbers into 8 × 4 / 8 = 4 bytes. Every other type, not just 0 and
    // 1, gets 8 × 3 = 24 bytes, so the buffer must hold 24 bytes unless the type is 2.
    return type == 2 ? 4 : 24;
}

} // namespace

void Hid_Thread::hid_01H_SetReportRate(uchar rate)
{
    exchange.set(kSetReportRate, {rate});
}

void Hid_Thread::hid_03H_SetFunctionOption(uchar type, uchar rate, uchar option1, uchar option2)
{
    exchange.set(kSetFunctionOption, {type, rate, option1, option2});
}

void Hid_Thread::hid_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    exchange.set(kSetKeyboardoption, {byte1, byte2, byte3, byte4});
}

void Hid_Thread::hid_04H_SetButtonSensitivity(uchar sens1, uchar sens2, uchar sens3, uchar sens4,
                                              uchar index)
{
    exchange.set(kSetButtonSensitivity, {sens1, sens2, sens3, sens4, index});
}

void Hid_Thread::hid_07H_SetLEDInstructFunction(uchar type, uchar option1, uchar option2,
                                                uchar option3)
{
    exchange.set(kSetLEDInstructFunction, {type, option1, option2, option3});
}

void Hid_Thread::hid_0BH_SetCurrentDPIStage(uchar dpiStage)
{
    exchange.set(kSetCurrentDPIStage, {dpiStage});
}

void Hid_Thread::hid_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2)
{
    exchange.set(kSetRGBLedEffect, {effect, option1, option2});
}

void Hid_Thread::hid_10H_SetLED8StageColor(uchar type, uchar* src24)
{
    const int length = colorTableLength(type);
    // The block length is also sent as the second parameter, so the count the mouse reads and the
    // bytes sent always agree.
    exchange.set(kSetLED8StageColor, {type, uchar(length)}, src24, length);
}

void Hid_Thread::hid_11H_SetDPISet(uchar dpiStage, uchar* src8)
{
    exchange.set(kSetDPISet, {dpiStage, kDPISetLength}, src8, kDPISetLength);
}

void Hid_Thread::hid_12H_SetKeyMatrix(uchar* src64, uchar index)
{
    // The second parameter 0x40 is the 64-byte page length, and index selects the page.
    exchange.set(kSetKeyMatrix, {index, 0x40, 8}, src64, kKeyMatrixPageLength);
}

void Hid_Thread::hid_13H_SetMacroKey(uchar macroId, uchar* src128)
{
    // 0x80 is the 128-byte block length, sent alongside the macro number.
    exchange.set(kSetMacroKey, {macroId, 0x80}, src128, kMacroBlockLength);
}

void Hid_Thread::hid_81H_GetReportRate(uchar& rate)
{
    readReportRate(rate);
}

// Each read copies the answer whenever it was taken but returns only ok, so a taken answer that is
// not ok can still overwrite rate. The hid_ wrappers above discard this result.
bool Hid_Thread::readReportRate(uchar& rate)
{
    const auto a = exchange.get(0x81, {}, r8::prefillFor(0x81, {{2, rate}}));
    if (a.taken) {
        rate = a.ack[2];
    }
    return a.ok;
}

void Hid_Thread::hid_83H_GetFunctionOption(uchar& type, uchar& option1, uchar& option2)
{
    readFunctionOption(type, option1, option2);
}

bool Hid_Thread::readFunctionOption(uchar& type, uchar& option1, uchar& option2)
{
    // This read has no pre-fill, and it skips offset 3: type comes from offset 2 and the two
    // options from offsets 4 and 5. The rate that the set command sends is not returned.
    const auto a = exchange.get(0x83, {}, Report{});
    if (a.taken) {
        type = a.ack[2];
        option1 = a.ack[4];
        option2 = a.ack[5];
    }
    return a.ok;
}

void Hid_Thread::hid_83H_GetKeyboardoption(uchar& byte1, uchar& byte2, uchar& byte3, uchar& byte4)
{
    readKeyboardoption(byte1, byte2, byte3, byte4);
}

bool Hid_Thread::readKeyboardoption(uchar& byte1, uchar& byte2, uchar& byte3, uchar& byte4)
{
    // This is the same command 0x83 as readFunctionOption, but it takes offsets 2 to 5 and
    // pre-fills them with the caller's values.
    const auto a = exchange.get(
        0x83, {}, r8::prefillFor(0x83, {{2, byte1}, {3, byte2}, {4, byte3}, {5, byte4}}));
    if (a.taken) {
        byte1 = a.ack[2];
        byte2 = a.ack[3];
        byte3 = a.ack[4];
        byte4 = a.ack[5];
    }
    return a.ok;
}

bool Hid_Thread::hid_87H_GetLEDInstructFunction(uchar type, uchar& option1, uchar& option2,
                                                uchar& option3)
{
    // Unlike the other reads, the outputs are written only when ok, so a failed read leaves all
    // three unchanged.
    const auto a = exchange.get(0x87, {type}, Report{});
    if (a.ok) {
        option1 = a.ack[3];
        option2 = a.ack[4];
        option3 = a.ack[5];
    }
    return a.ok;
}

void Hid_Thread::hid_8BH_GetCurrentDPIStage(uchar& dpiStage)
{
    readCurrentDPIStage(dpiStage);
}

bool Hid_Thread::readCurrentDPIStage(uchar& dpiStage)
{
    const auto a = exchange.get(0x8B, {}, Report{});
    if (a.taken) {
        dpiStage = a.ack[2];
    }
    return a.ok;
}

void Hid_Thread::hid_8DH_GetRGBLedEffect(uchar& effect, uchar& option1, uchar& option2)
{
    readRGBLedEffect(effect, option1, option2);
}

bool Hid_Thread::readRGBLedEffect(uchar& effect, uchar& option1, uchar& option2)
{
    const auto a = exchange.get(0x8D, {}, Report{});
    if (a.taken) {
        effect = a.ack[2];
        option1 = a.ack[3];
        option2 = a.ack[4];
    }
    return a.ok;
}

void Hid_Thread::hid_90H_GetLED8StageColor(uchar type, uchar* src24)
{
    readLED8StageColor(type, src24);
}

bool Hid_Thread::readLED8StageColor(uchar type, uchar* src24)
{
    // The length rule matches the write, so type 2 reads 4 bytes and every other type reads 24.
    return exchange.get(0x90, {type}, Report{}, src24, colorTableLength(type)).ok;
}

bool Hid_Thread::hid_91H_GetDPISet(uchar& dpiMAXStage, uchar* src8)
{
    const auto a = exchange.get(0x91, {}, Report{}, src8, kDPISetLength, true);
    if (a.ok) {
        // The highest stage is taken from offset 2 only when ok; src8 receives the 8-byte DPI
        // block.
        dpiMAXStage = a.ack[2];
    }
    return a.ok;
}

void Hid_Thread::hid_92H_GetKeyMatrix(uchar* src64)
{
    readKeyMatrix(src64);
}

bool Hid_Thread::readKeyMatrix(uchar* src64)
{
    // The request always carries parameter 1.
    return exchange.get(0x92, {1}, r8::prefillFor(0x92), src64, kKeyMatrixPageLength).ok;
}

void Hid_Thread::hid_93H_GetMacroKey(uchar macroId, uchar* src128)
{
    readMacroKey(macroId, src128);
}

bool Hid_Thread::readMacroKey(uchar macroId, uchar* src128)
{
    // The macro number is the only parameter, and the block is 128 bytes, the same length the set
    // command sends.
    return exchange.get(0x93, {macroId}, Report{}, src128, kMacroBlockLength).ok;
}
