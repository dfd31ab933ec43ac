// Built-in levels of every type for the view demonstration, written as text grids.
#pragma once

#include "levels/level.h"

#include <string>
#include <vector>

namespace boxnaut::demo {

struct TDemoLevel {
    uint8_t Type;
    std::string Title;
    std::vector<std::string> Rows;
};

const std::vector<TDemoLevel>& DemoLevels();

// ' ' Floor, '#' Wall, '$' Box, '.' Goal, '*' box on goal, '@' keeper, '+' keeper on goal,
// '_' Hole, 'o' Stone, 'c' Crystal, 'L' link block, 'A' anchor, '1'..'4' colour blocks,
// '^' 'v' '<' '>' emitters.
TLevel LevelFromRows(uint8_t type, const std::vector<std::string>& rows);

} // namespace boxnaut::demo
