#include "media_sound_player.h"

namespace r8 {

MediaSoundPlayer::MediaSoundPlayer(QObject* parent) : SoundPlayer(parent)
{
    player_.setAudioOutput(&output_);
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status != QMediaPlayer::EndOfMedia)
                    return;
                // Reported from the event loop, outside the player's own signal, so a handler
                // may restart this very player.
                QMetaObject::invokeMethod(
                    this,
                    [this, generation = generation_] {
                        if (generation == generation_)
                            emit finished();
                    },
                    Qt::QueuedConnection);
            });
}

void MediaSoundPlayer::setSource(const QUrl& source)
{
    ++generation_;
    player_.stop();
    if (player_.source() != source)
        player_.setSource(source);
}

void MediaSoundPlayer::play()
{
    player_.play();
}

void MediaSoundPlayer::clear()
{
    ++generation_;
    player_.stop();
    player_.setSource(QUrl());
}

} // namespace r8
