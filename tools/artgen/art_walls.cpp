// The three wall styles: brick, cut stone and riveted steel. Walls fill their square and join
// seamlessly with their neighbours.
#include "art_tiles.h"

#include <cmath>

namespace artgen {

namespace {

// A small repeatable variation per brick or speck.
double Jitter(int a, int b) {
    const unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
    return static_cast<double>((h * 2654435761u) >> 24) / 255.0;
}

void Bevel(QPainter& p, const QRectF& r, double depth, const QColor& light, const QColor& dark) {
    const QPointF tl = r.topLeft(), tr = r.topRight(), bl = r.bottomLeft(), br = r.bottomRight();
    const QPointF itl = tl + QPointF(depth, depth), itr = tr + QPointF(-depth, depth);
    const QPointF ibl = bl + QPointF(depth, -depth), ibr = br + QPointF(-depth, -depth);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPolygon(QPolygonF({tl, tr, itr, itl}));
    p.drawPolygon(QPolygonF({tl, itl, ibl, bl}));
    p.setBrush(dark);
    p.drawPolygon(QPolygonF({bl, ibl, ibr, br}));
    p.drawPolygon(QPolygonF({tr, br, ibr, itr}));
}

} // namespace

void DrawBrickWall(QPainter& p) {
    p.fillRect(QRectF(0, 0, Unit, Unit), QColor(92, 78, 68));
    const double h = Unit / 4, w = Unit / 2;
    for (int row = 0; row < 4; ++row) {
        const double shift = row % 2 == 0 ? 0 : -w / 2;
        for (int col = 0; col < 3; ++col) {
            const QRectF brick(shift + col * w + 0.9, row * h + 0.9, w - 1.8, h - 1.8);
            // Bricks cut by the square's edge continue in the neighbour, so the variation
            // depends on the column modulo the repeat, not on the square.
            const double v = Jitter((col * 2 + (row % 2)) % 4, row);
            const QColor base = Mix(QColor(178, 84, 50), QColor(150, 62, 40), v);
            p.setPen(Qt::NoPen);
            p.setBrush(
                Shade(base.lighter(112), base.darker(118), 0, brick.top(), 0, brick.bottom()));
            p.drawRect(brick);
            p.setPen(QPen(base.lighter(135), 0.9));
            p.drawLine(brick.topLeft() + QPointF(0.5, 0.5), brick.topRight() + QPointF(-0.5, 0.5));
            p.setPen(QPen(base.darker(150), 0.9));
            p.drawLine(brick.bottomLeft() + QPointF(0.5, -0.5),
                       brick.bottomRight() + QPointF(-0.5, -0.5));
            // A few pores in the clay.
            p.setPen(Qt::NoPen);
            p.setBrush(base.darker(130));
            for (int k = 0; k < 3; ++k) {
                const double px = brick.left() + 3 + Jitter(k + col * 5, row + 11) * (w - 8);
                const double py = brick.top() + 2.5 + Jitter(row + 3, k + col) * (h - 6);
                p.drawEllipse(QPointF(px, py), 0.7, 0.6);
            }
        }
    }
}

void DrawStoneWall(QPainter& p) {
    const QRectF block(0, 0, Unit, Unit);
    p.fillRect(block, QColor(58, 64, 74));
    const QRectF face = block.adjusted(1, 1, -1, -1);
    Bevel(p, face, 5, QColor(158, 170, 184), QColor(70, 78, 92));
    const QRectF inner = face.adjusted(5, 5, -5, -5);
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(QColor(130, 142, 158), QColor(100, 110, 126), inner.left(), inner.top(),
                     inner.right(), inner.bottom()));
    p.drawRect(inner);
    // Chisel marks and specks.
    for (int k = 0; k < 18; ++k) {
        const double x = inner.left() + 1.5 + Jitter(k, 7) * (inner.width() - 3);
        const double y = inner.top() + 1.5 + Jitter(13, k) * (inner.height() - 3);
        p.setBrush(Jitter(k, k) > 0.5 ? QColor(150, 160, 176) : QColor(92, 100, 116));
        p.drawEllipse(QPointF(x, y), 0.8, 0.6);
    }
    p.setPen(QPen(QColor(88, 96, 112), 0.9));
    p.drawLine(QPointF(inner.left() + 6, inner.top() + 9),
               QPointF(inner.left() + 13, inner.top() + 12));
    p.drawLine(QPointF(inner.right() - 10, inner.bottom() - 6),
               QPointF(inner.right() - 4, inner.bottom() - 11));
}

void DrawSteelWall(QPainter& p) {
    const QRectF plate(0, 0, Unit, Unit);
    p.fillRect(plate, QColor(22, 26, 32));
    const QRectF face = plate.adjusted(0.8, 0.8, -0.8, -0.8);
    Bevel(p, face, 2.6, QColor(120, 132, 148), QColor(30, 34, 42));
    const QRectF inner = face.adjusted(2.6, 2.6, -2.6, -2.6);
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(QColor(84, 94, 108), QColor(52, 58, 68), inner.left(), inner.top(),
                     inner.right(), inner.bottom()));
    p.drawRect(inner);
    // A sheen across the plate.
    QLinearGradient sheen(inner.topLeft(), inner.bottomRight());
    sheen.setColorAt(0.30, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.42, QColor(255, 255, 255, 40));
    sheen.setColorAt(0.54, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    p.drawRect(inner);
    // Recessed vent in the middle.
    const QRectF vent(14, 16, 22, 18);
    p.setBrush(QColor(30, 34, 42));
    p.drawRoundedRect(vent, 2, 2);
    p.setPen(QPen(QColor(96, 108, 124), 1.2));
    for (int k = 0; k < 4; ++k) {
        const double y = vent.top() + 3 + k * 4;
        p.drawLine(QPointF(vent.left() + 2.5, y), QPointF(vent.right() - 2.5, y));
    }
    // Rivets.
    for (const QPointF& c : {QPointF(7, 7), QPointF(43, 7), QPointF(7, 43), QPointF(43, 43)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(24, 28, 34));
        p.drawEllipse(c + QPointF(0.5, 0.6), 2.4, 2.4);
        p.setBrush(Shade(QColor(190, 198, 210), QColor(96, 104, 118), c.x() - 2, c.y() - 2,
                         c.x() + 2, c.y() + 2));
        p.drawEllipse(c, 2.1, 2.1);
    }
}

} // namespace artgen
