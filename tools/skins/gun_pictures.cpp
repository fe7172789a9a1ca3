// The press-gun page's pictures (gun/): weapon silhouettes per game and weapon, the weapon grid
// frames, the fire-key slot buttons and the apply button.
#include "pictures.h"

#include <QtMath>

#include <algorithm>
#include <initializer_list>

namespace r8skins {

namespace {

// Fifteen silhouettes, each with its own case in build. paintGuns maps each game's weapon slots
// onto them, reusing kinds across games.
enum class Kind {
    VectorSmg,
    MicroSmg,
    DrumSmg,
    BoxSmg,
    Akm,
    M16,
    Ranch,
    Carbine,
    Sniper,
    PumpShotgun,
    MachineGun,
    Pistol,
    Bullpup,
    Revolver,
    DoubleBarrel,
};

// A weapon as three layers: metal parts, furniture (stock, grips, fore-end) and dark details.
// Units are picture pixels at scale 1, muzzle to the right.
struct Gun {
    // Metal parts get the steel gradient and are filled after the furniture, so where the two
    // overlap the metal shows.
    QPainterPath metal;
    QPainterPath furniture;
    // Details are filled dark over both other layers. They are never simplified and never join the
    // outline.
    QPainterPath details;
    // Selects the wood gradient for the furniture instead of the dark synthetic one.
    bool wooden = false;
};

// Builds a closed polygon path from the points, so callers list each corner once and never repeat
// the first.
QPainterPath poly(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// A rounded rectangle at x, y of w by h. r defaults to 1.5 and serves as both corner radii.
QPainterPath box(qreal x, qreal y, qreal w, qreal h, qreal r = 1.5)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// A U-shaped trigger guard. The inner rectangle shares the outer's top edge and is inset t at both
// sides and the bottom, so subtracting it leaves walls t thick and an open top where the guard
// meets the receiver. Corner radii are about height/2.2.
QPainterPath ring(qreal x, qreal y, qreal w, qreal h, qreal t = 3)
{
    QPainterPath outer;
    outer.addRoundedRect(QRectF(x, y, w, h), h / 2.2, h / 2.2);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(x + t, y, w - 2 * t, h - t), (h - t) / 2.2, (h - t) / 2.2);
    return outer.subtracted(inner);
}

// A straight bar of the given thickness from a to b (legs, wires).
QPainterPath bar(QPointF a, QPointF b, qreal t)
{
    // The normal is cut to t/2, and its offset d is added and subtracted at both ends, giving a
    // strip of width t along the line. bar({0, 4}, {-58, 4}, 3.5), for example, becomes the strip
    // from y 2.25 to 5.75 between x -58 and 0.
    const QLineF line(a, b);
    QLineF normal = line.normalVector();
    normal.setLength(t / 2);
    const QPointF d = normal.p2() - normal.p1();
    return poly({a + d, b + d, b - d, a - d});
}

// Adds 3.5 by 1.6 rectangles every pitch px from x, for as long as a start plus 3 stays below x +
// length. notches(d, 6, -3, 100) places fourteen of them, at 6, 13, …, 97.
void notches(QPainterPath& details, qreal x, qreal y, qreal length, qreal pitch = 7)
{
    for (qreal at = x; at + 3 < x + length; at += pitch)
        details.addRect(QRectF(at, y, 3.5, 1.6));
}

// Returns the weapon's three layers in one coordinate frame: the receiver starts near (0, 0),
// stocks reach into negative x and barrels extend to the right. Only relative positions matter,
// since weapon rescales and centres the result.
Gun build(Kind kind)
{
    Gun g;
    QPainterPath& m = g.metal;
    QPainterPath& f = g.furniture;
    QPainterPath& d = g.details;
    switch (kind) {
    case Kind::VectorSmg: // boxy receiver with a slanted lower front, mag ahead of the grip
        m.addPath(box(0, 0, 120, 20, 3));
        // The slanted lower front is furniture under the receiver, narrowing from 92 wide at y 20
        // to 42 wide at y 50.
        f.addPath(poly({{28, 20}, {120, 20}, {104, 50}, {62, 50}}));
        m.addPath(box(120, 6, 34, 7));
        m.addPath(box(150, 3, 12, 13, 2));
        m.addPath(box(64, 46, 15, 50));
        f.addPath(poly({{26, 20}, {42, 20}, {36, 60}, {20, 60}}));
        m.addPath(box(38, -14, 30, 14, 3));
        m.addPath(box(2, -4, 110, 4, 1));
        // The skeleton stock is a solid outline with an inner polygon subtracted, which leaves a
        // frame with a hole through it.
        f.addPath(poly({{0, 2}, {-58, 4}, {-60, 36}, {-48, 36}, {0, 20}})
                      .subtracted(poly({{-8, 9}, {-48, 10}, {-48, 28}, {-14, 18}})));
        d.addEllipse(QPointF(53, -7), 3, 3);
        d.addRect(QRectF(76, 6, 22, 6));
        // The notches fall on the thin rail drawn from y -4 to 0 just above the receiver.
        notches(d, 6, -3, 100);
        break;
    case Kind::MicroSmg: // compact box, magazine in the grip, wire stock
        m.addPath(box(0, 0, 104, 24, 3));
        m.addPath(box(104, 8, 16, 7));
        m.addPath(box(92, -7, 4, 7, 0.5));
        m.addPath(box(8, -5, 6, 5, 0.5));
        f.addPath(poly({{36, 24}, {56, 24}, {58, 72}, {38, 72}}));
        m.addPath(box(40, 70, 16, 28));
        m.addPath(ring(56, 22, 26, 20));
        // The wire stock is two 3.5-thick bars reaching back to x -58, joined by the 6-wide butt
        // plate at x -62.
        m.addPath(bar({0, 4}, {-58, 4}, 3.5));
        m.addPath(bar({0, 20}, {-58, 18}, 3.5));
        m.addPath(box(-62, 0, 6, 24, 2));
        d.addRect(QRectF(20, 6, 40, 4));
        d.addRect(QRectF(70, 8, 16, 6));
        break;
    case Kind::DrumSmg: // finned barrel, fore grip, drum and a wooden stock
        g.wooden = true;
        m.addPath(box(0, 0, 96, 20, 2));
        m.addPath(box(96, 6, 70, 7));
        // Seven fins sit every 6 px along the barrel, from x 100 to 136, each 3 wide and taller
        // than the 7-high barrel.
        for (int i = 0; i < 7; ++i)
            m.addPath(box(100 + i * 6, 2, 3, 15, 1));
        m.addPath(box(160, 3, 14, 13, 2));
        m.addPath(box(50, -5, 9, 5, 1));
        f.addPath(poly({{0, 3}, {-72, 10}, {-74, 42}, {-62, 44}, {0, 20}}));
        f.addPath(poly({{18, 20}, {34, 20}, {28, 58}, {12, 58}}));
        f.addPath(poly({{120, 17}, {134, 17}, {136, 52}, {122, 52}}));
        m.addPath(ring(34, 18, 24, 18));
        {
            QPainterPath drum;
            // The drum is a circle of radius 25 centred below the receiver, with a dark 7-px hub
            // added as a detail on top.
            drum.addEllipse(QPointF(74, 46), 25, 25);
            m.addPath(drum);
            d.addEllipse(QPointF(74, 46), 7, 7);
        }
        d.addRect(QRectF(20, 5, 30, 5));
        break;
    case Kind::BoxSmg: // long square receiver, short curved mag, folding skeleton stock
        m.addPath(poly({{0, 0}, {130, 0}, {134, 6}, {134, 30}, {120, 30}, {112, 24}, {0, 24}}));
        m.addPath(box(134, 10, 18, 7));
        m.addPath(box(8, -5, 110, 5, 1));
        m.addPath(poly({{72, 24}, {90, 24}, {98, 64}, {82, 67}}));
        f.addPath(poly({{22, 24}, {40, 24}, {34, 64}, {16, 64}}));
        m.addPath(ring(40, 22, 28, 20));
        // The folding stock is hollowed out by subtracting a rounded 36 by 12 box.
        f.addPath(poly({{0, 2}, {-54, 2}, {-56, 34}, {-44, 34}, {0, 22}})
                      .subtracted(box(-44, 9, 36, 12, 3)));
        notches(d, 12, -4, 100);
        d.addRect(QRectF(60, 7, 24, 6));
        break;
    case Kind::Akm: // wooden furniture, gas tube, banana magazine, slanted muzzle brake
        g.wooden = true;
        m.addPath(box(0, 0, 110, 22, 2));
        m.addPath(box(2, -3, 100, 4, 2));
        m.addPath(box(110, -2, 62, 6, 2));
        f.addPath(box(110, 4, 56, 16, 4));
        m.addPath(box(166, 6, 54, 5));
        m.addPath(poly({{196, 6}, {204, 6}, {203, -8}, {198, -8}}));
        m.addPath(poly({{214, 3}, {228, 3}, {231, 13}, {214, 13}}));
        f.addPath(poly({{2, 4}, {-82, 16}, {-84, 48}, {-72, 50}, {2, 22}}));
        f.addPath(poly({{22, 22}, {38, 22}, {32, 58}, {16, 58}}));
        m.addPath(ring(38, 20, 24, 18));
        {
            QPainterPath mag;
            // The banana magazine is two quadratic curves. The front curve runs from (88, 20)
            // bending out to (112, 84), a straight base goes to (94, 92), and the back curve
            // returns to (68, 20).
            mag.moveTo(68, 20);
            mag.lineTo(88, 20);
            mag.quadTo(90, 58, 112, 84);
            mag.lineTo(94, 92);
            mag.quadTo(70, 62, 68, 20);
            mag.closeSubpath();
            m.addPath(mag);
        }
        d.addRect(QRectF(60, 6, 26, 6));
        break;
    case Kind::M16: // carry handle, triangular front sight, fixed stock, round handguard
        m.addPath(box(0, 0, 100, 26, 2));
        // The carry handle is a bar at y -17 resting on two 7-wide posts at x 20 and 70, which
        // reach down to the receiver at y 0.
        m.addPath(box(18, -17, 60, 5, 2));
        m.addPath(box(20, -13, 7, 13, 1));
        m.addPath(box(70, -13, 7, 13, 1));
        f.addPath(box(100, 4, 70, 18, 7));
        m.addPath(box(170, 9, 50, 5));
        m.addPath(poly({{176, 9}, {196, 9}, {190, -14}, {184, -14}}));
        m.addPath(box(216, 6, 14, 11, 2));
        f.addPath(poly({{0, 3}, {-86, 8}, {-88, 46}, {-78, 48}, {0, 24}}));
        f.addPath(poly({{22, 26}, {38, 26}, {32, 60}, {16, 60}}));
        m.addPath(ring(38, 24, 24, 18));
        m.addPath(poly({{58, 26}, {74, 26}, {80, 68}, {64, 70}}));
        // Five dark vents every 12 px along the handguard, starting at x 108.
        for (int i = 0; i < 5; ++i)
            d.addRect(QRectF(108 + i * 12, 8, 6, 9));
        d.addRect(QRectF(70, 8, 22, 6));
        break;
    case Kind::Ranch: // one-piece wooden stock, thin receiver, small box magazine
        g.wooden = true;
        m.addPath(box(0, 0, 92, 14, 2));
        // The one-piece stock is a single polygon from the butt near x -94 to x 150 under the
        // barrel, with a dip for the grip around x 22.
        f.addPath(poly({{-94, 8},
                        {0, 6},
                        {150, 8},
                        {150, 20},
                        {44, 22},
                        {22, 34},
                        {4, 28},
                        {-90, 46},
                        {-96, 44}}));
        m.addPath(box(150, 8, 84, 5));
        m.addPath(box(226, 1, 4, 8, 0.5));
        m.addPath(box(14, -5, 6, 5, 0.5));
        m.addPath(box(52, 20, 18, 20, 1.5));
        m.addPath(ring(24, 22, 24, 16));
        d.addRect(QRectF(54, 3, 22, 5));
        break;
    case Kind::Carbine: // angular receiver, long top rail, reflex sight, telescoping stock
        m.addPath(poly({{0, 0}, {140, 0}, {140, 24}, {62, 28}, {0, 24}}));
        m.addPath(box(0, -5, 140, 5, 1));
        m.addPath(box(30, -20, 28, 15, 3));
        m.addPath(box(140, 8, 30, 6));
        m.addPath(box(164, 4, 16, 14, 2));
        f.addPath(poly({{0, 2}, {-58, 0}, {-66, 42}, {-52, 44}, {-44, 16}, {0, 16}}));
        f.addPath(poly({{26, 24}, {42, 24}, {38, 60}, {22, 60}}));
        m.addPath(ring(42, 22, 24, 18));
        m.addPath(poly({{72, 26}, {88, 26}, {90, 64}, {74, 64}}));
        f.addPath(poly({{112, 24}, {124, 24}, {122, 48}, {112, 48}}));
        notches(d, 4, -4, 132);
        d.addEllipse(QPointF(44, -12), 3, 3);
        d.addRect(QRectF(80, 8, 24, 6));
        break;
    case Kind::Sniper: // long barrel, big scope, bolt knob, thumbhole stock, folded bipod
        m.addPath(box(0, 0, 84, 16, 2));
        m.addPath(box(84, 5, 140, 6));
        m.addPath(box(216, 1, 18, 14, 2));
        // The scope tube sits above the receiver with flared bells at both ends and mounts at x 24
        // and 72. The bolt is a short bar ending in a radius-5 knob at (18, 24).
        m.addPath(box(10, -24, 90, 11, 4));
        m.addPath(poly({{-6, -29}, {12, -24}, {12, -13}, {-6, -8}}));
        m.addPath(poly({{98, -24}, {118, -30}, {118, -7}, {98, -13}}));
        m.addPath(box(24, -13, 8, 13, 1));
        m.addPath(box(72, -13, 8, 13, 1));
        m.addPath(box(16, 8, 4, 14, 1));
        m.addEllipse(QPointF(18, 24), 5, 5);
        // The thumbhole is cut by subtracting a rounded 30 by 12 box from the stock.
        f.addPath(poly({{0, 2}, {-104, 4}, {-106, 52}, {-92, 54}, {-62, 30}, {-24, 36}, {0, 16}})
                      .subtracted(box(-52, 14, 30, 12, 6)));
        f.addPath(poly({{84, 11}, {160, 11}, {160, 19}, {84, 24}}));
        m.addPath(box(150, 20, 56, 3, 1));
        m.addPath(box(44, 16, 18, 12, 1));
        m.addPath(ring(24, 16, 22, 15));
        d.addEllipse(QPointF(112, -18), 5, 9);
        break;
    case Kind::PumpShotgun: // barrel over magazine tube, ribbed pump, wooden stock
        g.wooden = true;
        m.addPath(box(0, 0, 82, 24, 3));
        m.addPath(box(82, 2, 142, 8));
        m.addPath(box(82, 12, 122, 8, 3));
        f.addPath(box(104, 8, 52, 17, 5));
        // Six ribs every 8 px across the pump, starting at x 110, drawn as dark details.
        for (int i = 0; i < 6; ++i)
            d.addRect(QRectF(110 + i * 8, 10, 3, 13));
        m.addEllipse(QPointF(220, 1), 2.5, 2.5);
        f.addPath(poly({{0, 3}, {-90, 14}, {-92, 50}, {-80, 52}, {4, 24}}));
        m.addPath(ring(24, 22, 26, 16));
        d.addRect(QRectF(30, 6, 34, 7));
        break;
    case Kind::MachineGun: // heavy perforated barrel, standing bipod, big box magazine
        m.addPath(box(0, 0, 132, 32, 3));
        m.addPath(box(10, -8, 84, 8, 2));
        m.addPath(box(100, -19, 40, 5, 2));
        m.addPath(box(104, -15, 6, 15, 1));
        m.addPath(box(132, 6, 54, 18, 3));
        m.addPath(box(186, 10, 44, 9));
        m.addPath(box(224, 7, 14, 15, 2));
        // Six round vents every 8 px along the barrel jacket at y 15.
        for (int i = 0; i < 6; ++i)
            d.addEllipse(QPointF(140 + i * 8, 15), 2.5, 2.5);
        // The bipod legs are 5-thick bars that splay from under the barrel at x 196 and 202 down
        // to y 80, ending at x 176 and 222.
        m.addPath(bar({196, 18}, {176, 80}, 5));
        m.addPath(bar({202, 18}, {222, 80}, 5));
        m.addPath(box(48, 32, 44, 36, 3));
        f.addPath(poly({{22, 32}, {38, 32}, {34, 66}, {18, 66}}));
        // A ring with t of 2 gives a thinner guard than the default of 3.
        m.addPath(ring(38, 30, 10, 16, 2));
        f.addPath(poly({{0, 4}, {-72, 8}, {-74, 46}, {-62, 48}, {0, 30}}));
        d.addRect(QRectF(56, 40, 28, 3));
        d.addRect(QRectF(56, 48, 28, 3));
        break;
    case Kind::Pistol: // slide, frame, angled grip
        m.addPath(box(0, 0, 112, 22, 3));
        m.addPath(box(10, 22, 94, 10, 2));
        m.addPath(box(112, 6, 6, 10, 1));
        m.addPath(box(100, -4, 5, 4, 0.5));
        m.addPath(box(6, -4, 8, 4, 0.5));
        f.addPath(poly({{4, 30}, {38, 30}, {30, 96}, {-6, 94}}));
        m.addPath(ring(38, 30, 28, 20));
        for (int i = 0; i < 6; ++i)
            d.addRect(QRectF(8 + i * 5, 4, 2.5, 14));
        d.addRect(QRectF(54, 5, 24, 5));
        break;
    case Kind::Bullpup: // magazine behind the grip, optic handle, enclosed trigger guard
        // The whole body is one rounded 186 by 32 furniture block reaching back to x -84. The
        // magazine behind the grip, from x -12 to 12, is metal.
        f.addPath(box(-84, 0, 186, 32, 10));
        m.addPath(box(-10, -18, 92, 9, 4));
        m.addPath(box(0, -9, 8, 9, 1));
        m.addPath(box(64, -9, 8, 9, 1));
        m.addPath(box(102, 10, 58, 6));
        m.addPath(box(154, 7, 14, 12, 2));
        f.addPath(poly({{80, 30}, {96, 30}, {92, 68}, {78, 68}}));
        f.addPath(poly({{44, 30}, {60, 30}, {56, 68}, {40, 68}}));
        // The wide 64 by 44 guard, with walls of 4, encloses both grips, which span x 44 to 60 and
        // 80 to 96.
        m.addPath(ring(36, 28, 64, 44, 4));
        m.addPath(poly({{-12, 30}, {8, 30}, {12, 72}, {-6, 74}}));
        d.addEllipse(QPointF(78, -14), 3, 3);
        d.addRect(QRectF(-70, 10, 40, 5));
        break;
    case Kind::Revolver: // cylinder, long barrel with lug, hammer, curved grip
        m.addPath(box(60, 4, 92, 10, 2));
        m.addPath(box(60, 14, 80, 9, 3));
        m.addPath(box(60, 0, 92, 4, 1));
        m.addPath(box(146, -5, 4, 5, 0.5));
        m.addPath(poly({{0, 0}, {62, 0}, {62, 34}, {12, 40}, {0, 26}}));
        // The cylinder is a rounded box over the frame, with three dark flutes at y 6, 14 and 22
        // added as details.
        m.addPath(box(14, 2, 44, 28, 7));
        m.addPath(poly({{-2, -2}, {8, 2}, {4, 10}, {-12, 2}}));
        f.addPath(poly({{0, 28}, {22, 34}, {16, 92}, {-14, 88}, {-20, 60}}));
        m.addPath(ring(22, 32, 24, 22));
        for (int i = 0; i < 3; ++i)
            d.addRect(QRectF(18, 6 + i * 8, 36, 3));
        break;
    case Kind::DoubleBarrel: // two stacked barrels, break action, straight wooden stock
        g.wooden = true;
        // Two 168-long barrels stacked 9 px apart, with a thin dark line at y 7.5 marking the seam
        // between them.
        m.addPath(box(56, 0, 168, 8, 3));
        m.addPath(box(56, 9, 168, 8, 3));
        m.addPath(box(0, 0, 58, 22, 5));
        m.addPath(poly({{10, -1}, {20, -1}, {16, -9}, {8, -7}}));
        f.addPath(box(70, 15, 62, 11, 5));
        f.addPath(poly({{0, 3}, {-104, 12}, {-106, 50}, {-92, 52}, {-6, 22}}));
        m.addPath(ring(16, 20, 26, 16));
        d.addRect(QRectF(60, 7.5, 160, 1.5));
        break;
    }
    // simplified merges overlapping subpaths into one outline with no internal edges, so the later
    // outline strokes follow only the outer shape and not every seam between parts. Details are
    // left as built.
    g.metal = m.simplified();
    g.furniture = f.simplified();
    return g;
}

QImage weapon(const Palette& pal, Kind kind)
{
    // Each weapon picture is 300 by 180, whatever the gun's size.
    const int W = 300;
    const int H = 180;
    QImage img = canvas(W, H);
    QPainter p;
    beginPaint(p, img);

    // A soft floor glow so the weapon sits on something.
    QRadialGradient floor(QPointF(W / 2.0, H * 0.78), W * 0.45);
    floor.setColorAt(0, withAlpha(pal.accent, 55));
    floor.setColorAt(1, withAlpha(pal.accent, 0));
    // save and restore confine the vertical squash to the floor glow, so the weapon transform
    // below starts unscaled.
    p.save();
    p.scale(1, 0.35);
    p.fillRect(QRectF(0, H * 1.6, W, H * 1.2), floor);
    p.restore();

    const Gun g = build(kind);
    // outline is the union of metal and furniture, leaving the details out. Its bounds drive both
    // the scale and the centring.
    const QPainterPath outline = g.metal.united(g.furniture);
    const QRectF bounds = outline.boundingRect();
    // One scale for all: a handgun stays small next to a rifle; only long guns shrink to fit.
    const qreal scale = std::min({(W - 24) / bounds.width(), (H - 30) / bounds.height(), 0.9});
    // The scale is the smallest of 276/width, 150/height and 0.9. The pistol, 124 by 100 units,
    // gets 0.9; the sniper, 340 by 84, gets 276/340 ≈ 0.81. The translate, scale, translate
    // sequence then puts the centre of the bounds at (150, 86).
    p.translate(W / 2.0, H / 2.0 - 4);
    p.scale(scale, scale);
    p.translate(-bounds.center());

    for (int i = 4; i >= 1; --i) {
        // Pen widths are divided by scale so they come out the same number of picture pixels for
        // every gun. The glow strokes here end up 8.8, 6.6, 4.4 and 2.2 px wide.
        p.setPen(QPen(withAlpha(pal.accent, 20), i * 2.2 / scale));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
    }
    // Both gradients run from the top to the bottom of the combined bounds, so every part of a gun
    // shares one vertical shading.
    QLinearGradient metal(bounds.topLeft(), bounds.bottomLeft());
    metal.setColorAt(0, QColor(0x5A, 0x62, 0x6C));
    metal.setColorAt(0.25, QColor(0x2C, 0x31, 0x38));
    metal.setColorAt(1, QColor(0x12, 0x14, 0x18));
    QLinearGradient furniture(bounds.topLeft(), bounds.bottomLeft());
    if (g.wooden) {
        furniture.setColorAt(0, QColor(0x8A, 0x5A, 0x34));
        furniture.setColorAt(1, QColor(0x3E, 0x24, 0x14));
    } else {
        furniture.setColorAt(0, QColor(0x3A, 0x3F, 0x46));
        furniture.setColorAt(1, QColor(0x0E, 0x10, 0x13));
    }
    // The order matters: furniture first, metal over it, details over both, then the thin outlines
    // of each layer, and last the brighter 1.3-px outline of the union.
    p.fillPath(g.furniture, furniture);
    p.fillPath(g.metal, metal);
    p.fillPath(g.details, withAlpha(pal.bg0, 220));
    p.setPen(QPen(withAlpha(pal.accent, 120), 0.8 / scale));
    p.setBrush(Qt::NoBrush);
    p.drawPath(g.metal);
    p.drawPath(g.furniture);
    p.setPen(QPen(withAlpha(pal.accent, 230), 1.3 / scale));
    p.drawPath(outline);
    p.end();
    return img;
}

QImage gunFrame(const Palette& pal, bool selected)
{
    // The selected and plain frames share size and shape. Selected tints the top of the fill and
    // swaps the plain edge pen for glowStroke.
    const int w = 92;
    const int h = 57;
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    const QPainterPath shape = blade(QRectF(0.5, 0.5, w - 1.0, h - 1.0), 8);
    if (selected) {
        fillVertical(p, shape, withAlpha(pal.accent, 70), withAlpha(pal.bg0, 220));
        glowStroke(p, shape, pal.accent, 1.4, 3);
    } else {
        fillVertical(p, shape, withAlpha(pal.panelHi, 220), withAlpha(pal.bg0, 220));
        p.setPen(QPen(pal.edge, 1));
        p.drawPath(shape);
    }
    p.end();
    return img;
}

QImage gridIcon(const Palette& pal)
{
    const int s = 36;
    QImage img = canvas(s, s);
    QPainter p;
    beginPaint(p, img);
    QPainterPath plate = chamfered(QRectF(0.5, 0.5, s - 1.0, s - 1.0), 7);
    p.fillPath(plate, withAlpha(pal.bg0, 200));
    glowStroke(p, plate, pal.accent, 1, 2);
    // A 3 by 4 grid of 4-px squares on a 6-px pitch, covering (7, 10) to (29, 26). Only the
    // top-left square uses the text colour.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            p.fillRect(QRectF(7 + c * 6, 10 + r * 6, 4, 4),
                       c == 0 && r == 0 ? pal.text : pal.accent);
    }
    p.end();
    return img;
}

