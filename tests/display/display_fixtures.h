// Levels as text grids and small tile sets of plain colours for the display tests.
#pragma once

#include "display/graphic_set.h"
#include "levels/level.h"

#include <QColor>
#include <QImage>

#include <string>
#include <vector>

namespace fixtures {

// One character per square: ' ' Floor, '#' Wall, '$' Box, '.' Goal, '*' BoxOnGoal, '@' keeper
// on Floor, '+' keeper on Goal, '_' Hole, 'o' Stone, 'c' Crystal, 'L' LinkBlock, 'A' LinkAnchor,
// '1'..'4' colour blocks, '^' 'v' '<' '>' emitters up, down, left, right.
inline uint8_t SquareOf(char c) {
    using namespace boxnaut;
    switch (c) {
    case '#':
        return Wall;
    case '$':
        return Box;
    case '.':
    case '+':
        return Goal;
    case '*':
        return BoxOnGoal;
    case '_':
        return Hole;
    case 'o':
        return Stone;
    case 'c':
        return Crystal;
    case 'L':
        return LinkBlock;
    case 'A':
        return LinkAnchor;
    case '1':
        return ColourBlock1;
    case '2':
        return ColourBlock2;
    case '3':
        return ColourBlock3;
    case '4':
        return ColourBlock4;
    case '^':
        return EmitterUp;
    case 'v':
        return EmitterDown;
    case '<':
        return EmitterLeft;
    case '>':
        return EmitterRight;
    default:
        return Floor;
    }
}

inline boxnaut::TLevel LevelOf(uint8_t type, const std::vector<std::string>& rows) {
    boxnaut::TLevel level;
    const int h = static_cast<int>(rows.size());
    const int w = h > 0 ? static_cast<int>(rows[0].size()) : 0;
    level.AllocData(w, h);
    level.LevelType = type;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = x < static_cast<int>(rows[static_cast<std::size_t>(y)].size())
                               ? rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]
                               : ' ';
            level.At(x, y) = SquareOf(c);
            if (c == '@' || c == '+') {
                level.KeeperX = level.StartX = static_cast<uint8_t>(x);
                level.KeeperY = level.StartY = static_cast<uint8_t>(y);
            }
        }
    return level;
}

// A distinct opaque colour per slot.
inline QRgb SlotColour(int slot) {
    return qRgb((slot * 37 + 20) % 256, (slot * 91 + 60) % 256, (slot * 53 + 100) % 256);
}

// Every slot of count holds a size x size tile: its colour on the inner square (inset pixels
// from each edge), transparent around it, following the AND/XOR mask convention.
inline void FillColourSet(boxnaut::TGraphicSet& set, int count, int size, int inset = 0) {
    set.SetTileSize(size, size);
    set.SetCount(count);
    for (int slot = 0; slot < count; ++slot) {
        QImage image(size, size * 2, QImage::Format_RGB32);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const bool covered =
                    x >= inset && y >= inset && x < size - inset && y < size - inset;
                image.setPixel(x, y, covered ? SlotColour(slot) : qRgb(0, 0, 0));
                image.setPixel(x, y + size, covered ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        set.LoadTile(slot, &image, 0, 0, 0, size);
    }
}

} // namespace fixtures
