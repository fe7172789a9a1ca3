#pragma once

#include "sound_output.h"

#include <QObject>

namespace r8 {

// The plugin's root object: sound on Qt Multimedia.
class MediaSoundOutput final : public QObject, public SoundOutput {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID R8_SOUND_OUTPUT_IID)
    Q_INTERFACES(r8::SoundOutput)
public:
    bool hasAudioOutput() const override;
    std::unique_ptr<SoundChannel> makeChannel(std::function<void()> ended) override;
};

} // namespace r8
