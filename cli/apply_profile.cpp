// `r8ctl apply`: a profile file's settings through the device bridge, as r8config's pages
// send them when the user applies each page.
#include "r8ctl.h"

#include "bridge_arguments.h"
#include "bridge_session.h"
#include "encodings.h"
#include "exit_codes.h"
#include "mouse_reader.h"
#include "settings_json.h"

#include "gun_store.h"
#include "languages.h"
#include "macro_library.h"
#include "profiles.h"

#include <QSet>
#include <QTemporaryDir>

namespace r8::cli {

namespace {

namespace enc = r8::encodings;

} // namespace

int R8Ctl::apply(MouseLink& link, const Invocation& inv, const ProfileSettings& profile)
{
    Hid_Thread& hid = link.hid();
    // What the settings depend on is read first, so a mouse that does not answer is left as
    // it was rather than half set.
    MouseReader reader(hid);
    std::optional<FunctionOptions> options;
    std::optional<DpiSet> dpiSet;
    std::optional<bool> logo;
    if (profile.dpi) {
        options = reader.options();
        dpiSet = reader.dpiSet();
    }
    if (profile.colors1 || profile.colors2)
        logo = reader.logoLedWorks();
    if (!reader.failure().isEmpty())
        return fail(Failed, reader.failure(), reader.failureDetail());

    // The bridge records what it sends in a current profile; r8ctl keeps that record apart
    // from r8config's profiles.
    BridgeSession session(hid, env.modulesDir, err);
    if (!session.isValid())
        return fail(Failed, QStringLiteral("no room for a temporary folder"));
    DeviceBridge& bridge = session.bridge;
    r8::MacroLibrary& macros = session.macros;

    QSet<int> sent; // macro slots already sent
    if (profile.macroBlocks) {
        // A dump of a mouse carries the mouse's own macro blocks: they go back as they were.
        for (auto it = profile.macroBlocks->cbegin(); it != profile.macroBlocks->cend(); ++it) {
            QByteArray block = it.value();
            hid.hid_13H_SetMacroKey(uchar(it.key()), reinterpret_cast<uchar*>(block.data()));
            sent.insert(it.key());
        }
    }
    if (profile.keys) {
        const QList<int>& keys = *profile.keys;
        for (int k = 0; k < 16; ++k) {
            const int slot = keys.at(4 * k + 2);
            if (keys.at(4 * k) != enc::KindMacro || keys.at(4 * k + 3) != 0 || slot < 1 ||
                slot > 12 || sent.contains(slot))
                continue;
            sent.insert(slot);
            const QString name = macroInSlot(macros, slot);
            if (name.isEmpty()) {
                err << "r8ctl: key " << k << " plays macro slot " << slot << ", which no macro in "
                    << macros.folder() << " holds; the slot keeps what "
                    << "the mouse has" << Qt::endl;
                continue;
            }
            bridge.ui_13H_SetMacroKey(slot, name);
        }
        bridge.ui_12H_SetKeyMatrix(variants(keys));
    }
    if (profile.dpi) {
        QVariantList codes;
        for (int s = 0; s < enc::kDpiStages; ++s) {
            const int value = profile.dpi->at(s);
            const uchar code = enc::encodeDpi(options->sensorType, value);
            if (value != 0 && code == enc::kDpiOff)
                err << "r8ctl: the mouse's sensor does not offer " << value << " DPI; stage "
                    << s + 1 << " is off" << Qt::endl;
            codes.append(code);
        }
        bridge.ui_11H_SetDPISet(uchar(dpiSet->stages), codes, variants(*profile.dpi));
    }
    if (profile.stage)
        bridge.ui_0BH_SetCurrentDPIStage(uchar(*profile.stage));
    if (profile.colors0)
        bridge.ui_10H_SetLED8StageColor(0, variants(*profile.colors0));
    if (logo) {
        // The stage colours the logo LED takes: fixed colour numbers when it works, else RGB.
        if (*logo && profile.colors2)
            bridge.ui_10H_SetLED8StageColor(2, variants(*profile.colors2));
        else if (!*logo && profile.colors1)
            bridge.ui_10H_SetLED8StageColor(1, variants(*profile.colors1));
    }
    if (profile.ledEffect) {
        const QList<int>& led = *profile.ledEffect;
        const int option1 = enc::effectOption1(led.at(0), led.at(1), led.at(2));
        bridge.ui_0DH_SetRGBLedEffect(uchar(led.at(0)), uchar(option1), enc::kEffectOption2,
                                      variants(led));
    }
    if (profile.reportRate)
        bridge.ui_01H_SetReportRate(uchar(*profile.reportRate));
    const int result = settled(link);
    if (result == Ok && inv.json && !dryRun) {
        // What was sent, in the vocabulary of dump; stage colours as the logo LED took them.
        ProfileSettings sentSettings = profile;
        sentSettings.macroBlocks.reset();
        if (logo && *logo)
            sentSettings.colors1.reset();
        else if (logo)
            sentSettings.colors2.reset();
        print(inv, QJsonObject{{QStringLiteral("applied"), settingsJson(sentSettings)}}, {});
    }
    return result;
}

} // namespace r8::cli
