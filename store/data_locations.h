#pragma once

#include <QString>

namespace r8 {

// Where each data file of the program lives. A program folder that holds its own writable
// modules/ (the staged build) keeps everything there. An installed program (its data under
// <prefix>/share/r8config/modules, or a modules/ folder it may not write) reads its shipped data
// where it was installed, while the files the user changes (setting/apConfig.bin, setting/p1.bin
// .. p10.bin, macro/, gun/) live in <XDG data home>/r8config, copied from the shipped defaults
// when missing and never overwritten; its preferences (apConfig.bin: language, skin, sounds ...)
// live in <XDG config home>/r8config, moved there from the data folder where an earlier version
// kept them.
class DataLocations {
public:
    // Both folders defaultModulesDir().
    DataLocations() = default;
    DataLocations(const QString& shippedDir, const QString& userDir, const QString& configDir = {});

    // Decides for the program in programDir; dataHome and configHome are the user's XDG data
    // and config folders (without a config home the preferences stay in the data folder).
    static DataLocations forProgram(const QString& programDir, const QString& dataHome,
                                    const QString& configHome = {});
    // The same with the data home of this process's user.
    static DataLocations forProgram(const QString& programDir);

    // Read-only shipped data: setting/apConfigD.bin and pD.bin, i18n/, media/, img/.
    QString shippedDir() const { return shipped_; }
    // What the user changes: setting/apConfig.bin, p1.bin .. p10.bin, macro/, gun/.
    QString userDir() const { return user_; }
    // The preferences: in the config folder when there is one, else beside the profiles.
    QString apConfigPath() const
    {
        return config_.isEmpty() ? user_ + QStringLiteral("/setting/apConfig.bin")
                                 : config_ + QStringLiteral("/apConfig.bin");
    }
    QString configDir() const { return config_; }
    // The preferences file of the store classes given modulesDir: the running program's
    // apConfigPath() for its user folder, modulesDir/setting/apConfig.bin for any other.
    static QString apConfigFile(const QString& modulesDir);
    // "./modules": the data of a program run from its own folder, relative to the working
    // directory. The one default folder of the store classes and of the locations before
    // start-up decides.
    static QString defaultModulesDir() { return QStringLiteral("./modules"); }
    // The folder holding shippedDir(), made the working directory so "./modules" is the shipped
    // data wherever the program was started from.
    QString workingDir() const;
    bool isPerUser() const { return user_ != shipped_; }

    // Creates the user's folders and copies in the shipped files that are missing there (on the
    // first run also the shipped macros); moves preferences an earlier version kept in the data
    // folder to the config folder. Never overwrites a file, and removes one only once its
    // copy reads back the same. Returns an empty
    // string on success, otherwise a message for the user naming the folder or file at fault.
    QString prepare() const;

    // The locations the running program uses; the staged defaults until set at start-up.
    static const DataLocations& current();
    static void setCurrent(const DataLocations& locations);

private:
    QString shipped_ = defaultModulesDir();
    QString user_ = defaultModulesDir();
    QString config_;
};

} // namespace r8
