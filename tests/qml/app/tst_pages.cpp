// Qt Quick Test runner for the mouse pages. Each tst_*.qml file here gets a fresh temporary copy
// of the program's folder (made the current directory), a freshly plugged simulated R8 and the
// real main window, whose scene host is published to the test as `ui_View` after a successful
// device check; `backend` reaches the simulated mouse, the boxes and the folder.
#include "page_backend.h"
#include "scene_engine.h"
#include "shell_fixture.h"
#include "ui_controler.h"

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

class PageTestSetup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // The previous file's window and folder go first: the folder restores the directory.
        shell_.reset();
        folder_.reset();
        folder_ = std::make_unique<shell::ProgramFolder>();
        if (!folder_->ok) {
            qFatal("cannot prepare the program folder");
        }
        fixture::resetLink();
        r8sim::attach(r8sim::Device::Mouse);
        shell_ = std::make_unique<shell::Shell>();
        shell_->window->checkDevice();
        if (!r8::isConnected.load()) {
            qFatal("the simulated mouse did not answer the device check");
        }
        r8sim::clearCommands();

        r8::prepareSceneEngine(*engine);
        QQmlContext* context = engine->rootContext();
        context->setContextProperty(QStringLiteral("ui_View"), shell_->view());
        context->setContextProperty(QStringLiteral("ui_Ctl"), shell_->window->controller);
        context->setContextProperty(QStringLiteral("hid"), &shell_->window->hidThread);
        context->setContextProperty(
            QStringLiteral("backend"),
            new PageBackend(shell_->prompts, folder_->path(QString()), engine));
    }

    void cleanupTestCase()
    {
        shell_.reset();
        folder_.reset();
    }

private:
    std::unique_ptr<shell::ProgramFolder> folder_;
    std::unique_ptr<shell::Shell> shell_;
};

int main(int argc, char** argv)
{
    // The scene host is a widget, so the test runs in a widget application.
    QApplication app(argc, argv);
    // The test's own window and the scene host draw as the program does.
    Ui_Controler::useRasterRenderer();
    PageTestSetup setup;
    return quick_test_main_with_setup(argc, argv, "tst_pages", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_pages.moc"
