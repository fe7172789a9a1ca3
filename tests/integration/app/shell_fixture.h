#pragma once

// The shell on a temporary program folder: a copy of the staged modules/ whose settings start
// from the shipped defaults under a title of their own, the simulated R8 under the device
// worker, boxes answered by ScriptedPrompts, and the main window built on the real scene or on
// a small stand-in scene that records which of its functions the back end invoked.
#include "link_fixture.h"

#include "myqquickview.h"
#include "scripted_prompts.h"
#include "ui_controler.h"
#include "widget.h"

#include <QDir>
#include <QDirIterator>
#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace shell {

inline const QString kTitle = QStringLiteral("R8 shell test");
inline const QUrl kStandInScene = QUrl(QStringLiteral("qrc:/shell/shell_scene.qml"));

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

// A temporary copy of the program's folder, made the current directory (as main() does for the
// program's own folder) for as long as it lives.
class ProgramFolder {
public:
    ProgramFolder()
    {
        const QString modules = dir.filePath(QStringLiteral("modules"));
        const QString setting = modules + QStringLiteral("/setting/");
        ok = dir.isValid() && copyTree(QStringLiteral(R8_STAGE_DIR "/modules"), modules);
        // Whatever a run of the staged program changed, start from the shipped settings.
        QFile::remove(setting + QStringLiteral("apConfig.bin"));
        ok = ok && QFile::copy(setting + QStringLiteral("apConfigD.bin"),
                               setting + QStringLiteral("apConfig.bin"));
        for (int n = 1; n <= 10; ++n) {
            const QString profile = setting + QStringLiteral("p%1.bin").arg(n);
            QFile::remove(profile);
            ok = ok && QFile::copy(setting + QStringLiteral("pD.bin"), profile);
        }
        setSetting(QStringLiteral("common/name"), kTitle);
        ok = ok && QDir::setCurrent(dir.path());
    }
    ~ProgramFolder() { QDir::setCurrent(previous); }

    // Writes one key of apConfig.bin; an invalid value removes the key.
    void setSetting(const QString& key, const QVariant& value)
    {
        QSettings settings(dir.filePath(QStringLiteral("modules/setting/apConfig.bin")),
                           QSettings::IniFormat);
        if (value.isValid()) {
            settings.setValue(key, value);
        } else {
            settings.remove(key);
        }
    }

    QString path(const QString& relative) const { return dir.filePath(relative); }

    bool ok = false;

private:
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
};

// The main window with its boxes scripted. Built hidden, as the program builds it.
struct Shell {
    explicit Shell(const QUrl& scene = kStandInScene, bool firstFrameFirst = false)
        : window(std::make_unique<Widget>(WidgetSetup{&prompts, scene, firstFrameFirst}))
    {
    }

    myQQuickView* view() const { return window->view(); }
    // The calls the stand-in scene has received, as "initUI(...);run;".
    QString sceneCalls() const
    {
        QObject* root = view()->rootObject();
        return root ? root->property("calls").toString() : QStringLiteral("<no scene>");
    }
    QStringList warnings() const
    {
        QStringList texts;
        for (const auto& r : prompts.requests()) {
            if (r.kind == r8::ScriptedPrompts::Kind::Warning) {
                texts << r.caption + QStringLiteral(" | ") + r.text;
            }
        }
        return texts;
    }

    r8::ScriptedPrompts prompts;
    std::unique_ptr<Widget> window;
};

// Handshakes (command 00H) the simulated mouse has received.
inline int handshakes()
{
    int n = 0;
    for (const auto& c : r8sim::commands()) {
        n += c.dev == r8sim::Device::Mouse && c.block[0] == 0x00;
    }
    return n;
}

// Counts the close events a widget receives.
class CloseCounter : public QObject {
public:
    explicit CloseCounter(QObject* target) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Close;
        return false;
    }
};

} // namespace shell
