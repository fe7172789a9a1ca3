#include "data_locations.h"
#include "device_change_watch.h"
#include "input_capture.h"
#include "link_flags.h"
#include "myqquickview.h"
#include "notice_server.h"
#include "qt_user_prompts.h"
#include "widget.h"
#include "wire_trace.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QSettings>

namespace {
const QString demoNotice = QStringLiteral("===== Demo Mode =====");
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Before the working folder changes, so a relative R8_TRACE names a file where the user is.
    if (!WireTrace::instance().startFromEnvironment()) {
        qWarning().noquote() << "cannot write the trace file" << qEnvironmentVariable("R8_TRACE");
    }
    // Every ./modules/ path resolves to the shipped data, wherever the program was started from;
    // the files the user changes are where the data locations say.
    const QString programPath = QCoreApplication::applicationFilePath();
    const auto locations =
        r8::DataLocations::forProgram(programPath.left(programPath.lastIndexOf(QLatin1Char('/'))));
    QDir::setCurrent(locations.workingDir());
    if (const QString problem = locations.prepare(); !problem.isEmpty()) {
        const QSettings defaults(locations.shippedDir() + QStringLiteral("/setting/apConfigD.bin"),
                                 QSettings::IniFormat);
        r8::QtUserPrompts().warning(defaults.value(QStringLiteral("common/name")).toString(),
                                    problem);
        return 1;
    }
    r8::DataLocations::setCurrent(locations);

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
