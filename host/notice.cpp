#include "notice.h"

#include <QCryptographicHash>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace r8 {

std::optional<QString> validateNotice(std::uint64_t tag, QByteArrayView data,
                                      std::uint64_t byteLength)
{
    if (tag != noticeTag)
        return std::nullopt;
    const qsizetype nul = data.indexOf('\0');
    const QString text = QString::fromUtf8(nul < 0 ? data : data.first(nul));
    if (std::uint64_t(text.toUtf8().size()) != byteLength)
        return std::nullopt;
    return text;
}

QByteArray encodeNoticeFrame(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray frame(8, '\0');
    qToLittleEndian<quint32>(noticeTag, frame.data());
    qToLittleEndian<quint32>(quint32(utf8.size()), frame.data() + 4);
    frame.append(utf8).append('\0');
    return frame;
}

std::optional<QString> decodeNoticeFrame(QByteArrayView frame)
{
    if (frame.size() < 8 || frame.size() > maxNoticeFrame)
        return std::nullopt;
    const quint32 tag = qFromLittleEndian<quint32>(frame.data());
    const quint32 length = qFromLittleEndian<quint32>(frame.data() + 4);
    return validateNotice(tag, frame.sliced(8), length);
}

QString noticeSocketName(const QString& windowTitle)
{
    QString readable;
    for (QChar c : windowTitle.left(32)) {
        const bool plain =
            c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.');
        readable += plain ? c : QChar(u'_');
    }
    const QByteArray hash =
        QCryptographicHash::hash(windowTitle.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    QString user;
#ifdef Q_OS_UNIX
    user = QString::number(::getuid()) + u'-';
#endif
    return QStringLiteral("r8config-notice-") + user + readable + u'-' + QString::fromLatin1(hash);
}

} // namespace r8
