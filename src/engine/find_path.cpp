// The mouse walk's path search.
#include "engine/find_path.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace boxnaut {

namespace {

constexpr int DirDx[4] = {0, 1, 0, -1};
constexpr int DirDy[4] = {-1, 0, 1, 0};
constexpr int None = -1;

// The keeper walks on Floor and Goal only; a beam flag makes the byte 64 or more.
bool WalkableSquare(uint8_t square) {
    return square == Floor || square == Goal;
}

struct TNode {
    int H = 0;
    int Parent = None;
    int Children[4] = {None, None, None, None};
    int16_t X = 0, Y = 0;
    uint8_t ChildCount = 0;
    bool Closed = false;
};

// The open list: nodes in list order, cut into short chunks that each know an upper bound of
// their f values. Insertion looks for "the first node whose f is not smaller" chunk by chunk;
// the list is not sorted once an open node's f has dropped in place, so a chunk whose bound
// went stale is scanned, found wanting, and its bound made exact.
class TOpenList {
public:
    explicit TOpenList(std::size_t nodeCapacity) : ChunkOf(nodeCapacity, 0) {}

    bool Empty() const { return Order.empty(); }

    // Inserts n in front of the first node whose f is at least f, or at the end.
    void Insert(int n, int f) {
        for (std::size_t k = 0; k < Order.size(); ++k) {
            TChunk& chunk = Chunks[Order[k]];
            if (chunk.Bound < f) continue;
            const std::size_t end = chunk.Fs.size();
            std::size_t i = chunk.Head;
            while (i < end && chunk.Fs[i] < f)
                ++i;
            if (i < end) {
                Place(k, i, n, f);
                return;
            }
            chunk.Bound = *std::max_element(chunk.Fs.begin() + Offset(chunk.Head), chunk.Fs.end());
        }
        if (Order.empty() || Chunks[Order.back()].Fs.size() >= 2 * ChunkSize)
            AddChunk(Order.size());
        Place(Order.size() - 1, Chunks[Order.back()].Fs.size(), n, f);
    }

    int PopFront() {
        TChunk& chunk = Chunks[Order.front()];
        const int n = chunk.Ids[chunk.Head++];
        if (chunk.Head == chunk.Ids.size()) {
            Spare.push_back(Order.front());
            Order.erase(Order.begin());
        }
        return n;
    }

    // The node keeps its place; its chunk's bound stays an upper bound.
    void Lower(int n, int f) {
        TChunk& chunk = Chunks[ChunkOf[static_cast<std::size_t>(n)]];
        const auto at = std::find(chunk.Ids.begin() + Offset(chunk.Head), chunk.Ids.end(), n);
        chunk.Fs[static_cast<std::size_t>(at - chunk.Ids.begin())] = f;
    }

private:
    static constexpr std::size_t ChunkSize = 64;
    // Ids and Fs from Head on are the chunk's nodes in list order.
    struct TChunk {
        std::vector<int> Ids, Fs;
        std::size_t Head = 0;
        int Bound = 0;
    };
    std::vector<TChunk> Chunks;       // by number; emptied ones are reused
    std::vector<std::size_t> Order;   // chunk numbers in list order
    std::vector<std::size_t> Spare;   // emptied chunk numbers
    std::vector<std::size_t> ChunkOf; // by node

    static std::ptrdiff_t Offset(std::size_t i) { return static_cast<std::ptrdiff_t>(i); }

    void AddChunk(std::size_t k) {
        std::size_t number;
        if (!Spare.empty()) {
            number = Spare.back();
            Spare.pop_back();
        } else {
            number = Chunks.size();
            Chunks.emplace_back();
        }
        TChunk& chunk = Chunks[number];
        chunk.Ids.clear();
        chunk.Fs.clear();
        chunk.Head = 0;
        chunk.Bound = std::numeric_limits<int>::min();
        Order.insert(Order.begin() + Offset(k), number);
    }

