#include "device_check.h"
#include "hid_thread.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Every ./modules/ path resolves beside the program, wherever it was started from.
    const QString programPath = QCoreApplication::applicationFilePath();
    QDir::setCurrent(programPath.left(programPath.lastIndexOf(QLatin1Char('/'))));

    Hid_Thread hid;
    return r8::runDeviceCheck(hid) ? 0 : 1;
}
