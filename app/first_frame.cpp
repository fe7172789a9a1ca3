#include "first_frame.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTimer>

#include <utility>

namespace r8 {

FirstFrame::FirstFrame(QQuickWidget& view, const QUrl& scene, const QList<QUrl>& pictures)
    : view_(view)
{
    QList<QUrl> sources;
    for (const QUrl& url : pictures) {
        // A missing picture is the scene's to report, once, when it asks for it.
        const bool missing = url.isLocalFile() && !QFileInfo::exists(url.toLocalFile());
        sources << (missing ? QUrl() : url);
    }
    QQmlComponent component(view.engine(), scene.resolved(QUrl(QStringLiteral("FirstFrame.qml"))));
    if (component.isReady()) {
        item_.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("sourceBackground"), sources.value(0)},
             {QStringLiteral("sourceFrameBackground"), sources.value(1)}},
            view.rootContext())));
    }
    if (!item_) {
        return; // the scene then comes without a first frame of its own
    }
    sources.removeAll(QUrl());
    asked_ = sources;
    item_->setParentItem(view.quickWindow()->contentItem());
}

bool FirstFrame::picturesIn() const
{
    return !item_ || item_->property("picturesIn").toBool();
}

FirstFrame::~FirstFrame() = default;

void FirstFrame::whenOnScreen(std::function<void()> onScreen, int latestMs)
{
    onScreen_ = std::move(onScreen);
    if (!item_) {
        finish();
        return;
    }
    QTimer::singleShot(latestMs, this, &FirstFrame::finish);
    rendered_ = connect(
        view_.quickWindow(), &QQuickWindow::afterRendering, this,
        [this] {
            if (!picturesIn()) {
                return; // a frame of nothing yet
            }
            disconnect(rendered_);
            // Rendered, not yet shown: the view paints the frame into the window when the
            // window's update request comes, which may be after the event loop has gone idle.
            view_.installEventFilter(this);
        },
        Qt::DirectConnection);
}

bool FirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &view_ && event->type() == QEvent::Paint) {
        view_.removeEventFilter(this);
        // The window hands what was painted to the display (X11 and Wayland alike flush their
        // requests) before the event loop next waits.
        idle_ = connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] {
                disconnect(idle_);
                QMetaObject::invokeMethod(this, &FirstFrame::finish, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }
    return QObject::eventFilter(watched, event);
}

void FirstFrame::finish()
{
    disconnect(rendered_);
    disconnect(idle_);
    view_.removeEventFilter(this);
    if (const auto done = std::exchange(onScreen_, {})) {
        done();
    }
}

} // namespace r8
