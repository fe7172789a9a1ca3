#pragma once

#include "sound_output.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace r8 {

// A sound channel on Qt Multimedia. Without a sound device, or with a file it cannot play, it
// stays silent and reports no end; it never blocks the caller.
class MediaSoundChannel final : public SoundChannel {
public:
    explicit MediaSoundChannel(std::function<void()> ended);

    void setSource(const QUrl& source) override;
    void play() override;
    void clear() override;

private:
    std::function<void()> ended_;
    QMediaPlayer player_;
    QAudioOutput output_;
    // Counts setSource/clear calls, so that an end reported for an earlier source is dropped.
    quint64 generation_ = 0;
};

} // namespace r8
