// The profile reader on arbitrary file contents, as the defaults file and as profile 1.

#include "fuzz_support.h"
#include "profile_keys.h"
#include "profiles.h"
#include "scripted_prompts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A folder of its own for each of 100 inputs in turn, so that Qt's cache of parsed files
    // rarely answers; the profiles p2..p10 made from the first input stay.
    static int round = 0;
    const QString dir = fuzz::modulesDir() + QStringLiteral("/round%1").arg(++round % 100);
    QDir().mkpath(dir + QStringLiteral("/setting"));
    fuzz::writeFile(dir + QStringLiteral("/setting/pD.bin"), data, size);
    fuzz::writeFile(dir + QStringLiteral("/setting/p1.bin"), data, size);

    r8::ScriptedPrompts prompts;
    {
        r8::Profiles profiles(prompts, dir);
        fuzz::check(profiles.loadDefaultProfile(3).size() >= 5, "sensor fallbacks");
        fuzz::check(profiles.loadDefaultProfile(1).isEmpty(), "no page 1");
        profiles.loadDefaultProfile(0);
        profiles.loadDefaultProfile(2);
        for (int k = 0; k < 16; ++k)
            profiles.getKeydefine(k, 1);
        profiles.getKeydefine(0, 0);
        profiles.list(r8::profile_keys::dpi);
        profiles.value(r8::profile_keys::stage, 0);
    }
    return 0;
}
