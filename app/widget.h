#pragma once

#include "hid_thread.h"

#include <QEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class Ui_Controler;
class myQQuickView;
namespace r8 {
class DeviceChangeWatch;
class UserPrompts;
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
};

// The main window: frameless and translucent, covered by the scene. It owns the device
// worker and re-runs the device check 2048 ms after the last device change of a burst.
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
    // Restarts the check timer: a burst of device changes gives one check after the last.
    void deviceChanged() { checkTimer.start(); }
    // The system's device changes (kernel uevents, WM_DEVICECHANGE) restart the check timer.
    void watchDeviceChanges(r8::DeviceChangeWatch& watch);
    // Shows a notice in a warning box with the window's title as caption.
    void showNotice(const QString& text);

public slots:
    void checkDevice();

protected:
    void customEvent(QEvent* event) override;

private:
    void deviceNotDetected(const QString& text);
    r8::UserPrompts& prompts();

    r8::UserPrompts* boxes = nullptr;
};
