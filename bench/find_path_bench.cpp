// The mouse walk's path search on the largest grids: open floor, a maze, an enclosed target.
#include "engine/find_path.h"

#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

using namespace boxnaut;

namespace {

constexpr int Side = 255;

TLevel OpenFloor() {
    TLevel level;
    level.AllocData(Side, Side); // all Floor
    return level;
}

// A perfect maze: cells on even coordinates, carved depth first from (0, 0) with a fixed seed.
TLevel Maze() {
    TLevel level;
    level.AllocData(Side, Side);
    std::fill(level.Data.begin(), level.Data.end(), Wall);
    std::mt19937 random(12345);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    level.At(0, 0) = Floor;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        std::pair<int, int> options[4];
        int count = 0;
        const int dx[4] = {0, 2, 0, -2}, dy[4] = {-2, 0, 2, 0};
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d], ny = y + dy[d];
            if (level.InGrid(nx, ny) && level.At(nx, ny) == Wall) options[count++] = {nx, ny};
        }
        if (count == 0) {
            stack.pop_back();
            continue;
        }
        const auto [nx, ny] = options[random() % static_cast<unsigned>(count)];
        level.At((x + nx) / 2, (y + ny) / 2) = Floor;
        level.At(nx, ny) = Floor;
        stack.emplace_back(nx, ny);
    }
    return level;
}

void Run(benchmark::State& state, const TLevel& level, int fx, int fy, int tx, int ty,
         bool expectFound) {
    const TPath first = FindPath(level, fx, fy, tx, ty);
    if (first.Found != expectFound) state.SkipWithError("unexpected search result");
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPath(level, fx, fy, tx, ty));
    state.counters["steps"] = static_cast<double>(first.Directions.size());
}

void BM_OpenFloorCornerToCorner(benchmark::State& state) {
    Run(state, OpenFloor(), 0, 0, Side - 1, Side - 1, true);
}

void BM_OpenFloorAroundAWall(benchmark::State& state) {
    // A wall across most of the floor between start and target forces a wide search.
    TLevel level = OpenFloor();
    for (int x = 0; x < Side - 1; ++x)
        level.At(x, Side / 2) = Wall;
    Run(state, level, Side / 2, 0, Side / 2, Side - 1, true);
}

void BM_OpenFloorEnclosedTarget(benchmark::State& state) {
    // The target is walkable but walled in, so every square of the floor is searched.
    TLevel level = OpenFloor();
    const int c = Side / 2;
    for (int d = -1; d <= 1; ++d) {
        level.At(c + d, c - 1) = Wall;
        level.At(c + d, c + 1) = Wall;
        level.At(c - 1, c + d) = Wall;
        level.At(c + 1, c + d) = Wall;
    }
    Run(state, level, 0, 0, c, c, false);
}

void BM_OpenFloorGateOnTheFarSide(benchmark::State& state) {
    // The target's walled square opens away from the start, so the search has to go round.
    TLevel level = OpenFloor();
    const int c = Side / 2;
    for (int d = -1; d <= 1; ++d) {
        level.At(c + d, c - 1) = Wall;
        level.At(c + d, c + 1) = Wall;
        level.At(c - 1, c + d) = Wall;
        level.At(c + 1, c + d) = Wall;
    }
    level.At(c, c + 1) = Floor;
    Run(state, level, 0, 0, c, c, true);
}

void BM_OpenFloorHalvesApart(benchmark::State& state) {
    // A wall splits the floor: the search visits the start's whole half before it gives up.
    TLevel level = OpenFloor();
    for (int x = 0; x < Side; ++x)
        level.At(x, Side / 2) = Wall;
    Run(state, level, 0, 0, Side - 1, Side - 1, false);
}

void BM_MazeCornerToCorner(benchmark::State& state) {
    Run(state, Maze(), 0, 0, Side - 1, Side - 1, true);
}

void BM_MazeCornerToCentre(benchmark::State& state) {
    Run(state, Maze(), Side - 1, 0, Side / 2 - 1, Side / 2 - 1, true);
}

} // namespace

BENCHMARK(BM_OpenFloorCornerToCorner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloorAroundAWall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloorEnclosedTarget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloorGateOnTheFarSide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloorHalvesApart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MazeCornerToCorner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MazeCornerToCentre)->Unit(benchmark::kMillisecond);
