// Fuzzes the movie record reader and the move letters of its stream; an accepted record must
// write back and read the same.
#include "engine/lurd.h"
#include "fuzz_support.h"
#include "levels/stream.h"
#include "movies/movie_file.h"

#include <string>
#include <vector>

using namespace boxnaut;
using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    TMemoryStream in(data, size);
    TXMovie movie(false);
    if (!movie.Load(in)) {
        FUZZ_CHECK(in.Position() == 0 && !movie.firststep && !movie.actstep && movie.Length == 0);
        return 0;
    }
    FUZZ_CHECK(movie.firststep && movie.actstep);
    FUZZ_CHECK(SoundGrid(*movie.firststep) && SoundGrid(*movie.actstep));
    FUZZ_CHECK(movie.Length >= 0 && movie.Buffer.size() == static_cast<std::size_t>(movie.Length));
    FUZZ_CHECK(movie.Position >= 0 && movie.Position <= movie.Length);
    // Walking the stream must stay inside it whatever its records claim.
    movie.CountSteps();
    FUZZ_CHECK(movie.StepIndex >= 0);
    // The moves as letters: one per step record before the cursor, and letters only.
    const std::string lurd = MovieToLurd(movie);
    FUZZ_CHECK(static_cast<int32_t>(lurd.size()) == movie.StepIndex);
    std::vector<int> directions;
    std::string error;
    FUZZ_CHECK(ParseLurd(MovieToLurd(movie, movie.Length), directions, error));
    while (movie.SeekToNext())
        FUZZ_CHECK(movie.Position <= movie.Length);
    while (movie.SeekToPrev())
        FUZZ_CHECK(movie.Position >= 0);

    TMemoryStream out;
    // A level without grid writes no record, so such a movie is refused by the writer.
    const bool grids = movie.firststep->HasGrid() && movie.actstep->HasGrid();
    FUZZ_CHECK(movie.Save(out) == grids);
    if (!grids) return 0;
    out.Seek(0);
    TXMovie again(false);
    FUZZ_CHECK(again.Load(out) && out.Remaining() == 0);
    FUZZ_CHECK(again.Buffer == movie.Buffer && again.Position == movie.Position &&
               again.StepIndex == movie.StepIndex && again.ElapsedTime == movie.ElapsedTime);
    FUZZ_CHECK(SameLevel(*again.firststep, *movie.firststep));
    FUZZ_CHECK(SameLevel(*again.actstep, *movie.actstep));
    return 0;
}
