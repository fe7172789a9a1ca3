/*
 * Runs the doctor's checks in a fixed order and stops after the first stage that fails: finding
 * the mouse in the device-info table, opening its command and notification nodes, the handshake,
 * then a row of reads. Each check goes through one report lambda, which adds a JSON object and a
 * text line at once and keeps the first failing exit code. The finish lambda prints both and
 * returns that code. The helpers in the anonymous namespace find the installed udev rule and the
 * user's groups, and they shape the advice given when a node is refused.
 */
#include "r8ctl.h"

#include "devinfo.h"
#include "exit_codes.h"

#include <QFileInfo>
#include <QJsonArray>

#include <array>
#include <functional>
#include <grp.h>
#include <unistd.h>

// `r8ctl doctor`: walks a user without root from "is it plugged in" to "does every read
// answer", one line per check, so a bug report from a real mouse says where it stops.
namespace r8::cli {

namespace {

// These are searched in this order, so a rule under /etc is named before a packaged copy of the
// same file.
const QStringList kRuleFiles{QStringLiteral("/etc/udev/rules.d/70-r8config.rules"),
                             QStringLiteral("/usr/lib/udev/rules.d/70-r8config.rules"),
                             QStringLiteral("/lib/udev/rules.d/70-r8config.rules")};

// Returns the first of these paths that exists, or an empty string; permissionAdvice takes an
// empty string to mean that no rule is installed.
QString installedRule()
{
    for (const QString& file : kRuleFiles) {
        if (QFileInfo::exists(file))
            return file;
    }
    return {};
}

// True when the effective group or one of the supplementary groups is the named group; an unknown
// group name gives false.
bool inGroup(const char* name)
{
    const group* g = ::getgrnam(name);
    if (!g)
        return false;
    if (::getegid() == g->gr_gid)
        return true;
    // Room for 256 supplementary groups. If getgroups fails it returns -1, and clamping n to 0
    // then makes the search range empty, so the answer is false.
    std::array<gid_t, 256> groups{};
    const int n = ::getgroups(int(groups.size()), groups.data());
    return std::find(groups.begin(), groups.begin() + std::max(n, 0), g->gr_gid) !=
           groups.begin() + std::max(n, 0);
}

// Why this user may not open the node, and what mends it.
QString permissionAdvice(const QString& path)
{
    const QString rule = installedRule();
    if (rule.isEmpty())
        return QStringLiteral("no udev rule grants access: install the r8config package, or run\n"
                              "      sudo install -m 644 packaging/70-r8config.rules "
                              "/etc/udev/rules.d/\n"
                              "      sudo udevadm control --reload-rules && sudo udevadm trigger\n"
                              "    then unplug the mouse and plug it in again");
    QString advice =
        QStringLiteral("the rule %1 is installed, but %2 has no access for you: ").arg(rule, path);
    // When the node does not exist, the only advice is to plug the mouse in again; the seat and
    // group hint below is given only for a node that exists.
    if (!QFileInfo::exists(path))
        return advice + QStringLiteral("unplug the mouse and plug it in again");
    advice += QStringLiteral("the rule gives it to the user at the seat (a local, active "
                             "session) and to the plugdev group");
    // A plugdev member already has the group the rule grants, so only a replug is suggested; other
    // users are told to join the group.
    advice += inGroup("plugdev") ? QStringLiteral("; unplug the mouse and plug it in again")
                                 : QStringLiteral("; in a remote session run 'sudo usermod -aG "
                                                  "plugdev $USER' and log in again");
    return advice;
}

} // namespace

int R8Ctl::doctor(const Invocation& inv)
{
    QJsonArray checks;
    QString text;
    int status = Ok;
    // Only the first failing code becomes the status, so the exit code names the earliest cause. A
    // failed open, for example, gives "FAIL open command interface: ..." and status NoPermission,
    // even if later checks add other failures.
    auto report = [&](const QString& check, int code, const QString& detail) {
        if (status == Ok && code != Ok)
            status = code;
        checks.append(QJsonObject{{QStringLiteral("check"), check},
                                  {QStringLiteral("ok"), code == Ok},
                                  {QStringLiteral("detail"), detail}});
        text +=
            QStringLiteral("%1 %2: %3\n")
                .arg(code == Ok ? QStringLiteral("ok  ") : QStringLiteral("FAIL"), check, detail);
    };
    auto finish = [&] {
        print(inv, QJsonObject{{QStringLiteral("checks"), checks}}, text);
        return status;
    };

    const DevInfoTable table = readDevInfoTable(env.link.tablePath, env.link.apConfigPath);
    const QList<HidDevice> found =
        table.rows.size() > 1 ? discoverDevices(table.rows) : QList<HidDevice>{};
    // value(1) gives a default device with an empty path when found has fewer than two entries;
    // found stays empty unless the table has more than one row.
    const HidDevice mouse = found.value(1);
    if (mouse.path.isEmpty()) {
        report(QStringLiteral("R8 attached"), NoDevice,
               QStringLiteral("no R8 (USB 04d9:a09f with both of its interfaces) is attached"));
        return finish();
    }
    report(QStringLiteral("R8 attached"), Ok, mouse.path);

    // --device names a mouse by its id or number in 'r8ctl list', or by a path.
    QString target = mouse.path;
    QString notify = mouse.path2;
    // With --device, each listed mouse is matched by id, by path or by its 1-based number, and a
    // later match replaces an earlier one. With no match, the given text itself is opened as the
    // command path, while the notification path stays that of the discovered mouse.
    if (!inv.devicePath.isEmpty()) {
        target = inv.devicePath;
        const QList<PresentMouse> mice = MouseLink(env.link).present();
        bool isNumber = false;
        const int number = inv.devicePath.toInt(&isNumber);
        for (qsizetype i = 0; i < mice.size(); ++i) {
            const PresentMouse& m = mice.at(i);
            if (m.id == inv.devicePath || m.path == inv.devicePath ||
                (isNumber && number == i + 1)) {
                target = m.path;
                notify = m.path2;
            }
        }
    }
    // Both nodes are tried even when the first fails, so the report shows the problem of each.
    for (const auto& [name, path] : {std::pair{QStringLiteral("command interface"), target},
                                     std::pair{QStringLiteral("notification interface"), notify}}) {
        switch (tryOpen(path)) {
        case OpenProblem::None:
            report(QStringLiteral("open %1").arg(name), Ok, path);
            break;
        case OpenProblem::Permission:
            report(QStringLiteral("open %1").arg(name), NoPermission,
                   QStringLiteral("%1: permission denied; %2").arg(path, permissionAdvice(path)));
            break;
        case OpenProblem::Busy:
            report(QStringLiteral("open %1").arg(name), Busy,
                   QStringLiteral("%1 is busy: the system or another program holds it; close "
                                  "that program or plug the mouse in again")
                       .arg(path));
            break;
        // Any other open problem is reported as the device having gone.
        default:
            report(QStringLiteral("open %1").arg(name), NoDevice,
                   QStringLiteral("%1 cannot be opened (it went away?)").arg(path));
            break;
        }
    }
    // The handshake is tried only when both nodes opened.
    if (status != Ok)
        return finish();

    MouseLink link(env.link);
    // connect gets the --device text as given, not the path resolved above.
    const LinkResult connected = link.connect(inv.devicePath);
    report(QStringLiteral("handshake"), connected.exitCode,
           connected.exitCode == Ok ? QStringLiteral("the mouse answers with the secrecy code")
                                    : connected.message);
    if (connected.exitCode != Ok)
        return finish();

    Hid_Thread& hid = link.hid();
    uchar a = 0, b = 0, c = 0;
    std::array<uchar, 512> data{};
    // The reads share the scratch values a, b, c and data, and their contents are never shown;
    // only each read's success is reported. Every read runs even after one fails, so the report
    // lists all of them, and a failed read sets the status to Failed.
    const std::vector<std::pair<QString, std::function<bool()>>> reads{
        {QStringLiteral("81H report rate"), [&] { return hid.readReportRate(a); }},
        {QStringLiteral("83H function options"), [&] { return hid.readFunctionOption(a, b, c); }},
        {QStringLiteral("87H logo LED"),
         [&] { return hid.hid_87H_GetLEDInstructFunction(0, a, b, c); }},
        {QStringLiteral("8BH current DPI stage"), [&] { return hid.readCurrentDPIStage(a); }},
        {QStringLiteral("8DH lighting effect"), [&] { return hid.readRGBLedEffect(a, b, c); }},
        {QStringLiteral("90H colours"), [&] { return hid.readLED8StageColor(0, data.data()); }},
        {QStringLiteral("91H DPI stages"), [&] { return hid.hid_91H_GetDPISet(a, data.data()); }},
        {QStringLiteral("92H key matrix"), [&] { return hid.readKeyMatrix(data.data()); }},
        {QStringLiteral("93H macro 1"), [&] { return hid.readMacroKey(1, data.data()); }},
    };
    for (const auto& [name, read] : reads) {
        const bool ok = read();
        report(name, ok ? Ok : Failed,
               ok ? QStringLiteral("answers") : QStringLiteral("no valid answer"));
    }
    return finish();
}

} // namespace r8::cli
