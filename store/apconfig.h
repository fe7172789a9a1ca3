#pragma once

#include "data_locations.h"
#include "user_prompts.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace r8 {

// The utility's own settings, ./modules/setting/apConfig.bin, held open for the whole run, and
// its shipped defaults apConfigD.bin. The global-settings page exchanges its state as one list
// of entries that is kept entry by entry, uninterpreted; the same file holds the window title,
// the colour-stage count of the lighting page, the product names and the secrecy codes.
class ApConfig {
public:
    // The settings in modulesDir/setting, the defaults in defaultsDir/setting (modulesDir when
    // empty). prompts, when given, tells the user of a change that could not be written.
    explicit ApConfig(const QString& modulesDir = DataLocations::defaultModulesDir(),
                      const QString& defaultsDir = {}, UserPrompts* prompts = nullptr);
    ~ApConfig();
    ApConfig(const ApConfig&) = delete;
    ApConfig& operator=(const ApConfig&) = delete;

    // common/total = the entry count, then common/<i> = entry i, written at once. False when
    // the file could not be written; it then keeps its earlier contents.
    bool saveApConfig(const QVariantList& apConfigs);
    // common/0 .. common/<total-1> as stored (0 for a missing entry); empty without a total.
    QVariantList loadApConfig() const;
    // [R8/colorMaxStage], 8 when missing or not a number.
    QVariantList loadDeviceApConfig() const;
    // The current profile (0..9), shared by r8config and r8ctl; 0 when missing or out of range.
    int currentProfile() const;
    bool setCurrentProfile(int profile);
    // Whether the current profile is sent again when the mouse returns holding something else
    // (after an unplug, a resume or a reset); on when missing.
    bool reapplyOnReturn() const;
    bool setReapplyOnReturn(bool on);
    // Reads the file again when another program changed it; true when it had changed.
    bool reload();

    // Replaces the settings by the shipped defaults; when that copy fails the settings stay.
    bool resetApconfig();

    // Nothing waits to be written: every change is on disk when its call returns.
    void sync() {}
    QString fileName() const;
    QString defaultsFileName() const;

    // Reads through a handle of its own, opened and closed for the call. (The product names and
    // secrecy codes in the same file are read by the device link on every device check.)
    static QString readWindowTitle(const QString& modulesDir = DataLocations::defaultModulesDir());

private:
    void open();
    void warnNotSaved();
    bool setEntry(const QString& key, const QVariant& value);
    // Writes the file with `edit` applied and takes its new contents; the user is told when
    // it could not be written.
    bool change(const std::function<void(QSettings&)>& edit);

    UserPrompts* prompts_;
    QString modulesDir_;
    QString path_;
    QString defaultsPath_;
    std::unique_ptr<QSettings> settings_;
    QString stamp_; // time and size of the file as last read or written
};

} // namespace r8
