#pragma once

#include <QObject>
#include <QUrl>

class QIcon;
class QWidget;
class myQQuickView;
class Hid_Thread;
namespace r8 {
class WindowDrag;
}

// Lets the scene move, close and lock the frameless window it covers (`ui_Ctl` in the scene),
// and sets the main window up once: flags, translucency, the scene host and the title.
class Ui_Controler : public QObject {
    Q_OBJECT
public:
    QWidget* window = nullptr;
    myQQuickView* view = nullptr;
    r8::WindowDrag* drag = nullptr;

    void setupWindow(QWidget* w, Hid_Thread* hid,
                     const QUrl& scene = QUrl(QStringLiteral("qrc:/modules/qml/main.qml")));
    // setupWindow in two steps: the window and its view with the scene's first frame on it
    // (sized to it), then the scene itself.
    void prepareWindow(QWidget* w, Hid_Thread* hid, const QUrl& scene);
    void loadScene(const QUrl& scene);
    void applyWindowTitle(QWidget* w);
    // The program's icon, painted at build time into modules/icon; the desktop theme's
    // icon when those pictures are missing.
    static QIcon programIcon();
    static constexpr int kLargestWindowIcon = 128;
    // Chooses Qt Quick's raster renderer; takes effect only before the first Qt Quick window.
    static void useRasterRenderer();

public slots:
    void onMinimize();
    // Minimises the window to the taskbar (onMinimize closes it, as the scene's power button).
    void onIconify();
    void onXChanged(int x);
    void onYChanged(int y);
    void setBusy(int busyTime);
    void setBusy() { setBusy(0); }
};