QImage applyGun(const Palette& pal, bool hovered)
{
    const int w = 28;
    const int h = 28;
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    QPainterPath plate = chamfered(QRectF(0.5, 0.5, w - 1.0, h - 1.0), 6);
    fillVertical(p, plate, hovered ? withAlpha(pal.accent, 100) : pal.panelHi, pal.bg0);
    if (hovered)
        glowStroke(p, plate, pal.accent, 1, 2);
    else {
        p.setPen(QPen(pal.edge, 1));
        p.drawPath(plate);
    }
    // Hover brings the crosshair to the full text colour and turns the check from accent to text.
    const QColor c = hovered ? pal.text : withAlpha(pal.text, 170);
    p.setPen(QPen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(14, 14), 7.5, 7.5);
    // The four ticks each run 5 px along an axis, starting 3 px and 20 px in. They cross the
    // radius-7.5 ring, which spans 6.5 to 21.5.
    p.drawLine(QPointF(14, 3), QPointF(14, 8));
    p.drawLine(QPointF(14, 20), QPointF(14, 25));
    p.drawLine(QPointF(3, 14), QPointF(8, 14));
    p.drawLine(QPointF(20, 14), QPointF(25, 14));
    p.setPen(QPen(hovered ? pal.text : pal.accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A short check mark inside the ring, dipping to (13, 16.5) and rising to the right.
    p.drawPolyline(QPolygonF({QPointF(10.5, 14), QPointF(13, 16.5), QPointF(17.5, 11.5)}));
    p.end();
    return img;
}

QImage slotFrame(const Palette& pal)
{
    const int w = 100;
    const int h = 26;
    QImage img = canvas(w, h);
    QPainter p;
    beginPaint(p, img);
    const QPainterPath shape = chamfered(QRectF(0.5, 0.5, w - 1.0, h - 1.0), 6);
    fillVertical(p, shape, withAlpha(pal.panelHi, 220), withAlpha(pal.bg0, 220));
    p.setPen(QPen(pal.edge, 1));
    p.drawPath(shape);
    p.end();
    return img;
}

} // namespace

void paintGuns(SkinWriter& out, const Palette& pal)
{
    // Every game's twelve weapons are twelve different kinds; game 0 follows its named weapons.
    const Kind games[3][12] = {
        {Kind::VectorSmg, Kind::MicroSmg, Kind::DrumSmg, Kind::BoxSmg, Kind::Akm, Kind::M16,
         Kind::Ranch, Kind::Carbine, Kind::Sniper, Kind::PumpShotgun, Kind::MachineGun,
         Kind::Pistol},
        {Kind::Akm, Kind::Carbine, Kind::Sniper, Kind::Bullpup, Kind::BoxSmg, Kind::Pistol,
         Kind::Revolver, Kind::PumpShotgun, Kind::VectorSmg, Kind::MicroSmg, Kind::MachineGun,
         Kind::DoubleBarrel},
        {Kind::M16, Kind::Akm, Kind::Sniper, Kind::Carbine, Kind::Bullpup, Kind::PumpShotgun,
         Kind::MicroSmg, Kind::DrumSmg, Kind::Pistol, Kind::Revolver, Kind::MachineGun,
         Kind::Ranch},
    };
    // build runs once per picture, 36 times in all, even for kinds that appear in more than one
    // game.
    for (int game = 0; game < 3; ++game) {
        // Files are named gun/<game>/<slot>.png, with both numbers counted from 0. For example,
        // gun/1/11.png is game 1's double barrel.
        for (int w = 0; w < 12; ++w)
            out.save(weapon(pal, games[game][w]), QStringLiteral("gun/%1/%2.png").arg(game).arg(w));
    }
    out.save(gridIcon(pal), QStringLiteral("gun/gunlist.png"));
    out.save(applyGun(pal, false), QStringLiteral("gun/apply_gun0.png"));
    out.save(applyGun(pal, true), QStringLiteral("gun/apply_gun1.png"));
    out.save(gunFrame(pal, false), QStringLiteral("gun/gunFrame.png"));
    out.save(gunFrame(pal, true), QStringLiteral("gun/gunFrame_s.png"));
    out.save(slotFrame(pal), QStringLiteral("gun/frame.png"));
    // The fire-key slot reuses the shared cell picture at 28 by 20, idle and highlighted.
    out.save(cellPicture(pal, 28, 20, false), QStringLiteral("gun/fireKey.png"));
    out.save(cellPicture(pal, 28, 20, true), QStringLiteral("gun/fireKey_H.png"));
}

} // namespace r8skins
