#pragma once

#include <QList>
#include <QUrl>
#include <QVariantList>

namespace r8 {

// The pictures of the scene's background layer (the skin's background, or the user's own, and
// the skin's frame), named as the scene names them, for the stored settings (loadApConfig's
// list: skin number at 1, own background on/off at 5 and its address at 6). A skin number the
// program does not ship (`skinCount` skins) falls back to the first skin, as the scene does.
QList<QUrl> firstPictureUrls(const QVariantList& stored, int skinCount);

// How many skins the program folder ships (modules/img/skinN, counted from 1), or 1.
int shippedSkinCount();

} // namespace r8
