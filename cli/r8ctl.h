#pragma once

#include "command_line.h"
#include "mouse_link.h"
#include "profile_file.h"

#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

// The r8ctl program without its main(): parses the command line, opens the mouse and runs one
// command, writing results to `out` and messages to `err`. Returns the exit status.
namespace r8::cli {

struct Environment {
    QString modulesDir = QStringLiteral("./modules"); // r8config's: macros and press-gun data
    LinkSettings link;
};

// The environment of r8ctl beside r8config (the build's program folder, or an installation):
// the files r8config keeps for the user.
Environment programEnvironment(const QString& programDir);

class R8Ctl {
public:
    R8Ctl(Environment env, QTextStream& out, QTextStream& err);
    int run(const QStringList& args);

private:
    int list(const Invocation& inv);
    int info(MouseLink& link, const Invocation& inv);
    int dpi(MouseLink& link, const Invocation& inv);
    int rate(MouseLink& link, const Invocation& inv);
    int stage(MouseLink& link, const Invocation& inv);
    int light(MouseLink& link, const Invocation& inv);
    int apply(MouseLink& link, const ProfileSettings& profile);
    int dump(MouseLink& link);
    int doctor(const Invocation& inv);

    int fail(int exitCode, const QString& message);
    // The outcome of the set commands just started.
    int settled(MouseLink& link);
    // Prints `json` with --json, else `text`.
    void print(const Invocation& inv, const QJsonObject& json, const QString& text);

    Environment env;
    QTextStream& out;
    QTextStream& err;
};

} // namespace r8::cli
