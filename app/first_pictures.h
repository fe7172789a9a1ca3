#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <memory>
#include <vector>

class QQmlEngine;

namespace r8 {

// The pictures of the scene's background layer (the skin's background, or the user's own, and
// the skin's frame), named as the scene names them, for the stored settings (loadApConfig's
// list: skin number at 1, own background on/off at 5 and its address at 6). A skin number the
// program does not ship (`skinCount` skins) falls back to the first skin, as the scene does.
QList<QUrl> firstPictureUrls(const QVariantList& stored, int skinCount);

// How many skins the program folder ships (modules/img/skinN, counted from 1), or 1.
int shippedSkinCount();

// Asks Qt Quick's picture cache of `engine` for the given pictures before the scene is built, so
// that the two full-window pictures decode on Qt Quick's picture thread while the main thread
// builds the scene's objects; the scene's own requests for the same addresses then find them in
// the cache. Held until released (after the scene's first frame), so the cache keeps them.
class FirstPictures {
public:
    FirstPictures(QQmlEngine& engine, const QList<QUrl>& urls);
    ~FirstPictures();
    FirstPictures(const FirstPictures&) = delete;
    FirstPictures& operator=(const FirstPictures&) = delete;

    // The picture holders made (one per address): none when Qt Quick was not available.
    int holderCount() const { return int(holders_.size()); }

private:
    std::vector<std::unique_ptr<QObject>> holders_;
};

} // namespace r8
