#include "data_locations.h"

#include "file_replace.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace r8 {

namespace {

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
    if (QFileInfo::exists(target) || !QFileInfo(source).isFile())
        return true;
    return replaceFile(source, target);
}

// Every visible file of a shipped folder into the user's folder of the same name.
QString seedFolder(const QString& shipped, const QString& user)
{
    const QDir from(shipped);
    for (const QString& name : from.entryList(QDir::Files)) {
        const QString target = user + QLatin1Char('/') + name;
        if (!seed(from.filePath(name), target))
            return copyProblem(from.filePath(name), target);
    }
    return {};
}

} // namespace

DataLocations::DataLocations(const QString& shippedDir, const QString& userDir)
    : shipped_(shippedDir), user_(userDir)
{
}

DataLocations DataLocations::forProgram(const QString& programDir, const QString& dataHome)
{
    const QString beside = QDir::cleanPath(programDir + QStringLiteral("/modules"));
    const QString installed =
        QDir::cleanPath(programDir + QStringLiteral("/../share/r8config/modules"));
    const QString userData = QDir::cleanPath(dataHome + QStringLiteral("/r8config"));
    if (QFileInfo(beside).isDir()) {
        if (isWritableDir(beside) && isWritableDir(beside + QStringLiteral("/setting")))
            return {beside, beside};
        return {beside, userData};
    }
    if (QFileInfo(installed).isDir())
        return {installed, userData};
    // No data found: the program folder, as it always was.
    return {beside, beside};
}

DataLocations DataLocations::forProgram(const QString& programDir)
{
    return forProgram(programDir,
                      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString DataLocations::workingDir() const
{
    return QFileInfo(shipped_).absolutePath();
}

QString DataLocations::prepare() const
{
    if (!isPerUser())
        return {};
    const bool firstRun = !QFileInfo::exists(user_);
    for (const char* folder : {"setting", "macro", "gun"}) {
        const QString path = user_ + QLatin1Char('/') + QLatin1String(folder);
        if (!QDir().mkpath(path) || !isWritableDir(path))
            return folderProblem(path);
    }
    const QString shippedSetting = shipped_ + QStringLiteral("/setting/");
    const QString userSetting = user_ + QStringLiteral("/setting/");
    QStringList sources{QStringLiteral("apConfigD.bin")};
    QStringList targets{QStringLiteral("apConfig.bin")};
    for (int n = 1; n <= 10; ++n) {
        sources << QStringLiteral("pD.bin");
        targets << QStringLiteral("p%1.bin").arg(n);
    }
    for (int i = 0; i < sources.size(); ++i) {
        if (!seed(shippedSetting + sources.at(i), userSetting + targets.at(i)))
            return copyProblem(shippedSetting + sources.at(i), userSetting + targets.at(i));
    }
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
