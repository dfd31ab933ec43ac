// Reading and writing a level pack in memory.
#include "levels/level_set.h"

#include <benchmark/benchmark.h>

using namespace boxnaut;

static void BM_LoadPack(benchmark::State& state) {
    TLevelSet set;
    for (int i = 0; i < state.range(0); ++i) {
        auto level = std::make_unique<TLevel>();
        level->AllocData(40, 30);
        level->LevelType = TypeFerrolin;
        level->Title = "Level " + std::to_string(i);
        set.Insert(set.Count(), std::move(level));
    }
    TMemoryStream out;
    set.SaveToStream(out);
    for (auto _ : state) {
        TMemoryStream in(out.Data());
        TLevelSet loaded;
        benchmark::DoNotOptimize(loaded.LoadFromStream(in));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadPack)->Arg(100)->Arg(1000);
