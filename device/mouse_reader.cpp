/*
 * Wraps each of the mouse's read commands on Hid_Thread so that its success flag and out-values
 * become an optional result. Every read passes through answered(), which keeps only the first
 * failure, as a message in the user's words plus a "command NNH" detail. A caller can therefore
 * make several reads in a row and check failure() once at the end. A refused report is told apart
 * from a silent mouse by comparing the transport's I/O failure count with the count taken at
 * construction.
 */
#include "mouse_reader.h"

#include "encodings.h"
#include "hid_thread.h"

#include <array>

namespace r8 {

namespace {

// Copies the first `count` bytes into a list of ints, in order; `count` defaults to the whole
// array and must not exceed N.
template <std::size_t N>
QList<int> numbersOf(const std::array<uchar, N>& bytes, std::size_t count = N)
{
    QList<int> out;
    for (std::size_t i = 0; i < count; ++i)
        out.append(bytes[i]);
    return out;
}

// What a read command asks the mouse for, in the user's words.
QString subjectOf(int code)
{
    switch (code) {
    case 0x81:
        return QStringLiteral("its report rate");
    case 0x83:
        return QStringLiteral("its sensor");
    case 0x87:
        return QStringLiteral("its logo LED");
    case 0x8B:
        return QStringLiteral("its current DPI stage");
    case 0x8D:
        return QStringLiteral("its lighting effect");
    case 0x90:
        return QStringLiteral("its colours");
    case 0x91:
        return QStringLiteral("its DPI stages");
    case 0x92:
        return QStringLiteral("its keys");
    // Any code not listed, 0x93 among them, is described as the macros.
    default:
        return QStringLiteral("its macros");
    }
}

} // namespace

// The I/O failure count is taken once, here, so later failures are judged only against refusals
// that happened after this reader was made.
MouseReader::MouseReader(Hid_Thread& hid) : hid(hid), ioBefore(hid.transport().ioFailures.load()) {}

template <typename T> std::optional<T> MouseReader::answered(bool ok, T value, int code)
{
    if (ok)
        return value;
    // Only the first failure is kept; later failures still return nullopt but leave the message
    // and detail as they were.
    if (failed.isEmpty()) {
        // A read or write the system refused is not a mouse that keeps silent.
        const bool refused = hid.transport().ioFailures.load() != ioBefore;
        failed = (refused ? QStringLiteral("the system refused a report to or from the mouse "
                                           "when asking for %1: unplug it, plug it in again and "
                                           "try once more")
                          : QStringLiteral("the mouse did not answer when asked for %1: unplug "
                                           "it, plug it in again and try once more"))
                     .arg(subjectOf(code));
        // Hex in upper case, so code 0x91 gives "command 91H".
        detail = QStringLiteral("command %1H").arg(QString::number(code, 16).toUpper());
    }
    return std::nullopt;
}

std::optional<FunctionOptions> MouseReader::options()
{
    uchar type = 0, option1 = 0, option2 = 0;
    const bool ok = hid.readFunctionOption(type, option1, option2);
    return answered(ok, FunctionOptions{type, option1, option2}, 0x83);
}

std::optional<int> MouseReader::rateByte()
{
    uchar rate = 0;
    const bool ok = hid.readReportRate(rate);
    return answered(ok, int(rate), 0x81);
}

std::optional<DpiSet> MouseReader::dpiSet()
{
    uchar stages = 0;
    std::array<uchar, 8> codes{};
    const bool ok = hid.hid_91H_GetDPISet(stages, codes.data());
    // The raw stage byte is turned into a count by dpiStageCount; the codes list always has all 8
    // entries, however many stages the mouse offers.
    return answered(ok, DpiSet{r8::encodings::dpiStageCount(stages), numbersOf(codes)}, 0x91);
}

std::optional<int> MouseReader::stage()
{
    uchar stage = 0;
    const bool ok = hid.readCurrentDPIStage(stage);
    return answered(ok, int(stage), 0x8B);
}

std::optional<bool> MouseReader::logoLedWorks()
{
    uchar option1 = 0, option2 = 0, option3 = 0;
    const bool ok = hid.hid_87H_GetLEDInstructFunction(0, option1, option2, option3);
    // The logo LED is taken to work when the first option byte of 87H type 0 is zero.
    return answered(ok, option1 == 0, 0x87);
}

std::optional<LedEffect> MouseReader::ledEffect()
{
    uchar effect = 0, option1 = 0, option2 = 0;
    const bool ok = hid.readRGBLedEffect(effect, option1, option2);
    return answered(ok, LedEffect{effect, option1, option2}, 0x8D);
}

std::optional<QList<int>> MouseReader::colors(int type)
{
    std::array<uchar, r8::encodings::kColorTableBytes> table{};
    const bool ok = hid.readLED8StageColor(uchar(type), table.data());
    return answered(ok, r8::encodings::decodeColorTable(type, table), 0x90);
}

std::optional<QList<int>> MouseReader::keyMatrix()
{
    std::array<uchar, 64> page{};
    const bool ok = hid.readKeyMatrix(page.data());
    return answered(ok, numbersOf(page), 0x92);
}

std::optional<QList<int>> MouseReader::macro(int slot)
{
    std::array<uchar, 128> block{};
    const bool ok = hid.readMacroKey(uchar(slot), block.data());
    return answered(ok, numbersOf(block), 0x93);
}

} // namespace r8
