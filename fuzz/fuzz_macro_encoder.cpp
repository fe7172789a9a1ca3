// The macro encoder on arbitrary step lines: the first byte picks the device, the rest is UTF-8
// text split into lines.

#include "fuzz_support.h"
#include "macro_encoder.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::modulesDir();
    const int did = data[0] % 3; // keyboard, mouse, or a device without a layout
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QStringList lines = text.split(QLatin1Char('\n'));

    const QList<uchar> bytes = r8::macroIncode(lines, did);
    fuzz::check(bytes.size() >= 4, "play-count field and end mark");
    fuzz::check(bytes.size() % 2 == 0, "units are whole");
    fuzz::check(bytes.at(bytes.size() - 2) == 0 && bytes.last() == 0, "end mark last");
    fuzz::check(bytes.size() <= 4 + 4 * lines.size(), "at most four bytes per line");
    return 0;
}
