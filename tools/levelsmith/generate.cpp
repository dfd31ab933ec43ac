// Backward search by pulls from every solved position of a box room, and room reshaping.
#include "generate.h"

#include "level_file.h"
#include "state_table.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace levelsmith {

namespace {

// Keeper region over squares that are neither wall nor box; returns the smallest index.
int Normal(const Board& room, const std::vector<char>& boxes, int keeper, std::vector<int>& mark,
           int stamp, std::vector<int>* region = nullptr) {
    std::vector<int> local;
    std::vector<int>& queue = region ? *region : local;
    queue.assign(1, keeper);
    mark[static_cast<std::size_t>(keeper)] = stamp;
    int best = keeper;
    for (std::size_t k = 0; k < queue.size(); ++k) {
        for (int d = 0; d < 4; ++d) {
            int j = room.Step(queue[k], d);
            if (j < 0 || mark[static_cast<std::size_t>(j)] == stamp || room.Code(j) == Wall ||
                boxes[static_cast<std::size_t>(j)])
                continue;
            mark[static_cast<std::size_t>(j)] = stamp;
            queue.push_back(j);
            best = std::min(best, j);
        }
    }
    return best;
}

std::vector<uint16_t> Key(int keeper, const std::vector<char>& boxes) {
    std::vector<uint16_t> key = {static_cast<uint16_t>(keeper)};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]) key.push_back(static_cast<uint16_t>(i));
    return key;
}

struct Reverse {
    StateTable Table;
    std::vector<int64_t> LayerStart;
    bool CutShort = false;
    int Deepest() const { return static_cast<int>(LayerStart.size()) - 1; }
    int64_t LayerEnd(int depth) const {
        return depth == Deepest() ? Table.Count() : LayerStart[static_cast<std::size_t>(depth) + 1];
    }
};

// room: Wall, Goal and Floor only; keeper: any square inside.
void Search(const Board& room, int keeper, int64_t maxStates, Reverse& out) {
    std::vector<int> mark(room.Grid.size(), 0);
    int stamp = 0;
    std::vector<char> boxes(room.Grid.size(), 0);
    std::vector<int> inside;
    Normal(room, boxes, keeper, mark, ++stamp, &inside);
    for (int i : inside)
        if (room.Code(i) == Goal) boxes[static_cast<std::size_t>(i)] = 1;
    ++stamp;
    for (int i : inside) {
        if (boxes[static_cast<std::size_t>(i)] || mark[static_cast<std::size_t>(i)] == stamp)
            continue;
        out.Table.Insert(Key(Normal(room, boxes, i, mark, stamp), boxes));
    }
    out.LayerStart = {0};
    std::vector<int> region;
    int64_t id = 0;
    while (id < out.Table.Count()) {
        int64_t layerEnd = out.Table.Count();
        for (; id < layerEnd; ++id) {
            if (out.Table.Count() >= maxStates) {
                out.CutShort = true;
                return;
            }
            std::size_t length = 0;
            const uint16_t* key = out.Table.Key(id, length);
            std::fill(boxes.begin(), boxes.end(), 0);
            for (std::size_t k = 1; k < length; ++k)
                boxes[key[k]] = 1;
            Normal(room, boxes, key[0], mark, ++stamp, &region);
            for (int k : region) {
                for (int d = 0; d < 4; ++d) {
                    int b = room.Step(k, d);
                    int back = room.Step(k, (d + 2) % 4);
                    if (b < 0 || back < 0 || !boxes[static_cast<std::size_t>(b)] ||
                        room.Code(back) == Wall || boxes[static_cast<std::size_t>(back)])
                        continue;
                    boxes[static_cast<std::size_t>(b)] = 0;
                    boxes[static_cast<std::size_t>(k)] = 1;
                    out.Table.Insert(Key(Normal(room, boxes, back, mark, ++stamp), boxes));
                    boxes[static_cast<std::size_t>(k)] = 0;
                    boxes[static_cast<std::size_t>(b)] = 1;
                }
            }
        }
        if (out.Table.Count() > layerEnd) out.LayerStart.push_back(layerEnd);
    }
}

int OnGoals(const Board& room, const uint16_t* key, std::size_t length) {
    int n = 0;
    for (std::size_t k = 1; k < length; ++k)
        if (room.Code(key[k]) == Goal) ++n;
    return n;
}

