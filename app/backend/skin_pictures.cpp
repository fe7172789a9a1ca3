#include "skin_pictures.h"

namespace r8 {

QString skinPictureUrl(int skin, const QString& file)
{
    return QStringLiteral("file:modules/img/skin%1/%2").arg(skin).arg(file);
}

} // namespace r8
