// Breadth-first push search with compact positions, dead squares and frozen-box pruning.
#include "search.h"

#include "state_table.h"

#include <algorithm>
#include <queue>

namespace levelsmith {

namespace {

bool IsStatic(int code) {
    return code == Floor || code == Wall || code == Goal || code == LinkAnchor ||
           (!IsMovable(code) && code != Hole);
}

// Reachable squares of the keeper, in no particular order.
const std::vector<int>& Reach(const Board& board, std::vector<int>& mark, int stamp,
                              std::vector<int>& out) {
    out.assign(1, board.Keeper);
    mark[static_cast<std::size_t>(board.Keeper)] = stamp;
    for (std::size_t k = 0; k < out.size(); ++k) {
        for (int d = 0; d < 4; ++d) {
            int j = board.Step(out[k], d);
            if (j < 0 || mark[static_cast<std::size_t>(j)] == stamp ||
                !IsWalkable(board.Grid[static_cast<std::size_t>(j)]))
                continue;
            mark[static_cast<std::size_t>(j)] = stamp;
            out.push_back(j);
        }
    }
    return out;
}

// Squares from which a lone box could still reach a goal; everything but walls counts as free,
// since holes may be filled and other objects moved away.
std::vector<char> LiveSquares(const Board& board) {
    std::vector<char> live(board.Grid.size(), 0);
    std::vector<int> queue;
    for (int i = 0; i < board.Size(); ++i) {
        int c = board.Code(i);
        if (c == Goal || c == BoxOnGoal) {
            live[static_cast<std::size_t>(i)] = 1;
            queue.push_back(i);
        }
    }
    for (std::size_t k = 0; k < queue.size(); ++k) {
        for (int d = 0; d < 4; ++d) {
            int q = board.Step(queue[k], d);
            int keeper = q < 0 ? -1 : board.Step(q, d);
            if (keeper < 0 || board.Code(q) == Wall || board.Code(keeper) == Wall ||
                live[static_cast<std::size_t>(q)])
                continue;
            live[static_cast<std::size_t>(q)] = 1;
            queue.push_back(q);
        }
    }
    return live;
}

bool IsBoxLike(int code) {
    return code == Box || code == BoxOnGoal || code == Wall;
}

// A box not on a goal inside a 2x2 block of walls and boxes can never move again.
bool FrozenSquare(const Board& board, int b) {
    int x = b % board.Width, y = b / board.Width;
    for (int ox = -1; ox <= 0; ++ox) {
        for (int oy = -1; oy <= 0; ++oy) {
            bool all = true, loose = false;
            for (int k = 0; k < 4 && all; ++k) {
                int cx = x + ox + (k & 1), cy = y + oy + (k >> 1);
                if (cx < 0 || cy < 0 || cx >= board.Width || cy >= board.Height) continue;
                int c = board.Code(cx + cy * board.Width);
                if (!IsBoxLike(c)) all = false;
                if (c == Box) loose = true;
            }
            if (all && loose) return true;
        }
    }
    return false;
}

class Codec {
public:
    explicit Codec(const Board& start) : Template(start) {
        for (int i = 0; i < start.Size(); ++i) {
            int c = start.Code(i);
            if (IsStatic(c)) continue;
            Template.Grid[static_cast<std::size_t>(i)] = c == BoxOnGoal ? Goal : Floor;
        }
        StripBeamFlags(Template);
    }

    std::vector<uint16_t> Encode(const Board& board, int normalKeeper) const {
        std::vector<uint16_t> key = {static_cast<uint16_t>(normalKeeper)};
        for (int i = 0; i < board.Size(); ++i) {
            int c = board.Code(i);
            if (!IsStatic(c)) key.push_back(static_cast<uint16_t>(i | (c << 9)));
        }
        return key;
    }

