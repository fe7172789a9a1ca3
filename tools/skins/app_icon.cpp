// Paints the program's icon for the desktop's menus, in the sizes icon themes use:
//   r8icon <output folder>      writes <output folder>/<N>x<N>/apps/r8config.png
// A dark rounded tile with the mouse seen from above, outlined in skin 1's neon accent.
#include "paint_kit.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

namespace {

// Builds the outline in unit coordinates mapped onto r: four cubic segments, mirror images about x
// = 0.5, running from the top centre (0.5, 0) down to the bottom centre (0.5, 1) and back.
QPainterPath mouseShell(const QRectF& r)
{
    // For r = (28, 13, 44, 74), pt(0.5, 0) is (28 + 22, 13) = (50, 13).
    const auto pt = [&r](qreal x, qreal y) {
        return QPointF(r.left() + x * r.width(), r.top() + y * r.height());
    };
    QPainterPath path;
    path.moveTo(pt(0.50, 0.00));
    path.cubicTo(pt(0.80, 0.00), pt(0.95, 0.08), pt(0.96, 0.30));
    path.cubicTo(pt(0.98, 0.55), pt(0.94, 1.00), pt(0.50, 1.00));
    path.cubicTo(pt(0.06, 1.00), pt(0.02, 0.55), pt(0.04, 0.30));
    path.cubicTo(pt(0.05, 0.08), pt(0.20, 0.00), pt(0.50, 0.00));
    path.closeSubpath();
    return path;
}

QImage icon(const r8skins::Palette& pal, int size)
{
    using namespace r8skins;
    QImage img = canvas(size, size);
    QPainter p;
    beginPaint(p, img);
    const qreal s = size;
    // Line width grows with size but never drops under one pixel: size 16 gives 0.4, so 1, and
    // size 256 gives 6.4.
    const qreal line = qMax<qreal>(1.0, s / 40);

    QPainterPath tile;
    // Inset 3% on each side, with corners at 18% of the size.
    tile.addRoundedRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.18, s * 0.18);
    fillVertical(p, tile, pal.bg1, pal.bg0);
    p.setPen(QPen(withAlpha(pal.edge, 255), line));
    p.drawPath(tile);

    const QRectF body(s * 0.28, s * 0.13, s * 0.44, s * 0.74);
    const QPainterPath shell = mouseShell(body);
    fillVertical(p, shell, pal.panelHi, pal.panel);
    // Sizes from 48 up pass 4 as the last argument, smaller ones pass 1.
    glowStroke(p, shell, pal.accent, line * 1.4, size >= 48 ? 4 : 1);

    // Button split and wheel.
    const qreal splitY = body.top() + body.height() * 0.38;
    p.setPen(QPen(withAlpha(pal.accent, 230), line));
    p.drawLine(QPointF(body.center().x(), body.top() + line), QPointF(body.center().x(), splitY));
    p.drawLine(QPointF(body.left() + body.width() * 0.04, splitY),
               QPointF(body.right() - body.width() * 0.04, splitY));
    // The radius is half the width, so the wheel's ends are fully round.
    const qreal wheelW = body.width() * 0.16;
    QPainterPath wheel;
    wheel.addRoundedRect(QRectF(body.center().x() - wheelW / 2, body.top() + body.height() * 0.1,
                                wheelW, body.height() * 0.17),
                         wheelW / 2, wheelW / 2);
    p.fillPath(wheel, pal.accent);

    // The light strip at the rear.
    if (size >= 32) {
        QPainterPath band;
        band.moveTo(body.left() + body.width() * 0.22, body.top() + body.height() * 0.86);
        band.quadTo(body.center().x(), body.top() + body.height() * 0.97,
                    body.right() - body.width() * 0.22, body.top() + body.height() * 0.86);
        glowStroke(p, band, pal.accent2, line, 2);
    }
    // Painting is finished before the image is returned and saved.
    p.end();
    return img;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // Without an output folder nothing is written and the exit code is 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: r8icon <output folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const r8skins::Palette pal = r8skins::paletteForSkin(1);
    int failures = 0;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // For root "out" and size 48 this gives "out/48x48/apps", and the file becomes
        // out/48x48/apps/r8config.png.
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        // A failed folder or a failed save counts once, and the loop goes on with the next size.
        if (!QDir().mkpath(dir) || !icon(pal, size).save(dir + QStringLiteral("/r8config.png")))
            ++failures;
    }
    // Exits 1 if any size failed, even when the others were written.
    return failures == 0 ? 0 : 1;
}
