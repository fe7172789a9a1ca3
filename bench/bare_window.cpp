// The yardstick for the start-up, memory and idle figures: a bare Qt Quick window (a
// QQuickWidget showing one rectangle), built the way the program builds its own window: on Qt
// Quick's raster renderer, without an OpenGL context. Built a second time with one line of text
// (BARE_SCENE), as a reference beside the yardstick.
#include <QApplication>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUrl>

#ifndef BARE_SCENE
#define BARE_SCENE "qrc:/bare.qml"
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWidget view;
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral(BARE_SCENE)));
    view.resize(1000, 600);
    view.show();
    return app.exec();
}