// Deepest layer whose starts leave every box off the goals, or the deepest layer.
int Score(const Board& room, const Reverse& r) {
    for (int depth = r.Deepest(); depth > 0; --depth)
        for (int64_t s = r.LayerStart[static_cast<std::size_t>(depth)]; s < r.LayerEnd(depth);
             ++s) {
            std::size_t length = 0;
            const uint16_t* key = r.Table.Key(s, length);
            if (OnGoals(room, key, length) == 0) return depth;
        }
    return 0;
}

bool Connected(const Board& room, int keeper) {
    std::vector<int> mark(room.Grid.size(), 0);
    std::vector<char> none(room.Grid.size(), 0);
    std::vector<int> region;
    Normal(room, none, keeper, mark, 1, &region);
    int open = 0;
    for (int i = 0; i < room.Size(); ++i)
        if (room.Code(i) != Wall) ++open;
    return static_cast<int>(region.size()) == open;
}

// Toggles inner walls or moves a goal, keeping the outer ring, the keeper's square and a
// connected floor.
Board Reshape(const Board& room, int keeper, std::mt19937& random) {
    for (;;) {
        Board next = room;
        int changes = 1 + static_cast<int>(random() % 2);
        for (int c = 0; c < changes; ++c) {
            int x = 1 + static_cast<int>(random() % static_cast<unsigned>(room.Width - 2));
            int y = 1 + static_cast<int>(random() % static_cast<unsigned>(room.Height - 2));
            int i = x + y * room.Width;
            if (i == keeper) continue;
            uint8_t& g = next.Grid[static_cast<std::size_t>(i)];
            if (g == Goal) {
                std::vector<int> floors;
                for (int j = 0; j < room.Size(); ++j)
                    if (next.Code(j) == Floor && j != keeper) floors.push_back(j);
                if (floors.empty()) continue;
                g = Floor;
                next.Grid[static_cast<std::size_t>(floors[random() % floors.size()])] = Goal;
            } else {
                g = g == Wall ? Floor : Wall;
            }
        }
        if (Connected(next, keeper)) return next;
    }
}

} // namespace

bool Generate(const Board& board, const GenerateOptions& options) {
    Board room = board;
    room.Dead = false;
    for (int i = 0; i < board.Size(); ++i) {
        int c = board.Code(i);
        room.Grid[static_cast<std::size_t>(i)] =
            static_cast<uint8_t>(c == Wall                       ? Wall
                                 : (c == Goal || c == BoxOnGoal) ? Goal
                                                                 : Floor);
    }
    std::mt19937 random(options.Seed);
    if (options.Iterations > 0) {
        int64_t budget = std::min<int64_t>(options.MaxStates, 3000000);
        Reverse first;
        Search(room, board.Keeper, budget, first);
        int best = Score(room, first);
        for (int round = 0; round < options.Iterations; ++round) {
            Board next = Reshape(room, board.Keeper, random);
            Reverse r;
            Search(next, board.Keeper, budget, r);
            int score = Score(next, r);
            if (score >= best) {
                if (score > best)
                    std::fprintf(stderr, "round %d: %d pushes\n%s", round, score,
                                 BoardText(next).c_str());
                best = score;
                room = next;
            }
        }
    }
    Reverse r;
    Search(room, board.Keeper, options.MaxStates, r);
    int deepest = r.Deepest();
    int depth = options.Depth >= 0 && options.Depth < deepest ? options.Depth : deepest;
    std::printf("positions %lld, deepest %d pushes%s\n", static_cast<long long>(r.Table.Count()),
                deepest, r.CutShort ? " (search cut short)" : "");
    // Prefer starts with few boxes already on goals.
    std::vector<std::pair<int, int64_t>> picks;
    for (int64_t s = r.LayerStart[static_cast<std::size_t>(depth)]; s < r.LayerEnd(depth); ++s) {
        std::size_t length = 0;
        const uint16_t* key = r.Table.Key(s, length);
        picks.push_back({OnGoals(room, key, length), s});
    }
    std::shuffle(picks.begin(), picks.end(), random);
    std::stable_sort(picks.begin(), picks.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int k = 0; k < options.Show && k < static_cast<int>(picks.size()); ++k) {
        std::size_t length = 0;
        const uint16_t* key = r.Table.Key(picks[static_cast<std::size_t>(k)].second, length);
        Board show = room;
        for (std::size_t j = 1; j < length; ++j)
            show.Grid[key[j]] = show.Code(key[j]) == Goal ? BoxOnGoal : Box;
        show.Keeper = key[0];
        std::printf("%d pushes, %d boxes on goals:\n%s\n", depth,
                    picks[static_cast<std::size_t>(k)].first, BoardText(show).c_str());
    }
    return true;
}

} // namespace levelsmith
