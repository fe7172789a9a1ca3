#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace r8 {

// Where a PulseAudio client looks for its sound server (PipeWire serves the same socket). On
// Linux, Qt Multimedia plays through that client and through nothing else, so without a server
// there is no audio output. Loading the audio stack only to learn that costs 2.4 MB and a
// connection attempt; these places tell it from a few file lookups instead.
struct SoundServerPlaces {
    // The process environment.
    std::function<QByteArray(const char*)> env;
    // Prefix of the system's own folders (/etc, /run, /usr/bin); empty on a real system.
    QString systemRoot;
    uint uid = 0;

    static SoundServerPlaces ofThisProcess();
};

// False only when no place could lead the client to a server: no server named in the
// environment or in a client configuration, no server socket, no daemon it could start, no
// remote X session that might carry a server's address. A place this does not understand
// counts as a server that may be there, so a mistake costs memory, never the sound.
bool soundServerMayBeReachable(const SoundServerPlaces& places);

} // namespace r8
