#include "sound_board.h"

#include "media_sound_player.h"

#include <QDir>

namespace r8 {

SoundBoard::SoundBoard(QObject* parent)
    : SoundBoard([](QObject* p) { return new MediaSoundPlayer(p); },
                 QStringLiteral("./modules/media"), parent)
{
}

SoundBoard::SoundBoard(const PlayerFactory& makePlayer, const QString& mediaFolder, QObject* parent)
    : QObject(parent), mediaFolder_(mediaFolder)
{
    for (int i = 0; i < channelCount; ++i)
        players_.append(makePlayer(this));
    // The start-up sound leads into the tune, and the tune starts again whenever it ends.
    connect(players_[0], &SoundPlayer::finished, this, &SoundBoard::playMedia_Background);
    connect(players_[1], &SoundPlayer::finished, this, &SoundBoard::playMedia_Background);
}

QString SoundBoard::fileName(int index)
{
    return index == 0 ? QStringLiteral("00.mp3")
                      : QStringLiteral("%1.wav").arg(index, 2, 10, QChar('0'));
}

void SoundBoard::setEnableAudio(bool isEnable)
{
    enabled_ = isEnable;
}

void SoundBoard::playMedia_Index(uchar index)
{
    if (!enabled_ || index >= channelCount)
        return;
    if (index == 0) {
        playMedia_Background();
        return;
    }
    SoundPlayer* player = players_[index];
    player->clear();
    player->setSource(sourceOf(index));
    player->play();
}

void SoundBoard::playMedia_Background()
{
    players_[0]->setSource(sourceOf(0));
    players_[0]->play();
}

void SoundBoard::clearAllMedia()
{
    for (SoundPlayer* player : players_)
        player->clear();
}

QUrl SoundBoard::sourceOf(int index) const
{
    // Resolved when played, against the working directory (the program's folder).
    return QUrl::fromLocalFile(
        QDir::cleanPath(QDir::current().absoluteFilePath(mediaFolder_ + u'/' + fileName(index))));
}

} // namespace r8
