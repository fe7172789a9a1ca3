/*
 * The plugin's root object: hasAudioOutput asks Qt Multimedia whether it lists any audio output
 * device, and makeChannel creates a MediaSoundChannel that is given the end callback.
 */
#include "media_sound_output.h"

#include "media_sound_channel.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace r8 {

bool MediaSoundOutput::hasAudioOutput() const
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

std::unique_ptr<SoundChannel> MediaSoundOutput::makeChannel(std::function<void()> ended)
{
    return std::make_unique<MediaSoundChannel>(std::move(ended));
}

} // namespace r8
