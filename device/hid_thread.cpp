/*
 * Passes the worker's discovery, checksum, scrambling and secrecy-code calls straight to the r8
 * helpers, the scrambler functions and the held Supervision, so this part keeps no state of its
 * own.
 */
#include "hid_thread.h"

#include "scrambler.h"

Hid_Thread::Hid_Thread(QObject* parent) : QThread(parent) {}

Hid_Thread::~Hid_Thread()
{
    // A write still running waits for ready reports, which only the watch hears.
    link.waitForPendingWrite();
    supervision.stopWatch();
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
    // The four references are gathered into one buffer for exchangeSecrecyCode and are written
    // back even when the exchange fails, holding whatever the buffer then contains.
    uchar bytes[4] = {byte1, byte2, byte3, byte4};
    const bool exchanged = supervision.exchangeSecrecyCode(bytes);
    byte1 = bytes[0];
    byte2 = bytes[1];
    byte3 = bytes[2];
    byte4 = bytes[3];
    return exchanged;
}
