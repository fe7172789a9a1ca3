#include "window_drag.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

bool r8::programPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

r8::WindowDrag::WindowDrag(QWidget* window, bool programPlaces, QObject* parent)
    : QObject(parent), window_(window), programPlaces_(programPlaces)
{
}

void r8::WindowDrag::moveBy(QPoint step)
{
    if (!window_ || step.isNull()) {
        return;
    }
    if (programPlaces_) {
        window_->move(window_->pos() + step);
        return;
    }
    // The press is still held while the scene reports its first step, so the compositor
    // accepts it as the start of a move.
    if (!handedOver_) {
        QWindow* handle = window_->windowHandle();
        handedOver_ = handle && handle->startSystemMove();
    }
}

bool r8::WindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        handedOver_ = false;
    }
    return QObject::eventFilter(watched, event);
}
