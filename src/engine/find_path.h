// The mouse walk's path search: A* over the squares the keeper may walk on.
#pragma once

#include "levels/level.h"

#include <vector>

namespace boxnaut {

// The walk the search chose. Directions are 0 up, 1 right, 2 down, 3 left, from the start.
// Found with no directions means the target is the start square.
struct TPath {
    bool Found = false;
    std::vector<int> Directions;
};

// The keeper may walk on a square inside the grid that carries no beam and holds Floor or Goal.
bool IsWalkable(const TLevel& level, int x, int y);

// A* search with the squared distance to the target as its estimate. The estimate
// overshoots, so the walk is not always a shortest one; which walk is taken follows from the
// neighbour order, the open-list order and the improvement rules, and callers rely on it.
TPath FindPath(const TLevel& level, int fromX, int fromY, int toX, int toY);

// The first step as the window's command code: 1 up, 2 down, 3 left, 4 right; 0 when there is
// no path or the target is the start.
int FirstStepCommand(const TPath& path);

} // namespace boxnaut
