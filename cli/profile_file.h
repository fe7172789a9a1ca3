#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The mouse's settings of a profile file (r8config's pN.bin or an exported .pf), each checked
// for shape and range. A setting the file does not hold is absent.
namespace r8::cli {

struct ProfileSettings {
    std::optional<QList<int>> keys;      // 64 bytes: keydefine_R8/0 .. /15, 4 each
    std::optional<QList<int>> dpi;       // 8 DPI values
    std::optional<int> stage;            // 1..8
    std::optional<QList<int>> colors0;   // 24: lighting colours, RGB
    std::optional<QList<int>> colors1;   // 24: DPI-stage colours, RGB
    std::optional<QList<int>> colors2;   // 8: DPI-stage fixed colours 0..7
    std::optional<QList<int>> ledEffect; // effect 0..3, brightness step, speed step
    std::optional<int> reportRate;       // 1, 2, 4 or 8
    // The mouse's own macro blocks by slot (1..12), 128 bytes each: only in a dump of a mouse.
    std::optional<QMap<int, QByteArray>> macroBlocks;

    bool holdsNothing() const
    {
        return !keys && !dpi && !stage && !colors0 && !colors1 && !colors2 && !ledEffect &&
               !reportRate && !macroBlocks;
    }
};

struct ProfileRead {
    ProfileSettings settings;
    QString error; // empty when the file is usable
};

// A profile file of r8config, or a JSON document of r8ctl's dump; `name` is how messages call
// it ("-" is the standard input).
ProfileRead readProfileFile(const QString& path);
ProfileRead readProfileText(const QByteArray& text, const QString& name);

} // namespace r8::cli
