#pragma once

#include "devinfo.h"
#include "hid_thread.h"

#include <QDir>
#include <QLockFile>
#include <QString>

#include <memory>

// r8ctl's way to the mouse: finds it (or takes the path it is given), tells why it cannot be
// opened, keeps other r8ctl runs off it while this one talks to it, and runs the handshake.
namespace r8::cli {

enum class OpenProblem { None, Missing, Permission, Busy, Other };

// What the error number of a failed open means for the user.
OpenProblem openProblemOf(int error);
// Opens and closes the interface at path; None when that worked.
OpenProblem tryOpen(const QString& path);

struct LinkSettings {
    QString tablePath = r8::kDevInfoResource;
    QString apConfigPath = r8::kApConfigPath; // product names and secrecy codes
    QString lockDir = QDir::tempPath();
    int lockWaitMs = 2040; // as long as a command waits for the transport
    // The agent: it stays connected for hours, so it keeps no r8ctl off the mouse (the device
    // lock orders each exchange) and its watch of the mouse wakes seldom.
    bool longRunning = false;
};

struct PresentMouse {
    // Stays the same across replugs: the serial number when the mouse has one, otherwise the
    // USB port it is plugged into ("usb-3-1.2"), otherwise (no port known) its path.
    QString id;
    QString path;
    QString path2; // its notification interface; empty when none was found
    int iface = -1;
    int iface2 = -1;
    QString product;
    int release = -1; // the USB device release number (firmware version), -1 when unknown
    OpenProblem access = OpenProblem::None;
};

struct LinkResult {
    int exitCode = 0;
    QString message;
};

class MouseLink {
public:
    explicit MouseLink(LinkSettings settings);
    ~MouseLink();
    MouseLink(const MouseLink&) = delete;
    MouseLink& operator=(const MouseLink&) = delete;

    // Every R8 attached (its command interface), with whether it can be opened.
    QList<PresentMouse> present() const;
    // Opens the R8 that `device` names (an id or number of present(), or a path), or the only
    // one attached when it is empty, and checks that it answers. With several attached and
    // none named it sends nothing and asks the user to choose.
    LinkResult connect(const QString& device);

    Hid_Thread& hid() { return worker; }
    QString path() const { return path_; }
    int releaseNumber() const { return release_; }

    // Waits for the writes started by set commands; false when one of them failed since the
    // last call.
    bool settle();

    static QString lockFilePath(const QString& lockDir, const QString& devicePath);

private:
    LinkResult openProblem(OpenProblem problem) const;

    LinkSettings settings;
    QString path_;
    int release_ = -1;
    int failedBefore = 0;
    std::unique_ptr<QLockFile> lock;
    Hid_Thread worker;
};

// The id of a mouse from its serial number and path.
QString stableId(const QString& serial, const QString& path);
// The USB port of a hidraw node ("3-1.2"), from sysfs; empty when it is not known.
QString usbPortOf(const QString& hidrawPath, const QString& sysfsRoot = QStringLiteral("/sys"));

// "1.00" for the release number 0x0100; "unknown" for -1.
QString firmwareText(int release);

} // namespace r8::cli
