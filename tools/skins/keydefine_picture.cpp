// The key page's mouse (model_ms/model_R8_KeyDefine.png): the mouse from above with every
// button it has drawn out, each tied by a leader line to a numbered marker in the margin. The
// page draws its highlight over the marker of the position being edited, so the marker centres
// below and those in R8/KeyDefine_Picture.qml are the same table.
#include "pictures.h"

#include <QFont>
#include <QRadialGradient>

namespace r8skins {

namespace {

constexpr int kWidth = 260;
constexpr int kHeight = 330;
// The mouse body inside the picture.
constexpr qreal kBodyX = 62;
constexpr qreal kBodyY = 14;
constexpr qreal kBodyW = 136;
constexpr qreal kBodyH = 300;
constexpr qreal kMarkerRadius = 10;

struct Marker {
    int number;   // shown in the marker: the button's place in the key list
    qreal u, v;   // the button, in the body's unit box
    qreal mx, my; // the marker's centre, in picture pixels
};

// Key positions 0-11, 14 and 15 of the mouse, in key-list order.
constexpr Marker kMarkers[] = {
    {1, 0.30, 0.14, 16, 56},     // 0 left button
    {2, 0.70, 0.14, 244, 40},    // 1 right button
    {3, 0.50, 0.155, 16, 84},    // 2 wheel button
    {4, 0.085, 0.42, 16, 168},   // 3 forward
    {5, 0.10, 0.53, 16, 200},    // 4 backward
    {6, 0.50, 0.305, 244, 100},  // 5 DPI button
    {7, 0.50, 0.43, 244, 132},   // 6 LED button
    {8, 0.24, 0.29, 16, 116},    // 7 top button
    {9, 0.915, 0.42, 244, 168},  // 8 side button 1
    {10, 0.90, 0.53, 244, 200},  // 9 side button 2
    {11, 0.12, 0.645, 16, 232},  // 10 side button 3
    {12, 0.88, 0.645, 244, 232}, // 11 side button 4
    {13, 0.50, 0.085, 16, 24},   // 14 wheel up
    {14, 0.50, 0.225, 244, 70},  // 15 wheel down
};

QPointF bodyPoint(qreal u, qreal v)
{
    return {kBodyX + u * kBodyW, kBodyY + v * kBodyH};
}

// The shell outline: narrow nose, a waist for the thumb, a full rounded palm rest.
QPainterPath shell()
{
    const auto pt = [](qreal u, qreal v) { return bodyPoint(u, v); };
    QPainterPath path;
    path.moveTo(pt(0.50, 0.00));
    path.cubicTo(pt(0.76, 0.00), pt(0.92, 0.05), pt(0.94, 0.20));
    path.cubicTo(pt(0.96, 0.36), pt(0.87, 0.46), pt(0.90, 0.60));
    path.cubicTo(pt(0.95, 0.80), pt(0.86, 1.00), pt(0.50, 1.00));
    path.cubicTo(pt(0.14, 1.00), pt(0.05, 0.80), pt(0.10, 0.60));
    path.cubicTo(pt(0.13, 0.46), pt(0.04, 0.36), pt(0.06, 0.20));
    path.cubicTo(pt(0.08, 0.05), pt(0.24, 0.00), pt(0.50, 0.00));
    path.closeSubpath();
    return path;
}

QRectF bodyRect(qreal u, qreal v, qreal w, qreal h)
{
    return {bodyPoint(u - w / 2, v - h / 2), bodyPoint(u + w / 2, v + h / 2)};
}

void drawBody(QPainter& p, const Palette& pal)
{
    const QPainterPath body = shell();
    for (int i = 4; i >= 1; --i) {
        p.setPen(QPen(withAlpha(pal.accent, 16), i * 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(body);
    }
    QLinearGradient shade(kBodyX, 0, kBodyX + kBodyW, 0);
    shade.setColorAt(0, pal.bg0);
    shade.setColorAt(0.45, pal.panelHi);
    shade.setColorAt(1, pal.bg0);
    p.fillPath(body, shade);
    QRadialGradient sheen(bodyPoint(0.4, 0.6), kBodyW * 0.55);
    sheen.setColorAt(0, withAlpha(Qt::white, 26));
    sheen.setColorAt(1, withAlpha(Qt::white, 0));
    p.fillPath(body, sheen);
    p.setPen(QPen(withAlpha(pal.accent, 210), 1.2));
    p.drawPath(body);

    // The split between the two main buttons and the seam behind them.
    p.setPen(QPen(pal.edge, 1.4));
    p.drawLine(bodyPoint(0.5, 0.01), bodyPoint(0.5, 0.06));
    p.drawLine(bodyPoint(0.5, 0.25), bodyPoint(0.5, 0.27));
    QPainterPath seam;
    seam.moveTo(bodyPoint(0.08, 0.37));
    seam.quadTo(bodyPoint(0.5, 0.33), bodyPoint(0.92, 0.37));
    p.drawPath(seam);

    // Light band along the rear.
    QPainterPath band;
    band.moveTo(bodyPoint(0.22, 0.88));
    band.quadTo(bodyPoint(0.5, 1.0), bodyPoint(0.78, 0.88));
    glowStroke(p, band, pal.accent, 2.2, 5);
}

void drawButtons(QPainter& p, const Palette& pal)
{
    // Wheel.
    const QRectF wheel = bodyRect(0.5, 0.155, 0.13, 0.11);
    QPainterPath wheelPath;
    wheelPath.addRoundedRect(wheel, 6, 6);
    fillVertical(p, wheelPath, pal.panelHi, pal.bg0);
    glowStroke(p, wheelPath, pal.accent, 1, 2);
    for (int i = 1; i < 5; ++i) {
        const qreal y = wheel.top() + i * wheel.height() / 5;
        hairline(p, wheel.left() + 3, y, wheel.right() - 3, y, withAlpha(pal.dim, 200));
    }
    // Scroll directions above and below the wheel.
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(pal.text, 200));
    const QPointF up = bodyPoint(0.5, 0.085);
    p.drawPolygon(QPolygonF({up + QPointF(0, -4), up + QPointF(5, 3), up + QPointF(-5, 3)}));
    const QPointF down = bodyPoint(0.5, 0.225);
    p.drawPolygon(QPolygonF({down + QPointF(0, 4), down + QPointF(5, -3), down + QPointF(-5, -3)}));

    // Small buttons: DPI and LED behind the wheel, the top button beside the left button,
    // two thumb buttons on each side and one further back.
    p.setPen(QPen(withAlpha(pal.text, 170), 1));
    p.setBrush(withAlpha(pal.panelHi, 220));
    p.drawRoundedRect(bodyRect(0.5, 0.305, 0.12, 0.045), 2, 2);
    p.drawRoundedRect(bodyRect(0.5, 0.43, 0.12, 0.045), 2, 2);
    p.drawEllipse(bodyPoint(0.24, 0.29), 5, 5);
    for (const qreal u : {0.085, 0.915})
        p.drawRoundedRect(bodyRect(u, 0.42, 0.06, 0.085), 2, 2);
    for (const qreal u : {0.10, 0.90})
        p.drawRoundedRect(bodyRect(u, 0.53, 0.06, 0.085), 2, 2);
    for (const qreal u : {0.12, 0.88})
        p.drawRoundedRect(bodyRect(u, 0.645, 0.06, 0.07), 2, 2);
}

void drawMarkers(QPainter& p, const Palette& pal)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    for (const Marker& m : kMarkers) {
        const QPointF button = bodyPoint(m.u, m.v);
        const QPointF centre(m.mx, m.my);
        // The leader leaves the marker sideways, then runs straight to the button.
        const qreal side = m.mx < kWidth / 2 ? 1 : -1;
        const QPointF elbow(m.mx + side * (kMarkerRadius + 8), m.my);
        QPainterPath leader;
        leader.moveTo(centre + QPointF(side * kMarkerRadius, 0));
        leader.lineTo(elbow);
        leader.lineTo(button);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(pal.accent, 150), 1));
        p.drawPath(leader);
        p.setPen(Qt::NoPen);
        p.setBrush(pal.accent);
        p.drawEllipse(button, 2.2, 2.2);

        p.setBrush(withAlpha(pal.bg0, 230));
        p.setPen(QPen(withAlpha(pal.accent, 230), 1.3));
        p.drawEllipse(centre, kMarkerRadius, kMarkerRadius);
        p.setPen(pal.text);
        p.drawText(QRectF(m.mx - kMarkerRadius, m.my - kMarkerRadius, 2 * kMarkerRadius,
                          2 * kMarkerRadius),
                   Qt::AlignCenter, QString::number(m.number));
    }
}

} // namespace

void paintKeyDefinePicture(SkinWriter& out, const Palette& pal)
{
    QImage img = canvas(kWidth, kHeight);
    QPainter p;
    beginPaint(p, img);
    drawBody(p, pal);
    drawButtons(p, pal);
    drawMarkers(p, pal);
    p.end();
    out.save(img, QStringLiteral("model_ms/model_R8_KeyDefine.png"));
}

} // namespace r8skins
