#pragma once

#include "palette.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace r8skins {

// Where the pictures of one skin go, and how they are written.
class SkinWriter {
public:
    SkinWriter(const QString& root, int skin);
    // Saves image as <root>/skin<N>/<relPath>, creating folders; false when writing fails.
    bool save(const QImage& image, const QString& relPath);
    int failures() const { return m_failures; }
    int written() const { return m_written; }

private:
    QString m_base;
    int m_failures = 0;
    int m_written = 0;
};

// A transparent ARGB canvas.
QImage canvas(int w, int h);

// A painter with antialiasing on.
void beginPaint(QPainter& p, QImage& image);

// A rectangle with its corners cut off by c pixels.
QPainterPath chamfered(const QRectF& r, qreal c);

// Same, with only the top-left and bottom-right corners cut (the "blade" look).
QPainterPath blade(const QRectF& r, qreal c);

QColor withAlpha(QColor c, int alpha);

// Soft glow along a path: wide faint strokes under a crisp core stroke.
void glowStroke(QPainter& p, const QPainterPath& path, const QColor& color, qreal width,
                int glowSteps = 4);

// A vertical gradient fill.
void fillVertical(QPainter& p, const QPainterPath& path, const QColor& top, const QColor& bottom);

// A crisp 1-px horizontal or vertical line (pixel-aligned).
void hairline(QPainter& p, qreal x1, qreal y1, qreal x2, qreal y2, const QColor& color);

// A control cell: dark inset, thin edge; lit cells get the accent edge and an inner glow.
QImage cellPicture(const Palette& pal, int w, int h, bool lit, qreal cut = 3);

} // namespace r8skins
