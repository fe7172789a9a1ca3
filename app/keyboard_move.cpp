/*
 * Implements the keyboard move as an event filter with one flag. Alt+F7 sets it, the arrows then
 * shift the window, and focus loss, a mouse press, Return, Enter or Escape clear it.
 */
#include "keyboard_move.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

r8::KeyboardMove::KeyboardMove(QWidget* window, bool programPlaces, QObject* parent)
    : QObject(parent), window(window), programPlaces(programPlaces)
{
}

bool r8::KeyboardMove::eventFilter(QObject* watched, QEvent* event)
{
    // Losing focus or a click ends a move, and the event still passes on to its target.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::MouseButtonPress) {
        moving = false;
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (!moving) {
        if (programPlaces && event->type() == QEvent::KeyPress && key->key() == Qt::Key_F7 &&
            key->modifiers().testFlag(Qt::AltModifier)) {
            moving = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    // Releases are swallowed too while moving, so no control sees only the release of a key
    // stroke.
    if (event->type() == QEvent::KeyRelease) {
        return true;
    }
    // Shift+Left moves by (-1, 0), and Left alone moves by (-10, 0).
    const int step = key->modifiers().testFlag(Qt::ShiftModifier) ? 1 : 10;
    QPoint by;
    switch (key->key()) {
    case Qt::Key_Left:
        by = {-step, 0};
        break;
    case Qt::Key_Right:
        by = {step, 0};
        break;
    case Qt::Key_Up:
        by = {0, -step};
        break;
    case Qt::Key_Down:
        by = {0, step};
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        moving = false;
        return true;
    default:
        // Any other key is swallowed without moving while the move lasts.
        return true;
    }
    window->move(window->pos() + by);
    return true;
}
