#include "command_line.h"

#include "encodings.h"
#include "exit_codes.h"

#include <QCommandLineParser>
#include <QSet>

namespace r8::cli {

namespace {

namespace enc = r8::encodings;

struct CommandInfo {
    const char* name;
    const char* synopsis;
    const char* summary;
    const char* details;
    int minArgs;
    int maxArgs;
};

const QList<CommandInfo>& commands()
{
    static const QList<CommandInfo> list{
        {"list", "", "the R8 mice attached and whether r8ctl may open them",
         "Lists every R8 attached, its device path and whether it can be opened.", 0, 0},
        {"info", "", "firmware, sensor, DPI stages, logo LED, stage, rate",
         "Shows the firmware version, the sensor type, how many DPI stages the mouse offers,\n"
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
        {"rate", "[125|250|500|1000]", "show or set the report rate",
         "Without an argument shows the report rate; with one sets it (in Hz).", 0, 1},
        {"stage", "[N]", "show or set the current DPI stage",
         "Without an argument shows the current DPI stage; with one makes stage N (1-8)\n"
         "current. The mouse must offer that many stages.",
         0, 1},
        {"light", "[off|static|breathing|neon]", "show or set the lighting effect",
         "Without an argument shows the lighting effect; with one sets it. --brightness (0-7,\n"
         "default 7) goes with static and off, --speed (0-7, default 4) with breathing and\n"
         "neon; a higher speed step is faster.",
         0, 1},
        {"apply", "PROFILE_FILE", "send a profile file's settings to the mouse",
         "Sends what a profile file holds (a pN.bin of r8config or an exported .pf): the\n"
         "macros its keys play, the key matrix (with the gun pages when a key switches\n"
         "guns), the DPI stages and the current stage, the colours, the lighting effect and\n"
         "the report rate. The file is checked first: a file with a bad value sends\n"
         "nothing. Macros and press-gun data come from r8config's modules folder.",
         1, 1},
        {"doctor", "", "check why the R8 cannot be used, step by step",
         "Checks, one line each: whether an R8 is attached; whether each of its device nodes\n"
         "may be opened by this user, and if not why (the udev rule, the seat's access, the\n"
         "plugdev group) and how to mend it; whether the mouse answers the handshake; whether\n"
         "each read command answers. Sends nothing that changes the mouse. The exit status is\n"
         "that of the first check that failed.",
         0, 0},
        {"dump", "", "what the mouse holds, as JSON",
         "Reads everything the mouse holds and prints it as one JSON object.", 0, 0},
    };
    return list;
}

const CommandInfo* findCommand(const QString& name)
{
    for (const CommandInfo& info : commands()) {
        if (name == QLatin1String(info.name))
            return &info;
    }
    return nullptr;
}

const QCommandLineOption& deviceOption()
{
    static const QCommandLineOption option(
        QStringLiteral("device"), QStringLiteral("The R8 at PATH (a /dev/hidraw node, see list)."),
        QStringLiteral("PATH"));
    return option;
}

const QCommandLineOption& jsonOption()
{
    static const QCommandLineOption option(QStringLiteral("json"),
                                           QStringLiteral("Machine-readable output (JSON)."));
    return option;
}

const QCommandLineOption& traceOption()
{
    static const QCommandLineOption option(
        QStringLiteral("trace"),
        QStringLiteral("Append every report sent to or read from the mouse to FILE, one JSON "
                       "line each (for bug reports)."),
        QStringLiteral("FILE"));
    return option;
}

const QCommandLineOption& brightnessOption()
{
    static const QCommandLineOption option(QStringLiteral("brightness"),
                                           QStringLiteral("Brightness step 0-7 (static, off)."),
                                           QStringLiteral("N"));
    return option;
}

const QCommandLineOption& speedOption()
{
    static const QCommandLineOption option(QStringLiteral("speed"),
                                           QStringLiteral("Speed step 0-7 (breathing, neon)."),
                                           QStringLiteral("N"));
    return option;
}

const QString kExitStatus = QStringLiteral(
    "Exit status: 0 done; 1 the mouse did not take or answer a command; 2 bad arguments\n"
    "(nothing sent); 3 no R8 found; 4 no permission to open it; 5 busy; 6 no answer.\n");

// Qt's help text without its first line, whose program name is the path r8ctl was run by.
QString optionsText(const QCommandLineParser& parser)
{
    const QString text = parser.helpText();
    const qsizetype options = text.indexOf(QStringLiteral("Options:"));
    return options < 0 ? QString() : text.mid(options);
}

const QCommandLineOption& helpOption()
{
    static const QCommandLineOption option(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                           QStringLiteral("Show this help."));
    return option;
}

void addCommonOptions(QCommandLineParser& parser)
{
    parser.addOption(deviceOption());
    parser.addOption(jsonOption());
    parser.addOption(traceOption());
    parser.addOption(helpOption());
}

QString generalHelp()
{
    QString text = QStringLiteral("Usage: r8ctl [--device PATH] [--json] COMMAND [ARGUMENTS]\n"
                                  "Reads and sets the R8 gaming mouse from the command line.\n\n"
                                  "Commands:\n");
    for (const CommandInfo& info : commands()) {
        const QString line =
            QLatin1String(info.name) + QLatin1Char(' ') + QLatin1String(info.synopsis);
        text += QStringLiteral("  %1%2\n").arg(line.leftJustified(36), QLatin1String(info.summary));
    }
    QCommandLineParser parser;
    addCommonOptions(parser);
    text += QLatin1Char('\n') + optionsText(parser) + QLatin1Char('\n') + kExitStatus +
            QStringLiteral("'r8ctl COMMAND --help' tells more about a command.\n");
    return text;
}

QString commandHelp(const CommandInfo& info, QCommandLineParser& parser)
{
    QString usage = QStringLiteral("Usage: r8ctl %1 [options]").arg(QLatin1String(info.name));
    if (*info.synopsis)
        usage += QLatin1Char(' ') + QLatin1String(info.synopsis);
    return usage + QStringLiteral("\n") + QLatin1String(info.details) + QStringLiteral("\n\n") +
           optionsText(parser) + QLatin1Char('\n') + kExitStatus;
}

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

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool offeredBySomeSensor(int value)
{
    for (int type = 0; type < enc::kSensorTypes; ++type) {
        if (enc::dpiMenuValues(type).contains(value))
            return true;
    }
    return false;
}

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

} // namespace

QList<DpiSetting> dpiSettings(const QStringList& arguments)
{
    QList<DpiSetting> settings;
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2)
        settings.append({arguments.at(i).toInt(), arguments.at(i + 1).toInt()});
    return settings;
}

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
    if (count == 0)
        return {};
    const QString& argument = inv.arguments.constFirst();
    if (inv.command == QLatin1String("rate")) {
        const auto hz = wholeNumber(argument);
        for (int cell = 0; cell < 4; ++cell) {
            if (hz && *hz == enc::cellHz(cell))
                return {};
        }
        return QStringLiteral("'%1' is not a report rate (125, 250, 500, 1000)").arg(argument);
    }
    if (inv.command == QLatin1String("stage")) {
        const auto stage = wholeNumber(argument);
        if (!stage || *stage < 1 || *stage > enc::kDpiStages)
            return QStringLiteral("'%1' is not a stage (1-8)").arg(argument);
    }
    return {};
}

