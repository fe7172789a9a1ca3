#include "apconfig.h"
#include "data_locations.h"
#include "device_change_watch.h"
#include "input_capture.h"
#include "link_flags.h"
#include "memory_tuning.h"
#include "myqquickview.h"
#include "notice_server.h"
#include "qt_user_prompts.h"
#include "single_instance.h"
#include "widget.h"
#include "wire_trace.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QSettings>

#include <cstdio>
#include <cstring>

namespace {
const QString demoNotice = QStringLiteral("===== Demo Mode =====");

const char* const helpText =
    "Usage: r8config [OPTIONS]\n"
    "Opens the configuration utility of the R8 gaming mouse: its keys, DPI stages, report\n"
    "rate, lighting, macros, press-gun presets and ten profiles.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help and end.\n"
    "  -V, --version  Show the version and end.\n"
    "\n"
    "The window opens only when an R8 answers. r8ctl(1) sets the mouse from a shell.\n";

// Answers --help and --version before the application object exists, so they need no display.
// Returns -1 when the window is to open.
int answerWithoutWindow(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(helpText, stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        }
        if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-V") == 0) {
            std::printf("r8config %s\n", R8_VERSION);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        }
    }
    return -1;
}
} // namespace

int main(int argc, char* argv[])
{
    if (const int answered = answerWithoutWindow(argc, argv); answered >= 0)
        return answered;
    r8::returnLargeBuffersToTheSystem();
    r8::shareOneHeapAmongThreads();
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
    // A second start brings the running window to the front instead of opening another.
    if (r8::raiseRunningInstance(r8::ApConfig::readWindowTitle(locations.userDir()))) {
        return 0;
    }

    // The scene is built once the window shows its first frame (see openWithFirstFrame).
    auto* window = new Widget(WidgetSetup{.firstFrameFirst = true});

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

    // The window opens with or without the mouse; without it the scene says so. It shows its
    // background at once, and the scene is built behind it. The first device check waits on
    // the mouse (its ready periods, about 100 ms): it runs once the scene has shown its first
    // frame and asks for its pages, which read the mouse.
    window->openWithFirstFrame([window] {
        window->checkDeviceOnceShown([window] {
            if (r8::isDemoMode.load()) {
                r8::sendNotice(window->windowTitle(), demoNotice);
            }
        });
        window->startUI();
    });

    const int result = app.exec();
    capture.remove();
    delete window;
    return result;
}
