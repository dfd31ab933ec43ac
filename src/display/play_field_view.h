// The play-field view: a level drawn from scaled tiles over a background, redrawn square by square.
#pragma once

#include "display/animation.h"
#include "display/graphic_set.h"
#include "engine/view.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace boxnaut {

// Square words: the square's byte as drawn, plus these two flags.
constexpr uint16_t SquareMarkedFlag = 0x4000;
constexpr uint16_t SquareKeeperFlag = 0x8000;
constexpr uint16_t SquareNotDrawn = 0xFFFF;

// Tile modes: which tiles a level needs.
enum TTileMode : uint8_t { TileModeAll = 0, TileModePlay = 1, TileModePreview = 2 };

// The tile that stands for a wall square (byte exactly 1) in a level of this type.
int WallTileFor(uint8_t levelType);
// Keeper tile by facing: 3 up, 42 right, 41 down, 40 left.
int KeeperTileFor(uint8_t dir);
// The tiles a level needs in the given tile mode.
TTileBits NeededTilesFor(const TLevel* level, uint8_t tileMode);

class TBrixPaintbox : public QWidget, public TView {
    Q_OBJECT

public:
    explicit TBrixPaintbox(QWidget* parent = nullptr);
    ~TBrixPaintbox() override;

    // TView
    void SetLevel(TLevel* level, bool redraw) override;
    void SetPlayerDir(uint8_t dir) override { FPlayerDir = dir & 3; }
    uint8_t PlayerDir() const override { return FPlayerDir; }
    void ClearMarks() override;
    void SetMark(int x, int y) override;
    void ResetMark(int x, int y) override;
    bool IsMarked(int x, int y) const override;
    void DrawChanges() override;
    void DrawChangesNoPlayer() override;
    // Builds the phase's sprite list from the template table and plays it.
    void PlayAnimation(bool drawPlayer, const std::vector<TSpriteSpec>& sprites, int duration,
                       bool newArea, TViewArea& area, bool joinArea) override;
    void PlayAnimation(bool drawPlayer, const TBigAni& anims, int duration, bool newArea,
                       TViewArea& area, bool joinArea);

    TLevel* Level() const { return FLevel; }
    void SetGraphicSet(const TGraphicSet* set);
    const TGraphicSet* GraphicSet() const { return FGraphicSet; }
    // The tiles at square size; shared with the sibling or borrowed from the master.
    TScaledGraphicSet* ScaledSet() const { return FScaledSet.get(); }

    uint8_t TileMode() const { return FTileMode; }
    void SetTileMode(uint8_t mode) { FTileMode = mode; }
    int TileLimit() const { return FTileLimit; }
    void SetTileLimit(int limit) { FTileLimit = limit; }
    bool KeepAspect() const { return FKeepAspect; }
    void SetKeepAspect(bool keep) { FKeepAspect = keep; }
    // The game view hands every scaled set it builds to its sibling, the movie view, which
    // borrows from its master instead of scaling tiles itself.
    void SetSibling(TBrixPaintbox* sibling) { FSibling = sibling; }
    void SetMaster(TBrixPaintbox* master) { FMaster = master; }

    void CalcLayout(int width, int height);
    void UpdateLayout() { CalcLayout(width(), height()); }
    void RedrawAll();
    void PaintAll();
    void PaintRect(int left, int top, int right, int bottom);
    // Redraws into the back buffer every square whose word changed; returns their bounds.
    TViewArea RenderSquares(bool drawPlayer);

    bool SquareAt(int x, int y, int& col, int& row) const;
    int SquareCenterX(int col) const;
    int SquareCenterY(int row) const;
    // Top-left pixels of two squares given as linear indices.
    TViewArea StepRect(int fromIndex, int toIndex) const;
    int SquareLeft(int col) const;
    int SquareTop(int row) const;

    int ViewWidth() const { return FViewWidth; }
    int ViewHeight() const { return FViewHeight; }
    int FieldLeft() const { return FFieldLeft; }
    int FieldTop() const { return FFieldTop; }
    int FieldWidth() const { return FFieldWidth; }
    int FieldHeight() const { return FFieldHeight; }
    const std::vector<QSize>& SquareSizes() const { return FSquareSizes; }
    const TTileBits& NeededTiles() const { return FNeededTiles; }
    const TViewArea& PendingArea() const { return FPendingArea; }
    uint16_t SquareWord(int x, int y) const;
    const QImage& BackBuffer() const { return FBackBuffer; }
    const QImage& BackgroundPicture() const { return FBackgroundPicture; }
    // Squares drawn by the last render.
    int LastRenderedSquares() const { return FLastRenderedSquares; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TBackgroundKey {
        qint64 Picture = 0;
        int Mode = -1;
        bool On = false;
        QRgb Face = 0;
        bool operator==(const TBackgroundKey& o) const {
            return Picture == o.Picture && Mode == o.Mode && On == o.On && Face == o.Face;
        }
    };

    bool HasGrid() const;
    void DropLayout();
    void ResetCache();
    TViewArea EmptyArea() const { return {FViewWidth, FViewHeight, 0, 0}; }
    QColor ButtonFace() const;
    bool ScaledSetFits(const TScaledGraphicSet* set) const;
    void ChooseScaledSet(int maxW, int maxH);
    void OfferScaledSet(const std::shared_ptr<TScaledGraphicSet>& set);
    void DrawMarkFrame(QPainter& painter, int x0, int y0, int x1, int y1, int pen) const;
    void ShowFrame(const QRect& rect);
    double FramePeriodMs() const;
    // Processes messages until the clock reaches until; false when the view went away or the
    // animation was aborted meanwhile.
    bool WaitUntil(const QElapsedTimer& clock, double until,
                   const QPointer<TBrixPaintbox>& alive) const;

    TLevel* FLevel = nullptr;
    const TGraphicSet* FGraphicSet = nullptr;
    std::shared_ptr<TScaledGraphicSet> FScaledSet;
    uint8_t FTileMode = TileModeAll;
    int FTileLimit = -1;
    TTileBits FNeededTiles;
    bool FKeepAspect = false;
    uint8_t FPlayerDir = 0;
    std::vector<uint8_t> FMarks;
    std::vector<uint16_t> FSquareCache;
    int FViewWidth = 0, FViewHeight = 0;
    int FFieldLeft = 2, FFieldTop = 2;
    int FFieldWidth = -2, FFieldHeight = -2;
    int FLayoutLevelWidth = 0, FLayoutLevelHeight = 0;
    TBackgroundKey FBackgroundKey;
    std::vector<QSize> FSquareSizes;
    QImage FBackgroundPicture, FBackBuffer, FFrameBuffer;
    // The part of the screen that shows an animation frame rather than the back buffer.
    QRegion FFrameRegion;
    TViewArea FPendingArea;
    QPointer<TBrixPaintbox> FSibling, FMaster;
    int FLastRenderedSquares = 0;
};

} // namespace boxnaut
