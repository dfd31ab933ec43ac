// The title generator: draws the splash picture (640 x 480) and the logo (403 x 78) that the
// program stores inside itself, with the tiles' own crates, keeper and beams.
#include "art_tiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainterPathStroker>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using artgen::Unit;

// ---- the lettering: strokes in a letter box 0.8 wide and 1 high ----

QPainterPath LetterStrokes(char letter) {
    QPainterPath s;
    switch (letter) {
    case 'B':
        s.moveTo(0, 1);
        s.lineTo(0, 0);
        s.lineTo(0.42, 0);
        s.arcTo(QRectF(0.18, 0, 0.5, 0.48), 90, -180);
        s.lineTo(0, 0.48);
        s.moveTo(0.4, 0.48);
        s.arcTo(QRectF(0.2, 0.48, 0.6, 0.52), 90, -180);
        s.lineTo(0, 1);
        break;
    case 'O':
        s.addRoundedRect(QRectF(0, 0, 0.8, 1), 0.36, 0.36);
        break;
    case 'X':
        s.moveTo(0, 0);
        s.lineTo(0.8, 1);
        s.moveTo(0.8, 0);
        s.lineTo(0, 1);
        break;
    case 'N':
        s.moveTo(0, 1);
        s.lineTo(0, 0);
        s.lineTo(0.8, 1);
        s.lineTo(0.8, 0);
        break;
    case 'A':
        s.moveTo(0, 1);
        s.lineTo(0, 0.38);
        s.arcTo(QRectF(0, 0, 0.8, 0.76), 180, -180);
        s.lineTo(0.8, 1);
        s.moveTo(0, 0.6);
        s.lineTo(0.8, 0.6);
        break;
    case 'U':
        s.moveTo(0, 0);
        s.lineTo(0, 0.6);
        s.arcTo(QRectF(0, 0.2, 0.8, 0.8), 180, 180);
        s.lineTo(0.8, 0);
        break;
    case 'T':
        s.moveTo(-0.04, 0);
        s.lineTo(0.84, 0);
        s.moveTo(0.4, 0);
        s.lineTo(0.4, 1);
        break;
    default:
        break;
    }
    return s;
}

// "BOXNAUT" as one filled outline, letters height pixels high, starting at origin.
QPainterPath TitlePath(QPointF origin, double height) {
    const double stroke = 0.24, advance = 0.8 + stroke + 0.2;
    QPainterPathStroker stroker;
    stroker.setWidth(stroke);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::BevelJoin);
    QPainterPath title;
    double x = stroke / 2;
    for (char letter : std::string("BOXNAUT")) {
        QPainterPath strokes = LetterStrokes(letter).translated(x, stroke / 2);
        title = title.united(stroker.createStroke(strokes).simplified());
        x += advance;
    }
    QTransform place;
    place.translate(origin.x(), origin.y());
    const double scale = height / (1 + stroke);
    place.scale(scale, scale);
    return place.map(title);
}

double TitleWidth(double height) {
    return TitlePath(QPointF(0, 0), height).boundingRect().width() * 1.06; // with the extrusion
}

