#include "ui_controler.h"

#include "apconfig.h"
#include "data_locations.h"
#include "hid_thread.h"
#include "myqquickview.h"
#include "scene_engine.h"
#include "scene_root.h"
#include "window_drag.h"

#include <QDir>
#include <QIcon>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QWidget>

void Ui_Controler::setupWindow(QWidget* w, Hid_Thread* hid, const QUrl& scene)
{
    prepareWindow(w, hid, scene);
    loadScene(scene);
}

void Ui_Controler::prepareWindow(QWidget* w, Hid_Thread* hid, const QUrl& scene)
{
    window = w;
    if (w->objectName().isEmpty()) {
        w->setObjectName(QStringLiteral("Widget"));
    }
    w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    w->setWindowOpacity(1.0);
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setStyleSheet(QStringLiteral("background:transparent;"));

    useRasterRenderer();
    view = new myQQuickView(w);
    view->setObjectName(QStringLiteral("ui_View"));
    view->setHidThread(hid);
    view->setClearColor(Qt::transparent);
    view->setAttribute(Qt::WA_AlwaysStackOnTop);
    view->setResizeMode(QQuickWidget::SizeViewToRootObject);
    drag = new r8::WindowDrag(w, r8::programPlacesWindows(), w);
    view->installEventFilter(drag);
    // Published before the scene loads, so its first bindings already see them.
    QQmlContext* context = view->rootContext();
    context->setContextProperty(QStringLiteral("ui_View"), view);
    context->setContextProperty(QStringLiteral("hid"), hid);
    context->setContextProperty(QStringLiteral("ui_Ctl"), this);
    r8::prepareSceneEngine(*view->engine());
    view->showFirstFrame(scene);
    w->resize(view->size());
    view->prompts().setDialogParent(nullptr);
    applyWindowTitle(w);
}

void Ui_Controler::loadScene(const QUrl& scene)
{
    view->setSource(scene);
    window->resize(view->size());
}

QIcon Ui_Controler::programIcon()
{
    QIcon icon;
    const QDir dir(r8::DataLocations::defaultModulesDir() + QStringLiteral("/icon"));
    for (const QString& size : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = dir.filePath(size + QStringLiteral("/apps/r8config.png"));
        // The window's icon goes to the window manager as pixels of every size it holds, and the
        // window keeps them all: a 256-pixel one alone holds about 1 MB between the two. Task
        // bars and switchers draw window icons at 128 pixels or less (and take the desktop
        // file's icon where the program is installed).
        if (size.section(QLatin1Char('x'), 0, 0).toInt() <= kLargestWindowIcon &&
            QFile::exists(file)) {
            icon.addFile(file);
        }
    }
    return icon.isNull() ? QIcon::fromTheme(QStringLiteral("r8config")) : icon;
}

// The scene is flat pictures and text. Qt Quick's raster renderer draws it as Qt Quick 1 did,
// repainting only what changed, with no OpenGL context (on a machine without a GPU a software
// OpenGL one, which costs start-up time, memory and a full redraw per frame).
void Ui_Controler::useRasterRenderer()
{
    // graphicsApi() keeps reporting the platform's default; the backend name tells the choice.
    if (QQuickWindow::sceneGraphBackend() != QLatin1String("software")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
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

void Ui_Controler::onIconify()
{
    if (window) {
        window->showMinimized();
    }
}

void Ui_Controler::onXChanged(int x)
{
    if (window && drag) {
        drag->moveBy({x, 0});
    }
}

void Ui_Controler::onYChanged(int y)
{
    if (window && drag) {
        drag->moveBy({0, y});
    }
}

void Ui_Controler::setBusy(int busyTime)
{
    if (view) {
        r8::callSceneDirect(view->rootObject(), "setProtectUI", {busyTime});
    }
}
