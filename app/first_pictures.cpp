/*
 * Works out the first frame's picture addresses from the stored settings list, and counts the skin
 * folders shipped on disk.
 */
#include "first_pictures.h"

#include "skin_pictures.h"

#include <QDir>

namespace r8 {

QList<QUrl> firstPictureUrls(const QVariantList& stored, int skinCount)
{
    bool isNumber = false;
    int skin = stored.value(1).toString().toInt(&isNumber);
    // A non-numeric or out-of-range entry, for example 0 or 7 with 5 skins, falls back to skin 1.
    if (!isNumber || skin < 1 || skin > skinCount) {
        skin = 1;
    }
    // An own background replaces the skin's (Page_Globalsetting: list[5] on, list[6] address).
    const QString own = stored.value(6).toString();
    const QVariant ownOn = stored.value(5);
    const bool useOwn = !own.isEmpty() && own != QLatin1String("undefined") &&
                        (ownOn.toString() == QLatin1String("true") || ownOn.toInt() != 0);
    return {useOwn ? QUrl(own) : QUrl(skinPictureUrl(skin, QStringLiteral("background.png"))),
            QUrl(skinPictureUrl(skin, QStringLiteral("frame/frameBackground.png")))};
}

int shippedSkinCount()
{
    int count = 0;
    // Counting stops at the first gap, so skin1, skin2 and skin4 count as 2.
    while (QDir(QStringLiteral("modules/img/skin%1").arg(count + 1)).exists()) {
        ++count;
    }
    return count > 0 ? count : 1;
}

} // namespace r8
