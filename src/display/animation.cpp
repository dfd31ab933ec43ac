// Sprites drawn by time fraction, sprite lists, and the table of sprite templates.
#include "display/animation.h"

#include <algorithm>
#include <cmath>

namespace boxnaut {

int SpriteWidth = -1;
int SpriteHeight = -1;
std::array<std::unique_ptr<TAnimation>, AnimationTableSize> AnimationTable;

int RoundHalfEven(double value) {
    // nearbyint follows the default rounding mode, which rounds ties to even.
    return static_cast<int>(std::nearbyint(value));
}

int TAnimation::FrameTile(int i) const {
    if (i < 1 || i > FFrameCount) return -1;
    return FFrames[static_cast<std::size_t>(i - 1)];
}

void TAnimation::AddFrame(int tile) {
    if (FFrameCount >= MaxAnimationFrames) return;
    if (tile >= 0 && (FGraphicSet == nullptr || tile >= FGraphicSet->Count())) return;
    FFrames[static_cast<std::size_t>(FFrameCount++)] = tile;
}

void TAnimation::SetPath(int x0, int y0, int x1, int y1) {
    FX0 = x0;
    FY0 = y0;
    FX1 = x1;
    FY1 = y1;
}

int TAnimation::FrameIndexAt(double t) const {
    if (FFrameCount == 0) return -1;
    return std::clamp(RoundHalfEven(t * (FFrameCount - 1)), 0, FFrameCount - 1);
}

void TAnimation::DrawAt(QImage& dest, double t) const {
    if (dest.isNull()) return;
    QPainter painter(&dest);
    DrawAt(painter, t);
}

void TAnimation::DrawAt(QPainter& painter, double t) const {
    if (AnimationAbort || FFrameCount == 0 || FGraphicSet == nullptr) return;
    const int tile = FFrames[static_cast<std::size_t>(FrameIndexAt(t))];
    if (tile < 0 || tile >= FGraphicSet->Count()) return;
    const int w = SpriteWidth >= 0 && SpriteHeight >= 0 ? SpriteWidth : FGraphicSet->TileWidth();
    const int h = SpriteWidth >= 0 && SpriteHeight >= 0 ? SpriteHeight : FGraphicSet->TileHeight();
    FGraphicSet->DrawTilePart(tile, painter, XAt(t), YAt(t), w, h);
}

void TBigAni::SetGraphicSet(const TGraphicSet* set) {
    FGraphicSet = set;
    for (auto& item : FItems)
        item->SetGraphicSet(set);
}

int TBigAni::AddAnimation(const TAnimation* animationTemplate, const TViewArea& path) {
    if (Count() >= MaxAnimations || animationTemplate == nullptr) return -1;
    auto item = animationTemplate->Clone();
    item->SetPath(path.Left, path.Top, path.Right, path.Bottom);
    item->SetGraphicSet(FGraphicSet);
    FItems.push_back(std::move(item));
    return Count();
}

void TBigAni::DrawAll(QImage& dest, double t) const {
    if (dest.isNull()) return;
    QPainter painter(&dest);
    DrawAll(painter, t);
}

void TBigAni::DrawAll(QPainter& painter, double t) const {
    for (const auto& item : FItems) {
        if (AnimationAbort) return;
        item->DrawAt(painter, t);
    }
}

const TAnimation* TBigAni::Item(int i) const {
    if (i < 1 || i > Count()) return nullptr;
    return FItems[static_cast<std::size_t>(i - 1)].get();
}

bool IsTemplateEntry(int entry) {
    if (entry >= 0 && entry <= 46) return true;
    return entry >= 48 && entry <= 96 && entry % 4 == 0;
}

std::vector<int> TemplateFrames(int entry) {
    if (!IsTemplateEntry(entry) || entry == 0) return {};
    if (entry <= 46) return {entry};
    switch (entry) {
    case 48: // the keeper destroyed by a beam
        return {48, 49, 50, 51, 52, 53, 54, 55, 47};
    case 56: // a crystal falling into a hole
        return {56, 57, 58, 59, 2, 2};
    case 60: // a crystal destroyed
        return {60, 61, 62, 63, 47};
    case 64: // a stone filling a hole
        return {64, 65, 66, 67, 47, 47};
    default:
        break;
    }
    // Emitters 30..33 in blocks of eight: four frames falling into a hole, four destroyed.
    if ((entry - 68) % 8 == 0) return {entry, entry + 1, entry + 2, entry + 3, 2, 2};
    return {entry, entry + 1, entry + 2, entry + 3, 47};
}

void BuildAnimationTable(const TGraphicSet* master) {
    FreeAnimationTable();
    for (int entry = 0; entry < AnimationTableSize; ++entry) {
        if (!IsTemplateEntry(entry)) continue;
        auto animation = std::make_unique<TAnimation>();
        animation->SetGraphicSet(master);
        for (int tile : TemplateFrames(entry))
            animation->AddFrame(tile);
        AnimationTable[static_cast<std::size_t>(entry)] = std::move(animation);
    }
}

void FreeAnimationTable() {
    for (auto& entry : AnimationTable)
        entry.reset();
}

} // namespace boxnaut
