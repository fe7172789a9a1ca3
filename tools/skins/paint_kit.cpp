/*
 * Shared helpers for the skin painters. SkinWriter writes under <root>/skin<N> and counts saved
 * and failed PNGs. canvas and beginPaint provide a transparent premultiplied image and an
 * antialiased painter. The other helpers build chamfered and blade outlines and draw glows,
 * vertical gradients, hairlines and two-state cells. Callers make a canvas, call beginPaint, draw,
 * end the painter, and then pass the image to SkinWriter::save.
 */
#include "paint_kit.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>

namespace r8skins {

SkinWriter::SkinWriter(const QString& root, int skin)
    : m_base(QDir(root).filePath(QStringLiteral("skin%1").arg(skin)))
{
}

bool SkinWriter::save(const QImage& image, const QString& relPath)
{
    const QString path = QDir(m_base).filePath(relPath);
    // Parent folders are created first so nested paths such as list_fn/... can be written. A
    // failed save only adds to the count and returns false; it does not stop the run.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG")) {
        ++m_failures;
        return false;
    }
    ++m_written;
    return true;
}

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void beginPaint(QPainter& p, QImage& image)
{
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QPainterPath chamfered(const QRectF& r, qreal c)
{
    QPainterPath path;
    path.moveTo(r.left() + c, r.top());
    path.lineTo(r.right() - c, r.top());
    path.lineTo(r.right(), r.top() + c);
    path.lineTo(r.right(), r.bottom() - c);
    path.lineTo(r.right() - c, r.bottom());
    path.lineTo(r.left() + c, r.bottom());
    path.lineTo(r.left(), r.bottom() - c);
    path.lineTo(r.left(), r.top() + c);
    path.closeSubpath();
    return path;
}

// Only the top-left and bottom-right corners are cut by c; the other two stay square.
QPainterPath blade(const QRectF& r, qreal c)
{
    QPainterPath path;
    path.moveTo(r.left() + c, r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom() - c);
    path.lineTo(r.right() - c, r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + c);
    path.closeSubpath();
    return path;
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

void glowStroke(QPainter& p, const QPainterPath& path, const QColor& color, qreal width,
                int glowSteps)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    // Draws from the widest, faintest pass inward. Pass i widens the pen by 2i and sets alpha to
    // 14 + 10·(steps - i). With 2 steps that gives width + 4 at alpha 14, then width + 2 at alpha
    // 24, then the full-colour core.
    for (int i = glowSteps; i >= 1; --i) {
        QPen pen(withAlpha(color, 14 + 10 * (glowSteps - i)), width + 2.0 * i);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.drawPath(path);
    }
    QPen core(color, width);
    core.setJoinStyle(Qt::MiterJoin);
    p.setPen(core);
    p.drawPath(path);
    p.restore();
}

void fillVertical(QPainter& p, const QPainterPath& path, const QColor& top, const QColor& bottom)
{
    const QRectF r = path.boundingRect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
}

void hairline(QPainter& p, qreal x1, qreal y1, qreal x2, qreal y2, const QColor& color)
{
    p.save();
    // Antialiasing is switched off only for this line; save and restore return the painter to its
    // earlier state.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(color, 1));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    p.restore();
}

QImage cellPicture(const Palette& pal, int w, int h, bool lit, qreal cut)
{
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    const QRectF r(0.5, 0.5, w - 1.0, h - 1.0);
    const QPainterPath shape = chamfered(r, cut);
    // A lit cell also gets a white shine that fades out by half its height.
    if (lit) {
        fillVertical(p, shape, withAlpha(pal.accent, 120), withAlpha(pal.accent2, 70));
        QLinearGradient shine(0, 0, 0, h);
        shine.setColorAt(0, withAlpha(Qt::white, 70));
        shine.setColorAt(0.5, withAlpha(Qt::white, 0));
        p.fillPath(shape, shine);
        p.setPen(QPen(pal.accent, 1));
    } else {
        fillVertical(p, shape, pal.panelHi, pal.panel);
        p.setPen(QPen(pal.edge, 1));
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.end();
    return img;
}

} // namespace r8skins
