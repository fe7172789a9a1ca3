// The yardstick for the start-up, memory and idle figures: a bare Qt Quick window (a
// QQuickWidget showing one rectangle), built the way the program builds its own window: on Qt
// Quick's raster renderer, without an OpenGL context.
#include <QApplication>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUrl>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWidget view;
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/bare.qml")));
    view.resize(1000, 600);
    view.show();
    return app.exec();
}
