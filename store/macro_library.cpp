/*
 * Keeps each macro as an INI-format settings file in the macro folder and offers create, list,
 * rename, delete, load, save, import and export on them. Names are checked through filePath, which
 * rejects unusable names, and exists, which also requires a regular file, before the disk is
 * touched. Writes go through changeSettingsFile with an edit callback; a null result means the
 * write failed, and the user is then told through warnNotSaved. After a successful step save, the
 * Resend callback from setResend is called when the macro holds a device slot.
 */
#include "macro_library.h"

#include "file_replace.h"
#include "save_warning.h"
#include "settings_file.h"
#include "settings_values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace r8 {

namespace {

// Far more steps than a device macro block holds; a larger total in a damaged file is cut here.
constexpr int maxSteps = 10000;
// Far more macros than anyone keeps; createMacroIni gives up after this many names.
constexpr int maxMacroNumber = 100000;

// Texts are looked up in the "myQQuickView" translation context, so the dialog titles use that
// context's translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("myQQuickView", text);
}

QString desktopDir()
{
    // The starting folder for the export and import dialogs.
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace

MacroLibrary::MacroLibrary(UserPrompts& prompts, const QString& modulesDir)
    : prompts_(prompts), modulesDir_(modulesDir), dir_(modulesDir + QStringLiteral("/macro"))
{
}

bool MacroLibrary::isUsableName(const QString& name)
{
    // These names would resolve to the folder itself or its parent.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

QString MacroLibrary::filePath(const QString& name) const
{
    if (!isUsableName(name))
        return {};
    // For "Macro. 001" this gives <modules>/macro/Macro. 001.bin.
    return dir_ + QLatin1Char('/') + name + QStringLiteral(".bin");
}

bool MacroLibrary::exists(const QString& name) const
{
    const QString path = filePath(name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString MacroLibrary::createMacroIni()
{
    // The folder is created first so that the first macro can be written into it.
    QDir().mkpath(dir_);
    for (int n = 1; n <= maxMacroNumber; ++n) {
        // The number is zero-padded to three digits: 7 gives "Macro. 007", and 1000 gives "Macro.
        // 1000".
        const QString name = QStringLiteral("Macro. %1").arg(n, 3, 10, QLatin1Char('0'));
        const QString path = filePath(name);
        // Any existing entry, file or folder, keeps its number taken.
        if (QFileInfo::exists(path))
            continue;
        const bool written = changeSettingsFile(path, [](QSettings& settings) {
                                 // A new macro has no slot (-1), no steps, one repeat and no
                                 // device.
                                 settings.beginGroup(QStringLiteral("config"));
                                 settings.setValue(QStringLiteral("index"), -1);
                                 settings.setValue(QStringLiteral("total"), 0);
                                 settings.setValue(QStringLiteral("repeat"), 1);
                                 settings.setValue(QStringLiteral("did"), -1);
                                 settings.endGroup();
                             }) != nullptr;
        // A failed write ends the search at this number rather than trying the next one.
        if (!written) {
            warnNotSaved(prompts_, modulesDir_, path);
            return {};
        }
        return name;
    }
    // When all numbers are taken, the result is the same empty name as a failed write, but no
    // warning is shown.
    return {};
}

bool MacroLibrary::deleteMacroIni(const QString& name)
{
    // Only an existing file is removed; an unusable or missing name returns false without touching
    // the disk.
    return exists(name) && QFile::remove(filePath(name));
}

QStringList MacroLibrary::getMacroIniNames() const
{
    // The filter is case-sensitive, so only lower-case ".bin" names match, while the sort ignores
    // case.
    return QDir(dir_).entryList({QStringLiteral("*.bin")}, QDir::Files | QDir::CaseSensitive,
                                QDir::Name | QDir::IgnoreCase);
}

bool MacroLibrary::renameMacroIniFile(const QString& oldName, const QString& newName)
{
    if (!exists(oldName) || !isUsableName(newName))
        return false;
    // QFile::rename does not overwrite an existing target, so a taken new name returns false.
    return QFile::rename(filePath(oldName), filePath(newName));
}

bool MacroLibrary::saveMacroIni(const QString& name, const QStringList& macros, int curDid)
{
    if (!exists(name))
        return false;
    int slot = -1;
    const bool written = changeSettingsFile(filePath(name), [&](QSettings& settings) {
                             // The whole macro group is dropped first, so steps from a longer
                             // earlier version do not stay beyond the new total.
                             settings.remove(QStringLiteral("macro"));
                             settings.setValue(QStringLiteral("config/total"), macros.size());
                             for (int i = 0; i < macros.size(); ++i)
                                 settings.setValue(QStringLiteral("macro/%1").arg(i), macros.at(i));
                             // The slot is read inside the same edit, from the file as it stands.
                             slot = readInt(settings, QStringLiteral("config/index"), -1);
                         }) != nullptr;
    if (!written) {
        warnNotSaved(prompts_, modulesDir_, filePath(name));
        return false;
    }
    if (resend_) {
        // Mouse slots 0..11 are sent as macro numbers 1..12 (mouse slot 3 gives macroId 4), and
        // keyboard slots 0..34 are sent unchanged. Other devices or slots send nothing.
        if (curDid == 1 && slot >= 0 && slot <= 11)
            resend_(curDid, slot + 1, name);
        else if (curDid == 0 && slot >= 0 && slot <= 34)
            resend_(curDid, slot, name);
    }
    return true;
}

QStringList MacroLibrary::loadMacroIni(const QString& name) const
{
    if (!exists(name))
        return {};
    setAsideIfUnsafe(filePath(name));
    const QSettings settings(filePath(name), QSettings::IniFormat);
    // A negative total reads as no steps, and a huge one is cut to maxSteps.
    const int total = std::clamp(readInt(settings, QStringLiteral("config/total"), 0), 0, maxSteps);
    QStringList steps;
    steps.reserve(total);
    for (int i = 0; i < total; ++i)
        steps.append(textValue(settings.value(QStringLiteral("macro/%1").arg(i), "0")));
    return steps;
}

QVariantList MacroLibrary::loadMacroIniConfig(const QString& name, int curDid) const
{
    if (!exists(name))
        return {};
    setAsideIfUnsafe(filePath(name));
    const QSettings settings(filePath(name), QSettings::IniFormat);
    int index = readInt(settings, QStringLiteral("config/index"), -1);
    // A slot set for another device does not count, and index becomes -1; repeat is still
    // returned.
    if (readInt(settings, QStringLiteral("config/did"), -1) != curDid)
        index = -1;
    return {index, readInt(settings, QStringLiteral("config/repeat"), 1)};
}

void MacroLibrary::setMacroIniConfig(const QString& name, const QVariantList& config, int curDid)
{
    if (!exists(name))
        return;
    const bool written =
        changeSettingsFile(filePath(name), [&](QSettings& settings) {
            // Missing list elements fall back to -1 and 1, the values createMacroIni writes.
            settings.setValue(QStringLiteral("config/index"), storableValue(config.value(0, -1)));
            settings.setValue(QStringLiteral("config/repeat"), storableValue(config.value(1, 1)));
            settings.setValue(QStringLiteral("config/did"), curDid);
        }) != nullptr;
    if (!written)
        warnNotSaved(prompts_, modulesDir_, filePath(name));
}

uint MacroLibrary::repeatCount(const QString& name) const
{
    if (!exists(name))
        return 1;
    setAsideIfUnsafe(filePath(name));
    const QSettings settings(filePath(name), QSettings::IniFormat);
    return uint(readInt(settings, QStringLiteral("config/repeat"), 1));
}

void MacroLibrary::saveMacroIniToFile(const QString& name)
{
    if (!exists(name))
        return;
    // Nothing happens when the user cancels the dialog.
    const QString chosen = prompts_.saveFileName(tr("Save File"), desktopDir(), tr("Macro(*.mc)"));
    if (chosen.isEmpty())
        return;
    // replaceFile gets the macro's file as source and the chosen path as target; a failure warns
    // about the chosen path.
    if (!replaceFile(filePath(name), chosen))
        warnNotSaved(prompts_, modulesDir_, chosen);
}

void MacroLibrary::loadMacroIniFromFile(const QString& name)
{
    const QString chosen = prompts_.openFileName(tr("Open File"), desktopDir(), tr("Macro(*.mc)"));
    // The dialog opens before the macro is checked, so a missing macro is only noticed after a
    // file is picked, and then nothing is copied.
    if (chosen.isEmpty() || !exists(name))
        return;
    if (!replaceFile(chosen, filePath(name)))
        warnNotSaved(prompts_, modulesDir_, filePath(name));
}

} // namespace r8
