// r8ctl info and dump: what the mouse holds.
#include "r8ctl.h"

#include "encodings.h"
#include "exit_codes.h"
#include "mouse_reader.h"
#include "output.h"

namespace r8::cli {

namespace enc = r8::encodings;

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
