/*
 * Builds the text of r8ctl's and r8config's man pages in roff and r8ctl's completion scripts for
 * bash, zsh and fish, all as whole documents returned in a string. Every generator reads the
 * command table afresh (commands(), globalOptions(), exitStatuses(), extraDetails()), so a command
 * or option added there appears in the man page and in all three completions at once. Small
 * helpers escape table text for the target language (roff, zsh specs, fish strings) and turn
 * option records into spellings or specs. No call order is needed between the public functions,
 * and none of them keeps state.
 */
#include "command_docs.h"

#include "command_table.h"

#include <QStringList>

namespace r8::cli {

namespace {

// Turns the table's C strings into QString, reading them as UTF-8.
QString l1(const char* text)
{
    return QString::fromUtf8(text);
}

// Text for roff: backslashes and hyphens escaped, lines starting with a dot or quote guarded.
QString roff(const QString& text)
{
    QString escaped = text;
    // Backslashes must be escaped before hyphens: done the other way round, "a-b" would become
    // "a\-b" and then "a\e-b", breaking the hyphen escape.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    escaped.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    QStringList lines = escaped.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // roff reads a line starting with '.' or '\'' as a request; the zero-width \& in front
        // makes it plain text.
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\'')))
            line.prepend(QStringLiteral("\\&"));
    }
    return lines.join(QLatin1Char('\n'));
}

// A command's details: indented lines (tables) kept as they are, the rest filled.
QString detailsText(const QString& details)
{
    QString text;
    bool kept = false;
    // The kept flag follows the current mode, so .nf or .fi is written only where indentation
    // changes: "a\n  x 1\n  y 2\nb" becomes "a", ".nf", the two table lines, ".fi", "b".
    for (const QString& line : details.split(QLatin1Char('\n'))) {
        const bool indented = line.startsWith(QLatin1String("  "));
        if (indented != kept)
            text += indented ? QStringLiteral(".nf\n") : QStringLiteral(".fi\n");
        kept = indented;
        text += roff(line) + QLatin1Char('\n');
    }
    // Details ending on an indented line would leave the rest of the page unfilled, so no-fill is
    // closed here.
    if (kept)
        text += QStringLiteral(".fi\n");
    // Drops the last newline; the caller's format string puts its own newline after the details.
    text.chop(1);
    return text;
}

QString optionSynopsis(const OptionInfo& option)
{
    QString text;
    // An empty C string means the option has no short name, so only the first character is tested;
    // the same holds for valueName below.
    if (*option.shortName)
        text += QStringLiteral("\\fB\\-%1\\fR, ").arg(l1(option.shortName));
    text += QStringLiteral("\\fB\\-\\-%1\\fR").arg(l1(option.longName));
    if (*option.valueName)
        text += QStringLiteral(" \\fI%1\\fR").arg(l1(option.valueName));
    return text;
}

QString optionItems(const QList<OptionInfo>& options)
{
    QString text;
    for (const OptionInfo& option : options)
        text += QStringLiteral(".TP\n%1\n%2\n")
                    .arg(optionSynopsis(option), roff(l1(option.description)));
    return text;
}

QString header(const char* name, const QString& version, const QString& date)
{
    // Section 1 header: the page name upper-cased, the date, "r8config" with the version as the
    // source, and "User Commands" as the manual title.
    return QStringLiteral(".TH %1 1 \"%2\" \"r8config %3\" \"User Commands\"\n")
        .arg(l1(name).toUpper(), date, version);
}

// Its indented lines are a table; the man page prints the whole text between .nf and .fi so the
// columns stay as written.
const char* const kJsonSchema =
    "Every JSON document r8ctl writes is one object with \"version\": 1. The settings use\n"
    "the same names in every command, in the user's units; device bytes appear only under\n"
    "\"raw\":\n"
    "  reportRate   125, 250, 500 or 1000 (Hz)\n"
    "  dpi          8 DPI values, stage 1 first, 0 for a stage that is off\n"
    "  stage        the current DPI stage, 1-8\n"
    "  light        {\"effect\": off|static|breathing|neon, \"brightness\": 0-7, \"speed\": 0-7}\n"
    "  colors       {\"light\": 8 \"#rrggbb\", \"stages\": 8 \"#rrggbb\",\n"
    "               \"stagesFixed\": 8 of red green blue magenta cyan yellow white orange}\n"
    "  keys         16 key positions, each {\"position\": 1-16, \"function\": words of\n"
    "               'r8ctl key', \"raw\": [4 bytes]}; apply takes raw when given\n"
    "  device       (dump of a mouse) path, firmware, sensor, dpiStages, logoLed\n"
    "  raw          device bytes: macros (slot: 128 bytes in hex), dpiCodes, sensorType, ...\n"
    "'r8ctl apply' takes such a document back; what it does not hold is left as the mouse\n"
    "has it.";

} // namespace

