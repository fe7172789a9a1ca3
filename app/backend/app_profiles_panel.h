#pragma once

#include "active_window_source.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace r8 {
class RulesFile;
} // namespace r8

// The application-profiles panel's state: the rules of rules.conf (which profile the mouse
// takes for which application), the capture of "the application I use next", and what the
// background agent that does the switching is doing, with the means to start and stop its
// user service. The window itself never switches for a rule: the agent does, and the window
// follows the current profile the agent writes.
class AppProfilesPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the scene host")

    // Each rule as {app, profile} (profile 0..9), in the file's order.
    Q_PROPERTY(QVariantList rules READ rules NOTIFY rulesChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY rulesChanged)
    // 0..9, or -1 when the current profile stays where no rule matches.
    Q_PROPERTY(int defaultProfile READ defaultProfile WRITE setDefaultProfile NOTIFY rulesChanged)
    // What is wrong with the file ("PATH, line N: ..."); the rules read before stay in force.
    Q_PROPERTY(QString problem READ problem NOTIFY rulesChanged)
    Q_PROPERTY(QString rulesPath READ rulesPath CONSTANT)
    // The last edit could not be written (a read-only folder or file).
    Q_PROPERTY(bool writeFailed READ writeFailed NOTIFY rulesChanged)

    Q_PROPERTY(bool learning READ learning NOTIFY learnChanged)
    // The desktop's own words when it cannot (or not yet) be followed; empty otherwise.
    Q_PROPERTY(QString learnStatus READ learnStatus NOTIFY learnChanged)
    // The application the last capture added a rule for.
    Q_PROPERTY(QString learnedApp READ learnedApp NOTIFY learnChanged)

    // running, desktop, following, status, app, profile (0..9 or -1), outcome, detail, mouse
    Q_PROPERTY(QVariantMap agent READ agent NOTIFY agentChanged)
    Q_PROPERTY(bool agentRunning READ agentRunning NOTIFY agentChanged)
    // While true the agent's state is checked every few seconds too (a killed agent leaves
    // its files behind); the panel sets it while it is shown.
    Q_PROPERTY(bool watching READ watching WRITE setWatching NOTIFY agentChanged)

    Q_PROPERTY(bool serviceBusy READ serviceBusy NOTIFY serviceChanged)
    // Of the last start or stop: "", "started", "stopped", "missing" (no systemctl), "failed".
    Q_PROPERTY(QString serviceOutcome READ serviceOutcome NOTIFY serviceChanged)
    // systemctl's own message or exit status when it failed.
    Q_PROPERTY(QString serviceDetail READ serviceDetail NOTIFY serviceChanged)

public:
    using SourceFactory = std::function<std::unique_ptr<r8::ActiveWindowSource>()>;
    static constexpr int agentCheckMs = 2000;

    // ownNames: what the utility's own window is known by (compared without regard to case).
    // currentProfile: the profile (0..9) a captured application gets. serviceCommand: the
    // program and first arguments that start and stop the agent's service ("enable --now
    // r8config-agent.service" is appended).
    AppProfilesPanel(const QString& rulesPath, SourceFactory sources, QStringList ownNames,
                     std::function<int()> currentProfile,
                     QStringList serviceCommand = defaultServiceCommand(),
                     QObject* parent = nullptr);
    ~AppProfilesPanel() override;

    static QStringList defaultServiceCommand();
    static QString serviceName();

    QVariantList rules() const;
    bool enabled() const;
    void setEnabled(bool on);
    int defaultProfile() const;
    void setDefaultProfile(int profile);
    QString problem() const;
    QString rulesPath() const;
    bool writeFailed() const { return writeFailed_; }

    bool learning() const { return source != nullptr; }
    QString learnStatus() const { return learnStatus_; }
    QString learnedApp() const { return learnedApp_; }

    QVariantMap agent() const { return agent_; }
    bool agentRunning() const { return agent_.value(QStringLiteral("running")).toBool(); }
    bool watching() const { return agentTimer.isActive(); }
    void setWatching(bool on);

    bool serviceBusy() const { return process != nullptr; }
    QString serviceOutcome() const { return serviceOutcome_; }
    QString serviceDetail() const { return serviceDetail_; }

    Q_INVOKABLE void setRuleProfile(const QString& app, int profile);
    Q_INVOKABLE void removeRule(const QString& app);
    // Waits for the next application other than the utility to come in front and adds a rule
    // for it with the current profile.
    Q_INVOKABLE void learnNext();
    Q_INVOKABLE void cancelLearning();
    Q_INVOKABLE void refreshAgent();
    Q_INVOKABLE void startAgent();
    Q_INVOKABLE void stopAgent();

signals:
    void rulesChanged();
    void learnChanged();
    void agentChanged();
    void serviceChanged();

private:
    void edited(bool written);
    void stopLearning(QString status);
    void setLearnStatus(r8::ActiveWindowSource::State state);
    void activeChanged(const r8::ActiveApp& app);
    bool isOwn(const r8::ActiveApp& app) const;
    void runService(const QString& verb, const QString& doneOutcome);
    void watchAgentFiles();

    std::unique_ptr<r8::RulesFile> file;
    SourceFactory sources;
    QStringList ownNames;
    std::function<int()> currentProfile;
    QStringList serviceCommand;

    bool writeFailed_ = false;
    std::unique_ptr<r8::ActiveWindowSource> source;
    bool sourceStarting = false;
    QString learnStatus_;
    QString learnedApp_;

    QVariantMap agent_;
    QFileSystemWatcher agentWatcher;
    QTimer agentTimer;

    QPointer<QProcess> process;
    QString serviceOutcome_;
    QString serviceDetail_;
};
