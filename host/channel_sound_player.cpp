#include "channel_sound_player.h"

namespace r8 {

ChannelSoundPlayer::ChannelSoundPlayer(SoundOutput& output, QObject* parent)
    : SoundPlayer(parent), channel_(output.makeChannel([this] { emit finished(); }))
{
}

void ChannelSoundPlayer::setSource(const QUrl& source)
{
    channel_->setSource(source);
}

void ChannelSoundPlayer::play()
{
    channel_->play();
}

void ChannelSoundPlayer::clear()
{
    channel_->clear();
}

} // namespace r8
