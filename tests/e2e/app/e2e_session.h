#pragma once

// The real program as a user meets it: a virtual X server, a copy of the program's folder, the
// simulated R8 preloaded under the program's hidapi calls, clicks and keys sent with xdotool,
// screenshots, and what the simulated mouse saw (its wire log, unscrambled) and holds (its
// memory, from the state file). The program's own output is kept, so a test can fail on any
// QML warning it printed.
#include "scrambler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace e2e {

inline const QString kShippedCode = QStringLiteral("482913");

inline bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) {
            return false;
        }
    }
    return true;
}

// The tools an end-to-end test cannot do without; empty when all are there.
inline QString missingTools()
{
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            return QStringLiteral("%1 is missing: run scripts/install-deps")
                .arg(QString::fromLatin1(tool));
        }
    }
    return {};
}

// One command as the program sent it: the unscrambled block (command number, six parameters,
// checksum) and the payload of the output reports that followed it (report ids removed).
struct SentCommand {
    QByteArray block;
    QByteArray data;
    int code() const { return uchar(block.at(0)); }
};

// A private Xvfb on a display it picks itself, screenshots kept in a folder that outlives the
// test (its path is printed).
class Display {
public:
    Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display() { stop(); }

    // Starts the server; false (with the reason in `error`) when it cannot. Screenshots go to a
    // new folder named after `screenshotPrefix` in `screenshotParent` (the temporary folder
    // when empty).
    bool start(const QString& screenshotPrefix, const QString& screenshotParent = {})
    {
        error = missingTools();
        if (!error.isEmpty()) {
            return false;
        }
        const QString parent = screenshotParent.isEmpty() ? QDir::tempPath() : screenshotParent;
        if (!QDir().mkpath(parent)) {
            error = QStringLiteral("cannot make the screenshot folder ") + parent;
            return false;
        }
        screens = std::make_unique<QTemporaryDir>(parent + QLatin1Char('/') + screenshotPrefix +
                                                  QStringLiteral("-XXXXXX"));
        screens->setAutoRemove(false);
        // -noreset: by default the server resets when its last client leaves, and a program
        // started during that reset finds no display.
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1280x800x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                      QStringLiteral("-noreset")});
        if (!server.waitForStarted(10000)) {
            error = QStringLiteral("Xvfb did not start");
            return false;
        }
        QDeadlineTimer deadline(15000);
        while (!server.canReadLine() && !deadline.hasExpired()) {
            server.waitForReadyRead(200);
        }
        const QByteArray number = server.readLine().trimmed();
        if (number.isEmpty()) {
            error = QStringLiteral("Xvfb did not report its display");
            return false;
        }
        name = QLatin1Char(':') + QString::fromLatin1(number);
        qInfo().noquote() << "virtual display" << name << "screenshots in" << screens->path();
        return true;
    }

    void stop()
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000)) {
                server.kill();
                server.waitForFinished();
            }
        }
    }

    // Runs a tool on this display and returns its standard output, trimmed.
    QString run(const QString& program, const QStringList& args, int timeoutMs = 10000) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), name);
        tool.setProcessEnvironment(env);
        tool.start(program, args);
        tool.waitForFinished(timeoutMs);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    QString xdotool(const QStringList& args) const { return run(QStringLiteral("xdotool"), args); }

    // The visible windows whose name is exactly `title`.
    QStringList windows(const QString& title) const
    {
        const QString out = xdotool(
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
             QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')});
        return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until exactly `count` visible windows carry `title`; their ids.
    QStringList waitForWindows(const QString& title, int count, int timeoutMs = 20000) const
    {
        QDeadlineTimer deadline(timeoutMs);
        QStringList ids;
        while ((ids = windows(title)).size() != count && !deadline.hasExpired()) {
            QTest::qWait(100);
        }
        return ids;
    }

    QSize windowSize(const QString& id) const
    {
        QSize size;
        const QString out =
            xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("WIDTH="))) {
                size.setWidth(line.mid(6).toInt());
            } else if (line.startsWith(QStringLiteral("HEIGHT="))) {
                size.setHeight(line.mid(7).toInt());
            }
        }
        return size;
    }

    // A left click at (x, y) of a window, as a user's pointer makes it.
    void click(const QString& window, int x, int y, int button = 1) const
    {
        // One xdotool run: "--sync" would wait for a motion that never comes when the pointer
        // is already there.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                 QString::number(x), QString::number(y), QStringLiteral("sleep"),
                 QStringLiteral("0.05"), QStringLiteral("click"), QString::number(button)});
    }

    // Moves the pointer over (x, y) of a window (hover) without clicking.
    void hover(const QString& window, int x, int y) const
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                 QString::number(x), QString::number(y), QStringLiteral("sleep"),
                 QStringLiteral("0.05")});
    }

    // Keys by their X names ("Return", "a", "ctrl+a") to the focused window; `window` is
    // focused first when given.
    void key(const QString& keys, const QString& window = {}) const
    {
        if (!window.isEmpty()) {
            xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        }
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys});
    }

    void type(const QString& text) const
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
    }

    // Saves the whole screen as <name>.png in the screenshot folder.
    bool screenshot(const QString& name) const
    {
        const QString path = screens->filePath(name + QStringLiteral(".png"));
        run(QStringLiteral("import"), {QStringLiteral("-display"), this->name,
                                       QStringLiteral("-window"), QStringLiteral("root"), path});
        qInfo().noquote() << "screenshot:" << path;
        return QFileInfo(path).size() > 0;
    }

    QString name;  // ":N"
    QString error; // why start() failed

