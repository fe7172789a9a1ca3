/*
 * Turns r8ctl's argument list into an Invocation, help text or a usage error, and builds the help
 * texts from the command table. Parsing takes two passes of QCommandLineParser. The first knows
 * only the global options and keeps everything from the command name on as positional. The second
 * knows the global options plus the command's own, and parses what follows the command name. The
 * result is then checked per command by checkArguments, which the commands also call. Every
 * failure comes back as a Parsed with an error text, a pointer to the matching --help, and the
 * BadArguments exit code, so nothing reaches the mouse.
 */
#include "command_line.h"

#include "command_table.h"
#include "encodings.h"
#include "exit_codes.h"
#include "key_functions.h"

#include <QColor>
#include <QCommandLineParser>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace r8::cli {

namespace {

namespace enc = r8::encodings;

// An empty shortName (first character zero) gives a long-only option. An empty valueName makes
// QCommandLineOption a flag that takes no value.
QCommandLineOption makeOption(const OptionInfo& info)
{
    QStringList names;
    if (*info.shortName)
        names << QLatin1String(info.shortName);
    names << QLatin1String(info.longName);
    return QCommandLineOption(names, QLatin1String(info.description),
                              QLatin1String(info.valueName));
}

QString optionName(const char* longName)
{
    return QLatin1String(longName);
}

// One line per entry of exitStatuses(), in table order, for example "  2  bad arguments (nothing
// sent)".
QString exitStatusText()
{
    QString text = QStringLiteral("Exit status:\n");
    for (const ExitStatusInfo& status : exitStatuses())
        text += QStringLiteral("  %1  %2\n").arg(status.code).arg(QLatin1String(status.meaning));
    return text;
}

// Qt's help text without its first line, whose program name is the path r8ctl was run by.
QString optionsText(const QCommandLineParser& parser)
{
    // Without an "Options:" heading the options section is left out entirely rather than showing
    // the usage line.
    const QString text = parser.helpText();
    const qsizetype options = text.indexOf(QStringLiteral("Options:"));
    return options < 0 ? QString() : text.mid(options);
}

void addCommonOptions(QCommandLineParser& parser)
{
    for (const OptionInfo& info : globalOptions())
        parser.addOption(makeOption(info));
}

// Lists every command of the table with its synopsis and summary, then the global options and the
// exit statuses.
QString generalHelp()
{
    QString text = QStringLiteral("Usage: r8ctl [OPTIONS] COMMAND [ARGUMENTS]\n"
                                  "Reads and sets the R8 gaming mouse from the command line.\n\n"
                                  "Commands:\n");
    // Name and synopsis fill a 36-character column, so after the two-space indent every summary
    // starts at column 38. "color light|stage N COLOR [N COLOR]..." is 38 characters, too long for
    // the column, so its summary goes on the next line behind 38 spaces and still lines up.
    for (const CommandInfo& info : commands()) {
        const QString line =
            QLatin1String(info.name) + QLatin1Char(' ') + QLatin1String(info.synopsis);
        // A synopsis too long for its column puts the summary on a line of its own.
        const QString column = line.size() < 36
                                   ? line.leftJustified(36)
                                   : line + QStringLiteral("\n") + QString(38, QLatin1Char(' '));
        text += QStringLiteral("  %1%2\n").arg(column, QLatin1String(info.summary));
    }
    // A parser holding only the global options, so the general help lists no command-specific
    // option.
    QCommandLineParser parser;
    addCommonOptions(parser);
    text += QLatin1Char('\n') + optionsText(parser) + QLatin1Char('\n') + exitStatusText() +
            QStringLiteral("'r8ctl COMMAND --help' tells more about a command.\n");
    return text;
}

// The parser passed in already holds the command's own options next to the global ones, so both
// appear in the options section. extraDetails adds text only for some commands.
QString commandHelp(const CommandInfo& info, QCommandLineParser& parser)
{
    QString usage = QStringLiteral("Usage: r8ctl %1 [options]").arg(QLatin1String(info.name));
    if (*info.synopsis)
        usage += QLatin1Char(' ') + QLatin1String(info.synopsis);
    return usage + QStringLiteral("\n") + QLatin1String(info.details) + QStringLiteral("\n\n") +
           extraDetails(info) + optionsText(parser) + QLatin1Char('\n') + exitStatusText();
}

// Without a command the hint points at the general help; with one, at that command's help.
Parsed usageError(const QString& message, const QString& command = {})
{
    Parsed parsed;
    const QString helpCall = command.isEmpty() ? QStringLiteral("r8ctl --help")
                                               : QStringLiteral("r8ctl %1 --help").arg(command);
    parsed.error = message + QStringLiteral("\nTry '%1'.").arg(helpCall);
    parsed.exitCode = BadArguments;
    return parsed;
}

Parsed helpOutput(const QString& text)
{
    Parsed parsed;
    parsed.output = text;
    return parsed;
}

// Empty text, text that is not a base-10 number, or one that does not fit an int gives nullopt.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Accepts a value if any sensor type's DPI menu holds it. The sensor is not known while parsing,
// so the check against the mouse's actual sensor cannot happen here.
bool offeredBySomeSensor(int value)
{
    for (int type = 0; type < enc::kSensorTypes; ++type) {
        if (enc::dpiMenuValues(type).contains(value))
            return true;
    }
    return false;
}

// Arguments alternate stage, value. "dpi 1 800 2" has an odd count and is refused as "'2' has no
// value". The stage is checked before its value, and a stage repeated anywhere in the list is
// refused. No arguments pass, since the loop does not run.
QString checkDpi(const QStringList& arguments)
{
    if (arguments.size() % 2 != 0)
        return QStringLiteral("'dpi' takes pairs of a stage and a value; '%1' has no value")
            .arg(arguments.constLast());
    QSet<int> stages;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const auto stage = wholeNumber(arguments.at(i));
        if (!stage || *stage < 1 || *stage > enc::kDpiStages)
            return QStringLiteral("'%1' is not a stage (1-8)").arg(arguments.at(i));
        if (stages.contains(*stage))
            return QStringLiteral("stage %1 is given twice").arg(*stage);
        stages.insert(*stage);
        const auto value = wholeNumber(arguments.at(i + 1));
        if (!value || *value < 0)
            return QStringLiteral("'%1' is not a DPI value").arg(arguments.at(i + 1));
        if (!offeredBySomeSensor(*value))
            return QStringLiteral("no R8 sensor offers %1 DPI").arg(*value);
    }
    return {};
}

