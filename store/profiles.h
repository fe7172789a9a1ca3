#pragma once

#include "data_locations.h"
#include "user_prompts.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <memory>

namespace r8 {

// The ten profiles ./modules/setting/p1.bin .. p10.bin (profile i in p<i+1>.bin), held open for
// the whole run, the current profile number, and the read-only defaults pD.bin. The device
// bridge records what it sends to the device in the current profile through setValue().
class Profiles {
public:
    static constexpr int count = 10;

    // The profiles in modulesDir/setting, the defaults in defaultsDir/setting (modulesDir when
    // empty).
    Profiles(UserPrompts& prompts, const QString& modulesDir = DataLocations::defaultModulesDir(),
             const QString& defaultsDir = {});
    ~Profiles();
    Profiles(const Profiles&) = delete;
    Profiles& operator=(const Profiles&) = delete;

    int currentProfile() const { return current_; }
    // Makes `profile` current; false (and nothing changes) when it already is or is not 0..9.
    bool setCurrentProfile(int profile);

    // A key of the current profile. Values are written as decimal text and comma lists and come
    // back as strings; value() gives fallback for a missing key. Each value is written to the
    // file at once; when that fails the file and the profile keep their earlier contents, the
    // user is told (once for a run of failures) and setValue() returns false.
    bool setValue(const QString& key, const QVariant& value);
    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    QVariantList list(const QString& key) const;
    bool contains(const QString& key) const;

    // How many changes were recorded in any profile during this run (values written, profiles
    // replaced); the window compares counts to know whether the mouse missed some.
    quint64 changeCount() const { return changes_; }

    // Nothing waits to be written: every change is on disk when setValue() returns.
    void sync() {}
    // The file of profile 0..9; empty for another number.
    QString fileName(int profile) const;
    // Time and size of a file, as the store compares them.
    static QString fileStamp(const QString& path);
    // The stamp of profile 0..9's file as this store last wrote it (or found it at the start):
    // a file with another stamp was changed by another program since.
    QString writtenStamp(int profile) const
    {
        return inRange(profile) ? written_[profile] : QString();
    }
    QString defaultsFileName() const { return defaultsPath_; }

    // The stored defaults of one page: 0 key page (64 values), 2 lighting page (27), 3 sensor
    // page (45); an empty list for any other page.
    QVariantList loadDefaultProfile(uchar uiPageId) const;
    // keydefine_R8/<id> (curDid 1) or keydefine/<id> (curDid 0) of the current profile.
    QVariantList getKeydefine(const QVariant& matrixId, int curDid) const;
    // Import from a user-chosen *.pf file, export to one, and reset to the defaults. A failed
    // copy leaves the profile (or the exported file) as it was, and the user is told.
    void loadProfile(int profile);
    void saveProfile(int profile);
    void resetProfile(int profile);

private:
    static bool inRange(int profile) { return profile >= 0 && profile < count; }
    void open(int profile);
    // The current profile's handle, read again when its file changed behind our back.
    const QSettings& current() const;
    bool replaceProfile(int profile, const QString& source);

    UserPrompts& prompts_;
    QString modulesDir_;
    QString dir_;
    QString defaultsPath_;
    std::array<std::unique_ptr<QSettings>, count> handles_;
    std::array<bool, count> unsaved_{}; // the last change of the profile could not be written
    std::array<QString, count> seen_;   // time and size of each file as last read or written

    // ... as last written here
    std::array<QString, count> written_;
    int current_ = 0;
    quint64 changes_ = 0;
};

} // namespace r8
