#include "hid_thread.h"

#include "scrambler.h"

Hid_Thread::Hid_Thread(QObject* parent) : QThread(parent) {}

Hid_Thread::~Hid_Thread()
{
    link.isWatching.store(false);
    link.waitForPendingWrite();
}

void Hid_Thread::enumDevices(const QList<DevInfo>& table)
{
    link.devices.replace(r8::discoverDevices(table));
}

uchar Hid_Thread::hidCS(uchar* cmd)
{
    return r8::commandChecksum(cmd);
}

void Hid_Thread::USBDataEncryption(uchar* FIFOBuf, uchar* SecrecyCode)
{
    ::USBDataEncryption(FIFOBuf, SecrecyCode);
}

void Hid_Thread::USBDataDecipher(uchar* FIFOBuf, uchar* SecrecyCode)
{
    ::USBDataDecipher(FIFOBuf, SecrecyCode);
}

bool Hid_Thread::hid_00H_GetSecrecyCode(uchar& byte1, uchar& byte2, uchar& byte3, uchar& byte4)
{
    const auto answer = exchange.get(0x00, {byte1, byte2, byte3, byte4, 0, 0},
                                     CommandExchange::Report{}, nullptr, 0, false, "cmd Failed 00");
    if (!answer.taken) {
        return false;
    }
    byte1 = answer.ack[2];
    byte2 = answer.ack[3];
    byte3 = answer.ack[4];
    byte4 = answer.ack[5];
    return answer.ok;
}
