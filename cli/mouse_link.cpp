/*
 * Finds R8 mice among the attached HID interfaces, pairs each command interface with a
 * notification interface, and turns the user's choice of device into an opened, locked and
 * answering link. connect() reads the device table, lists the attached mice with attachedMice()
 * and resolves the --device argument to a path. Where that path differs from the one discovery
 * chose, it overrides discovery. It then probes the path with tryOpen() and takes a per-user lock
 * file unless the link is long-running. Last, it hands the devices to the worker's transport and
 * runs the handshake. The failed-write count recorded at the end of a successful connect() is the
 * baseline that settle() compares against.
 */
#include "mouse_link.h"

#include "exit_codes.h"
#include "link_flags.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <hidapi.h>

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace r8::cli {

namespace {

// Appended after a newline to the permission message of openProblem(), so a user without access to
// the device node sees how to get it.
const QString kUdevHint = QStringLiteral(
    "Only root may open it until the udev rule of r8config grants access (the Debian package\n"
    "installs it). From r8config's sources:\n"
    "  sudo install -m 644 packaging/70-r8config.rules /etc/udev/rules.d/\n"
    "  sudo udevadm control --reload-rules && sudo udevadm trigger\n"
    "then unplug the mouse and plug it in again.");

// The command interfaces of the R8 row among the attached HID interfaces, each path once.
QList<PresentMouse> attachedMice(const DevInfo& row)
{
    // One matching interface. command tells the command usage from the notification usage. info
    // points into hidapi's enumeration list, so it is valid only until hid_free_enumeration()
    // below.
    struct Entry {
        QString path;
        QString serial;
        int iface;
        bool command;
        const hid_device_info* info;
    };
    QList<Entry> entries;
    // Only interfaces with the row's vendor and product ids are listed. The list is freed after
    // the last use of any info pointer.
    hid_device_info* list = hid_enumerate(row.vid, row.pid);
    for (const hid_device_info* info = list; info; info = info->next) {
        // An interface matching both usages counts as a command interface, so the notification
        // search below never picks it.
        const bool command = info->usage_page == row.usagePage && info->usage == row.usage;
        const bool notify = info->usage_page == row.usagePage2 && info->usage == row.usage2;
        if (command || notify)
            entries.append(
                {QString::fromLatin1(info->path ? info->path : ""),
                 info->serial_number ? QString::fromWCharArray(info->serial_number) : QString(),
                 info->interface_number, command, info});
    }
    QList<PresentMouse> mice;
    // Entries keep enumeration order, because the index distance below stands for how close two
    // interfaces are.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& e = entries.at(i);
        // A path enumerated twice yields one mouse, and notification-only entries never make a
        // mouse.
        const bool known = std::any_of(mice.begin(), mice.end(),
                                       [&](const PresentMouse& m) { return m.path == e.path; });
        if (!e.command || known)
            continue;
        PresentMouse mouse;
        mouse.path = e.path;
        mouse.iface = e.iface;
        mouse.id = stableId(e.serial, e.path);
        if (e.info->product_string)
            mouse.product = QString::fromWCharArray(e.info->product_string);
        // hidapi's release_number, shown by firmwareText(); 0x0100 is printed as 1.00.
        mouse.release = e.info->release_number;
        // Its notification interface: the nearest one listed with the same serial number and,
        // where sysfs tells, on the same USB port (the system lists a device's interfaces
        // together).
        const QString port = usbPortOf(e.path);
        qsizetype nearest = -1;
        // A port mismatch excludes a candidate only when both ports are known. With either port
        // unknown the serial alone decides, and an empty serial matches another empty one.
        for (qsizetype j = 0; j < entries.size(); ++j) {
            const Entry& n = entries.at(j);
            const QString otherPort = usbPortOf(n.path);
            if (n.command || n.serial != e.serial ||
                (!port.isEmpty() && !otherPort.isEmpty() && otherPort != port))
                continue;
            // The comparison is strict, so on a tie the earlier index stays. For a command entry
            // at index 2 with candidates at 1 and 4, the distances are 1 and 2, and index 1 wins.
            if (nearest < 0 || std::abs(j - i) < std::abs(nearest - i))
                nearest = j;
        }
        // With no candidate, path2 stays empty and iface2 stays -1.
        if (nearest >= 0) {
            mouse.path2 = entries.at(nearest).path;
            mouse.iface2 = entries.at(nearest).iface;
        }
        mice.append(mouse);
    }
    hid_free_enumeration(list);
    return mice;
}

} // namespace

