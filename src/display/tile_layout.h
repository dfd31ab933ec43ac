// Where each tile lies in a tile bitmap, and which bitmap sizes make a tile set.
#pragma once

#include <vector>

namespace boxnaut {

// A bitmap's height fixes the scale factor F; tiles are F*50 pixels on cells of F*51.
constexpr int TileBitmapUnit = 408;
constexpr int TileBaseSize = 50;
constexpr int TileCellSize = 51;
constexpr int BasicTileCount = 48;
constexpr int ExtendedTileCount = 68;
constexpr int LargeTileCount = 100;

struct TTileSetShape {
    bool Accepted = false;
    int Factor = 0; // F
    bool Extended = false;
    bool Large = false;
    int Count = 0;    // 48, 68 or 100 when accepted
    int TileSize = 0; // F * 50
};

TTileSetShape TileSetShapeFor(int width, int height);

// One placed tile: the slot and its cell (column 0..23, tile row 0..3).
struct TTilePlace {
    int Slot;
    int Column;
    int Row;
};

// The tiles a bitmap of the given kind provides, in loading order.
std::vector<TTilePlace> TilePlacements(bool extended, bool large);

// Top-left pixel of a tile's image and of its mask for scale factor F.
inline int TileImageX(const TTilePlace& p, int factor) {
    return factor * TileCellSize * p.Column;
}
inline int TileImageY(const TTilePlace& p, int factor) {
    return factor * 2 * TileCellSize * p.Row;
}
inline int TileMaskY(const TTilePlace& p, int factor) {
    return TileImageY(p, factor) + factor * TileCellSize;
}

} // namespace boxnaut
