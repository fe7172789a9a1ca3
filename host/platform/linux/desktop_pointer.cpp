#include "desktop_pointer.h"
#include "x11_pointer_control.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <array>

namespace r8 {

namespace {

using Availability = SystemPointer::Availability;
using Result = SystemPointer::Result;
using Setting = SystemPointer::Setting;

const QString gnomeMouse = QStringLiteral("org.gnome.desktop.peripherals.mouse");

class DesktopPointer final : public SystemPointer {
public:
    DesktopPointer(Desktop desktop, ToolRunner run) : desktop_(desktop), run_(std::move(run)) {}

    Availability availability(Setting setting) override
    {
        std::optional<Availability>& known = known_[std::size_t(setting)];
        if (!known)
            known = find(setting);
        return *known;
    }

    Result setMouseSpeed(int speed) override
    {
        if (availability(Setting::MouseSpeed) != Availability::Settable)
            return Result::Unsupported;
        if (desktop_ == Desktop::PlainX11)
            return x11pointer::setSpeed(speed) ? Result::Done : Result::Failed;
        // GNOME's speed runs from -1 (slowest) to 1, 0 being the device's own.
        const double value = std::clamp((speed - 10) / 10.0, -1.0, 1.0);
        return gsettingsSet(QStringLiteral("speed"), QString::number(value, 'f', 2));
    }

    Result setWheelScrollLines(int lines) override
    {
        if (availability(Setting::WheelScrollLines) != Availability::Settable)
            return Result::Unsupported;
        return kdeglobalsSet(QStringLiteral("WheelScrollLines"), lines);
    }

    Result setDoubleClickTime(int ms) override
    {
        if (availability(Setting::DoubleClickTime) != Availability::Settable)
            return Result::Unsupported;
        if (desktop_ == Desktop::Gnome)
            return gsettingsSet(QStringLiteral("double-click"), QString::number(ms));
        return kdeglobalsSet(QStringLiteral("DoubleClickInterval"), ms);
    }

    std::optional<bool> acceleration() override { return x11pointer::acceleration(); }
    bool setAcceleration(bool enabled) override { return x11pointer::setAcceleration(enabled); }

private:
    Availability find(Setting setting)
    {
        switch (desktop_) {
        case Desktop::Gnome:
            if (setting == Setting::WheelScrollLines)
                return Availability::NotOnThisDesktop;
            return gnomeWritable(setting == Setting::MouseSpeed ? QStringLiteral("speed")
                                                                : QStringLiteral("double-click"))
                       ? Availability::Settable
                       : Availability::OnlyInDesktopSettings;
        case Desktop::Kde:
            if (setting == Setting::MouseSpeed)
                return Availability::OnlyInDesktopSettings;
            return kdeTool().isEmpty() ? Availability::OnlyInDesktopSettings
                                       : Availability::Settable;
        case Desktop::PlainX11:
            // Scroll lines and double-click time are each toolkit's own on plain X.
            if (setting != Setting::MouseSpeed)
                return Availability::NotOnThisDesktop;
            return x11pointer::available() ? Availability::Settable
                                           : Availability::OnlyInDesktopSettings;
        case Desktop::Other:
            break;
        }
        return Availability::OnlyInDesktopSettings;
    }

    bool gnomeWritable(const QString& key)
    {
        const std::optional<QString> answer =
            run_(QStringLiteral("gsettings"), {QStringLiteral("writable"), gnomeMouse, key});
        return answer && *answer == QLatin1String("true");
    }

    Result gsettingsSet(const QString& key, const QString& value)
    {
        return run_(QStringLiteral("gsettings"), {QStringLiteral("set"), gnomeMouse, key, value})
                   ? Result::Done
                   : Result::Failed;
    }

    // Plasma 6 ships kwriteconfig6, Plasma 5 kwriteconfig5.
    QString kdeTool()
    {
        if (!kdeTool_) {
            kdeTool_ = QString();
            for (const QString& tool :
                 {QStringLiteral("kwriteconfig6"), QStringLiteral("kwriteconfig5")}) {
                if (run_(tool, {QStringLiteral("--help")})) {
                    kdeTool_ = tool;
                    break;
                }
            }
        }
        return *kdeTool_;
    }

    Result kdeglobalsSet(const QString& key, int value)
    {
        if (!run_(kdeTool(), {QStringLiteral("--file"), QStringLiteral("kdeglobals"),
                              QStringLiteral("--group"), QStringLiteral("KDE"),
                              QStringLiteral("--key"), key, QString::number(value)}))
            return Result::Failed;
        // Running KDE programs reread their mouse settings (SettingsChanged, SETTINGS_MOUSE);
        // programs started later read the file anyway.
        run_(QStringLiteral("dbus-send"),
             {QStringLiteral("--session"), QStringLiteral("--type=signal"),
              QStringLiteral("/KGlobalSettings"),
              QStringLiteral("org.kde.KGlobalSettings.notifyChange"), QStringLiteral("int32:3"),
              QStringLiteral("int32:0")});
        return Result::Done;
    }

    Desktop desktop_;
    ToolRunner run_;
    std::array<std::optional<Availability>, 3> known_;
    std::optional<QString> kdeTool_;
};

bool hasPart(const QString& currentDesktop, QLatin1String name)
{
    const QStringList parts = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return std::any_of(parts.begin(), parts.end(), [&](const QString& part) {
        return part.trimmed().compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

Desktop desktopFrom(const QString& currentDesktop, const QString& sessionType,
                    const QString& display, const QString& waylandDisplay)
{
    if (hasPart(currentDesktop, QLatin1String("GNOME")) ||
        hasPart(currentDesktop, QLatin1String("Unity")))
        return Desktop::Gnome;
    if (hasPart(currentDesktop, QLatin1String("KDE")))
        return Desktop::Kde;
    const bool wayland = sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0 ||
                         (sessionType.isEmpty() && !waylandDisplay.isEmpty());
    // Another Wayland compositor: the X server under it does not move the pointer.
    if (wayland || display.isEmpty())
        return Desktop::Other;
    return Desktop::PlainX11;
}

Desktop currentDesktop()
{
    return desktopFrom(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                       qEnvironmentVariable("XDG_SESSION_TYPE"), qEnvironmentVariable("DISPLAY"),
                       qEnvironmentVariable("WAYLAND_DISPLAY"));
}

std::optional<QString> runTool(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

std::unique_ptr<SystemPointer> createDesktopPointer(Desktop desktop, ToolRunner run)
{
    return std::make_unique<DesktopPointer>(desktop, std::move(run));
}

std::unique_ptr<SystemPointer> createSystemPointer()
{
    return createDesktopPointer(currentDesktop(), runTool);
}

} // namespace r8
