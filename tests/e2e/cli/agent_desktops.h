#pragma once

#include "sway_server.h"
#include "xvfb_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>

// The desktops the agent is run on: each opens windows of a given application under a title of
// their own, moves the focus to a window by its title, retitles a window and goes away.
class AgentDesktop {
public:
    virtual ~AgentDesktop() = default;
    // The backend's name as `r8ctl agent --desktop` takes it.
    virtual QString name() const = 0;
    // The first tool this desktop needs that is not installed; empty when all are.
    virtual QString missingTool() const = 0;
    virtual bool start() = 0;
    // Opens a window of `app` titled `title`.
    virtual bool open(const QString& app, const QString& title) = 0;
    // Waits until the desktop can focus every window opened.
    virtual bool ready() { return true; }
    // Asks the desktop to focus the window titled `title` and returns at once (0: asked).
    virtual int focus(const QString& title) = 0;
    // The title of the window in front, empty when none is or the desktop cannot be asked.
    virtual QString focused() const = 0;
    virtual bool retitle(const QString& title, const QString& newTitle) = 0;
    // Ends the desktop at once, as a crash would.
    virtual void kill() = 0;

protected:
    static int run(const QString& program, const QStringList& args, QByteArray* out = nullptr)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        if (out)
            *out = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    static bool waitUntil(const std::function<bool()>& done, int ms = 20000)
    {
        const QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    void closeClients()
    {
        for (const auto& p : clients) {
            p->kill();
            p->waitForFinished();
        }
        clients.clear();
    }

    std::vector<std::unique_ptr<QProcess>> clients;
};

// Xvfb with openbox, which keeps _NET_ACTIVE_WINDOW; the windows are xmessage boxes whose
// WM_CLASS instance is the application; xdotool finds, focuses and retitles them.
class X11Desktop : public AgentDesktop {
public:
    ~X11Desktop() override
    {
        closeClients();
        wm.kill();
        wm.waitForFinished();
    }

    QString name() const override { return QStringLiteral("x11"); }

    QString missingTool() const override
    {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xmessage", "xprop"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return QLatin1String(tool);
        }
        return {};
    }

    bool start() override { return xvfb.start(); }

    bool open(const QString& app, const QString& title) override
    {
        auto p = std::make_unique<QProcess>();
        p->setStandardErrorFile(QProcess::nullDevice());
        p->start(QStringLiteral("xmessage"),
                 {QStringLiteral("-name"), app, QStringLiteral("-title"), title, title});
        if (!p->waitForStarted())
            return false;
        clients.push_back(std::move(p));
        QString id;
        if (!waitUntil([&] { return !(id = window(title)).isEmpty(); }))
            return false;
        windows.insert(title, id);
        return true;
    }

    // The window manager comes last and takes the windows over as it starts: a window mapped
    // while openbox starts up may be left unmanaged.
    bool ready() override
    {
        wm.setStandardErrorFile(QProcess::nullDevice());
        wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!wm.waitForStarted())
            return false;
        return waitUntil([this] {
            for (const QString& id : std::as_const(windows)) {
                QByteArray out;
                if (run(QStringLiteral("xprop"),
                        {QStringLiteral("-id"), id, QStringLiteral("WM_STATE")}, &out) != 0 ||
                    !out.contains("window state"))
                    return false;
            }
            return true;
        });
    }

    int focus(const QString& title) override
    {
        return run(QStringLiteral("xdotool"),
                   {QStringLiteral("windowactivate"), windows.value(title)});
    }

    QString focused() const override
    {
        QByteArray out;
        if (run(QStringLiteral("xdotool"),
                {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}, &out) != 0)
            return {};
        return QString::fromUtf8(out).trimmed();
    }

    bool retitle(const QString& title, const QString& newTitle) override
    {
        const QString id = windows.take(title);
        windows.insert(newTitle, id);
        return run(QStringLiteral("xdotool"),
                   {QStringLiteral("set_window"), QStringLiteral("--name"), newTitle, id}) == 0;
    }

    void kill() override
    {
        closeClients();
        wm.kill();
        wm.waitForFinished();
        xvfb.stop();
    }

private:
    static QString window(const QString& title)
    {
        QByteArray out;
        if (run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--name"),
                 QStringLiteral("^%1$").arg(title)},
                &out) != 0)
            return {};
        return QString::fromLatin1(out).split(QLatin1Char('\n')).value(0).trimmed();
    }

    XvfbServer xvfb;
    QProcess wm;
    QMap<QString, QString> windows; // title -> X window id
};

// A headless sway; the windows are foot terminals whose app id is the application. Each runs a
// shell that waits on a FIFO for a new title, so the test retitles it from outside.
class SwayDesktop : public AgentDesktop {
public:
    ~SwayDesktop() override { closeClients(); }

    QString name() const override { return QStringLiteral("wlroots"); }
    QString missingTool() const override { return SwayServer::missingTool(); }
    bool start() override { return sway.start(); }

    bool open(const QString& app, const QString& title) override
    {
        const QString fifo = sway.runtimeDir() + QStringLiteral("/title-") + title;
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            return false;
        fifos.insert(title, fifo);
        auto p = std::make_unique<QProcess>();
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setStandardErrorFile(QProcess::nullDevice());
        p->start(QStringLiteral("foot"),
                 {QStringLiteral("--app-id=%1").arg(app), QStringLiteral("--title=%1").arg(title),
                  QStringLiteral("sh"), QStringLiteral("-c"),
                  QStringLiteral("read t < '%1'; printf '\\033]2;%s\\007' \"$t\"; sleep 600")
                      .arg(fifo)});
        if (!p->waitForStarted())
            return false;
        clients.push_back(std::move(p));
        // A new window takes the focus in sway.
        return waitUntil([&] { return focused() == title; });
    }

    int focus(const QString& title) override
    {
        return sway.msg(QStringLiteral("[title=\"^%1$\"] focus").arg(title));
    }

    QString focused() const override
    {
        QByteArray out;
        if (run(QStringLiteral("swaymsg"),
                {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")},
                &out) != 0)
            return {};
        return focusedName(QJsonDocument::fromJson(out).object());
    }

    bool retitle(const QString& title, const QString& newTitle) override
    {
        QFile fifo(fifos.take(title));
        if (!fifo.open(QIODevice::WriteOnly))
            return false;
        fifo.write(newTitle.toUtf8() + '\n');
        return true;
    }

    void kill() override { sway.kill(); }

private:
    static QString focusedName(const QJsonObject& node)
    {
        if (node.value(QStringLiteral("focused")).toBool())
            return node.value(QStringLiteral("name")).toString();
        for (const char* key : {"nodes", "floating_nodes"}) {
            for (const QJsonValue& child : node.value(QLatin1String(key)).toArray()) {
                if (const QString name = focusedName(child.toObject()); !name.isEmpty())
                    return name;
            }
        }
        return {};
    }

    SwayServer sway;
    QMap<QString, QString> fifos; // title -> FIFO its shell reads the next title from
};
