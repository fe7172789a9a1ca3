// The yardstick for the start-up, memory and idle figures: a bare Qt Quick window (a
// QQuickWidget showing one rectangle), built the way the program builds its own window.
#include <QApplication>
#include <QQuickWidget>
#include <QUrl>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QQuickWidget view;
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/bare.qml")));
    view.resize(1000, 600);
    view.show();
    return app.exec();
}