Parsed parseCommandLine(const QStringList& args)
{
    QCommandLineParser global;
    addCommonOptions(global);
    global.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!global.parse(args))
        return usageError(global.errorText());
    const QStringList positional = global.positionalArguments();
    const bool wantsHelp = global.isSet(helpOption());
    if (positional.isEmpty())
        return wantsHelp ? helpOutput(generalHelp())
                         : usageError(QStringLiteral("no command given"));

    QString name = positional.constFirst();
    QStringList rest = positional.mid(1);
    bool helpCommand = wantsHelp;
    if (name == QLatin1String("help")) {
        if (rest.isEmpty())
            return helpOutput(generalHelp());
        name = rest.constFirst();
        rest.clear();
        helpCommand = true;
    }
    const CommandInfo* info = findCommand(name);
    if (!info)
        return usageError(QStringLiteral("'%1' is not a command").arg(name));

    QCommandLineParser parser;
    addCommonOptions(parser);
    const bool isLight = name == QLatin1String("light");
    if (isLight) {
        parser.addOption(brightnessOption());
        parser.addOption(speedOption());
    }
    if (helpCommand)
        return helpOutput(commandHelp(*info, parser));
    if (!parser.parse(QStringList{args.value(0)} + rest))
        return usageError(parser.errorText(), name);
    if (parser.isSet(helpOption()))
        return helpOutput(commandHelp(*info, parser));

    Invocation inv;
    inv.command = name;
    inv.arguments = parser.positionalArguments();
    inv.json = global.isSet(jsonOption()) || parser.isSet(jsonOption());
    const bool hasDevice = global.isSet(deviceOption()) || parser.isSet(deviceOption());
    inv.devicePath =
        parser.isSet(deviceOption()) ? parser.value(deviceOption()) : global.value(deviceOption());
    if (hasDevice && inv.devicePath.isEmpty())
        return usageError(QStringLiteral("--device needs a path"), name);
    inv.tracePath =
        parser.isSet(traceOption()) ? parser.value(traceOption()) : global.value(traceOption());
    if (isLight) {
        for (const auto& [option, target] : {std::pair{&brightnessOption(), &inv.brightness},
                                             std::pair{&speedOption(), &inv.speed}}) {
            if (!parser.isSet(*option))
                continue;
            const auto step = wholeNumber(parser.value(*option));
            if (!step || *step < 0 || *step > enc::kMaxStep)
                return usageError(
                    QStringLiteral("'%1' is not a step (0-7)").arg(parser.value(*option)), name);
            *target = step;
        }
    }
    if (const QString problem = checkArguments(inv); !problem.isEmpty())
        return usageError(problem, name);
    Parsed parsed;
    parsed.invocation = inv;
    return parsed;
}

} // namespace r8::cli