// Runs only after the table's count check, so there are two or three arguments and constFirst() is
// valid. "import" and "export" are tried before a slot number: "macro import a.mc" (2 arguments)
// passes, "macro export m" (2) fails.
QString checkMacro(const QStringList& arguments)
{
    const QString& first = arguments.constFirst();
    if (first == QLatin1String("import"))
        return arguments.size() == 2 ? QString()
                                     : QStringLiteral("'macro import' takes a macro file");
    if (first == QLatin1String("export"))
        return arguments.size() == 3 ? QString()
                                     : QStringLiteral("'macro export' takes a name and a file");
    const auto slot = wholeNumber(first);
    if (!slot || *slot < 1 || *slot > 12)
        return QStringLiteral("'%1' is not a macro slot (1-12), import or export").arg(first);
    if (arguments.size() != 2)
        return QStringLiteral("'macro SLOT' takes the name of a macro");
    return {};
}

// With no effect named, --brightness and --speed have nothing to apply to and are refused. With
// one, brightness belongs to off and static, speed to breathing and neon. "light neon --brightness
// 3" is refused.
QString checkLight(const Invocation& inv)
{
    if (inv.arguments.isEmpty()) {
        if (inv.brightness || inv.speed)
            return QStringLiteral("--brightness and --speed go with an effect");
        return {};
    }
    const int effect = enc::effectNames().indexOf(inv.arguments.constFirst());
    if (effect < 0)
        return QStringLiteral("'%1' is not an effect (off, static, breathing, neon)")
            .arg(inv.arguments.constFirst());
    const bool usesBrightness = effect == enc::Off || effect == enc::Static;
    if (inv.brightness && !usesBrightness)
        return QStringLiteral("--brightness does not go with %1").arg(inv.arguments.constFirst());
    if (inv.speed && usesBrightness)
        return QStringLiteral("--speed does not go with %1").arg(inv.arguments.constFirst());
    return {};
}

// Accepts 1 through kProfileCount; "0", "11" and "x" are refused.
QString checkProfileNumber(const QString& argument)
{
    const auto number = wholeNumber(argument);
    if (!number || *number < 1 || *number > kProfileCount)
        return QStringLiteral("'%1' is not a profile number (1-10)").arg(argument);
    return {};
}

