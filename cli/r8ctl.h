#pragma once

#include "command_line.h"
#include "data_locations.h"
#include "mouse_link.h"
#include "mouse_settings.h"
#include "profile_file.h"

#include <QIODevice>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>
#include <optional>

namespace r8 {
class ActiveWindowSource;
}

// The r8ctl program without its main(): parses the command line, opens the mouse and runs one
// command, writing results to `out` and messages to `err`. Returns the exit status.
namespace r8::cli {

struct Environment {
    QString modulesDir =
        r8::DataLocations::defaultModulesDir(); // r8config's: profiles, macros, press-gun data
    // Where the shipped defaults (pD.bin, apConfigD.bin) lie; modulesDir when empty.
    QString shippedDir;
    LinkSettings link;
    QIODevice* input = nullptr; // what `apply -` reads; the standard input when null
    // The installed program's folders, made ready as r8config makes them before r8ctl writes
    // to a profile or the settings; unset where modulesDir is all there is.
    std::optional<r8::DataLocations> locations;
    // Makes the active-window source for a desktop ("x11", "wlroots", "kwin", "gnome"; empty:
    // the one the session calls for). Unset: the real desktop's.
    std::function<std::unique_ptr<r8::ActiveWindowSource>(const QString& desktop)> activeWindow;
    // How long `rules now` waits for the desktop to name the window in front.
    int activeWindowWaitMs = 1000;
};

// The environment of r8ctl beside r8config (the build's program folder, or an installation):
// the files r8config keeps for the user.
Environment programEnvironment(const QString& programDir);

// What the device link logged as a warning during this run ("Device Error: no valid answer to
// 00H"): protocol detail, shown with --verbose.
QStringList& linkWarnings();

class R8Ctl {
public:
    R8Ctl(Environment env, QTextStream& out, QTextStream& err);
    // Ends with OutputFailed when the output could not be written.
    int run(const QStringList& args);

private:
    int runCommand(const QStringList& args);
    int finish(int code);
    // profile_commands.cpp
    int profiles(const Invocation& inv);
    int profileSwitch(MouseLink& link, const Invocation& inv, int number,
                      const ProfileSettings& profile);
    int profileExport(int number, const QString& file);
    int profileImport(const Invocation& inv, int number, const QString& file);
    int reapply(const Invocation& inv);
    int diff(MouseLink& link, const Invocation& inv);
    // rules_commands.cpp
    int rules(const Invocation& inv);
    int rulesNow(const Invocation& inv);
    int agent(const Invocation& inv);
    std::unique_ptr<r8::ActiveWindowSource> activeWindowSource(const QString& desktop) const;
    QString rulesPath() const;
    // Makes the user's folders ready (see Environment::locations); an empty string when they
    // are, else the problem.
    QString prepareStore();
    QString profilePath(int number) const;
    // A profile number, a file, or "-" for the standard input.
    ProfileRead readProfileArgument(const QString& argument);
    int list(const Invocation& inv);
    int info(MouseLink& link, const Invocation& inv);
    int dpi(MouseLink& link, const Invocation& inv);
    int rate(MouseLink& link, const Invocation& inv);
    int stage(MouseLink& link, const Invocation& inv);
    int light(MouseLink& link, const Invocation& inv);
    int apply(MouseLink& link, const Invocation& inv, const ProfileSettings& profile);
    int dump(MouseLink& link);
    int doctor(const Invocation& inv);
    int keys(MouseLink& link, const Invocation& inv);
    int key(MouseLink& link, const Invocation& inv);
    int colors(MouseLink& link, const Invocation& inv);
    int color(MouseLink& link, const Invocation& inv);
    int macroList(const Invocation& inv);
    int macroFile(const Invocation& inv); // macro import and export
    int macroToSlot(MouseLink& link, const Invocation& inv);

    // Writes the message, with the protocol's detail under --verbose.
    int fail(int exitCode, const QString& message, const QString& detail = {});
    // The outcome of the set commands just started: the writes taken, then (through
    // `settings`, when given) the values read back.
    int settled(MouseLink& link, r8::MouseSettings* settings = nullptr);
    // The same, printing what was set under --json.
    int reported(MouseLink& link, r8::MouseSettings& settings, const Invocation& inv,
                 const QJsonObject& done);
    static QJsonObject lightJson(const QList<int>& steps);
    // Prints `json` with --json, else `text`.
    void print(const Invocation& inv, const QJsonObject& json, const QString& text);

    Environment env;
    QTextStream& out;
    QTextStream& err;
    bool verbose = false;

    // --dry-run: the set commands the mouse would have received.
    struct WouldSend {
        QString code;   // "11H"
        QString what;   // "DPI stages"
        QString params; // the six parameter bytes
        QString data;   // the data phase in hex
    };
    static WouldSend decodedCommand(const uchar* report, const uchar* data, int dataLen);
    bool dryRun = false;
    Invocation dryRunInvocation;
    QList<WouldSend> wouldSend;
};

} // namespace r8::cli
