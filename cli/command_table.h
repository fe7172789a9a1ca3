#pragma once

#include <QList>
#include <QString>

// The one description of r8ctl's commands and options. The parser, the help texts, the man
// pages and the shell completions are all made from it, so they cannot drift apart.
namespace r8::cli {

// What a shell may offer for a value.
enum class Completion { None, File, Device, Words };

struct OptionInfo {
    const char* shortName; // "" for none
    const char* longName;
    const char* valueName; // "" for a switch
    const char* description;
    Completion completion = Completion::None;
    const char* words = ""; // for Completion::Words, blank-separated
};

struct CommandInfo {
    const char* name;
    const char* synopsis;
    const char* summary;
    const char* details;
    int minArgs;
    int maxArgs;
    QList<OptionInfo> options = {};         // the command's own options
    Completion argument = Completion::None; // the first argument
    const char* words = "";                 // for Completion::Words, blank-separated
    // When set, the second argument takes these words and the later ones `later`; otherwise
    // every argument completes as the first.
    const char* secondWords = "";
    Completion later = Completion::None;
};

const QList<CommandInfo>& commands();
const CommandInfo* findCommand(const QString& name);
// What a command's help and man page tell beyond its details (the key page's functions for
// `key`); empty for most.
QString extraDetails(const CommandInfo& info);
// The options every command takes.
const QList<OptionInfo>& globalOptions();

// The command meant by a mistyped name: the nearest one by edits (at most two, and fewer than
// half the name), or the one it begins; empty when none is near.
QString nearestCommand(const QString& name);

struct ExitStatusInfo {
    int code;
    const char* meaning;
};
const QList<ExitStatusInfo>& exitStatuses();

} // namespace r8::cli
