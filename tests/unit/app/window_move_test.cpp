// Moving the frameless window by keyboard (Alt+F7, arrows) and by the scene's drags, where the
// program places its own windows (X11) and where only the compositor does (Wayland): there the
// keys stay with the desktop and the scene, and a drag never moves the window by itself.
#include "keyboard_move.h"
#include "window_drag.h"

#include <QKeyEvent>
#include <QList>
#include <QTest>
#include <QWidget>

// A window that notes the keys that reach it.
class KeyWindow : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

class WindowMoveTest : public QObject {
    Q_OBJECT

private slots:
    void movesOnlyWhereTheProgramPlacesWindows_data()
    {
        QTest::addColumn<bool>("programPlaces");
        QTest::newRow("X11") << true;
        QTest::newRow("Wayland") << false;
    }
    void movesOnlyWhereTheProgramPlacesWindows()
    {
        QFETCH(bool, programPlaces);
        KeyWindow window;
        window.move(100, 200);
        const QPoint start = window.pos();

        r8::KeyboardMove keys(&window, programPlaces);
        window.installEventFilter(&keys);
        QKeyEvent altF7(QEvent::KeyPress, Qt::Key_F7, Qt::AltModifier);
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &altF7);
        QCOMPARE(keys.isMoving(), programPlaces);
        QCoreApplication::sendEvent(&window, &left);
        QCOMPARE(window.pos(), programPlaces ? start + QPoint(-10, 0) : start);
        const QList<int> reached = {Qt::Key_F7, Qt::Key_Left};
        QCOMPARE(window.keys, programPlaces ? QList<int>() : reached);

        window.move(start);
        r8::WindowDrag drag(&window, programPlaces);
        drag.moveBy({7, -30});
        drag.moveBy({0, 0});
        QCOMPARE(window.pos(), programPlaces ? start + QPoint(7, -30) : start);
    }
};

QTEST_MAIN(WindowMoveTest)
#include "window_move_test.moc"
