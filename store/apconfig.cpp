#include "apconfig.h"

#include "file_replace.h"
#include "settings_values.h"

#include <QFileInfo>

#include <algorithm>

namespace r8 {

namespace {

// Far more entries than the settings page has; a larger count in a damaged file is cut here.
constexpr int maxEntries = 1024;
constexpr int defaultColorStages = 8;

QString settingsPath(const QString& modulesDir)
{
    return modulesDir + QStringLiteral("/setting/apConfig.bin");
}

} // namespace

ApConfig::ApConfig(const QString& modulesDir, const QString& defaultsDir)
    : path_(settingsPath(modulesDir)),
      defaultsPath_((defaultsDir.isEmpty() ? modulesDir : defaultsDir) +
                    QStringLiteral("/setting/apConfigD.bin"))
{
    // A program folder without its settings starts from the shipped defaults.
    if (!QFileInfo::exists(path_))
        replaceFile(defaultsPath_, path_);
    open();
}

ApConfig::~ApConfig() = default;

void ApConfig::open()
{
    settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
}

void ApConfig::saveApConfig(const QVariantList& apConfigs)
{
    settings_->setValue(QStringLiteral("common/total"), apConfigs.size());
    for (int i = 0; i < apConfigs.size(); ++i)
        settings_->setValue(QStringLiteral("common/%1").arg(i), storableValue(apConfigs.at(i)));
}

QVariantList ApConfig::loadApConfig() const
{
    const int total =
        std::clamp(readInt(*settings_, QStringLiteral("common/total"), 0), 0, maxEntries);
    QVariantList list;
    list.reserve(total);
    for (int i = 0; i < total; ++i) {
        const QVariant entry = fileForm(settings_->value(QStringLiteral("common/%1").arg(i)));
        list.append(entry.isValid() ? entry : QVariant(0));
    }
    return list;
}

QVariantList ApConfig::loadDeviceApConfig() const
{
    return {readInt(*settings_, QStringLiteral("R8/colorMaxStage"), defaultColorStages)};
}

void ApConfig::resetApconfig()
{
    // Pending changes go to the old file first, so that no deferred write of the old handle can
    // land on the restored defaults; the copy then replaces the file in one rename.
    settings_->sync();
    settings_.reset();
    replaceFile(defaultsPath_, path_);
    open();
}

void ApConfig::sync()
{
    settings_->sync();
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
    const QSettings settings(settingsPath(modulesDir), QSettings::IniFormat);
    return textValue(settings.value(QStringLiteral("common/name"), QString()));
}

} // namespace r8
