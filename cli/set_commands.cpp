// r8ctl dpi, rate, stage and light: each shows its setting, or sets it.
#include "r8ctl.h"

#include "bridge_arguments.h"
#include "encodings.h"
#include "exit_codes.h"
#include "mouse_reader.h"
#include "output.h"
#include "settings_json.h"
#include "settings_session.h"

namespace r8::cli {

namespace enc = r8::encodings;

// Without arguments it prints each stage the mouse offers, showing 0 as off. With arguments it
// starts from the mouse's current codes, replaces only the stages named, then sends and records
// the whole set. Both paths need the sensor type, because codes decode to DPI per sensor.
int R8Ctl::dpi(MouseLink& link, const Invocation& inv)
{
    MouseReader reader(link.hid());
    const auto options = reader.options();
    const auto set = reader.dpiSet();
    // If either read fails, the command ends with the reader's own message before anything is
    // shown or sent.
    if (!options || !set)
        return fail(Failed, reader.failure(), reader.failureDetail());
    const int type = options->sensorType;
    if (inv.arguments.isEmpty()) {
        const QList<int> values = dpiValues(type, set->codes);
        QString text;
        // Only the first set->stages entries are listed, even when values holds more.
        for (int s = 0; s < set->stages; ++s) {
            text += values.at(s) == 0
                        ? QStringLiteral("stage %1: off\n").arg(s + 1)
                        : QStringLiteral("stage %1: %2\n").arg(s + 1).arg(values.at(s));
        }
        print(inv,
              QJsonObject{{QStringLiteral("sensor"), enc::sensorModel(type)},
                          {QStringLiteral("dpiStages"), set->stages},
                          {QStringLiteral("dpi"), jsonArray(values)},
                          {QStringLiteral("raw"),
                           QJsonObject{{QStringLiteral("sensorType"), type},
                                       {QStringLiteral("dpiCodes"), jsonArray(set->codes)}}}},
              text);
        return Ok;
    }
    // An empty menu means no value can be encoded for this sensor, so any set is refused before
    // anything is sent.
    const QList<int> menu = enc::dpiMenuValues(type);
    if (menu.isEmpty())
        return fail(
            BadArguments,
            QStringLiteral("the mouse's sensor (type %1) is not one whose DPI values are known")
                .arg(type));
    // Seeded with the codes the mouse returned, so a stage the arguments leave out is sent
    // unchanged.
    std::array<uchar, enc::kDpiStages> codes{};
    for (int s = 0; s < enc::kDpiStages; ++s)
        codes[std::size_t(s)] = uchar(set->codes.at(s));
    for (const DpiSetting& setting : dpiSettings(inv.arguments)) {
        // Stages count from 1: with 4 stages offered, "stage 5" is refused, while stage 4 writes
        // codes[3].
        if (setting.stage > set->stages)
            return fail(BadArguments, QStringLiteral("the mouse offers %1 DPI stages, not stage %2")
                                          .arg(set->stages)
                                          .arg(setting.stage));
        if (!menu.contains(setting.value)) {
            QStringList offered;
            // The list in the message drops the menu's first entry, which the message names
            // separately as 0 for off.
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
    QList<int> codeList;
    for (uchar c : codes)
        codeList.append(c);
    // The values are decoded again from the codes about to be sent, so what is recorded and
    // printed is what those codes stand for on this sensor.
    const QList<int> values = dpiValues(type, codeList);
    // When inv.noSave is set, the session is built without recording, so no profile is opened.
    SettingsSession session(link.hid(), env.modulesDir, env.shippedDir, err, !inv.noSave);
    // The stage count sent is the one read from the mouse, never one taken from the arguments.
    session.settings.setDpiSet(uchar(set->stages), codes, variants(values));
    return reported(link, session.settings, inv,
                    QJsonObject{{QStringLiteral("dpi"), jsonArray(values)}});
}

int R8Ctl::rate(MouseLink& link, const Invocation& inv)
{
    if (inv.arguments.isEmpty()) {
        MouseReader reader(link.hid());
        const auto rate = reader.rateByte();
        if (!rate)
            return fail(Failed, reader.failure(), reader.failureDetail());
        print(inv, QJsonObject{{QStringLiteral("reportRate"), rateHz(*rate)}},
              QStringLiteral("%1 Hz\n").arg(rateHz(*rate)));
        return Ok;
    }
    // toInt gives 0 for text that is not a number, and that matches no cell below.
    const int hz = inv.arguments.constFirst().toInt();
    int cell = 0;
    // The search stops on the last cell when no earlier cell matches, so an hz matching nothing
    // (such as 0) selects cell kRateCells - 1.
    while (cell < enc::kRateCells - 1 && enc::cellHz(cell) != hz)
        ++cell;
    SettingsSession session(link.hid(), env.modulesDir, env.shippedDir, err, !inv.noSave);
    session.settings.setReportRate(uchar(enc::rateByte(cell)));
    // The reply reports the hz as requested, not the Hz of the chosen cell.
    return reported(link, session.settings, inv, QJsonObject{{QStringLiteral("reportRate"), hz}});
}

int R8Ctl::stage(MouseLink& link, const Invocation& inv)
{
    // One reader serves both paths: the current stage when showing, and the stage count when
    // setting.
    MouseReader reader(link.hid());
    if (inv.arguments.isEmpty()) {
        const auto stage = reader.stage();
        if (!stage)
            return fail(Failed, reader.failure(), reader.failureDetail());
        print(inv, QJsonObject{{QStringLiteral("stage"), *stage}},
              QStringLiteral("%1\n").arg(*stage));
        return Ok;
    }
    const auto set = reader.dpiSet();
    if (!set)
        return fail(Failed, reader.failure(), reader.failureDetail());
    const int stage = inv.arguments.constFirst().toInt();
    // Only the upper bound is checked here: stage 3 on a mouse with 2 stages is refused.
    if (stage > set->stages)
        return fail(BadArguments, QStringLiteral("the mouse offers %1 DPI stages, not stage %2")
                                      .arg(set->stages)
                                      .arg(stage));
    SettingsSession session(link.hid(), env.modulesDir, env.shippedDir, err, !inv.noSave);
    session.settings.setDpiStage(uchar(stage));
    return reported(link, session.settings, inv, QJsonObject{{QStringLiteral("stage"), stage}});
}

int R8Ctl::light(MouseLink& link, const Invocation& inv)
{
    if (inv.arguments.isEmpty()) {
        MouseReader reader(link.hid());
        const auto led = reader.ledEffect();
        if (!led)
            return fail(Failed, reader.failure(), reader.failureDetail());
        // steps is laid out as [effect, brightness step, speed step], the same layout the set path
        // builds below.
        const QList<int> steps = effectSteps(led->effect, led->option1);
        // Off and static report their brightness from steps[1]; every other effect reports its
        // speed from steps[2].
        const bool usesBrightness = led->effect == enc::Off || led->effect == enc::Static;
        print(inv,
              QJsonObject{{QStringLiteral("light"), lightJson(steps)},
                          {QStringLiteral("raw"),
                           QJsonObject{{QStringLiteral("light"),
                                        jsonArray({led->effect, led->option1, led->option2})}}}},
              QStringLiteral("effect: %1\n%2: %3\n")
                  .arg(effectName(led->effect))
                  .arg(usesBrightness ? QStringLiteral("brightness") : QStringLiteral("speed"))
                  .arg(steps.at(usesBrightness ? 1 : 2)));
        return Ok;
    }
    // The position of the name in effectNames() is the effect number that is sent.
    const int effect = int(enc::effectNames().indexOf(inv.arguments.constFirst()));
    // option1 is the device byte that effectOption1 derives from the effect and both steps; an
    // omitted brightness or speed takes its default step.
    const int option1 =
        enc::effectOption1(effect, inv.brightness.value_or(enc::kDefaultBrightnessStep),
                           inv.speed.value_or(enc::kDefaultSpeedStep));
    // The steps as the lighting page records them.
    const QList<int> steps{effect, inv.brightness.value_or(enc::kDefaultBrightnessStep),
                           inv.speed.value_or(enc::kDefaultSpeedStep)};
    SettingsSession session(link.hid(), env.modulesDir, env.shippedDir, err, !inv.noSave);
    // option2 is always the fixed kEffectOption2, while the steps are recorded as given.
    session.settings.setLedEffect(uchar(effect), uchar(option1), enc::kEffectOption2,
                                  variants(steps));
    return reported(link, session.settings, inv,
                    QJsonObject{{QStringLiteral("light"), lightJson(steps)}});
}

// Wraps the steps in an otherwise empty ProfileSettings, so the "light" object comes from
// settingsJson and reads exactly as dump writes it.
QJsonObject R8Ctl::lightJson(const QList<int>& steps)
{
    ProfileSettings light;
    light.ledEffect = steps;
    return settingsJson(light).value(QStringLiteral("light")).toObject();
}

int R8Ctl::reported(MouseLink& link, r8::MouseSettings& settings, const Invocation& inv,
                    const QJsonObject& done)
{
    // settled() decides the exit code. The summary is printed only on success, in JSON mode, and
    // when dryRun is not set.
    const int result = settled(link, &settings);
    if (result == Ok && inv.json && !dryRun)
        print(inv, done, {});
    return result;
}

} // namespace r8::cli
