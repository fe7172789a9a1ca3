// The strips and side menus: top and bottom containers, the settings and close buttons, the
// profile column and the function buttons with their page icons.
#include "pictures.h"

#include <QtMath>
#include <functional>

namespace r8skins {

namespace {

// Paints a w×h strip with its corners cut at h/2.5, an accent line along one long edge broken by a
// 300-pixel gap in the middle, and three dots at each end that fade toward the centre. With
// notchTop set the line runs along the bottom edge (y = h - 1.5); otherwise it runs along the top
// (y = 1.5). For the 984×24 top strip with dotsOffset 130, the left dots sit at x 362, 370 and 378
// and the right dots at 614, 606 and 598.
QImage strip(const Palette& pal, int w, int h, bool notchTop, qreal dotsOffset)
{
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    // The half-pixel inset puts the 1-pixel outline on pixel centres, so the canvas edge does not
    // clip it.
    const QPainterPath shape = chamfered(QRectF(0.5, 0.5, w - 1.0, h - 1.0), h / 2.5);
    fillVertical(p, shape, withAlpha(pal.panelHi, 230), withAlpha(pal.bg0, 230));
    p.setPen(QPen(pal.edge, 1));
    p.drawPath(shape);
    // Accent runs along the long edge, broken in the middle.
    const qreal y = notchTop ? h - 1.5 : 1.5;
    // The left run starts at x = h and the right run ends at w - h, both further in than the h/2.5
    // corner cut, so the accent stays on the straight part of the edge.
    QPainterPath left;
    left.moveTo(h, y);
    left.lineTo(w / 2.0 - 150, y);
    QPainterPath right;
    right.moveTo(w / 2.0 + 150, y);
    right.lineTo(w - h, y);
    glowStroke(p, left, pal.accent, 1, 2);
    glowStroke(p, right, pal.accent, 1, 2);
    // Little status dots.
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        // Alpha steps down 200, 140, 80 as i rises, so the outermost dot of each group is the
        // brightest.
        p.setBrush(withAlpha(pal.accent, 200 - i * 60));
        p.drawRect(QRectF(w / 2.0 - dotsOffset + i * 8, h / 2.0 - 1.5, 4, 3));
        p.drawRect(QRectF(w / 2.0 + dotsOffset - 8 - i * 8, h / 2.0 - 1.5, 4, 3));
    }
    p.end();
    return img;
}

// Paints a round s×s button. When hovered it gets an accent-tinted fill and a glowing ring, and
// the glyph is drawn in full text colour. Otherwise it gets an edge-coloured ring and the glyph is
// drawn in text colour at alpha 170.
QImage roundButton(const Palette& pal, int s, bool hovered,
                   const std::function<void(QPainter&, const QColor&)>& glyph)
{
    QImage img = canvas(s, s);
    QPainter p;
    beginPaint(p, img);
    const QRectF r(1.5, 1.5, s - 3.0, s - 3.0);
    QPainterPath ring;
    ring.addEllipse(r);
    fillVertical(p, ring, hovered ? withAlpha(pal.accent, 80) : pal.panelHi, pal.bg0);
    if (hovered)
        glowStroke(p, ring, pal.accent, 1.2, 2);
    else {
        p.setPen(QPen(pal.edge, 1.2));
        p.drawPath(ring);
    }
    // Every glyph function draws around (0,0), so the origin moves to the button's centre before
    // the glyph is called.
    p.translate(s / 2.0, s / 2.0);
    glyph(p, hovered ? pal.text : withAlpha(pal.text, 170));
    p.end();
    return img;
}

// Sixteen vertices, π/8 apart and alternating between radius 7 and 5.4, make eight teeth. The hole
// is subtracted from the path rather than painted over, so it stays transparent.
void gearGlyph(QPainter& p, const QColor& c)
{
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a = M_PI * i / teeth;
        const qreal r = (i % 2 == 0) ? 7.0 : 5.4;
        const QPointF pt(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 2.4, 2.4);
    p.fillPath(gear.subtracted(hole), c);
}

void powerGlyph(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree. The arc starts at 125° and sweeps 290° to end
    // at 55°, which leaves a 70° gap centred on straight up, where the vertical stroke sits.
    p.drawArc(QRectF(-5.5, -5, 11, 11), 125 * 16, 290 * 16);
    p.drawLine(QPointF(0, -7), QPointF(0, -1));
}

void infoGlyph(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -1.5), QPointF(0, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(0, -5), 1.3, 1.3);
}

// A single bar below the centre, drawn with no brush or fill.
void iconifyGlyph(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-5, 3.5), QPointF(5, 3.5));
}

