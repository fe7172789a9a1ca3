/*
 * Reads and writes gun data kept as INI files through QSettings in modulesDir/gun: one
 * gunData<n>.bin per game and one selGunData.bin for the selection, each with keys gunData/<k>.
 * Writes only change files that already exist; change reports a failed write to the user when
 * prompts were given.
 */
#include "gun_store.h"

#include "save_warning.h"
#include "settings_file.h"
#include "settings_values.h"

#include <QFileInfo>
#include <QSettings>

namespace r8 {

namespace {

QString gunKey(int k)
{
    return QStringLiteral("gunData/%1").arg(k);
}

bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// A fire-key number as an integer; false when the value is not one.
bool selectionNumber(const QVariant& selGun, int& number)
{
    // QVariant::toInt: "3" gives 3, "x" gives false.
    bool ok = false;
    number = selGun.toInt(&ok);
    return ok;
}

} // namespace

GunStore::GunStore(const QString& modulesDir, UserPrompts* prompts)
    : prompts_(prompts), modulesDir_(modulesDir), dir_(modulesDir + QStringLiteral("/gun"))
{
}

bool GunStore::change(const QString& path, const std::function<void(QSettings&)>& edit)
{
    if (changeSettingsFile(path, edit))
        return true;
    if (prompts_)
        warnNotSaved(*prompts_, modulesDir_, path);
    return false;
}

QString GunStore::gameFilePath(const QVariant& gameNo) const
{
    // "12" gives .../gun/gunData12.bin; "-1", "1.5", "1 2" or ten digits give an empty path, which
    // isFile rejects.
    const QString text = gameNo.toString();
    // A handful of decimal digits and nothing else: no sign, blank, dot or separator.
    if (text.isEmpty() || text.size() > 9)
        return {};
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    }
    return dir_ + QStringLiteral("/gunData") + text + QStringLiteral(".bin");
}

QString GunStore::selectionFilePath() const
{
    return dir_ + QStringLiteral("/selGunData.bin");
}

bool GunStore::saveGundata(const QVariant& gameNo, const QVariantList& gunData)
{
    const QString path = gameFilePath(gameNo);
    // No new game file is created: saving needs the file to exist already.
    if (!isFile(path))
        return false;
    return change(path, [&](QSettings& file) {
        for (int k = 0; k < gunCount; ++k) {
            // Only complete groups of valuesPerGun values are stored; a partial last group is
            // skipped and the later guns keep what the file held.
            if ((k + 1) * valuesPerGun > gunData.size())
                break;
            file.setValue(gunKey(k), storableValue(gunData.mid(k * valuesPerGun, valuesPerGun)));
        }
    });
}

QVariantList GunStore::getGundata(const QVariant& gameNo) const
{
    const QString path = gameFilePath(gameNo);
    if (!isFile(path))
        return {};
    setAsideIfUnsafe(path);
    const QSettings file(path, QSettings::IniFormat);
    QVariantList values;
    // An existing file always yields gunCount entries, one per gun key.
    for (int k = 0; k < gunCount; ++k)
        values.append(readList(file, gunKey(k)));
    return values;
}

bool GunStore::saveSelGundata(const QVariant& selGun, const QVariantList& gunData)
{
    int k = 0;
    // The given number becomes the key gunData/<k> in selGunData.bin.
    if (!selectionNumber(selGun, k) || !isFile(selectionFilePath()))
        return false;
    return change(selectionFilePath(),
                  [&](QSettings& file) { file.setValue(gunKey(k), storableValue(gunData)); });
}

QVariantList GunStore::getSelGundata(const QVariant& selGun) const
{
    int k = 0;
    if (!selectionNumber(selGun, k) || !isFile(selectionFilePath()))
        return {};
    setAsideIfUnsafe(selectionFilePath());
    const QSettings file(selectionFilePath(), QSettings::IniFormat);
    return readList(file, gunKey(k));
}

} // namespace r8
