// The move rules: pushes, falls into holes, beams and the solved test.
#include "rules.h"

#include <cctype>

namespace levelsmith {

bool IsMovable(int code) {
    return code == LinkBlock || code == Box || (code >= ColourBlock1 && code <= ColourBlock4) ||
           code == BoxOnGoal || code == Stone || code == Crystal || IsEmitter(code);
}

bool IsBeamStop(int code) {
    return code == Wall || code == LinkBlock || code == LinkAnchor || code == Box ||
           (code >= ColourBlock1 && code <= ColourBlock4) || code == BoxOnGoal || code == Stone;
}

bool IsBeamDestroyed(int code) {
    return code == Crystal || IsEmitter(code);
}

bool IsEmitter(int code) {
    return code >= EmitterUp && code <= EmitterRight;
}

bool IsWalkable(uint8_t byte) {
    return byte == Floor || byte == Goal;
}

int Board::Step(int index, int d) const {
    int x = index % Width + DX[d];
    int y = index / Width + DY[d];
    if (x < 0 || y < 0 || x >= Width || y >= Height) return -1;
    return x + y * Width;
}

void StripBeamFlags(Board& board) {
    for (auto& b : board.Grid)
        b &= CodeMask;
}

namespace {

constexpr int EmitterDirection[4] = {0, 2, 3, 1}; // up, down, left, right

// One pass over the emitters of the snapshot; true when something was destroyed.
bool BeamPass(Board& board, const std::vector<uint8_t>& snapshot) {
    bool changed = false;
    for (int i = 0; i < board.Size(); ++i) {
        int code = snapshot[static_cast<std::size_t>(i)] & CodeMask;
        if (!IsEmitter(code)) continue;
        int d = EmitterDirection[code - EmitterUp];
        uint8_t flag = (d == 0 || d == 2) ? VerticalBeam : HorizontalBeam;
        for (int j = board.Step(i, d); j >= 0; j = board.Step(j, d)) {
            uint8_t& b = board.Grid[static_cast<std::size_t>(j)];
            if (IsBeamStop(b & CodeMask)) break;
            if (IsBeamDestroyed(b & CodeMask)) {
                b = static_cast<uint8_t>((b & ~CodeMask) | Floor);
                changed = true;
            }
            if (j == board.Keeper) board.Dead = true;
            b |= flag;
        }
    }
    return changed;
}

} // namespace

void MarkBeams(Board& board) {
    StripBeamFlags(board);
    bool any = false;
    for (uint8_t b : board.Grid)
        if (IsEmitter(b)) any = true;
    if (!any) return;
    thread_local std::vector<uint8_t> snapshot;
    for (;;) {
        snapshot = board.Grid;
        if (!BeamPass(board, snapshot)) return;
        StripBeamFlags(board);
    }
}

MoveResult Move(Board& board, int d) {
    int t = board.Step(board.Keeper, d);
    if (t < 0) return MoveResult::Refused;
    uint8_t tb = board.Grid[static_cast<std::size_t>(t)];
    if (tb & ~CodeMask) return MoveResult::Refused;
    int tc = tb;
    bool push = IsMovable(tc);
    int oc = tc, lc = tc;
    if (push) {
        oc = tc == BoxOnGoal ? Box : tc;
        lc = tc == BoxOnGoal ? Goal : Floor;
    }
    int b = board.Step(t, d);
    if (b < 0) return MoveResult::Refused;
    int bc = board.Code(b);
    int fallResult = -1;
    if (push) {
        if (bc == Floor) {
        } else if (bc == Goal) {
            if (oc != Box) return MoveResult::Refused;
            oc = BoxOnGoal;
        } else if (bc == Hole && oc == Stone) {
            fallResult = Floor;
        } else if (bc == Hole && (oc == Crystal || IsEmitter(oc))) {
            fallResult = Hole;
        } else {
            return MoveResult::Refused;
        }
    } else if (tc != Floor && tc != Goal) {
        return MoveResult::Refused;
    }
    StripBeamFlags(board);
    board.Grid[static_cast<std::size_t>(t)] = static_cast<uint8_t>(lc);
    if (fallResult >= 0)
        board.Grid[static_cast<std::size_t>(b)] = static_cast<uint8_t>(fallResult);
    else if (push)
        board.Grid[static_cast<std::size_t>(b)] = static_cast<uint8_t>(oc);
    board.Keeper = t;
    MarkBeams(board);
    return push ? MoveResult::Pushed : MoveResult::Walked;
}

bool IsFinished(const Board& board) {
    int counts[64] = {};
    for (uint8_t b : board.Grid)
        ++counts[b & CodeMask];
    if (counts[Box] > 0 || counts[Goal] > 0) return false;
    static const std::vector<std::vector<int>> groups = {
        {LinkBlock, LinkAnchor}, {ColourBlock1}, {ColourBlock2}, {ColourBlock4}, {ColourBlock3}};
    for (const auto& group : groups) {
        auto inGroup = [&](uint8_t byte) {
            for (int c : group)
                if (byte == c) return true;
            return false;
        };
        int total = 0;
        for (int c : group)
            total += counts[c];
        int first = -1;
        for (int i = 0; i < board.Size() && first < 0; ++i)
            if (inGroup(board.Grid[static_cast<std::size_t>(i)])) first = i;
        if (first < 0) continue;
        std::vector<char> seen(board.Grid.size(), 0);
        std::vector<int> stack = {first};
        seen[static_cast<std::size_t>(first)] = 1;
        int reached = 0;
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            ++reached;
            for (int d = 0; d < 4; ++d) {
                int j = board.Step(i, d);
                if (j < 0 || seen[static_cast<std::size_t>(j)] ||
                    !inGroup(board.Grid[static_cast<std::size_t>(j)]))
                    continue;
                seen[static_cast<std::size_t>(j)] = 1;
                stack.push_back(j);
            }
        }
        if (reached != total) return false;
    }
    return true;
}

