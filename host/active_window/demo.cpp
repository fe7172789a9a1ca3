// Prints the active application at each switch: r8-active-window [x11|wlroots|kwin|gnome]
#include "active_window_source.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString choice = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::unique_ptr<r8::ActiveWindowSource> source;
    for (auto b : {r8::DesktopBackend::X11, r8::DesktopBackend::Wlroots, r8::DesktopBackend::KWin,
                   r8::DesktopBackend::Gnome}) {
        if (choice == r8::backendName(b))
            source = r8::ActiveWindowSource::create(b);
    }
    if (!source)
        source = r8::ActiveWindowSource::forDesktop();

    QTextStream out(stdout);
    QObject::connect(source.get(), &r8::ActiveWindowSource::activeChanged,
                     [&out](const r8::ActiveApp& a) { out << a.describe() << Qt::endl; });
    QObject::connect(source.get(), &r8::ActiveWindowSource::stateChanged,
                     [&out](r8::ActiveWindowSource::State, const QString& text) {
                         out << "status: " << text << Qt::endl;
                     });
    QObject::connect(source.get(), &r8::ActiveWindowSource::desktopGone, &app,
                     [] { QCoreApplication::exit(2); });
    out << "backend: " << r8::backendName(source->backend()) << Qt::endl;
    if (!source->start()) {
        out << "status: " << source->statusText() << Qt::endl;
        return 1;
    }
    return app.exec();
}
