#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command line of r8ctl: a command, its arguments and the options, checked for form
// before the mouse is opened, so that a bad argument sends nothing.
namespace r8::cli {

struct Invocation {
    QString command;       // "list", "info", "dpi", "rate", "stage", "light", "apply", "dump"
    QStringList arguments; // the command's positional arguments
    QString devicePath;    // --device
    bool json = false;     // --json
    QString tracePath;     // --trace: every report on the wire, as JSON lines
    std::optional<int> brightness; // light --brightness
    std::optional<int> speed;      // light --speed
};

struct Parsed {
    std::optional<Invocation> invocation; // set when the command is to run
    QString output;                       // help text for stdout
    QString error;                        // message for stderr (then exitCode is set)
    int exitCode = 0;
};

// args[0] is the program name.
Parsed parseCommandLine(const QStringList& args);

// Checks of form per command, shared by the parser and the commands: the error text, or an
// empty string when the arguments are well formed.
QString checkArguments(const Invocation& invocation);

// The DPI pairs of `dpi STAGE VALUE...` (stage 1..8, value >= 0), in the order given.
struct DpiSetting {
    int stage;
    int value;
};
QList<DpiSetting> dpiSettings(const QStringList& arguments);

} // namespace r8::cli