// profile N | switch N | export N FILE | import N FILE
QString checkProfile(const QStringList& arguments)
{
    const QString& first = arguments.constFirst();
    if (arguments.size() == 1)
        return checkProfileNumber(first);
    const bool withFile = first == QLatin1String("export") || first == QLatin1String("import");
    if (!withFile && first != QLatin1String("switch"))
        return QStringLiteral("'%1' is not switch, export or import").arg(first);
    if (arguments.size() != (withFile ? 3 : 2))
        return withFile
                   ? QStringLiteral("'profile %1' takes a profile number and a file").arg(first)
                   : QStringLiteral("'profile switch' takes a profile number");
    if (withFile && arguments.at(2).isEmpty())
        return QStringLiteral("'profile %1' needs a file").arg(first);
    return checkProfileNumber(arguments.at(1));
}

// add APP PROFILE | remove APP | default N|none | on | off | now
QString checkRules(const Invocation& inv)
{
    // Each count includes the subcommand itself, so "rules add firefox 3" is three arguments. Any
    // word outside the map is refused before the counts are looked at.
    const QStringList& arguments = inv.arguments;
    const QString& first = arguments.constFirst();
    const QMap<QString, qsizetype> counts{
        {QStringLiteral("add"), 3}, {QStringLiteral("remove"), 2}, {QStringLiteral("default"), 2},
        {QStringLiteral("on"), 1},  {QStringLiteral("off"), 1},    {QStringLiteral("now"), 1}};
    if (!counts.contains(first))
        return QStringLiteral("'%1' is not add, remove, default, on, off or now").arg(first);
    // --desktop is refused for every subcommand except "now", even when the argument count is
    // right.
    if (!inv.desktop.isEmpty() && first != QLatin1String("now"))
        return QStringLiteral("--desktop goes with 'rules now'");
    if (arguments.size() != counts.value(first)) {
        if (first == QLatin1String("add"))
            return QStringLiteral("'rules add' takes an application and a profile number");
        if (first == QLatin1String("remove"))
            return QStringLiteral("'rules remove' takes an application");
        if (first == QLatin1String("default"))
            return QStringLiteral("'rules default' takes a profile number or none");
        return QStringLiteral("'rules %1' takes nothing more").arg(first);
    }
    if (first == QLatin1String("add") || first == QLatin1String("remove")) {
        // The application is judged after trimming, so a blank name is refused. A name holding a
        // double quote or a line break is refused too. The message quotes the argument as typed.
        const QString app = arguments.at(1).trimmed();
        if (app.isEmpty() || app.contains(QLatin1Char('"')) || app.contains(QLatin1Char('\n')))
            return QStringLiteral("'%1' is not an application name").arg(arguments.at(1));
    }
    if (first == QLatin1String("add"))
        return checkProfileNumber(arguments.at(2));
    // "none" is the one non-number "rules default" takes.
    if (first == QLatin1String("default") && arguments.at(1) != QLatin1String("none"))
        return checkProfileNumber(arguments.at(1));
    return {};
}

} // namespace

// Converts without checking; it relies on checkDpi having passed. A trailing unpaired argument is
// skipped, and text that toInt cannot read becomes 0. Pairs keep the order given.
QList<DpiSetting> dpiSettings(const QStringList& arguments)
{
    QList<DpiSetting> settings;
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2)
        settings.append({arguments.at(i).toInt(), arguments.at(i + 1).toInt()});
    return settings;
}

