#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command line of r8ctl: a command, its arguments and the options, checked for form
// before the mouse is opened, so that a bad argument sends nothing.
namespace r8::cli {

struct Invocation {
    QString command;               // a name of the command table
    QStringList arguments;         // the command's positional arguments
    QString devicePath;            // --device: an id, a number of 'list' or a path
    bool json = false;             // --json
    bool verbose = false;          // --verbose
    bool dryRun = false;           // --dry-run
    bool noSave = false;           // --no-save (and --dry-run): nothing is recorded
    QString tracePath;             // --trace
    std::optional<int> brightness; // light --brightness
    std::optional<int> speed;      // light --speed
    QString desktop;               // agent and rules now --desktop: x11, wlroots, kwin, gnome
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

inline constexpr int kProfileCount = 10;
// Whether a profile argument names one of r8config's profiles by number (digits only).
bool isProfileNumberText(const QString& text);
QString versionText();

// The colours of `color light|stage N COLOR...`, as 0xRRGGBB.
struct ColorSettings {
    bool stages = false;
    struct Color {
        int number; // 1..8
        int rgb;
        QString text; // as given
    };
    QList<Color> colors;
    QString error;
};
ColorSettings colorSettings(const QStringList& arguments);

// The DPI pairs of `dpi STAGE VALUE...` (stage 1..8, value >= 0), in the order given.
struct DpiSetting {
    int stage;
    int value;
};
QList<DpiSetting> dpiSettings(const QStringList& arguments);

} // namespace r8::cli
