#pragma once

#include "sound_player.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace r8 {

// The interface sounds: five channels, one per sound, and the background tune that follows
// the start-up sound and loops until everything is cleared. A channel's player is made when
// the channel first plays, and only while the system has an audio output: a media player
// costs memory and start-up time, and without an output it would only spin trying to connect.
//
//   index 0: 00.mp3, the background tune    index 1: 01.wav, start-up
//   index 2: 02.wav, page switch            index 3: 03.wav, logo
//   index 4: 04.wav, button click
class SoundBoard : public QObject {
    Q_OBJECT
public:
    using PlayerFactory = std::function<SoundPlayer*(int channel, QObject* parent)>;
    using OutputCheck = std::function<bool()>;

    static constexpr int channelCount = 5;

    // Players of the sound plugin (Qt Multimedia) over the files in ./modules/media (beside the
    // program); silent where the plugin is missing.
    explicit SoundBoard(QObject* parent = nullptr);
    SoundBoard(const PlayerFactory& makePlayer, const QString& mediaFolder,
               QObject* parent = nullptr, const OutputCheck& hasAudioOutput = systemHasAudioOutput);

    static QString fileName(int index);
    static bool systemHasAudioOutput();

    bool isAudioEnabled() const { return enabled_; }
    // The channel's player, or null while the channel has never played.
    SoundPlayer* player(int index) const { return players_.value(index); }

    // Sound on or off; what plays goes on playing.
    void setEnableAudio(bool isEnable);
    // Plays one sound from its start, while sound is on; index 0 is the background tune.
    void playMedia_Index(uchar index);
    // Starts the background tune from its beginning, whether sound is on or not.
    void playMedia_Background();
    // Stops every channel, the background loop with it.
    void clearAllMedia();

private:
    QUrl sourceOf(int index) const;
    // The channel's player, made now if need be; null while there is no audio output.
    SoundPlayer* playerToPlay(int index);

    PlayerFactory makePlayer_;
    OutputCheck hasAudioOutput_;
    QList<SoundPlayer*> players_;
    QString mediaFolder_;
    bool enabled_ = true;
};

} // namespace r8
