// Fuzzes the Glimmora set reader (".dat"); every converted level must be one a pack can store.
#include "fuzz_support.h"
#include "levels/level_set.h"
#include "levels/stream.h"
#include "library/glimmora_set.h"

using namespace boxnaut;
using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    TMemoryStream in(data, size);
    int count = -1;
    const bool recognised = IsGlimmoraSet(in, count);
    FUZZ_CHECK(!recognised || (count >= 0 && count <= 255));

    // The converter runs on anything, so it meets the damage the recogniser would refuse.
    in.Seek(0);
    TLevelSet pack;
    std::string setName;
    const bool read = ReadGlimmoraSet(pack, in, setName);
    FUZZ_CHECK(!recognised || !read || pack.Count() == count);
    for (int32_t i = 0; i < pack.Count(); ++i) {
        const TLevel& level = *pack.GetLevel(i);
        FUZZ_CHECK(SoundGrid(level) && level.HasGrid());
        FUZZ_CHECK(level.Width <= GlimmoraSide && level.Height <= GlimmoraSide);
        FUZZ_CHECK(level.InGrid(level.StartX, level.StartY));
    }
    if (!read) return 0;

    TMemoryStream out;
    FUZZ_CHECK(pack.SaveToStream(out));
    out.Seek(0);
    TLevelSet again;
    FUZZ_CHECK(again.LoadFromStream(out) && again.Count() == pack.Count());
    for (int32_t i = 0; i < pack.Count(); ++i)
        FUZZ_CHECK(SameLevel(*again.GetLevel(i), *pack.GetLevel(i)));
    return 0;
}
