#include "macro_encoder.h"

#include "key_names.h"
#include "macro_steps.h"

#include <algorithm>

namespace r8 {

namespace {

namespace steps = r8::encodings::macro;

bool isDelayLine(const QString& line)
{
    return steps::commandOf(line) == steps::Command::Delay;
}

void appendKey(QList<uchar>& out, uchar type, const QString& name)
{
    const uchar code = keyCodeForName(name);
    if (code != 0)
        out << type << code;
}

// A 16-bit count, high byte first (a larger count keeps its low 16 bits).
void appendCount16(QList<uchar>& out, qint64 count)
{
    out << uchar((count / 256) % 256) << uchar(count % 256);
}

void appendMouseDelay(QList<uchar>& out, qint64 ms, bool mergeable)
{
    if (ms <= 1270 && mergeable) {
        // A short wait rides in the time bits of the unit before: 1..127 units of 10 ms.
        const qint64 d = std::max<qint64>(ms, 10);
        uchar& t = out[out.size() - 2];
        t = uchar((t & 0x80) | ((d + 5) / 10));
        return;
    }
    const qint64 n = (std::max<qint64>(ms, 20) + 10) / 20; // units of 20 ms, rounded
    if (ms > 1270 && ms <= 5100) {
        out << uchar(n) << uchar(0x01);
        return;
    }
    out << uchar(0x00) << uchar(0x01);
    appendCount16(out, n);
}

} // namespace

QList<uchar> macroIncode(const QStringList& macros, int curDid)
{
    QList<uchar> out{0x00, 0x01};
    for (int i = 0; i < macros.size(); ++i) {
        const QString& line = macros.at(i);
        const steps::Command command = steps::commandOf(line);
        const QString argument = steps::split(line).value;
        if (command == steps::Command::Down) {
            appendKey(out, 0x01, argument);
        } else if (command == steps::Command::Up) {
            appendKey(out, 0x81, argument);
        } else if (command == steps::Command::Delay) {
            bool ok = false;
            const qint64 ms = argument.toInt(&ok); // beyond int it is not a number
            if (!ok || ms <= 0)
                continue;
            if (curDid == 0) {
                out << uchar(0x7F) << uchar(0x00);
                appendCount16(out, ms / 10);
            } else if (curDid == 1) {
                appendMouseDelay(out, ms, i > 0 && !isDelayLine(macros.at(i - 1)));
            }
        }
    }
    out << uchar(0x00) << uchar(0x00);
    return out;
}

} // namespace r8
