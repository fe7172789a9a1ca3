#pragma once

#include <QObject>
#include <QUrl>

namespace r8 {

// One sound channel: a source that plays once per play(). Separate channels let sounds
// overlap.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Sets the source, stopping what plays; play() then starts it from its beginning.
    virtual void setSource(const QUrl& source) = 0;
    virtual void play() = 0;
    // Stops and drops the source; an end of sound still pending is not reported.
    virtual void clear() = 0;

signals:
    // The sound played to its end (never for a missing or unplayable file).
    void finished();
};

} // namespace r8
