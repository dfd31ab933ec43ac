// Fuzzes the named-block container reader; an accepted container must write back the same bytes.
#include "fuzz_support.h"
#include "levels/stream.h"
#include "savegames/bos.h"

#include <vector>

using namespace boxnaut;
using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    TMemoryStream in(data, size);
    TBOS bos;
    if (!bos.LoadFromFile(in, static_cast<int64_t>(size))) {
        FUZZ_CHECK(bos.IsEmpty());
        return 0;
    }
    FUZZ_CHECK(bos.TotalSize() == static_cast<int64_t>(size));
    // The names a savegame stores, and names a damaged directory may hold.
    for (const char* name : {"COMMENT", "SAVER", "ICON 128x128", "", "COMMENT and more"}) {
        const auto block = bos.GetBlock(name);
        FUZZ_CHECK(bos.BlockSize(name) == (block ? static_cast<int32_t>(block->size()) : 0));
    }

    TMemoryStream out;
    FUZZ_CHECK(bos.SaveToFile(out));
    FUZZ_CHECK(out.Data() == std::vector<uint8_t>(data, data + size));
    return 0;
}
