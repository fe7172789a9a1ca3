#pragma once

#include <QString>

namespace r8 {

// The notice a second start sends to the running window: raise and focus yourself.
inline const QString kRaiseNotice = QStringLiteral("\x01raise");

// Asks a running instance whose window has this title to come to the front. True when one
// took the request (this start then ends), false when none runs.
bool raiseRunningInstance(const QString& windowTitle);

} // namespace r8
