#pragma once

#include "apconfig.h"
#include "gun_store.h"
#include "languages.h"
#include "macro_library.h"
#include "pointer_settings.h"
#include "profiles.h"
#include "qt_user_prompts.h"
#include "sound_board.h"

#include <QQuickWidget>
#include <QStringList>
#include <QVariant>
#include <memory>

class Hid_Thread;

// The scene's host and the back end the scene calls as `ui_View`. Every slot hands its work to
// the store, host or device classes it holds; none keeps logic of its own.
class myQQuickView : public QQuickWidget {
    Q_OBJECT
public:
    explicit myQQuickView(QWidget* parent = nullptr);
    ~myQQuickView() override;

    void setHidThread(Hid_Thread* hid);
    Hid_Thread* hidThread() const { return hid; }
    r8::QtUserPrompts& prompts() { return userPrompts; }
    r8::Profiles& profileStore() { return profiles; }

    // Captured input, forwarded to the scene's root functions (queued).
    void detectKeyboard(bool isDown, int usbCode);
    void detectMouse(bool isDown, int code, int x, int y);

public slots:
    void syncFW();
    void initUI();
    void runUI();

    void setEnableAudio(bool isEnable) { sounds.setEnableAudio(isEnable); }
    void playMedia_Index(uchar index) { sounds.playMedia_Index(index); }
    void playMedia_Background() { sounds.playMedia_Background(); }
    void clearAllMedia() { sounds.clearAllMedia(); }

    void saveApConfig(QVariantList apConfigs) { apConfig.saveApConfig(apConfigs); }
    QVariantList loadApConfig() { return apConfig.loadApConfig(); }
    QVariantList loadDeviceApConfig() { return apConfig.loadDeviceApConfig(); }
    void resetApconfig() { apConfig.resetApconfig(); }

    bool getIsSkinShow();

    QVariantList loadDefaultProfile(uchar uiPageId) { return profiles.loadDefaultProfile(uiPageId); }
    void loadProfile(int profile) { profiles.loadProfile(profile); }
    void saveProfile(int profile) { profiles.saveProfile(profile); }
    void resetProfile(int profile) { profiles.resetProfile(profile); }

    void loadMacroIniFromFile(QVariant name) { macros.loadMacroIniFromFile(name.toString()); }
    void saveMacroIniToFile(QVariant name) { macros.saveMacroIniToFile(name.toString()); }
    void renameMacroIniFile(QVariant oldName, QVariant newName);

    QString getCustomFilePath();

    QVariantMap chkLanguages() { return languages.chkLanguages(); }
    QStringList getGlobalStrings(QString langCode) { return languages.getGlobalStrings(langCode); }
    QStringList getProductLayoutStrings_R8(QString langCode);

    QVariant createMacroIni() { return macros.createMacroIni(); }
    QVariant deleteMacroIni(QVariant name) { return macros.deleteMacroIni(name.toString()); }
    QStringList getMacroIniNames() { return macros.getMacroIniNames(); }
    QVariant saveMacroIni(QVariant name, QStringList steps);
    QStringList loadMacroIni(QVariant name) { return macros.loadMacroIni(name.toString()); }
    QVariantList loadMacroIniConfig(QVariant name);
    void setMacroIniConfig(QVariant name, QVariantList config);

    QVariantList getKeydefine(QVariant matrixId) { return profiles.getKeydefine(matrixId, curDid()); }

    QList<uchar> macroIncode(QStringList steps);

    void saveGundata(QVariant gameNo, QVariantList gunData) { guns.saveGundata(gameNo, gunData); }
    void saveSelGundata(QVariant selGun, QVariantList gunData) { guns.saveSelGundata(selGun, gunData); }
    QVariantList getGundata(QVariant gameNo) { return guns.getGundata(gameNo); }
    QVariantList getSelGundata(QVariant selGun) { return guns.getSelGundata(selGun); }

    void setAcceleration(bool acceleration) { pointer.setAcceleration(acceleration); }
    void setCursorSpeed(uint cursorSpeed) { pointer.setCursorSpeed(cursorSpeed); }
    void setVerticalScrollLines(uint lines) { pointer.setVerticalScrollLines(lines); }
    void setDoubleClickSpeed(uint speed) { pointer.setDoubleClickSpeed(speed); }
    bool getScrollPinSwap() { return pointer.getScrollPinSwap(); }
    bool getAcceleration() { return pointer.getAcceleration(); }
    uint getCursorSpeed() { return pointer.getCursorSpeed(); }
    uint getVerticalScrollLines() { return pointer.getVerticalScrollLines(); }
    uint getDoubleClickSpeed() { return pointer.getDoubleClickSpeed(); }

private:
    int curDid() const;
    QObject* sceneRoot() const;

    Hid_Thread* hid = nullptr;
    r8::QtUserPrompts userPrompts;
    r8::SoundBoard sounds;
    r8::ApConfig apConfig;
    r8::Profiles profiles{userPrompts};
    r8::MacroLibrary macros{userPrompts};
    r8::Languages languages;
    r8::GunStore guns;
    r8::PointerSettings pointer;
};