QString r8ctlManPage(const QString& version, const QString& date)
{
    // Sections go in the usual man page order: NAME, SYNOPSIS, DESCRIPTION, COMMANDS, OPTIONS,
    // JSON, EXIT STATUS, FILES, EXAMPLES, SEE ALSO.
    QString page = header("r8ctl", version, date);
    // Literal text here already carries roff escapes such as \\- and font changes, so it is not
    // passed through roff(), which would escape them a second time.
    page += QStringLiteral(".SH NAME\nr8ctl \\- read and set the R8 gaming mouse from the "
                           "command line\n.SH SYNOPSIS\n.B r8ctl\n[\\fIOPTIONS\\fR] "
                           "\\fICOMMAND\\fR [\\fIARGUMENTS\\fR]\n");
    page += QStringLiteral(
        ".SH DESCRIPTION\n\\fBr8ctl\\fR reads and sets the R8, a USB gaming mouse that keeps its "
        "settings in its own memory, without opening a window. It talks to the mouse as "
        "\\fBr8config\\fR(1) does, with the same secrecy code, macros and press\\-gun presets, so "
        "the two can be used side by side. Arguments are checked before anything is sent: a bad "
        "argument sends nothing.\n");
    page += QStringLiteral(".SH COMMANDS\n");
    // One tagged paragraph per command: the name in bold as the tag with its escaped synopsis,
    // then its details, filled or kept by detailsText.
    for (const CommandInfo& info : commands()) {
        page += QStringLiteral(".TP\n\\fB%1\\fR %2\n%3\n")
                    .arg(l1(info.name), roff(l1(info.synopsis)), detailsText(l1(info.details)));
        // Extra details are printed unfilled after trimming, so their line layout survives.
        if (const QString extra = extraDetails(info); !extra.isEmpty())
            page += QStringLiteral(".nf\n") + roff(extra.trimmed()) + QStringLiteral("\n.fi\n");
        // A command's own options are indented under it with .RS/.RE, apart from the global
        // options listed under OPTIONS.
        if (!info.options.isEmpty())
            page += QStringLiteral(".RS\n") + optionItems(info.options) + QStringLiteral(".RE\n");
    }
    page += QStringLiteral(".SH OPTIONS\n") + optionItems(globalOptions());
    page += QStringLiteral(".SH JSON\n.nf\n") + roff(l1(kJsonSchema)) + QStringLiteral("\n.fi\n");
    page += QStringLiteral(".SH EXIT STATUS\n");
    // Each exit status becomes a tagged paragraph with its number in bold.
    for (const ExitStatusInfo& status : exitStatuses())
        page += QStringLiteral(".TP\n.B %1\n%2\n").arg(status.code).arg(roff(l1(status.meaning)));
    page += QStringLiteral(
        ".SH FILES\n.TP\n\\fI$XDG_DATA_HOME/r8config/\\fR (\\fI~/.local/share/r8config/\\fR)\n"
        "r8config's profiles, macros and press\\-gun data, which \\fBapply\\fR and \\fBprofile\\fR "
        "use.\n.TP\n\\fI/usr/lib/udev/rules.d/70\\-r8config.rules\\fR\nGives the user at the seat "
        "access to the mouse.\n");
    page += QStringLiteral(".SH EXAMPLES\n.nf\nr8ctl dpi 1 1000 2 2000 3 0\nr8ctl light breathing "
                           "\\-\\-speed 6\nr8ctl dump > mouse.json\nr8ctl apply \\- < mouse.json\n"
                           "r8ctl \\-\\-json info\nr8ctl profile switch 2\nr8ctl diff || "
                           "r8ctl profile switch 2\nr8ctl \\-\\-no\\-save rate 500\n.fi\n");
    page += QStringLiteral(".SH SEE ALSO\n\\fBr8config\\fR(1)\n");
    return page;
}

