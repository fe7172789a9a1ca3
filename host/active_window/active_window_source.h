#pragma once

#include "active_app.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>

#include <memory>

namespace r8 {

// Follows the desktop's active window and reports each switch to another application. Knows
// nothing of what the switch is used for. Every source runs in the thread's Qt event loop and
// never polls: it waits on the desktop's own notifications.
//
// What cannot be followed is said plainly in statusText(): a desktop that offers no way to see
// the active window, a window manager that does not publish it, a compositor without the
// protocol. When the desktop goes away (X server or compositor gone, KWin restarted) the source
// stops for good, says so in statusText() and emits desktopGone(); start() may be called again
// to attach to a new one.
class ActiveWindowSource : public QObject {
    Q_OBJECT
public:
    enum class State {
        Stopped,     // not started, or stop() was called
        Following,   // switches are reported
        NotReported, // attached, but the desktop does not (yet) publish the active window
        Unavailable, // could not attach, or this desktop cannot be followed at all
        DesktopGone, // the desktop went away while following; nothing more will be reported
    };
    Q_ENUM(State)

    // The backend this session calls for (pure: reads only the given environment).
    static DesktopBackend detect(const QProcessEnvironment& env);
    // A source for the running session, chosen from its environment.
    static std::unique_ptr<ActiveWindowSource> forDesktop(QObject* parent = nullptr);
    // A source of the given kind, whatever the session says (tests, a user's override).
    static std::unique_ptr<ActiveWindowSource> create(DesktopBackend backend,
                                                      QObject* parent = nullptr);

    ~ActiveWindowSource() override;

    // Attaches to the desktop; true when attached (state Following or NotReported). When a
    // window is already active it is reported right away.
    virtual bool start() = 0;
    // Detaches; no signal is emitted afterwards until start() is called again.
    virtual void stop() = 0;

    DesktopBackend backend() const { return backend_; }
    State state() const { return state_; }
    QString statusText() const { return statusText_; }
    // The last application reported (empty before the first report and after stop()).
    ActiveApp current() const { return current_; }

signals:
    void activeChanged(const r8::ActiveApp& app);
    void stateChanged(r8::ActiveWindowSource::State state, const QString& statusText);
    void desktopGone();

protected:
    ActiveWindowSource(DesktopBackend backend, QObject* parent);

    void setState(State state, const QString& statusText);
    // Emits activeChanged when the application (or its title) differs from the last report.
    void report(const ActiveApp& app);
    // Marks the desktop as gone, emits desktopGone once. The subclass has already let go of it.
    void reportDesktopGone(const QString& statusText);
    void clearCurrent() { current_ = {}; }

private:
    DesktopBackend backend_;
    State state_ = State::Stopped;
    QString statusText_;
    ActiveApp current_;
};

} // namespace r8
