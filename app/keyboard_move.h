#pragma once

#include <QObject>

class QWidget;

namespace r8 {

// Moves the frameless window by keyboard as a window manager moves a framed one: Alt+F7 starts
// moving, the arrow keys move by 10 pixels (1 with Shift), Return or Escape ends. While
// moving, the keys go to no control of the scene. Installed on the widget that has the focus.
class KeyboardMove : public QObject {
    Q_OBJECT
public:
    explicit KeyboardMove(QWidget* window, QObject* parent = nullptr);
    bool isMoving() const { return moving; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window;
    bool moving = false;
};

} // namespace r8
