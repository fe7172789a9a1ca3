#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class QQuickItem;
class QQuickWidget;

namespace r8 {

// The window's first frame: the scene's background layer (FirstFrame.qml beside the scene) at
// the strength the intro starts from, made on the view's content item before the scene is
// built, so the window shows it at once and the scene is built behind it. Its pictures are
// composed into the layer's one picture on Qt Quick's picture thread; the scene's own request
// for the same layer finds it in the picture cache, as long as this frame holds it.
class FirstFrame : public QObject {
    Q_OBJECT
public:
    // `pictures`: the background and the frame picture (see firstPictureUrls); a file that is
    // not there is left out, for the scene to report.
    FirstFrame(QQuickWidget& view, const QUrl& scene, const QList<QUrl>& pictures);
    ~FirstFrame() override;

    // The frame, of the scene's size, or null when it could not be made.
    QQuickItem* item() const { return item_.get(); }
    // The addresses it asked for.
    const QList<QUrl>& asked() const { return asked_; }
    // Its pictures are in (or failed, or there are none to wait for): it has what it shows.
    bool picturesIn() const;
    // Calls `onScreen` once a frame showing the pictures has been rendered, painted into the
    // window and handed to the display (the event loop went idle after the paint), or
    // `latestMs` after this call should none come. Without a frame, at once.
    void whenOnScreen(std::function<void()> onScreen, int latestMs = 1000);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    QQuickWidget& view_;
    std::unique_ptr<QQuickItem> item_;
    QList<QUrl> asked_;
    std::function<void()> onScreen_;
    QMetaObject::Connection rendered_;
    QMetaObject::Connection idle_;
};

} // namespace r8
