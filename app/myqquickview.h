#pragma once

#include "apconfig.h"
#include "app_profiles_panel.h"
#include "bridge.h"
#include "data_locations.h"
#include "first_frame.h"
#include "gun_store.h"
#include "key_capture_scope.h"
#include "languages.h"
#include "macro_library.h"
#include "pointer_settings.h"
#include "profile_watch.h"
#include "profiles.h"
#include "qt_user_prompts.h"
#include "save_confirmation.h"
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
    // The application-profiles panel's state, made when the panel first opens.
    Q_PROPERTY(AppProfilesPanel* appProfiles READ appProfiles CONSTANT)
public:
    explicit myQQuickView(QWidget* parent = nullptr);
    ~myQQuickView() override;

    void setHidThread(Hid_Thread* hid);
    // Puts the window's first frame (the stored skin's background layer, see first_frame.h) on
    // the view before `scene` is built, and sizes the view to it. It goes when the scene shows
    // itself.
    void showFirstFrame(const QUrl& scene);
    r8::FirstFrame* firstFrame() const { return firstFrame_.get(); }
    Hid_Thread* hidThread() const { return hid; }
    r8::QtUserPrompts& prompts() { return userPrompts; }
    r8::Profiles& profileStore() { return profiles; }

    // Captured input, forwarded to the scene's root functions (queued).
    void detectKeyboard(bool isDown, int usbCode);
    void detectMouse(bool isDown, int code, int x, int y);
    // Tells the scene whether the mouse is there (a banner shows while it is not).
    void showDeviceState(bool connected);
    // Asks the scene to send the current profile's settings to the mouse (ALL SAVE).
    void sendProfileToMouse();
    // The mouse is back: sent the current profile again or offered the changes it missed (see
    // mouse_return.h).
    void mouseReturned(bool unsentChanges);
    r8::ProfileWatch& profileWatch() { return watch; }
    r8::SaveConfirmation* saveConfirmation() const { return confirmation.get(); }
    AppProfilesPanel* appProfiles();

signals:
    // What the mouse made of the last save (r8::SaveOutcome) and the settings it did not take.
    void saveConfirmed(int outcome, QStringList settings);

