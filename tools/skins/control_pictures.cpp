// The reusable controls' pictures (common/): tracks, cells, boxes and small icon buttons.
#include "pictures.h"

#include <QtMath>
#include <functional>

namespace r8skins {

namespace {

using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// Draws a horizontal track of w by h, with cut handed to chamfered as the corner size. The outline
// rectangle starts at 0.5 and is w-1 wide, so a 1-pixel pen falls on pixel centres: for the 151 by
// 23 slider base it runs from x 0.5 to 150.5.
QImage track(const Palette& pal, int w, int h, qreal cut)
{
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    const QPainterPath shape = chamfered(QRectF(0.5, 0.5, w - 1.0, h - 1.0), cut);
    fillVertical(p, shape, pal.bg0, pal.panel);
    p.setPen(QPen(pal.edge, 1));
    p.drawPath(shape);
    // Accent ticks on both ends.
    hairline(p, 2, 2, 2, h - 3, withAlpha(pal.accent, 160));
    // The two ticks mirror each other: x 2 is two pixels in from the left, and w-3 is two pixels
    // in from the last column, w-1. Both run from y 2 to h-3.
    hairline(p, w - 3, 2, w - 3, h - 3, withAlpha(pal.accent, 160));
    p.end();
    return img;
}

// One segment of a segmented bar: a dark slot, or a glowing segment.
QImage segment(const Palette& pal, int w, int h, const QRectF& bar, bool lit)
{
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    // The corner cut is a third of the bar height, capped at 2. The 8-high slider bar gives 2.67,
    // clamped to 2, and the 7-high one gives 2.33, also clamped to 2.
    const QPainterPath shape = chamfered(bar, std::min<qreal>(2, bar.height() / 3));
    if (lit) {
        // When lit, the outline is stroked three times before the fill, at widths 6, 4 and 2 and
        // alpha 28, widest first. The faint strokes overlap most near the edge, and fillVertical
        // is then laid over them.
        for (int i = 3; i >= 1; --i) {
            p.setPen(QPen(withAlpha(pal.accent, 28), i * 2.0));
            p.drawPath(shape);
        }
        fillVertical(p, shape, pal.text, pal.accent);
        // Both branches only choose the pen here. The single drawPath after the branch draws the
        // outline, and the brush is cleared first so that call only strokes.
        p.setPen(QPen(withAlpha(pal.accent, 255), 1));
    } else {
        fillVertical(p, shape, pal.panelHi, pal.bg1);
        p.setPen(QPen(pal.edge, 1));
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.end();
    return img;
}

// Draws an outlined box whose fill takes fillAlpha on pal.bg0. The callers pass 0 for the two
// frame-only pictures and 120 to 180 elsewhere.
QImage frameBox(const Palette& pal, int w, int h, qreal cut, int fillAlpha)
{
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    const QPainterPath shape = chamfered(QRectF(0.5, 0.5, w - 1.0, h - 1.0), cut);
    p.fillPath(shape, withAlpha(pal.bg0, fillAlpha));
    p.setPen(QPen(pal.edge, 1));
    p.drawPath(shape);
    // Accent corners.
    p.setPen(QPen(pal.accent, 1.5));
    // The accent length a is a quarter of the width, capped at 12. The 23-wide button frame gets
    // 5.75, and anything 48 or wider gets 12.
    const qreal a = std::min(12.0, w / 4.0);
    // The top accent starts just past the top-left cut and runs right. The next line mirrors it
    // along the bottom, starting just before the bottom-right cut and running left. With w 151 and
    // cut 4, the top one spans x 5 to 17 and the bottom one x 146 to 134.
    p.drawLine(QPointF(cut + 1, 1), QPointF(cut + 1 + a, 1));
    p.drawLine(QPointF(w - cut - 1, h - 1), QPointF(w - cut - 1 - a, h - 1));
    p.end();
    return img;
}

// Paints a square button of side size, with the glyph callback drawn inside it. The hovered flag
// switches both the plate style and the glyph colour, so each icon takes two calls, one per state.
QImage iconButton(const Palette& pal, int size, bool hovered, const Glyph& glyph)
{
    QImage img = canvas(size, size);
    QPainter p;
    beginPaint(p, img);
    const QRectF r(0.5, 0.5, size - 1.0, size - 1.0);
    const QPainterPath shape = chamfered(r, size / 5.0);
    if (hovered) {
        fillVertical(p, shape, withAlpha(pal.accent, 90), withAlpha(pal.panel, 230));
        // The hovered outline is drawn on a shape inset by 1 px, with the corner cut reduced by
        // 0.5 to match.
        glowStroke(p, chamfered(r.adjusted(1, 1, -1, -1), size / 5.0 - 0.5), pal.accent, 1, 2);
    } else {
        fillVertical(p, shape, pal.panelHi, pal.panel);
        p.setPen(QPen(pal.edge, 1));
        p.drawPath(shape);
    }
    // The glyph area is inset by 24% of the size on every side. A 21-px button gives a margin of
    // 5.04 and a glyph box about 9.9 px wide; a 24-px button gives 5.76 and about 11.5 px.
    const qreal m = size * 0.24;
    glyph(p, r.adjusted(m, m, -m, -m), hovered ? pal.text : withAlpha(pal.text, 170));
    p.end();
    return img;
}

// Round caps and joins soften the ends of short glyph strokes. The plus, minus and cross glyphs
// use the default width of 2.
QPen glyphPen(const QColor& c, qreal w = 2)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void plusGlyph(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(glyphPen(c));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void minusGlyph(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(glyphPen(c));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

// Ignores the colour it is given and always fills with its own fixed colour, so only the plate
// changes on hover. The radius is width/2.4: in a 9.9-px glyph box that is about 4.1, which keeps
// the disc inside the box.
void recordGlyph(QPainter& p, const QRectF& r, const QColor&)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x3B, 0x4A));
    p.drawEllipse(r.center(), r.width() / 2.4, r.width() / 2.4);
}

void stopGlyph(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The square is 80% of the glyph width and is centred on the box.
    const qreal s = r.width() * 0.8;
    p.drawRect(QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s));
}

void crossGlyph(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(glyphPen(c));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void cutGlyph(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(glyphPen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    // rr is a fifth of the glyph width. The two rings sit in the bottom corners, and each blade
    // runs from just above one ring to the opposite top corner, so the blades cross in the middle.
    const qreal rr = r.width() * 0.2;
    p.drawEllipse(QPointF(r.left() + rr, r.bottom() - rr), rr, rr);
    p.drawEllipse(QPointF(r.right() - rr, r.bottom() - rr), rr, rr);
    p.drawLine(QPointF(r.left() + rr * 1.6, r.bottom() - rr * 1.8),
               QPointF(r.right() - rr * 0.6, r.top()));
    p.drawLine(QPointF(r.right() - rr * 1.6, r.bottom() - rr * 1.8),
               QPointF(r.left() + rr * 0.6, r.top()));
}

void copyGlyph(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(glyphPen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    // Each square is 66% of the width, so the back square at top-left and the front one at
    // bottom-right overlap. The front square is filled faintly before its outline is drawn, so it
    // reads as lying on top.
    const qreal s = r.width() * 0.66;
    p.drawRect(QRectF(r.left(), r.top(), s, s));
    p.fillRect(QRectF(r.right() - s, r.bottom() - s, s, s), withAlpha(c, 60));
    p.drawRect(QRectF(r.right() - s, r.bottom() - s, s, s));
}

void pasteGlyph(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(glyphPen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    // The board is inset 10% at the sides and 12% at the top. The clip above it is 40% wide, 25%
    // high and starts 1 px above the glyph box; the line across the middle stands for the
    // contents.
    p.drawRect(r.adjusted(r.width() * 0.1, r.height() * 0.12, -r.width() * 0.1, 0));
    p.fillRect(
        QRectF(r.center().x() - r.width() * 0.2, r.top() - 1, r.width() * 0.4, r.height() * 0.25),
        c);
    p.drawLine(QPointF(r.left() + r.width() * 0.3, r.center().y() + 1),
               QPointF(r.right() - r.width() * 0.3, r.center().y() + 1));
}

void resetGlyph(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(glyphPen(c, 2));
    p.setBrush(Qt::NoBrush);
    // drawArc takes angles in sixteenths of a degree, counter-clockwise from three o'clock. This
    // arc starts at 60 and sweeps 290 degrees to end at 350, leaving a 70-degree gap between 350
    // and 60.
    p.drawArc(r, 60 * 16, 290 * 16);
    // The tip is the arc's start point at 60 degrees. Its y is subtracted because screen y grows
    // downward while arc angles turn counter-clockwise.
    const QPointF tip(r.center().x() + r.width() / 2 * std::cos(qDegreesToRadians(60.0)),
                      r.center().y() - r.height() / 2 * std::sin(qDegreesToRadians(60.0)));
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    // The arrowhead offsets are fixed pixels and do not scale with r.
    p.drawPolygon(QPolygonF({tip + QPointF(-5, -3), tip + QPointF(3, -4), tip + QPointF(1, 4)}));
}

void applyGlyph(QPainter& p, const QRectF& r, const QColor& c)
{
    // The check runs from the middle of the left edge down to 38% across and 90% down, then up to
    // the right edge at 10% down.
    p.setPen(glyphPen(c, 2.4));
    p.drawPolyline(QPolygonF({QPointF(r.left(), r.center().y()),
                              QPointF(r.left() + r.width() * 0.38, r.bottom() - r.height() * 0.1),
                              QPointF(r.right(), r.top() + r.height() * 0.1)}));
}

QImage checkbox(const Palette& pal, bool checked)
{
    // A fixed 15-px box. The dot spans 3.5 to 11.5, which puts it 3 px inside the outline on every
    // side.
    const int s = 15;
    QImage img = canvas(s, s);
    QPainter p;
    beginPaint(p, img);
    const QPainterPath shape = chamfered(QRectF(0.5, 0.5, s - 1.0, s - 1.0), 3);
    fillVertical(p, shape, pal.bg0, pal.panelHi);
    p.setPen(QPen(checked ? pal.accent : pal.edge, 1));
    p.drawPath(shape);
    if (checked) {
        const QPainterPath dot = chamfered(QRectF(3.5, 3.5, 8, 8), 2);
        // Two glow strokes, widths 4 then 2 at alpha 50, go under the dot's fill in the same way
        // as in segment.
        for (int i = 2; i >= 1; --i) {
            p.setPen(QPen(withAlpha(pal.accent, 50), 2.0 * i));
            p.drawPath(dot);
        }
        fillVertical(p, dot, pal.text, pal.accent);
    }
    p.end();
    return img;
}

QImage line(const Palette& pal)
{
    // A 200 by 1 strip whose horizontal gradient holds alpha 150 from x 30 to x 170 (15% and 85%)
    // and fades to alpha 0 at both ends.
    QImage img = canvas(200, 1);
    QPainter p(&img);
    QLinearGradient g(0, 0, 200, 0);
    g.setColorAt(0, withAlpha(pal.accent, 0));
    g.setColorAt(0.15, withAlpha(pal.accent, 150));
    g.setColorAt(0.85, withAlpha(pal.accent, 150));
    g.setColorAt(1, withAlpha(pal.accent, 0));
    p.fillRect(0, 0, 200, 1, g);
    p.end();
    return img;
}

QImage paletteIndex(const Palette& pal)
{
    // A 19 by 19 outlined square. The 18-wide rectangle at 0.5 puts the 1-px border on the
    // outermost pixel rows and columns.
    QImage img = canvas(19, 19);
    QPainter p;
    beginPaint(p, img);
    p.setPen(QPen(pal.edge, 1));
    p.setBrush(pal.bg0);
    p.drawRect(QRectF(0.5, 0.5, 18, 18));
    p.end();
    return img;
}

} // namespace

void paintControls(SkinWriter& out, const Palette& pal)
{
    // Every control picture is written under common/, and c builds that relative path from the
    // file name.
    const auto c = [](const char* name) { return QStringLiteral("common/") + QLatin1String(name); };
    out.save(track(pal, 151, 23, 4), c("slider_BASE.png"));
    // Both slider filler states use the same 16 by 8 bar at x 2.5, y 6.5 inside a 21 by 21
    // picture, so the lit and idle segments line up exactly.
    out.save(segment(pal, 21, 21, QRectF(2.5, 6.5, 16, 8), false), c("slider_FILLER_0.png"));
    out.save(segment(pal, 21, 21, QRectF(2.5, 6.5, 16, 8), true), c("slider_FILLER_1.png"));
    out.save(track(pal, 315, 24, 4), c("slider_11_BASE.png"));
    out.save(segment(pal, 26, 10, QRectF(0.5, 1.5, 25, 7), false), c("slider_11_FILLER_0.png"));
    out.save(segment(pal, 26, 10, QRectF(0.5, 1.5, 25, 7), true), c("slider_11_FILLER_1.png"));
    out.save(line(pal), c("draw_line.png"));
    out.save(frameBox(pal, 151, 200, 6, 120), c("filelist_BASE.png"));
    out.save(track(pal, 40, 19, 3), c("draw_inputValue.png"));
    out.save(paletteIndex(pal), c("draw_paletteIndex.png"));
    out.save(checkbox(pal, false), c("checkbox_0.png"));
    out.save(checkbox(pal, true), c("checkbox_1.png"));
    out.save(frameBox(pal, 240, 26, 4, 180), c("draw_palette.png"));
    out.save(frameBox(pal, 70, 34, 6, 140), c("fram_2btn.png"));
    out.save(frameBox(pal, 314, 27, 5, 160), c("btnGroup_4_BASE.png"));
    out.save(frameBox(pal, 314, 50, 5, 160), c("btnGroup_8_BASE.png"));
    out.save(cellPicture(pal, 77, 19, false), c("btnGroup_FILLER_0.png"));
    out.save(cellPicture(pal, 77, 19, true), c("btnGroup_FILLER_1.png"));
    {
        // Colour cells: a darker inset so the colour bar stands out.
        QImage idle = cellPicture(pal, 77, 19, false);
        QImage lit = cellPicture(pal, 77, 19, true);
        // The loop over both addresses paints the same inset into the idle and lit cells, so the
        // two pictures differ only in what cellPicture drew.
        for (QImage* img : {&idle, &lit}) {
            QPainter p(img);
            // The inset leaves a 5-px margin on all sides of the 77 by 19 cell: 5 plus 67 is 72,
            // five short of 77, and 5 plus 9 is 14, five short of 19.
            p.fillRect(QRectF(5, 5, 67, 9), withAlpha(Qt::black, 200));
            p.end();
        }
        out.save(idle, c("btnGroup2_FILLER_0.png"));
        out.save(lit, c("btnGroup2_FILLER_1.png"));
    }
    out.save(frameBox(pal, 151, 23, 4, 0), c("btnFileListFrame.png"));
    out.save(frameBox(pal, 23, 23, 4, 0), c("btnFrame.png"));

    struct IconSet {
        const char* base;
        int size;
        Glyph glyph;
    };
    // Ten icons in two states each give twenty files. Reset and apply are 24 px; the rest are 21.
    const IconSet icons[] = {
        {"reset", 24, resetGlyph},        {"apply", 24, applyGlyph},
        {"add", 21, plusGlyph},           {"delete", 21, minusGlyph},
        {"record", 21, recordGlyph},      {"stop", 21, stopGlyph},
        {"solid-delete", 21, crossGlyph}, {"solid-cut", 21, cutGlyph},
        {"solid-paste", 21, pasteGlyph},  {"solid-copy", 21, copyGlyph},
    };
    for (const IconSet& icon : icons) {
        for (int state = 0; state < 2; ++state) {
            // State 1 is the hovered picture. The file name is the base plus _0 or _1, so
            // add_1.png under common/ is the hovered plus button.
            out.save(iconButton(pal, icon.size, state == 1, icon.glyph),
                     c(icon.base) + QStringLiteral("_%1.png").arg(state));
        }
    }
}

} // namespace r8skins
