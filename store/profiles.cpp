/*
 * Keeps one QSettings handle per profile file and routes reads and writes to the current profile.
 * Reads go through current(), which reopens the file when its time-and-size stamp differs from
 * seen_. Writes go through changeSettingsFile(), whose returned handle replaces the old one, while
 * written_ records the stamp this store produced. Import, export and reset copy whole files with
 * replaceFile(), and each successful change bumps changes_.
 */
#include "profiles.h"

#include "file_replace.h"
#include "profile_keys.h"
#include "save_warning.h"
#include "settings_file.h"
#include "settings_values.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace r8 {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("myQQuickView", text);
}

QString desktopDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void appendList(QVariantList& out, const QSettings& settings, const QString& key)
{
    out.append(readList(settings, key));
}

} // namespace

// With modulesDir "/m" and no defaultsDir, the defaults are "/m/setting/pD.bin" and profile 0 is
// "/m/setting/p1.bin".
Profiles::Profiles(UserPrompts& prompts, const QString& modulesDir, const QString& defaultsDir)
    : prompts_(prompts), modulesDir_(modulesDir), dir_(modulesDir + QStringLiteral("/setting")),
      defaultsPath_((defaultsDir.isEmpty() ? modulesDir : defaultsDir) +
                    QStringLiteral("/setting/pD.bin"))
{
    for (int i = 0; i < count; ++i) {
        // A program folder without its profiles starts them from the shipped defaults.
        if (!QFileInfo::exists(fileName(i)))
            replaceFile(defaultsPath_, fileName(i));
        open(i);
        // written_ starts at the stamp found at start-up, so only later outside edits make the two
        // differ.
        written_[i] = seen_[i];
    }
}

Profiles::~Profiles() = default;

void Profiles::open(int profile)
{
    // A file that may hold serialized objects is moved aside first, and the handle then opens
    // nothing under that name, so the profile reads as empty.
    setAsideIfUnsafe(fileName(profile));
    handles_[profile] = std::make_unique<QSettings>(fileName(profile), QSettings::IniFormat);
    seen_[profile] = fileStamp(fileName(profile));
}

QString Profiles::fileStamp(const QString& path)
{
    const QFileInfo info(path);
    // A stamp looks like "12345/2048": the milliseconds of the last change and the size in bytes.
    // A change in either one makes current() reopen.
    return QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('/') +
           QString::number(info.size());
}

const QSettings& Profiles::current() const
{
    // A file changed by someone else since it was last read or written here is read again.
    if (fileStamp(fileName(current_)) != seen_[current_])
        const_cast<Profiles*>(this)->open(current_);
    return *handles_[current_];
}

QString Profiles::fileName(int profile) const
{
    if (!inRange(profile))
        return {};
    return dir_ + QStringLiteral("/p%1.bin").arg(profile + 1);
}

bool Profiles::setCurrentProfile(int profile)
{
    if (!inRange(profile) || profile == current_)
        return false;
    current_ = profile;
    return true;
}

bool Profiles::setValue(const QString& key, const QVariant& value)
{
    // changeSettingsFile() edits a second name of the file and gives nullptr unless the whole
    // change reached disk, so the old handle stays valid on failure.
    auto changed = changeSettingsFile(
        fileName(current_), [&](QSettings& file) { file.setValue(key, storableValue(value)); });
    if (!changed) {
        // One box for a run of failures (a page applies many values at once).
        if (!unsaved_[current_])
            warnNotSaved(prompts_, modulesDir_, fileName(current_));
        // unsaved_ stays true until a write succeeds, so only the first failure of a run shows a
        // box.
        unsaved_[current_] = true;
        return false;
    }
    handles_[current_] = std::move(changed);
    seen_[current_] = fileStamp(fileName(current_));
    written_[current_] = seen_[current_];
    unsaved_[current_] = false;
    ++changes_;
    return true;
}

