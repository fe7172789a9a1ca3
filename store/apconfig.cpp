/*
 * Keeps one QSettings handle on the preferences file together with a stamp of the file's
 * modification time and size. Every write goes through change(), which passes an edit to
 * changeSettingsFile and, only on success, takes the returned handle and a new stamp, so reload()
 * reopens for a change made by another program but not for this object's own writes. The
 * constructor seeds a missing file from the shipped defaults before its first open(), and
 * resetApconfig copies the defaults over the file and reopens it. Reads fall back to fixed values
 * when a key is missing or out of range.
 */
#include "apconfig.h"

#include "data_locations.h"

#include "file_replace.h"
#include "save_warning.h"
#include "settings_file.h"
#include "settings_values.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace r8 {

namespace {

// Far more entries than the settings page has; a larger count in a damaged file is cut here.
constexpr int maxEntries = 1024;
// The colour-stage count loadDeviceApConfig returns when R8/colorMaxStage is missing.
constexpr int defaultColorStages = 8;

QString settingsPath(const QString& modulesDir)
{
    return DataLocations::apConfigFile(modulesDir);
}

} // namespace

// The defaults come from defaultsDir, or from modulesDir when defaultsDir is empty; the seeding
// copy happens before open() so the first read already sees the defaults.
ApConfig::ApConfig(const QString& modulesDir, const QString& defaultsDir, UserPrompts* prompts)
    : prompts_(prompts), modulesDir_(modulesDir), path_(settingsPath(modulesDir)),
      defaultsPath_((defaultsDir.isEmpty() ? modulesDir : defaultsDir) +
                    QStringLiteral("/setting/apConfigD.bin"))
{
    // A program folder without its settings starts from the shipped defaults.
    if (!QFileInfo::exists(path_))
        replaceFile(defaultsPath_, path_);
    open();
}

ApConfig::~ApConfig() = default;

namespace {

// "<msecs since epoch>/<size>", so a change of either time or size gives a different stamp; a
// missing file gives an empty string, which differs from any earlier stamp of an existing file.
QString stampOf(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? QStringLiteral("%1/%2")
                               .arg(info.lastModified().toMSecsSinceEpoch())
                               .arg(info.size())
                         : QString();
}

const QString currentProfileKey = QStringLiteral("R8/currentProfile");
const QString reapplyKey = QStringLiteral("R8/reapplyOnReturn");

} // namespace

void ApConfig::open()
{
    // The file is passed to setAsideIfUnsafe before QSettings reads it, and the stamp is taken
    // after the handle is made.
    setAsideIfUnsafe(path_);
    settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
    stamp_ = stampOf(path_);
}

bool ApConfig::reload()
{
    // change() refreshes stamp_ after each of this object's writes, so only an outside change
    // makes the stamps differ.
    if (stampOf(path_) == stamp_)
        return false;
    open();
    return true;
}

bool ApConfig::setEntry(const QString& key, const QVariant& value)
{
    return change([&](QSettings& file) { file.setValue(key, storableValue(value)); });
}

bool ApConfig::change(const std::function<void(QSettings&)>& edit)
{
    // An empty result means the write failed; settings_ and stamp_ then keep the contents last
    // read.
    auto changed = changeSettingsFile(path_, edit);
    if (!changed) {
        warnNotSaved();
        return false;
    }
    settings_ = std::move(changed);
    stamp_ = stampOf(path_);
    return true;
}

int ApConfig::currentProfile() const
{
    const int profile = readInt(*settings_, currentProfileKey, 0);
    // A stored 12 or -1 reads as profile 0.
    return profile >= 0 && profile < 10 ? profile : 0;
}

bool ApConfig::setCurrentProfile(int profile)
{
    // Indexes outside 0..9 are refused without touching the file.
    if (profile < 0 || profile >= 10)
        return false;
    return setEntry(currentProfileKey, profile);
}

bool ApConfig::reapplyOnReturn() const
{
    return readInt(*settings_, reapplyKey, 1) != 0;
}

bool ApConfig::setReapplyOnReturn(bool on)
{
    return setEntry(reapplyKey, on ? 1 : 0);
}

bool ApConfig::saveApConfig(const QVariantList& apConfigs)
{
    return change([&](QSettings& file) {
        // The total is written first, then one key per entry; keys past the new total left from a
        // longer list stay in the file, but loadApConfig reads only up to the total.
        file.setValue(QStringLiteral("common/total"), apConfigs.size());
        for (int i = 0; i < apConfigs.size(); ++i)
            file.setValue(QStringLiteral("common/%1").arg(i), storableValue(apConfigs.at(i)));
    });
}

QVariantList ApConfig::loadApConfig() const
{
    // A damaged total is clamped: -3 gives an empty list, 5000 gives 1024 entries.
    const int total =
        std::clamp(readInt(*settings_, QStringLiteral("common/total"), 0), 0, maxEntries);
    QVariantList list;
    list.reserve(total);
    for (int i = 0; i < total; ++i) {
        const QVariant entry = fileForm(settings_->value(QStringLiteral("common/%1").arg(i)));
        // An invalid entry becomes 0 so later entries keep their positions.
        list.append(entry.isValid() ? entry : QVariant(0));
    }
    return list;
}

QVariantList ApConfig::loadDeviceApConfig() const
{
    return {readInt(*settings_, QStringLiteral("R8/colorMaxStage"), defaultColorStages)};
}

bool ApConfig::resetApconfig()
{
    // The copy replaces the file in one rename; a failed copy leaves the settings as they were.
    if (!replaceFile(defaultsPath_, path_)) {
        warnNotSaved();
        return false;
    }
    open();
    return true;
}

void ApConfig::warnNotSaved()
{
    if (prompts_)
        r8::warnNotSaved(*prompts_, modulesDir_, path_);
}

QString ApConfig::fileName() const
{
    return path_;
}

QString ApConfig::defaultsFileName() const
{
    return defaultsPath_;
}

QString ApConfig::readWindowTitle(const QString& modulesDir)
{
    // A handle of its own, so this works without an ApConfig instance and leaves no file open.
    setAsideIfUnsafe(settingsPath(modulesDir));
    const QSettings settings(settingsPath(modulesDir), QSettings::IniFormat);
    return textValue(settings.value(QStringLiteral("common/name"), QString()));
}

} // namespace r8
