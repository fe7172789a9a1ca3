// The mouse itself, seen from above (model_ms/): a small one for the lighting page and a large
// one with its buttons outlined for the key page.
#include "pictures.h"

#include <QRadialGradient>

namespace r8skins {

namespace {

// The shell outline in a unit box (0..1 wide, 0..1 tall), drawn scaled.
QPainterPath shell(qreal w, qreal h)
{
    QPainterPath path;
    path.moveTo(0.50 * w, 0.00 * h);
    path.cubicTo(0.80 * w, 0.00 * h, 0.95 * w, 0.12 * h, 0.97 * w, 0.32 * h);
    path.cubicTo(1.00 * w, 0.55 * h, 0.95 * w, 0.80 * h, 0.82 * w, 0.93 * h);
    path.cubicTo(0.70 * w, 1.00 * h, 0.30 * w, 1.00 * h, 0.18 * w, 0.93 * h);
    path.cubicTo(0.05 * w, 0.80 * h, 0.00 * w, 0.55 * h, 0.03 * w, 0.32 * h);
    path.cubicTo(0.05 * w, 0.12 * h, 0.20 * w, 0.00 * h, 0.50 * w, 0.00 * h);
    path.closeSubpath();
    return path;
}

QImage mouseTop(const Palette& pal, int w, int h, bool detailed)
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
    seam.moveTo(sw * 0.04, splitY + sh * 0.02);
    seam.quadTo(sw * 0.5, splitY - sh * 0.03, sw * 0.96, splitY + sh * 0.02);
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
    band.moveTo(sw * 0.16, sh * 0.86);
    band.quadTo(sw * 0.5, sh * 1.02, sw * 0.84, sh * 0.86);
    glowStroke(p, band, pal.accent, 2.2, 5);
    QPainterPath mark;
    mark.moveTo(sw * 0.42, sh * 0.62);
    mark.lineTo(sw * 0.5, sh * 0.56);
    mark.lineTo(sw * 0.58, sh * 0.62);
    mark.moveTo(sw * 0.42, sh * 0.68);
    mark.lineTo(sw * 0.5, sh * 0.62);
    mark.lineTo(sw * 0.58, sh * 0.68);
    glowStroke(p, mark, pal.accent2, 1.6, 3);

    if (detailed) {
        // Side buttons and DPI buttons, outlined so the key page can point at them.
        p.setPen(QPen(withAlpha(pal.text, 170), 1));
        p.setBrush(withAlpha(pal.panelHi, 200));
        p.drawRoundedRect(QRectF(sw * 0.005, sh * 0.40, sw * 0.06, sh * 0.09), 2, 2);
        p.drawRoundedRect(QRectF(sw * 0.005, sh * 0.51, sw * 0.06, sh * 0.09), 2, 2);
        p.drawRoundedRect(QRectF(sw * 0.935, sh * 0.40, sw * 0.06, sh * 0.09), 2, 2);
        p.drawRoundedRect(QRectF(sw * 0.935, sh * 0.51, sw * 0.06, sh * 0.09), 2, 2);
        p.drawRoundedRect(QRectF(sw * 0.455, sh * 0.27, sw * 0.09, sh * 0.05), 2, 2);
        p.drawRoundedRect(QRectF(sw * 0.455, sh * 0.41, sw * 0.09, sh * 0.05), 2, 2);
    }
    p.end();
    return img;
}

} // namespace

void paintMouseModels(SkinWriter& out, const Palette& pal)
{
    out.save(mouseTop(pal, 102, 191, false), QStringLiteral("model_ms/model_R8_Color.png"));
    out.save(mouseTop(pal, 220, 330, true), QStringLiteral("model_ms/model_R8_KeyDefine.png"));
}

} // namespace r8skins