// Accepts only paths of the form /dev/hidrawN; any other path gives an empty port. sysfsRoot lets
// another folder stand in for the sysfs tree.
QString usbPortOf(const QString& hidrawPath, const QString& sysfsRoot)
{
    static const QRegularExpression node(QStringLiteral("^/dev/(hidraw\\d+)$"));
    const auto match = node.match(hidrawPath);
    if (!match.hasMatch())
        return {};
    // .../usb3/3-1/3-1.2/3-1.2:1.0/0003:04D9:A09F.0007/hidraw/hidraw4: the interface's folder
    // names the port before its colon.
    const QString device = QFileInfo(sysfsRoot + QStringLiteral("/class/hidraw/") +
                                     match.captured(1) + QStringLiteral("/device"))
                               .canonicalFilePath();
    // The first path component shaped like bus-port:config.interface decides. For 3-1.2:1.0 the
    // capture is 3-1.2, and a bare 3-1.2 component lacks the colon, so it does not match. When the
    // link cannot be resolved, canonicalFilePath() is empty and nothing matches.
    static const QRegularExpression interface(QStringLiteral("^(\\d+-[\\d.]+):\\d+\\.\\d+$"));
    for (const QString& part : device.split(QLatin1Char('/'))) {
        if (const auto port = interface.match(part); port.hasMatch())
            return port.captured(1);
    }
    return {};
}

// The serial is trimmed first, so a serial of only spaces counts as none. A mouse without a serial
// on port 3-1.2 gets usb-3-1.2, and without a known port its path is the id.
QString stableId(const QString& serial, const QString& path)
{
    if (!serial.trimmed().isEmpty())
        return serial.trimmed();
    if (const QString port = usbPortOf(path); !port.isEmpty())
        return QStringLiteral("usb-") + port;
    return path;
}

// Sorts the errno of a failed open into the categories that openProblem() words. Any unlisted
// error becomes Other, which connect() reports as NoDevice with a generic text.
OpenProblem openProblemOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return OpenProblem::Permission;
    case EBUSY:
        return OpenProblem::Busy;
    case 0: // hidapi knows no device there
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return OpenProblem::Missing;
    default:
        return OpenProblem::Other;
    }
}

OpenProblem tryOpen(const QString& path)
{
    // Cleared first, so a failed open that sets no error reads as 0, which openProblemOf() treats
    // as Missing.
    errno = 0;
    hid_device* handle = hid_open_path(path.toLatin1().constData());
    if (!handle)
        return openProblemOf(errno);
    // The probe keeps nothing open; only whether the open worked is returned.
    hid_close(handle);
    return OpenProblem::None;
}

QString firmwareText(int release)
{
    if (release < 0)
        return QStringLiteral("unknown");
    return QStringLiteral("%1.%2")
        .arg(release >> 8, 0, 16)
        .arg(release & 0xFF, 2, 16, QLatin1Char('0'));
}

MouseLink::MouseLink(LinkSettings settings) : settings(std::move(settings))
{
    // r8ctl ends after one command and waits for the watch's read then: keep it short.
    if (!this->settings.longRunning)
        worker.connection().watchReadTimeoutMs = 20;
}

// Lets a write still in flight finish before the members are destroyed.
MouseLink::~MouseLink()
{
    worker.transport().waitForPendingWrite();
}

