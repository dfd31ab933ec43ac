// Fuzzes the movie collection reader (".MOV"); an accepted collection must write back and
// read the same.
#include "fuzz_support.h"
#include "levels/stream.h"
#include "movies/movie_collection.h"

using namespace boxnaut;
using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    TMemoryStream in(data, size);
    TMovieLib lib;
    if (!lib.LoadFromStream(in)) {
        FUZZ_CHECK(lib.Count() == 0);
        return 0;
    }
    bool writable = true;
    for (int32_t i = 0; i < lib.Count(); ++i) {
        const TXMovie* movie = lib.GetMovie(i);
        if (!movie) continue;
        FUZZ_CHECK(movie->firststep && movie->actstep && !movie->Player);
        writable = writable && movie->firststep->HasGrid() && movie->actstep->HasGrid();
    }
    FUZZ_CHECK(!lib.GetMovie(-1) && !lib.GetMovie(lib.Count()));

    TMemoryStream out;
    FUZZ_CHECK(lib.SaveToStream(out) == writable);
    if (!writable) return 0;
    out.Seek(0);
    TMovieLib again;
    FUZZ_CHECK(again.LoadFromStream(out) && again.Count() == lib.Count());
    for (int32_t i = 0; i < lib.Count(); ++i) {
        const TXMovie *a = lib.GetMovie(i), *b = again.GetMovie(i);
        FUZZ_CHECK(!a == !b);
        if (!a) continue;
        FUZZ_CHECK(a->Buffer == b->Buffer && a->Position == b->Position &&
                   a->ElapsedTime == b->ElapsedTime);
        FUZZ_CHECK(SameLevel(*a->firststep, *b->firststep));
        FUZZ_CHECK(SameLevel(*a->actstep, *b->actstep));
    }
    return 0;
}
