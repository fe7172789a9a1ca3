#include "widget.h"

#include "access_message.h"
#include "data_locations.h"
#include "device_change_watch.h"
#include "device_check.h"
#include "link_flags.h"
#include "myqquickview.h"
#include "ui_controler.h"

#include <QCoreApplication>

Widget::Widget(QWidget* parent) : Widget(WidgetSetup{}, parent) {}

Widget::Widget(const WidgetSetup& setup, QWidget* parent) : QWidget(parent), boxes(setup.prompts)
{
    hidThread.owner = this;
    controller = new Ui_Controler;
    controller->setupWindow(this, &hidThread, setup.scene);
    // The scene's boxes are answered like the window's own.
    if (boxes && view()) {
        view()->prompts().setStandIn(boxes);
    }
    hidThread.connection().notDetected = [this](const QString& name, const QString& path,
                                                Supervision::OpenProblem problem) {
        deviceNotDetected(r8::notDetectedText(name, path, problem));
    };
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
}

void Widget::watchDeviceChanges(r8::DeviceChangeWatch& watch)
{
    connect(&watch, &r8::DeviceChangeWatch::deviceChanged, this, &Widget::deviceChanged);
}

r8::UserPrompts& Widget::prompts()
{
    return boxes ? *boxes : view()->prompts();
}

void Widget::deviceNotDetected(const QString& text)
{
    prompts().warning(windowTitle(), text);
    // Closing the last window ends the program; a window never shown ends it too.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const bool wasVisible = isVisible();
            close();
            if (!wasVisible) {
                QCoreApplication::quit();
            }
        },
        Qt::QueuedConnection);
}

void Widget::showNotice(const QString& text)
{
    prompts().warning(windowTitle(), text);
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
