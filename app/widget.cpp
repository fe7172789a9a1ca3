#include "widget.h"

#include "access_message.h"
#include "data_locations.h"
#include "device_change_watch.h"
#include "device_check.h"
#include "first_frame.h"
#include "keyboard_move.h"
#include "link_flags.h"
#include "myqquickview.h"
#include "scene_root.h"
#include "single_instance.h"
#include "ui_controler.h"
#include "window_drag.h"
#include "window_fit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMetaProperty>
#include <QQuickItem>

#include <utility>

Widget::Widget(QWidget* parent) : Widget(WidgetSetup{}, parent) {}

Widget::Widget(const WidgetSetup& setup, QWidget* parent) : QWidget(parent), boxes(setup.prompts)
{
    hidThread.owner = this;
    controller = new Ui_Controler;
    if (setup.firstFrameFirst) {
        controller->prepareWindow(this, &hidThread, setup.scene);
        heldScene = setup.scene;
        if (!view()->firstFrame() || !view()->firstFrame()->item()) {
            buildHeldScene(); // nothing to show first
        }
    } else {
        controller->setupWindow(this, &hidThread, setup.scene);
    }
    // The scene's boxes are answered like the window's own.
    if (boxes && view()) {
        view()->prompts().setStandIn(boxes);
    }
    hidThread.connection().notDetected = [this](const QString& name, const QString& path,
                                                Supervision::OpenProblem problem) {
        deviceNotDetected(name, path, problem);
    };
    if (view()) {
        fit = std::make_unique<r8::WindowFit>(this, view(), view()->size());
        fit->apply();
        keyboardMove = new r8::KeyboardMove(this, r8::programPlacesWindows(), this);
        // Whichever of the two has the keyboard focus.
        view()->installEventFilter(keyboardMove);
        installEventFilter(keyboardMove);
    }
    checkTimer.setInterval(checkDelayMs);
    checkTimer.setSingleShot(true);
    connect(&checkTimer, &QTimer::timeout, this, &Widget::checkDevice);
}

Widget::~Widget()
{
    hidThread.transport().waitForPendingWrite();
    hidThread.connection().stopWatch();
    // The scene goes before the device worker it calls into.
    delete controller->view;
    controller->view = nullptr;
    controller->window = nullptr;
    controller->deleteLater();
}

myQQuickView* Widget::view() const
{
    return controller ? controller->view : nullptr;
}

void Widget::checkDevice()
{
    r8::runDeviceCheck(hidThread, r8::kDevInfoResource,
                       r8::DataLocations::current().apConfigPath());
    if (view()) {
        view()->syncFW();
    }
    followPresence();
}

void Widget::checkDeviceOnceShown(std::function<void()> afterCheck)
{
    afterFirstCheck = std::move(afterCheck);
    QObject* root = view() ? view()->rootObject() : nullptr;
    const int index = root ? root->metaObject()->indexOfProperty("firstFrameShown") : -1;
    const QMetaProperty shown = root ? root->metaObject()->property(index) : QMetaProperty();
    if (index < 0 || shown.read(root).toBool()) {
        firstCheck();
        return;
    }
    // Queued: the check runs from the event loop after that frame, and a box it shows opens
    // outside the scene's own handlers.
    firstCheckWatch = connect(root, shown.notifySignal(), this,
                              metaObject()->method(metaObject()->indexOfSlot("firstCheck()")),
                              Qt::QueuedConnection);
}

void Widget::openWithFirstFrame(std::function<void()> sceneBuilt, int latestMs)
{
    r8::FirstFrame* frame = view() ? view()->firstFrame() : nullptr;
    auto build = [this, sceneBuilt = std::move(sceneBuilt)] {
        buildHeldScene();
        sceneBuilt();
    };
    // Mapped at once: the window is there while the pictures decode, and shows the first frame
    // when they are in.
    showNormal();
    if (frame) {
        frame->whenOnScreen(std::move(build), latestMs);
    } else {
        build();
    }
}

void Widget::buildHeldScene()
{
    if (heldScene.isEmpty()) {
        return;
    }
    controller->loadScene(std::exchange(heldScene, {}));
    if (fit) {
        fit->apply(); // the scene is scaled as its first frame was
    }
}

void Widget::firstCheck()
{
    disconnect(firstCheckWatch);
    if (!afterFirstCheck) {
        return; // done already
    }
    checkDevice();
    // Decoding the icon's sizes takes a few milliseconds the first frame need not wait for.
    setWindowIcon(Ui_Controler::programIcon());
    std::exchange(afterFirstCheck, {})();
}

void Widget::followPresence()
{
    const bool connected = r8::isConnected.load();
    const auto change =
        presence.checked(connected, view() ? view()->profileStore().changeCount() : 0);
    if (!view()) {
        return;
    }
    view()->showDeviceState(connected);
    if (connected) {
        problemShown.clear();
    }
    if (change == r8::DevicePresence::Change::Returned) {
        view()->mouseReturned(presence.hasUnsentChanges());
        presence.changesSent();
    }
}

void Widget::watchDeviceChanges(r8::DeviceChangeWatch& watch)
{
    connect(&watch, &r8::DeviceChangeWatch::deviceChanged, this, &Widget::deviceChanged);
}

r8::UserPrompts& Widget::prompts()
{
    return boxes ? *boxes : view()->prompts();
}

// The window stays: the scene shows that the mouse is not connected, and the next device
// change checks again. A mouse that is there but could not be opened (no access, or held by
// another program) gets the reason and the remedy in a box, once for each node.
void Widget::deviceNotDetected(const QString& name, const QString& path,
                               Supervision::OpenProblem problem)
{
    if (path.isEmpty() || problem == Supervision::OpenProblem::None || path == problemShown) {
        return;
    }
    problemShown = path;
    prompts().warning(windowTitle(), r8::notDetectedText(name, path, problem));
}

void Widget::showNotice(const QString& text)
{
    if (text == r8::kRaiseNotice) {
        raiseAndFocus();
        return;
    }
    prompts().warning(windowTitle(), text);
}

void Widget::raiseAndFocus()
{
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
    if (view()) {
        view()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void Widget::closeEvent(QCloseEvent* event)
{
    if (view() && r8::askSceneDirect(view()->rootObject(), "hasUnsavedChanges")) {
        event->ignore();
        r8::callSceneQueued(view()->rootObject(), "requestClose");
        return;
    }
    if (view()) {
        r8::askSceneDirect(view()->rootObject(), "keepSettings"); // its answer does not matter
    }
    QWidget::closeEvent(event);
}

void Widget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (fit) {
        fit->apply(); // the screen the window really went to
    }
}

void Widget::startUI()
{
    view()->initUI();
    QCoreApplication::postEvent(this, new UserEvent(UserEvent::startSceneTag));
}

void Widget::customEvent(QEvent* event)
{
    if (event->type() == QEvent::User &&
        static_cast<UserEvent*>(event)->tag == UserEvent::startSceneTag) {
        view()->runUI();
    }
}
