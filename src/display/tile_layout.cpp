// The cell table of the tile bitmap and the acceptance test of its dimensions.
#include "display/tile_layout.h"

namespace boxnaut {

namespace {

// Slot per cell; -1 marks a cell that is never read. Columns 8..15 exist in extended and large
// sets, 16..23 in large sets only; slot 47 sits in the basic block but needs an extended set.
constexpr int Cells[4][24] = {
    {3, 40, 41, 42, -1, -1, -1, -1, 48, 49, 50, 51, 52, 53, 54, 55, 68, 69, 70, 71, 72, 73, 74, 75},
    {17, 20, 2, 21, 1, 4, 5, 47, 56, 57, 58, 59, 60, 61, 62, 63, 76, 77, 78, 79, 80, 81, 82, 83},
    {12, 18, 10, 11, 13, 14, 15, 16, 64, 65, 66, 67,
     -1, -1, -1, -1, 84, 85, 86, 87, 88, 89, 90, 91},
    {30, 31, 32, 33, 34, 35, -1, -1, -1, -1, -1, -1,
     -1, -1, -1, -1, 92, 93, 94, 95, 96, 97, 98, 99},
};

constexpr int BasicOrder[] = {3,  40, 41, 42, 17, 20, 2,  21, 1,  4,  5,  12, 18,
                              10, 11, 13, 14, 15, 16, 30, 31, 32, 33, 34, 35};

bool FindCell(int slot, TTilePlace& place) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 24; ++column)
            if (Cells[row][column] == slot) {
                place = {slot, column, row};
                return true;
            }
    return false;
}

void Append(std::vector<TTilePlace>& places, int slot) {
    TTilePlace place{};
    if (FindCell(slot, place)) places.push_back(place);
}

} // namespace

TTileSetShape TileSetShapeFor(int width, int height) {
    TTileSetShape shape;
    if (width < 0 || height < 0) return shape;
    const int f = height / TileBitmapUnit;
    int wf = width / TileBitmapUnit;
    shape.Factor = f;
    shape.Large = wf >= 3 * f;
    if (wf >= 2 * f) {
        shape.Extended = true;
        wf = f;
    }
    shape.Accepted = wf == f && f >= 1 && f <= 255;
    if (!shape.Accepted) return TTileSetShape{};
    shape.Count = BasicTileCount + (shape.Extended ? 20 : 0) + (shape.Large ? 32 : 0);
    shape.TileSize = f * TileBaseSize;
    return shape;
}

std::vector<TTilePlace> TilePlacements(bool extended, bool large) {
    std::vector<TTilePlace> places;
    for (int slot : BasicOrder)
        Append(places, slot);
    if (extended)
        for (int slot = 47; slot <= 67; ++slot)
            Append(places, slot);
    if (large)
        for (int slot = 68; slot <= 99; ++slot)
            Append(places, slot);
    return places;
}

} // namespace boxnaut
