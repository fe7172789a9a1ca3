#pragma once

#include "user_prompts.h"

#include <QString>
#include <QStringList>

namespace r8 {

// Lets the user choose a background picture: an open-file dialog for *.png in the pictures
// folder. A picture that cannot be opened for reading brings a warning (title message 2, text
// message 3 followed by the path) and gives an empty path; a cancelled dialog gives an empty
// path without a warning. `messages` is the message list of the loaded language.
QString getCustomFilePath(UserPrompts& prompts, const QStringList& messages);

} // namespace r8
