// Fuzzes the level pack reader (".lp0"); an accepted pack must write back and read the same.
#include "fuzz_support.h"
#include "levels/level_set.h"
#include "levels/stream.h"

using namespace boxnaut;
using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    TMemoryStream in(data, size);
    TLevelSet pack;
    if (!pack.LoadFromStream(in)) {
        FUZZ_CHECK(pack.Count() == 0 && pack.AuthorName.empty() && pack.SetInfo.empty());
        return 0;
    }
    bool allGrids = true;
    for (int32_t i = 0; i < pack.Count(); ++i) {
        const TLevel* level = pack.GetLevel(i);
        FUZZ_CHECK(level && SoundGrid(*level));
        allGrids = allGrids && level->HasGrid();
        // A copy of a level without grid is an empty level, as CopyDataFrom makes it.
        const auto copy = pack.CopyLevel(i);
        FUZZ_CHECK(copy && (level->HasGrid() ? SameLevel(*copy, *level) : !copy->HasGrid()));
    }

    TMemoryStream out;
    // A pack holding a level without grid is refused by the writer, whose count would lie.
    FUZZ_CHECK(pack.SaveToStream(out) == allGrids);
    if (!allGrids) return 0;
    out.Seek(0);
    TLevelSet again;
    FUZZ_CHECK(again.LoadFromStream(out));
    FUZZ_CHECK(again.Count() == pack.Count());
    FUZZ_CHECK(again.AuthorName == pack.AuthorName && again.AuthorAddress == pack.AuthorAddress &&
               again.RightsHolder == pack.RightsHolder && again.SetInfo == pack.SetInfo);
    for (int32_t i = 0; i < pack.Count(); ++i)
        FUZZ_CHECK(SameLevel(*again.GetLevel(i), *pack.GetLevel(i)));
    return 0;
}
