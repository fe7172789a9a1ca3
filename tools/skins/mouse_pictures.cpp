// The mouse itself, seen from above (model_ms/), small, for the lighting page. The key page's
// large picture with its numbered buttons is painted in keydefine_picture.cpp.
#include "pictures.h"

#include <QRadialGradient>

namespace r8skins {

namespace {

// The shell outline in a unit box (0..1 wide, 0..1 tall), drawn scaled.
QPainterPath shell(qreal w, qreal h)
{
    // Narrow nose, a waist for the thumb, a full rounded palm rest.
    const auto pt = [w, h](qreal x, qreal y) { return QPointF(x * w, y * h); };
    QPainterPath path;
    path.moveTo(pt(0.50, 0.00));
    path.cubicTo(pt(0.76, 0.00), pt(0.90, 0.05), pt(0.92, 0.20));
    path.cubicTo(pt(0.94, 0.36), pt(0.85, 0.46), pt(0.88, 0.60));
    path.cubicTo(pt(0.93, 0.80), pt(0.86, 1.00), pt(0.50, 1.00));
    path.cubicTo(pt(0.14, 1.00), pt(0.07, 0.80), pt(0.12, 0.60));
    path.cubicTo(pt(0.15, 0.46), pt(0.06, 0.36), pt(0.08, 0.20));
    path.cubicTo(pt(0.10, 0.05), pt(0.24, 0.00), pt(0.50, 0.00));
    path.closeSubpath();
    return path;
}

QImage mouseTop(const Palette& pal, int w, int h)
{
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    const qreal m = 4;
    p.translate(m, m);
    const qreal sw = w - 2 * m;
    const qreal sh = h - 2 * m;
    const QPainterPath body = shell(sw, sh);

    // Shadow glow, body, sheen.
    for (int i = 4; i >= 1; --i) {
        p.setPen(QPen(withAlpha(pal.accent, 18), i * 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(body);
    }
    QLinearGradient shade(0, 0, sw, 0);
    shade.setColorAt(0, pal.bg0);
    shade.setColorAt(0.45, pal.panelHi);
    shade.setColorAt(1, pal.bg0);
    p.fillPath(body, shade);
    QRadialGradient sheen(QPointF(sw * 0.4, sh * 0.55), sw * 0.5);
    sheen.setColorAt(0, withAlpha(Qt::white, 30));
    sheen.setColorAt(1, withAlpha(Qt::white, 0));
    p.fillPath(body, sheen);
    p.setPen(QPen(withAlpha(pal.accent, 220), 1.2));
    p.drawPath(body);

    // Button split, wheel, side buttons.
    const qreal splitY = sh * 0.36;
    p.setPen(QPen(withAlpha(pal.edge, 255), 1.4));
    p.drawLine(QPointF(sw * 0.5, sh * 0.01), QPointF(sw * 0.5, splitY));
    QPainterPath seam;
    seam.moveTo(sw * 0.10, splitY + sh * 0.03);
    seam.quadTo(sw * 0.5, splitY - sh * 0.03, sw * 0.90, splitY + sh * 0.03);
    p.drawPath(seam);
    const QRectF wheel(sw * 0.44, sh * 0.09, sw * 0.12, sh * 0.14);
    QPainterPath wheelPath;
    wheelPath.addRoundedRect(wheel, sw * 0.06, sw * 0.06);
    fillVertical(p, wheelPath, pal.panelHi, pal.bg0);
    glowStroke(p, wheelPath, pal.accent, 1, 2);
    for (int i = 1; i < 5; ++i) {
        hairline(p, wheel.left() + 2, wheel.top() + i * wheel.height() / 5, wheel.right() - 2,
                 wheel.top() + i * wheel.height() / 5, withAlpha(pal.dim, 200));
    }

    // Light strip: a glowing band along the rear, the logo mark in the palm.
    QPainterPath band;
    band.moveTo(sw * 0.20, sh * 0.88);
    band.quadTo(sw * 0.5, sh * 1.01, sw * 0.80, sh * 0.88);
    glowStroke(p, band, pal.accent, 2.2, 5);
    QPainterPath mark;
    mark.moveTo(sw * 0.42, sh * 0.62);
    mark.lineTo(sw * 0.5, sh * 0.56);
    mark.lineTo(sw * 0.58, sh * 0.62);
    mark.moveTo(sw * 0.42, sh * 0.68);
    mark.lineTo(sw * 0.5, sh * 0.62);
    mark.lineTo(sw * 0.58, sh * 0.68);
    glowStroke(p, mark, pal.accent2, 1.6, 3);

    p.end();
    return img;
}

} // namespace

void paintMouseModels(SkinWriter& out, const Palette& pal)
{
    out.save(mouseTop(pal, 102, 191), QStringLiteral("model_ms/model_R8_Color.png"));
}

} // namespace r8skins