// Hashing the device path gives a file name without slashes, and the same path always maps to the
// same lock. For uid 1000 the name is r8ctl-1000- followed by 16 hex digits and .lock.
QString MouseLink::lockFilePath(const QString& lockDir, const QString& devicePath)
{
    const QByteArray digest =
        QCryptographicHash::hash(devicePath.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // Per user: a lock left in the shared temporary folder by another user could not be
    // taken over once stale.
    return lockDir +
           QStringLiteral("/r8ctl-%1-%2.lock").arg(::getuid()).arg(QString::fromLatin1(digest));
}

QList<PresentMouse> MouseLink::present() const
{
    // Row 1 is the R8 row; with fewer than two rows no mouse is listed.
    const DevInfoTable table = readDevInfoTable(settings.tablePath, settings.apConfigPath);
    if (table.rows.size() < 2)
        return {};
    QList<PresentMouse> mice = attachedMice(table.rows.at(1));
    // Each command interface is briefly opened to fill access.
    for (PresentMouse& mouse : mice)
        mouse.access = tryOpen(mouse.path);
    return mice;
}

// Builds its messages from path_, so it is called only after connect() has set it.
LinkResult MouseLink::openProblem(OpenProblem problem) const
{
    switch (problem) {
    case OpenProblem::Permission:
        return {NoPermission, QStringLiteral("no permission to open %1.\n").arg(path_) + kUdevHint};
    case OpenProblem::Busy:
        return {Busy,
                QStringLiteral("%1 is busy: the system or another program holds it").arg(path_)};
    case OpenProblem::Missing:
        return {NoDevice,
                QStringLiteral("no R8 at %1 ('r8ctl list' shows the R8 mice attached)").arg(path_)};
    default:
        return {NoDevice, QStringLiteral("%1 cannot be opened").arg(path_)};
    }
}

LinkResult MouseLink::connect(const QString& device)
{
    const DevInfoTable table = readDevInfoTable(settings.tablePath, settings.apConfigPath);
    if (table.rows.size() < 2)
        return {NoDevice, QStringLiteral("the device table names no R8")};
    const DevInfo& row = table.rows.at(1);
    const QList<PresentMouse> mice = attachedMice(row);
    QString devicePath;
    // This check returns before anything is opened or locked.
    if (device.isEmpty() && mice.size() > 1) {
        QString text = QStringLiteral("%1 R8 mice are attached; choose one with --device and its "
                                      "id or number (nothing was sent):")
                           .arg(mice.size());
        for (qsizetype i = 0; i < mice.size(); ++i)
            text += QStringLiteral("\n  %1  %2  %3").arg(i + 1).arg(mice.at(i).id, mice.at(i).path);
        return {BadArguments, text};
    }
    // An exact id match is tried first, so an id that looks like a number or a path still selects
    // by id. If two mice share an id, the last one listed wins.
    for (const PresentMouse& m : mice) {
        if (!device.isEmpty() && m.id == device)
            devicePath = m.path;
    }
    if (devicePath.isEmpty() && !device.isEmpty()) {
        bool isNumber = false;
        const int number = device.toInt(&isNumber);
        // A number is a 1-based index into the listed mice: with 2 attached, 3 fails and 2 picks
        // the second. A leading slash makes the argument a path, even one no listed mouse has.
        if (isNumber) {
            if (number < 1 || number > mice.size())
                return {NoDevice, QStringLiteral("there is no R8 number %1: %2 attached ('r8ctl "
                                                 "list' shows them)")
                                      .arg(number)
                                      .arg(mice.size())};
            devicePath = mice.at(number - 1).path;
        } else if (device.startsWith(QLatin1Char('/'))) {
            devicePath = device;
        } else {
            return {NoDevice,
                    QStringLiteral("no R8 has the id %1 ('r8ctl list' shows the ids)").arg(device)};
        }
    }
    QList<HidDevice> devices = discoverDevices(table.rows);
    // Index 1 matches the R8 row of the table, the same index that curDid is set to below.
    HidDevice& mouse = devices[1];
    if (!devicePath.isEmpty() && mouse.path != devicePath) {
        // Another R8 than the one discovery settled on (with its own notification
        // interface), or a path it does not list.
        mouse.path = devicePath;
        mouse.path2.clear();
        mouse.reportLength = int(row.reportLength);
        mouse.vid = row.vid;
        mouse.pid = row.pid;
        // The interfaces stay -1 when the path is not among the listed mice.
        mouse.iface = -1;
        mouse.iface2 = -1;
        for (const PresentMouse& m : mice) {
            if (m.path == devicePath) {
                mouse.path2 = m.path2;
                mouse.iface = m.iface;
                mouse.iface2 = m.iface2;
            }
        }
    }
    // Empty when neither discovery nor the argument supplied a device.
    if (mouse.path.isEmpty())
        return {NoDevice, QStringLiteral("no R8 found: is it plugged in?")};
    path_ = mouse.path;
    // release_ keeps -1 for a path that is not listed.
    for (const PresentMouse& m : mice) {
        if (m.path == path_)
            release_ = m.release;
    }
    if (const OpenProblem problem = tryOpen(path_); problem != OpenProblem::None)
        return openProblem(problem);

    // The lock is taken after the open probe, so permission and missing-device problems are
    // reported without waiting. A repeated connect() on the same object keeps the lock it already
    // holds.
    if (!settings.longRunning && !lock) {
        lock = std::make_unique<QLockFile>(lockFilePath(settings.lockDir, path_));
        lock->setStaleLockTime(0); // a lock is stale only when its process is gone
        if (!lock->tryLock(settings.lockWaitMs)) {
            lock.reset();
            return {Busy, QStringLiteral("%1 is busy: another r8ctl is talking to it").arg(path_)};
        }
    }

    // The encode flag, device list and chosen index are all set before the handshake runs.
    r8::isEncode.store(table.isEncode);
    worker.transport().devices.replace(devices);
    worker.transport().curDid.store(1);
    worker.connection().apConfigPath = settings.apConfigPath;
    // Comparing I/O failures before and after the handshake tells a refused report apart from an
    // answer that is missing or unreadable.
    const int ioBefore = worker.transport().ioFailures.load();
    // Demo mode is treated as a failed handshake, so connect() never returns Ok in it.
    if (!worker.chkDeviceIsEnCode() || r8::isDemoMode.load()) {
        if (worker.transport().ioFailures.load() != ioBefore)
            return {NoAnswer, QStringLiteral("the R8 at %1 could not be asked whether it answers: "
                                             "the system refused a report to or from it. Unplug "
                                             "it, plug it in again and try once more")
                                  .arg(path_)};
        using Problem = HidTransport::AnswerProblem;
        switch (worker.transport().lastAnswerProblem.load()) {
        case Problem::Damaged:
            return {NoAnswer, QStringLiteral("the R8 at %1 answers, but its answers arrive "
                                             "damaged: try another USB port or cable")
                                  .arg(path_)};
        case Problem::Unreadable:
            return {NoAnswer,
                    QStringLiteral("the R8 at %1 answers in a code r8ctl cannot read: its secrecy "
                                   "code differs from common/sCode1 in %2")
                        .arg(path_, settings.apConfigPath)};
        case Problem::None:
            break;
        }
        return {NoAnswer,
                QStringLiteral("the R8 at %1 does not answer: it may be busy with another program, "
                               "or its secrecy code differs from common/sCode1 in %2")
                    .arg(path_, settings.apConfigPath)};
    }
    // Write failures during the handshake are taken into the baseline, so they are not charged to
    // later set commands.
    failedBefore = worker.transport().failedWrites.load();
    return {Ok, {}};
}

bool MouseLink::settle()
{
    // After the wait, a count that differs from the baseline means a write failed. The baseline
    // then moves up, so each failure is reported by one call only.
    worker.transport().waitForPendingWrite();
    const int failed = worker.transport().failedWrites.load();
    const bool ok = failed == failedBefore;
    failedBefore = failed;
    return ok;
}

} // namespace r8::cli
