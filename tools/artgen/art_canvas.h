// Drawing helpers of the art generator: tile layers in a 50-unit space, tints, mask conversion.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace artgen {

// Tiles are drawn in a 50 x 50 unit space; a layer of factor f is 50 f pixels square.
constexpr double Unit = 50.0;
using TDraw = std::function<void(QPainter&)>;

// A transparent layer with draw applied in unit space (antialiased).
QImage Layer(int factor, const TDraw& draw);
// Draws a finished layer onto painter's device at its origin, ignoring the unit transform.
void Stamp(QPainter& painter, const QImage& layer);
// Shifts the colour of every covered pixel towards colour by strength 0..1; alpha stays.
void Tint(QImage& layer, const QColor& colour, double strength);
// Erases along a path drawn with a pen of width (units).
void Erase(QImage& layer, int factor, const QPainterPath& path, double width);

// Runs draw scaled by s and turned by degrees about the tile centre, moved by (dx, dy).
void AroundCentre(QPainter& painter, double s, double degrees, double dx, double dy,
                  const TDraw& draw);

// The dark outline pen of objects.
QPen Outline(double width = 1.6, const QColor& colour = QColor(24, 22, 32));
QColor Mix(const QColor& a, const QColor& b, double t);
QLinearGradient Shade(const QColor& light, const QColor& dark, double x0, double y0, double x1,
                      double y1);

// Writes a tile into a tile bitmap: image cell at (x, y), mask cell at (x, maskY). Pixels at
// least half covered become the tile (mask black); the rest are black in the image and white
// in the mask, as masked drawing needs.
void PutTile(QImage& sheet, const QImage& tile, int x, int y, int maskY);

} // namespace artgen
