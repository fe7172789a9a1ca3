#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace r8 {

// The press-gun presets: ./modules/gun/gunData<g>.bin (twelve guns of game g, gunData/0..11,
// seven values each) and ./modules/gun/selGunData.bin (gunData/<k>, the gun chosen for fire key
// k with its fire timing). The files ship with the program; the store rewrites them but never
// creates them. A game number that is not a whole number names no file.
class GunStore {
public:
    static constexpr int gunCount = 12;
    static constexpr int valuesPerGun = 7;

    explicit GunStore(const QString& modulesDir = QStringLiteral("./modules"));

    // Writes gun k = gunData[7k .. 7k+6] for every gun the list holds in full; guns beyond a
    // short list keep what the file holds.
    void saveGundata(const QVariant& gameNo, const QVariantList& gunData);
    // The twelve guns' values joined into one list; empty when the file is missing.
    QVariantList getGundata(const QVariant& gameNo) const;
    void saveSelGundata(const QVariant& selGun, const QVariantList& gunData);
    QVariantList getSelGundata(const QVariant& selGun) const;

    // The file of a game; empty when gameNo is not a whole number.
    QString gameFilePath(const QVariant& gameNo) const;
    QString selectionFilePath() const;

private:
    QString dir_;
};

} // namespace r8
