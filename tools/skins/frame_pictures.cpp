// The window itself: background, frame, the two ornaments and the logo.
#include "pictures.h"

#include <QFont>
#include <QRadialGradient>
#include <QtMath>

namespace r8skins {

namespace {

// W and H are the window picture size. Cut is the corner chamfer shared by the background shape,
// the frame rims and the header and footer bands.
constexpr int W = 1000;
constexpr int H = 600;
constexpr qreal Cut = 22;

QPainterPath windowShape()
{
    // The half-pixel inset puts the 1-px outline on pixel centres: the shape spans 0.5 to 999.5
    // across and 0.5 to 599.5 down.
    return chamfered(QRectF(0.5, 0.5, W - 1.0, H - 1.0), Cut);
}

QImage background(const Palette& pal)
{
    QImage img = canvas(W, H);
    QPainter p;
    beginPaint(p, img);
    const QPainterPath shape = windowShape();
    fillVertical(p, shape, pal.bg1, pal.bg0);
    // Clipping to the window shape keeps the mesh, glows and speed lines out of the chamfered
    // corners, since anything outside the shape is not painted.
    p.setClipPath(shape);

    // Hexagon mesh, faint, denser light in the middle.
    const qreal s = 18;
    // The mesh uses pointy-topped hexagons with circumradius s = 18. Neighbours in a row are s·√3
    // ≈ 31.2 px apart, rows are 1.5·s = 27 px apart, and odd rows shift by half a step so the rows
    // nest.
    const qreal hw = s * std::sqrt(3.0);
    QPen hexPen(withAlpha(pal.edge, 55), 1);
    p.setPen(hexPen);
    p.setBrush(Qt::NoBrush);
    // Both loops start at -1 and run one cell past the far edge, so hexagons cut by the border are
    // still drawn; rows run from -1 to 22 and columns from -1 to 33. For row -1, row & 1 is 1, so
    // that row is offset like any odd row.
    for (int row = -1; row * s * 1.5 < H + s; ++row) {
        for (int col = -1; col * hw < W + hw; ++col) {
            const QPointF c(col * hw + ((row & 1) ? hw / 2 : 0), row * s * 1.5);
            QPolygonF hex;
            for (int k = 0; k < 6; ++k) {
                // The 30-degree offset puts the vertices at 30, 90, …, 330 degrees, so one points
                // straight down and one straight up.
                const qreal a = qDegreesToRadians(60.0 * k + 30);
                hex << c + QPointF(s * std::cos(a), s * std::sin(a));
            }
            p.drawPolygon(hex);
        }
    }

    // A glow behind the content, a darker rim.
    QRadialGradient glow(QPointF(W * 0.55, H * 0.45), W * 0.55);
    glow.setColorAt(0, withAlpha(pal.accent2, 34));
    glow.setColorAt(0.6, withAlpha(pal.accent2, 8));
    glow.setColorAt(1, withAlpha(pal.bg0, 0));
    p.fillRect(0, 0, W, H, glow);
    // The vignette is clear out to 55% of its 700-px radius, which is 385 px from the centre, then
    // darkens to alpha 170 at 700 px. The window corners lie about 583 px out, so they get most of
    // that darkening.
    QRadialGradient vignette(QPointF(W / 2.0, H / 2.0), W * 0.7);
    vignette.setColorAt(0.55, withAlpha(Qt::black, 0));
    vignette.setColorAt(1, withAlpha(Qt::black, 170));
    p.fillRect(0, 0, W, H, vignette);

    // Diagonal speed lines in the lower right.
    p.setPen(QPen(withAlpha(pal.accent, 22), 1));
    for (int i = 0; i < 9; ++i) {
        // Nine parallel 45-degree lines start on the bottom edge at x 640, 678, …, 944, each
        // rising 180 px. The last one ends at x 1124, past the right edge.
        const qreal x = 640 + i * 38;
        p.drawLine(QPointF(x, H), QPointF(x + 180, H - 180));
    }
    p.end();
    return img;
}

QImage frame(const Palette& pal)
{
    QImage img = canvas(W, H);
    QPainter p;
    beginPaint(p, img);
    const QPainterPath shape = windowShape();

    // Outer rim with glow.
    glowStroke(p, chamfered(QRectF(2.5, 2.5, W - 5.0, H - 5.0), Cut - 2),
               withAlpha(pal.accent, 200), 1.2, 3);
    // The rim is two nested chamfers: the glowing one 2.5 px in with cut 20, and this thin one 6.5
    // px in with cut 17. The cut shrinks along with each inset.
    p.setPen(QPen(withAlpha(pal.edge, 230), 1));
    p.drawPath(chamfered(QRectF(6.5, 6.5, W - 13.0, H - 13.0), Cut - 5));

    // Header band behind the top strip, with a notch for the logo.
    QPainterPath header;
    // The header band starts at the end of the top-left chamfer and follows the top-right chamfer
    // down to y 22. It then runs along y 44, with a notch dropping to y 60 between x 375 and 625
    // that slopes in over 25 px on each side. The notch is centred on x 500, half of W.
    header.moveTo(Cut, 1);
    header.lineTo(W - Cut, 1);
    header.lineTo(W - 1, Cut);
    header.lineTo(W - 1, 44);
    header.lineTo(650, 44);
    header.lineTo(625, 60);
    header.lineTo(375, 60);
    header.lineTo(350, 44);
    header.lineTo(1, 44);
    header.lineTo(1, Cut);
    header.closeSubpath();
    fillVertical(p, header, withAlpha(pal.panelHi, 200), withAlpha(pal.panel, 150));
    QPainterPath headerEdge;
    // The edge line follows only the band's lower border, from x 8 to W-8. It sits at y+0.5 so a
    // 1-px stroke lands on pixel centres.
    headerEdge.moveTo(8, 44.5);
    headerEdge.lineTo(350, 44.5);
    headerEdge.lineTo(375, 60.5);
    headerEdge.lineTo(625, 60.5);
    headerEdge.lineTo(650, 44.5);
    headerEdge.lineTo(W - 8, 44.5);
    glowStroke(p, headerEdge, withAlpha(pal.accent, 170), 1, 3);

    // Footer band behind the bottom strip.
    QPainterPath footer;
    // The footer mirrors the header. Its top is at y 548, rising to y 540 between x 315 and 685
    // (again centred on 500), and its bottom follows the two lower chamfers.
    footer.moveTo(1, 548);
    footer.lineTo(300, 548);
    footer.lineTo(315, 540);
    footer.lineTo(685, 540);
    footer.lineTo(700, 548);
    footer.lineTo(W - 1, 548);
    footer.lineTo(W - 1, H - Cut);
    footer.lineTo(W - Cut, H - 1);
    footer.lineTo(Cut, H - 1);
    footer.lineTo(1, H - Cut);
    footer.closeSubpath();
    fillVertical(p, footer, withAlpha(pal.panel, 150), withAlpha(pal.panelHi, 210));
    QPainterPath footerEdge;
    footerEdge.moveTo(8, 548.5);
    footerEdge.lineTo(300, 548.5);
    footerEdge.lineTo(315, 540.5);
    footerEdge.lineTo(685, 540.5);
    footerEdge.lineTo(700, 548.5);
    footerEdge.lineTo(W - 8, 548.5);
    glowStroke(p, footerEdge, withAlpha(pal.accent, 150), 1, 3);

    // The well of the page area, and the left rail of the function menu.
    const QRectF well(166.5, 92.5, 686, 442);
    QPainterPath wellPath = blade(well, 14);
    p.fillPath(wellPath, withAlpha(pal.bg0, 120));
    p.setPen(QPen(withAlpha(pal.edge, 200), 1));
    p.drawPath(wellPath);
    glowStroke(
        p,
        [&] {
            QPainterPath tick;
            // The top accent starts 14 px in from the well's left edge, the same value passed to
            // blade, and runs to 120 px in. The second tick mirrors it from the bottom-right.
            tick.moveTo(well.left() + 14, well.top());
            tick.lineTo(well.left() + 120, well.top());
            return tick;
        }(),
        pal.accent, 2, 3);
    glowStroke(
        p,
        [&] {
            QPainterPath tick;
            tick.moveTo(well.right() - 14, well.bottom());
            tick.lineTo(well.right() - 120, well.bottom());
            return tick;
        }(),
        pal.accent, 2, 3);

    // Corner brackets.
    p.setPen(QPen(pal.accent, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const QPointF corners[4] = {{14, 64}, {W - 14.0, 64}, {14, 530}, {W - 14.0, 530}};
    for (int i = 0; i < 4; ++i) {
        // sx flips the bracket horizontally for the right-hand corners (odd i), and sy flips it
        // vertically for the bottom ones (i of 2 or more), so each L points into the window. For i
        // 3 at (986, 530), the arms reach (986, 508) and (964, 530).
        const qreal sx = (i % 2) ? -1 : 1;
        const qreal sy = (i < 2) ? 1 : -1;
        QPainterPath b;
        b.moveTo(corners[i] + QPointF(0, sy * 22));
        b.lineTo(corners[i]);
        b.lineTo(corners[i] + QPointF(sx * 22, 0));
        glowStroke(p, b, pal.accent, 1.5, 3);
    }
    p.setClipPath(shape);
    p.end();
    return img;
}

// A HUD ring: ticks, an arc gauge and a hexagonal core.
QImage ornament(const Palette& pal, bool mirrored)
{
    const int S = 120;
    QImage img = canvas(S, S);
    QPainter p;
    beginPaint(p, img);
    // Drawing around an origin at the picture centre lets the mirrored ornament come from flipping
    // x alone.
    p.translate(S / 2.0, S / 2.0);
    if (mirrored)
        p.scale(-1, 1);

    QRadialGradient halo(QPointF(0, 0), 58);
    halo.setColorAt(0, withAlpha(pal.accent, 60));
    halo.setColorAt(0.5, withAlpha(pal.accent, 14));
    halo.setColorAt(1, withAlpha(pal.accent, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(0, 0), 58, 58);

    for (int i = 0; i < 60; ++i) {
        const qreal a = qDegreesToRadians(i * 6.0);
        // Sixty ticks sit every 6 degrees, all ending at radius 51. Every fifth one starts at 44
        // instead of 47 and takes the accent colour, which gives twelve longer major ticks.
        const qreal r1 = (i % 5 == 0) ? 44 : 47;
        p.setPen(QPen(withAlpha(i % 5 == 0 ? pal.accent : pal.dim, i % 5 == 0 ? 230 : 150), 1.2));
        p.drawLine(QPointF(r1 * std::cos(a), r1 * std::sin(a)),
                   QPointF(51 * std::cos(a), 51 * std::sin(a)));
    }
    QPainterPath arc;
    // Path arc angles run counter-clockwise in degrees. The main arc starts at 200 and spans 250,
    // ending at 450, that is 90. The short second arc covers 110 to 170 inside the remaining gap,
    // leaving spaces of 20 and 30 degrees on either side of it.
    arc.arcMoveTo(QRectF(-38, -38, 76, 76), 200);
    arc.arcTo(QRectF(-38, -38, 76, 76), 200, 250);
    glowStroke(p, arc, pal.accent, 3, 4);
    QPainterPath arc2;
    arc2.arcMoveTo(QRectF(-38, -38, 76, 76), 110);
    arc2.arcTo(QRectF(-38, -38, 76, 76), 110, 60);
    p.setPen(QPen(pal.accent2, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(arc2);

    QPolygonF hex;
    for (int k = 0; k < 6; ++k) {
        // Vertices at 0, 60, …, 300 degrees put corners at left and right, which gives a
        // flat-topped core of radius 24.
        const qreal a = qDegreesToRadians(60.0 * k);
        hex << QPointF(24 * std::cos(a), 24 * std::sin(a));
    }
    QPainterPath core;
    core.addPolygon(hex);
    core.closeSubpath();
    fillVertical(p, core, pal.panelHi, pal.bg0);
    glowStroke(p, core, withAlpha(pal.accent, 220), 1.5, 3);

    // Inner glyph: a small chevron stack.
    p.setPen(QPen(pal.text, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < 2; ++i) {
        // The two chevrons sit at y -6 and 3, each with its tip 7 px above its ends. They are
        // symmetric in x, so mirroring leaves them unchanged.
        const qreal y = -6 + i * 9;
        p.drawPolyline(QPolygonF({QPointF(-9, y + 5), QPointF(0, y - 2), QPointF(9, y + 5)}));
    }
    p.end();
    return img;
}

QImage logo(const Palette& pal, bool hovered)
{
    const int w = 240;
    const int h = 36;
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);

    QPainterPath plate = chamfered(QRectF(0.5, 0.5, w - 1.0, h - 1.0), 10);
    fillVertical(p, plate, withAlpha(pal.panelHi, 235), withAlpha(pal.bg0, 235));
    // Hover raises the rim to full alpha and passes 4 instead of 2 as the last glowStroke
    // argument.
    glowStroke(p, chamfered(QRectF(2.5, 2.5, w - 5.0, h - 5.0), 8),
               withAlpha(pal.accent, hovered ? 255 : 150), 1, hovered ? 4 : 2);

    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(22);
    f.setBold(true);
    f.setItalic(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QPainterPath word;
    // addText puts the text's baseline at the given point. The mark's baseline is at y 26 and the
    // tag's at y 23, both inside the 36-px plate.
    word.addText(QPointF(26, 26), f, QStringLiteral("R8"));
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(11);
    small.setBold(true);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    QPainterPath tag;
    tag.addText(QPointF(76, 23), small, QStringLiteral("GAMING MOUSE"));

    if (hovered) {
        // On hover, four strokes of widths 8, 6, 4 and 2 at alpha 30 go round the mark before its
        // fill, widest first.
        for (int i = 4; i >= 1; --i) {
            p.setPen(QPen(withAlpha(pal.accent, 30), i * 2.0));
            p.setBrush(Qt::NoBrush);
            p.drawPath(word);
        }
    }
    // The mark's gradient runs down from y 6 to 28, spanning the height of the 22-px letters that
    // sit on the y 26 baseline.
    QLinearGradient wordFill(0, 6, 0, 28);
    wordFill.setColorAt(0, hovered ? Qt::white : pal.text);
    wordFill.setColorAt(1, pal.accent);
    p.fillPath(word, wordFill);
    p.fillPath(tag, hovered ? pal.text : withAlpha(pal.text, 190));

    // Slashes between mark and tag, and a thin underline.
    p.setPen(QPen(pal.accent, 2));
    // The two slashes sit between the mark and the tag, at x 62 to 73. The underline starts at x
    // 76, where the tag text starts, and runs 130 px.
    p.drawLine(QPointF(62, 26), QPointF(68, 10));
    p.drawLine(QPointF(67, 26), QPointF(73, 10));
    hairline(p, 76, 27.5, 206, 27.5, withAlpha(pal.accent, hovered ? 230 : 120));
    p.end();
    return img;
}

} // namespace

void paintFrame(SkinWriter& out, const Palette& pal)
{
    // Six pictures: the full-window background, the frame overlay, the ornament plain and
    // mirrored, and the logo idle and hovered.
    out.save(background(pal), QStringLiteral("background.png"));
    out.save(frame(pal), QStringLiteral("frame/frameBackground.png"));
    out.save(ornament(pal, false), QStringLiteral("frame/decoration1.png"));
    out.save(ornament(pal, true), QStringLiteral("frame/decoration2.png"));
    out.save(logo(pal, false), QStringLiteral("frame/web_0.png"));
    out.save(logo(pal, true), QStringLiteral("frame/web_1.png"));
}

} // namespace r8skins
