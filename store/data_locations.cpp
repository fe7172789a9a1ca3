/*
 * Decides where shipped data, user data and preferences live, and prepares the user's folders.
 * forProgram picks one of three layouts from what exists beside the program; setCurrent stores the
 * choice in a function-local static that current() and apConfigFile read. prepare creates the user
 * folders and fills in missing files through seed and moveFile, both of which copy with
 * replaceFile, and returns the first problem as a message for the user. No step overwrites an
 * existing file.
 */
#include "data_locations.h"

#include "file_replace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace r8 {

namespace {

// Default-constructed, so both folders are "./modules" until setCurrent is called.
DataLocations& running()
{
    static DataLocations locations;
    return locations;
}

bool isWritableDir(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

QString folderProblem(const QString& folder)
{
    return QStringLiteral("Can not create or write the folder\n%1\nwhere your settings, profiles "
                          "and macros are kept. Nothing has been changed.\nMake sure it can be "
                          "created and written (no file in its place, free disk space), then "
                          "start the program again.")
        .arg(QDir::toNativeSeparators(folder));
}

QString copyProblem(const QString& source, const QString& target)
{
    return QStringLiteral("Can not copy\n%1\nto\n%2\nNothing has been changed.\nMake sure the "
                          "folder can be written and the disk is not full, then start the "
                          "program again.")
        .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target));
}

// Copies source to target unless target exists; false only when a needed copy fails.
bool seed(const QString& source, const QString& target)
{
    // An existing target is kept, and a missing source counts as success because there is nothing
    // to copy.
    if (QFileInfo::exists(target) || !QFileInfo(source).isFile())
        return true;
    return replaceFile(source, target);
}

// Every visible file of a shipped folder into the user's folder of the same name.
QString seedFolder(const QString& shipped, const QString& user)
{
    // QDir::Files without QDir::Hidden leaves hidden files out; the first failed copy stops the
    // loop and earlier copies stay.
    const QDir from(shipped);
    for (const QString& name : from.entryList(QDir::Files)) {
        const QString target = user + QLatin1Char('/') + name;
        if (!seed(from.filePath(name), target))
            return copyProblem(from.filePath(name), target);
    }
    return {};
}

// Moves source to target when target does not exist yet: copies, reads the copy back, and only
// then removes the source. An error message when the copy failed (the source is kept).
QString moveFile(const QString& source, const QString& target)
{
    // Returns no error when there is nothing to move or the target already exists.
    if (!QFileInfo(source).isFile() || QFileInfo::exists(target))
        return {};
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return copyProblem(source, target);
    const QByteArray contents = from.readAll();
    from.close();
    QFile copy(target);
    // The copy is read back and compared to the bytes read before; on a mismatch it is removed so
    // a later run tries again, and the source stays.
    if (!replaceFile(source, target) || !copy.open(QIODevice::ReadOnly) ||
        copy.readAll() != contents) {
        QFile::remove(target);
        return copyProblem(source, target);
    }
    QFile::remove(source); // a source that stays is a stale copy, never a loss
    return {};
}

} // namespace

DataLocations::DataLocations(const QString& shippedDir, const QString& userDir,
                             const QString& configDir)
    : shipped_(shippedDir), user_(userDir), config_(configDir)
{
}

DataLocations DataLocations::forProgram(const QString& programDir, const QString& dataHome,
                                        const QString& configHome)
{
    // An empty config home gives an empty config folder, which keeps the preferences beside the
    // profiles.
    const QString userConfig = configHome.isEmpty()
                                   ? QString()
                                   : QDir::cleanPath(configHome + QStringLiteral("/r8config"));
    const QString beside = QDir::cleanPath(programDir + QStringLiteral("/modules"));
    const QString installed =
        QDir::cleanPath(programDir + QStringLiteral("/../share/r8config/modules"));
    const QString userData = QDir::cleanPath(dataHome + QStringLiteral("/r8config"));
    // A modules/ folder with writable setting/ is the staged layout: one folder for everything;
    // one that cannot be written is shipped data with per-user copies.
    if (QFileInfo(beside).isDir()) {
        if (isWritableDir(beside) && isWritableDir(beside + QStringLiteral("/setting")))
            return {beside, beside};
        return {beside, userData, userConfig};
    }
    if (QFileInfo(installed).isDir())
        return {installed, userData, userConfig};
    // No data found: the program folder, as it always was.
    return {beside, beside};
}

DataLocations DataLocations::forProgram(const QString& programDir)
{
    return forProgram(programDir,
                      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString DataLocations::apConfigFile(const QString& modulesDir)
{
    // Only an exact string match with the running user folder is redirected to the preferences
    // path.
    if (modulesDir == current().userDir())
        return current().apConfigPath();
    return modulesDir + QStringLiteral("/setting/apConfig.bin");
}

QString DataLocations::workingDir() const
{
    // The parent of shipped_: for "./modules" that is the absolute working directory.
    return QFileInfo(shipped_).absolutePath();
}

QString DataLocations::prepare() const
{
    if (!isPerUser())
        return {};
    // Taken before mkpath below creates the user folder.
    const bool firstRun = !QFileInfo::exists(user_);
    for (const char* folder : {"setting", "macro", "gun"}) {
        const QString path = user_ + QLatin1Char('/') + QLatin1String(folder);
        if (!QDir().mkpath(path) || !isWritableDir(path))
            return folderProblem(path);
    }
    const QString shippedSetting = shipped_ + QStringLiteral("/setting/");
    const QString userSetting = user_ + QStringLiteral("/setting/");
    // The earlier preferences are moved before seeding; seeding first would create the target, and
    // moveFile would then leave the user's old preferences behind.
    if (!config_.isEmpty()) {
        if (!QDir().mkpath(config_) || !isWritableDir(config_))
            return folderProblem(config_);
        if (const QString problem =
                moveFile(userSetting + QStringLiteral("apConfig.bin"), apConfigPath());
            !problem.isEmpty())
            return problem;
        if (!seed(shippedSetting + QStringLiteral("apConfigD.bin"), apConfigPath()))
            return copyProblem(shippedSetting + QStringLiteral("apConfigD.bin"), apConfigPath());
    }
    QStringList sources, targets;
    if (config_.isEmpty()) {
        sources << QStringLiteral("apConfigD.bin");
        targets << QStringLiteral("apConfig.bin");
    }
    // p1.bin .. p10.bin are all seeded from the same pD.bin.
    for (int n = 1; n <= 10; ++n) {
        sources << QStringLiteral("pD.bin");
        targets << QStringLiteral("p%1.bin").arg(n);
    }
    for (int i = 0; i < sources.size(); ++i) {
        if (!seed(shippedSetting + sources.at(i), userSetting + targets.at(i)))
            return copyProblem(shippedSetting + sources.at(i), userSetting + targets.at(i));
    }
    // Gun files are seeded on every run, so a missing one comes back from the shipped folder.
    QString problem = seedFolder(shipped_ + QStringLiteral("/gun"), user_ + QStringLiteral("/gun"));
    // Macros the user deleted stay deleted: shipped ones come over on the first run only.
    if (problem.isEmpty() && firstRun)
        problem = seedFolder(shipped_ + QStringLiteral("/macro"), user_ + QStringLiteral("/macro"));
    return problem;
}

const DataLocations& DataLocations::current()
{
    return running();
}

void DataLocations::setCurrent(const DataLocations& locations)
{
    running() = locations;
}

} // namespace r8
