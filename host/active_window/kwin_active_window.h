#pragma once

#include "active_window_source.h"

#include <QDBusContext>

#include <memory>

class QDBusServiceWatcher;
class QTemporaryFile;

namespace r8 {

// KDE Plasma: KWin tells no other program which window is active, but runs scripts. A small
// script loaded over D-Bus (org.kde.KWin /Scripting) calls back this object on the session bus
// at each activation (workspace.windowActivated on Plasma 6, clientActivated on Plasma 5).
class KWinActiveWindow : public ActiveWindowSource, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.r8config.ActiveWindow")
public:
    static constexpr const char* kwinService = "org.kde.KWin";
    static constexpr const char* objectPath = "/org/r8config/ActiveWindow";
    static constexpr const char* interfaceName = "org.r8config.ActiveWindow";

    explicit KWinActiveWindow(QObject* parent = nullptr);
    ~KWinActiveWindow() override;

    bool start() override;
    void stop() override;

    // The script KWin runs; it reports to `service` (a bus name) at objectPath.
    static QString scriptText(const QString& service);

public slots:
    // Called by the script; an empty identity means no window is active.
    Q_SCRIPTABLE void windowActivated(const QString& resourceName, const QString& resourceClass,
                                      const QString& desktopFileName, const QString& caption);

private:
    bool fail(const QString& why);
    void release();
    void kwinGone();

    std::unique_ptr<QTemporaryFile> script_;
    QDBusServiceWatcher* watcher_ = nullptr;
    QString pluginName_;
    QString kwinOwner_;
    bool registered_ = false;
};

} // namespace r8
