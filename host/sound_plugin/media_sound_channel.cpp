#include "media_sound_channel.h"

namespace r8 {

MediaSoundChannel::MediaSoundChannel(std::function<void()> ended) : ended_(std::move(ended))
{
    player_.setAudioOutput(&output_);
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status != QMediaPlayer::EndOfMedia)
                             return;
                         // Reported from the event loop, outside the player's own signal, so a
                         // handler may restart this very channel. A channel deleted meanwhile
                         // takes the pending call with its player.
                         QMetaObject::invokeMethod(
                             &player_,
                             [this, generation = generation_] {
                                 if (generation == generation_ && ended_)
                                     ended_();
                             },
                             Qt::QueuedConnection);
                     });
}

void MediaSoundChannel::setSource(const QUrl& source)
{
    ++generation_;
    player_.stop();
    if (player_.source() != source)
        player_.setSource(source);
}

void MediaSoundChannel::play()
{
    player_.play();
}

void MediaSoundChannel::clear()
{
    ++generation_;
    player_.stop();
    player_.setSource(QUrl());
}

} // namespace r8
