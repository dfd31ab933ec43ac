// Tile sets: loading tiles from the bitmap, masked drawing and nearest-neighbour rescaling.
#include "display/graphic_set.h"

#include <algorithm>

namespace boxnaut {

namespace {
uint64_t NextGeneration = 0;
} // namespace

void TGraphicSet::Touch() {
    FGeneration = ++NextGeneration;
}

void TGraphicSet::SetTileSize(int width, int height) {
    ClearTiles();
    FTileWidth = width;
    FTileHeight = height;
    FTileArea = width * height;
    Touch();
}

void TGraphicSet::SetCount(int count) {
    ClearTiles();
    FTiles.resize(static_cast<std::size_t>(std::max(count, 0)));
    Touch();
}

void TGraphicSet::ClearTiles() {
    FTiles.clear();
    FTiles.shrink_to_fit();
    Touch();
}

void TGraphicSet::LoadTile(int index, const QImage* source, int x, int y, int maskX, int maskY) {
    if (!HasSlot(index) || source == nullptr || source->isNull()) return;
    TSlot& slot = FTiles[static_cast<std::size_t>(index)];
    // Pixels outside the source come out black; the alpha byte of RGB32 must stay 0xFF so that
    // the AND/XOR arithmetic never leaves half-transparent pixels behind.
    auto cut = [&](int left, int top) {
        QImage part = source->copy(left, top, FTileWidth, FTileHeight);
        return part.convertToFormat(QImage::Format_RGB32);
    };
    slot.Image = cut(x, y);
    if (maskX >= 0) slot.Mask = cut(maskX, maskY);
    Touch();
}

void TGraphicSet::DrawTile(int index, QImage* dest, int x, int y) const {
    DrawTilePart(index, dest, x, y, FTileWidth, FTileHeight);
}

void TGraphicSet::DrawTilePart(int index, QImage* dest, int x, int y, int w, int h) const {
    if (dest == nullptr || dest->isNull() || !HasSlot(index)) return;
    if (FTiles[static_cast<std::size_t>(index)].Image.isNull() || w <= 0 || h <= 0) return;
    QPainter painter(dest);
    DrawTilePart(index, painter, x, y, w, h);
}

void TGraphicSet::DrawTilePart(int index, QPainter& painter, int x, int y, int w, int h) const {
    if (!HasSlot(index)) return;
    const TSlot& slot = FTiles[static_cast<std::size_t>(index)];
    if (slot.Image.isNull()) return;
    w = std::min(w, slot.Image.width());
    h = std::min(h, slot.Image.height());
    if (w <= 0 || h <= 0) return;
    const QRect part(0, 0, w, h);
    const QPoint at(x, y);
    if (slot.Mask.isNull()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(at, slot.Image, part);
        return;
    }
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(at, slot.Mask, part);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(at, slot.Image, part);
}

const QImage* TGraphicSet::TilePicture(int index, int which) const {
    if (!HasSlot(index) || which < 0 || which > 1) return nullptr;
    const TSlot& slot = FTiles[static_cast<std::size_t>(index)];
    const QImage& picture = which == 0 ? slot.Image : slot.Mask;
    return picture.isNull() ? nullptr : &picture;
}

void TScaledGraphicSet::SetSource(const TGraphicSet* source, int limit) {
    ClearTiles();
    FSource = source;
    if (source == nullptr) {
        FLimit = 0;
        return;
    }
    FLimit = (limit < 0 || limit > source->Count()) ? source->Count() : limit;
    SetCount(FLimit);
}

void TScaledGraphicSet::Rescale() {
    if (FSource == nullptr) return;
    SetCount(FLimit);
    FSourceGeneration = FSource->Generation();
    if (Count() == 0 || TileWidth() < 1 || TileHeight() < 1) return;
    for (int i = 0; i < Count() && i <= 255; ++i) {
        const QImage* image = FSource->TilePicture(i, 0);
        if (image == nullptr || !FWantedTiles.test(static_cast<std::size_t>(i))) continue;
        // Nearest-neighbour only: image and mask must stay pixel-aligned for AND/XOR.
        TSlot& slot = FTiles[static_cast<std::size_t>(i)];
        slot.Image =
            image->scaled(TileWidth(), TileHeight(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (const QImage* mask = FSource->TilePicture(i, 1))
            slot.Mask = mask->scaled(TileWidth(), TileHeight(), Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
    }
    Touch();
}

void TScaledGraphicSet::SetSizeAndRescale(int width, int height) {
    if (width == TileWidth() && height == TileHeight()) return;
    SetTileSize(width, height);
    Rescale();
}

} // namespace boxnaut
