/*
 * Shows a warning captioned with the window title from ApConfig, with a translated text that names
 * the file using the platform's own separators.
 */
#include "save_warning.h"

#include "apconfig.h"

#include <QCoreApplication>
#include <QDir>

namespace r8 {

void warnNotSaved(UserPrompts& prompts, const QString& modulesDir, const QString& file)
{
    const QString text = QCoreApplication::translate(
        "myQQuickView", "%1 could not be saved: the disk may be full.\nIt keeps its earlier "
                        "contents.");
    prompts.warning(ApConfig::readWindowTitle(modulesDir),
                    text.arg(QDir::toNativeSeparators(file)));
}

} // namespace r8