    // Puts n at index i of the k-th chunk in list order; an overfull chunk gives its back half
    // to a new chunk behind it.
    void Place(std::size_t k, std::size_t i, int n, int f) {
        const std::size_t number = Order[k];
        {
            TChunk& chunk = Chunks[number];
            chunk.Ids.insert(chunk.Ids.begin() + Offset(i), n);
            chunk.Fs.insert(chunk.Fs.begin() + Offset(i), f);
            chunk.Bound = std::max(chunk.Bound, f);
            ChunkOf[static_cast<std::size_t>(n)] = number;
            if (chunk.Ids.size() - chunk.Head <= 2 * ChunkSize) return;
        }
        AddChunk(k + 1);
        const std::size_t backNumber = Order[k + 1];
        TChunk& front = Chunks[number];
        TChunk& back = Chunks[backNumber];
        const std::ptrdiff_t half = Offset(front.Head + ChunkSize);
        back.Ids.assign(front.Ids.begin() + half, front.Ids.end());
        back.Fs.assign(front.Fs.begin() + half, front.Fs.end());
        front.Ids.resize(static_cast<std::size_t>(half));
        front.Fs.resize(static_cast<std::size_t>(half));
        back.Bound = front.Bound;
        for (int moved : back.Ids)
            ChunkOf[static_cast<std::size_t>(moved)] = backNumber;
    }
};

// False when the two squares are surely not joined by walkable squares: two flood fills take
// turns, and one that runs out of squares within the budget proves it. Without this, a target
// cut off from the start makes the search visit the start's whole region at its slow pace, on
// every tick of a held button. The search gives up only after that whole region, so asking
// first changes no answer.
bool MayBeJoined(const TLevel& level, int fromX, int fromY, int toX, int toY, std::size_t budget) {
    struct TSquare {
        int16_t X, Y;
    };
    const int w = level.Width, h = level.Height;
    std::vector<uint8_t> side(level.Data.size(), 0);
    std::vector<TSquare> queue[2];
    std::size_t head[2] = {0, 0};
    for (auto& q : queue)
        q.reserve(std::min(budget, level.Data.size()) + 4);
    side[static_cast<std::size_t>(level.Index(fromX, fromY))] = 1;
    side[static_cast<std::size_t>(level.Index(toX, toY))] = 2;
    queue[0].push_back({static_cast<int16_t>(fromX), static_cast<int16_t>(fromY)});
    queue[1].push_back({static_cast<int16_t>(toX), static_cast<int16_t>(toY)});
    while (head[0] + head[1] < budget) {
        for (int s = 0; s < 2; ++s) {
            if (head[s] == queue[s].size()) return false;
            const TSquare square = queue[s][head[s]++];
            const uint8_t mine = static_cast<uint8_t>(s + 1);
            for (int d = 0; d < 4; ++d) {
                const int x = square.X + DirDx[d], y = square.Y + DirDy[d];
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const auto next = static_cast<std::size_t>(x + y * w);
                if (side[next] == mine || !WalkableSquare(level.Data[next])) continue;
                if (side[next] != 0) return true;
                side[next] = mine;
                queue[s].push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
            }
        }
    }
    return true;
}

// A short look first settles small pockets. A search that has worked as long as a full look
// would take (its improvement walks are what make it slow) pays for that look once, which
// costs far less than the rest of a search that cannot succeed.
constexpr std::size_t FirstLook = 2048;
constexpr long MinimumWorkBeforeFullLook = 4096;
constexpr std::size_t Unlimited = std::numeric_limits<std::size_t>::max();

class TSearch {
public:
    TSearch(const TLevel& level, int toX, int toY)
        : Level(level), ToX(toX), ToY(toY), NodeAt(static_cast<std::size_t>(level.Size), None),
          Open(static_cast<std::size_t>(level.Size)) {
        Nodes.reserve(static_cast<std::size_t>(level.Size));
        G.reserve(static_cast<std::size_t>(level.Size));
    }

    // Returns the target's node, or None when the open list runs dry.
    int Run(int fromX, int fromY) {
        const int start = NewNode(fromX, fromY, 0, None);
        Open.Insert(start, F(start));
        const long fullLookAfter = std::max<long>(MinimumWorkBeforeFullLook, Level.Size);
        bool looked = false;
        while (!Open.Empty()) {
            const int n = Open.PopFront();
            Nodes[n].Closed = true;
            if (Nodes[n].X == ToX && Nodes[n].Y == ToY) return n;
            if (!looked && Work > fullLookAfter) {
                looked = true;
                if (!MayBeJoined(Level, fromX, fromY, ToX, ToY, Unlimited)) return None;
            }
            ++Work;
            Expand(n);
        }
        return None;
    }

