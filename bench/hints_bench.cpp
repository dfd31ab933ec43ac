// Hint calculation on a full-size level against one keeper reachability fill of it.
#include "engine/player.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace boxnaut;

namespace {

// Draws nothing: CalcHints only needs a view to be there.
class TSilentView : public TView {
public:
    void SetLevel(TLevel*, bool) override {}
    void SetPlayerDir(uint8_t) override {}
    uint8_t PlayerDir() const override { return 0; }
    void ClearMarks() override {}
    void SetMark(int, int) override {}
    void ResetMark(int, int) override {}
    bool IsMarked(int, int) const override { return false; }
    void DrawChanges() override {}
    void DrawChangesNoPlayer() override {}
    void PlayAnimation(bool, const std::vector<TSpriteSpec>&, int, bool, TViewArea&,
                       bool) override {}
};

// 255 x 255 squares, an object on every square with both coordinates 1 modulo 3 (7,225 of
// them, boxes, stones and crystals mixed), a Goal and a Hole now and then, the keeper in
// the corner: the keeper reaches nearly the whole grid.
TLevel BigLevel() {
    TLevel level;
    level.AllocData(255, 255);
    const uint8_t objects[3] = {Box, Stone, Crystal};
    for (int y = 0; y < 255; ++y) {
        for (int x = 0; x < 255; ++x) {
            uint8_t code = Floor;
            if (x % 3 == 1 && y % 3 == 1)
                code = objects[(x + y) % 3];
            else if ((x * 7 + y * 13) % 41 == 0)
                code = Goal;
            else if ((x * 11 + y * 5) % 53 == 0)
                code = Hole;
            level.At(x, y) = code;
        }
    }
    level.KeeperX = level.KeeperY = 0;
    return level;
}

struct TBench {
    TLevel Level = BigLevel();
    TLevel Start = Level;
    TSilentView View;
    TPlayer Player;

    explicit TBench(bool oneStep) {
        Player.HintsEnabled = true;
        Player.HintOneStep = oneStep;
        Player.SetOutputDevice(&View, false);
        Player.Start(&Start, &Level, false);
    }
};

void BM_CalcHints(benchmark::State& state) {
    TBench bench(state.range(0) != 0);
    for (auto _ : state) {
        bench.Player.CalcHints(-1, -1, false);
        benchmark::DoNotOptimize(bench.Player.Hints.data());
    }
    state.counters["objects"] = 85 * 85;
    state.counters["hints"] = static_cast<double>(bench.Player.Hints.size());
}
BENCHMARK(BM_CalcHints)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_IsReachable(benchmark::State& state) {
    const TLevel level = BigLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(TPlayer::IsReachable(&level, 0, 0, 254, 254));
}
BENCHMARK(BM_IsReachable)->Unit(benchmark::kMicrosecond);

// Both in turn, so the ratio comes from the same conditions; it must stay at most 5.
void BM_HintsPerFill(benchmark::State& state) {
    TBench bench(state.range(0) != 0);
    using Clock = std::chrono::steady_clock;
    Clock::duration hints{}, fill{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bench.Player.CalcHints(-1, -1, false);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(TPlayer::IsReachable(&bench.Level, 0, 0, 254, 254));
        const auto t2 = Clock::now();
        hints += t1 - t0;
        fill += t2 - t1;
    }
    state.counters["ratio"] = static_cast<double>(hints.count()) /
                              static_cast<double>(std::max<Clock::rep>(1, fill.count()));
}
BENCHMARK(BM_HintsPerFill)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
