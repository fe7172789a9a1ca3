// r8ctl profile, reapply and diff: r8config's profiles, which one is current, and the mouse
// against it.
#include "r8ctl.h"
#include "settings_file.h"

#include "exit_codes.h"
#include "output.h"
#include "settings_json.h"
#include "settings_session.h"

#include "apconfig.h"
#include "file_replace.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSettings>

namespace r8::cli {

QString R8Ctl::prepareStore()
{
    // Without data locations the commands go on with the link's default paths, and an empty
    // problem is returned. The locations are made current before prepare().
    if (!env.locations)
        return {};
    // The settings file r8config uses is then the one the store's classes open.
    r8::DataLocations::setCurrent(*env.locations);
    const QString problem = env.locations->prepare();
    // Preferences an earlier version kept beside the profiles have moved to the config folder.
    if (problem.isEmpty() && QFileInfo::exists(env.locations->apConfigPath()))
        env.link.apConfigPath = env.locations->apConfigPath();
    return problem;
}

int R8Ctl::profiles(const Invocation& inv)
{
    if (const QString problem = prepareStore(); !problem.isEmpty())
        return fail(Failed, problem);
    // ApConfig counts profiles from zero; adding one gives the 1-based numbers used in the output
    // and by profilePath().
    const int current = r8::ApConfig(env.modulesDir, env.shippedDir).currentProfile() + 1;
    QJsonArray array;
    QString text;
    for (int n = 1; n <= kProfileCount; ++n) {
        const QString file = profilePath(n);
        r8::setAsideIfUnsafe(file);
        const bool exists = QFileInfo(file).isFile();
        QString problem;
        // A profile counts as holding mouse settings when reading finds any, or when reading
        // reports a problem. A missing file is never read.
        const bool holdsMouse =
            exists &&
            (!r8::readMouseProfile(QSettings(file, QSettings::IniFormat), problem).holdsNothing() ||
             !problem.isEmpty());
        QJsonObject entry{{QStringLiteral("profile"), n},
                          {QStringLiteral("file"), file},
                          {QStringLiteral("exists"), exists},
                          {QStringLiteral("mouseSettings"), holdsMouse},
                          {QStringLiteral("current"), n == current}};
        QString state = !exists      ? QStringLiteral("not yet made")
                        : holdsMouse ? QStringLiteral("mouse settings")
                                     : QStringLiteral("no mouse settings");
        // A bad value is named, so the user knows why the profile would be refused.
        if (!problem.isEmpty()) {
            entry.insert(QStringLiteral("problem"), problem);
            state = QStringLiteral("bad mouse settings: ") + problem;
        }
        array.append(entry);
        // One tab-separated line per profile, with the current one marked by an asterisk, as in
        // *2, the file, then the state.
        text += QStringLiteral("%1%2\t%3\t%4\n")
                    .arg(n == current ? QStringLiteral("*") : QStringLiteral(" "))
                    .arg(n)
                    .arg(file, state);
    }
    print(inv,
          QJsonObject{{QStringLiteral("profiles"), array}, {QStringLiteral("current"), current}},
          text);
    return Ok;
}

int R8Ctl::profileSwitch(MouseLink& link, const Invocation& inv, int number,
                         const ProfileSettings& profile)
{
    // The current profile is written first, so a profile that cannot be made current sends
    // nothing. A dry run leaves it unchanged but still applies and settles the session.
    if (!dryRun) {
        r8::ApConfig config(env.modulesDir, env.shippedDir);
        if (!config.setCurrentProfile(number - 1))
            return fail(Failed, QStringLiteral("profile %1 could not be made current: %2 cannot "
                                               "be written (nothing was sent)")
                                    .arg(number)
                                    .arg(config.fileName()));
    }
    // The profile is the source: what is sent is not recorded anywhere.
    SettingsSession session(link.hid(), env.modulesDir, env.shippedDir, err, false);
    // Notes go to stderr with an r8ctl: prefix. The JSON answer follows only when the settled
    // result is Ok.
    for (const QString& note : session.settings.applyProfile(profile, &session.macros))
        err << "r8ctl: " << note << Qt::endl;
    const int result = settled(link, &session.settings);
    if (result == Ok && inv.json && !dryRun)
        print(inv, QJsonObject{{QStringLiteral("current"), number}}, {});
    return result;
}

int R8Ctl::profileExport(int number, const QString& file)
{
    const QString source = profilePath(number);
    // Only the existence of the source is checked before replaceFile() is called.
    if (!QFileInfo(source).isFile())
        return fail(BadArguments, QStringLiteral("r8config's profile %1 has no file (%2): start "
                                                 "r8config once to make its profiles")
                                      .arg(number)
                                      .arg(source));
    if (!r8::replaceFile(source, file))
        return fail(Failed, QStringLiteral("%1 could not be written").arg(file));
    return Ok;
}

int R8Ctl::profileImport(const Invocation& inv, int number, const QString& file)
{
    QFile source(file);
    // Only the first 4096 bytes are read, trimmed and checked for an opening brace. A file that
    // cannot be opened passes on to readProfileFile().
    if (source.open(QIODevice::ReadOnly) && source.read(4096).trimmed().startsWith('{'))
        return fail(BadArguments,
                    QStringLiteral("%1 is a JSON document; import takes a profile file (an "
                                   "exported .pf or a pN.bin): 'r8ctl apply' sends a JSON "
                                   "document. Profile %2 is unchanged")
                        .arg(file)
                        .arg(number));
    source.close();
    // Checked whole before anything is replaced: the profile stays as it was.
    const ProfileRead read = readProfileFile(file);
    if (!read.error.isEmpty())
        return fail(BadArguments,
                    QStringLiteral("%1. Profile %2 is unchanged").arg(read.error).arg(number));
    // Reached only after the whole file has been read without error.
    if (!r8::replaceFile(file, profilePath(number)))
        return fail(Failed, QStringLiteral("profile %1 (%2) could not be written; it keeps its "
                                           "earlier contents")
                                .arg(number)
                                .arg(profilePath(number)));
    if (inv.json)
        print(inv, QJsonObject{{QStringLiteral("imported"), number}}, {});
    return Ok;
}

int R8Ctl::reapply(const Invocation& inv)
{
    if (const QString problem = prepareStore(); !problem.isEmpty())
        return fail(Failed, problem);
    r8::ApConfig config(env.modulesDir, env.shippedDir);
    if (!inv.arguments.isEmpty()) {
        // The value on turns the setting on, and any other first argument turns it off.
        const bool on = inv.arguments.constFirst() == QLatin1String("on");
        if (!config.setReapplyOnReturn(on))
            return fail(Failed, QStringLiteral("%1 cannot be written: the setting stays as it was")
                                    .arg(config.fileName()));
        // When setting the value, text output prints nothing and JSON output echoes the new value.
        if (inv.json)
            print(inv, QJsonObject{{QStringLiteral("reapplyOnReturn"), on}}, {});
        return Ok;
    }
    const bool on = config.reapplyOnReturn();
    print(inv, QJsonObject{{QStringLiteral("reapplyOnReturn"), on}},
          on ? QStringLiteral("on\n") : QStringLiteral("off\n"));
    return Ok;
}

int R8Ctl::diff(MouseLink& link, const Invocation& inv)
{
    SettingsSession session(link.hid(), env.modulesDir, env.shippedDir, err, true);
    // The profile file is read here only to check it for problems; the comparison itself uses
    // session.settings.currentProfile().
    const int number = session.profiles->currentProfile() + 1;
    // A bad value would leave that setting out of the comparison unseen.
    QString problem;
    r8::readMouseProfile(QSettings(profilePath(number), QSettings::IniFormat), problem);
    if (!problem.isEmpty())
        return fail(BadArguments, QStringLiteral("the current profile %1 (%2): %3")
                                      .arg(number)
                                      .arg(profilePath(number), problem));
    QString failure;
    const auto mouse = session.settings.readMouse(&failure);
    if (!mouse)
        return fail(Failed, QStringLiteral("the mouse did not answer"), failure);
    const QList<r8::Difference> differences =
        r8::MouseSettings::differences(session.settings.currentProfile(), *mouse);
    QJsonArray array;
    QString text;
    for (const r8::Difference& d : differences) {
        array.append(QJsonObject{{QStringLiteral("setting"), d.setting},
                                 {QStringLiteral("profile"), d.inProfile},
                                 {QStringLiteral("mouse"), d.onMouse}});
        text += QStringLiteral("%1: profile %2, mouse %3\n").arg(d.setting, d.inProfile, d.onMouse);
    }
    print(inv,
          QJsonObject{{QStringLiteral("profile"), number}, {QStringLiteral("differences"), array}},
          text);
    // No differences exits Ok and any difference exits Different, so a script can test the exit
    // status alone.
    return differences.isEmpty() ? Ok : Different;
}

} // namespace r8::cli
