// Goals, crates, colour blocks, link blocks and anchors, stones, crystals, holes, emitters, beams.
#include "art_tiles.h"

#include <cmath>

namespace artgen {

namespace {

const QColor Ink(24, 22, 32);

void Glossy(QPainter& p, const QRectF& r, double radius, const QColor& colour) {
    p.setPen(Outline(1.6));
    QLinearGradient body(r.topLeft(), r.bottomRight());
    body.setColorAt(0, colour.lighter(140));
    body.setColorAt(0.45, colour);
    body.setColorAt(1, colour.darker(165));
    p.setBrush(body);
    p.drawRoundedRect(r, radius, radius);
    // Highlight along the top.
    p.setPen(Qt::NoPen);
    p.setBrush(Mix(colour, Qt::white, 0.45));
    QPainterPath shine;
    shine.addRoundedRect(QRectF(r.left() + 3, r.top() + 2.5, r.width() - 6, r.height() * 0.28),
                         radius * 0.7, radius * 0.7);
    p.drawPath(shine);
}

QPainterPath Star(QPointF c, double outer, double inner, int points, double turn) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn + M_PI * i / points - M_PI / 2;
        const double r = i % 2 == 0 ? outer : inner;
        const QPointF v = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        if (i == 0)
            path.moveTo(v);
        else
            path.lineTo(v);
    }
    path.closeSubpath();
    return path;
}

} // namespace

