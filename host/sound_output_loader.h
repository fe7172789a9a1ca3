#pragma once

#include "sound_output.h"

#include <QStringList>

namespace r8 {

// The sound plugin ("r8sound") is looked for in these folders, in order: plugins/ beside the
// program (a build's program folder) and the installed program's private library folder.
QStringList soundPluginFolders();

// Loads the sound plugin from the first of the folders that holds one. Null, with the reason
// logged, when none does or it does not load: the program then stays silent.
SoundOutput* loadSoundOutput(const QStringList& folders);

// The program's sound output, loaded on first call; later calls give the same (or null).
SoundOutput* programSoundOutput();

} // namespace r8
