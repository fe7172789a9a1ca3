#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// Notices: a short text that another program (or this one, for the demo notice) asks the main
// window to show in a warning box. A notice carries a tag, the UTF-8 text and the text's byte
// length; anything else that arrives is ignored.

namespace r8 {

inline constexpr std::uint32_t noticeTag = 0x250F;

// The largest notice frame accepted on the local socket.
inline constexpr qsizetype maxNoticeFrame = 64 * 1024;

// The text of a notice, or nullopt when it is to be ignored: a tag other than noticeTag, or a
// byteLength that is not the UTF-8 length of the text. The text ends at the first NUL within
// data and never reaches past it.
std::optional<QString> validateNotice(std::uint64_t tag, QByteArrayView data,
                                      std::uint64_t byteLength);

// The local-socket form of a notice: tag and byte length (32-bit little-endian each), then the
// UTF-8 text and a NUL.
QByteArray encodeNoticeFrame(const QString& text);
std::optional<QString> decodeNoticeFrame(QByteArrayView frame);

// The local socket a window with this title listens on: only letters, digits, '-', '_' and
// '.', bounded in length, distinct for distinct titles and for each user.
QString noticeSocketName(const QString& windowTitle);

} // namespace r8
