#pragma once

#include "device_presence.h"
#include "hid_thread.h"

#include <QEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class Ui_Controler;
class myQQuickView;
namespace r8 {
class DeviceChangeWatch;
class KeyboardMove;
class UserPrompts;
class WindowFit;
} // namespace r8

// Asks the main window to start the scene.
class UserEvent : public QEvent {
public:
    static constexpr int startSceneTag = 2177;
    explicit UserEvent(int tag) : QEvent(QEvent::User), tag(tag) {}
    int tag;
};

// What the main window is built from. The program takes the defaults; tests give their own
// prompts (answered without blocking) and a scene of their own.
struct WidgetSetup {
    r8::UserPrompts* prompts = nullptr; // the window's boxes; none: Qt's message boxes
    QUrl scene = QUrl(QStringLiteral("qrc:/modules/qml/main.qml"));
    // The scene is built only by openWithFirstFrame, after the window has shown its first
    // frame (the program's start); otherwise at once.
    bool firstFrameFirst = false;
};

// The main window: frameless and translucent, covered by the scene, scaled to fit its screen.
// It owns the device worker and re-runs the device check 2048 ms after the last device change
// of a burst. It stays open while the mouse comes and goes: the scene shows whether the mouse
// is there, and a mouse that returns is sent the current profile again (or offered the changes
// it missed, see mouse_return.h).
class Widget : public QWidget {
    Q_OBJECT
public:
    static constexpr int checkDelayMs = 2048;

    explicit Widget(QWidget* parent = nullptr);
    explicit Widget(const WidgetSetup& setup, QWidget* parent = nullptr);
    ~Widget() override;

    QTimer checkTimer;
    Ui_Controler* controller = nullptr;
    Hid_Thread hidThread;

    myQQuickView* view() const;
    void startUI();
    // The first device check, held back until the scene has drawn its first frame that shows
    // anything (`firstFrameShown`), so that frame does not wait for the mouse's answers; the
    // window icon is set with it. `afterCheck` runs once that check is done. A scene that does
    // not tell its first frame is checked at once.
    void checkDeviceOnceShown(std::function<void()> afterCheck);
    // Opens the window: it maps at once and shows its first frame (the background layer, see
    // first_frame.h) when the pictures are in. A scene held back (WidgetSetup::firstFrameFirst)
    // is built once that frame is on the screen, or `latestMs` later should it never get
    // there; `sceneBuilt` runs then. The scene shows itself when it runs, over the first frame.
    void openWithFirstFrame(std::function<void()> sceneBuilt, int latestMs = 1000);
    // Restarts the check timer: a burst of device changes gives one check after the last.
    void deviceChanged() { checkTimer.start(); }
    // The system's device changes (kernel uevents, WM_DEVICECHANGE) restart the check timer.
    void watchDeviceChanges(r8::DeviceChangeWatch& watch);
    // Shows a notice in a warning box with the window's title as caption; a second start's
    // request to come to the front raises and focuses the window instead.
    void showNotice(const QString& text);
    void raiseAndFocus();
    const r8::DevicePresence& devicePresence() const { return presence; }

public slots:
    void checkDevice();

private slots:
    void firstCheck();

protected:
    void customEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A close with choices the pages have not applied goes to the scene, which asks first.
    void closeEvent(QCloseEvent* event) override;

private:
    void deviceNotDetected(const QString& name, const QString& path,
                           Supervision::OpenProblem problem);
    // After a check: the scene's state, and what a mouse that returned missed.
    void followPresence();
    r8::UserPrompts& prompts();

    r8::UserPrompts* boxes = nullptr;
    r8::DevicePresence presence;
    QString problemShown; // the node whose access box was shown, so it is shown once
    std::unique_ptr<r8::WindowFit> fit;
    r8::KeyboardMove* keyboardMove = nullptr;
    std::function<void()> afterFirstCheck;
    QMetaObject::Connection firstCheckWatch;
    void buildHeldScene();
    QUrl heldScene; // the scene to build once the first frame is on the screen
};
