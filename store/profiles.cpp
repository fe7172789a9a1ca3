#include "profiles.h"

#include "file_replace.h"
#include "profile_keys.h"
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

Profiles::Profiles(UserPrompts& prompts, const QString& modulesDir, const QString& defaultsDir)
    : prompts_(prompts), dir_(modulesDir + QStringLiteral("/setting")),
      defaultsPath_((defaultsDir.isEmpty() ? modulesDir : defaultsDir) +
                    QStringLiteral("/setting/pD.bin"))
{
    for (int i = 0; i < count; ++i) {
        // A program folder without its profiles starts them from the shipped defaults.
        if (!QFileInfo::exists(fileName(i)))
            replaceFile(defaultsPath_, fileName(i));
        open(i);
    }
}

Profiles::~Profiles() = default;

void Profiles::open(int profile)
{
    handles_[profile] = std::make_unique<QSettings>(fileName(profile), QSettings::IniFormat);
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

void Profiles::setValue(const QString& key, const QVariant& value)
{
    handles_[current_]->setValue(key, storableValue(value));
}

QVariant Profiles::value(const QString& key, const QVariant& fallback) const
{
    const QVariant stored = fileForm(handles_[current_]->value(key));
    return stored.isValid() ? stored : fallback;
}

QVariantList Profiles::list(const QString& key) const
{
    return readList(*handles_[current_], key);
}

bool Profiles::contains(const QString& key) const
{
    return handles_[current_]->contains(key);
}

void Profiles::sync()
{
    for (auto& handle : handles_)
        handle->sync();
}

QVariantList Profiles::loadDefaultProfile(uchar uiPageId) const
{
    const QSettings defaults(defaultsPath_, QSettings::IniFormat);
    QVariantList out;
    switch (uiPageId) {
    case 0:
        for (int k = 0; k < 16; ++k)
            appendList(out, defaults, profile_keys::keydefineR8(k));
        break;
    case 2:
        appendList(out, defaults, profile_keys::colorType(0));
        appendList(out, defaults, profile_keys::ledEffect);
        break;
    case 3:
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
    if (curDid == 1)
        return list(QStringLiteral("keydefine_R8/") + id);
    if (curDid == 0)
        return list(QStringLiteral("keydefine/") + id);
    return {};
}

void Profiles::replaceProfile(int profile, const QString& source)
{
    // The old handle's pending changes are written to the old file before it goes, so no
    // deferred write can land on the new contents; the new file then replaces the old one in a
    // single rename, and a failed copy leaves the old profile whole.
    handles_[profile]->sync();
    handles_[profile].reset();
    replaceFile(source, fileName(profile));
    open(profile);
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
    // The export holds what the user sees, changes not yet written included.
    handles_[profile]->sync();
    replaceFile(fileName(profile), chosen);
}

void Profiles::resetProfile(int profile)
{
    if (!inRange(profile))
        return;
    replaceProfile(profile, defaultsPath_);
}

} // namespace r8
