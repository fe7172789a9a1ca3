#include "r8ctl.h"

#include "data_locations.h"
#include "encodings.h"
#include "exit_codes.h"
#include "mouse_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace r8::cli {

namespace {

namespace enc = r8::encodings;

QJsonArray jsonArray(const QList<int>& values)
{
    QJsonArray array;
    for (int v : values)
        array.append(v);
    return array;
}

int rateHz(int rateByte)
{
    return enc::cellHz(enc::rateCell(rateByte));
}

QString effectName(int effect)
{
    return enc::effectNames().value(effect, QStringLiteral("unknown"));
}

// Indented JSON with each list of numbers on one line, as a person reads a dump.
QString jsonText(const QJsonObject& json)
{
    static const QRegularExpression numberList(
        QStringLiteral(R"(\[\s*(-?\d+(?:,\s*-?\d+)*)\s*\])"));
    QString text = QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented));
    QString compact;
    qsizetype last = 0;
    auto matches = numberList.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        compact += text.mid(last, match.capturedStart() - last);
        compact += QLatin1Char('[') + match.captured(1).simplified() + QLatin1Char(']');
        last = match.capturedEnd();
    }
    return compact + text.mid(last);
}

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

QList<int> dpiValues(int sensorType, const QList<int>& codes)
{
    QList<int> values;
    for (int code : codes)
        values.append(enc::decodeDpi(sensorType, uchar(code)));
    return values;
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
    if (inv.command == QLatin1String("list"))
        return list(inv);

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

int R8Ctl::info(MouseLink& link, const Invocation& inv)
{
    MouseReader reader(link.hid());
    const auto options = reader.options();
    const auto dpiSet = reader.dpiSet();
    const auto logo = reader.logoLedWorks();
    const auto stage = reader.stage();
    const auto rate = reader.rateByte();
    if (!options || !dpiSet || !logo || !stage || !rate)
        return fail(Failed, reader.failure());
    const QString model = enc::sensorModel(options->sensorType);
    const QJsonObject json{{QStringLiteral("path"), link.path()},
                           {QStringLiteral("firmware"), firmwareText(link.releaseNumber())},
                           {QStringLiteral("sensorType"), options->sensorType},
                           {QStringLiteral("sensor"), model},
                           {QStringLiteral("dpiStages"), dpiSet->stages},
                           {QStringLiteral("logoLed"), *logo},
                           {QStringLiteral("stage"), *stage},
                           {QStringLiteral("reportRate"), rateHz(*rate)}};
    const QString text =
        QStringLiteral("device: %1\nfirmware: %2\nsensor: %3 (type %4)\nDPI stages: %5\n"
                       "logo LED: %6\ncurrent stage: %7\nreport rate: %8 Hz\n")
            .arg(link.path(), firmwareText(link.releaseNumber()),
                 model.isEmpty() ? QStringLiteral("unknown") : model)
            .arg(options->sensorType)
            .arg(dpiSet->stages)
            .arg(*logo ? QStringLiteral("works (fixed stage colours)")
                       : QStringLiteral("off (free stage colours)"))
            .arg(*stage)
            .arg(rateHz(*rate));
    print(inv, json, text);
    return Ok;
}

int R8Ctl::dpi(MouseLink& link, const Invocation& inv)
{
    MouseReader reader(link.hid());
    const auto options = reader.options();
    const auto set = reader.dpiSet();
    if (!options || !set)
        return fail(Failed, reader.failure());
    const int type = options->sensorType;
    if (inv.arguments.isEmpty()) {
        const QList<int> values = dpiValues(type, set->codes);
        QString text;
        for (int s = 0; s < set->stages; ++s) {
            text += values.at(s) == 0
                        ? QStringLiteral("stage %1: off\n").arg(s + 1)
                        : QStringLiteral("stage %1: %2\n").arg(s + 1).arg(values.at(s));
        }
        print(inv,
              QJsonObject{{QStringLiteral("sensorType"), type},
                          {QStringLiteral("stages"), set->stages},
                          {QStringLiteral("dpi"), jsonArray(values)},
                          {QStringLiteral("codes"), jsonArray(set->codes)}},
              text);
        return Ok;
    }
    const QList<int> menu = enc::dpiMenuValues(type);
    if (menu.isEmpty())
        return fail(
            BadArguments,
            QStringLiteral("the mouse's sensor (type %1) is not one whose DPI values are known")
                .arg(type));
    std::array<uchar, enc::kDpiStages> codes{};
    for (int s = 0; s < enc::kDpiStages; ++s)
        codes[std::size_t(s)] = uchar(set->codes.at(s));
    for (const DpiSetting& setting : dpiSettings(inv.arguments)) {
        if (setting.stage > set->stages)
            return fail(BadArguments, QStringLiteral("the mouse offers %1 DPI stages, not stage %2")
                                          .arg(set->stages)
                                          .arg(setting.stage));
        if (!menu.contains(setting.value)) {
            QStringList offered;
            for (int v : menu.mid(1))
                offered << QString::number(v);
            return fail(BadArguments,
                        QStringLiteral("the %1 sensor does not offer %2 DPI (it offers "
                                       "0 for off and %3)")
                            .arg(enc::sensorModel(type))
                            .arg(setting.value)
                            .arg(offered.join(QStringLiteral(", "))));
        }
        codes[std::size_t(setting.stage - 1)] = enc::encodeDpi(type, setting.value);
    }
    link.hid().hid_11H_SetDPISet(uchar(set->stages), codes.data());
    return settled(link);
}

int R8Ctl::rate(MouseLink& link, const Invocation& inv)
{
    if (inv.arguments.isEmpty()) {
        MouseReader reader(link.hid());
        const auto rate = reader.rateByte();
        if (!rate)
            return fail(Failed, reader.failure());
        print(inv, QJsonObject{{QStringLiteral("reportRate"), rateHz(*rate)}},
              QStringLiteral("%1 Hz\n").arg(rateHz(*rate)));
        return Ok;
    }
    const int hz = inv.arguments.constFirst().toInt();
    int cell = 0;
    while (cell < 3 && enc::cellHz(cell) != hz)
        ++cell;
    link.hid().hid_01H_SetReportRate(uchar(enc::rateByte(cell)));
    return settled(link);
}

int R8Ctl::stage(MouseLink& link, const Invocation& inv)
{
    MouseReader reader(link.hid());
    if (inv.arguments.isEmpty()) {
        const auto stage = reader.stage();
        if (!stage)
            return fail(Failed, reader.failure());
        print(inv, QJsonObject{{QStringLiteral("stage"), *stage}},
              QStringLiteral("%1\n").arg(*stage));
        return Ok;
    }
    const auto set = reader.dpiSet();
    if (!set)
        return fail(Failed, reader.failure());
    const int stage = inv.arguments.constFirst().toInt();
    if (stage > set->stages)
        return fail(BadArguments, QStringLiteral("the mouse offers %1 DPI stages, not stage %2")
                                      .arg(set->stages)
                                      .arg(stage));
    link.hid().hid_0BH_SetCurrentDPIStage(uchar(stage));
    return settled(link);
}

int R8Ctl::light(MouseLink& link, const Invocation& inv)
{
    if (inv.arguments.isEmpty()) {
        MouseReader reader(link.hid());
        const auto led = reader.ledEffect();
        if (!led)
            return fail(Failed, reader.failure());
        print(inv,
              QJsonObject{{QStringLiteral("effect"), effectName(led->effect)},
                          {QStringLiteral("effectIndex"), led->effect},
                          {QStringLiteral("option1"), led->option1},
                          {QStringLiteral("option2"), led->option2}},
              QStringLiteral("effect: %1\noption1: %2\noption2: %3\n")
                  .arg(effectName(led->effect))
                  .arg(led->option1)
                  .arg(led->option2));
        return Ok;
    }
    const int effect = int(enc::effectNames().indexOf(inv.arguments.constFirst()));
    const int option1 =
        enc::effectOption1(effect, inv.brightness.value_or(enc::kDefaultBrightnessStep),
                           inv.speed.value_or(enc::kDefaultSpeedStep));
    link.hid().hid_0DH_SetRGBLedEffect(uchar(effect), uchar(option1), enc::kEffectOption2);
    return settled(link);
}

int R8Ctl::dump(MouseLink& link)
{
    MouseReader reader(link.hid());
    const auto options = reader.options();
    const auto rate = reader.rateByte();
    const auto logo = reader.logoLedWorks();
    const auto set = reader.dpiSet();
    const auto stage = reader.stage();
    const auto led = reader.ledEffect();
    const auto colors0 = reader.colors(0);
    const auto colors1 = reader.colors(1);
    const auto colors2 = reader.colors(2);
    const auto keys = reader.keyMatrix();
    QJsonObject macros;
    for (int slot = 1; slot <= 12; ++slot) {
        const auto block = reader.macro(slot);
        if (!block)
            break;
        QByteArray bytes;
        for (int b : *block)
            bytes.append(char(b));
        macros.insert(QString::number(slot), QString::fromLatin1(bytes.toHex()));
    }
    if (!reader.failure().isEmpty())
        return fail(Failed, reader.failure());

    QJsonArray keyArray;
    for (int k = 0; k < 16; ++k)
        keyArray.append(jsonArray(keys->mid(4 * k, 4)));
    const QJsonObject json{
        {QStringLiteral("path"), link.path()},
        {QStringLiteral("firmware"), firmwareText(link.releaseNumber())},
        {QStringLiteral("sensorType"), options->sensorType},
        {QStringLiteral("sensor"), enc::sensorModel(options->sensorType)},
        {QStringLiteral("reportRate"), rateHz(*rate)},
        {QStringLiteral("rateByte"), *rate},
        {QStringLiteral("option1"), options->option1},
        {QStringLiteral("option2"), options->option2},
        {QStringLiteral("logoLed"), *logo},
        {QStringLiteral("dpiStages"), set->stages},
        {QStringLiteral("stage"), *stage},
        {QStringLiteral("dpi"), jsonArray(dpiValues(options->sensorType, set->codes))},
        {QStringLiteral("dpiCodes"), jsonArray(set->codes)},
        {QStringLiteral("light"), QJsonObject{{QStringLiteral("effect"), effectName(led->effect)},
                                              {QStringLiteral("effectIndex"), led->effect},
                                              {QStringLiteral("option1"), led->option1},
                                              {QStringLiteral("option2"), led->option2}}},
        {QStringLiteral("colors"), jsonArray(*colors0)},
        {QStringLiteral("stageColors"), jsonArray(*colors1)},
        {QStringLiteral("stageColorNumbers"), jsonArray(*colors2)},
        {QStringLiteral("keys"), keyArray},
        {QStringLiteral("macros"), macros},
    };
    out << jsonText(json);
    out.flush();
    return Ok;
}

} // namespace r8::cli
