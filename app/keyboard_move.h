#pragma once

#include <QObject>

class QWidget;

namespace r8 {

// Moves the frameless window by keyboard as a window manager moves a framed one: Alt+F7 starts
// moving, the arrow keys move by 10 pixels (1 with Shift), Return or Escape ends. While
// moving, the keys go to no control of the scene. Installed on the widget that has the focus.
// Where the program cannot place its windows (Wayland), it never starts: Alt+F7 and the arrows
// are left to the desktop and the scene.
class KeyboardMove : public QObject {
    Q_OBJECT
public:
    KeyboardMove(QWidget* window, bool programPlaces, QObject* parent = nullptr);
    bool isMoving() const { return moving; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window;
    bool programPlaces;
    bool moving = false;
};

} // namespace r8
