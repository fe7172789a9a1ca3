/*
 * Keeps the agent's status as a one-line JSON file in a per-user directory, beside a lock file
 * that marks the running agent. AgentStateWriter must claim() the lock before write() may replace
 * the file through QSaveFile. release(), which the destructor also runs, deletes the file and then
 * drops the lock. Other processes use readAgentState(), which parses through fromJson, and
 * agentRunning(), which on non-Windows inspects the lock's owner without taking it.
 */
#include "agent_state.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace r8 {

QByteArray AgentState::toJson() const
{
    const QJsonObject object{
        {QStringLiteral("desktop"), desktop},
        {QStringLiteral("following"), following},
        {QStringLiteral("status"), status},
        {QStringLiteral("app"), QJsonArray::fromStringList(app)},
        {QStringLiteral("profile"), profile},
        {QStringLiteral("outcome"), outcome},
        {QStringLiteral("detail"), detail},
        {QStringLiteral("mouse"), mouse},
        {QStringLiteral("updated"), updated.toUTC().toString(Qt::ISODateWithMs)},
    };
    // Compact output plus a newline keeps the whole state on one line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<AgentState> AgentState::fromJson(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // Only "following" is required; any other field that is missing or of the wrong type falls
    // back to an empty or false value.
    if (!object.value(QStringLiteral("following")).isString())
        return std::nullopt;
    AgentState state;
    state.desktop = object.value(QStringLiteral("desktop")).toString();
    state.following = object.value(QStringLiteral("following")).toString();
    state.status = object.value(QStringLiteral("status")).toString();
    for (const QJsonValue& name : object.value(QStringLiteral("app")).toArray())
        state.app.append(name.toString());
    const int profile = object.value(QStringLiteral("profile")).toInt(-1);
    // Anything outside 0..9, or a missing value, becomes -1; for example, 12 gives -1.
    state.profile = profile >= 0 && profile <= 9 ? profile : -1;
    state.outcome = object.value(QStringLiteral("outcome")).toString();
    state.detail = object.value(QStringLiteral("detail")).toString();
    state.mouse = object.value(QStringLiteral("mouse")).toBool();
    // An unparseable or missing time gives an invalid QDateTime; toJson writes it in UTC with
    // milliseconds.
    state.updated = QDateTime::fromString(object.value(QStringLiteral("updated")).toString(),
                                          Qt::ISODateWithMs);
    return state;
}

QString agentStateDir()
{
    // R8_AGENT_DIR wins, and XDG_RUNTIME_DIR is used only when that directory exists. Otherwise
    // Windows uses the temp directory itself, and other systems use a per-uid subdirectory of it.
    const QByteArray named = qgetenv("R8_AGENT_DIR");
    if (!named.isEmpty())
        return QFile::decodeName(named);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QFile::decodeName(runtime)).exists())
        return QFile::decodeName(runtime);
#ifdef Q_OS_WIN
    return QDir::tempPath();
#else
    return QDir::tempPath() + QStringLiteral("/r8config-%1").arg(getuid());
#endif
}

QString agentStatePath()
{
    return agentStateDir() + QStringLiteral("/r8config-agent.json");
}

QString agentLockPath()
{
    return agentStateDir() + QStringLiteral("/r8config-agent.lock");
}

namespace {

std::unique_ptr<QLockFile> takeLock()
{
    // Creates the directory so the lock file can be made in it.
    QDir().mkpath(agentStateDir());
    auto lock = std::make_unique<QLockFile>(agentLockPath());
    lock->setStaleLockTime(0); // stale only when its process is gone
    // Returns at once; null when another live process holds the lock.
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

bool agentRunning()
{
#ifdef Q_OS_WIN
    // If the lock could be taken, it is dropped again as the temporary unique_ptr dies, and false
    // is returned.
    return takeLock() == nullptr;
#else
    // Looking, not taking: a reader holding the lock for a moment would turn away an agent that
    // starts just then. A killed agent leaves its lock file naming a process that is gone.
    qint64 pid = 0;
    QString host, app;
    // No lock file, or no readable owner, counts as not running.
    if (!QLockFile(agentLockPath()).getLockInfo(&pid, &host, &app) || pid <= 0)
        return false;
    // Signal 0 only tests for the process; EPERM means it exists under another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

AgentStateWriter::AgentStateWriter() = default;

AgentStateWriter::~AgentStateWriter()
{
    release();
}

bool AgentStateWriter::claim()
{
    // Repeated calls keep the lock already held.
    if (!lock)
        lock = takeLock();
    return lock != nullptr;
}

bool AgentStateWriter::write(const AgentState& state)
{
    if (!lock)
        return false;
    QSaveFile file(agentStatePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(state.toJson());
    // The target file is replaced only when commit succeeds; on failure the old file stays.
    return file.commit();
}

void AgentStateWriter::release()
{
    if (!lock)
        return;
    // Removing the file before dropping the lock means a new agent that claims the lock afterwards
    // cannot lose its fresh file to this removal.
    QFile::remove(agentStatePath());
    lock.reset();
}

std::optional<AgentState> readAgentState()
{
    QFile file(agentStatePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reads at most 64 KiB, so a longer file is cut short and then fails to parse.
    return AgentState::fromJson(file.read(64 * 1024));
}

} // namespace r8
