#pragma once

#include <QString>

namespace r8 {

// Replaces target by a copy of the regular file source: the copy is written to a temporary file
// in target's folder and renamed over target only once it is complete, so a failure (missing or
// unreadable source, full disk, unwritable folder) leaves target as it was. True on success.
bool replaceFile(const QString& source, const QString& target);

} // namespace r8
