#pragma once

#include "user_prompts.h"

#include <QString>

namespace r8 {

// Tells the user that a file they changed could not be written and keeps its earlier contents,
// in a warning box captioned with the window title (the settings' common/name).
void warnNotSaved(UserPrompts& prompts, const QString& modulesDir, const QString& file);

} // namespace r8
