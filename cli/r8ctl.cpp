#include "r8ctl.h"

#include "data_locations.h"
#include "exit_codes.h"
#include "output.h"
#include "wire_trace.h"

namespace r8::cli {

namespace {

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

} // namespace

Environment programEnvironment(const QString& programDir)
{
    // The files r8config keeps for this user: its settings (secrecy codes), macros and
    // press-gun data.
    const auto locations = r8::DataLocations::forProgram(programDir);
    Environment env;
    env.modulesDir = locations.userDir();
    env.link.apConfigPath = locations.apConfigPath();
    return env;
}

R8Ctl::R8Ctl(Environment env, QTextStream& out, QTextStream& err)
    : env(std::move(env)), out(out), err(err)
{
}

int R8Ctl::fail(int exitCode, const QString& message)
{
    err << "r8ctl: " << message << Qt::endl;
    return exitCode;
}

int R8Ctl::settled(MouseLink& link)
{
    if (!link.settle())
        return fail(Failed, QStringLiteral("the mouse did not take the command"));
    return Ok;
}

void R8Ctl::print(const Invocation& inv, const QJsonObject& json, const QString& text)
{
    if (inv.json)
        out << jsonText(json);
    else
        out << text;
    out.flush();
}

int R8Ctl::run(const QStringList& args)
{
    const Parsed parsed = parseCommandLine(args);
    if (!parsed.invocation) {
        out << parsed.output;
        out.flush();
        if (!parsed.error.isEmpty())
            return fail(parsed.exitCode, parsed.error);
        return parsed.exitCode;
    }
    const Invocation& inv = *parsed.invocation;
    if (!WireTrace::instance().start(inv.tracePath))
        return fail(BadArguments,
                    QStringLiteral("cannot write the trace file %1").arg(inv.tracePath));
    if (inv.command == QLatin1String("list"))
        return list(inv);
    if (inv.command == QLatin1String("doctor"))
        return doctor(inv);

    ProfileSettings profile;
    if (inv.command == QLatin1String("apply")) {
        const ProfileRead read = readProfileFile(inv.arguments.constFirst());
        if (!read.error.isEmpty())
            return fail(BadArguments, read.error);
        profile = read.settings;
    }
    MouseLink link(env.link);
    const LinkResult connected = link.connect(inv.devicePath);
    if (connected.exitCode != Ok)
        return fail(connected.exitCode, connected.message);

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
        return apply(link, profile);
    return dump(link);
}

int R8Ctl::list(const Invocation& inv)
{
    const QList<PresentMouse> mice = MouseLink(env.link).present();
    QJsonArray array;
    QString text;
    for (const PresentMouse& mouse : mice) {
        array.append(QJsonObject{{QStringLiteral("path"), mouse.path},
                                 {QStringLiteral("product"), mouse.product},
                                 {QStringLiteral("firmware"), firmwareText(mouse.release)},
                                 {QStringLiteral("access"), accessText(mouse.access)}});
        text += QStringLiteral("%1\t%2\tfirmware %3\t%4\n")
                    .arg(mouse.path, mouse.product, firmwareText(mouse.release),
                         accessText(mouse.access));
    }
    print(inv, QJsonObject{{QStringLiteral("mice"), array}}, text);
    if (mice.isEmpty())
        return fail(NoDevice, QStringLiteral("no R8 found: is it plugged in?"));
    return Ok;
}

} // namespace r8::cli
