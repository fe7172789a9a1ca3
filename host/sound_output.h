#pragma once

#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

namespace r8 {

// What the sound plugin provides. The plugin holds Qt Multimedia, which the program loads only
// when it first plays a sound: linked in, its libraries and their audio codecs would be loaded
// at every start, sound on or off. The interface is plain C++ so that no class with a
// meta-object is compiled into both the program and the plugin.

// One channel playing one source at a time.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    // Sets the source, stopping what plays; play() then starts it from its beginning.
    virtual void setSource(const QUrl& source) = 0;
    virtual void play() = 0;
    // Stops and drops the source; an end of sound still pending is not reported.
    virtual void clear() = 0;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Whether the system has an audio output to play on.
    virtual bool hasAudioOutput() const = 0;
    // A channel that calls ended() from the event loop when its sound played to the end
    // (never for a missing or unplayable file).
    virtual std::unique_ptr<SoundChannel> makeChannel(std::function<void()> ended) = 0;
};

} // namespace r8

#define R8_SOUND_OUTPUT_IID "org.r8config.SoundOutput/1"
Q_DECLARE_INTERFACE(r8::SoundOutput, R8_SOUND_OUTPUT_IID)
