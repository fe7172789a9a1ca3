#pragma once

#include "mouse_link.h"
#include "r8ctl.h"
#include "settings_session.h"

#include "active_window_source.h"
#include "agent_state.h"
#include "device_change_watch.h"
#include "profile_switcher.h"
#include "rules_file.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <memory>

// r8ctl agent: runs in the background and gives the mouse the profile the rules name for the
// application in front. It joins the desktop's active-window source, the rules file, the
// profile switcher and the mouse (followed across unplugs), logs each switch on its output and
// keeps the agent state up to date for the window and `r8ctl rules`.
namespace r8::cli {

class Agent : public QObject {
    Q_OBJECT
public:
    // Makes a source for the desktop the agent runs in (called again to re-attach after the
    // desktop went away).
    using SourceFactory = std::function<std::unique_ptr<ActiveWindowSource>()>;

    Agent(Environment env, QString devicePath, SourceFactory sources, QTextStream& log);
    ~Agent() override;

    // Claims the agent's place and attaches; an error message when it cannot run (another
    // agent runs, or the user's folders cannot be made ready).
    QString start();
    // Frees the agent's place and says why it stopped.
    void stop(const QString& why);

    // How long to wait before trying the desktop again once it went or could not be followed.
    void setRetryMs(int ms) { retry.setInterval(ms); }
    const AgentState& state() const { return state_; }

private:
    void attachDesktop();
    void activated(const ActiveApp& app);
    void desktopStateChanged();
    void rulesChanged();
    void checkMouse();
    void switched(int profile, const QStringList& sent, SaveOutcome outcome);
    void switchFailed(int profile, const QString& why);
    void publish();
    void say(const QString& line);

    Environment env;
    QString devicePath;
    SourceFactory sources;
    QTextStream& log;

    std::unique_ptr<ApConfig> config;
    std::unique_ptr<RulesFile> rules;
    std::unique_ptr<MouseLink> link;
    std::unique_ptr<SettingsSession> session;
    std::unique_ptr<ProfileSwitcher> switcher;
    std::unique_ptr<ActiveWindowSource> source;
    DeviceChangeWatch devices;
    QTimer deviceSettle; // a burst of device events gives one check
    QTimer retry;        // re-attaches to the desktop
    QElapsedTimer sinceActivation;
    QStringList lastNames;
    bool desktopLost = false; // the desktop went and no other has been attached since
    AgentStateWriter writer;
    AgentState state_;
};

} // namespace r8::cli