QString r8configManPage(const QString& version, const QString& date)
{
    // Apart from the header this page is fixed text, not taken from the command table.
    QString page = header("r8config", version, date);
    page += QStringLiteral(
        ".SH NAME\nr8config \\- configuration utility for the R8 gaming mouse\n"
        ".SH SYNOPSIS\n.B r8config\n[\\fB\\-h\\fR|\\fB\\-\\-help\\fR] "
        "[\\fB\\-V\\fR|\\fB\\-\\-version\\fR]\n"
        ".SH DESCRIPTION\n\\fBr8config\\fR sets up the R8, a USB gaming mouse: the function of "
        "each of its 16 key positions, the DPI stages, the report rate and pointer settings, the "
        "lighting, macros, press\\-gun presets and ten profiles. Its window opens only when an R8 "
        "answers; without one it says so and ends.\n"
        ".SH OPTIONS\n.TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nShow a short help and end, without "
        "opening a window.\n.TP\n\\fB\\-V\\fR, \\fB\\-\\-version\\fR\nShow the version and end.\n"
        ".SH FILES\n.TP\n\\fI/usr/share/r8config/modules/\\fR\nThe shipped data: defaults, "
        "languages, press\\-gun presets, sounds and skins.\n.TP\n"
        "\\fI$XDG_CONFIG_HOME/r8config/\\fR (\\fI~/.config/r8config/\\fR)\nThe utility's "
        "preferences.\n.TP\n\\fI$XDG_DATA_HOME/r8config/\\fR (\\fI~/.local/share/r8config/\\fR)\n"
        "Profiles, macros and press\\-gun data, copied from the shipped defaults at the first "
        "start.\n.TP\n\\fI/usr/share/doc/r8config/README.md\\fR\nThe full guide.\n"
        ".SH SEE ALSO\n\\fBr8ctl\\fR(1)\n");
    return page;
}

namespace {

QStringList commandNames()
{
    // Command names in table order; the bash, zsh and fish outputs all list commands in this
    // order.
    QStringList names;
    for (const CommandInfo& info : commands())
        names << l1(info.name);
    return names;
}

QStringList optionWords(const QList<OptionInfo>& options)
{
    // Both spellings of each option, the short one first when it has one.
    QStringList words;
    for (const OptionInfo& option : options) {
        if (*option.shortName)
            words << QLatin1Char('-') + l1(option.shortName);
        words << QStringLiteral("--") + l1(option.longName);
    }
    return words;
}

// The spellings of every option that takes a value.
QStringList valueOptionWords()
{
    // Global and per-command options together; removeDuplicates keeps one copy of a spelling that
    // several commands share. The bash script uses the result to skip an option's value when it
    // looks for the command word.
    QList<OptionInfo> options = globalOptions();
    for (const CommandInfo& info : commands())
        options += info.options;
    QStringList words;
    for (const OptionInfo& option : options) {
        if (!*option.valueName)
            continue;
        if (*option.shortName)
            words << QLatin1Char('-') + l1(option.shortName);
        words << QStringLiteral("--") + l1(option.longName);
    }
    words.removeDuplicates();
    return words;
}

} // namespace

