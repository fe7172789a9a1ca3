#include "ui_controler.h"

#include "apconfig.h"
#include "data_locations.h"
#include "hid_thread.h"
#include "myqquickview.h"
#include "scene_root.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QUrl>
#include <QWidget>

void Ui_Controler::setupWindow(QWidget* w, Hid_Thread* hid, const QUrl& scene)
{
    window = w;
    if (w->objectName().isEmpty()) {
        w->setObjectName(QStringLiteral("Widget"));
    }
    w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    w->setWindowOpacity(1.0);
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setStyleSheet(QStringLiteral("background:transparent;"));

    view = new myQQuickView(w);
    view->setObjectName(QStringLiteral("ui_View"));
    view->setHidThread(hid);
    view->setClearColor(Qt::transparent);
    view->setAttribute(Qt::WA_AlwaysStackOnTop);
    view->setResizeMode(QQuickWidget::SizeViewToRootObject);
    // Published before the scene loads, so its first bindings already see them.
    QQmlContext* context = view->rootContext();
    context->setContextProperty(QStringLiteral("ui_View"), view);
    context->setContextProperty(QStringLiteral("hid"), hid);
    context->setContextProperty(QStringLiteral("ui_Ctl"), this);
    view->setSource(scene);
    w->resize(view->size());
    view->prompts().setDialogParent(nullptr);
    applyWindowTitle(w);
}

void Ui_Controler::applyWindowTitle(QWidget* w)
{
    w->setWindowTitle(r8::ApConfig::readWindowTitle(r8::DataLocations::current().userDir()));
}

void Ui_Controler::onMinimize()
{
    if (window) {
        window->close();
    }
}

void Ui_Controler::onXChanged(int x)
{
    if (window) {
        window->move(window->x() + x, window->y());
    }
}

void Ui_Controler::onYChanged(int y)
{
    if (window) {
        window->move(window->x(), window->y() + y);
    }
}

void Ui_Controler::setBusy(int busyTime)
{
    if (view) {
        r8::callSceneDirect(view->rootObject(), "setProtectUI", {busyTime});
    }
}
