#include "supervision.h"

#include "link_flags.h"

#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>
#include <hidapi.h>

#include <cerrno>

namespace {

// Whether the interface at path is attached but this user may not open it (a hidraw node
// without a udev rule granting access).
bool isAccessDenied(const QString& path)
{
    if (path.isEmpty()) {
        return false;
    }
    errno = 0;
    hid_device* handle = hid_open_path(path.toLatin1().constData());
    if (handle) {
        hid_close(handle);
        return false;
    }
    return errno == EACCES || errno == EPERM;
}

} // namespace

Supervision::Supervision(HidTransport& transport, CommandExchange& exchange)
    : apConfigPath(r8::kApConfigPath), transport(transport), exchange(exchange)
{
}

Supervision::~Supervision()
{
    stopWatch();
}

bool Supervision::exchangeSecrecyCode(uchar (&bytes)[4])
{
    const auto answer = exchange.get(0x00, {bytes[0], bytes[1], bytes[2], bytes[3], 0, 0},
                                     CommandExchange::Report{}, nullptr, 0, false, "cmd Failed 00");
    if (!answer.taken) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        bytes[i] = answer.ack[2 + i];
    }
    return answer.ok;
}

void Supervision::swichCurDevice(uint did)
{
    if (int(did) != transport.curDid.load()) {
        transport.curDid.store(int(did));
        startWatch(int(did));
    }
    chkDeviceIsEnCode();
    watchWhileConnected();
}

void Supervision::watchWhileConnected()
{
    const int did = transport.curDid.load();
    if (!r8::isConnected.load() || r8::isDemoMode.load()) {
        stopWatch();
        return;
    }
    if (watchRunning.load() && transport.isWatching.load() && watchedDid == did) {
        return;
    }
    startWatch(did);
}

bool Supervision::chkDeviceIsEnCode()
{
    const int did = transport.curDid.load();
    const QString codeText = r8::loadSecrecyCode(did, apConfigPath);

    QRandomGenerator rng(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
    uchar challenge[4];
    for (uchar& b : challenge) {
        b = static_cast<uchar>(rng.generate() & 0xFF);
    }
    uchar answer[4] = {challenge[0], challenge[1], challenge[2], challenge[3]};
    // A failed open forgets the path, so it is taken before the exchange.
    const QString path = transport.devices.path(did, DeviceList::Iface::Command);
    const bool exchanged = exchangeSecrecyCode(answer);

    if (exchanged && std::equal(std::begin(answer), std::end(answer), std::begin(challenge))) {
        qDebug().noquote() << "Device Connect";
        r8::isConnected.store(true);
        return true;
    }
    qDebug().noquote() << "Device Error";
    r8::isConnected.store(false);
    if (codeText == r8::kDemoCode) {
        r8::isDemoMode.store(true);
        r8::isConnected.store(true);
        r8::isEncode.store(false);
        return true;
    }
    if (notDetected) {
        notDetected(transport.devices.at(did).name, isAccessDenied(path) ? path : QString());
    }
    return false;
}

void Supervision::startWatch(int did)
{
    stopWatch();
    transport.isWatching.store(true);
    watchedDid = did;
    watchRunning.store(true);
    watchThread = std::thread([this, did] {
        watchDevice(did);
        watchRunning.store(false);
    });
}

void Supervision::stopWatch()
{
    transport.isWatching.store(false);
    if (watchThread.joinable()) {
        watchThread.join();
    }
}

void Supervision::watchDevice(int did)
{
    if (transport.devices.at(did).path2.isEmpty()) {
        return;
    }
    while (transport.isWatching.load()) {
        if (!transport.openHidDevice2(did)) {
            qDebug().noquote() << "Device removed";
            transport.devices.clearPath(did, DeviceList::Iface::Notification,
                                        transport.devices.at(did).path2);
            transport.isWatching.store(false);
            return;
        }
        uchar report[4] = {};
        const int n =
            hid_read_timeout(transport.hidHandle2, report, sizeof report, r8::kWatchReadTimeoutMs);
        if (n == 4 && report[0] == 0x04 && report[1] == 0x04 && report[2] == 0 && report[3] == 0) {
            transport.isReady.store(true);
        }
        hid_close(transport.hidHandle2);
        transport.hidHandle2 = nullptr;
    }
}
