#pragma once

#include "console_prompts.h"
#include "mouse_settings.h"

#include "apconfig.h"
#include "gun_store.h"
#include "macro_library.h"
#include "profiles.h"

#include <array>
#include <memory>

// The settings layer as r8ctl's setters use it: r8config's profiles with the current one that
// r8config shows (so what is sent is recorded where the window records it), its macros and
// press-gun data. Without recording no profile is opened at all.
namespace r8::cli {

class SettingsSession {
public:
    // `defaultsDir`: where the shipped pD.bin lies (modulesDir when empty).
    SettingsSession(Hid_Thread& hid, const QString& modulesDir, const QString& defaultsDir,
                    QTextStream& err, bool recording)
        : prompts(err), profiles(recording ? openProfiles(modulesDir, defaultsDir) : nullptr),
          macros(prompts, modulesDir), guns(modulesDir), settings(hid, profiles.get())
    {
        settings.selectedGuns = [this] { return selectedGuns(); };
    }
    SettingsSession(const SettingsSession&) = delete;
    SettingsSession& operator=(const SettingsSession&) = delete;

    // The gun data of fire keys 0..2 that a key matrix with a gun switch carries.
    std::array<QVariantList, 3> selectedGuns() const
    {
        return {guns.getSelGundata(0), guns.getSelGundata(1), guns.getSelGundata(2)};
    }

    ConsolePrompts prompts;
    std::unique_ptr<r8::Profiles> profiles; // null without recording
    r8::MacroLibrary macros;
    r8::GunStore guns;
    r8::MouseSettings settings;

private:
    std::unique_ptr<r8::Profiles> openProfiles(const QString& modulesDir,
                                               const QString& defaultsDir)
    {
        auto opened = std::make_unique<r8::Profiles>(prompts, modulesDir, defaultsDir);
        const r8::ApConfig config(modulesDir, defaultsDir);
        opened->setCurrentProfile(config.currentProfile());
        return opened;
    }
};

} // namespace r8::cli
