/*
 * Runs one r8ctl invocation. run passes the arguments to runCommand, which dispatches by command
 * name, and then hands the exit code to finish, which turns a failed write to `out` into
 * OutputFailed. Commands that need no mouse (doctor, list, profile export and import, rules,
 * agent, macro files, dump of a file) return before the link connects. The rest connect first;
 * under --dry-run each report write is captured into wouldSend so that settled prints the captured
 * writes instead of checking the mouse. fail writes every error and, with --verbose, adds the
 * protocol detail and the link's warnings.
 */
#include "r8ctl.h"

#include "data_locations.h"
#include "exit_codes.h"
#include "hid_thread.h"
#include "output.h"
#include "settings_file.h"
#include "settings_json.h"
#include "wire_trace.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMap>

namespace r8::cli {

namespace {

// Any OpenProblem other than the three named ones is shown as 'cannot open'.
QString accessText(OpenProblem access)
{
    switch (access) {
    case OpenProblem::None:
        return QStringLiteral("ok");
    case OpenProblem::Permission:
        return QStringLiteral("no permission");
    case OpenProblem::Busy:
        return QStringLiteral("busy");
    default:
        return QStringLiteral("cannot open");
    }
}

// The commands that send settings, with an argument that says what to set.
bool isSetter(const Invocation& inv)
{
    // A listed command given no arguments is not counted as a setter, so runCommand does not
    // prepare the store for it.
    static const QStringList setters{QStringLiteral("dpi"),   QStringLiteral("rate"),
                                     QStringLiteral("stage"), QStringLiteral("light"),
                                     QStringLiteral("key"),   QStringLiteral("color"),
                                     QStringLiteral("apply")};
    return setters.contains(inv.command) && !inv.arguments.isEmpty();
}

} // namespace

Environment programEnvironment(const QString& programDir)
{
    // The files r8config keeps for this user: its settings (secrecy codes), macros and
    // press-gun data.
    const auto locations = r8::DataLocations::forProgram(programDir);
    Environment env;
    env.modulesDir = locations.userDir();
    env.shippedDir = locations.shippedDir();
    env.locations = locations;
    // Until r8config's first start has moved or made the preferences, the earlier place or the
    // shipped defaults hold the secrecy codes.
    // The user's files are checked before the device table reads product names from them, as
    // r8config's store checks them: one that might hold a serialized object is set aside.
    env.link.apConfigPath = locations.apConfigPath();
    // The preferences' older place in the user folder's setting directory.
    const QString earlier = locations.userDir() + QStringLiteral("/setting/apConfig.bin");
    // Both user copies are checked before either can be chosen; the shipped default is not checked
    // here.
    r8::setAsideIfUnsafe(env.link.apConfigPath);
    r8::setAsideIfUnsafe(earlier);
    // A fallback replaces the path only while the current choice does not exist. The order is the
    // installed location, then the earlier user file, then the shipped apConfigD.bin, which is
    // kept even when it is missing too.
    for (const QString& fallback :
         {earlier, locations.shippedDir() + QStringLiteral("/setting/apConfigD.bin")}) {
        if (!QFileInfo::exists(env.link.apConfigPath))
            env.link.apConfigPath = fallback;
    }
    return env;
}

R8Ctl::R8Ctl(Environment env, QTextStream& out, QTextStream& err)
    : env(std::move(env)), out(out), err(err)
{
}

// A function-local static, so one list is shared by every R8Ctl in the process for the whole run;
// nothing here clears it.
QStringList& linkWarnings()
{
    static QStringList warnings;
    return warnings;
}

int R8Ctl::fail(int exitCode, const QString& message, const QString& detail)
{
    // With --verbose and a detail, a line reads e.g. 'r8ctl: the mouse did not answer (no answer
    // when reading back: dpi)'.
    err << "r8ctl: " << message;
    if (verbose && !detail.isEmpty())
        err << " (" << detail << ")";
    err << Qt::endl;
    // The link's warnings follow every verbose failure, even one unrelated to the link.
    if (verbose) {
        for (const QString& warning : linkWarnings())
            err << "r8ctl:   " << warning << Qt::endl;
    }
    return exitCode;
}

int R8Ctl::settled(MouseLink& link, r8::MouseSettings* settings)
{
    // Writes went to writeInstead, so the result of settle is ignored and nothing is read back;
    // the captured commands are printed and Ok is returned.
    if (dryRun) {
        link.settle();
        QJsonArray commands;
        QString text;
        for (const WouldSend& command : wouldSend) {
            commands.append(QJsonObject{{QStringLiteral("command"), command.code},
                                        {QStringLiteral("what"), command.what},
                                        {QStringLiteral("params"), command.params},
                                        {QStringLiteral("data"), command.data}});
            text +=
                QStringLiteral("would send %1 (%2): %3%4\n")
                    .arg(command.code, command.what, command.params,
                         command.data.isEmpty() ? QString() : QStringLiteral(" | ") + command.data);
        }
        // Cleared so that a later settle in the same run prints only the commands captured after
        // this one.
        wouldSend.clear();
        // settled has no Invocation of its own, so the stored dry-run invocation decides between
        // JSON and text.
        print(dryRunInvocation, QJsonObject{{QStringLiteral("wouldSend"), commands}}, text);
        return Ok;
    }
    if (!link.settle())
        return fail(Failed,
                    QStringLiteral("the mouse did not take the setting: unplug it, plug it in "
                                   "again and try once more"),
                    QStringLiteral("a report write failed"));
    // Without a settings object there is nothing to read back, so accepted writes are enough.
    if (!settings)
        return Ok;
    const r8::Confirmation confirmation = settings->confirm();
    const QString which = confirmation.settings.join(QStringLiteral(", "));
    // Saved returns at once; Different breaks out so that its failure, with the Different exit
    // code, follows the switch.
    switch (confirmation.outcome) {
    case r8::SaveOutcome::Saved:
        return Ok;
    case r8::SaveOutcome::NoAnswer:
        return fail(Failed, QStringLiteral("the mouse did not answer"),
                    QStringLiteral("no answer when reading back: %1").arg(which));
    case r8::SaveOutcome::Different:
        break;
    }
    return fail(Different, QStringLiteral("the mouse holds a different value for: %1").arg(which));
}

void R8Ctl::print(const Invocation& inv, const QJsonObject& json, const QString& text)
{
    if (inv.json) {
        QJsonObject versioned = json;
        // Every JSON reply carries kJsonVersion under 'version', replacing any such key already in
        // `json`.
        versioned.insert(QStringLiteral("version"), kJsonVersion);
        out << jsonText(versioned);
    } else {
        out << text;
    }
    // Flushing here makes a write error show in the stream status that finish checks.
    out.flush();
}

QString R8Ctl::profilePath(int number) const
{
    // A number maps straight to a file name, e.g. 3 gives <modulesDir>/setting/p3.bin, with no
    // range check.
    return env.modulesDir + QStringLiteral("/setting/p%1.bin").arg(number);
}

ProfileRead R8Ctl::readProfileArgument(const QString& argument)
{
    // '-' reads env.input when the caller set one, else the process's stdin wrapped in a QFile.
    if (argument == QLatin1String("-")) {
        QFile standardInput;
        QIODevice* input = env.input;
        if (!input) {
            if (!standardInput.open(stdin, QIODevice::ReadOnly)) {
                ProfileRead read;
                read.error = QStringLiteral("cannot read the standard input");
                return read;
            }
            input = &standardInput;
        }
        return readProfileText(input->readAll(), QStringLiteral("the standard input"));
    }
    // A profile number reads the stored profile; a 'cannot read' error becomes a hint to create
    // the profiles that keeps the path.
    if (isProfileNumberText(argument)) {
        ProfileRead read = readProfileFile(profilePath(argument.toInt()));
        if (read.error.startsWith(QLatin1String("cannot read")))
            read.error = QStringLiteral("r8config's profile %1 has no file (%2): start r8config "
                                        "once to make its profiles")
                             .arg(argument, profilePath(argument.toInt()));
        return read;
    }
    return readProfileFile(argument);
}

int R8Ctl::finish(int code)
{
    out.flush();
    // The status stays non-Ok after any earlier failed write, so this catches failures from the
    // whole command, not just this flush.
    if (out.status() != QTextStream::Ok) {
        err << "r8ctl: the output could not be written (is the disk full, or the pipe closed?)"
            << Qt::endl;
        return OutputFailed;
    }
    return code;
}

int R8Ctl::run(const QStringList& args)
{
    return finish(runCommand(args));
}

int R8Ctl::runCommand(const QStringList& args)
{
    const Parsed parsed = parseCommandLine(args);
    // With no invocation, the parser's output is printed; an error message, if any, goes through
    // fail with the parser's exit code.
    if (!parsed.invocation) {
        out << parsed.output;
        out.flush();
        if (!parsed.error.isEmpty())
            return fail(parsed.exitCode, parsed.error);
        return parsed.exitCode;
    }
    const Invocation& inv = *parsed.invocation;
    verbose = inv.verbose;
    // The trace covers the whole talk with the mouse, the handshake included; doctor and list too.
    struct TraceStop {
        bool on = false;
        ~TraceStop()
        {
            if (on)
                WireTrace::instance().stop();
        }
    } traceStop;
    if (!inv.tracePath.isEmpty()) {
        if (!WireTrace::instance().start(inv.tracePath))
            return fail(BadArguments,
                        QStringLiteral("cannot write the trace file %1").arg(inv.tracePath));
        traceStop.on = true;
    }
    if (inv.command == QLatin1String("doctor"))
        return doctor(inv);
    if (inv.command == QLatin1String("list"))
        return list(inv);
    if (inv.command == QLatin1String("profile")) {
        const QString first = inv.arguments.value(0);
        if (inv.arguments.isEmpty())
            return profiles(inv);
        // Export and import touch the profile files, so the store must be ready before either
        // runs.
        const bool withFile = first == QLatin1String("export") || first == QLatin1String("import");
        if (withFile) {
            if (const QString problem = prepareStore(); !problem.isEmpty())
                return fail(Failed, problem);
        }
        if (first == QLatin1String("export"))
            return profileExport(inv.arguments.at(1).toInt(), inv.arguments.at(2));
        if (first == QLatin1String("import"))
            return profileImport(inv, inv.arguments.at(1).toInt(), inv.arguments.at(2));
    }
    if (inv.command == QLatin1String("reapply"))
        return reapply(inv);
    if (inv.command == QLatin1String("rules"))
        return rules(inv);
    if (inv.command == QLatin1String("agent"))
        return agent(inv);
    if (inv.command == QLatin1String("macros"))
        return macroList(inv);
    // Macro import and export work on files only; any other macro form falls through to
    // macroToSlot after the mouse connects.
    if (inv.command == QLatin1String("macro") &&
        (inv.arguments.constFirst() == QLatin1String("import") ||
         inv.arguments.constFirst() == QLatin1String("export")))
        return macroFile(inv);
    // `dump FILE` decodes a profile without the mouse; a bare `dump` falls through to reading the
    // mouse at the end.
    if (inv.command == QLatin1String("dump") && !inv.arguments.isEmpty()) {
        const ProfileRead read = readProfileArgument(inv.arguments.constFirst());
        if (!read.error.isEmpty())
            return fail(BadArguments, read.error);
        out << jsonText(settingsJson(read.settings));
        return Ok;
    }

    // What reads or records r8config's profiles finds them as r8config keeps them.
    const bool recording = !inv.noSave && isSetter(inv);
    if (recording || inv.command == QLatin1String("diff") ||
        inv.command == QLatin1String("profile")) {
        if (const QString problem = prepareStore(); !problem.isEmpty())
            return fail(Failed, problem);
    }
    ProfileSettings profile;
    if (inv.command == QLatin1String("apply") || inv.command == QLatin1String("profile")) {
        // `profile switch N` or `profile N`.
        const ProfileRead read = readProfileArgument(inv.arguments.constLast());
        if (!read.error.isEmpty())
            return fail(BadArguments, read.error);
        profile = read.settings;
    }
    // The profile is read before connecting, so a bad file fails without opening the device.
    MouseLink link(env.link);
    const LinkResult connected = link.connect(inv.devicePath);
    if (connected.exitCode != Ok)
        return fail(connected.exitCode, connected.message);
    if (inv.dryRun) {
        dryRun = true;
        dryRunInvocation = inv;
        // From here on every report write is recorded instead of sent; the lambda holds `this`,
        // and the link lives only within this call.
        link.hid().transport().writeInstead = [this](const uchar* report, const uchar* data,
                                                     int dataLen) {
            wouldSend.append(decodedCommand(report, data, dataLen));
        };
    }

    if (inv.command == QLatin1String("info"))
        return info(link, inv);
    if (inv.command == QLatin1String("dpi"))
        return dpi(link, inv);
    if (inv.command == QLatin1String("rate"))
        return rate(link, inv);
    if (inv.command == QLatin1String("stage"))
        return stage(link, inv);
    if (inv.command == QLatin1String("light"))
        return light(link, inv);
    if (inv.command == QLatin1String("apply"))
        return apply(link, inv, profile);
    if (inv.command == QLatin1String("profile"))
        return profileSwitch(link, inv, inv.arguments.constLast().toInt(), profile);
    if (inv.command == QLatin1String("diff"))
        return diff(link, inv);
    if (inv.command == QLatin1String("keys"))
        return keys(link, inv);
    if (inv.command == QLatin1String("key"))
        return key(link, inv);
    if (inv.command == QLatin1String("colors"))
        return colors(link, inv);
    if (inv.command == QLatin1String("color"))
        return color(link, inv);
    if (inv.command == QLatin1String("macro"))
        return macroToSlot(link, inv);
    // Any command not matched above, a bare `dump` included, reads the mouse's settings.
    return dump(link);
}

R8Ctl::WouldSend R8Ctl::decodedCommand(const uchar* report, const uchar* data, int dataLen)
{
    static const QMap<int, QString> names{
        {0x01, QStringLiteral("report rate")},     {0x0B, QStringLiteral("current DPI stage")},
        {0x0D, QStringLiteral("lighting effect")}, {0x10, QStringLiteral("colours")},
        {0x11, QStringLiteral("DPI stages")},      {0x12, QStringLiteral("key matrix page")},
        {0x13, QStringLiteral("macro slot")},
    };
    WouldSend command;
    // report[1] is the command byte, e.g. 0x11 becomes '11H'; report[0] is not used.
    command.code = QStringLiteral("%1H").arg(report[1], 2, 16, QLatin1Char('0')).toUpper();
    command.what = names.value(report[1], QStringLiteral("command"));
    command.params =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(report) + 2, 6).toHex(' '));
    command.data = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(data), std::max(dataLen, 0)).toHex());
    return command;
}