    const TNode& Node(int n) const { return Nodes[static_cast<std::size_t>(n)]; }

private:
    const TLevel& Level;
    const int ToX, ToY;
    std::vector<TNode> Nodes;
    std::vector<int> G;      // by node, apart so that the improvement walk stays in cache
    std::vector<int> NodeAt; // by square
    TOpenList Open;
    std::vector<std::pair<int, int>> Stack; // improvement walk: node, next child link
    long Work = 0;                          // expansions and improvement-walk steps

    int NewNode(int x, int y, int g, int parent) {
        TNode node;
        node.X = static_cast<int16_t>(x);
        node.Y = static_cast<int16_t>(y);
        node.H = (x - ToX) * (x - ToX) + (y - ToY) * (y - ToY);
        node.Parent = parent;
        Nodes.push_back(node);
        G.push_back(g);
        const int n = static_cast<int>(Nodes.size()) - 1;
        NodeAt[static_cast<std::size_t>(Level.Index(x, y))] = n;
        return n;
    }

    int F(int n) const { return G[n] + Nodes[n].H; }

    // An open node keeps its place in the open list when its f drops.
    void Lower(int n, int parent, int g) {
        Nodes[n].Parent = parent;
        G[n] = g;
        if (!Nodes[n].Closed) Open.Lower(n, F(n));
    }

    // Depth first through the child links, in link order, as a recursion would go; an explicit
    // stack keeps a long corridor from exhausting the call stack.
    void PassOnImprovement(int improved) {
        Stack.clear();
        Stack.emplace_back(improved, 0);
        while (!Stack.empty()) {
            auto& [p, next] = Stack.back();
            if (next >= Nodes[p].ChildCount) {
                Stack.pop_back();
                continue;
            }
            const int parent = p;
            const int c = Nodes[parent].Children[next++];
            ++Work;
            const int g = G[parent] + 1;
            if (g < G[c]) {
                Lower(c, parent, g);
                Stack.emplace_back(c, 0);
            }
        }
    }

    bool Walkable(int x, int y) const {
        return Level.InGrid(x, y) && WalkableSquare(Level.At(x, y));
    }

    void Expand(int n) {
        const int x = Nodes[n].X, y = Nodes[n].Y;
        const int g = G[n] + 1;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + DirDx[d], ny = y + DirDy[d];
            if (!Walkable(nx, ny)) continue;
            int m = NodeAt[static_cast<std::size_t>(Level.Index(nx, ny))];
            if (m != None) {
                Nodes[n].Children[Nodes[n].ChildCount++] = m;
                if (g < G[m]) {
                    Lower(m, n, g);
                    if (Nodes[m].Closed) PassOnImprovement(m);
                }
            } else {
                m = NewNode(nx, ny, g, n);
                Open.Insert(m, F(m));
                Nodes[n].Children[Nodes[n].ChildCount++] = m;
            }
        }
    }
};

} // namespace

bool IsWalkable(const TLevel& level, int x, int y) {
    if (!level.HasGrid() || !level.InGrid(x, y)) return false;
    return WalkableSquare(level.At(x, y));
}

TPath FindPath(const TLevel& level, int fromX, int fromY, int toX, int toY) {
    TPath path;
    if (!IsWalkable(level, fromX, fromY) || !IsWalkable(level, toX, toY)) return path;
    if (fromX == toX && fromY == toY) {
        path.Found = true;
        return path;
    }
    if (!MayBeJoined(level, fromX, fromY, toX, toY, FirstLook)) return path;
    TSearch search(level, toX, toY);
    int n = search.Run(fromX, fromY);
    if (n == None) return path;
    path.Found = true;
    for (int parent = search.Node(n).Parent; parent != None; parent = search.Node(n).Parent) {
        const TNode& from = search.Node(parent);
        const TNode& to = search.Node(n);
        for (int d = 0; d < 4; ++d)
            if (from.X + DirDx[d] == to.X && from.Y + DirDy[d] == to.Y)
                path.Directions.push_back(d);
        n = parent;
    }
    std::reverse(path.Directions.begin(), path.Directions.end());
    return path;
}

int FirstStepCommand(const TPath& path) {
    if (!path.Found || path.Directions.empty()) return 0;
    static constexpr int Commands[4] = {1, 4, 2, 3};
    return Commands[path.Directions.front()];
}

} // namespace boxnaut
