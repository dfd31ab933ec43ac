// Drawing helpers of the art generator.
#include "art_canvas.h"

#include <algorithm>

namespace artgen {

QImage Layer(int factor, const TDraw& draw) {
    const int size = static_cast<int>(Unit) * factor;
    QImage layer(size, size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(factor, factor);
    draw(painter);
    return layer;
}

void Stamp(QPainter& painter, const QImage& layer) {
    painter.save();
    painter.resetTransform();
    painter.drawImage(0, 0, layer);
    painter.restore();
}

void Tint(QImage& layer, const QColor& colour, double strength) {
    QPainter painter(&layer);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.setOpacity(std::clamp(strength, 0.0, 1.0));
    painter.fillRect(layer.rect(), colour);
}

void Erase(QImage& layer, int factor, const QPainterPath& path, double width) {
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(factor, factor);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void AroundCentre(QPainter& painter, double s, double degrees, double dx, double dy,
                  const TDraw& draw) {
    painter.save();
    painter.translate(Unit / 2 + dx, Unit / 2 + dy);
    painter.rotate(degrees);
    painter.scale(s, s);
    painter.translate(-Unit / 2, -Unit / 2);
    draw(painter);
    painter.restore();
}

QPen Outline(double width, const QColor& colour) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    auto lerp = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()));
}

QLinearGradient Shade(const QColor& light, const QColor& dark, double x0, double y0, double x1,
                      double y1) {
    QLinearGradient gradient(x0, y0, x1, y1);
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    return gradient;
}

void PutTile(QImage& sheet, const QImage& tile, int x, int y, int maskY) {
    const QImage straight = tile.convertToFormat(QImage::Format_ARGB32);
    for (int ty = 0; ty < straight.height(); ++ty) {
        const QRgb* row = reinterpret_cast<const QRgb*>(straight.constScanLine(ty));
        for (int tx = 0; tx < straight.width(); ++tx) {
            const bool covered = qAlpha(row[tx]) >= 128;
            const QRgb colour = qRgb(qRed(row[tx]), qGreen(row[tx]), qBlue(row[tx]));
            sheet.setPixel(x + tx, y + ty, covered ? colour : qRgb(0, 0, 0));
            sheet.setPixel(x + tx, maskY + ty, covered ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
}

} // namespace artgen
