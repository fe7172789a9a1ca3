#include "file_replace.h"

#include "settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace r8 {

bool replaceFile(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo previous(target);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    qint64 copied = 0;
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0)
                out.cancelWriting();
            break;
        }
        if (out.write(buffer, n) != n) {
            out.cancelWriting();
            break;
        }
        copied += n;
    }
    // Qt renames the new file into place even when its last buffered block could not be written
    // in full (a full disk, a file-size limit): that block is written here, and the file's size
    // checked, before the rename.
    if (!out.flush() || out.size() != copied || copied != in.size())
        out.cancelWriting();
    else if (previous.exists())
        stampAfter(out, previous.lastModified());
    return out.commit();
}

} // namespace r8
