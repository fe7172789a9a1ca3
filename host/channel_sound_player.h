#pragma once

#include "sound_output.h"
#include "sound_player.h"

namespace r8 {

// A sound player over a channel of the sound output.
class ChannelSoundPlayer final : public SoundPlayer {
    Q_OBJECT
public:
    ChannelSoundPlayer(SoundOutput& output, QObject* parent = nullptr);

    void setSource(const QUrl& source) override;
    void play() override;
    void clear() override;

private:
    std::unique_ptr<SoundChannel> channel_;
};

} // namespace r8