public slots:
    void syncFW();
    void initUI();
    void runUI();

    void setEnableAudio(bool isEnable) { sounds.setEnableAudio(isEnable); }
    void playMedia_Index(uchar index);
    void playMedia_Background() { sounds.playMedia_Background(); }
    void clearAllMedia() { sounds.clearAllMedia(); }

    void saveApConfig(QVariantList apConfigs) { apConfig.saveApConfig(apConfigs); }
    QVariantList loadApConfig() { return apConfig.loadApConfig(); }
    QVariantList loadDeviceApConfig() { return apConfig.loadDeviceApConfig(); }
    void resetApconfig();
    // Whether the current profile is sent again when the mouse returns holding something else.
    bool reapplyOnReturn() { return apConfig.reapplyOnReturn(); }
    void setReapplyOnReturn(bool on) { apConfig.setReapplyOnReturn(on); }
    // The profile the window starts on (the one apConfig.bin names, shared with r8ctl).
    int currentProfile() { return profiles.currentProfile(); }

    bool getIsSkinShow();

    // The window's own questions, answered through the prompts like every other box.
    // askSaveChanges: 0 save, 1 discard, 2 cancel.
    int askSaveChanges(QString text);
    bool askYesNo(QString text);
    // The device-information panel's content (see device_info.h).
    QVariantMap deviceInfo();
    // Whether the desktop asks for reduced motion (the intro is then skipped).
    bool reducedMotion() const { return reducedMotion_; }

    QVariantList loadDefaultProfile(uchar uiPageId)
    {
        return profiles.loadDefaultProfile(uiPageId);
    }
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
    QVariantList languageList() { return languages.languageList(); }
    QVariantMap getNamedStrings(QString langCode) { return languages.getNamedStrings(langCode); }
    QString systemLanguage() { return languages.codeForLocale(QLocale::system()); }
    // 0: keys are heard in every window; 1: only while this window has the focus.
    int keyCaptureScope() { return int(r8::keyCaptureScope()); }

    QVariant createMacroIni() { return macros.createMacroIni(); }
    QVariant deleteMacroIni(QVariant name) { return macros.deleteMacroIni(name.toString()); }
    QStringList getMacroIniNames() { return macros.getMacroIniNames(); }
    QVariant saveMacroIni(QVariant name, QStringList steps);
    QStringList loadMacroIni(QVariant name) { return macros.loadMacroIni(name.toString()); }
    QVariantList loadMacroIniConfig(QVariant name);
    void setMacroIniConfig(QVariant name, QVariantList config);

    QVariantList getKeydefine(QVariant matrixId)
    {
        return profiles.getKeydefine(matrixId, curDid());
    }

    QList<uchar> macroIncode(QStringList steps);

    void saveGundata(QVariant gameNo, QVariantList gunData) { guns.saveGundata(gameNo, gunData); }
    void saveSelGundata(QVariant selGun, QVariantList gunData)
    {
        guns.saveSelGundata(selGun, gunData);
    }
    QVariantList getGundata(QVariant gameNo) { return guns.getGundata(gameNo); }
    QVariantList getSelGundata(QVariant selGun) { return guns.getSelGundata(selGun); }

    void setAcceleration(bool acceleration) { pointer.setAcceleration(acceleration); }
    bool setCursorSpeed(uint cursorSpeed) { return pointer.setCursorSpeed(cursorSpeed); }
    bool setVerticalScrollLines(uint lines) { return pointer.setVerticalScrollLines(lines); }
    bool setDoubleClickSpeed(uint speed) { return pointer.setDoubleClickSpeed(speed); }
    int getPointerNote(int setting) { return pointer.pointerNote(setting); }
    bool getScrollPinSwap() { return pointer.getScrollPinSwap(); }
    bool getAcceleration() { return pointer.getAcceleration(); }
    uint getCursorSpeed() { return pointer.getCursorSpeed(); }
    uint getVerticalScrollLines() { return pointer.getVerticalScrollLines(); }
    uint getDoubleClickSpeed() { return pointer.getDoubleClickSpeed(); }

    // The device bridge: scene values to the device and the current profile.
    void ui_01H_SetReportRate(uchar rate) { bridge->ui_01H_SetReportRate(rate); }
    QVariant ui_81H_GetReportRate() { return bridge->ui_81H_GetReportRate(); }
    void ui_02H_SetCurrentProfile(int profile);
    void ui_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
    {
        bridge->ui_03H_SetKeyboardoption(byte1, byte2, byte3, byte4);
    }
    QVariantList ui_83H_GetKeyboardoption() { return bridge->ui_83H_GetKeyboardoption(); }
    void ui_04H_SetButtonSensitivity(uchar sens1, uchar sens2, uchar sens3, uchar sens4,
                                     uchar index)
    {
        bridge->ui_04H_SetButtonSensitivity(sens1, sens2, sens3, sens4, index);
    }
    QVariantList ui_84H_GetButtonSensitivity() { return bridge->ui_84H_GetButtonSensitivity(); }
    void ui_07H_SetControlIndicatorLight(uchar effect, uchar frequenty)
    {
        bridge->ui_07H_SetControlIndicatorLight(effect, frequenty);
    }
    void ui_08H_SetLEDType(uchar option, uchar effect, uchar speed, uchar light, uchar color,
                           uchar direction)
    {
        bridge->ui_08H_SetLEDType(option, effect, speed, light, color, direction);
    }
    QVariantList ui_88H_GetLEDType() { return bridge->ui_88H_GetLEDType(); }
    void ui_09H_SetKeyboardMode(uchar mode) { bridge->ui_09H_SetKeyboardMode(mode); }
    QVariant ui_89H_GetKeyboardMode() { return bridge->ui_89H_GetKeyboardMode(); }
    void ui_0DH_SetKeyMatrix(QVariantList src512) { bridge->ui_0DH_SetKeyMatrix(src512); }
    QVariantList ui_8DH_GetKeyMatrix() { return bridge->ui_8DH_GetKeyMatrix(); }
    void ui_0EH_SetKeyOnOff(QVariantList src21) { bridge->ui_0EH_SetKeyOnOff(src21); }
    QVariantList ui_8EH_GetKeyOnOff() { return bridge->ui_8EH_GetKeyOnOff(); }
    void ui_11H_SetMacroKey(QVariant macroId, QVariant name)
    {
        bridge->ui_11H_SetMacroKey(macroId, name);
    }
    QVariantList ui_91H_GetMacroKey(uchar macroId) { return bridge->ui_91H_GetMacroKey(macroId); }
    void ui_12H_SetUserPicture(uchar index, uchar option, QVariantList src512)
    {
        bridge->ui_12H_SetUserPicture(index, option, src512);
    }
    QVariantList ui_92H_GetUserPicture(uchar index) { return bridge->ui_92H_GetUserPicture(index); }
    void ui_13H_SetRecoveryData() { bridge->ui_13H_SetRecoveryData(); }
    void ui_14H_SetColor(uchar index, uchar rValue, uchar gValue, uchar bValue)
    {
        bridge->ui_14H_SetColor(index, rValue, gValue, bValue);
    }
    QVariantList ui_94H_GetColor(uchar index) { return bridge->ui_94H_GetColor(index); }
    QString ui_80H_GetFWVersion() { return bridge->ui_80H_GetFWVersion(); }
    QVariant ui_82H_GetCurrentProfile() { return bridge->ui_82H_GetCurrentProfile(); }

    QVariant getSensorType() { return bridge->getSensorType(); }
    bool chkIsLogoLedWork() { return bridge->chkIsLogoLedWork(); }
    bool getMsgAns_FoolProofing() { return bridge->getMsgAns_FoolProofing(); }
    void setScrollPinSwap(bool isSwap) { bridge->setScrollPinSwap(isSwap); }

    void ui_0BH_SetCurrentDPIStage(uchar dpiStage) { bridge->ui_0BH_SetCurrentDPIStage(dpiStage); }
    void ui_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2, QVariantList configs)
    {
        bridge->ui_0DH_SetRGBLedEffect(effect, option1, option2, configs);
    }
    void ui_10H_SetLED8StageColor(uchar type, QVariantList src24)
    {
        bridge->ui_10H_SetLED8StageColor(type, src24);
    }
    void ui_11H_SetDPISet(uchar dpiStage, QVariantList src8, QVariantList valueForIndex)
    {
        bridge->ui_11H_SetDPISet(dpiStage, src8, valueForIndex);
    }
    void ui_12H_SetKeyMatrix(QVariantList src64) { bridge->ui_12H_SetKeyMatrix(src64); }
    void ui_13H_SetMacroKey(QVariant macroId, QVariant name)
    {
        bridge->ui_13H_SetMacroKey(macroId, name);
    }

    void r8_0CH_SetPressGun(uchar a1, uchar a2, uchar a3, uchar a4, uchar a5, uchar a6)
    {
        bridge->r8_0CH_SetPressGun(a1, a2, a3, a4, a5, a6);
    }
    QVariant ui_8BH_GetCurrentDPIStage() { return bridge->ui_8BH_GetCurrentDPIStage(); }
    QVariantList ui_8DH_GetRGBLedEffect() { return bridge->ui_8DH_GetRGBLedEffect(); }
    QVariantList ui_90H_GetLED8StageColor(uchar type)
    {
        return bridge->ui_90H_GetLED8StageColor(type);
    }
    QVariantList ui_91H_GetDPISet() { return bridge->ui_91H_GetDPISet(); }
    uchar ui_91H_SyncDPI() { return bridge->ui_91H_SyncDPI(); }
    QVariantList ui_92H_GetKeyMatrix() { return bridge->ui_92H_GetKeyMatrix(); }
    QVariantList ui_93H_GetMacroKey(uchar macroId) { return bridge->ui_93H_GetMacroKey(macroId); }

