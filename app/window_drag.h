#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace r8 {

// Whether the program may place its own windows: on X11 it may; on Wayland only the compositor
// moves a window, and only during a press of the pointer that it is told about.
bool programPlacesWindows();

// Moves the frameless window for the scene's drags on a free spot. Where the program places its
// windows, each step of a drag moves the window by that step. Where it cannot, the first step
// of a press hands the drag to the compositor, which moves the window with the pointer until
// the button is released; the later steps of that press change nothing. Watches the widget that
// receives the scene's presses (a new press is a new drag).
class WindowDrag : public QObject {
    Q_OBJECT
public:
    WindowDrag(QWidget* window, bool programPlaces, QObject* parent = nullptr);
    void moveBy(QPoint step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool programPlaces_;
    bool handedOver_ = false;
};

} // namespace r8
