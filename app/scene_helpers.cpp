/*
 * Small helpers for the scene: whether a skin choice exists, and copying the keyboard's user
 * pictures into the current profile.
 */
#include "scene_helpers.h"

#include "hid_thread.h"
#include "profile_keys.h"
#include "profiles.h"

#include <QDir>
#include <QVariantList>

bool r8::hasSkinChoice(const QString& modulesDir)
{
    const QDir img(modulesDir + QStringLiteral("/img"));
    // More than one subfolder is needed: a single skin leaves nothing to choose between.
    return img.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted).size() > 1;
}

void r8::syncKeyboardPictures(Hid_Thread& hid, Profiles& profiles)
{
    // Nothing is read unless curDid() is 0.
    if (hid.curDid() != 0) {
        return;
    }
    for (uchar index = 0; index < 5; ++index) {
        // The buffer is zeroed again on each pass, and a failed read is skipped rather than
        // stored.
        uchar picture[512] = {};
        if (!hid.readUserPicture(index, picture)) {
            continue;
        }
        QVariantList values;
        values.reserve(512);
        for (uchar byte : picture) {
            values.append(int(byte));
        }
        profiles.setValue(profile_keys::userPicture(index), values);
    }
}
