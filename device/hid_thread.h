#pragma once

#include "command_exchange.h"
#include "devinfo.h"
#include "hid_transport.h"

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

    void enumDevices(const QList<DevInfo>& table);
    hid_device* openHidDevice(int did) { return link.openHidDevice(did); }
    hid_device* openHidDevice2(int did) { return link.openHidDevice2(did); }
    bool waitHidIdle() { return link.waitHidIdle(); }
    bool hidWrite(int dataLen, bool waitReady) { return link.hidWrite(dataLen, waitReady); }
    bool hidRead(int dataLen) { return link.hidRead(dataLen); }
    void waitDeviceReady() { link.waitDeviceReady(); }

public slots:
    uchar hidCS(uchar* cmd);
    void USBDataEncryption(uchar* FIFOBuf, uchar* SecrecyCode);
    void USBDataDecipher(uchar* FIFOBuf, uchar* SecrecyCode);
    // Sends the four bytes with command 00H and replaces them with the device's answer.
    // Returns whether the exchange really took place (token taken and answer read).
    bool hid_00H_GetSecrecyCode(uchar& byte1, uchar& byte2, uchar& byte3, uchar& byte4);

private:
    HidTransport link;
    CommandExchange exchange{link};
};
