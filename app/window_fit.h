#pragma once

#include <QRect>
#include <QSize>

class QWidget;
class QQuickWidget;

namespace r8 {

// The scale at which a scene of `scene` size fits into `available` (the screen's area without
// panels, in the same device-independent pixels), keeping its aspect ratio: 1 when it fits,
// less when it does not, never more.
qreal fitScale(QSize scene, QRect available);

// Where a window of `size` goes: its place kept when wholly inside `available`, otherwise
// moved inside it (centred when it is new, that is, `place` is not valid).
QRect placeInside(QRect place, QSize size, QRect available);

// Scales the view's scene (a root item of fixed size, and the window's first frame) to fit the
// window's screen and sizes and places the window; again whenever the window moves to another
// screen or the screen's area changes.
class WindowFit {
public:
    WindowFit(QWidget* window, QQuickWidget* view, QSize sceneSize);
    void apply();
    qreal scale() const { return scale_; }

private:
    void follow();

    QWidget* window_;
    QQuickWidget* view_;
    QSize sceneSize_;
    qreal scale_ = 1.0;
    bool placed_ = false;
    bool following_ = false;
};

} // namespace r8
