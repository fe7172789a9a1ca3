#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLockFile;

// What the background agent (r8ctl agent) is doing, for the window and `r8ctl rules` to show.
// The agent keeps a small JSON file in the user's runtime folder up to date and holds a lock
// file for as long as it runs: the lock tells whether an agent runs (a killed agent frees it),
// the file tells what it last saw.
namespace r8 {

struct AgentState {
    QString desktop;    // the backend followed: "x11", "wlroots", "kwin", "gnome", "none"
    QString following;  // "following", "not-reported", "unavailable", "desktop-gone", "stopped"
    QString status;     // the source's own words about the desktop (empty when all is well)
    QStringList app;    // the application last in front (app id, or WM_CLASS instance and class)
    int profile = -1;   // the profile (0..9) last switched to, -1 before the first switch
    QString outcome;    // of that switch: "saved", "no-answer", "different", "failed"
    QString detail;     // what was sent, or why nothing was
    bool mouse = false; // whether the mouse is attached
    QDateTime updated;

    QByteArray toJson() const;
    // nullopt for a file that is not an agent state (missing, torn, not JSON).
    static std::optional<AgentState> fromJson(const QByteArray& json);
};

// The agent's files: $XDG_RUNTIME_DIR/r8config-agent.{json,lock}, or per user in the temporary
// folder where there is no runtime folder. R8_AGENT_DIR names another folder (tests).
QString agentStateDir();
QString agentStatePath();
QString agentLockPath();

// True while an agent holds its lock.
bool agentRunning();

// The running agent's side: holds the lock, writes the state whole or not at all.
class AgentStateWriter {
public:
    AgentStateWriter();
    ~AgentStateWriter();
    AgentStateWriter(const AgentStateWriter&) = delete;
    AgentStateWriter& operator=(const AgentStateWriter&) = delete;

    // False when another agent runs already.
    bool claim();
    bool write(const AgentState& state);
    // Removes the state file and frees the lock (a clean exit).
    void release();

private:
    std::unique_ptr<QLockFile> lock;
};

// The last state written; nullopt when there is none or it cannot be read.
std::optional<AgentState> readAgentState();

} // namespace r8
