// Random placements: solve each, rank by pushes and by how much the beams matter.
#include "scatter.h"

#include "level_file.h"
#include "search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>

namespace levelsmith {

namespace {

struct Candidate {
    double Score = 0;
    std::string Text;
    std::string Report;
    std::string Moves;
};

std::vector<int> Inside(const Board& room) {
    std::vector<int> out = {room.Keeper};
    std::vector<char> seen(room.Grid.size(), 0);
    seen[static_cast<std::size_t>(room.Keeper)] = 1;
    for (std::size_t k = 0; k < out.size(); ++k)
        for (int d = 0; d < 4; ++d) {
            int j = room.Step(out[k], d);
            if (j < 0 || seen[static_cast<std::size_t>(j)] || room.Code(j) == Wall) continue;
            seen[static_cast<std::size_t>(j)] = 1;
            out.push_back(j);
        }
    return out;
}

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

} // namespace

bool Scatter(const Board& room, const ScatterOptions& options) {
    std::mt19937 random(options.Seed);
    std::vector<int> inside = Inside(room);
    std::vector<Candidate> best;
    std::set<std::string> seen;
    SearchLimits limits;
    limits.MaxStates = options.MaxStates;
    for (int sample = 0; sample < options.Samples; ++sample) {
        Board board = room;
        std::vector<int> free;
        for (int i : inside)
            if (board.Code(i) == Floor && i != board.Keeper) free.push_back(i);
        std::shuffle(free.begin(), free.end(), random);
        if (free.size() < options.Objects.size() + 1) return false;
        std::size_t k = 0;
        for (char ch : options.Objects)
            board.Grid[static_cast<std::size_t>(free[k++])] = static_cast<uint8_t>(CodeForChar(ch));
        if (options.MoveKeeper) board.Keeper = free[k];
        if (!StableStart(board)) continue;
        std::string text = BoardText(board);
        if (!seen.insert(text).second) continue;
        SearchResult r = Solve(board, limits);
        if (!r.Solved) continue;
        PlayReport play = Play(board, r.Moves);
        double rest = 3.0 * play.Burned + std::log2(static_cast<double>(r.States) + 1);
        bool full = best.size() >= static_cast<std::size_t>(options.Show);
        bool hasEmitters = false;
        for (uint8_t g : board.Grid)
            hasEmitters = hasEmitters || IsEmitter(g & CodeMask);
        double bound = r.Pushes * (hasEmitters ? 2.0 : 1.0) + rest;
        if (full && bound <= best.back().Score) continue;
        bool essential = false;
        if (hasEmitters) {
            Board plain = board;
            for (auto& g : plain.Grid)
                if (IsEmitter(g & CodeMask)) g = Floor;
            essential = !Solve(plain, limits).Solved;
        }
        double score = r.Pushes * (essential ? 2.0 : 1.0) + rest;
        if (full && score <= best.back().Score) continue;
        char report[200];
        std::snprintf(report, sizeof report,
                      "score %.1f: %d pushes, %zu moves, %lld positions, %d burned, %d fallen%s",
                      score, r.Pushes, r.Moves.size(), static_cast<long long>(r.States),
                      play.Burned, play.Fallen, essential ? ", emitters needed" : "");
        best.push_back({score, text, report, r.Moves});
        std::sort(best.begin(), best.end(),
                  [](const Candidate& a, const Candidate& b) { return a.Score > b.Score; });
        if (best.size() > static_cast<std::size_t>(options.Show)) best.pop_back();
    }
    for (const auto& c : best)
        std::printf("%s\n%s%s\n\n", c.Report.c_str(), c.Text.c_str(), c.Moves.c_str());
    return true;
}

} // namespace levelsmith
