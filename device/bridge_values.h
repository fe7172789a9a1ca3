#pragma once

#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <array>
#include <cstddef>

using uchar = unsigned char;

// How the bridge turns the scene's values into device bytes and device bytes back into values
// for the scene.
namespace r8::bridge {

// A scene value as a device byte: its integer value, low 8 bits kept (-1 becomes 0xFF).
inline uchar toByte(const QVariant& value)
{
    return static_cast<uchar>(value.toInt() & 0xFF);
}

// A value read back from a settings file (text) as an unsigned byte: low 8 bits of its
// unsigned value, 0 when it is missing or not a number.
inline uchar storedByte(const QVariant& value)
{
    return static_cast<uchar>(value.toUInt() & 0xFF);
}

// A zero-filled block holding the first N elements of a scene list as bytes; a shorter list
// leaves the rest at 0.
template <std::size_t N> std::array<uchar, N> toBlock(const QVariantList& list)
{
    std::array<uchar, N> block{};
    const std::size_t count = std::min<std::size_t>(N, std::size_t(list.size()));
    for (std::size_t i = 0; i < count; ++i)
        block[i] = toByte(list.at(qsizetype(i)));
    return block;
}

// Device bytes for the scene: each an integer 0..255.
QVariantList fromBytes(const uchar* bytes, int count);
template <std::size_t N> QVariantList fromBytes(const std::array<uchar, N>& block)
{
    return fromBytes(block.data(), int(N));
}

// A list as a settings file gives it back, each element as an unsigned integer.
QVariantList unsignedList(const QVariantList& stored);

// Elements from..from+count-1 of a scene list as the scene passed them; a missing element
// is 0.
QVariantList slice(const QVariantList& list, int from, int count);

} // namespace r8::bridge