// Paints a 138×380 blade-shaped column with a glowing inner outline inset 3 pixels, a divider at y
// 88.5 under the header, and a rail with ten ticks. The ticks sit 26 pixels apart, the same height
// as the profileChip pictures, at the middle of each slot: 97 + 26i + 13.5, so the first is at
// 110.5 and the last at 344.5. The rail runs from y 97 to 357.
QImage profileContainer(const Palette& pal)
{
    const int w = 138;
    const int h = 380;
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    const QPainterPath shape = blade(QRectF(0.5, 0.5, w - 1.0, h - 1.0), 16);
    fillVertical(p, shape, withAlpha(pal.panelHi, 225), withAlpha(pal.bg0, 235));
    p.setPen(QPen(pal.edge, 1));
    p.drawPath(shape);
    glowStroke(p, blade(QRectF(3.5, 3.5, w - 7.0, h - 7.0), 14), withAlpha(pal.accent, 90), 1, 2);
    // The header holds the ornament; a divider separates the profiles.
    QPainterPath divider;
    divider.moveTo(14, 88.5);
    divider.lineTo(w - 14, 88.5);
    glowStroke(p, divider, pal.accent, 1, 2);
    // A rail on the left of the profile column.
    hairline(p, 14.5, 97, 14.5, 97 + 26 * 10, withAlpha(pal.accent, 110));
    for (int i = 0; i < 10; ++i)
        hairline(p, 12, 97 + 26 * i + 13.5, 18, 97 + 26 * i + 13.5, withAlpha(pal.accent, 160));
    p.end();
    return img;
}

// The body is inset 2.5 pixels at the sides and 4.5 pixels top and bottom, leaving a transparent
// margin around the 26-pixel chip. A lit chip gets an accent gradient and glow; an unlit one gets
// a panel gradient with an edge outline.
QImage profileChip(const Palette& pal, bool lit)
{
    const int w = 49;
    const int h = 26;
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    const QRectF body(2.5, 4.5, w - 5.0, h - 9.0);
    const QPainterPath shape = blade(body, 5);
    if (lit) {
        fillVertical(p, shape, withAlpha(pal.accent, 110), withAlpha(pal.accent2, 60));
        glowStroke(p, shape, pal.accent, 1, 2);
    } else {
        fillVertical(p, shape, pal.panelHi, pal.panel);
        p.setPen(QPen(pal.edge, 1));
        p.drawPath(shape);
    }
    // LED and grip lines.
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? pal.text : pal.dim);
    p.drawEllipse(QPointF(10, h / 2.0), 2.4, 2.4);
    // Four grip lines at x 20.5, 25.5, 30.5 and 35.5 run from y 9 to 16; the half-pixel x values
    // match the 1-pixel hairline.
    for (int i = 0; i < 4; ++i)
        hairline(p, 20 + i * 5 + 0.5, 9, 20 + i * 5 + 0.5, h - 10,
                 lit ? withAlpha(pal.text, 200) : withAlpha(pal.dim, 160));
    p.end();
    return img;
}

// The hovered button fades horizontally from accent to panel, where the normal one uses a vertical
// panel gradient. The left tab is inset 9 pixels top and bottom, which leaves it 19 pixels tall.
QImage functionButton(const Palette& pal, bool hovered)
{
    const int w = 150;
    const int h = 37;
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    const QPainterPath shape = blade(QRectF(0.5, 0.5, w - 1.0, h - 1.0), 9);
    if (hovered) {
        QLinearGradient g(0, 0, w, 0);
        g.setColorAt(0, withAlpha(pal.accent, 110));
        g.setColorAt(1, withAlpha(pal.panel, 220));
        p.fillPath(shape, g);
        glowStroke(p, shape, pal.accent, 1, 2);
    } else {
        fillVertical(p, shape, withAlpha(pal.panelHi, 230), withAlpha(pal.panel, 230));
        p.setPen(QPen(pal.edge, 1));
        p.drawPath(shape);
    }
    // Accent tab on the left edge.
    p.fillRect(QRectF(1, 9, 3, h - 18), hovered ? pal.text : pal.accent);
    p.end();
    return img;
}

using IconGlyph = std::function<void(QPainter&, const QColor&, const QColor&)>;

// A chosen icon draws its main strokes in accent and its details in text colour, over a radial
// halo that fades to transparent at the icon's edge. Unlike the round-button glyphs, these glyphs
// draw in absolute 24-pixel coordinates, not around the centre.
QImage pageIcon(const Palette& pal, bool chosen, const IconGlyph& glyph)
{
    const int s = 24;
    QImage img = canvas(s, s);
    QPainter p;
    beginPaint(p, img);
    const QColor main = chosen ? pal.accent : pal.dim;
    const QColor detail = chosen ? pal.text : withAlpha(pal.dim, 200);
    if (chosen) {
        QRadialGradient halo(QPointF(s / 2.0, s / 2.0), s / 2.0);
        halo.setColorAt(0, withAlpha(pal.accent, 90));
        halo.setColorAt(1, withAlpha(pal.accent, 0));
        p.fillRect(0, 0, s, s, halo);
    }
    glyph(p, main, detail);
    p.end();
    return img;
}

