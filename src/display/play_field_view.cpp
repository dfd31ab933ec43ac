// The play-field view: level and marks, square geometry, hit tests and the screen copy.
#include "display/play_field_view.h"
#include "display/view_area.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace boxnaut {

int WallTileFor(uint8_t levelType) {
    if (levelType == TypeTessmar) return 5;
    if (levelType == TypeVantrix || levelType == TypeMixed) return 1;
    return 4;
}

int KeeperTileFor(uint8_t dir) {
    static constexpr int Tiles[4] = {3, 42, 41, 40};
    return Tiles[dir & 3];
}

TBrixPaintbox::TBrixPaintbox(QWidget* parent) : QWidget(parent) {
    // Every pixel comes from the back buffer, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FNeededTiles.set();
    FPendingArea = EmptyArea();
    CalcLayout(width(), height());
}

TBrixPaintbox::~TBrixPaintbox() = default;

bool TBrixPaintbox::HasGrid() const {
    return FLevel != nullptr && FLevel->HasGrid() && FLevel->Width > 0 && FLevel->Height > 0 &&
           FLevel->Data.size() == static_cast<std::size_t>(FLevel->Width * FLevel->Height);
}

void TBrixPaintbox::SetLevel(TLevel* level, bool redraw) {
    FSquareCache.clear();
    FMarks.clear();
    if (level == nullptr || redraw) DropLayout();
    FLevel = level;
    if (HasGrid()) {
        FNeededTiles = NeededTilesFor(level, FTileMode);
        FSquareCache.assign(static_cast<std::size_t>(level->Width * level->Height), SquareNotDrawn);
        FMarks.assign(FSquareCache.size(), 0);
    } else {
        FNeededTiles.reset();
    }
    if (redraw) {
        UpdateLayout();
        RedrawAll();
    }
}

void TBrixPaintbox::SetGraphicSet(const TGraphicSet* set) {
    DropLayout();
    FSquareCache.clear();
    FMarks.clear();
    FGraphicSet = set;
}

void TBrixPaintbox::ResetCache() {
    std::fill(FSquareCache.begin(), FSquareCache.end(), SquareNotDrawn);
}

void TBrixPaintbox::ClearMarks() {
    std::fill(FMarks.begin(), FMarks.end(), 0);
}

void TBrixPaintbox::SetMark(int x, int y) {
    if (!FMarks.empty() && FLevel->InGrid(x, y)) FMarks[FLevel->Index(x, y)] = 1;
}

void TBrixPaintbox::ResetMark(int x, int y) {
    if (!FMarks.empty() && FLevel->InGrid(x, y)) FMarks[FLevel->Index(x, y)] = 0;
}

bool TBrixPaintbox::IsMarked(int x, int y) const {
    return !FMarks.empty() && FLevel->InGrid(x, y) && FMarks[FLevel->Index(x, y)] != 0;
}

uint16_t TBrixPaintbox::SquareWord(int x, int y) const {
    if (FSquareCache.empty() || !FLevel->InGrid(x, y)) return SquareNotDrawn;
    return FSquareCache[FLevel->Index(x, y)];
}

int TBrixPaintbox::SquareLeft(int col) const {
    return col * FFieldWidth / FLevel->Width + FFieldLeft;
}

int TBrixPaintbox::SquareTop(int row) const {
    return row * FFieldHeight / FLevel->Height + FFieldTop;
}

int TBrixPaintbox::SquareCenterX(int col) const {
    if (!HasGrid()) return FFieldLeft;
    return (col * FFieldWidth + FFieldWidth / 2) / FLevel->Width + FFieldLeft;
}

int TBrixPaintbox::SquareCenterY(int row) const {
    if (!HasGrid()) return FFieldTop;
    return (row * FFieldHeight + FFieldHeight / 2) / FLevel->Height + FFieldTop;
}

TViewArea TBrixPaintbox::StepRect(int fromIndex, int toIndex) const {
    if (!HasGrid()) return {};
    const int lw = FLevel->Width;
    return {SquareLeft(fromIndex % lw), SquareTop(fromIndex / lw), SquareLeft(toIndex % lw),
            SquareTop(toIndex / lw)};
}

bool TBrixPaintbox::SquareAt(int x, int y, int& col, int& row) const {
    if (FSquareSizes.empty() || FSquareCache.empty() || !HasGrid()) return false;
    // Borders belong to the left or upper square: the first match in scan order wins.
    int hitRow = -1, hitCol = -1;
    for (int r = 0; r < FLevel->Height && hitRow < 0; ++r)
        if (SquareTop(r) <= y && y <= SquareTop(r + 1)) hitRow = r;
    for (int c = 0; c < FLevel->Width && hitCol < 0; ++c)
        if (SquareLeft(c) <= x && x <= SquareLeft(c + 1)) hitCol = c;
    if (hitRow < 0 || hitCol < 0) return false;
    col = hitCol;
    row = hitRow;
    return true;
}

QColor TBrixPaintbox::ButtonFace() const {
    return palette().color(QPalette::Button);
}

void TBrixPaintbox::PaintAll() {
    FFrameRegion = QRegion();
    update();
}

void TBrixPaintbox::PaintRect(int left, int top, int right, int bottom) {
    const QRect rect = AreaRect({left, top, right, bottom});
    if (rect.isEmpty()) return;
    FFrameRegion -= rect;
    update(rect);
}

void TBrixPaintbox::ShowFrame(const QRect& rect) {
    if (rect.isEmpty()) return;
    FFrameRegion += rect;
    update(rect);
}

void TBrixPaintbox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRegion region = event->region();
    const QRect buffer(QPoint(0, 0), FBackBuffer.size());
    const QRegion frame = region & FFrameRegion & QRect(QPoint(0, 0), FFrameBuffer.size());
    for (const QRect& r : (region & buffer) - frame)
        painter.drawImage(r.topLeft(), FBackBuffer, r);
    for (const QRect& r : frame)
        painter.drawImage(r.topLeft(), FFrameBuffer, r);
    // Between a resize and its layout the widget may be larger than the buffer.
    for (const QRect& r : region - buffer)
        painter.fillRect(r, ButtonFace());
}

void TBrixPaintbox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (width() == FViewWidth && height() == FViewHeight) return;
    UpdateLayout();
    RedrawAll();
}

} // namespace boxnaut
