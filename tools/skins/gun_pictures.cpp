// The press-gun page's pictures (gun/): weapon silhouettes per game and weapon, the weapon grid
// frames, the fire-key slot buttons and the apply button.
#include "pictures.h"

#include <QRandomGenerator>
#include <QtMath>

namespace r8skins {

namespace {

enum class Kind { Smg, CompactSmg, Rifle, Carbine, Marksman, Sniper, Shotgun, MachineGun, Pistol };
enum class Mag { Straight, Curved, Drum, Tube, Grip, Box };

struct GunShape {
    Kind kind = Kind::Rifle;
    qreal body = 120;  // receiver length
    qreal barrel = 60; // barrel length past the handguard
    qreal guard = 50;  // handguard length
    qreal stock = 60;  // stock length (0 none)
    bool skeletonStock = false;
    Mag mag = Mag::Straight;
    qreal magLen = 34;
    int optic = 0;     // 0 none, 1 red dot, 2 long scope, 3 carry handle
    qreal height = 26; // receiver height
};

GunShape shapeFor(Kind kind, quint32 seed)
{
    QRandomGenerator rng(seed);
    const auto jitter = [&rng](qreal v, qreal spread) {
        return v + (rng.bounded(2001) - 1000) / 1000.0 * spread;
    };
    GunShape g;
    g.kind = kind;
    switch (kind) {
    case Kind::Smg:
        g = {kind,
             jitter(90, 8),
             jitter(22, 6),
             jitter(34, 6),
             jitter(52, 8),
             true,
             Mag::Straight,
             jitter(40, 6),
             1,
             28};
        break;
    case Kind::CompactSmg:
        g = {kind, jitter(70, 6), jitter(14, 4), 0, jitter(40, 6),
             true, Mag::Grip,     jitter(44, 5), 0, 26};
        break;
    case Kind::Rifle:
        g = {kind,
             jitter(112, 8),
             jitter(46, 8),
             jitter(58, 6),
             jitter(64, 6),
             false,
             Mag::Curved,
             jitter(40, 4),
             0,
             26};
        break;
    case Kind::Carbine:
        g = {kind,
             jitter(104, 8),
             jitter(30, 6),
             jitter(60, 6),
             jitter(58, 6),
             true,
             Mag::Straight,
             jitter(38, 4),
             1,
             27};
        break;
    case Kind::Marksman:
        g = {kind,
             jitter(116, 6),
             jitter(58, 6),
             jitter(62, 6),
             jitter(70, 6),
             false,
             Mag::Box,
             jitter(26, 4),
             2,
             24};
        break;
    case Kind::Sniper:
        g = {kind,
             jitter(104, 6),
             jitter(96, 8),
             jitter(54, 6),
             jitter(78, 6),
             false,
             Mag::Box,
             jitter(22, 3),
             2,
             24};
        break;
    case Kind::Shotgun:
        g = {kind,
             jitter(96, 6),
             jitter(60, 8),
             jitter(66, 6),
             jitter(70, 6),
             false,
             Mag::Tube,
             0,
             0,
             26};
        break;
    case Kind::MachineGun:
        g = {kind,
             jitter(128, 8),
             jitter(58, 8),
             jitter(56, 6),
             jitter(64, 6),
             false,
             Mag::Drum,
             jitter(36, 4),
             3,
             30};
        break;
    case Kind::Pistol:
        g = {kind, jitter(62, 4), 0, 0, 0, false, Mag::Grip, jitter(38, 3), 0, 24};
        break;
    }
    if (kind == Kind::Rifle && rng.bounded(2) == 1)
        g.optic = 3;
    return g;
}

// The silhouette, muzzle to the right, receiver top at y = 0, back of the receiver at x = 0.
QPainterPath silhouette(const GunShape& g, QPainterPath& details)
{
    QPainterPath path;
    const qreal h = g.height;
    path.addRoundedRect(QRectF(0, 0, g.body, h), 3, 3);

    // Handguard and barrel.
    if (g.guard > 0)
        path.addRoundedRect(QRectF(g.body - 4, 3, g.guard, h * 0.62), 3, 3);
    const qreal barrelX = g.body + std::max<qreal>(0, g.guard) - 6;
    if (g.barrel > 0) {
        path.addRect(QRectF(barrelX, 6, g.barrel, 5));
        path.addRect(QRectF(barrelX + g.barrel - 10, 4, 10, 9)); // muzzle device
    }
    if (g.kind == Kind::Shotgun)
        path.addRoundedRect(QRectF(g.body - 2, h * 0.55, g.guard + g.barrel * 0.6, 8), 3, 3);

    // Pistol grip with trigger guard.
    QPainterPath grip;
    const qreal gx = (g.kind == Kind::Pistol) ? 6 : g.body * 0.22;
    grip.moveTo(gx, h - 1);
    grip.lineTo(gx + 16, h - 1);
    grip.lineTo(gx + 10, h + 34);
    grip.lineTo(gx - 6, h + 34);
    grip.closeSubpath();
    path.addPath(grip);
    QPainterPath guard;
    guard.addRoundedRect(QRectF(gx + 14, h - 1, 22, 14), 6, 6);
    QPainterPath hole;
    hole.addRoundedRect(QRectF(gx + 17, h, 16, 10), 4, 4);
    path.addPath(guard.subtracted(hole));

    // Magazine.
    const qreal mx =
        (g.kind == Kind::CompactSmg || g.kind == Kind::Pistol) ? gx - 2 : g.body * 0.52;
    QPainterPath mag;
    switch (g.mag) {
    case Mag::Straight:
        mag.addRect(QRectF(mx, h - 2, 14, g.magLen));
        break;
    case Mag::Curved:
        mag.moveTo(mx, h - 2);
        mag.lineTo(mx + 15, h - 2);
        mag.quadTo(mx + 18, h + g.magLen * 0.6, mx + 30, h + g.magLen);
        mag.lineTo(mx + 15, h + g.magLen + 4);
        mag.quadTo(mx + 4, h + g.magLen * 0.6, mx, h - 2);
        mag.closeSubpath();
        break;
    case Mag::Drum:
        mag.addEllipse(QPointF(mx + 12, h + g.magLen * 0.5), g.magLen * 0.55, g.magLen * 0.55);
        break;
    case Mag::Box:
        mag.addRect(QRectF(mx, h - 2, 18, g.magLen));
        break;
    case Mag::Grip:
    case Mag::Tube:
        break;
    }
    path.addPath(mag);

    // Stock.
    if (g.stock > 0) {
        QPainterPath stock;
        stock.moveTo(2, 2);
        stock.lineTo(-g.stock, h * 0.1);
        stock.lineTo(-g.stock, h + 18);
        stock.lineTo(-g.stock + 10, h + 18);
        stock.lineTo(2, h);
        stock.closeSubpath();
        if (g.skeletonStock) {
            QPainterPath cut;
            cut.moveTo(-6, h * 0.35);
            cut.lineTo(-g.stock + 10, h * 0.32);
            cut.lineTo(-g.stock + 10, h + 10);
            cut.lineTo(-8, h * 0.8);
            cut.closeSubpath();
            stock = stock.subtracted(cut);
        }
        path.addPath(stock);
    }

    // Optics.
    switch (g.optic) {
    case 1:
        path.addRoundedRect(QRectF(g.body * 0.35, -12, 24, 12), 3, 3);
        details.addEllipse(QPointF(g.body * 0.35 + 12, -6), 2.5, 2.5);
        break;
    case 2:
        path.addRoundedRect(QRectF(g.body * 0.2, -14, 78, 10), 4, 4);
        path.addRect(QRectF(g.body * 0.2 + 20, -5, 8, 6));
        path.addRect(QRectF(g.body * 0.2 + 52, -5, 8, 6));
        details.addEllipse(QPointF(g.body * 0.2 + 76, -9), 4, 4);
        break;
    case 3:
        path.addRect(QRectF(g.body * 0.3, -10, 50, 4));
        path.addRect(QRectF(g.body * 0.3 + 2, -8, 5, 9));
        path.addRect(QRectF(g.body * 0.3 + 44, -8, 5, 9));
        break;
    default:
        break;
    }

    // Detail lines: ejection port, rail notches.
    details.addRect(QRectF(g.body * 0.45, 5, 20, 6));
    for (int i = 0; i < int(g.body / 10); ++i)
        details.addRect(QRectF(4 + i * 10, 0.5, 5, 1.5));
    return path.simplified();
}

QImage weapon(const Palette& pal, Kind kind, quint32 seed)
{
    const int W = 300;
    const int H = 180;
    QImage img = canvas(W, H);
    QPainter p;
    beginPaint(p, img);

    // A soft floor glow so the weapon sits on something.
    QRadialGradient floor(QPointF(W / 2.0, H * 0.78), W * 0.45);
    floor.setColorAt(0, withAlpha(pal.accent, 55));
    floor.setColorAt(1, withAlpha(pal.accent, 0));
    p.save();
    p.scale(1, 0.35);
    p.fillRect(QRectF(0, H * 1.6, W, H * 1.2), floor);
    p.restore();

    const GunShape g = shapeFor(kind, seed);
    QPainterPath details;
    const QPainterPath gun = silhouette(g, details);
    const QRectF box = gun.boundingRect();
    // Small weapons keep a believable size next to the rifles.
    const qreal scale = std::min({(W - 30) / box.width(), (H - 40) / box.height(), 1.55});
    p.translate(W / 2.0, H / 2.0 - 4);
    p.scale(scale, scale);
    p.translate(-box.center());

    for (int i = 4; i >= 1; --i) {
        p.setPen(QPen(withAlpha(pal.accent, 20), i * 2.2 / scale));
        p.setBrush(Qt::NoBrush);
        p.drawPath(gun);
    }
    QLinearGradient metal(box.topLeft(), box.bottomLeft());
    metal.setColorAt(0, QColor(0x5A, 0x62, 0x6C));
    metal.setColorAt(0.25, QColor(0x2C, 0x31, 0x38));
    metal.setColorAt(1, QColor(0x12, 0x14, 0x18));
    p.fillPath(gun, metal);
    p.fillPath(details, withAlpha(pal.bg0, 220));
    p.setPen(QPen(withAlpha(pal.accent, 230), 1.2 / scale));
    p.setBrush(Qt::NoBrush);
    p.drawPath(gun);
    // Accent stripe along the receiver.
    p.setPen(QPen(pal.accent2, 2 / scale, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(g.body * 0.1, g.height * 0.7), QPointF(g.body * 0.4, g.height * 0.7));
    p.end();
    return img;
}

QImage gunFrame(const Palette& pal, bool selected)
{
    const int w = 96;
    const int h = 60;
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
    const QColor c = hovered ? pal.text : withAlpha(pal.text, 170);
    p.setPen(QPen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(14, 14), 7.5, 7.5);
    p.drawLine(QPointF(14, 3), QPointF(14, 8));
    p.drawLine(QPointF(14, 20), QPointF(14, 25));
    p.drawLine(QPointF(3, 14), QPointF(8, 14));
    p.drawLine(QPointF(20, 14), QPointF(25, 14));
    p.setPen(QPen(hovered ? pal.text : pal.accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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
    // Game 0 follows its named weapons; the others mix the kinds.
    const Kind game0[12] = {Kind::Smg,    Kind::CompactSmg, Kind::Smg,        Kind::Smg,
                            Kind::Rifle,  Kind::Rifle,      Kind::Marksman,   Kind::Carbine,
                            Kind::Sniper, Kind::Shotgun,    Kind::MachineGun, Kind::Pistol};
    const Kind mixed[12] = {Kind::Rifle,      Kind::Carbine, Kind::Smg,      Kind::Sniper,
                            Kind::Pistol,     Kind::Shotgun, Kind::Marksman, Kind::MachineGun,
                            Kind::CompactSmg, Kind::Rifle,   Kind::Carbine,  Kind::Smg};
    for (int game = 0; game < 3; ++game) {
        for (int w = 0; w < 12; ++w) {
            const Kind kind = game == 0 ? game0[w] : mixed[(w + game * 5) % 12];
            const quint32 seed = quint32(1000 * game + 17 * w + 3);
            out.save(weapon(pal, kind, seed), QStringLiteral("gun/%1/%2.png").arg(game).arg(w));
        }
    }
    out.save(gridIcon(pal), QStringLiteral("gun/gunlist.png"));
    out.save(applyGun(pal, false), QStringLiteral("gun/apply_gun0.png"));
    out.save(applyGun(pal, true), QStringLiteral("gun/apply_gun1.png"));
    out.save(gunFrame(pal, false), QStringLiteral("gun/gunFrame.png"));
    out.save(gunFrame(pal, true), QStringLiteral("gun/gunFrame_s.png"));
    out.save(slotFrame(pal), QStringLiteral("gun/frame.png"));
    out.save(cellPicture(pal, 28, 20, false), QStringLiteral("gun/fireKey.png"));
    out.save(cellPicture(pal, 28, 20, true), QStringLiteral("gun/fireKey_H.png"));
}

} // namespace r8skins
