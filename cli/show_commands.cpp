// r8ctl info and dump: what the mouse holds.
#include "r8ctl.h"

#include "encodings.h"
#include "exit_codes.h"
#include "mouse_reader.h"
#include "output.h"
#include "settings_json.h"

namespace r8::cli {

namespace enc = r8::encodings;

// All five reads are made first and then checked together. If any came back empty, the command
// fails with the reader's failure and prints nothing.
int R8Ctl::info(MouseLink& link, const Invocation& inv)
{
    MouseReader reader(link.hid());
    const auto options = reader.options();
    const auto dpiSet = reader.dpiSet();
    const auto logo = reader.logoLedWorks();
    const auto stage = reader.stage();
    const auto rate = reader.rateByte();
    if (!options || !dpiSet || !logo || !stage || !rate)
        return fail(Failed, reader.failure(), reader.failureDetail());
    const QString model = enc::sensorModel(options->sensorType);
    const QJsonObject json{
        {QStringLiteral("path"), link.path()},
        {QStringLiteral("firmware"), firmwareText(link.releaseNumber())},
        {QStringLiteral("sensor"), model},
        {QStringLiteral("raw"), QJsonObject{{QStringLiteral("sensorType"), options->sensorType}}},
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

// Writes everything the mouse holds in settingsJson's vocabulary, with device facts under "device"
// and extra device bytes under "raw".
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
    QMap<int, QByteArray> macros;
    // Slots are read in order from 1. The first slot whose read fails ends the loop, so later
    // slots are not tried.
    for (int slot = 1; slot <= 12; ++slot) {
        const auto block = reader.macro(slot);
        if (!block)
            break;
        QByteArray bytes;
        for (int b : *block)
            bytes.append(char(b));
        macros.insert(slot, bytes);
    }
    // Every read is dereferenced after this check, so an empty failure() must mean each read above
    // returned a value.
    if (!reader.failure().isEmpty())
        return fail(Failed, reader.failure(), reader.failureDetail());

    ProfileSettings settings;
    settings.keys = *keys;
    // DPI is stored as decoded values; the codes themselves are added under raw below.
    settings.dpi = dpiValues(options->sensorType, set->codes);
    settings.stage = *stage;
    settings.colors0 = *colors0;
    settings.colors1 = *colors1;
    settings.colors2 = *colors2;
    settings.ledEffect = effectSteps(led->effect, led->option1);
    settings.reportRate = *rate;
    settings.macroBlocks = macros;
    QJsonObject json = settingsJson(settings);
    json.insert(QStringLiteral("device"),
                QJsonObject{{QStringLiteral("path"), link.path()},
                            {QStringLiteral("firmware"), firmwareText(link.releaseNumber())},
                            {QStringLiteral("sensor"), enc::sensorModel(options->sensorType)},
                            {QStringLiteral("dpiStages"), set->stages},
                            {QStringLiteral("logoLed"), *logo}});
    // settingsJson may already have written raw with the macros, so that object is extended and
    // inserted again to keep them.
    QJsonObject raw = json.value(QStringLiteral("raw")).toObject();
    raw.insert(QStringLiteral("sensorType"), options->sensorType);
    raw.insert(QStringLiteral("functionOptions"), jsonArray({options->option1, options->option2}));
    raw.insert(QStringLiteral("reportRate"), *rate);
    raw.insert(QStringLiteral("dpiCodes"), jsonArray(set->codes));
    raw.insert(QStringLiteral("light"), jsonArray({led->effect, led->option1, led->option2}));
    json.insert(QStringLiteral("raw"), raw);
    // Always printed as JSON: dump takes no Invocation, so it has no text form.
    out << jsonText(json);
    out.flush();
    return Ok;
}

} // namespace r8::cli
