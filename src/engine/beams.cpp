// Beams of light, what they destroy, the code counts and the solved test.
#include "engine/animation_templates.h"
#include "engine/move_log.h"
#include "engine/player.h"
#include "engine/rules.h"

namespace boxnaut {

void TPlayer::StripBeamFlags() {
    if (!Level) return;
    for (uint8_t& b : Level->Data)
        b &= CodeMask;
}

bool TPlayer::BeamPass(const std::vector<uint8_t>& source, const BeamPassOptions& options) {
    TLevel& lv = *Level;
    const int w = lv.Width, h = lv.Height;
    bool destroyed = false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Emitters come from the copy, so one destroyed in this pass still shines.
            const TEmitterRule& em =
                Emitters[source[static_cast<std::size_t>(x + y * w)] & CodeMask];
            if (!em.Emits) continue;
            const int dx = DirectionDX[em.Direction], dy = DirectionDY[em.Direction];
            bool recorded = false;
            for (int cx = x + dx, cy = y + dy; lv.InGrid(cx, cy); cx += dx, cy += dy) {
                const int index = lv.Index(cx, cy);
                if (index == options.StopIndex) break;
                uint8_t& square = lv.Data[static_cast<std::size_t>(index)];
                const uint8_t code = square & CodeMask;
                if (BeamStop[code]) break;
                if (options.Destroy && BeamDestroys[code]) {
                    square = static_cast<uint8_t>((square & BeamFlags) | Floor);
                    destroyed = true;
                    if (options.AtMove) {
                        if (View) View->ResetMark(cx, cy);
                        if (options.Animating)
                            AddSprite(EffectAnimation, DestroyTemplate(code), index, index);
                        if (options.Record && !recorded) {
                            recorded = true;
                            RecordBeamLine(source, x, y, em.Direction);
                        }
                    }
                }
                if (options.CheckKeeper && cx == lv.KeeperX && cy == lv.KeeperY) {
                    Dead = true;
                    if (options.AtMove && options.Animating && !DeathShown_) {
                        DeathShown_ = true;
                        AddSprite(EffectAnimation, TemplateKeeperDeath, index, index);
                    }
                }
                square |= em.Flag;
            }
        }
    }
    return destroyed;
}

void TPlayer::RecordBeamLine(const std::vector<uint8_t>& source, int ex, int ey, int direction) {
    const TLevel& lv = *Level;
    int x1 = ex, y1 = ey, x2 = ex, y2 = ey;
    switch (direction) {
    case 0:
        y1 = 0, y2 = ey - 1;
        break;
    case 1:
        x1 = ex + 1, x2 = lv.Width - 1;
        break;
    case 2:
        y1 = ey + 1, y2 = lv.Height - 1;
        break;
    default:
        x1 = 0, x2 = ex - 1;
        break;
    }
    std::vector<uint8_t> cells;
    cells.reserve(static_cast<std::size_t>((x2 - x1 + 1) * (y2 - y1 + 1)));
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            cells.push_back(source[static_cast<std::size_t>(lv.Index(x, y))] & CodeMask);
    Movie->StoreAreaRecord(x1, y1, x2, y2, cells.data(), static_cast<int32_t>(cells.size()));
}

void TPlayer::MarkBeams() {
    if (!LevelGridOk(Level)) return;
    BeamPassOptions plain;
    std::vector<uint8_t> source;
    for (;;) {
        source = Level->Data;
        if (!BeamPass(source, plain)) break;
        StripBeamFlags();
    }
}

void TPlayer::MarkBeamsAtMove(bool record, bool animating) {
    BeamPassOptions atMove;
    atMove.AtMove = true;
    atMove.Record = record;
    atMove.Animating = animating;
    // The first pass reads its emitters from the grid as the move left it.
    while (BeamPass(Snapshot_, atMove)) {
        StripBeamFlags();
        Snapshot_ = Level->Data;
    }
}

void TPlayer::CountCodes() {
    CodeCounts.fill(0);
    if (!Level) return;
    for (uint8_t b : Level->Data)
        ++CodeCounts[b & CodeMask];
}

int TPlayer::GroupRegionSize(const TGroup& group) {
    const TLevel& lv = *Level;
    auto inGroup = [&group](uint8_t b) {
        for (int i = 0; i < group.Count; ++i)
            if (b == group.Codes[i]) return true;
        return false;
    };
    const std::vector<uint8_t>& data = lv.Data;
    int start = -1;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (inGroup(data[i])) {
            start = static_cast<int>(i);
            break;
        }
    }
    if (start < 0) return 0;
    Region_.assign(data.size(), 0);
    FillStack_.clear();
    Region_[static_cast<std::size_t>(start)] = 1;
    FillStack_.push_back(start);
    int reached = 0;
    while (!FillStack_.empty()) {
        const int i = FillStack_.back();
        FillStack_.pop_back();
        ++reached;
        const int x = i % lv.Width, y = i / lv.Width;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + DirectionDX[d], ny = y + DirectionDY[d];
            if (!lv.InGrid(nx, ny)) continue;
            const std::size_t n = static_cast<std::size_t>(lv.Index(nx, ny));
            if (Region_[n] || !inGroup(data[n])) continue;
            Region_[n] = 1;
            FillStack_.push_back(static_cast<int>(n));
        }
    }
    return reached;
}

void TPlayer::CheckFinished() {
    if (!LevelGridOk(Level) || !Active) {
        Active = false;
        Finished = true;
        return;
    }
    Finished = false;
    for (uint8_t code : Finish)
        if (CodeCounts[code] > 0) return;
    for (const TGroup& group : Groups) {
        int total = 0;
        for (int i = 0; i < group.Count; ++i)
            total += CodeCounts[group.Codes[i]];
        if (total == 0) continue;
        // The fill compares whole bytes, so a group square lying in a beam splits its group
        // (and a group that lies wholly in beams is not joined either).
        if (GroupRegionSize(group) != total) return;
    }
    Active = false;
    Finished = true;
}

} // namespace boxnaut
