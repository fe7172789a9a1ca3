/*
 * Builds the QSettings keys of a profile file; the part before the slash is the INI section
 * QSettings writes, and the part after it is the key inside that section.
 */
#pragma once

#include <QString>

// Keys of a profile file. The mouse's keys end in "_R8"; the keyboard's have no suffix.
namespace r8::profile_keys {

// Mouse.
inline QString keydefineR8(int position)
{
    // keydefineR8(3) gives "keydefine_R8/3", key 3 of section [keydefine_R8].
    return QStringLiteral("keydefine_R8/%1").arg(position);
}
inline const QString scrollSwap = QStringLiteral("keydefine_R8/scrollswap");
inline const QString reportRate = QStringLiteral("sensor/reportRate_R8");
inline const QString cursorSpeed = QStringLiteral("sensor/cursorSpeed_R8");
inline const QString verticalScrollLines = QStringLiteral("sensor/verticalScrollLines_R8");
inline const QString doubleClickSpeed = QStringLiteral("sensor/doubleClickSpeed_R8");
inline const QString dpi = QStringLiteral("sensor/dpi_R8");
inline const QString stage = QStringLiteral("sensor/stage_R8");
inline QString colorType(int type)
{
    // colorType(0) gives "color_R8/type0"; Profiles::loadDefaultProfile reads types 0, 1 and 2.
    return QStringLiteral("color_R8/type%1").arg(type);
}
inline const QString ledEffect = QStringLiteral("color_R8/ledEffect");

// Keyboard.
inline QString keydefine(int position)
{
    return QStringLiteral("keydefine/%1").arg(position);
}
inline const QString ledType = QStringLiteral("color/ledType");
inline QString color(int index)
{
    // color(i) and userPicture(i) number their keys the same way: color(2) is "color/2".
    return QStringLiteral("color/%1").arg(index);
}
inline QString userPicture(int index)
{
    return QStringLiteral("userPicture/%1").arg(index);
}

} // namespace r8::profile_keys