// First the table's argument count for the command, then per-command checks. dpi, light, key,
// color and macro are decided before the zero-count return because they handle their own counts.
// The remaining commands with no argument are plain "show" forms and pass.
QString checkArguments(const Invocation& inv)
{
    const CommandInfo* info = findCommand(inv.command);
    if (!info)
        return QStringLiteral("'%1' is not a command").arg(inv.command);
    const qsizetype count = inv.arguments.size();
    if (count < info->minArgs || count > info->maxArgs) {
        if (info->maxArgs == 0)
            return QStringLiteral("'%1' takes no arguments").arg(inv.command);
        return QStringLiteral("'%1' takes %2").arg(inv.command, QLatin1String(info->synopsis));
    }
    if (inv.command == QLatin1String("dpi"))
        return checkDpi(inv.arguments);
    if (inv.command == QLatin1String("light"))
        return checkLight(inv);
    if (inv.command == QLatin1String("key")) {
        const auto position = wholeNumber(inv.arguments.constFirst());
        // The position is checked first. The remaining words go to parseKeyFunction, whose error
        // text, empty when the words form a function, is the answer.
        if (!position || *position < 1 || *position > kKeyPositions)
            return QStringLiteral("'%1' is not a key position (1-16)")
                .arg(inv.arguments.constFirst());
        return parseKeyFunction(inv.arguments.mid(1)).error;
    }
    if (inv.command == QLatin1String("color"))
        return colorSettings(inv.arguments).error;
    if (inv.command == QLatin1String("macro"))
        return checkMacro(inv.arguments);
    if (count == 0)
        return {};
    const QString& argument = inv.arguments.constFirst();
    if (inv.command == QLatin1String("rate")) {
        const auto hz = wholeNumber(argument);
        // Accepts exactly the rates of the four cells; "300" or "fast" is refused.
        for (int cell = 0; cell < 4; ++cell) {
            if (hz && *hz == enc::cellHz(cell))
                return {};
        }
        return QStringLiteral("'%1' is not a report rate (125, 250, 500, 1000)").arg(argument);
    }
    if (inv.command == QLatin1String("stage")) {
        const auto stage = wholeNumber(argument);
        // No return on success: the later tests do not match "stage" and it falls through to the
        // final empty result.
        if (!stage || *stage < 1 || *stage > enc::kDpiStages)
            return QStringLiteral("'%1' is not a stage (1-8)").arg(argument);
    }
    if (inv.command == QLatin1String("profile"))
        return checkProfile(inv.arguments);
    if (inv.command == QLatin1String("rules"))
        return checkRules(inv);
    if (inv.command == QLatin1String("reapply")) {
        if (argument != QLatin1String("on") && argument != QLatin1String("off"))
            return QStringLiteral("'%1' is not on or off").arg(argument);
        return {};
    }
    // dump always takes a number. apply takes a number only when the argument is all digits;
    // otherwise it is a file or "-". So "apply 11" is refused here, while "apply p1.bin" passes to
    // the command.
    const bool numbered = inv.command == QLatin1String("dump") ||
                          (inv.command == QLatin1String("apply") && isProfileNumberText(argument));
    if (numbered) {
        const auto number = wholeNumber(argument);
        if (!number || *number < 1 || *number > kProfileCount)
            return QStringLiteral("'%1' is not a profile number (1-10)").arg(argument);
    }
    return {};
}

// Expects the target, then number–colour pairs, so a well-formed list has an odd size: "color
// stage 2 red" is three. The first bad pair ends parsing with its error, and the colours gathered
// before it are kept in the result. On its own, "color light" yields no colours and no error; the
// table's minimum of three prevents that case in parseCommandLine.
ColorSettings colorSettings(const QStringList& arguments)
{
    ColorSettings settings;
    // value(0) yields an empty string on an empty list, so this cannot index out of range.
    const QString target = arguments.value(0);
    if (target != QLatin1String("light") && target != QLatin1String("stage")) {
        settings.error = QStringLiteral("'%1' is not light or stage").arg(target);
        return settings;
    }
    settings.stages = target == QLatin1String("stage");
    if (arguments.size() % 2 == 0) {
        settings.error =
            QStringLiteral("'color' takes pairs of a number and a colour after %1").arg(target);
        return settings;
    }
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        const auto n = wholeNumber(arguments.at(i));
        if (!n || *n < 1 || *n > enc::kDpiStages) {
            settings.error =
                QStringLiteral("'%1' is not a colour number (1-8)").arg(arguments.at(i));
            return settings;
        }
        // QColor::fromString reads names and #rrggbb, and also forms carrying alpha such as
        // #AARRGGBB. Those are refused unless fully opaque. "red" gives rgb() 0xFFFF0000, masked
        // to 0xFF0000.
        const QColor color = QColor::fromString(arguments.at(i + 1));
        if (!color.isValid() || color.alpha() != 255) {
            settings.error = QStringLiteral("'%1' is not a colour (a name such as red, or #rrggbb)")
                                 .arg(arguments.at(i + 1));
            return settings;
        }
        settings.colors.append({*n, int(color.rgb() & 0xFFFFFF), arguments.at(i + 1)});
    }
    return settings;
}

