// Reading a level pack, from memory and from a file (where every length check asks the system
// for the file's size).
#include "levels/level_set.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace boxnaut;

namespace {

TLevelSet MakePack(int64_t levels) {
    TLevelSet set;
    for (int64_t i = 0; i < levels; ++i) {
        auto level = std::make_unique<TLevel>();
        level->AllocData(40, 30);
        level->LevelType = TypeFerrolin;
        level->Title = "Level " + std::to_string(i);
        set.Insert(set.Count(), std::move(level));
    }
    return set;
}

} // namespace

static void BM_LoadPack(benchmark::State& state) {
    TMemoryStream out;
    MakePack(state.range(0)).SaveToStream(out);
    for (auto _ : state) {
        TMemoryStream in(out.Data());
        TLevelSet loaded;
        benchmark::DoNotOptimize(loaded.LoadFromStream(in));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadPack)->Arg(100)->Arg(1000);

static void BM_LoadPackFile(benchmark::State& state) {
    std::string name = "/tmp/level_set_bench-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd >= 0) close(fd);
    if (fd < 0 || !MakePack(state.range(0)).SaveToFile(name)) {
        state.SkipWithError("cannot write the pack");
        return;
    }
    for (auto _ : state) {
        TLevelSet loaded;
        benchmark::DoNotOptimize(loaded.LoadFromFile(name));
    }
    std::remove(name.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadPackFile)->Arg(100)->Arg(1000);
