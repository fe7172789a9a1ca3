#pragma once

#include "data_locations.h"
#include "user_prompts.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace r8 {

// The press-gun presets: ./modules/gun/gunData<g>.bin (twelve guns of game g, gunData/0..11,
// seven values each) and ./modules/gun/selGunData.bin (gunData/<k>, the gun chosen for fire key
// k with its fire timing). The files ship with the program; the store rewrites them but never
// creates them. A game number that is not a whole number names no file. A change is written
// whole or not at all; prompts, when given, tells the user of one that could not be written.
class GunStore {
public:
    static constexpr int gunCount = 12;
    static constexpr int valuesPerGun = 7;

    explicit GunStore(const QString& modulesDir = DataLocations::defaultModulesDir(),
                      UserPrompts* prompts = nullptr);

    // Writes gun k = gunData[7k .. 7k+6] for every gun the list holds in full; guns beyond a
    // short list keep what the file holds. False when nothing was written.
    bool saveGundata(const QVariant& gameNo, const QVariantList& gunData);
    // The twelve guns' values joined into one list; empty when the file is missing.
    QVariantList getGundata(const QVariant& gameNo) const;
    bool saveSelGundata(const QVariant& selGun, const QVariantList& gunData);
    QVariantList getSelGundata(const QVariant& selGun) const;

    // The file of a game; empty when gameNo is not a whole number.
    QString gameFilePath(const QVariant& gameNo) const;
    QString selectionFilePath() const;

private:
    bool change(const QString& path, const std::function<void(QSettings&)>& edit);

    UserPrompts* prompts_;
    QString modulesDir_;
    QString dir_;
};

} // namespace r8
