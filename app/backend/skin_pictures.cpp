/*
 * Spells skin picture addresses and forwards background-layer requests to backgroundLayerUrl.
 */
#include "skin_pictures.h"

#include "background_layer.h"

namespace r8 {

QString skinPictureUrl(int skin, const QString& file)
{
    // Skin 2 with background.png gives file:modules/img/skin2/background.png.
    return QStringLiteral("file:modules/img/skin%1/%2").arg(skin).arg(file);
}

} // namespace r8

QUrl SkinPictures::backgroundLayer(const QUrl& background, const QUrl& frame) const
{
    return r8::backgroundLayerUrl(background, frame);
}
