// Rendering the squares whose content changed into the back buffer, and copying it to the screen.
#include "display/play_field_view.h"
#include "display/view_area.h"

#include <algorithm>
#include <memory>

namespace boxnaut {

namespace {

// An unfilled rectangle with a centred pen of width pen; right and bottom are exclusive.
void FrameRect(QPainter& painter, int left, int top, int right, int bottom, int pen,
               const QColor& colour) {
    const int inset = (pen - 1) / 2;
    const int l = left - inset, t = top - inset;
    const int r = right - 1 - inset + pen, b = bottom - 1 - inset + pen;
    if (right <= left || bottom <= top) return;
    painter.fillRect(l, t, r - l, pen, colour);
    painter.fillRect(l, b - pen, r - l, pen, colour);
    painter.fillRect(l, t, pen, b - t, colour);
    painter.fillRect(r - pen, t, pen, b - t, colour);
}

} // namespace

void TBrixPaintbox::DrawMarkFrame(QPainter& painter, int x0, int y0, int x1, int y1,
                                  int pen) const {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (x1 - 2 > x0 && y1 - 2 > y0) {
        // A white frame with a one-pixel black shadow to the lower right.
        FrameRect(painter, x0 + pen + 1, y0 + pen + 1, x1 - pen + 1, y1 - pen + 1, pen, Qt::black);
        FrameRect(painter, x0 + pen, y0 + pen, x1 - pen, y1 - pen, pen, Qt::white);
    } else {
        FrameRect(painter, x0 + pen - 1, y0 + pen - 1, x1 - pen, y1 - pen, pen, Qt::white);
    }
}

TViewArea TBrixPaintbox::RenderSquares(bool drawPlayer) {
    FLastRenderedSquares = 0;
    if (FBackBuffer.isNull() || FSquareCache.empty() || !HasGrid()) {
        if (FBackgroundPicture.isNull()) return EmptyArea();
        FBackBuffer = FBackgroundPicture;
        return {0, 0, FViewWidth, FViewHeight};
    }
    const int lw = FLevel->Width, lh = FLevel->Height;
    // A level swapped in without a redraw may not match the layout (its size, or tiles the
    // scaled set lacks); lay out again first, which makes the whole view new.
    const bool relayout = lw != FLayoutLevelWidth || lh != FLayoutLevelHeight ||
                          FSquareCache.size() != FLevel->Data.size() ||
                          !ScaledSetFits(FScaledSet.get());
    if (relayout) CalcLayout(FViewWidth, FViewHeight);
    if (FSquareCache.empty() || FBackBuffer.isNull()) return EmptyArea();
    if (FSquareCache[0] == SquareNotDrawn || FBackBuffer.size() != FBackgroundPicture.size())
        FBackBuffer = FBackgroundPicture;

    TViewArea area = EmptyArea();
    if (FSquareSizes.empty()) return area;
    const int pen = std::max(1, (FSquareSizes[0].width() + FSquareSizes[0].height()) / 40);
    std::vector<int> xs(static_cast<std::size_t>(lw + 1)), ys(static_cast<std::size_t>(lh + 1));
    for (int c = 0; c <= lw; ++c)
        xs[static_cast<std::size_t>(c)] = SquareLeft(c);
    for (int r = 0; r <= lh; ++r)
        ys[static_cast<std::size_t>(r)] = SquareTop(r);

    const uint16_t wallTile = static_cast<uint16_t>(WallTileFor(FLevel->LevelType));
    const int keeper = FLevel->InGrid(FLevel->KeeperX, FLevel->KeeperY)
                           ? FLevel->Index(FLevel->KeeperX, FLevel->KeeperY)
                           : -1;
    const TScaledGraphicSet* tiles = FScaledSet.get();
    // Opening a painter costs more than drawing a square, so it opens at the first change.
    std::unique_ptr<QPainter> painter;
    for (int r = 0; r < lh; ++r) {
        for (int c = 0; c < lw; ++c) {
            const int i = c + r * lw;
            uint16_t w = FLevel->Data[static_cast<std::size_t>(i)];
            if (w == Wall) w = wallTile;
            if (drawPlayer && i == keeper) w |= SquareKeeperFlag;
            if (FMarks[static_cast<std::size_t>(i)] != 0) w |= SquareMarkedFlag;
            uint16_t& cached = FSquareCache[static_cast<std::size_t>(i)];
            if (w == cached) continue;

            const int x0 = xs[static_cast<std::size_t>(c)],
                      x1 = xs[static_cast<std::size_t>(c + 1)];
            const int y0 = ys[static_cast<std::size_t>(r)],
                      y1 = ys[static_cast<std::size_t>(r + 1)];
            area = JoinAreas(area, {x0, y0, x1, y1});
            if (!painter) painter = std::make_unique<QPainter>(&FBackBuffer);
            painter->setCompositionMode(QPainter::CompositionMode_Source);
            painter->drawImage(QPoint(x0, y0), FBackgroundPicture, QRect(x0, y0, x1 - x0, y1 - y0));
            if (tiles != nullptr) {
                const int sw = x1 - x0, sh = y1 - y0;
                tiles->DrawTilePart(w & CodeMask, *painter, x0, y0, sw, sh);
                if (w & SquareKeeperFlag)
                    tiles->DrawTilePart(KeeperTileFor(FPlayerDir), *painter, x0, y0, sw, sh);
                if (w & HorizontalBeam) tiles->DrawTilePart(34, *painter, x0, y0, sw, sh);
                if (w & VerticalBeam) tiles->DrawTilePart(35, *painter, x0, y0, sw, sh);
            }
            if (w & SquareMarkedFlag) DrawMarkFrame(*painter, x0, y0, x1, y1, pen);
            cached = w;
            ++FLastRenderedSquares;
        }
    }
    if (relayout) return {0, 0, FViewWidth, FViewHeight};
    return area;
}

void TBrixPaintbox::DrawChanges() {
    const TViewArea area = JoinAreas(RenderSquares(true), FPendingArea);
    FPendingArea = EmptyArea();
    if (!IsEmptyArea(area)) PaintRect(area.Left, area.Top, area.Right, area.Bottom);
}

void TBrixPaintbox::DrawChangesNoPlayer() {
    const TViewArea area = IntersectAreas(RenderSquares(false), FPendingArea);
    FPendingArea = EmptyArea();
    if (!IsEmptyArea(area)) PaintRect(area.Left, area.Top, area.Right, area.Bottom);
}

void TBrixPaintbox::RedrawAll() {
    ResetCache();
    RenderSquares(true);
    PaintRect(0, 0, FViewWidth, FViewHeight);
}

} // namespace boxnaut