protected:
    // The scene's busy lock disables the view. Qt then asks the view to pass its focus on, which
    // would hand it to the scene's first control; the view gives it up instead and takes it
    // back, on the same control, when enabled again.
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

private:
    int curDid() const;
    QObject* sceneRoot() const;

    Hid_Thread* hid = nullptr;
    r8::QtUserPrompts userPrompts;
    r8::SoundBoard sounds;
    r8::ApConfig apConfig{r8::DataLocations::current().userDir(),
                          r8::DataLocations::current().shippedDir(), &userPrompts};
    r8::Profiles profiles{userPrompts, r8::DataLocations::current().userDir(),
                          r8::DataLocations::current().shippedDir()};
    r8::MacroLibrary macros{userPrompts, r8::DataLocations::current().userDir()};
    r8::Languages languages{r8::DataLocations::current().shippedDir()};
    r8::GunStore guns{r8::DataLocations::current().userDir(), &userPrompts};
    r8::PointerSettings pointer;
    r8::ProfileWatch watch{profiles, apConfig};
    std::unique_ptr<DeviceBridge> bridge;               // exists once the device worker is known
    std::unique_ptr<r8::SaveConfirmation> confirmation; // on the bridge's mouse settings
    std::unique_ptr<AppProfilesPanel> appProfiles_;
    bool reducedMotion_ = false;
    bool refocusWhenEnabled = false;
    // Sounds asked for between runUI and the scene's first frame, played once it is drawn.
    void playHeldSounds();
    QMetaObject::Connection firstFrameWatch;
    bool soundsWaitForFrame = false;
    QList<uchar> soundsHeld;
    std::unique_ptr<r8::FirstFrame> firstFrame_;
    QMetaObject::Connection sceneShowWatch;
    void dropFirstFrameOnceSceneShows();
};
