#pragma once

#include "data_locations.h"
#include "user_prompts.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace r8 {

// The macros, one settings file ./modules/macro/<name>.bin each: config/index (the device macro
// slot, -1 for none), config/total, config/repeat, config/did (the device the slot belongs to)
// and the steps macro/0 .. macro/<total-1>. Nothing is held between calls.
//
// A change is written whole or not at all; when a file cannot be written the user is told and
// the file keeps its earlier contents.
//
// Macro names come from the user and become file names: an empty name, ".", "..", or a name
// holding a path separator never reaches the file system and is treated as a missing macro.
class MacroLibrary {
public:
    // Called after a save of a macro that occupies a device slot: the device (curDid), the
    // device macro number (1..12 for the mouse, 0..34 for the keyboard) and the macro's name.
    using Resend = std::function<void(int curDid, int macroId, const QString& name)>;

    MacroLibrary(UserPrompts& prompts,
                 const QString& modulesDir = DataLocations::defaultModulesDir());

    void setResend(Resend resend) { resend_ = std::move(resend); }

    // Creates "Macro. 001", "Macro. 002", ... (the first free number); "" when it cannot be
    // written.
    QString createMacroIni();
    bool deleteMacroIni(const QString& name);
    // The *.bin file names, extension kept, sorted without regard to case.
    QStringList getMacroIniNames() const;
    // False when either name is not usable, the old macro is missing or the new name exists.
    bool renameMacroIniFile(const QString& oldName, const QString& newName);
    // Replaces the steps; false when the macro is missing or the file cannot be written.
    bool saveMacroIni(const QString& name, const QStringList& macros, int curDid);
    QStringList loadMacroIni(const QString& name) const;
    // [index, repeat]; index is -1 unless the slot was set for device curDid. Empty when missing.
    QVariantList loadMacroIniConfig(const QString& name, int curDid) const;
    void setMacroIniConfig(const QString& name, const QVariantList& config, int curDid);
    // config/repeat as an unsigned number (the device takes its low 16 bits); 1 when missing
    // or not a number.
    uint repeatCount(const QString& name) const;
    // Export to and import from a user-chosen *.mc file.
    void saveMacroIniToFile(const QString& name);
    void loadMacroIniFromFile(const QString& name);

    static bool isUsableName(const QString& name);
    // The file of a usable name (whether or not it exists); empty for an unusable one.
    QString filePath(const QString& name) const;
    QString folder() const { return dir_; }

private:
    bool exists(const QString& name) const;

    UserPrompts& prompts_;
    QString modulesDir_;
    QString dir_;
    Resend resend_;
};

} // namespace r8
