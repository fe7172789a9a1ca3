#pragma once

#include "data_locations.h"

#include <QString>

class Hid_Thread;
namespace r8 {
class Profiles;
}

namespace r8 {

// True when ./modules/img holds more than one skin folder (plain files do not count).
bool hasSkinChoice(const QString& modulesDir = r8::DataLocations::defaultModulesDir());

// With the keyboard current, reads its five user pictures into the current profile
// ("userPicture/0" .. "/4", 512 integers each). A picture whose read fails is not stored, so
// the profile never receives another picture's bytes. With the mouse current: nothing.
void syncKeyboardPictures(Hid_Thread& hid, Profiles& profiles);

} // namespace r8
