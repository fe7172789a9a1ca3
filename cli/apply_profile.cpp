// `r8ctl apply`: a profile file's settings through the settings layer, as r8config's pages
// send them when the user applies each page.
#include "r8ctl.h"

#include "exit_codes.h"
#include "mouse_reader.h"
#include "settings_json.h"
#include "settings_session.h"

namespace r8::cli {

int R8Ctl::apply(MouseLink& link, const Invocation& inv, const ProfileSettings& profile)
{
    // As the pages send a profile (the mouse's answers to what the settings depend on first,
    // so a mouse that does not answer is left as it was), recorded in r8config's current
    // profile.
    SettingsSession session(link.hid(), env.modulesDir, env.shippedDir, err, !inv.noSave);
    for (const QString& note : session.settings.applyProfile(profile, &session.macros))
        err << "r8ctl: " << note << Qt::endl;
    const int result = settled(link, &session.settings);
    if (result == Ok && inv.json && !dryRun) {
        // What was sent, in the vocabulary of dump; stage colours as the logo LED took them.
        ProfileSettings sentSettings = profile;
        sentSettings.macroBlocks.reset();
        std::optional<bool> logo;
        if (profile.colors1 || profile.colors2)
            logo = MouseReader(link.hid()).logoLedWorks();
        if (logo && *logo)
            sentSettings.colors1.reset();
        else if (logo)
            sentSettings.colors2.reset();
        print(inv, QJsonObject{{QStringLiteral("applied"), settingsJson(sentSettings)}}, {});
    }
    return result;
}

} // namespace r8::cli
