/*
 * Asks through UserPrompts for a *.png in the user's pictures folder, then checks that the path is
 * a regular file that opens for reading; a failed check gives a warning and an empty path.
 */
#include "picture_chooser.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace r8 {

QString getCustomFilePath(UserPrompts& prompts, const QStringList& messages)
{
    QString path =
        prompts.openFileName(QCoreApplication::translate("myQQuickView", "Open File"),
                             QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                             QCoreApplication::translate("myQQuickView", "Image Files(*.png)"));
    if (path.isEmpty())
        return path;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        // QStringList::value() gives an empty string past the list's end, so a short list shows a
        // blank caption.
        prompts.warning(QCoreApplication::translate("myQQuickView", "%1").arg(messages.value(2)),
                        QStringLiteral("%1%2").arg(messages.value(3), path));
        path.clear();
    }
    return path;
}

} // namespace r8
