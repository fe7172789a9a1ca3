/*
 * Holds r8ctl's command table, the global options and the exit statuses, all of which feed the
 * parser and the help texts. The tables are function-local statics, built on first use and
 * returned by reference. So findCommand can return a pointer into the list that stays valid while
 * the program runs. nearestCommand suggests a command for a misspelt name by prefix or by an edit
 * distance that counts swapped neighbours. extraDetails attaches the key-function help to the key
 * command's help.
 */
#include "command_table.h"

#include "encodings.h"
#include "key_functions.h"

#include <algorithm>

namespace r8::cli {

namespace enc = r8::encodings;

const QList<CommandInfo>& commands()
{
    // Each entry gives the name, synopsis, summary and details, then the least and most positional
    // arguments, then the command's own options. Some entries end with a Completion kind and lists
    // of words for completing arguments. minArgs and maxArgs are the first check in
    // checkArguments, so they bound what the per-command checks may index. For example, dpi allows
    // up to 2 × kDpiStages (eight pairs), color allows 3 to 17 (a target plus eight pairs), and
    // key allows 2 to 8 (a position plus up to seven words of function).
    static const QList<CommandInfo> list{
        {"list", "", "the R8 mice attached and whether r8ctl may open them",
         "Lists every R8 attached: its id (the serial number, or the USB port it is plugged\n"
         "into), its device path and whether it can be opened.",
         0, 0},
        {"info", "", "firmware, sensor, DPI stages, logo LED, stage, rate",
         "Shows the firmware version, the sensor, how many DPI stages the mouse offers,\n"
         "whether its logo LED takes the fixed colours, the current DPI stage and the report\n"
         "rate.",
         0, 0},
        {"dpi", "[STAGE VALUE]...", "show the DPI stages, or set some of them",
         "Without arguments shows the DPI value of every stage. With pairs of a stage (1-8)\n"
         "and a DPI value sets those stages; 0 turns a stage off. The values a stage takes\n"
         "depend on the sensor:\n"
         "  3050: 250-2000 in steps of 250, 2500, 3000, 3500, 4000\n"
         "  3320: 500, 1000, 1750, 2000, 2500, 3000, 3500, 4000, 5000, 6000, 7000\n"
         "  5050: 250-2000 in steps of 250, 2500, 2750\n"
         "  3325: 600, 800, 1000, 1200, 1600-4000 in steps of 400, 4500, 5000, 6000, 7000,\n"
         "        8000, 10000",
         0, 2 * enc::kDpiStages},
        {"rate",
         "[125|250|500|1000]",
         "show or set the report rate",
         "Without an argument shows the report rate; with one sets it (in Hz).",
         0,
         1,
         {},
         Completion::Words,
         "125 250 500 1000"},
        {"stage",
         "[N]",
         "show or set the current DPI stage",
         "Without an argument shows the current DPI stage; with one makes stage N (1-8)\n"
         "current. The mouse must offer that many stages.",
         0,
         1,
         {},
         Completion::Words,
         "1 2 3 4 5 6 7 8"},
        {"light",
         "[off|static|breathing|neon]",
         "show or set the lighting effect",
         "Without an argument shows the lighting effect; with one sets it. --brightness (0-7,\n"
         "default 7) goes with static and off, --speed (0-7, default 4) with breathing and\n"
         "neon; a higher speed step is faster.",
         0,
         1,
         {{"", "brightness", "N", "Brightness step 0-7 (static, off).", Completion::Words,
           "0 1 2 3 4 5 6 7"},
          {"", "speed", "N", "Speed step 0-7 (breathing, neon).", Completion::Words,
           "0 1 2 3 4 5 6 7"}},
         Completion::Words,
         "off static breathing neon"},
        {"keys", "", "the 16 key positions and their functions",
         "Lists the mouse's 16 key positions with the function each has, in the words of\n"
         "r8config's key page.",
         0, 0},
        {"key",
         "POSITION FUNCTION...",
         "give a key position a function",
         "Gives key position POSITION (1-16, as 'r8ctl keys' numbers them) a function; the\n"
         "other positions keep theirs. A key that plays a macro plays what its slot holds:\n"
         "'r8ctl macro SLOT NAME' writes a macro there.",
         2,
         8,
         {},
         Completion::Words,
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
        {"colors", "", "the lighting colours and the DPI stages' colours",
         "Shows the eight colours of the lighting and the colour of each DPI stage: the free\n"
         "colours (#rrggbb) and the fixed ones the logo LED takes when it works.",
         0, 0},
        {"color",
         "light|stage N COLOR [N COLOR]...",
         "set lighting or DPI-stage colours",
         "Sets colour N (1-8) of the lighting, or the colour of DPI stage N, to COLOR: a name\n"
         "(red, orange, deepskyblue ...) or #rrggbb. A logo LED that takes the fixed colours\n"
         "shows a stage in one of red, green, blue, magenta, cyan, yellow, white, orange.",
         3,
         17,
         {},
         Completion::Words,
         "light stage"},
        {"macros", "", "r8config's macros and the slots they hold",
         "Lists the macros of r8config's library, how many steps each has and the mouse's\n"
         "macro slot (1-12) it was last written to.",
         0, 0},
        {"macro",
         "SLOT NAME | import FILE | export NAME FILE",
         "write a macro to a slot, import or export one",
         "'macro SLOT NAME' writes the library's macro NAME to the mouse's macro slot SLOT\n"
         "(1-12), for the keys that play that slot. 'macro import FILE' adds a macro file\n"
         "(.mc) to the library under its file name; 'macro export NAME FILE' writes macro\n"
         "NAME to FILE.",
         2,
         3,
         {},
         Completion::File},
        {"apply",
         "PROFILE",
         "send a profile's settings to the mouse",
         "Sends what a profile holds: the macros its keys play, the key matrix (with the gun\n"
         "pages when a key switches guns), the DPI stages and the current stage, the colours,\n"
         "the lighting effect and the report rate. PROFILE is r8config's profile number\n"
         "(1-10), a profile file (a pN.bin of r8config or an exported .pf), a JSON document\n"
         "written by 'r8ctl dump', or - to read either kind of file from the standard input.\n"
         "The profile is checked first: one with a bad value sends nothing. Macros and\n"
         "press-gun data come from r8config's data folder. What is sent is recorded in\n"
         "r8config's current profile (not with --no-save) and read back from the mouse.",
         1,
         1,
         {},
         Completion::File},
        {"profile",
         "[switch N | export N FILE | import N FILE]",
         "r8config's profiles: list, switch, export, import",
         "Without arguments lists r8config's ten profiles (1-10), their files, whether each\n"
         "holds settings of the mouse, and which one is current: the one r8config shows and\n"
         "the setters record into. 'profile switch N' makes profile N current and sends it to\n"
         "the mouse ('profile N' says the same). 'profile export N FILE' copies profile N to\n"
         "FILE (a .pf that r8config imports); 'profile import N FILE' replaces profile N by\n"
         "FILE, checked first: a file with a bad value or without the mouse's settings is\n"
         "refused and the profile stays whole. Import sends nothing to the mouse.",
         0,
         3,
         {},
         Completion::Words,
         "switch export import",
         "1 2 3 4 5 6 7 8 9 10",
         Completion::File},
        {"reapply",
         "[on|off]",
         "show or set the re-apply of the profile on return",
         "Without an argument shows whether r8config sends the current profile again when\n"
         "the mouse returns (replugged, woken, reset) holding something else; with one turns\n"
         "that on or off. It is the same setting as in r8config's global settings.",
         0,
         1,
         {},
         Completion::Words,
         "on off"},
        {"rules",
         "[add APP N | remove APP | default N|none | on | off | now]",
         "which profile the mouse takes for which application",
         "Without arguments lists the rules: which profile (1-10) the mouse takes when an\n"
         "application comes to the front, the default for the others, whether switching is\n"
         "on, and what the agent is doing. 'rules add APP N' gives application APP profile N\n"
         "(APP is a Wayland app id or an X11 WM_CLASS instance or class, any case); 'rules\n"
         "remove APP' takes its rule away; 'rules default N' names the profile for any other\n"
         "application ('none' keeps the current one); 'rules on' and 'rules off' switch the\n"
         "following on and off; 'rules now' shows the application in front and the names a\n"
         "rule may use for it. The rules are kept in rules.conf in r8config's configuration\n"
         "folder, which a person may edit; the agent and r8config read it again when it\n"
         "changes. Switching is done by 'r8ctl agent'.",
         0,
         3,
         {{"", "desktop", "NAME",
           "With 'now': follow this desktop's way (x11, wlroots, kwin, gnome) instead of the "
           "one detected.",
           Completion::Words, "x11 wlroots kwin gnome"}},
         Completion::Words,
         "add remove default on off now",
         "none 1 2 3 4 5 6 7 8 9 10"},
        {"agent",
         "",
         "follow the application in front and switch profiles (runs until stopped)",
         "Runs in the background: whenever another application comes to the front it gives\n"
         "the mouse the profile the rules name for it (see 'rules'), sending only the settings\n"
         "in which that profile differs from the current one, and makes it r8config's current\n"
         "profile. Quick successions are taken together: the last application wins. A mouse\n"
         "unplugged meanwhile gets the current profile when it returns. Each switch is one line\n"
         "on the output. The desktop's way is chosen at start: X11 (also XWayland under a window\n"
         "manager that publishes the active window), wlroots compositors (sway, Hyprland,\n"
         "labwc), KDE Plasma (a KWin script loaded over D-Bus); GNOME on Wayland lets no program\n"
         "see the active window, and the agent ends saying so (exit status 9). Only one agent\n"
         "runs per user (exit status 5 for a second). The package ships it as the systemd user\n"
         "service r8config-agent.service, off until enabled:\n"
         "  systemctl --user enable --now r8config-agent.service",
         0,
         0,
         {{"", "desktop", "NAME",
           "Follow this desktop's way (x11, wlroots, kwin, gnome) instead of the one detected.",
           Completion::Words, "x11 wlroots kwin gnome"}}},
        {"diff", "", "where the mouse differs from the current profile",
         "Reads every setting from the mouse and compares it with r8config's current profile:\n"
         "one line for each value in which they differ. The exit status is 0 when none\n"
         "differs and 8 when some do, so a script can test it.",
         0, 0},
        {"doctor", "", "check why the R8 cannot be used, step by step",
         "Checks, one line each: whether an R8 is attached; whether each of its device nodes\n"
         "may be opened by this user, and if not why (the udev rule, the seat's access, the\n"
         "plugdev group) and how to mend it; whether the mouse answers the handshake; whether\n"
         "each read command answers. Sends nothing that changes the mouse. The exit status is\n"
         "that of the first check that failed.",
         0, 0},
        {"dump",
         "[N]",
         "the mouse's settings, or profile N's, as JSON",
         "Without an argument reads every setting the mouse holds and prints it as one JSON\n"
         "document (version 1, see r8ctl(1)), which 'r8ctl apply' takes back unchanged. With\n"
         "a number (1-10) prints r8config's profile N in the same form, without the mouse.",
         0,
         1,
         {},
         Completion::Words,
         "1 2 3 4 5 6 7 8 9 10"},
    };
    return list;
}

// Exact, case-sensitive match in table order; nullptr when no command has the name.
const CommandInfo* findCommand(const QString& name)
{
    for (const CommandInfo& info : commands()) {
        if (name == QLatin1String(info.name))
            return &info;
    }
    return nullptr;
}

// Compares the C-string name with qstrcmp; only "key" gets the extra text, all other commands get
// an empty string.
QString extraDetails(const CommandInfo& info)
{
    if (qstrcmp(info.name, "key") == 0)
        return keyFunctionHelp() + QStringLiteral("\n\n");
    return {};
}

const QList<OptionInfo>& globalOptions()
{
    // Options with an empty short name are long-only. --help and --version are ordinary options
    // here, read by parseCommandLine itself, which is why it can honour them both before and after
    // the command.
    static const QList<OptionInfo> list{
        {"", "device", "ID",
         "The R8 to use when several are attached: its id or number in 'r8ctl list', or its "
         "/dev/hidraw path.",
         Completion::Device},
        {"j", "json", "", "Machine-readable output (JSON)."},
        {"", "trace", "FILE",
         "Append every report to and from the mouse to FILE, one JSON line each, as the "
         "simulated mouse logs them (for bug reports).",
         Completion::File},
        {"v", "verbose", "", "Add the protocol's detail to messages."},
        {"", "dry-run", "",
         "Read what the command needs, then print the settings it would send instead of "
         "sending them (nothing is recorded)."},
        {"", "no-save", "",
         "Send settings without recording them in r8config's current profile (dpi, rate, "
         "stage, light, key, color and apply record what they send)."},
        {"V", "version", "", "Show the version and end."},
        {"h", "help", "", "Show this help."},
    };
    return list;
}

namespace {

// Edits (insert, delete, replace, swap two neighbours) that turn a into b.
int editDistance(const QString& a, const QString& b)
{
    const qsizetype rows = a.size() + 1, columns = b.size() + 1;
    QList<int> d(rows * columns);
    const auto at = [&](qsizetype i, qsizetype j) -> int& { return d[i * columns + j]; };
    for (qsizetype i = 0; i < rows; ++i)
        at(i, 0) = int(i);
    for (qsizetype j = 0; j < columns; ++j)
        at(0, j) = int(j);
    for (qsizetype i = 1; i < rows; ++i) {
        for (qsizetype j = 1; j < columns; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    }
    return at(rows - 1, columns - 1);
}

} // namespace

// Case is ignored on the typed side only; the table names are lowercase. At least two typed
// characters that begin a command return the first such command in table order, for example "in"
// gives "info". Otherwise a candidate must be within distance 2 and at less than half its own
// length. "dupm" against "dump" (distance 1, 2 < 4) qualifies. A later candidate replaces an
// earlier one only if strictly closer. No candidate gives an empty string.
QString nearestCommand(const QString& name)
{
    const QString typed = name.toLower();
    QString best;
    int bestDistance = 3;
    for (const CommandInfo& info : commands()) {
        const QString candidate = QLatin1String(info.name);
        if (typed.size() >= 2 && candidate.startsWith(typed))
            return candidate;
        const int distance = editDistance(typed, candidate);
        if (distance < bestDistance && distance * 2 < candidate.size()) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

// Codes 0 to 9 in ascending order, each once; exitStatusText prints them in this order in every
// help text.
const QList<ExitStatusInfo>& exitStatuses()
{
    static const QList<ExitStatusInfo> list{
        {0, "done"},
        {1, "the mouse did not take or answer a command"},
        {2, "bad arguments (nothing sent)"},
        {3, "no R8 found"},
        {4, "no permission to open it: install the udev rule"},
        {5, "busy: another r8ctl is talking to the mouse, or the system holds it"},
        {6, "the mouse does not answer (busy with another program, or another secrecy code)"},
        {7, "the output could not be written (a full disk, a closed pipe)"},
        {8, "the mouse holds a different value (read back after a set, or found by diff)"},
        {9, "the active window cannot be seen on this desktop (rules now, agent)"},
    };
    return list;
}

} // namespace r8::cli
