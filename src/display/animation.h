// Move animation sprites, the sprite lists of one phase and the global template table.
#pragma once

#include "display/graphic_set.h"
#include "engine/view.h"

#include <array>
#include <memory>
#include <vector>

namespace boxnaut {

constexpr int MaxAnimationFrames = 16;
constexpr int MaxAnimations = 256;
constexpr int AnimationTableSize = 257;

// Width and height to which sprites are cut; -1 = uncut. Set by every animation phase.
extern int SpriteWidth;
extern int SpriteHeight;

// Nearest integer, ties to even.
int RoundHalfEven(double value);

class TAnimation {
public:
    const TGraphicSet* GraphicSet() const { return FGraphicSet; }
    void SetGraphicSet(const TGraphicSet* set) { FGraphicSet = set; }
    int FrameCount() const { return FFrameCount; }
    // Tile of frame i, 1-based; -1 outside 1..FrameCount.
    int FrameTile(int i) const;
    void ClearFrames() { FFrameCount = 0; }
    // Kept while there is room and the tile is blank (negative) or a slot of the set.
    void AddFrame(int tile);

    void SetPath(int x0, int y0, int x1, int y1);
    int X0() const { return FX0; }
    int Y0() const { return FY0; }
    int X1() const { return FX1; }
    int Y1() const { return FY1; }

    std::unique_ptr<TAnimation> Clone() const { return std::make_unique<TAnimation>(*this); }

    // The frame index and top-left corner shown at time fraction t (0 <= t < 1).
    int FrameIndexAt(double t) const;
    int XAt(double t) const { return FX0 + RoundHalfEven(t * (FX1 - FX0)); }
    int YAt(double t) const { return FY0 + RoundHalfEven(t * (FY1 - FY0)); }

    void DrawAt(QImage& dest, double t) const;
    void DrawAt(QPainter& painter, double t) const;

private:
    const TGraphicSet* FGraphicSet = nullptr;
    int FFrameCount = 0;
    std::array<int, MaxAnimationFrames> FFrames{};
    int FX0 = 0, FY0 = 0, FX1 = 0, FY1 = 0;
};

class TBigAni {
public:
    const TGraphicSet* GraphicSet() const { return FGraphicSet; }
    void SetGraphicSet(const TGraphicSet* set);
    int Count() const { return static_cast<int>(FItems.size()); }
    void ClearList() { FItems.clear(); }
    // Appends a clone of the template running from (Left, Top) to (Right, Bottom); returns the
    // new count, or -1 when the list is full or there is no template.
    int AddAnimation(const TAnimation* animationTemplate, const TViewArea& path);
    void DrawAll(QImage& dest, double t) const;
    void DrawAll(QPainter& painter, double t) const;
    // 1-based; nullptr outside 1..Count.
    const TAnimation* Item(int i) const;

private:
    const TGraphicSet* FGraphicSet = nullptr;
    std::vector<std::unique_ptr<TAnimation>> FItems;
};

// The frames of template entry (before frames missing from a tile set are dropped); empty for
// entries that stay absent and for the invisible entry 0.
std::vector<int> TemplateFrames(int entry);
// Whether the table has an entry there (0, 1..46 and the effect templates).
bool IsTemplateEntry(int entry);

// Entries 0..256; absent entries are nullptr. Built once the master tile set is loaded.
extern std::array<std::unique_ptr<TAnimation>, AnimationTableSize> AnimationTable;
// Frames whose tile is no slot of master are left out of the templates.
void BuildAnimationTable(const TGraphicSet* master);
void FreeAnimationTable();

} // namespace boxnaut
