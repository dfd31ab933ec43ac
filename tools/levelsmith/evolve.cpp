// Hill climbing on a level: keep changes that leave it solvable and no shorter.
#include "evolve.h"

#include "level_file.h"
#include "search.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace levelsmith {

namespace {

struct Rating {
    bool Ok = false;
    double Score = 0;
    int Pushes = 0;
    std::size_t Moves = 0;
    int64_t States = 0;
};

bool StableStart(const Board& board) {
    Board b = board;
    int before = 0, after = 0;
    for (uint8_t g : b.Grid)
        before += IsBeamDestroyed(g & CodeMask);
    MarkBeams(b);
    for (uint8_t g : b.Grid)
        after += IsBeamDestroyed(g & CodeMask);
    return before == after && !b.Dead && !IsFinished(b);
}

Rating Rate(const Board& board, const EvolveOptions& options) {
    Rating rating;
    if (!StableStart(board)) return rating;
    SearchLimits limits;
    limits.MaxStates = options.MaxStates;
    SearchResult r = Solve(board, limits);
    if (!r.Solved) return rating;
    if (options.NeedEmitters) {
        Board plain = board;
        bool any = false;
        for (auto& g : plain.Grid)
            if (IsEmitter(g & CodeMask)) {
                g = Floor;
                any = true;
            }
        // The beams matter when the level cannot be solved without them, or only with far
        // fewer pushes.
        SearchResult without = any ? Solve(plain, limits) : SearchResult();
        if (any && without.Solved && without.Pushes * 10 > r.Pushes * 7) return rating;
    }
    rating.Ok = true;
    rating.Pushes = r.Pushes;
    rating.Moves = r.Moves.size();
    rating.States = r.States;
    rating.Score = r.Pushes + 0.05 * static_cast<double>(r.Moves.size()) +
                   std::log2(static_cast<double>(r.States) + 1);
    return rating;
}

bool IsFixed(const Board& board, int i, const EvolveOptions& options) {
    char ch = CharForCode(board.Code(i));
    return options.Fixed.find(ch) != std::string::npos;
}

Board Mutate(const Board& board, std::mt19937& random, const EvolveOptions& options) {
    Board next = board;
    std::vector<int> inner, floors, things;
    for (int i = 0; i < board.Size(); ++i) {
        int x = i % board.Width, y = i / board.Width;
        if (x == 0 || y == 0 || x == board.Width - 1 || y == board.Height - 1) continue;
        inner.push_back(i);
        int c = board.Code(i);
        if (c == Floor && i != board.Keeper) floors.push_back(i);
        if (c != Floor && c != Wall && !IsFixed(board, i, options)) things.push_back(i);
    }
    int kind = static_cast<int>(random() % 3);
    if (kind == 0 && options.Walls) {
        int i = inner[random() % inner.size()];
        int c = board.Code(i);
        if (c == Wall)
            next.Grid[static_cast<std::size_t>(i)] = Floor;
        else if (c == Floor && i != board.Keeper)
            next.Grid[static_cast<std::size_t>(i)] = Wall;
    } else if (kind == 1 && !things.empty() && !floors.empty()) {
        int from = things[random() % things.size()];
        int to = floors[random() % floors.size()];
        next.Grid[static_cast<std::size_t>(to)] = next.Grid[static_cast<std::size_t>(from)];
        next.Grid[static_cast<std::size_t>(from)] = Floor;
    } else if (!floors.empty()) {
        next.Keeper = floors[random() % floors.size()];
    }
    return next;
}

} // namespace

bool Evolve(const Board& level, const EvolveOptions& options) {
    std::mt19937 random(options.Seed);
    Board best = level;
    Rating rating = Rate(best, options);
    if (!rating.Ok) {
        std::fprintf(stderr, "the drawn level is not solvable as required\n");
        return false;
    }
    for (int round = 0; round < options.Rounds; ++round) {
        Board next = Mutate(best, random, options);
        if (random() % 3 == 0) next = Mutate(next, random, options);
        Rating r = Rate(next, options);
        if (!r.Ok || r.Score < rating.Score) continue;
        if (r.Pushes > rating.Pushes)
            std::fprintf(stderr, "round %d: %d pushes, %zu moves\n", round, r.Pushes, r.Moves);
        best = next;
        rating = r;
    }
    SearchLimits limits;
    limits.MaxStates = options.MaxStates;
    SearchResult r = Solve(best, limits);
    std::printf("%d pushes, %zu moves, %lld positions\n%s%s\n", r.Pushes, r.Moves.size(),
                static_cast<long long>(r.States), BoardText(best).c_str(), r.Moves.c_str());
    return true;
}

} // namespace levelsmith
