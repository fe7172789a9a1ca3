#include "r8ctl.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>

int main(int argc, char* argv[])
{
    // A closed pipe is an output error r8ctl reports with its own exit status, not a signal
    // that ends it silently.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    // The device link's debug lines are for r8config's log, not for a script's terminal.
    // Its warnings ("Device Error: ...") are protocol detail, which --verbose shows with the
    // message they explain.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtDebugMsg || type == QtInfoMsg)
            return;
        if (type == QtWarningMsg && text.startsWith(QLatin1String("Device Error")))
            r8::cli::linkWarnings().append(text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QTextStream out(stdout);
    QTextStream err(stderr);
    r8::cli::R8Ctl ctl(r8::cli::programEnvironment(QCoreApplication::applicationDirPath()), out,
                       err);
    return ctl.run(app.arguments());
}