int R8Ctl::list(const Invocation& inv)
{
    const QList<PresentMouse> mice = MouseLink(env.link).present();
    QJsonArray array;
    QString text;
    // Mice are numbered from 1 in both the text and the JSON output.
    for (qsizetype i = 0; i < mice.size(); ++i) {
        const PresentMouse& mouse = mice.at(i);
        array.append(QJsonObject{{QStringLiteral("number"), int(i + 1)},
                                 {QStringLiteral("id"), mouse.id},
                                 {QStringLiteral("path"), mouse.path},
                                 {QStringLiteral("product"), mouse.product},
                                 {QStringLiteral("firmware"), firmwareText(mouse.release)},
                                 {QStringLiteral("access"), accessText(mouse.access)}});
        // The id first, so a shell's completion can cut it out.
        text += QStringLiteral("%1\t%2\t%3\t%4\tfirmware %5\t%6\n")
                    .arg(mouse.id)
                    .arg(i + 1)
                    .arg(mouse.path, mouse.product, firmwareText(mouse.release),
                         accessText(mouse.access));
    }
    print(inv, QJsonObject{{QStringLiteral("mice"), array}}, text);
    // The list is printed even when it is empty, so --json still gives a 'mice' array before the
    // NoDevice failure.
    if (mice.isEmpty())
        return fail(NoDevice, QStringLiteral("no R8 found: is it plugged in?"));
    return Ok;
}

} // namespace r8::cli
