#pragma once

#include <QString>

namespace r8 {

// The text of the box shown when the device does not answer the handshake. On Linux a device
// that is attached but may not be opened (deniedPath, its hidraw node) gets the reason and how
// to mend it instead of only "Can not detect <name> !".
QString notDetectedText(const QString& name, const QString& deniedPath);

} // namespace r8
