/*
 * Finds and loads the sound plugin. soundPluginFolders builds the candidate folders from the
 * application's directory. loadSoundOutput tries them in order and stops at the first folder that
 * holds the plugin file, whether it loads or not. programSoundOutput caches the result in a
 * function-local static, so loading is attempted at most once.
 */
#include "sound_output_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QPluginLoader>

namespace r8 {

namespace {
Q_LOGGING_CATEGORY(lcSound, "r8.sound")
} // namespace

QStringList soundPluginFolders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    // cleanPath normalises the path joined with the build-defined relative folder.
    return {program.filePath(QStringLiteral("plugins")),
            QDir::cleanPath(program.filePath(QStringLiteral(R8_PLUGIN_RELDIR)))};
}

SoundOutput* loadSoundOutput(const QStringList& folders)
{
    QStringList tried;
    for (const QString& folder : folders) {
        // QPluginLoader adds the platform's prefix and suffix (r8sound.so, r8sound.dll).
        QPluginLoader loader(QDir(folder).filePath(QStringLiteral("r8sound")));
        // Checking for the file separates no plugin here, which moves on to the next folder, from
        // a plugin that is present but broken.
        if (!QFileInfo::exists(loader.fileName())) {
            tried << folder;
            continue;
        }
        // The loader's object is dropped but the library stays loaded: its instance lives on.
        if (auto* output = qobject_cast<SoundOutput*>(loader.instance()))
            return output;
        qCWarning(lcSound).noquote()
            << "sound is off: the sound plugin" << loader.fileName() << "did not load:"
            << (loader.errorString().isEmpty() ? "not a sound plugin" : loader.errorString());
        // A plugin that exists but does not load ends the search; later folders are not tried.
        return nullptr;
    }
    qCWarning(lcSound).noquote() << "sound is off: no sound plugin in" << tried.join(", ");
    return nullptr;
}

SoundOutput* programSoundOutput()
{
    // The static is initialised once, even to null, so a failed load is never retried.
    static SoundOutput* const output = loadSoundOutput(soundPluginFolders());
    return output;
}

} // namespace r8
