#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>
#include <QUrl>

namespace r8 {

// The scene's background layer is the background picture stretched over the scene with the
// skin's frame over it. Nothing is ever drawn between the two, so they are composed into one
// picture once: the window then holds one full-size picture instead of two (each is a few MB
// decoded), and a large own background is kept at the scene's size, not its own.

// The size the layer is composed at: the scene's.
inline constexpr QSize kBackgroundLayerSize{1000, 600};

// The address of the layer composed of `background` and `frame` (file: or qrc: addresses; an
// empty one is left out). Empty when both are. The same pair always gives the same address, so
// the picture cache finds a layer that was composed already.
QUrl backgroundLayerUrl(const QUrl& background, const QUrl& frame);

// The layer: `background` stretched to `size` with `frame`, stretched likewise, drawn over it.
// A null picture is left out; both null give a null layer.
QImage composeBackgroundLayer(QImage background, const QImage& frame,
                              QSize size = kBackgroundLayerSize);

// Serves backgroundLayerUrl's addresses to the scene's engine: reads both pictures, on the
// picture thread when the scene's Image asks asynchronously. A picture that cannot be read is
// reported in the log and left out.
class BackgroundLayerProvider : public QQuickImageProvider {
public:
    BackgroundLayerProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

// The provider's name in image: addresses.
inline constexpr char kBackgroundLayerProvider[] = "backgroundlayer";

} // namespace r8
