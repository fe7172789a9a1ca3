#pragma once

#include "command_exchange.h"
#include "devinfo.h"
#include "hid_transport.h"
#include "supervision.h"

#include <QList>
#include <QString>
#include <QThread>

class QWidget;

// The device worker the scene host and the main window talk to. It keeps the names the rest
// of the program uses; the work is done by the transport, the command exchange and the
// supervision classes it holds. Its own thread is never started: exchanges run on the GUI
// thread (reads) or on the global thread pool (writes).
class Hid_Thread : public QThread {
    Q_OBJECT
public:
    explicit Hid_Thread(QObject* parent = nullptr);
    ~Hid_Thread() override;

    QWidget* owner = nullptr; // the main window: caption and close target of the device check

    HidTransport& transport() { return link; }
    int curDid() const { return link.curDid.load(); }
    QList<HidDevice> deviceList() const { return link.devices.snapshot(); }
    Supervision& connection() { return supervision; }

    void enumDevices(const QList<DevInfo>& table);
    hid_device* openHidDevice(int did) { return link.openHidDevice(did); }
    hid_device* openHidDevice2(int did) { return link.openHidDevice2(did); }
    bool waitHidIdle() { return link.waitHidIdle(); }
    bool hidWrite(int dataLen, bool waitReady) { return link.hidWrite(dataLen, waitReady); }
    bool hidRead(int dataLen) { return link.hidRead(dataLen); }
    void waitDeviceReady() { link.waitDeviceReady(); }
    // As the read slots of the same command, telling whether the answer was really read.
    bool readUserPicture(uchar index, uchar* src512);
    bool readReportRate(uchar& rate);
    bool readFunctionOption(uchar& type, uchar& option1, uchar& option2);
    bool readKeyboardoption(uchar& byte1, uchar& byte2, uchar& byte3, uchar& byte4);
    bool readCurrentDPIStage(uchar& dpiStage);
    bool readRGBLedEffect(uchar& effect, uchar& option1, uchar& option2);
    bool readLED8StageColor(uchar type, uchar* src24);
    bool readKeyMatrix(uchar* src64);
    bool readMacroKey(uchar macroId, uchar* src128);

public slots:
    uchar hidCS(uchar* cmd);
    void USBDataEncryption(uchar* FIFOBuf, uchar* SecrecyCode);
    void USBDataDecipher(uchar* FIFOBuf, uchar* SecrecyCode);
    // Sends the four bytes with command 00H and replaces them with the device's answer.
    // Returns whether the exchange really took place (token taken and answer read).
    bool hid_00H_GetSecrecyCode(uchar& byte1, uchar& byte2, uchar& byte3, uchar& byte4);

    // Connection supervision.
    void swichCurDevice(uint did) { supervision.swichCurDevice(did); }
    bool chkDeviceIsEnCode() { return supervision.chkDeviceIsEnCode(); }
    void startWatch(int did) { supervision.startWatch(did); }
    void watchDevice(int did) { supervision.watchDevice(did); }

    // Mouse commands (mouse_commands.cpp). Set commands return at once; their exchange runs
    // on the thread pool. Read commands block for their exchange.
    void hid_01H_SetReportRate(uchar rate);
    void hid_03H_SetFunctionOption(uchar type, uchar rate, uchar option1, uchar option2);
    void hid_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    void hid_04H_SetButtonSensitivity(uchar sens1, uchar sens2, uchar sens3, uchar sens4,
                                      uchar index);
    void hid_07H_SetLEDInstructFunction(uchar type, uchar option1, uchar option2, uchar option3);
    void hid_0BH_SetCurrentDPIStage(uchar dpiStage);
    void hid_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2);
    void hid_10H_SetLED8StageColor(uchar type, uchar* src24);
    void hid_11H_SetDPISet(uchar dpiStage, uchar* src8);
    void hid_12H_SetKeyMatrix(uchar* src64, uchar index);
    void hid_13H_SetMacroKey(uchar macroId, uchar* src128);
    void hid_81H_GetReportRate(uchar& rate);
    void hid_83H_GetFunctionOption(uchar& type, uchar& option1, uchar& option2);
    void hid_83H_GetKeyboardoption(uchar& byte1, uchar& byte2, uchar& byte3, uchar& byte4);
    bool hid_87H_GetLEDInstructFunction(uchar type, uchar& option1, uchar& option2, uchar& option3);
    void hid_8BH_GetCurrentDPIStage(uchar& dpiStage);
    void hid_8DH_GetRGBLedEffect(uchar& effect, uchar& option1, uchar& option2);
    void hid_90H_GetLED8StageColor(uchar type, uchar* src24);
    bool hid_91H_GetDPISet(uchar& dpiMAXStage, uchar* src8);
    void hid_92H_GetKeyMatrix(uchar* src64);
    void hid_93H_GetMacroKey(uchar macroId, uchar* src128);

    // Keyboard commands (keyboard_commands.cpp).
    void hid_02H_SetCurrentProfile(uchar profile);
    void hid_07H_SetControlIndicatorLight(uchar effect, uchar frequenty);
    void hid_08H_SetLEDType(uchar option, uchar effect, uchar speed, uchar light, uchar color,
                            uchar direction);
    void hid_09H_SetKeyboardMode(uchar mode);
    void hid_0DH_SetKeyMatrix(uchar* src512);
    void hid_0EH_SetKeyOnOff(uchar* src21);
    void hid_11H_SetMacroKey(uchar macroId, uchar* src192);
    void hid_12H_SetUserPicture(uchar index, uchar option, uchar* src512);
    void hid_13H_SetRecoveryData();
    void hid_14H_SetColor(uchar index, uchar rValue, uchar gValue, uchar bValue);
    void hid_80H_GetFWVersion(QString& version);
    void hid_82H_GetCurrentProfile(uchar& profile);
    void hid_84H_GetButtonSensitivity(uchar& sens1, uchar& sens2, uchar& sens3, uchar& sens4);
    void hid_88H_GetLEDType(uchar& effect, uchar& speed, uchar& light, uchar& color,
                            uchar& direction);
    void hid_89H_GetKeyboardMode(uchar& mode);
    void hid_8DH_GetKeyMatrix(uchar* src512);
    void hid_8EH_GetKeyOnOff(uchar* src21);
    void hid_91H_GetMacroKey(uchar macroId, uchar* src192);
    void hid_92H_GetUserPicture(uchar index, uchar* src512);
    void hid_94H_GetColor(uchar index, uchar& rValue, uchar& gValue, uchar& bValue);

private:
    HidTransport link;
    CommandExchange exchange{link};
    Supervision supervision{link, exchange};
};