void DrawGoal(QPainter& p) {
    const QColor gold(255, 210, 64), deep(190, 120, 20);
    // Corner brackets and a ring, each with a dark rim so they read on any floor.
    QPainterPath marks;
    const double a = 6, b = 14;
    for (const QPointF& c :
         {QPointF(a, a), QPointF(Unit - a, a), QPointF(a, Unit - a), QPointF(Unit - a, Unit - a)}) {
        const double sx = c.x() < Unit / 2 ? 1 : -1, sy = c.y() < Unit / 2 ? 1 : -1;
        marks.moveTo(c + QPointF(0, sy * (b - a)));
        marks.lineTo(c);
        marks.lineTo(c + QPointF(sx * (b - a), 0));
    }
    marks.addEllipse(QPointF(Unit / 2, Unit / 2), 10, 10);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Ink, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(marks);
    p.setPen(QPen(deep, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(marks);
    p.setPen(QPen(gold, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(marks);
    p.setPen(Outline(1.2));
    p.setBrush(gold);
    p.drawEllipse(QPointF(Unit / 2, Unit / 2), 3.2, 3.2);
}

void DrawCrate(QPainter& p, bool onGoal) {
    const QColor wood = onGoal ? QColor(96, 178, 78) : QColor(206, 146, 72);
    const QColor plank = onGoal ? QColor(66, 140, 56) : QColor(160, 100, 44);
    if (onGoal) {
        // The goal's gold shows around the crate that stands on it.
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawRoundedRect(QRectF(1.5, 1.5, 47, 47), 5, 5);
        p.setBrush(QColor(255, 210, 64));
        p.drawRoundedRect(QRectF(2.7, 2.7, 44.6, 44.6), 4, 4);
    }
    const QRectF box(5, 5, 40, 40);
    p.setPen(Outline(1.8, onGoal ? QColor(20, 40, 18) : QColor(58, 34, 14)));
    p.setBrush(Shade(wood.lighter(112), wood.darker(112), 0, box.top(), 0, box.bottom()));
    p.drawRoundedRect(box, 2, 2);
    // Frame planks and a diagonal brace.
    const QRectF in = box.adjusted(5, 5, -5, -5);
    p.setPen(QPen(plank.darker(140), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(in);
    QPainterPath brace;
    brace.moveTo(in.bottomLeft() + QPointF(0, -3));
    brace.lineTo(in.topRight() + QPointF(-3, 0));
    brace.lineTo(in.topRight() + QPointF(0, 3));
    brace.lineTo(in.bottomLeft() + QPointF(3, 0));
    brace.closeSubpath();
    p.setBrush(Shade(wood.lighter(106), plank, in.left(), in.bottom(), in.right(), in.top()));
    p.drawPath(brace);
    // Board lines inside the panels.
    p.setPen(QPen(plank, 0.8));
    for (double y = in.top() + 5; y < in.bottom() - 1; y += 5)
        p.drawLine(QPointF(in.left() + 1, y), QPointF(in.right() - 1, y));
    p.drawPath(brace);
    // Nails at the corners.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 60, 56));
    for (const QPointF& c :
         {QPointF(7.8, 7.8), QPointF(42.2, 7.8), QPointF(7.8, 42.2), QPointF(42.2, 42.2)})
        p.drawEllipse(c, 1.1, 1.1);
    if (onGoal) {
        // A check mark says "done".
        QPainterPath tick;
        tick.moveTo(17, 25.5);
        tick.lineTo(23, 31.5);
        tick.lineTo(34, 18.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(20, 40, 18), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        p.setPen(QPen(QColor(240, 255, 220), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    }
}

void DrawColourBlock(QPainter& p, int which) {
    static const QColor colours[4] = {QColor(222, 52, 52), QColor(46, 178, 70),
                                      QColor(50, 104, 226), QColor(242, 196, 30)};
    const QColor colour = colours[which & 3];
    Glossy(p, QRectF(2.5, 2.5, 45, 45), 7, colour);
    // An emblem per colour, so that the colours differ in shape as well.
    const QPointF c(Unit / 2, Unit / 2 + 2);
    QPainterPath emblem;
    switch (which & 3) {
    case 0:
        emblem.addEllipse(c, 8, 8);
        break;
    case 1:
        emblem.moveTo(c + QPointF(0, -9.5));
        emblem.lineTo(c + QPointF(9, 7));
        emblem.lineTo(c + QPointF(-9, 7));
        emblem.closeSubpath();
        break;
    case 2:
        emblem.moveTo(c + QPointF(0, -9.5));
        emblem.lineTo(c + QPointF(9.5, 0));
        emblem.lineTo(c + QPointF(0, 9.5));
        emblem.lineTo(c + QPointF(-9.5, 0));
        emblem.closeSubpath();
        break;
    default:
        emblem = Star(c, 10, 4.4, 5, 0);
        break;
    }
    p.setPen(QPen(colour.darker(190), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Mix(colour, Qt::white, 0.7));
    p.drawPath(emblem);
}

void DrawLinkBlock(QPainter& p) {
    const QColor violet(150, 96, 214);
    // Connector studs on every side show that the block joins up with its neighbours.
    p.setPen(Outline(1.4));
    p.setBrush(QColor(210, 190, 236));
    for (const QRectF& stud : {QRectF(19, 0.8, 12, 6), QRectF(19, 43.2, 12, 6),
                               QRectF(0.8, 19, 6, 12), QRectF(43.2, 19, 6, 12)})
        p.drawRoundedRect(stud, 2, 2);
    Glossy(p, QRectF(5, 5, 40, 40), 6, violet);
    p.setPen(QPen(violet.darker(200), 2.2));
    p.setBrush(Qt::NoBrush);
    // Two interlocked rings.
    p.drawEllipse(QPointF(20.5, 27), 6.2, 6.2);
    p.drawEllipse(QPointF(29.5, 27), 6.2, 6.2);
    p.setPen(QPen(QColor(236, 224, 250), 1.2));
    p.drawEllipse(QPointF(20.5, 27), 6.2, 6.2);
    p.drawEllipse(QPointF(29.5, 27), 6.2, 6.2);
}

void DrawLinkAnchor(QPainter& p) {
    const QColor violet(112, 64, 170);
    const QRectF plate(1.5, 1.5, 47, 47);
    p.setPen(Outline(1.6));
    p.setBrush(Shade(QColor(96, 100, 112), QColor(44, 46, 56), 0, 0, Unit, Unit));
    p.drawRect(plate);
    // Bolts hold the anchor plate to the ground.
    for (const QPointF& c :
         {QPointF(6.5, 6.5), QPointF(43.5, 6.5), QPointF(6.5, 43.5), QPointF(43.5, 43.5)}) {
        p.setPen(Outline(0.9));
        p.setBrush(QColor(170, 176, 188));
        p.drawEllipse(c, 2.6, 2.6);
        p.drawLine(c + QPointF(-1.5, 0), c + QPointF(1.5, 0));
    }
    Glossy(p, QRectF(10, 10, 30, 30), 15, violet);
    // An anchor emblem.
    QPainterPath anchor;
    anchor.addEllipse(QPointF(25, 17.5), 2.6, 2.6);
    anchor.moveTo(25, 20);
    anchor.lineTo(25, 33);
    anchor.moveTo(19.5, 23.5);
    anchor.lineTo(30.5, 23.5);
    anchor.moveTo(17.5, 28);
    anchor.quadTo(19, 34, 25, 34);
    anchor.quadTo(31, 34, 32.5, 28);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(violet.darker(220), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(anchor);
    p.setPen(QPen(QColor(240, 230, 250), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(anchor);
}

void DrawStone(QPainter& p) {
    QPainterPath rock;
    const QPointF pts[] = {{13, 9},  {27, 5},  {39, 10}, {45, 22}, {43, 36},
                           {33, 44}, {17, 45}, {7, 36},  {5, 21}};
    rock.moveTo(pts[0]);
    for (const QPointF& v : pts)
        rock.lineTo(v);
    rock.closeSubpath();
    p.setPen(Outline(1.8));
    QRadialGradient body(QPointF(20, 16), 34);
    body.setColorAt(0, QColor(196, 192, 184));
    body.setColorAt(0.55, QColor(136, 132, 126));
    body.setColorAt(1, QColor(84, 80, 76));
    p.setBrush(body);
    p.drawPath(rock);
    // Facets and cracks.
    p.setPen(QPen(QColor(92, 88, 84), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(27, 5.5), QPointF(24, 17));
    p.drawLine(QPointF(24, 17), QPointF(8, 26));
    p.drawLine(QPointF(24, 17), QPointF(40, 25));
    p.drawLine(QPointF(31, 33), QPointF(38, 40));
    p.setPen(QPen(QColor(222, 218, 210), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 11), QPointF(22, 8.5));
}

void DrawCrystal(QPainter& p) {
    // Three hexagonal prisms: light left faces, dark right faces.
    auto prism = [&p](double cx, double top, double bottom, double half, const QColor& c) {
        const QPointF tip(cx, top), l(cx - half, top + half * 1.2), r(cx + half, top + half * 1.2);
        const QPointF lb(cx - half, bottom - half * 0.5), rb(cx + half, bottom - half * 0.5);
        const QPointF b(cx, bottom), m(cx, top + half * 1.8);
        p.setPen(Outline(1.4, QColor(16, 46, 70)));
        p.setBrush(c.lighter(150));
        p.drawPolygon(QPolygonF({tip, l, lb, b, m}));
        p.setBrush(c.darker(130));
        p.drawPolygon(QPolygonF({tip, m, b, rb, r}));
        p.setPen(QPen(QColor(240, 255, 255), 0.9));
        p.drawLine(l + QPointF(1.4, 1.2), lb + QPointF(1.4, -1));
    };
    prism(15.5, 15, 45, 6.2, QColor(60, 170, 220));
    prism(35.5, 17, 45, 6.2, QColor(90, 120, 230));
    prism(25, 4, 46, 8, QColor(70, 200, 230));
    // A sparkle.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(Star(QPointF(21.5, 17), 3.6, 0.9, 4, 0));
}

void DrawHole(QPainter& p) {
    const QRectF pit(3, 3, 44, 44);
    p.setPen(Outline(1.6));
    p.setBrush(Shade(QColor(120, 100, 82), QColor(70, 56, 44), 0, 0, 0, Unit));
    p.drawRoundedRect(pit, 9, 9);
    QRadialGradient depth(QPointF(25, 28), 22);
    depth.setColorAt(0, QColor(2, 2, 4));
    depth.setColorAt(0.7, QColor(16, 14, 16));
    depth.setColorAt(1, QColor(44, 36, 32));
    p.setPen(Qt::NoPen);
    p.setBrush(depth);
    p.drawRoundedRect(pit.adjusted(3.5, 3.5, -3.5, -3.5), 7, 7);
    // The far wall of the pit catches some light.
    p.setBrush(QColor(58, 48, 40));
    QPainterPath lip;
    lip.addRoundedRect(QRectF(7, 7, 36, 7), 4, 4);
    p.drawPath(lip);
}

void DrawEmitter(QPainter& p, int dir) {
    static const double turn[4] = {0, 180, 270, 90};
    AroundCentre(p, 1, turn[dir & 3], 0, 0, [](QPainter& q) {
        // Base plate.
        QPainterPath base;
        base.addRoundedRect(QRectF(7, 12, 36, 33), 8, 8);
        q.setPen(Outline(1.6));
        q.setBrush(Shade(QColor(140, 150, 164), QColor(52, 58, 68), 0, 12, 0, 45));
        q.drawPath(base);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(40, 44, 52));
        for (const QPointF& c : {QPointF(12, 40), QPointF(38, 40)})
            q.drawEllipse(c, 1.6, 1.6);
        // Barrel pointing up, with cooling rings.
        q.setPen(Outline(1.5));
        q.setBrush(Shade(QColor(196, 204, 216), QColor(88, 96, 110), 18, 0, 32, 0));
        q.drawRoundedRect(QRectF(18.5, 5, 13, 27), 3, 3);
        q.setPen(QPen(QColor(60, 66, 78), 1.1));
        for (double y : {18.0, 22.0, 26.0})
            q.drawLine(QPointF(19.5, y), QPointF(30.5, y));
        // Glowing lens at the muzzle.
        q.setPen(Outline(1.2));
        QRadialGradient lens(QPointF(25, 7.5), 5);
        lens.setColorAt(0, QColor(255, 250, 240));
        lens.setColorAt(0.35, QColor(255, 90, 70));
        lens.setColorAt(1, QColor(170, 20, 20));
        q.setBrush(lens);
        q.drawEllipse(QPointF(25, 7.5), 4.6, 4.6);
        // Arrow on the base repeats the direction.
        QPainterPath arrow;
        arrow.moveTo(25, 33);
        arrow.lineTo(31, 40);
        arrow.lineTo(19, 40);
        arrow.closeSubpath();
        q.setPen(Outline(1.0));
        q.setBrush(QColor(255, 120, 80));
        q.drawPath(arrow);
    });
}

void DrawBeam(QPainter& p, bool horizontal) {
    AroundCentre(p, 1, horizontal ? 0 : 90, 0, 0, [](QPainter& q) {
        // Wider than the square by a hair so that neighbouring beams join without a seam.
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(200, 20, 30));
        q.drawRect(QRectF(-0.5, 20.5, Unit + 1, 9));
        q.setBrush(QColor(255, 80, 70));
        q.drawRect(QRectF(-0.5, 22, Unit + 1, 6));
        q.setBrush(QColor(255, 190, 170));
        q.drawRect(QRectF(-0.5, 23.5, Unit + 1, 3));
        q.setBrush(QColor(255, 255, 245));
        q.drawRect(QRectF(-0.5, 24.4, Unit + 1, 1.2));
    });
}

} // namespace artgen