QVariant Profiles::value(const QString& key, const QVariant& fallback) const
{
    // An invalid result, as for a key the file lacks, gives the fallback.
    const QVariant stored = fileForm(current().value(key));
    return stored.isValid() ? stored : fallback;
}

QVariantList Profiles::list(const QString& key) const
{
    return readList(current(), key);
}

bool Profiles::contains(const QString& key) const
{
    return current().contains(key);
}

QVariantList Profiles::loadDefaultProfile(uchar uiPageId) const
{
    setAsideIfUnsafe(defaultsPath_);
    const QSettings defaults(defaultsPath_, QSettings::IniFormat);
    QVariantList out;
    switch (uiPageId) {
    // Page 0 takes the sixteen mouse key lists keydefine_R8/0..15 in order. Page 1 and any other
    // number fall to default and give an empty list.
    case 0:
        for (int k = 0; k < 16; ++k)
            appendList(out, defaults, profile_keys::keydefineR8(k));
        break;
    case 2:
        appendList(out, defaults, profile_keys::colorType(0));
        appendList(out, defaults, profile_keys::ledEffect);
        break;
    case 3:
        // The order here fixes each value's index in the result: report rate, cursor speed, scroll
        // lines, double-click speed, the dpi list, stage, then colour types 1 and 2.
        out.append(readInt(defaults, profile_keys::reportRate, 2));
        out.append(readInt(defaults, profile_keys::cursorSpeed, 5));
        out.append(readInt(defaults, profile_keys::verticalScrollLines, 2));
        out.append(readInt(defaults, profile_keys::doubleClickSpeed, 5));
        appendList(out, defaults, profile_keys::dpi);
        out.append(readInt(defaults, profile_keys::stage, 2));
        appendList(out, defaults, profile_keys::colorType(1));
        appendList(out, defaults, profile_keys::colorType(2));
        break;
    default:
        break;
    }
    return out;
}

QVariantList Profiles::getKeydefine(const QVariant& matrixId, int curDid) const
{
    const QString id = matrixId.toString();
    // matrixId "5" with curDid 1 reads keydefine_R8/5 from the mouse's section; with curDid 0 it
    // reads keydefine/5.
    if (curDid == 1)
        return list(QStringLiteral("keydefine_R8/") + id);
    if (curDid == 0)
        return list(QStringLiteral("keydefine/") + id);
    return {};
}

bool Profiles::replaceProfile(int profile, const QString& source)
{
    // The new file replaces the old one in a single rename; a failed copy leaves the old profile
    // whole and its handle as it was.
    if (!replaceFile(source, fileName(profile))) {
        warnNotSaved(prompts_, modulesDir_, fileName(profile));
        return false;
    }
    // Reopening parses the new file, and written_ then takes it as this store's own write rather
    // than an outside change.
    open(profile);
    written_[profile] = seen_[profile];
    unsaved_[profile] = false;
    ++changes_;
    return true;
}

void Profiles::loadProfile(int profile)
{
    if (!inRange(profile))
        return;
    const QString chosen =
        prompts_.openFileName(tr("Open File"), desktopDir(), tr("Profile(*.pf)"));
    if (chosen.isEmpty())
        return;
    replaceProfile(profile, chosen);
}

void Profiles::saveProfile(int profile)
{
    if (!inRange(profile))
        return;
    const QString chosen =
        prompts_.saveFileName(tr("Save File"), desktopDir(), tr("Profile(*.pf)"));
    if (chosen.isEmpty())
        return;
    // Every change is written as it is made, so the file holds what the user sees.
    if (!replaceFile(fileName(profile), chosen))
        warnNotSaved(prompts_, modulesDir_, chosen);
}

void Profiles::resetProfile(int profile)
{
    if (!inRange(profile))
        return;
    // A reset is an import of the defaults file, with the same warning and stamp handling as
    // loadProfile().
    replaceProfile(profile, defaultsPath_);
}

} // namespace r8
