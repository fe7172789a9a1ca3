#include "window_fit.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

qreal r8::fitScale(QSize scene, QRect available)
{
    if (scene.isEmpty() || available.isEmpty()) {
        return 1.0;
    }
    const qreal s = std::min({1.0, qreal(available.width()) / scene.width(),
                              qreal(available.height()) / scene.height()});
    // Thousandths, rounded down so the scaled scene still fits (the small margin absorbs the
    // binary form of values such as 0.64).
    return std::floor(s * 1000.0 + 1e-6) / 1000.0;
}

QRect r8::placeInside(QRect place, QSize size, QRect available)
{
    if (!place.isValid()) {
        QRect centred(QPoint(), size);
        centred.moveCenter(available.center());
        place = centred;
    }
    QRect r(place.topLeft(), size);
    if (available.contains(r)) {
        return r;
    }
    r.moveLeft(std::clamp(r.left(), available.left(),
                          std::max(available.left(), available.right() - size.width() + 1)));
    r.moveTop(std::clamp(r.top(), available.top(),
                         std::max(available.top(), available.bottom() - size.height() + 1)));
    return r;
}

r8::WindowFit::WindowFit(QWidget* window, QQuickWidget* view, QSize sceneSize)
    : window_(window), view_(view), sceneSize_(sceneSize)
{
}

void r8::WindowFit::apply()
{
    QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    follow();
    const QRect available = screen->availableGeometry();
    scale_ = fitScale(sceneSize_, available);
    const QSize size(int(std::floor(sceneSize_.width() * scale_)),
                     int(std::floor(sceneSize_.height() * scale_)));
    // The scene's root and, before the scene is built, the window's first frame.
    for (QQuickItem* item : view_->quickWindow()->contentItem()->childItems()) {
        item->setTransformOrigin(QQuickItem::TopLeft);
        item->setScale(scale_);
    }
    // The view keeps the root's size by itself; once scaled it takes the scaled size.
    view_->resize(size);
    // A fixed size tells the window manager or compositor that the window does not resize:
    // it offers no resizing, and a tiling one (sway, i3) floats it instead of stretching it.
    window_->setFixedSize(size);
    window_->move(placeInside(placed_ ? window_->geometry() : QRect(), size, available).topLeft());
    placed_ = true;
}

void r8::WindowFit::follow()
{
    QWindow* handle = window_->windowHandle();
    if (!handle || following_) {
        return;
    }
    following_ = true;
    QObject::connect(handle, &QWindow::screenChanged, window_, [this] { apply(); });
    for (QScreen* screen : QGuiApplication::screens()) {
        QObject::connect(screen, &QScreen::availableGeometryChanged, window_, [this] { apply(); });
    }
}