// The title drawn as raised metal letters: a deep extrusion, a dark rim, a warm gradient face
// and a thin highlight along the top edges.
void DrawTitle(QPainter& p, const QPointF& origin, double height) {
    const QPainterPath face = TitlePath(origin, height);
    const double depth = height * 0.09;
    p.setPen(Qt::NoPen);
    for (double d = depth; d > 0; d -= 0.5) {
        p.setBrush(artgen::Mix(QColor(30, 16, 8), QColor(120, 54, 16), 1 - d / depth));
        p.drawPath(face.translated(d * 0.6, d));
    }
    p.setPen(QPen(QColor(24, 12, 6), height * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(face);
    const QRectF box = face.boundingRect();
    QLinearGradient metal(box.topLeft(), box.bottomLeft());
    metal.setColorAt(0, QColor(255, 246, 200));
    metal.setColorAt(0.45, QColor(255, 196, 64));
    metal.setColorAt(0.55, QColor(236, 128, 40));
    metal.setColorAt(1, QColor(176, 72, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawPath(face);
    p.save();
    p.setClipPath(face);
    p.setPen(QPen(QColor(255, 255, 240, 200), height * 0.035));
    p.setBrush(Qt::NoBrush);
    p.drawPath(face.translated(0, height * 0.03));
    p.restore();
}

// ---- the scene ----

// A tile of the tile set drawn at (x, y) with the given edge length.
void Tile(QPainter& p, double x, double y, double size,
          const std::function<void(QPainter&)>& draw) {
    p.save();
    p.translate(x, y);
    p.scale(size / Unit, size / Unit);
    draw(p);
    p.restore();
}

// A dark riveted floor plate, so that the objects stand on something.
void FloorPlate(QPainter& p) {
    p.setPen(artgen::Outline(1.2, QColor(12, 14, 24)));
    p.setBrush(artgen::Shade(QColor(64, 72, 96), QColor(38, 42, 60), 0, 0, Unit, Unit));
    p.drawRect(QRectF(0.5, 0.5, Unit - 1, Unit - 1));
    p.setPen(QPen(QColor(90, 100, 130), 1));
    p.drawLine(QPointF(2, 2), QPointF(Unit - 2, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 26, 40));
    for (const QPointF& c : {QPointF(5, 5), QPointF(45, 5), QPointF(5, 45), QPointF(45, 45)})
        p.drawEllipse(c, 1.4, 1.4);
}

// Stars from a fixed sequence, so that every build draws the same sky.
void Stars(QPainter& p, const QRectF& area, int count) {
    uint32_t seed = 20020912;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24);
    };
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(area.left() + next() * area.width(), area.top() + next() * area.height());
        const double r = 0.4 + next() * next() * 1.6;
        const int light = 140 + static_cast<int>(next() * 115);
        p.setBrush(QColor(light, light, std::min(255, light + 30)));
        p.drawEllipse(c, r, r);
        if (r > 1.5) {
            p.setPen(QPen(QColor(light, light, 255, 120), 0.6));
            p.drawLine(c - QPointF(4 * r, 0), c + QPointF(4 * r, 0));
            p.drawLine(c - QPointF(0, 4 * r), c + QPointF(0, 4 * r));
            p.setPen(Qt::NoPen);
        }
    }
}

void Planet(QPainter& p, QPointF centre, double radius) {
    QRadialGradient glow(centre, radius * 1.25);
    glow.setColorAt(0.78, QColor(90, 140, 255, 90));
    glow.setColorAt(1, QColor(90, 140, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 1.25, radius * 1.25);
    QRadialGradient body(centre + QPointF(-radius * 0.45, -radius * 0.45), radius * 1.6);
    body.setColorAt(0, QColor(120, 170, 230));
    body.setColorAt(0.5, QColor(40, 70, 150));
    body.setColorAt(1, QColor(8, 12, 40));
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);
    // Cloud bands.
    p.save();
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    p.setClipPath(disc);
    p.setPen(QPen(QColor(200, 220, 255, 40), radius * 0.08));
    for (int i = -3; i <= 3; ++i)
        p.drawArc(QRectF(centre.x() - radius * 1.6, centre.y() + i * radius * 0.28 - radius * 0.3,
                         radius * 3.2, radius * 0.6),
                  0, 180 * 16);
    p.restore();
}

QImage DrawSplash() {
    QImage picture(640, 480, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, QColor(2, 3, 14));
    sky.setColorAt(0.6, QColor(10, 16, 44));
    sky.setColorAt(1, QColor(22, 18, 52));
    p.fillRect(picture.rect(), sky);
    Stars(p, QRectF(0, 0, 640, 480), 260);
    Planet(p, QPointF(575, 420), 96);

    const double titleHeight = 72;
    DrawTitle(p, QPointF((640 - TitleWidth(titleHeight)) / 2, 44), titleHeight);

    // The platform: nine squares of 56 pixels on three rows, walls at the ends; one row for
    // each rule family.
    const double s = 56, left = (640 - 9 * s) / 2, top = 196;
    auto at = [&](int col, int row, const std::function<void(QPainter&)>& draw) {
        Tile(p, left + col * s, top + row * s, s, draw);
    };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 9; ++col)
            at(col, row, FloorPlate);
        at(0, row, artgen::DrawSteelWall);
        at(8, row, artgen::DrawSteelWall);
    }
    // Top row: an emitter's beam runs to a crystal and shatters it.
    at(1, 0, [](QPainter& q) { artgen::DrawEmitter(q, 3); });
    for (int col = 2; col <= 5; ++col)
        at(col, 0, [](QPainter& q) { artgen::DrawBeam(q, true); });
    at(6, 0, [](QPainter& q) {
        artgen::DrawCrystal(q);
        artgen::DrawBeam(q, true);
        artgen::DrawBurst(q, 17, 7);
    });
    at(7, 0, artgen::DrawCrystal);
    // Middle row: the keeper pushes a crate toward the goal beside one already home.
    at(1, 1, [](QPainter& q) { artgen::DrawCrate(q, true); });
    at(2, 1, [](QPainter& q) { artgen::DrawKeeper(q, 1); });
    at(3, 1, [](QPainter& q) { artgen::DrawCrate(q, false); });
    at(5, 1, artgen::DrawGoal);
    at(6, 1, artgen::DrawGoal);
    at(7, 1, [](QPainter& q) { artgen::DrawCrate(q, false); });
    // Bottom row: colour blocks joined, a link block at its anchor, a stone before a hole.
    at(1, 2, [](QPainter& q) { artgen::DrawColourBlock(q, 0); });
    at(2, 2, [](QPainter& q) { artgen::DrawColourBlock(q, 0); });
    at(3, 2, [](QPainter& q) { artgen::DrawColourBlock(q, 2); });
    at(4, 2, artgen::DrawLinkAnchor);
    at(5, 2, artgen::DrawLinkBlock);
    at(6, 2, artgen::DrawStone);
    at(7, 2, artgen::DrawHole);

    // A soft shadow under the platform, and its edge lit by the planet.
    QLinearGradient shade(0, top + 3 * s, 0, top + 3 * s + 26);
    shade.setColorAt(0, QColor(0, 0, 0, 170));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(left, top + 3 * s, 9 * s, 26), shade);
    p.setPen(QPen(QColor(150, 180, 255, 160), 1.5));
    p.drawLine(QPointF(left, top - 0.5), QPointF(left + 9 * s, top - 0.5));
    return picture;
}

QImage DrawLogo() {
    QImage logo(403, 78, QImage::Format_RGB32);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, 78);
    band.setColorAt(0, QColor(8, 10, 30));
    band.setColorAt(1, QColor(28, 24, 64));
    p.fillRect(logo.rect(), band);
    Stars(p, QRectF(0, 0, 403, 78), 60);
    Tile(p, 2, 13, 52, [](QPainter& q) { artgen::DrawKeeper(q, 1); });
    Tile(p, 44, 13, 52, [](QPainter& q) { artgen::DrawCrate(q, false); });
    const double height = 40;
    DrawTitle(p, QPointF(104 + (292 - TitleWidth(height)) / 2, 17), height);
    return logo;
}

bool Save(const QImage& picture, const QDir& folder, const char* name) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (picture.save(path, "PNG")) return true;
    std::fprintf(stderr, "boxnaut-titlegen: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: boxnaut-titlegen OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) return 1;
    return Save(DrawSplash(), folder, "Splash.png") && Save(DrawLogo(), folder, "Logo.png") ? 0 : 1;
}