void keyIcon(QPainter& p, const QColor& main, const QColor& detail)
{
    // A mouse with its buttons.
    QPainterPath body;
    body.addRoundedRect(QRectF(6.5, 2.5, 11, 19), 5.5, 5.5);
    p.setPen(QPen(main, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.drawLine(QPointF(6.5, 10), QPointF(17.5, 10));
    p.drawLine(QPointF(12, 2.5), QPointF(12, 10));
    p.setPen(QPen(detail, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 5), QPointF(12, 7));
}

void macroIcon(QPainter& p, const QColor& main, const QColor& detail)
{
    // Stacked steps with a play mark.
    p.setPen(QPen(main, 1.8, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(3, 6 + i * 6), QPointF(13, 6 + i * 6));
    p.setPen(Qt::NoPen);
    p.setBrush(detail);
    p.drawPolygon(QPolygonF({QPointF(15, 7), QPointF(22, 12), QPointF(15, 17)}));
}

void colorIcon(QPainter& p, const QColor& main, const QColor& detail)
{
    // A light burst.
    p.setPen(QPen(main, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Eight rays, 45° apart, run from radius 7 to radius 10 around the centre at (12,12).
    for (int i = 0; i < 8; ++i) {
        const qreal a = M_PI * i / 4;
        p.drawLine(QPointF(12 + 7 * std::cos(a), 12 + 7 * std::sin(a)),
                   QPointF(12 + 10 * std::cos(a), 12 + 10 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(detail);
    p.drawEllipse(QPointF(12, 12), 4.2, 4.2);
}

void sensorIcon(QPainter& p, const QColor& main, const QColor& detail)
{
    // A target reticle.
    p.setPen(QPen(main, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.drawLine(QPointF(12, 1), QPointF(12, 7));
    p.drawLine(QPointF(12, 17), QPointF(12, 23));
    p.drawLine(QPointF(1, 12), QPointF(7, 12));
    p.drawLine(QPointF(17, 12), QPointF(23, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(detail);
    p.drawEllipse(QPointF(12, 12), 2.2, 2.2);
}

void gunIcon(QPainter& p, const QColor& main, const QColor& detail)
{
    // A rifle silhouette with a downward compensation arrow.
    QPainterPath gun;
    // The outline is traced point by point as one closed path and filled in the main colour; the
    // arrow on top is stroked in the detail colour.
    gun.moveTo(1, 8);
    gun.lineTo(20, 8);
    gun.lineTo(20, 10);
    gun.lineTo(23, 10);
    gun.lineTo(23, 12);
    gun.lineTo(12, 12);
    gun.lineTo(10, 17);
    gun.lineTo(7, 17);
    gun.lineTo(8, 12);
    gun.lineTo(4, 12);
    gun.lineTo(1, 14);
    gun.closeSubpath();
    p.fillPath(gun, main);
    p.setPen(QPen(detail, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(17, 14), QPointF(17, 22));
    p.drawPolyline(QPolygonF({QPointF(14.5, 19.5), QPointF(17, 22), QPointF(19.5, 19.5)}));
}

} // namespace

// Two-state pictures are saved with suffix _0 for normal and _1 for hovered or chosen; state 1 is
// what passes true to the painters.
void paintMenus(SkinWriter& out, const Palette& pal)
{
    out.save(strip(pal, 984, 24, true, 130), QStringLiteral("list_up/listUpContainer.png"));
    for (int state = 0; state < 2; ++state) {
        out.save(roundButton(pal, 22, state == 1, gearGlyph),
                 QStringLiteral("list_up/applicationSetting_%1.png").arg(state));
        out.save(roundButton(pal, 22, state == 1, powerGlyph),
                 QStringLiteral("list_up/applicationMinimize_%1.png").arg(state));
        out.save(roundButton(pal, 22, state == 1, infoGlyph),
                 QStringLiteral("list_up/applicationInfo_%1.png").arg(state));
        out.save(roundButton(pal, 22, state == 1, iconifyGlyph),
                 QStringLiteral("list_up/applicationIconify_%1.png").arg(state));
    }
    // The bottom strip is 30 pixels tall, has its accent along the top edge, and places its dots
    // further out, at 215 from the centre.
    out.save(strip(pal, 984, 30, false, 215), QStringLiteral("list_dn/listDnContainer.png"));

    out.save(profileContainer(pal), QStringLiteral("list_pf/listPfContainer.png"));
    out.save(profileChip(pal, false), QStringLiteral("list_pf/profileFW_0.png"));
    out.save(profileChip(pal, true), QStringLiteral("list_pf/profileFW_1.png"));

    out.save(functionButton(pal, false), QStringLiteral("list_fn/listFnBtn_0.png"));
    out.save(functionButton(pal, true), QStringLiteral("list_fn/listFnBtn_1.png"));
    // Each name is paired with its glyph, and the files are written as list_fn/<name>_<state>.png;
    // for example, fnMacro_1.png is the chosen macro icon.
    const QPair<const char*, IconGlyph> icons[] = {{"fnKeydefine", keyIcon},
                                                   {"fnMacro", macroIcon},
                                                   {"fnColor", colorIcon},
                                                   {"fnSensor", sensorIcon},
                                                   {"fnpressGun", gunIcon}};
    for (const auto& [name, glyph] : icons) {
        for (int state = 0; state < 2; ++state) {
            out.save(pageIcon(pal, state == 1, glyph),
                     QStringLiteral("list_fn/%1_%2.png").arg(QLatin1String(name)).arg(state));
        }
    }
}

} // namespace r8skins
