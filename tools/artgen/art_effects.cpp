// Effect frames: the keeper destroyed by a beam, crystals and emitters shattering or falling into
// holes, a stone filling a hole, and the closing puff of smoke.
#include "art_tiles.h"

#include <cmath>

namespace artgen {

namespace {

double Noise(int a, int b) {
    const unsigned h =
        static_cast<unsigned>(a) * 668265263u ^ static_cast<unsigned>(b) * 374761393u;
    return static_cast<double>((h * 2246822519u) >> 24) / 255.0;
}

QPointF Polar(double degrees, double r) {
    const double a = degrees * M_PI / 180.0;
    return {Unit / 2 + std::cos(a) * r, Unit / 2 + std::sin(a) * r};
}

// The object cut into wedges that fly apart by spread units, each scaled by s, as a layer.
QImage Shatter(int factor, const TDraw& draw, int pieces, double spread, double s, int seed) {
    const QImage whole = Layer(factor, draw);
    QImage out(whole.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    for (int i = 0; i < pieces; ++i) {
        const double a0 = 360.0 * i / pieces + seed * 17, a1 = 360.0 * (i + 1) / pieces + seed * 17;
        const double mid = (a0 + a1) / 2;
        QPainterPath wedge;
        wedge.moveTo(Unit / 2, Unit / 2);
        for (int k = 0; k <= 4; ++k)
            wedge.lineTo(Polar(a0 + (a1 - a0) * k / 4, 40));
        wedge.closeSubpath();
        // Keep the piece inside its wedge: a mask drawn over the whole layer clears the rest.
        const QImage wedgeMask =
            Layer(factor, [&wedge](QPainter& q) { q.fillPath(wedge, Qt::black); });
        QImage piece = whole;
        {
            QPainter cut(&piece);
            cut.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            cut.drawImage(0, 0, wedgeMask);
        }
        QPainter put(&out);
        put.setRenderHint(QPainter::SmoothPixmapTransform);
        put.scale(factor, factor);
        put.translate(Polar(mid, spread) - QPointF(Unit / 2, Unit / 2));
        AroundCentre(put, s, (Noise(i, seed) - 0.5) * spread * 6, 0, 0,
                     [&piece](QPainter& q) { q.drawImage(QRectF(0, 0, Unit, Unit), piece); });
    }
    return out;
}

void Sparks(QPainter& p, int count, double inner, double outer, const QColor& colour, int seed,
            const QColor& rim = QColor(60, 20, 10)) {
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        const double a = 360.0 * i / count + Noise(i, seed) * 25;
        const double r0 = inner + Noise(seed, i) * 4, r1 = outer - Noise(i + 7, seed) * 5;
        p.setPen(QPen(rim, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(Polar(a, r0), Polar(a, r1));
        p.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(Polar(a, r0), Polar(a, r1));
    }
}

void Embers(QPainter& p, int count, double radius, int seed) {
    p.setPen(Outline(0.8, QColor(80, 30, 10)));
    for (int i = 0; i < count; ++i) {
        const QPointF c = Polar(360.0 * Noise(i, seed), radius * (0.4 + 0.6 * Noise(seed, i)));
        p.setBrush(i % 2 ? QColor(255, 190, 60) : QColor(255, 110, 40));
        p.drawEllipse(c, 1.3, 1.3);
    }
}

void Debris(QPainter& p, int count, double radius, const QColor& colour, int seed) {
    p.setPen(Outline(0.9));
    p.setBrush(colour);
    for (int i = 0; i < count; ++i) {
        const QPointF c = Polar(360.0 * i / count + Noise(i, seed) * 30, radius);
        QPolygonF chip;
        for (int k = 0; k < 3; ++k)
            chip << c + QPointF(std::cos(k * 2.1 + i) * 2.4, std::sin(k * 2.1 + i) * 2.4);
        p.drawPolygon(chip);
    }
}

// The object shrinking into the pit, darker the deeper it sinks.
void Sinking(QPainter& p, int factor, const TDraw& object, double s, double turn, double dark) {
    DrawHole(p);
    QImage layer =
        Layer(factor, [&](QPainter& q) { AroundCentre(q, s, turn, 0, 2 * (1 - s), object); });
    Tint(layer, QColor(6, 6, 10), dark);
    Stamp(p, layer);
}

TDraw Keeper() {
    return [](QPainter& q) { DrawKeeper(q, 2); };
}

} // namespace

void DrawPuff(QPainter& p, int stage) {
    struct Blob {
        double X, Y, R;
    };
    static const Blob blobs[] = {{25, 25, 7},   {17, 21, 5.5}, {33, 22, 6}, {20, 32, 6},
                                 {31, 32, 5.5}, {25, 15, 5},   {12, 30, 4}, {38, 30, 4.5}};
    const int count = stage == 0 ? 3 : stage == 1 ? 4 : stage == 2 ? 6 : 8;
    const double grow = stage == 0 ? 0.45 : 0.7 + 0.15 * stage;
    const QColor smoke = stage == 0 ? QColor(190, 190, 196) : QColor(150, 148, 150);
    p.setPen(Outline(1.1, QColor(70, 68, 72)));
    for (int i = 0; i < count; ++i) {
        const Blob& b = blobs[i];
        QRadialGradient fill(QPointF(b.X - b.R / 3, b.Y - b.R / 3), b.R * grow * 1.4);
        fill.setColorAt(0, smoke.lighter(125));
        fill.setColorAt(1, smoke.darker(115));
        p.setBrush(fill);
        const QPointF c =
            QPointF(Unit / 2, Unit / 2) + (QPointF(b.X, b.Y) - QPointF(Unit / 2, Unit / 2)) * grow;
        p.drawEllipse(c, b.R * grow, b.R * grow);
    }
}

void DrawBurst(QPainter& p, double radius, int seed) {
    auto star = [&](double r, double inner) {
        QPainterPath path;
        const int points = 11;
        for (int i = 0; i < points * 2; ++i) {
            const double a = 360.0 * i / (points * 2) + seed * 9;
            const double k = i % 2 == 0 ? r * (0.8 + 0.2 * Noise(i, seed)) : r * inner;
            const QPointF v = Polar(a, k);
            if (i == 0)
                path.moveTo(v);
            else
                path.lineTo(v);
        }
        path.closeSubpath();
        return path;
    };
    p.setPen(Outline(1.4, QColor(110, 30, 10)));
    p.setBrush(QColor(240, 80, 30));
    p.drawPath(star(radius, 0.55));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 180, 50));
    p.drawPath(star(radius * 0.72, 0.55));
    p.setBrush(QColor(255, 250, 210));
    p.drawEllipse(QPointF(Unit / 2, Unit / 2), radius * 0.28, radius * 0.28);
}

void DrawDeathFrame(QPainter& p, int factor, int k) {
    switch (k) {
    case 0: {
        QImage layer = Layer(factor, Keeper());
        Tint(layer, QColor(255, 40, 30), 0.4);
        Stamp(p, layer);
        Sparks(p, 8, 19, 25, QColor(255, 230, 120), 1);
        break;
    }
    case 1: {
        QImage layer = Layer(factor, Keeper());
        Tint(layer, QColor(255, 244, 200), 0.75);
        Stamp(p, layer);
        Sparks(p, 10, 17, 25, QColor(255, 255, 220), 2);
        break;
    }
    case 2: {
        QImage layer = Shatter(factor, Keeper(), 6, 3, 0.95, 3);
        Tint(layer, QColor(255, 140, 40), 0.55);
        Stamp(p, layer);
        DrawBurst(p, 9, 3);
        break;
    }
    case 3:
        DrawBurst(p, 17, 4);
        Debris(p, 6, 20, QColor(236, 238, 244), 4);
        break;
    case 4:
        DrawBurst(p, 23, 5);
        Debris(p, 7, 22, QColor(236, 128, 40), 5);
        break;
    case 5:
        DrawPuff(p, 3);
        DrawBurst(p, 10, 6);
        Embers(p, 6, 22, 6);
        break;
    case 6:
        DrawPuff(p, 3);
        Embers(p, 5, 22, 7);
        break;
    default:
        DrawPuff(p, 1);
        Embers(p, 2, 18, 8);
        break;
    }
}

void DrawCrystalFall(QPainter& p, int factor, int k) {
    static const double scale[4] = {0.8, 0.6, 0.42, 0.24};
    Sinking(
        p, factor, [](QPainter& q) { DrawCrystal(q); }, scale[k], 0, 0.15 + 0.17 * k);
}

void DrawCrystalShatter(QPainter& p, int factor, int k) {
    const TDraw crystal = [](QPainter& q) { DrawCrystal(q); };
    if (k == 0) {
        QImage layer = Layer(factor, crystal);
        Tint(layer, QColor(230, 255, 255), 0.35);
        QPainterPath cracks;
        cracks.moveTo(25, 8);
        cracks.lineTo(22, 20);
        cracks.lineTo(28, 28);
        cracks.lineTo(24, 42);
        cracks.moveTo(22, 20);
        cracks.lineTo(14, 26);
        cracks.moveTo(28, 28);
        cracks.lineTo(37, 31);
        Erase(layer, factor, cracks, 1.4);
        Stamp(p, layer);
        Sparks(p, 6, 18, 24, QColor(200, 250, 255), 11, QColor(20, 70, 100));
        return;
    }
    const double spread[3] = {4, 9, 14}, s[3] = {0.9, 0.65, 0.35};
    if (k < 3) {
        Stamp(p, Shatter(factor, crystal, 5, spread[k - 1], s[k - 1], 12 + k));
        Sparks(p, 5 + k, 16 + k * 2, 24, QColor(220, 255, 255), 12 + k, QColor(20, 70, 100));
        return;
    }
    Stamp(p, Shatter(factor, crystal, 5, 16, 0.22, 15));
    Sparks(p, 8, 20, 25, QColor(230, 255, 255), 15, QColor(20, 70, 100));
}

void DrawStoneFill(QPainter& p, int factor, int k) {
    if (k < 3) {
        static const double scale[3] = {0.86, 0.72, 0.58};
        Sinking(
            p, factor, [](QPainter& q) { DrawStone(q); }, scale[k], 0, 0.12 + 0.16 * k);
        if (k == 2) Debris(p, 5, 19, QColor(150, 146, 140), 21);
        return;
    }
    // The hole is filled: a patch of rubble flush with the floor.
    p.setPen(Outline(1.3, QColor(60, 56, 52)));
    p.setBrush(QColor(124, 118, 110));
    p.drawRoundedRect(QRectF(6, 6, 38, 38), 10, 10);
    for (int i = 0; i < 14; ++i) {
        const QPointF c(10 + Noise(i, 30) * 30, 10 + Noise(31, i) * 30);
        const double r = 2.2 + Noise(i, 32) * 2.6;
        p.setBrush(Mix(QColor(170, 164, 156), QColor(100, 96, 90), Noise(33, i)));
        p.setPen(Outline(0.8, QColor(70, 66, 62)));
        p.drawEllipse(c, r, r * 0.8);
    }
}

void DrawEmitterFall(QPainter& p, int factor, int dir, int k) {
    static const double scale[4] = {0.8, 0.6, 0.42, 0.24};
    static const double turn[4] = {12, 32, 60, 95};
    Sinking(
        p, factor, [dir](QPainter& q) { DrawEmitter(q, dir); }, scale[k], turn[k], 0.15 + 0.17 * k);
}

void DrawEmitterBlast(QPainter& p, int factor, int dir, int k) {
    const TDraw emitter = [dir](QPainter& q) { DrawEmitter(q, dir); };
    switch (k) {
    case 0: {
        QImage layer = Layer(factor, emitter);
        Tint(layer, QColor(255, 60, 40), 0.35);
        Stamp(p, layer);
        Sparks(p, 9, 18, 25, QColor(255, 240, 140), 40 + dir);
        break;
    }
    case 1: {
        QImage layer = Shatter(factor, emitter, 5, 4, 0.9, 41 + dir);
        Tint(layer, QColor(255, 120, 40), 0.35);
        Stamp(p, layer);
        DrawBurst(p, 10, 42 + dir);
        break;
    }
    case 2:
        DrawBurst(p, 21, 43 + dir);
        Debris(p, 7, 21, QColor(120, 130, 146), 43 + dir);
        break;
    default:
        DrawPuff(p, 2);
        Embers(p, 5, 21, 44 + dir);
        break;
    }
}

} // namespace artgen
