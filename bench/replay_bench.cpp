// Replaying long movies to their end without a view, on a small and on the largest level.
#include "engine/player.h"
#include "movies/movie_file.h"
#include "movies/movie_player.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace boxnaut;

namespace {

// A walled room with an emitter whose beam runs along the top row; the keeper walks to and
// fro along the bottom row, wall to wall, until steps moves are recorded.
std::unique_ptr<TXMovie> RecordWalk(int side, int steps) {
    auto level = std::make_unique<TLevel>();
    level->AllocData(side, side);
    level->LevelType = TypeMixed;
    for (int i = 0; i < side; ++i) {
        level->At(i, 0) = level->At(i, side - 1) = Wall;
        level->At(0, i) = level->At(side - 1, i) = Wall;
    }
    level->At(1, 1) = EmitterRight;
    level->At(side / 2, side / 2) = Goal; // never solved, so every step can be replayed
    level->KeeperX = level->StartX = 1;
    level->KeeperY = level->StartY = static_cast<uint8_t>(side - 2);
    auto start = std::make_unique<TLevel>(*level);

    TXMovie game(true);
    TPlayer player;
    player.SetMovieObject(&game);
    player.Start(start.release(), level.release(), false);
    for (int i = 0; i < steps; ++i) {
        const bool right = (i / (side - 3)) % 2 == 0;
        if (!(right ? player.NavigatePlayerRight() : player.NavigatePlayerLeft())) return nullptr;
    }
    auto stored = std::make_unique<TXMovie>(false);
    stored->CopyFrom(&game);
    return stored;
}

void BM_ReplayToTheEnd(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int steps = static_cast<int>(state.range(1));
    const std::unique_ptr<TXMovie> movie = RecordWalk(side, steps);
    if (!movie || movie->StepIndex != steps) {
        state.SkipWithError("recording failed");
        return;
    }
    TMoviePlayer replay;
    for (auto _ : state) {
        replay.Start(movie.get(), true);
        while (replay.CanPlayFwd())
            replay.PlayStepsFwd(0xFFFF, true);
        if (replay.MoveCount != steps) state.SkipWithError("replay stopped early");
    }
    state.SetItemsProcessed(state.iterations() * steps);
}

} // namespace

BENCHMARK(BM_ReplayToTheEnd)
    ->Args({20, 100000})
    ->Args({255, 10000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
