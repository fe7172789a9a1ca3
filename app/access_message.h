#pragma once

#include <supervision.h>

#include <QString>

namespace r8 {

// The text of the box shown when the device does not answer the handshake. On Linux a device
// that is attached but may not be opened (path, its hidraw node) gets the reason and how to
// mend it instead of only "Can not detect <name> !".
QString notDetectedText(const QString& name, const QString& path,
                        Supervision::OpenProblem problem = Supervision::OpenProblem::Denied);

} // namespace r8