// Only the form is checked, not the range: "0" and "99" count as numbers and are refused later by
// the range check.
bool isProfileNumberText(const QString& text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

QString versionText()
{
    // The version comes from the R8_VERSION macro set at build time.
    return QStringLiteral("r8ctl %1\n").arg(QLatin1String(R8_VERSION));
}

Parsed parseCommandLine(const QStringList& args)
{
    // ParseAsPositionalArguments makes this pass stop at the command name. In "r8ctl -j dpi
    // --verbose", -j is read here, and "dpi --verbose" stays positional for the second pass. An
    // unknown option before the command fails here, with no command named in the hint.
    QCommandLineParser global;
    addCommonOptions(global);
    global.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!global.parse(args))
        return usageError(global.errorText());
    const QStringList positional = global.positionalArguments();
    // --version before the command wins over everything else, including --help.
    if (global.isSet(optionName("version")))
        return helpOutput(versionText());
    const bool wantsHelp = global.isSet(optionName("help"));
    if (positional.isEmpty())
        return wantsHelp ? helpOutput(generalHelp())
                         : usageError(QStringLiteral("no command given"));

    QString name = positional.constFirst();
    QStringList rest = positional.mid(1);
    bool helpCommand = wantsHelp;
    // "help CMD" is the same as "CMD --help". Words after CMD are dropped, and "help" alone gives
    // the general help.
    if (name == QLatin1String("help")) {
        if (rest.isEmpty())
            return helpOutput(generalHelp());
        name = rest.constFirst();
        rest.clear();
        helpCommand = true;
    }
    const CommandInfo* info = findCommand(name);
    if (!info) {
        QString message = QStringLiteral("'%1' is not a command").arg(name);
        // A misspelt name gets the closest command as a hint when nearestCommand finds one.
        if (const QString meant = nearestCommand(name); !meant.isEmpty())
            message += QStringLiteral("; did you mean '%1'?").arg(meant);
        return usageError(message);
    }

    QCommandLineParser parser;
    addCommonOptions(parser);
    for (const OptionInfo& option : info->options)
        parser.addOption(makeOption(option));
    // Help is produced before the command's arguments are parsed, so an option that would fail
    // parsing still gets the help.
    if (helpCommand)
        return helpOutput(commandHelp(*info, parser));
    // QCommandLineParser::parse takes the first element as the program name, so args[0] is put
    // back in front of the words after the command.
    if (!parser.parse(QStringList{args.value(0)} + rest))
        return usageError(parser.errorText(), name);
    if (parser.isSet(optionName("help")))
        return helpOutput(commandHelp(*info, parser));
    if (parser.isSet(optionName("version")))
        return helpOutput(versionText());

    // A flag counts wherever it stood: before the command (first pass) or after it (second pass).
    const auto isSet = [&](const char* option) {
        return global.isSet(optionName(option)) || parser.isSet(optionName(option));
    };
    Invocation inv;
    inv.command = name;
    inv.arguments = parser.positionalArguments();
    inv.json = isSet("json");
    inv.verbose = isSet("verbose");
    inv.dryRun = isSet("dry-run");
    // --dry-run also implies --no-save, so a dry run records nothing.
    inv.noSave = isSet("no-save") || inv.dryRun;
    // For --trace and --device, a value given after the command wins over one given before it.
    inv.tracePath = parser.isSet(optionName("trace")) ? parser.value(optionName("trace"))
                                                      : global.value(optionName("trace"));
    // "--trace=" parses with an empty value, which is refused here.
    if (isSet("trace") && inv.tracePath.isEmpty())
        return usageError(QStringLiteral("--trace needs a file"), name);
    inv.devicePath = parser.isSet(optionName("device")) ? parser.value(optionName("device"))
                                                        : global.value(optionName("device"));
    if (isSet("device") && inv.devicePath.isEmpty())
        return usageError(QStringLiteral("--device needs an id, a number or a path"), name);
    // optionNames() lists only the options found on the command line, so a step is read only when
    // --brightness or --speed was given. The command's parser refuses these options for commands
    // that do not declare them.
    for (const auto& [option, target] :
         {std::pair{"brightness", &inv.brightness}, std::pair{"speed", &inv.speed}}) {
        if (!parser.optionNames().contains(QLatin1String(option)))
            continue;
        const auto step = wholeNumber(parser.value(optionName(option)));
        // A step must be a whole number from 0 to enc::kMaxStep; "8" and "-1" are refused.
        if (!step || *step < 0 || *step > enc::kMaxStep)
            return usageError(
                QStringLiteral("'%1' is not a step (0-7)").arg(parser.value(optionName(option))),
                name);
        *target = step;
    }
    // --desktop, when given, must be one of the four names; case counts.
    if (parser.optionNames().contains(QLatin1String("desktop"))) {
        inv.desktop = parser.value(optionName("desktop"));
        if (!QStringList{QStringLiteral("x11"), QStringLiteral("wlroots"), QStringLiteral("kwin"),
                         QStringLiteral("gnome")}
                 .contains(inv.desktop))
            return usageError(QStringLiteral("'%1' is not a desktop (x11, wlroots, kwin, gnome)")
                                  .arg(inv.desktop),
                              name);
    }
    // Form checks run last, after every option is known, since checkLight and checkRules look at
    // options too.
    if (const QString problem = checkArguments(inv); !problem.isEmpty())
        return usageError(problem, name);
    // Success leaves output and error empty and exitCode at 0.
    Parsed parsed;
    parsed.invocation = inv;
    return parsed;
}

} // namespace r8::cli
