// Background pictures of the play field: shared state and the three draw modes.
#include "display/backgrounds.h"

#include <QPainter>

namespace boxnaut {

std::array<QImage, 5> LevelBackgrounds;
std::array<uint8_t, 5> BackgroundModes{};
bool BackgroundOn = true;
bool ForceRebuild = false;

void FillBackground(QImage& target, const QImage* picture, uint8_t mode, const QColor& buttonFace) {
    if (target.isNull()) return;
    const bool usable = picture != nullptr && !picture->isNull() && mode <= BackgroundStretched;
    if (!usable || mode == BackgroundCentred) target.fill(buttonFace);
    if (!usable) return;
    const int vw = target.width(), vh = target.height();
    // Pictures with alpha would carry it into the view; RGB32 keeps every pixel opaque.
    const QImage source = picture->convertToFormat(QImage::Format_RGB32);
    const int pw = source.width(), ph = source.height();
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    switch (mode) {
    case BackgroundTiled:
        // The pattern starts at the view's corner, not the field's.
        for (int y = 0; y < vh; y += ph)
            for (int x = 0; x < vw; x += pw)
                painter.drawImage(x, y, source);
        break;
    case BackgroundCentred:
        painter.drawImage(vw / 2 - pw / 2, vh / 2 - ph / 2, source);
        break;
    default:
        painter.drawImage(0, 0,
                          source.scaled(vw, vh, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        break;
    }
}

} // namespace boxnaut
