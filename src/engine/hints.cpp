// Hints: which objects the keeper can push right now and how far, and keeper reachability.
#include "engine/player.h"
#include "engine/rules.h"

namespace boxnaut {

void TPlayer::FillKeeperRegion(const TLevel& level, int fromX, int fromY,
                               std::vector<uint8_t>& visited, std::vector<int>& stack) {
    visited.assign(level.Data.size(), 0);
    stack.clear();
    if (!level.InGrid(fromX, fromY)) return;
    const std::vector<uint8_t>& data = level.Data;
    // The keeper never steps into a beam.
    auto walkable = [&data](std::size_t i) {
        return (data[i] & BeamFlags) == 0 && Enterable[data[i] & CodeMask].Kind != EntryNone;
    };
    const std::size_t start = static_cast<std::size_t>(level.Index(fromX, fromY));
    if (!walkable(start)) return;
    const int w = level.Width, h = level.Height;
    visited[start] = 1;
    stack.push_back(static_cast<int>(start));
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % w, y = i / w;
        const int neighbours[4] = {y > 0 ? i - w : -1, x + 1 < w ? i + 1 : -1,
                                   y + 1 < h ? i + w : -1, x > 0 ? i - 1 : -1};
        for (int n : neighbours) {
            if (n < 0) continue;
            const std::size_t u = static_cast<std::size_t>(n);
            if (visited[u] || !walkable(u)) continue;
            visited[u] = 1;
            stack.push_back(n);
        }
    }
}

bool TPlayer::IsReachable(const TLevel* level, int fromX, int fromY, int toX, int toY) {
    if (!LevelGridOk(level) || !level->InGrid(toX, toY)) return false;
    std::vector<uint8_t> visited;
    std::vector<int> stack;
    FillKeeperRegion(*level, fromX, fromY, visited, stack);
    return visited[static_cast<std::size_t>(level->Index(toX, toY))] != 0;
}

void TPlayer::CalcHints(int exX, int exY, bool skip) {
    if (!View) return;
    View->ClearMarks();
    Hints.clear();
    if (!LevelGridOk(Level) || !HintsEnabled) return;
    const TLevel& lv = *Level;
    // Every side asks whether the keeper reaches it; one fill answers all of them.
    FillKeeperRegion(lv, lv.KeeperX, lv.KeeperY, Region_, FillStack_);
    const bool keeperInGrid = lv.InGrid(lv.KeeperX, lv.KeeperY);
    auto keeperReaches = [&](int px, int py) {
        if (!lv.InGrid(px, py)) return false;
        if (keeperInGrid && px == lv.KeeperX && py == lv.KeeperY) return true;
        return Region_[static_cast<std::size_t>(lv.Index(px, py))] != 0;
    };
    for (int y = 0; y < lv.Height; ++y) {
        for (int x = 0; x < lv.Width; ++x) {
            const TMovableRule& rule = Movable[lv.CodeAt(x, y)];
            if (!rule.Movable || (skip && x == exX && y == exY)) continue;
            const uint8_t oc = rule.Becomes;
            HintItem item;
            item.X = x;
            item.Y = y;
            bool any = false;
            for (int s = 0; s < 4; ++s) {
                const int dx = DirectionDX[s], dy = DirectionDY[s];
                const int destX = x - dx, destY = y - dy;
                int reach = 0;
                bool slide = false;
                if (lv.InGrid(destX, destY)) {
                    const uint8_t destCode = lv.CodeAt(destX, destY);
                    uint8_t entered = oc;
                    if (destCode == Hole) {
                        reach = IntoHole[oc] != HoleRefuses ? 1 : 0;
                    } else {
                        reach = AcceptsObject(destCode, oc, entered) ? 1 : 0;
                        slide = true;
                    }
                }
                if (reach && !keeperReaches(x + dx, y + dy)) reach = 0;
                if (reach && slide && !HintOneStep) reach += SlideReach(destX, destY, s, oc);
                item.Reach[s] = static_cast<int16_t>(reach);
                any = any || reach > 0;
            }
            if (any) Hints.push_back(item);
        }
    }
    if (HintsShowAlways) DrawCalcedHints();
}

int TPlayer::SlideReach(int qx, int qy, int side, uint8_t object) const {
    const TLevel& lv = *Level;
    const int pushDir = (side + 2) % 4;
    const int dx = DirectionDX[pushDir], dy = DirectionDY[pushDir];
    // An emitter pushed along its own beam crosses the flags that beam laid.
    const TEmitterRule& em = Emitters[object];
    const uint8_t own = (em.Emits && em.Direction == pushDir) ? em.Flag : 0;
    uint8_t cur = object;
    int extra = 0;
    for (;;) {
        if (lv.At(qx, qy) & BeamFlags & ~own) break;
        const int rx = qx + dx, ry = qy + dy;
        if (!lv.InGrid(rx, ry)) break;
        const uint8_t code = lv.CodeAt(rx, ry);
        if (code == Hole) {
            if (IntoHole[cur] != HoleRefuses) ++extra;
            break;
        }
        uint8_t entered = cur;
        if (!AcceptsObject(code, cur, entered)) break;
        if (!Movable[entered].Movable) break;
        cur = Movable[entered].Becomes;
        qx = rx;
        qy = ry;
        ++extra;
    }
    return extra;
}

void TPlayer::DrawCalcedHints() {
    if (!View) return;
    // The view does not check its marks. The list may be older than the grid: a replay that
    // rewinds a movie whose start level is smaller than its current one keeps the level
    // object but not its size, so items off the grid are left out.
    for (const HintItem& item : Hints)
        if (Level && Level->InGrid(item.X, item.Y)) View->SetMark(item.X, item.Y);
}

void TPlayer::FreeHints() {
    Hints.clear();
    if (View) View->ClearMarks();
}

} // namespace boxnaut
