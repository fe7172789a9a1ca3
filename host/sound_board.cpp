#include "sound_board.h"

#include "channel_sound_player.h"
#include "sound_output_loader.h"
#include "sound_server_probe.h"

#include <QDir>

namespace r8 {

SoundBoard::SoundBoard(QObject* parent)
    : SoundBoard([](int, QObject* p) { return new ChannelSoundPlayer(*programSoundOutput(), p); },
                 QStringLiteral("./modules/media"), parent)
{
}

SoundBoard::SoundBoard(const PlayerFactory& makePlayer, const QString& mediaFolder, QObject* parent,
                       const OutputCheck& hasAudioOutput)
    : QObject(parent), makePlayer_(makePlayer), hasAudioOutput_(hasAudioOutput),
      players_(channelCount, nullptr), mediaFolder_(mediaFolder)
{
}

bool SoundBoard::systemHasAudioOutput()
{
#ifdef Q_OS_LINUX
    // Qt Multimedia plays through a sound server here: without one there is no output, and
    // loading the plugin would only load the audio stack to find that out.
    if (!soundServerMayBeReachable(SoundServerPlaces::ofThisProcess()))
        return false;
#endif
    // The plugin is loaded here, when the first sound is to play.
    SoundOutput* output = programSoundOutput();
    return output && output->hasAudioOutput();
}

SoundPlayer* SoundBoard::playerToPlay(int index)
{
    if (!players_[index]) {
        if (!hasAudioOutput_())
            return nullptr;
        players_[index] = makePlayer_(index, this);
        // The start-up sound leads into the tune, and the tune starts again whenever it ends.
        if (index == 0 || index == 1)
            connect(players_[index], &SoundPlayer::finished, this,
                    &SoundBoard::playMedia_Background);
    }
    return players_[index];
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
    SoundPlayer* player = playerToPlay(index);
    if (!player)
        return;
    player->clear();
    player->setSource(sourceOf(index));
    player->play();
}

void SoundBoard::playMedia_Background()
{
    SoundPlayer* player = playerToPlay(0);
    if (!player)
        return;
    player->setSource(sourceOf(0));
    player->play();
}

void SoundBoard::clearAllMedia()
{
    // A channel that never played has nothing to stop.
    for (SoundPlayer* player : players_)
        if (player)
            player->clear();
}

QUrl SoundBoard::sourceOf(int index) const
{
    // Resolved when played, against the working directory (the program's folder).
    return QUrl::fromLocalFile(
        QDir::cleanPath(QDir::current().absoluteFilePath(mediaFolder_ + u'/' + fileName(index))));
}

} // namespace r8
