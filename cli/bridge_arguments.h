#pragma once

#include <QList>
#include <QVariantList>

// Values as the device bridge and the macro library take them from r8ctl's commands.
namespace r8::cli {

// The device number (curDid) of the mouse in the macro library's slot records.
inline constexpr int kMouse = 1;

// A list of whole numbers as the bridge's slots take it, the way the pages pass theirs.
inline QVariantList variants(const QList<int>& values)
{
    QVariantList out;
    for (int v : values)
        out.append(v);
    return out;
}

} // namespace r8::cli
