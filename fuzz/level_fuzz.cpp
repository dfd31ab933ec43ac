// Fuzzes the level record reader; an accepted record must write back and read the same.
#include "fuzz_support.h"
#include "levels/level.h"
#include "levels/stream.h"

using namespace boxnaut;
using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    TMemoryStream in(data, size);
    TLevel level;
    if (!level.load(in)) return 0;
    FUZZ_CHECK(SoundGrid(level));
    FUZZ_CHECK(level.Version == 18);
    FUZZ_CHECK(in.Position() <= in.Size());

    TMemoryStream out;
    FUZZ_CHECK(level.save(out));
    if (!level.HasGrid()) {
        FUZZ_CHECK(out.Size() == 0);
        return 0;
    }
    out.Seek(0);
    TLevel again;
    FUZZ_CHECK(again.load(out));
    FUZZ_CHECK(out.Remaining() == 0);
    FUZZ_CHECK(SameLevel(level, again));
    return 0;
}
