#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

// A headless sway in a private runtime folder for the life of a test. start() points
// XDG_RUNTIME_DIR, WAYLAND_DISPLAY and SWAYSOCK at it (and unsets DISPLAY), so clients the test
// starts afterwards (foot, swaymsg, the program under test) talk to it.
class SwayServer {
public:
    ~SwayServer() { kill(); }

    // The first tool the server needs that is not installed; empty when all are.
    static QString missingTool()
    {
        for (const char* tool : {"sway", "swaymsg", "foot", "unshare"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return QLatin1String(tool);
        }
        return {};
    }

    // Starts sway with one output of `resolution` and waits until it answers on its IPC
    // socket; false when it did not.
    bool start(QSize resolution = QSize(800, 600))
    {
        if (!runtime_.isValid())
            return false;
        QFile::setPermissions(runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        const QString config = runtime_.filePath(QStringLiteral("sway.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral("xwayland disable\noutput HEADLESS-1 resolution %1x%2\n")
                       .arg(resolution.width())
                       .arg(resolution.height())
                       .toUtf8());
        file.close();

        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("SWAYSOCK");
        qunsetenv("DISPLAY");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        process_.setProcessEnvironment(env);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(runtime_.filePath(QStringLiteral("sway.log")));
        // sway refuses to run as root; a user namespace of its own makes it an ordinary user.
        if (geteuid() == 0)
            process_.start(
                QStringLiteral("unshare"),
                {QStringLiteral("--user"), QStringLiteral("sway"), QStringLiteral("-c"), config});
        else
            process_.start(QStringLiteral("sway"), {QStringLiteral("-c"), config});
        if (!process_.waitForStarted())
            return false;

        const QDeadlineTimer deadline(30000);
        while (entry(QStringLiteral("wayland-*")).isEmpty() ||
               entry(QStringLiteral("sway-ipc.*")).isEmpty()) {
            if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(50);
        }
        qputenv("WAYLAND_DISPLAY", entry(QStringLiteral("wayland-*")).toLocal8Bit());
        qputenv("SWAYSOCK", runtime_.filePath(entry(QStringLiteral("sway-ipc.*"))).toLocal8Bit());
        while (msg(QStringLiteral("nop")) != 0) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(100);
        }
        return true;
    }

    // Runs one swaymsg command; its exit code, -1 when it did not finish.
    int msg(const QString& command) const
    {
        QProcess p;
        p.start(QStringLiteral("swaymsg"), {command});
        if (!p.waitForFinished(20000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Ends the compositor at once, as a crash would.
    void kill()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(10000);
    }

    QProcess& process() { return process_; }
    QString runtimeDir() const { return runtime_.path(); }

private:
    // A socket in the runtime folder (not its lock file).
    QString entry(const QString& pattern) const
    {
        const QStringList found =
            QDir(runtime_.path()).entryList({pattern}, QDir::System | QDir::Files, QDir::Name);
        for (const QString& name : found) {
            if (!name.endsWith(QLatin1String(".lock")))
                return name;
        }
        return {};
    }

    QTemporaryDir runtime_;
    QProcess process_;
};
