// Built-in levels of every type for the view demonstration.
#include "display/demo/demo_levels.h"

#include <algorithm>

namespace boxnaut::demo {

namespace {

uint8_t SquareOf(char c) {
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

} // namespace

TLevel LevelFromRows(uint8_t type, const std::vector<std::string>& rows) {
    TLevel level;
    std::size_t width = 0;
    for (const std::string& row : rows)
        width = std::max(width, row.size());
    level.AllocData(static_cast<int>(width), static_cast<int>(rows.size()));
    level.LevelType = type;
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            level.At(static_cast<int>(x), static_cast<int>(y)) = SquareOf(c);
            if (c == '@' || c == '+') {
                level.StartX = level.KeeperX = static_cast<uint8_t>(x);
                level.StartY = level.KeeperY = static_cast<uint8_t>(y);
            }
        }
    level.Title = level.DefaultTitle();
    return level;
}

const std::vector<TDemoLevel>& DemoLevels() {
    // clang-format off
    static const std::vector<TDemoLevel> levels = {
        {TypeFerrolin, "Ferrolin: harbour",
         {"  ########",
          "  #  .   #",
          "###$##$# #",
          "# @  $ . #",
          "# #$ #   #",
          "#.  $  #.#",
          "##  #* . #",
          " #########"}},
        {TypeFerrolin, "Ferrolin: warehouse",
         {"##########",
          "#.. #    #",
          "#.. # $$ #",
          "#.* ##$  #",
          "#  @  $  #",
          "## #### ##",
          " #  $    #",
          " #       #",
          " #########"}},
        {TypeTessmar, "Tessmar: four colours",
         {"###########",
          "#1   2   3#",
          "#  ##  #  #",
          "# 4  @   2#",
          "#  #  ##  #",
          "#3   1   4#",
          "###########"}},
        {TypeTessmar, "Tessmar: courtyard",
         {"  #######",
          "###  1  ###",
          "#  2   2  #",
          "# 3 # # 4 #",
          "#    @    #",
          "# 4 # # 3 #",
          "#  1   1  #",
          "###     ###",
          "  #######"}},
        {TypeVantrix, "Vantrix: first light",
         {"############",
          "#   c  #   #",
          "# >    _ o #",
          "#   L  A   #",
          "# @  ^   c #",
          "#  __  v   #",
          "############"}},
        {TypeVantrix, "Vantrix: crossfire",
         {"#############",
          "#v    #    c#",
          "#  o  _  L  #",
          "#     #  A  #",
          "## ####  ## #",
          "#  c  @ o_ <#",
          "#   _   o   #",
          "#^  c  L A  #",
          "#############"}},
        {TypeMixed, "Mixed: everything",
         {"############",
          "#  $  .   1#",
          "# >    #  1#",
          "#   @ c  _ #",
          "#*  2  2   #",
          "# L A  o ^ #",
          "############"}},
        {TypeMixed, "Mixed: long hall",
         {"####################",
          "#.  $   #  3  c   v#",
          "#   @  ##    _     #",
          "#  $  .#  3   L  A #",
          "####################"}},
        // Moves "rudldrurrrrurrd" show a crystal destroyed, a crystal falling, a stone
        // filling a hole, an emitter falling and the keeper freeing a beam that hits it.
        {TypeVantrix, "Vantrix: effects",
         {"############",
          "#>         #",
          "#  c     v_#",
          "# @    o_o<#",
          "#  c_   A L#",
          "############"}},
    };
    // clang-format on
    return levels;
}

} // namespace boxnaut::demo
