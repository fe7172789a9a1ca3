#pragma once

#include <optional>

#include "bridge_macro.h"
#include "mouse_settings.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>

class Hid_Thread;
namespace r8 {
class GunStore;
class Languages;
class MacroLibrary;
class Profiles;
class UserPrompts;
} // namespace r8

using uchar = unsigned char;

// The device operations of the scene's host: every scene value on its way to the mouse (or the
// keyboard) passes here. A set operation first records the value in the current profile, so the
// profile keeps it even when the device cannot be reached, then converts it to bytes (low 8
// bits of the integer value, -1 becoming 0xFF) and calls the command of Hid_Thread. While the
// mouse is connected, several reads answer from the current profile without asking the device.
// Device bytes come back to the scene as integers 0..255.
//
// Everything runs on the GUI thread. The bridge's only state is the current profile number,
// kept by the profiles; message boxes go through the prompts, with captions of their own (the
// window title is not needed). For its lifetime the bridge is the macro library's resend hook:
// a saved macro that holds a device slot goes to the device again.
class DeviceBridge {
public:
    DeviceBridge(Hid_Thread& hid, r8::Profiles& profiles, r8::MacroLibrary& macros,
                 r8::GunStore& guns, r8::Languages& languages, r8::UserPrompts& prompts);
    ~DeviceBridge();
    DeviceBridge(const DeviceBridge&) = delete;
    DeviceBridge& operator=(const DeviceBridge&) = delete;

    // ---- mouse (the first three serve the keyboard too) ----
    void ui_01H_SetReportRate(uchar rate);
    QVariant ui_81H_GetReportRate();
    void ui_02H_SetCurrentProfile(int profile);
    void setScrollPinSwap(bool isSwap);
    QVariant getSensorType();
    bool chkIsLogoLedWork();
    void ui_0BH_SetCurrentDPIStage(uchar dpiStage);
    QVariant ui_8BH_GetCurrentDPIStage();
    void ui_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2,
                                const QVariantList& configs);
    QVariantList ui_8DH_GetRGBLedEffect();
    void ui_10H_SetLED8StageColor(uchar type, const QVariantList& src24);
    QVariantList ui_90H_GetLED8StageColor(uchar type);
    void ui_11H_SetDPISet(uchar dpiStage, const QVariantList& src8,
                          const QVariantList& valueForIndex);
    QVariantList ui_91H_GetDPISet();
    uchar ui_91H_SyncDPI();
    void ui_12H_SetKeyMatrix(const QVariantList& src64);
    QVariantList ui_92H_GetKeyMatrix();
    void ui_13H_SetMacroKey(const QVariant& macroId, const QVariant& name);
    QVariantList ui_93H_GetMacroKey(uchar macroId);
    // a1 horizontal offset, a2 vertical offset, a3 interval, a4 enable, a5 cursor return,
    // a6 fire key.
    void r8_0CH_SetPressGun(uchar a1, uchar a2, uchar a3, uchar a4, uchar a5, uchar a6);
    bool getMsgAns_FoolProofing();

    // The settings layer the mouse's set operations go through (read-back, comparison).
    r8::MouseSettings& mouseSettings() { return settings; }

    // ---- keyboard (bridge_keyboard.cpp) ----
    void ui_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    void ui_04H_SetButtonSensitivity(uchar sens1, uchar sens2, uchar sens3, uchar sens4,
                                     uchar index);
    void ui_07H_SetControlIndicatorLight(uchar effect, uchar frequenty);
    void ui_08H_SetLEDType(uchar option, uchar effect, uchar speed, uchar light, uchar color,
                           uchar direction);
    void ui_09H_SetKeyboardMode(uchar mode);
    void ui_0DH_SetKeyMatrix(const QVariantList& src512);
    void ui_0EH_SetKeyOnOff(const QVariantList& src21);
    void ui_11H_SetMacroKey(const QVariant& macroId, const QVariant& name);
    void ui_12H_SetUserPicture(uchar index, uchar option, const QVariantList& src512);
    void ui_13H_SetRecoveryData();
    void ui_14H_SetColor(uchar index, uchar rValue, uchar gValue, uchar bValue);
    QString ui_80H_GetFWVersion();
    QVariant ui_82H_GetCurrentProfile();
    QVariantList ui_83H_GetKeyboardoption();
    QVariantList ui_84H_GetButtonSensitivity();
    QVariantList ui_88H_GetLEDType();
    QVariant ui_89H_GetKeyboardMode();
    QVariantList ui_8DH_GetKeyMatrix();
    QVariantList ui_8EH_GetKeyOnOff();
    QVariantList ui_91H_GetMacroKey(uchar macroId);
    QVariantList ui_92H_GetUserPicture(uchar index);
    QVariantList ui_94H_GetColor(uchar index);

private:
    // The four option bytes of 83H as the keyboard names them (type, rate, option1, option2 on
    // the mouse); zeros when the device does not answer.
    std::array<uchar, 4> readOptionBytes();
    // A byte of the current profile (its low 8 bits), 0 when the key is missing.
    QVariant profileByte(const QString& key) const;
    // The device block of a macro of the library, encoded for the current device. Shows the
    // warning when the macro had to be cut.
    r8::bridge::MacroBlock macroBlock(const QString& name, int blockSize, bool withPlayCount,
                                      const QString& cutCaption, const QString& cutText);

    std::array<QVariantList, 3> selectedGuns() const;

    // What the mouse said about its sensor and DPI stages. A read that failed leaves them
    // unknown, and no DPI stages built on a guess are then sent.
    std::optional<uchar> dpiStagesRead;
    bool dpiStagesUnknown = false;
    bool sensorUnknown = false;

    Hid_Thread& hid;
    r8::Profiles& profiles;
    r8::MacroLibrary& macros;
    r8::GunStore& guns;
    r8::Languages& languages;
    r8::UserPrompts& prompts;
    r8::MouseSettings settings;
};
