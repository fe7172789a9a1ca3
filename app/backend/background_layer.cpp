#include "background_layer.h"

#include <QImageReader>
#include <QPainter>
#include <QUrlQuery>

#include <utility>

namespace r8 {

namespace {

const QString kBackgroundKey = QStringLiteral("background");
const QString kFrameKey = QStringLiteral("frame");

// The file behind a picture's address, as Qt Quick's Image finds it; empty for other schemes.
QString pictureFile(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc")) {
        return QLatin1Char(':') + url.path();
    }
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// Reads one picture for the layer, at the layer's size where the format can decode it smaller
// (a photo as an own background need not be decoded at its full size first).
QImage readPicture(const QUrl& url, QSize size)
{
    if (url.isEmpty()) {
        return {};
    }
    const QString file = pictureFile(url);
    if (file.isEmpty()) {
        qWarning("Background picture %s: not a file address", qPrintable(url.toString()));
        return {};
    }
    QImageReader reader(file);
    const QSize stored = reader.size(); // reads the file's header
    if (stored.isValid() && stored != size && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(size);
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        qWarning("Cannot open: %s (%s)", qPrintable(url.toString()),
                 qPrintable(reader.errorString()));
    }
    return picture;
}

} // namespace

QUrl backgroundLayerUrl(const QUrl& background, const QUrl& frame)
{
    if (background.isEmpty() && frame.isEmpty()) {
        return {};
    }
    // Each address whole, its own delimiters encoded, so any file name comes back unchanged.
    auto encoded = [](const QUrl& url) {
        return QString::fromLatin1(QUrl::toPercentEncoding(url.toString(QUrl::FullyEncoded)));
    };
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(QString::fromLatin1(kBackgroundLayerProvider));
    url.setPath(QStringLiteral("/layer"));
    url.setQuery(kBackgroundKey + QLatin1Char('=') + encoded(background) + QLatin1Char('&') +
                     kFrameKey + QLatin1Char('=') + encoded(frame),
                 QUrl::StrictMode);
    return url;
}

QImage composeBackgroundLayer(QImage background, const QImage& frame, QSize size)
{
    if (background.isNull() && frame.isNull()) {
        return {};
    }
    const QRect all(QPoint(0, 0), size);
    QImage layer;
    if (background.size() == size) {
        // The background becomes the layer where it lies, so no third full-size picture is
        // held while the layer is composed.
        layer = std::move(background).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        layer = QImage(size, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!background.isNull()) {
        painter.drawImage(all, background);
    }
    if (!frame.isNull()) {
        painter.drawImage(all, frame);
    }
    return layer;
}

BackgroundLayerProvider::BackgroundLayerProvider() : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage BackgroundLayerProvider::requestImage(const QString& id, QSize* size,
                                             const QSize& requestedSize)
{
    Q_UNUSED(requestedSize); // the layer is always the scene's size, which the scene stretches
    const QUrlQuery query(id.section(QLatin1Char('?'), 1));
    auto address = [&query](const QString& key) {
        return QUrl(
            QUrl::fromPercentEncoding(query.queryItemValue(key, QUrl::FullyEncoded).toLatin1()));
    };
    QImage layer =
        composeBackgroundLayer(readPicture(address(kBackgroundKey), kBackgroundLayerSize),
                               readPicture(address(kFrameKey), kBackgroundLayerSize));
    if (size) {
        *size = layer.size();
    }
    return layer;
}

} // namespace r8