PlayReport Play(Board board, const std::string& moves) {
    PlayReport report;
    MarkBeams(board);
    if (board.Dead) {
        report.Error = "the keeper starts in a beam";
        return report;
    }
    if (IsFinished(board)) {
        report.Error = "solved at the start";
        return report;
    }
    for (char ch : moves) {
        const char* letters = "urdl";
        int d = -1;
        for (int k = 0; k < 4; ++k)
            if (std::tolower(static_cast<unsigned char>(ch)) == letters[k]) d = k;
        if (d < 0) {
            report.Error = std::string("bad letter ") + ch;
            return report;
        }
        if (report.Finished) {
            report.FinishedEarly = true;
            report.Error = "solved before the last move";
            return report;
        }
        auto destroyable = [&board]() {
            int n = 0;
            for (uint8_t b : board.Grid)
                if (IsBeamDestroyed(b & CodeMask)) ++n;
            return n;
        };
        int before = destroyable();
        int target = board.Step(board.Keeper, d);
        int beyond = target < 0 ? -1 : board.Step(target, d);
        bool intoHole = beyond >= 0 && board.Code(beyond) == Hole;
        bool vanishing = intoHole && target >= 0 && IsBeamDestroyed(board.Code(target));
        MoveResult r = Move(board, d);
        if (r == MoveResult::Pushed && intoHole) ++report.Fallen;
        report.Burned += before - destroyable() - (r == MoveResult::Pushed && vanishing ? 1 : 0);
        if (r == MoveResult::Refused) {
            report.Error = "move " + std::to_string(report.Steps + 1) + " refused";
            return report;
        }
        bool upper = std::isupper(static_cast<unsigned char>(ch)) != 0;
        if (upper != (r == MoveResult::Pushed)) {
            report.Error = "move " + std::to_string(report.Steps + 1) + " has the wrong case";
            return report;
        }
        ++report.Steps;
        if (r == MoveResult::Pushed) ++report.Pushes;
        if (board.Dead) {
            report.Error = "the keeper dies at move " + std::to_string(report.Steps);
            return report;
        }
        report.Finished = IsFinished(board);
    }
    report.Ok = report.Finished;
    if (!report.Ok) report.Error = "not solved after the last move";
    return report;
}

} // namespace levelsmith