    Board Decode(const uint16_t* key, std::size_t length) const {
        Board board = Template;
        board.Keeper = key[0];
        for (std::size_t k = 1; k < length; ++k)
            board.Grid[key[k] & 511] = static_cast<uint8_t>(key[k] >> 9);
        MarkBeams(board);
        return board;
    }

private:
    Board Template;
};

} // namespace

bool WalkTo(const Board& board, int target, std::string& letters) {
    std::vector<int> from(board.Grid.size(), -2);
    std::vector<int> queue = {board.Keeper};
    from[static_cast<std::size_t>(board.Keeper)] = -1;
    for (std::size_t k = 0; k < queue.size(); ++k) {
        int i = queue[k];
        if (i == target) break;
        for (int d = 0; d < 4; ++d) {
            int j = board.Step(i, d);
            if (j < 0 || from[static_cast<std::size_t>(j)] != -2 ||
                !IsWalkable(board.Grid[static_cast<std::size_t>(j)]))
                continue;
            from[static_cast<std::size_t>(j)] = i * 4 + d;
            queue.push_back(j);
        }
    }
    if (from[static_cast<std::size_t>(target)] == -2) return false;
    std::string path;
    for (int i = target; from[static_cast<std::size_t>(i)] >= 0;
         i = from[static_cast<std::size_t>(i)] / 4)
        path.push_back("urdl"[from[static_cast<std::size_t>(i)] % 4]);
    std::reverse(path.begin(), path.end());
    letters += path;
    return true;
}

namespace {

// Plays the pushes that lead to solvedId, walking the shortest way to each.
void Replay(const Board& first, const std::vector<int32_t>& parent,
            const std::vector<uint16_t>& via, int64_t solvedId, SearchResult& result) {
    std::vector<uint16_t> chain;
    for (int64_t id = solvedId; parent[static_cast<std::size_t>(id)] >= 0;
         id = parent[static_cast<std::size_t>(id)])
        chain.push_back(via[static_cast<std::size_t>(id)]);
    std::reverse(chain.begin(), chain.end());
    Board play = first;
    for (uint16_t step : chain) {
        int r = step / 4, d = step % 4;
        std::string walk;
        if (!WalkTo(play, r, walk)) return;
        for (char ch : walk)
            Move(play, static_cast<int>(std::string("urdl").find(ch)));
        if (Move(play, d) != MoveResult::Pushed) return;
        result.Moves += walk;
        result.Moves.push_back("URDL"[d]);
    }
    result.Solved = IsFinished(play) && !play.Dead;
    result.Pushes = static_cast<int>(chain.size());
}

} // namespace

SearchResult Solve(const Board& start, const SearchLimits& limits) {
    SearchResult result;
    Board first = start;
    MarkBeams(first);
    if (first.Dead || IsFinished(first)) return result;
    Codec codec(first);
    std::vector<char> live = LiveSquares(first);
    bool hasGoals = std::find(live.begin(), live.end(), 1) != live.end();
    std::vector<int> mark(first.Grid.size(), 0);
    int stamp = 0;

    StateTable table;
    std::vector<int32_t> parent;
    std::vector<uint16_t> via; // keeper square * 4 + direction of the push that led here
    std::vector<int> scratch, region;
    auto normalKeeper = [&](const Board& b) {
        const std::vector<int>& r = Reach(b, mark, ++stamp, scratch);
        return *std::min_element(r.begin(), r.end());
    };
    table.Insert(codec.Encode(first, normalKeeper(first)));
    parent.push_back(-1);
    via.push_back(0);

    int64_t solvedId = -1;
    for (int64_t id = 0; id < table.Count() && solvedId < 0; ++id) {
        if (table.Count() > limits.MaxStates) break;
        std::size_t length = 0;
        const uint16_t* key = table.Key(id, length);
        Board board = codec.Decode(key, length);
        Reach(board, mark, ++stamp, region);
        Board next = board;
        for (int r : region) {
            for (int d = 0; d < 4 && solvedId < 0; ++d) {
                int t = board.Step(r, d);
                if (t < 0 || !IsMovable(board.Code(t))) continue;
                next.Grid = board.Grid;
                next.Dead = false;
                next.Keeper = r;
                if (Move(next, d) != MoveResult::Pushed || next.Dead) continue;
                int b = next.Step(t, d);
                if (next.Code(b) == Box &&
                    ((hasGoals && !live[static_cast<std::size_t>(b)]) || FrozenSquare(next, b)))
                    continue;
                if (!table.Insert(codec.Encode(next, normalKeeper(next)))) continue;
                parent.push_back(static_cast<int32_t>(id));
                via.push_back(static_cast<uint16_t>(r * 4 + d));
                if (IsFinished(next)) solvedId = table.Count() - 1;
            }
        }
    }
    result.States = table.Count();
    if (solvedId < 0) {
        result.Exhausted = table.Count() <= limits.MaxStates;
        return result;
    }
    Replay(first, parent, via, solvedId, result);
    return result;
}

SearchResult SolveMoves(const Board& start, const SearchLimits& limits) {
    SearchResult result;
    Board first = start;
    MarkBeams(first);
    if (first.Dead || IsFinished(first)) return result;
    Codec codec(first);
    std::vector<char> live = LiveSquares(first);
    bool hasGoals = std::find(live.begin(), live.end(), 1) != live.end();

    StateTable table;
    std::vector<int32_t> parent;
    std::vector<uint16_t> via;
    std::vector<int64_t> cost;
    std::vector<char> settled;
    using Entry = std::pair<int64_t, int64_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    // Moves count first; among equal moves the fewer pushes win.
    constexpr int64_t PerMove = 1000;
    table.Insert(codec.Encode(first, first.Keeper));
    parent.push_back(-1);
    via.push_back(0);
    cost.push_back(0);
    settled.push_back(0);
    open.push({0, 0});
    std::vector<int> dist(first.Grid.size());
    std::vector<int> queue;
    int64_t solvedId = -1;
    while (!open.empty() && solvedId < 0) {
        auto [c, id] = open.top();
        open.pop();
        if (settled[static_cast<std::size_t>(id)] || c != cost[static_cast<std::size_t>(id)])
            continue;
        settled[static_cast<std::size_t>(id)] = 1;
        std::size_t length = 0;
        const uint16_t* key = table.Key(id, length);
        Board board = codec.Decode(key, length);
        if (id > 0 && IsFinished(board)) {
            solvedId = id;
            break;
        }
        if (table.Count() > limits.MaxStates) break;
        std::fill(dist.begin(), dist.end(), -1);
        queue.assign(1, board.Keeper);
        dist[static_cast<std::size_t>(board.Keeper)] = 0;
        for (std::size_t k = 0; k < queue.size(); ++k)
            for (int d = 0; d < 4; ++d) {
                int j = board.Step(queue[k], d);
                if (j < 0 || dist[static_cast<std::size_t>(j)] >= 0 ||
                    !IsWalkable(board.Grid[static_cast<std::size_t>(j)]))
                    continue;
                dist[static_cast<std::size_t>(j)] = dist[static_cast<std::size_t>(queue[k])] + 1;
                queue.push_back(j);
            }
        Board next = board;
        for (int r : queue) {
            for (int d = 0; d < 4; ++d) {
                int t = board.Step(r, d);
                if (t < 0 || !IsMovable(board.Code(t))) continue;
                next.Grid = board.Grid;
                next.Dead = false;
                next.Keeper = r;
                if (Move(next, d) != MoveResult::Pushed || next.Dead) continue;
                int b = next.Step(t, d);
                if (next.Code(b) == Box &&
                    ((hasGoals && !live[static_cast<std::size_t>(b)]) || FrozenSquare(next, b)))
                    continue;
                int64_t nc = c + (dist[static_cast<std::size_t>(r)] + 1) * PerMove + 1;
                std::vector<uint16_t> nextKey = codec.Encode(next, next.Keeper);
                int64_t known = table.Lookup(nextKey);
                if (known < 0) {
                    table.Insert(nextKey);
                    known = table.Count() - 1;
                    parent.push_back(static_cast<int32_t>(id));
                    via.push_back(static_cast<uint16_t>(r * 4 + d));
                    cost.push_back(nc);
                    settled.push_back(0);
                } else if (settled[static_cast<std::size_t>(known)] ||
                           nc >= cost[static_cast<std::size_t>(known)]) {
                    continue;
                } else {
                    parent[static_cast<std::size_t>(known)] = static_cast<int32_t>(id);
                    via[static_cast<std::size_t>(known)] = static_cast<uint16_t>(r * 4 + d);
                    cost[static_cast<std::size_t>(known)] = nc;
                }
                open.push({nc, known});
            }
        }
    }
    result.States = table.Count();
    if (solvedId < 0) {
        result.Exhausted = open.empty();
        return result;
    }
    Replay(first, parent, via, solvedId, result);
    return result;
}

} // namespace levelsmith
