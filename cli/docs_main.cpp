// Writes r8ctl's and r8config's man pages and r8ctl's shell completions into a folder, at
// build time, from the command table.
#include "command_docs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

// Needs exactly three arguments (folder, version, date); Qt's argument list also holds the
// program's name, hence the check for four. Each man page and completion is built in memory first
// and then written as UTF-8, replacing an older file of that name. The first file that cannot be
// opened, written or flushed ends the run with status 1; wrong usage gives 2.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: r8ctl_docs FOLDER VERSION DATE\n");
        return 2;
    }
    const QDir dir(args.at(1));
    const QString version = args.at(2), date = args.at(3);
    const std::pair<const char*, QString> files[] = {
        {"r8ctl.1", r8::cli::r8ctlManPage(version, date)},
        {"r8config.1", r8::cli::r8configManPage(version, date)},
        {"r8ctl.bash", r8::cli::bashCompletion()},
        {"_r8ctl", r8::cli::zshCompletion()},
        {"r8ctl.fish", r8::cli::fishCompletion()},
    };
    for (const auto& [name, text] : files) {
        QFile file(dir.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(text.toUtf8()) < 0 || !file.flush()) {
            std::fprintf(stderr, "r8ctl_docs: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
