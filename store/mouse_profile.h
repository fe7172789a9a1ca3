#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class QSettings;

// The mouse's settings of a profile (r8config's pN.bin, an exported .pf, or what the mouse
// itself answered), each checked for shape and range. A setting not held is absent. This is
// the one description of the mouse's part of a profile file.
namespace r8 {

struct MouseProfile {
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

// The mouse's settings of a profile file. `error` names the first setting of a wrong shape
// (which is then absent); settings read before it are kept.
MouseProfile readMouseProfile(const QSettings& file, QString& error);

} // namespace r8