private:
    QProcess server;
    std::unique_ptr<QTemporaryDir> screens;
};

// A copy of the program's folder, the program started in it against the preloaded simulated
// R8, its output kept.
class Program {
public:
    Program()
    {
        title = QStringLiteral("R8 Gaming Mouse e2e %1").arg(QCoreApplication::applicationPid());
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { stop(); }

    // Copies the staged program and its sound plugin with the shipped settings and profiles;
    // `settings` are written into apConfig.bin on top (the title is always set, so no other
    // instance takes our notices).
    bool stage(const QVariantMap& settings = {})
    {
        const QString stageDir = QStringLiteral(R8_STAGE_DIR);
        const QString dir = folder.path();
        const QString setting = dir + QStringLiteral("/modules/setting/");
        if (!folder.isValid() ||
            !copyTree(stageDir + QStringLiteral("/modules"), dir + QStringLiteral("/modules")) ||
            !copyTree(stageDir + QStringLiteral("/plugins"), dir + QStringLiteral("/plugins")) ||
            !QFile::copy(stageDir + QStringLiteral("/r8config"),
                         dir + QStringLiteral("/r8config"))) {
            return false;
        }
        // Whatever a run of the staged program changed, start from the shipped files.
        QFile::remove(setting + QStringLiteral("apConfig.bin"));
        if (!QFile::copy(setting + QStringLiteral("apConfigD.bin"),
                         setting + QStringLiteral("apConfig.bin"))) {
            return false;
        }
        for (int n = 1; n <= 10; ++n) {
            const QString profile = setting + QStringLiteral("p%1.bin").arg(n);
            QFile::remove(profile);
            if (!QFile::copy(setting + QStringLiteral("pD.bin"), profile)) {
                return false;
            }
        }
        QSettings apConfig(setting + QStringLiteral("apConfig.bin"), QSettings::IniFormat);
        apConfig.setValue(QStringLiteral("common/name"), title);
        for (auto it = settings.begin(); it != settings.end(); ++it) {
            apConfig.setValue(it.key(), it.value());
        }
        apConfig.sync();
        return apConfig.status() == QSettings::NoError &&
               QDir(dir).mkpath(QStringLiteral("elsewhere"));
    }

    // Starts the program on `display` with R8SIM_DEVICES = `devices`; `env` adds further
    // variables for the simulated mouse (R8SIM_SENSOR_TYPE, R8SIM_LOGO_LED, ...).
    void start(const Display& display, const QString& devices = QStringLiteral("mouse"),
               const QMap<QString, QString>& env = {})
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("DISPLAY"), display.name);
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        e.remove(QStringLiteral("WAYLAND_DISPLAY"));
        launch(e, devices, env);
    }

    // Starts the program with Qt's Wayland platform on the compositor that WAYLAND_DISPLAY
    // and XDG_RUNTIME_DIR name, with no X display to fall back to.
    void startOnWayland(const QString& devices = QStringLiteral("mouse"))
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        e.remove(QStringLiteral("DISPLAY"));
        launch(e, devices, {});
    }

    void launch(QProcessEnvironment e, const QString& devices, const QMap<QString, QString>& env)
    {
        e.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(R8SIM_PRELOAD));
        e.insert(QStringLiteral("R8SIM_DEVICES"), devices);
        e.insert(QStringLiteral("R8SIM_LOG"), wireLog());
        e.insert(QStringLiteral("R8SIM_STATE"), statePath());
        for (auto it = env.begin(); it != env.end(); ++it) {
            e.insert(it.key(), it.value());
        }
        process.setProcessEnvironment(e);
        process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&process, &QProcess::readyRead, &process, [this] {
            const QByteArray chunk = process.readAll();
            output += QString::fromUtf8(chunk);
        });
        // Started from another folder, as from a shortcut: it still finds its modules/.
        process.setWorkingDirectory(folder.filePath(QStringLiteral("elsewhere")));
        process.start(folder.filePath(QStringLiteral("r8config")), {});
    }

    // Waits for the main window (1000 x 600) and for the scene's opening animation; its id.
    QString waitForMainWindow(const Display& display, int settleMs = 5000)
    {
        for (const QString& id : display.waitForWindows(title, 1)) {
            if (display.windowSize(id) == QSize(1000, 600)) {
                QTest::qWait(settleMs);
                return id;
            }
        }
        return {};
    }

    void stop()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QString path(const QString& relative) const { return folder.filePath(relative); }
    QString wireLog() const { return folder.filePath(QStringLiteral("wire.jsonl")); }
    QString statePath() const { return folder.filePath(QStringLiteral("state.json")); }

    // Lines of the program's output that are QML warnings or errors.
    QStringList qmlWarnings()
    {
        process.waitForReadyRead(0);
        output += QString::fromUtf8(process.readAll());
        static const QRegularExpression qml(
            QStringLiteral(R"((\.qml:\d+|\.js:\d+|Binding loop|TypeError|ReferenceError|)"
                           R"(Unable to assign|QML [A-Za-z]+:))"));
        QStringList lines;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            if (qml.match(line).hasMatch()) {
                lines << line;
            }
        }
        return lines;
    }

    // Every report on the wire, oldest first, as the simulated mouse logged it.
    QList<QJsonObject> wire() const
    {
        QList<QJsonObject> lines;
        QFile log(wireLog());
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : log.readAll().split('\n')) {
                if (!line.isEmpty()) {
                    lines << QJsonDocument::fromJson(line).object();
                }
            }
        }
        return lines;
    }

    // The commands the program sent to the mouse's command interface, unscrambled.
    QList<SentCommand> commands() const
    {
        QList<SentCommand> sent;
        for (const QJsonObject& line : wire()) {
            if (line[QStringLiteral("dev")].toString() != QStringLiteral("mouse")) {
                continue;
            }
            const QString kind = line[QStringLiteral("kind")].toString();
            const QByteArray report =
                QByteArray::fromHex(line[QStringLiteral("hex")].toString().toLatin1());
            if (kind == QStringLiteral("feature_out") && report.size() == 9) {
                sent << SentCommand{unscrambled(report).mid(1), {}};
            } else if (kind == QStringLiteral("output") && !sent.isEmpty() && !report.isEmpty()) {
                sent.last().data += report.mid(1);
            }
        }
        return sent;
    }

    // The simulated mouse's memory as last written to the state file ({} before any).
    QJsonObject mouse() const
    {
        QFile file(statePath());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("mouse")].toObject();
    }

    // A byte block of the mouse's memory ("dpiCodes", "colorTable1", ...); blocks kept as lists
    // (keyMatrix, macros) by their index.
    QByteArray mouseBytes(const QString& field, int index = -1) const
    {
        const QJsonValue value = mouse()[field];
        const QString hex = index < 0 ? value.toString() : value.toArray().at(index).toString();
        return QByteArray::fromHex(hex.toLatin1());
    }

    QVariant profileValue(int profile, const QString& key) const
    {
        QSettings p(folder.filePath(QStringLiteral("modules/setting/p%1.bin").arg(profile + 1)),
                    QSettings::IniFormat);
        return p.value(key);
    }

    static QByteArray unscrambled(QByteArray report)
    {
        uchar code[8] = {};
        for (int i = 0; i < 6; ++i) {
            code[i + 1] = uchar(kShippedCode.at(i).toLatin1());
        }
        if (report.size() == 9) {
            USBDataDecipher(reinterpret_cast<uchar*>(report.data()) + 1, code);
        }
        return report;
    }

    QTemporaryDir folder;
    QProcess process;
    QString title;
    QString output;
};

} // namespace e2e
