// The keeper, a small astronaut: front, back and side views for the four facings.
#include "art_tiles.h"

namespace artgen {

namespace {

const QColor Suit(236, 238, 244), SuitShade(170, 176, 192), Pack(236, 128, 40);
const QColor Visor(40, 70, 140), Boot(70, 76, 92);

void Limb(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setPen(Outline(1.5));
    p.setBrush(Shade(colour, Mix(colour, SuitShade, 0.7), r.left(), 0, r.right(), 0));
    p.drawRoundedRect(r, r.width() / 2, r.width() / 2);
}

void Helmet(QPainter& p, QPointF c) {
    p.setPen(Outline(1.7));
    QRadialGradient shell(c + QPointF(-4, -4), 15);
    shell.setColorAt(0, Qt::white);
    shell.setColorAt(1, SuitShade);
    p.setBrush(shell);
    p.drawEllipse(c, 12, 11.5);
}

void VisorGlass(QPainter& p, const QRectF& r) {
    p.setPen(Outline(1.4));
    QLinearGradient glass(r.topLeft(), r.bottomRight());
    glass.setColorAt(0, QColor(120, 190, 240));
    glass.setColorAt(0.45, Visor);
    glass.setColorAt(1, QColor(16, 24, 60));
    p.setBrush(glass);
    p.drawRoundedRect(r, r.height() / 2.2, r.height() / 2.2);
    p.setPen(QPen(QColor(230, 245, 255), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft() + QPointF(r.width() * 0.22, r.height() * 0.3),
               r.topLeft() + QPointF(r.width() * 0.45, r.height() * 0.22));
}

void Antenna(QPainter& p, QPointF base) {
    p.setPen(QPen(QColor(60, 60, 70), 1.2));
    p.drawLine(base, base + QPointF(3, -3.2));
    p.setPen(Outline(0.8));
    p.setBrush(QColor(255, 70, 60));
    p.drawEllipse(base + QPointF(3, -3.6), 1.8, 1.8);
}

void Front(QPainter& p) {
    Limb(p, QRectF(15.5, 37, 8, 10), Suit);
    Limb(p, QRectF(26.5, 37, 8, 10), Suit);
    p.setPen(Outline(1.3));
    p.setBrush(Boot);
    p.drawRoundedRect(QRectF(15, 43, 9, 5), 2, 2);
    p.drawRoundedRect(QRectF(26, 43, 9, 5), 2, 2);
    Limb(p, QRectF(7.5, 24, 7, 15), Suit);
    Limb(p, QRectF(35.5, 24, 7, 15), Suit);
    p.setPen(Outline(1.2));
    p.setBrush(Pack);
    p.drawEllipse(QPointF(11, 38.5), 3.2, 3.2);
    p.drawEllipse(QPointF(39, 38.5), 3.2, 3.2);
    // Torso with a chest panel.
    p.setPen(Outline(1.7));
    p.setBrush(Shade(Suit, SuitShade, 13, 0, 37, 0));
    p.drawRoundedRect(QRectF(13, 22, 24, 20), 6, 6);
    p.setPen(Outline(1.0));
    p.setBrush(QColor(90, 100, 120));
    p.drawRoundedRect(QRectF(19, 28, 12, 8), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 80, 70));
    p.drawEllipse(QPointF(22, 32), 1.5, 1.5);
    p.setBrush(QColor(90, 230, 120));
    p.drawEllipse(QPointF(28, 32), 1.5, 1.5);
    Helmet(p, QPointF(25, 13.5));
    VisorGlass(p, QRectF(15.5, 8.5, 19, 12));
    Antenna(p, QPointF(32.5, 6));
}

void Back(QPainter& p) {
    Limb(p, QRectF(15.5, 37, 8, 10), Suit);
    Limb(p, QRectF(26.5, 37, 8, 10), Suit);
    p.setPen(Outline(1.3));
    p.setBrush(Boot);
    p.drawRoundedRect(QRectF(15, 43, 9, 5), 2, 2);
    p.drawRoundedRect(QRectF(26, 43, 9, 5), 2, 2);
    Limb(p, QRectF(7.5, 24, 7, 15), Suit);
    Limb(p, QRectF(35.5, 24, 7, 15), Suit);
    p.setPen(Outline(1.7));
    p.setBrush(Shade(Suit, SuitShade, 13, 0, 37, 0));
    p.drawRoundedRect(QRectF(13, 22, 24, 20), 6, 6);
    // The backpack with two air tanks faces the viewer.
    p.setPen(Outline(1.5));
    p.setBrush(Shade(Pack.lighter(120), Pack.darker(130), 15, 0, 35, 0));
    p.drawRoundedRect(QRectF(15, 20, 20, 20), 4, 4);
    p.setBrush(QColor(200, 206, 220));
    p.drawRoundedRect(QRectF(17.5, 23, 6, 14), 3, 3);
    p.drawRoundedRect(QRectF(26.5, 23, 6, 14), 3, 3);
    Helmet(p, QPointF(25, 13.5));
    // The back of the helmet: a seam, no visor.
    p.setPen(QPen(SuitShade.darker(130), 1.1));
    p.drawArc(QRectF(16, 8, 18, 14), 200 * 16, 140 * 16);
    Antenna(p, QPointF(32.5, 6));
}

void Side(QPainter& p) {
    // Facing right, mid-stride, pushing with the arm stretched forward.
    Limb(p, QRectF(15, 36, 8, 10), SuitShade);
    Limb(p, QRectF(26, 36, 8, 10), Suit);
    p.setPen(Outline(1.3));
    p.setBrush(Boot);
    p.drawRoundedRect(QRectF(12.5, 43, 10, 5), 2, 2);
    p.drawRoundedRect(QRectF(27, 43, 11, 5), 2, 2);
    // Backpack behind.
    p.setPen(Outline(1.5));
    p.setBrush(Shade(Pack.lighter(115), Pack.darker(130), 0, 20, 0, 40));
    p.drawRoundedRect(QRectF(7.5, 20, 9, 19), 3, 3);
    p.setPen(Outline(1.7));
    p.setBrush(Shade(Suit, SuitShade, 15, 0, 35, 0));
    p.drawRoundedRect(QRectF(15, 22, 19, 20), 6, 6);
    // Arm forward.
    Limb(p, QRectF(24, 26, 19, 7), Suit);
    p.setPen(Outline(1.2));
    p.setBrush(Pack);
    p.drawEllipse(QPointF(42.5, 29.5), 3.3, 3.3);
    Helmet(p, QPointF(25, 13.5));
    VisorGlass(p, QRectF(24.5, 8.5, 12, 12));
    Antenna(p, QPointF(18.5, 6));
}

} // namespace

void DrawKeeper(QPainter& p, int facing) {
    switch (facing & 3) {
    case 0:
        Back(p);
        break;
    case 1:
        Side(p);
        break;
    case 2:
        Front(p);
        break;
    default:
        p.save();
        p.translate(Unit, 0);
        p.scale(-1, 1);
        Side(p);
        p.restore();
        break;
    }
}

} // namespace artgen
