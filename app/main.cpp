#include "device_change_watch.h"
#include "input_capture.h"
#include "link_flags.h"
#include "myqquickview.h"
#include "notice_server.h"
#include "widget.h"

#include <QApplication>
#include <QDir>

namespace {
const QString demoNotice = QStringLiteral("===== Demo Mode =====");
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Every ./modules/ path resolves beside the program, wherever it was started from.
    const QString programPath = QCoreApplication::applicationFilePath();
    QDir::setCurrent(programPath.left(programPath.lastIndexOf(QLatin1Char('/'))));

    auto* window = new Widget;

    r8::InputCapture capture;
    capture.setKeyboardCallback(
        [window](bool isDown, int usbCode) { window->view()->detectKeyboard(isDown, usbCode); });
    capture.setMouseCallback([window](bool isDown, int code, int x, int y) {
        window->view()->detectMouse(isDown, code, x, y);
    });
    capture.install();

    r8::NoticeServer notices;
    notices.setHandler([window](const QString& text) { window->showNotice(text); });
    notices.listen(window->windowTitle());

    r8::DeviceChangeWatch deviceChanges;
    window->watchDeviceChanges(deviceChanges);
    deviceChanges.start();

    window->checkDevice();
    if (r8::isConnected.load()) {
        window->showNormal();
        window->startUI();
        if (r8::isDemoMode.load()) {
            r8::sendNotice(window->windowTitle(), demoNotice);
        }
    }

    const int result = app.exec();
    capture.remove();
    delete window;
    return result;
}
