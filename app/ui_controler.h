#pragma once

#include <QObject>
#include <QUrl>

class QWidget;
class myQQuickView;
class Hid_Thread;

// Lets the scene move, close and lock the frameless window it covers (`ui_Ctl` in the scene),
// and sets the main window up once: flags, translucency, the scene host and the title.
class Ui_Controler : public QObject {
    Q_OBJECT
public:
    QWidget* window = nullptr;
    myQQuickView* view = nullptr;

    void setupWindow(QWidget* w, Hid_Thread* hid,
                     const QUrl& scene = QUrl(QStringLiteral("qrc:/modules/qml/main.qml")));
    void applyWindowTitle(QWidget* w);
    // Chooses Qt Quick's raster renderer; takes effect only before the first Qt Quick window.
    static void useRasterRenderer();

public slots:
    void onMinimize();
    void onXChanged(int x);
    void onYChanged(int y);
    void setBusy(int busyTime);
    void setBusy() { setBusy(0); }
};
