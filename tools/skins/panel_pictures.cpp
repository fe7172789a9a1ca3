// Large panels: the settings flyout and the page backgrounds (list_center/).
#include "pictures.h"

namespace r8skins {

namespace {

// A glass panel: dark translucent body, thin edge, glowing header rule and corner marks.
// variant changes the header ornament so each page has its own look.
QImage panel(const Palette& pal, int w, int h, int variant)
{
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    const QPainterPath shape = blade(QRectF(0.5, 0.5, w - 1.0, h - 1.0), 18);
    fillVertical(p, shape, withAlpha(pal.panelHi, 235), withAlpha(pal.bg0, 240));
    // Fine scan lines.
    p.save();
    p.setClipPath(shape);
    for (int y = 2; y < h; y += 3)
        hairline(p, 0, y + 0.5, w, y + 0.5, withAlpha(Qt::black, 40));
    p.restore();
    p.setPen(QPen(pal.edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    QPainterPath rule;
    rule.moveTo(18, 0.5);
    rule.lineTo(18 + w * 0.35, 0.5);
    rule.lineTo(26 + w * 0.35, 6.5);
    rule.lineTo(w - 40, 6.5);
    glowStroke(p, rule, pal.accent, 1.4, 3);

    // Corner marks bottom right.
    QPainterPath corner;
    corner.moveTo(w - 1.5, h - 60);
    corner.lineTo(w - 1.5, h - 18);
    corner.lineTo(w - 18, h - 1.5);
    corner.lineTo(w - 60, h - 1.5);
    glowStroke(p, corner, pal.accent, 1.4, 3);

    // Header ornament: a row of slanted bars whose count tells the pages apart.
    for (int i = 0; i < 3 + variant; ++i) {
        const qreal x = w - 36 - i * 9;
        QPolygonF bar({QPointF(x, 12), QPointF(x + 5, 12), QPointF(x + 2, 20), QPointF(x - 3, 20)});
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(i == 0 ? pal.accent : pal.dim, 220));
        p.drawPolygon(bar);
    }
    p.end();
    return img;
}

} // namespace

void paintPanels(SkinWriter& out, const Palette& pal)
{
    out.save(panel(pal, 340, 420, 0), QStringLiteral("list_center/globalsettingBackground.png"));
    out.save(panel(pal, 680, 390, 1), QStringLiteral("list_center/fnKeydefineBackground.png"));
    out.save(panel(pal, 680, 390, 2), QStringLiteral("list_center/fnMacroBackground.png"));
    out.save(panel(pal, 680, 390, 3), QStringLiteral("list_center/fnColorBackground.png"));
    out.save(panel(pal, 680, 390, 4), QStringLiteral("list_center/fnCommonBackground.png"));
}

} // namespace r8skins
