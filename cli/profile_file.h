#pragma once

#include "mouse_profile.h"

#include <QByteArray>
#include <QString>

// The mouse's settings of a profile file (r8config's pN.bin or an exported .pf), each checked
// for shape and range. A setting the file does not hold is absent.
namespace r8::cli {

using ProfileSettings = r8::MouseProfile;

struct ProfileRead {
    ProfileSettings settings;
    QString error; // empty when the file is usable
};

// A profile file of r8config, or a JSON document of r8ctl's dump; `name` is how messages call
// it ("-" is the standard input).
ProfileRead readProfileFile(const QString& path);
ProfileRead readProfileText(const QByteArray& text, const QString& name);

} // namespace r8::cli
