#pragma once

#include <QString>

namespace r8 {

// Where each data file of the program lives. A program folder that holds its own writable
// modules/ (the staged build) keeps everything there. An installed program (its data under
// <prefix>/share/r8config/modules, or a modules/ folder it may not write) reads its shipped data
// where it was installed, while the files the user changes (setting/apConfig.bin, setting/p1.bin
// .. p10.bin, macro/, gun/) live in <XDG data home>/r8config, copied from the shipped defaults
// when missing and never overwritten.
class DataLocations {
public:
    // Both folders "./modules": the program's own folder, today's working directory.
    DataLocations() = default;
    DataLocations(const QString& shippedDir, const QString& userDir);

    // Decides for the program in programDir; dataHome is the user's XDG data folder.
    static DataLocations forProgram(const QString& programDir, const QString& dataHome);
    // The same with the data home of this process's user.
    static DataLocations forProgram(const QString& programDir);

    // Read-only shipped data: setting/apConfigD.bin and pD.bin, i18n/, media/, img/.
    QString shippedDir() const { return shipped_; }
    // What the user changes: setting/apConfig.bin, p1.bin .. p10.bin, macro/, gun/.
    QString userDir() const { return user_; }
    QString apConfigPath() const { return user_ + QStringLiteral("/setting/apConfig.bin"); }
    // The folder holding shippedDir(), made the working directory so "./modules" is the shipped
    // data wherever the program was started from.
    QString workingDir() const;
    bool isPerUser() const { return user_ != shipped_; }

    // Creates the user's folders and copies in the shipped files that are missing there (on the
    // first run also the shipped macros). Never overwrites or deletes a file. Returns an empty
    // string on success, otherwise a message for the user naming the folder or file at fault.
    QString prepare() const;

    // The locations the running program uses; the staged defaults until set at start-up.
    static const DataLocations& current();
    static void setCurrent(const DataLocations& locations);

private:
    QString shipped_ = QStringLiteral("./modules");
    QString user_ = QStringLiteral("./modules");
};

} // namespace r8