QString bashCompletion()
{
    // The first case looks only at the previous word: after --device it offers the first
    // tab-separated field of each line of `r8ctl list`, whose errors are discarded.
    QString text = QStringLiteral("# bash completion for r8ctl\n"
                                  "_r8ctl()\n{\n"
                                  "    local cur=${COMP_WORDS[COMP_CWORD]}\n"
                                  "    local prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                                  "    local cword=$COMP_CWORD words=(\"${COMP_WORDS[@]}\")\n"
                                  "    case $prev in\n"
                                  "        --device)\n"
                                  "            COMPREPLY=($(compgen -W \"$(r8ctl list 2>/dev/null "
                                  "| cut -f1)\" -- \"$cur\"))\n"
                                  "            return ;;\n");
    for (const CommandInfo& info : commands()) {
        for (const OptionInfo& option : info.options) {
            // Only options with a fixed word list get a case arm here; any other option's value
            // falls through to the command-based completion below.
            if (option.completion == Completion::Words)
                text += QStringLiteral("        --%1)\n            COMPREPLY=($(compgen -W \"%2\" "
                                       "-- \"$cur\"))\n            return ;;\n")
                            .arg(l1(option.longName), l1(option.words));
        }
    }
    // The command, and how many of its arguments come before the word being completed;
    // the value of an option that takes one is neither.
    text += QStringLiteral("    esac\n"
                           "    local i command= argument=0\n"
                           "    for ((i = 1; i < cword; i++)); do\n"
                           "        case ${words[i]} in\n"
                           "            %1) ((i++)) ;;\n"
                           "            -*) ;;\n"
                           "            *) if [[ -z $command ]]; then command=${words[i]}; "
                           "else ((argument++)); fi ;;\n"
                           "        esac\n"
                           "    done\n")
                .arg(valueOptionWords().join(QLatin1Char('|')));
    // A word starting with '-' is completed as an option: the global options plus those of the
    // command found so far.
    text += QStringLiteral("    if [[ $cur == -* ]]; then\n"
                           "        case $command in\n");
    for (const CommandInfo& info : commands()) {
        text += QStringLiteral("            %1) COMPREPLY=($(compgen -W \"%2\" -- \"$cur\")) ;;\n")
                    .arg(l1(info.name), (optionWords(globalOptions()) + optionWords(info.options))
                                            .join(QLatin1Char(' ')));
    }
    // With no command found yet only the global options are offered; otherwise a word is completed
    // by command, where no command yet gives the command names plus "help", and "help" gives the
    // command names.
    text += QStringLiteral("            *) COMPREPLY=($(compgen -W \"%1\" -- \"$cur\")) ;;\n"
                           "        esac\n"
                           "        return\n"
                           "    fi\n"
                           "    case $command in\n"
                           "        '') COMPREPLY=($(compgen -W \"%2\" -- \"$cur\")) ;;\n")
                .arg(optionWords(globalOptions()).join(QLatin1Char(' ')),
                     (commandNames() << QStringLiteral("help")).join(QLatin1Char(' ')));
    text += QStringLiteral("        help) COMPREPLY=($(compgen -W \"%1\" -- \"$cur\")) ;;\n")
                .arg(commandNames().join(QLatin1Char(' ')));
    // Words gives compgen over the listed words, File gives file names, and any other kind gives
    // an empty string, which leaves an arm that sets no reply.
    const auto bashReply = [](Completion completion, const char* words) {
        if (completion == Completion::Words)
            return QStringLiteral("COMPREPLY=($(compgen -W \"%1\" -- \"$cur\"))").arg(l1(words));
        if (completion == Completion::File)
            return QStringLiteral("COMPREPLY=($(compgen -f -- \"$cur\"))");
        return QString();
    };
    for (const CommandInfo& info : commands()) {
        // A command with a second word list picks by argument count: argument 0 from its first
        // completion, 1 from the second words, and from 2 on from its later completion, which
        // reuses info.words when it is Words.
        if (*info.secondWords) {
            text += QStringLiteral("        %1)\n            case $argument in\n"
                                   "                0) %2 ;;\n                1) %3 ;;\n")
                        .arg(l1(info.name), bashReply(info.argument, info.words),
                             bashReply(Completion::Words, info.secondWords));
            if (info.later != Completion::None)
                text += QStringLiteral("                *) %1 ;;\n")
                            .arg(bashReply(info.later, info.words));
            text += QStringLiteral("            esac ;;\n");
        } else if (info.argument != Completion::None) {
            text += QStringLiteral("        %1) %2 ;;\n")
                        .arg(l1(info.name), bashReply(info.argument, info.words));
        }
    }
    // The && makes `complete` run only when the function definition succeeded.
    text += QStringLiteral("    esac\n} &&\n    complete -F _r8ctl r8ctl\n");
    return text;
}

namespace {

QString zshQuote(const QString& text)
{
    // Specs sit inside single quotes, so a quote becomes '\'' (close, escaped quote, reopen);
    // brackets and colons are escaped because _arguments uses [...] for the description and ':' to
    // separate the value's fields.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    quoted.replace(QLatin1Char('['), QStringLiteral("\\["));
    quoted.replace(QLatin1Char(']'), QStringLiteral("\\]"));
    quoted.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return quoted;
}

QString zshOptionSpecs(const QList<OptionInfo>& options, const QString& indent)
{
    QString text;
    for (const OptionInfo& option : options) {
        QString action;
        // Only an option that takes a value gets an action, written ":value name:action"; a
        // single-space action offers nothing to complete for that value.
        if (*option.valueName) {
            switch (option.completion) {
            case Completion::Words:
                action = QStringLiteral(":%1:(%2)").arg(l1(option.valueName), l1(option.words));
                break;
            case Completion::Device:
                action = QStringLiteral(":%1:_r8ctl_devices").arg(l1(option.valueName));
                break;
            case Completion::File:
                action = QStringLiteral(":%1:_files").arg(l1(option.valueName));
                break;
            case Completion::None:
                action = QStringLiteral(":%1: ").arg(l1(option.valueName));
                break;
            }
        }
        const QString description = zshQuote(l1(option.description));
        // With a short name, the exclusion list "(-x --long)" stops either spelling from being
        // offered once one is given, and the brace form expands into one spec per spelling.
        if (*option.shortName)
            text +=
                indent + QStringLiteral("'(-%1 --%2)'{-%1,--%2}'[%3]%4'\n")
                             .arg(l1(option.shortName), l1(option.longName), description, action);
        else
            text += indent +
                    QStringLiteral("'--%1[%2]%3'\n").arg(l1(option.longName), description, action);
    }
    return text;
}

} // namespace

QString zshCompletion()
{
    // _r8ctl_devices offers the first field of each `r8ctl list` line as device names; _arguments
    // -C sets $state so the command and its arguments are handled in the case below.
    QString text = QStringLiteral("#compdef r8ctl\n# zsh completion for r8ctl\n\n"
                                  "_r8ctl_devices() {\n"
                                  "    local -a ids\n"
                                  "    ids=(${(f)\"$(r8ctl list 2>/dev/null | cut -f1)\"})\n"
                                  "    _describe 'R8 mouse' ids\n"
                                  "}\n\n"
                                  "_r8ctl() {\n"
                                  "    local curcontext=$curcontext state line\n"
                                  "    typeset -A opt_args\n"
                                  "    _arguments -C \\\n");
    // The option specs become continued lines of the single _arguments call that starts above.
    text += zshOptionSpecs(globalOptions(), QStringLiteral("        "))
                .replace(QLatin1Char('\n'), QStringLiteral(" \\\n"));
    text += QStringLiteral("        '1:command:->command' \\\n"
                           "        '*::argument:->argument'\n"
                           "    case $state in\n"
                           "        command)\n"
                           "            local -a commands\n"
                           "            commands=(\n");
    for (const CommandInfo& info : commands())
        text += QStringLiteral("                '%1:%2'\n")
                    .arg(l1(info.name), zshQuote(l1(info.summary)));
    text += QStringLiteral("                'help:help on a command'\n"
                           "            )\n"
                           "            _describe command commands ;;\n"
                           "        argument)\n"
                           "            case $line[1] in\n");
    for (const CommandInfo& info : commands()) {
        QString argument;
        // Positional specs: argument 1 from the word list or from files, 2 from the second words,
        // and 3 from files when the later completion is File.
        if (info.argument == Completion::Words)
            argument = QStringLiteral("'1:argument:(%1)'").arg(l1(info.words));
        else if (info.argument == Completion::File)
            argument = QStringLiteral("'1:profile:_files'");
        if (*info.secondWords)
            argument += QStringLiteral(" '2:argument:(%1)'").arg(l1(info.secondWords));
        if (info.later == Completion::File)
            argument += QStringLiteral(" '3:file:_files'");
        // Each command's specs are joined on one line so its case arm fits a single line of the
        // script.
        QString specs = zshOptionSpecs(globalOptions() + info.options, QString());
        specs.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += QStringLiteral("                %1) _arguments %2%3 ;;\n")
                    .arg(l1(info.name), specs, argument);
    }
    // "help" takes one command name as its argument.
    text += QStringLiteral("                help) _arguments '1:command:(%1)' ;;\n"
                           "            esac ;;\n"
                           "    esac\n"
                           "}\n\n"
                           "_r8ctl \"$@\"\n")
                .arg(commandNames().join(QLatin1Char(' ')));
    return text;
}

QString fishCompletion()
{
    // The command names as one space-separated list, reused in conditions and in the "help"
    // completion.
    const QString names = commandNames().join(QLatin1Char(' '));
    // The conditions name the commands themselves: fish evaluates them later, where a
    // variable of this file is no longer set.
    const QString noCommandYet =
        QStringLiteral("not __fish_seen_subcommand_from %1 help").arg(names);
    // -f turns off file names for every completion; the lines below give -F where a file is
    // wanted.
    QString text = QStringLiteral("# fish completion for r8ctl\ncomplete -c r8ctl -f\n");
    // The lambda builds one complete line for an option, limited by a condition when one is given;
    // -r marks that the option needs a value, whose candidates come from the word list, from
    // `r8ctl list`, or from files.
    const auto optionLine = [](const OptionInfo& option, const QString& condition) {
        QString line = QStringLiteral("complete -c r8ctl");
        if (!condition.isEmpty())
            line += QStringLiteral(" -n '%1'").arg(condition);
        if (*option.shortName)
            line += QStringLiteral(" -s %1").arg(l1(option.shortName));
        line += QStringLiteral(" -l %1").arg(l1(option.longName));
        if (*option.valueName) {
            line += QStringLiteral(" -r");
            if (option.completion == Completion::Words)
                line += QStringLiteral(" -a '%1'").arg(l1(option.words));
            else if (option.completion == Completion::Device)
                line += QStringLiteral(" -a '(r8ctl list 2>/dev/null | cut -f1)'");
            else if (option.completion == Completion::File)
                line += QStringLiteral(" -F");
        }
        QString description = l1(option.description);
        // The description goes inside single quotes, so each quote in it is escaped.
        description.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        return line + QStringLiteral(" -d '%1'\n").arg(description);
    };
    for (const OptionInfo& option : globalOptions())
        text += optionLine(option, {});
    for (const CommandInfo& info : commands()) {
        QString summary = l1(info.summary);
        summary.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        // Command names are offered only while no command or "help" has been typed.
        text += QStringLiteral("complete -c r8ctl -n '%1' -a %2 -d '%3'\n")
                    .arg(noCommandYet, l1(info.name), summary);
        const QString condition =
            QStringLiteral("__fish_seen_subcommand_from %1").arg(l1(info.name));
        for (const OptionInfo& option : info.options)
            text += optionLine(option, condition);
        if (*info.secondWords) {
            // By the words already given: the first word, then the second, then the rest.
            const QString first = l1(info.words), second = l1(info.secondWords);
            // The first word list is offered after the command until one of its words appears; for
            // example, with first words "a b" and second words "c d", "r8ctl cmd a " offers "c d"
            // and no longer "a b".
            text += QStringLiteral("complete -c r8ctl -n '%1; and not "
                                   "__fish_seen_subcommand_from %2' -a '%2'\n")
                        .arg(condition, first);
            // The second words are offered once a first word is present and until one of them
            // appears.
            text += QStringLiteral("complete -c r8ctl -n '%1; and __fish_seen_subcommand_from %2; "
                                   "and not __fish_seen_subcommand_from %3' -a '%3'\n")
                        .arg(condition, first, second);
            // Files are offered from the second word on when the later completion is File.
            if (info.later == Completion::File)
                text += QStringLiteral("complete -c r8ctl -n '%1; and __fish_seen_subcommand_from "
                                       "%2' -F\n")
                            .arg(condition, second);
        } else if (info.argument == Completion::Words) {
            text += QStringLiteral("complete -c r8ctl -n '%1' -a '%2'\n")
                        .arg(condition, l1(info.words));
        } else if (info.argument == Completion::File) {
            text += QStringLiteral("complete -c r8ctl -n '%1' -F\n").arg(condition);
        }
    }
    // "help" is offered as a command and then completes the command names.
    text += QStringLiteral("complete -c r8ctl -n '%1' -a help -d 'help on a command'\n"
                           "complete -c r8ctl -n '__fish_seen_subcommand_from help' -a '%2'\n")
                .arg(noCommandYet, names);
    return text;
}

} // namespace r8::cli
