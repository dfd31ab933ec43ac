// The named-block container: lookups, its file form, damaged directories and truncated files.
#include "levels/binary_io.h"
#include "savegames/bos.h"

#include <gtest/gtest.h>

#include <optional>

using namespace boxnaut;
using Bytes = std::vector<uint8_t>;

namespace {

// A container file built from named fields; fields left alone describe a valid file.
struct BosFile {
    struct Entry {
        Entry(std::string n, int32_t o, int32_t s, std::optional<uint8_t> length = {})
            : name(std::move(n)), offset(o), size(s), nameLength(length) {}
        std::string name;
        int32_t offset, size;
        std::optional<uint8_t> nameLength; // the stored length when it differs from the name's
    };
    std::string signature = std::string("VQZ BOS\x1A", 8);
    std::vector<Entry> entries;
    Bytes data;
    std::optional<int32_t> count, dataSize;

    Bytes Build() const {
        Bytes b(signature.begin(), signature.end());
        b.resize(16);
        PutInt32(b.data() + 8, count ? *count : static_cast<int32_t>(entries.size()));
        PutInt32(b.data() + 12, dataSize ? *dataSize : static_cast<int32_t>(data.size()));
        for (const Entry& e : entries) {
            uint8_t raw[24] = {};
            raw[0] = e.nameLength ? *e.nameLength : static_cast<uint8_t>(e.name.size());
            e.name.copy(reinterpret_cast<char*>(raw + 1), 15);
            PutInt32(raw + 16, e.offset);
            PutInt32(raw + 20, e.size);
            b.insert(b.end(), raw, raw + 24);
        }
        b.insert(b.end(), data.begin(), data.end());
        return b;
    }
};

Bytes Of(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

void Add(TBOS& bos, const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(bos.AddBlock(name, static_cast<int32_t>(bytes.size()), bytes.data()));
}

Bytes Saved(const TBOS& bos) {
    TMemoryStream out;
    EXPECT_TRUE(bos.SaveToFile(out));
    return out.Data();
}

bool Load(TBOS& bos, const Bytes& bytes, int64_t expectedSize) {
    TMemoryStream in(bytes);
    return bos.LoadFromFile(in, expectedSize);
}

// Three blocks, one of them empty and one name used twice.
const BosFile Sample = [] {
    BosFile f;
    f.entries = {{"COMMENT", 0, 2}, {"PROGRAM", 2, 7}, {"PICTURE", 9, 0}, {"COMMENT", 9, 3}};
    f.data = Of("hiBoxnautBMx");
    return f;
}();

TBOS SampleContainer() {
    TBOS bos;
    Add(bos, "COMMENT", "hi");
    Add(bos, "PROGRAM", "Boxnaut");
    Add(bos, "PICTURE", "");
    Add(bos, "COMMENT", "BMx");
    return bos;
}

} // namespace

TEST(BlockContainer, EmptyContainerIsJustTheHeader) {
    TBOS bos;
    EXPECT_TRUE(bos.IsEmpty());
    EXPECT_EQ(bos.TotalSize(), 16);
    EXPECT_EQ(Saved(bos), BosFile().Build());
    EXPECT_EQ(Saved(bos).size(), 16u);
    EXPECT_TRUE(Load(bos, Saved(bos), 16));
    EXPECT_TRUE(bos.IsEmpty());
}

TEST(BlockContainer, LookupsTakeTheFirstExactNameAndEmptyBlocksExist) {
    const TBOS bos = SampleContainer();
    EXPECT_FALSE(bos.IsEmpty());
    EXPECT_EQ(bos.TotalSize(), 16 + 4 * 24 + 12);
    struct Case {
        const char* name;
        std::optional<std::string> block;
    } cases[] = {
        {"COMMENT", "hi"}, {"PROGRAM", "Boxnaut"}, {"PICTURE", ""}, {"comment", {}},
        {"COMMEN", {}},    {"COMMENT ", {}},       {"", {}},
    };
    for (const Case& c : cases) {
        const auto block = bos.GetBlock(c.name);
        ASSERT_EQ(block.has_value(), c.block.has_value()) << c.name;
        if (block) {
            EXPECT_EQ(*block, Of(*c.block)) << c.name;
        }
        EXPECT_EQ(bos.BlockSize(c.name), c.block ? static_cast<int32_t>(c.block->size()) : 0);
    }

    TBOS onlyEmpty;
    Add(onlyEmpty, "COMMENT", "");
    EXPECT_FALSE(onlyEmpty.IsEmpty());
    EXPECT_EQ(onlyEmpty.BlockSize("COMMENT"), 0);
    ASSERT_TRUE(onlyEmpty.GetBlock("COMMENT").has_value());
    EXPECT_TRUE(onlyEmpty.GetBlock("COMMENT")->empty());
    EXPECT_FALSE(onlyEmpty.AddBlock("X", -1, "abc"));
    EXPECT_EQ(onlyEmpty.TotalSize(), 16 + 24);
}

TEST(BlockContainer, LongNamesAreCutTo15Characters) {
    TBOS bos;
    Add(bos, "ABCDEFGHIJKLMNOpqrst", "x");
    EXPECT_EQ(bos.BlockSize("ABCDEFGHIJKLMNO"), 1);
    EXPECT_EQ(bos.BlockSize("ABCDEFGHIJKLMNOzzzzzzzz"), 1);
    EXPECT_EQ(bos.BlockSize("ABCDEFGHIJKLMN"), 0);
    BosFile f;
    f.entries = {{"ABCDEFGHIJKLMNO", 0, 1}};
    f.data = Of("x");
    EXPECT_EQ(Saved(bos), f.Build());
}

TEST(BlockContainer, WritesTheFileByteForByteAndReadsItBackOnlyWithTheExactSize) {
    const TBOS bos = SampleContainer();
    const Bytes bytes = Sample.Build();
    EXPECT_EQ(Saved(bos), bytes);
    const int64_t size = bos.TotalSize();
    ASSERT_EQ(size, static_cast<int64_t>(bytes.size()));

    // The container sits inside a larger file: the caller positions the stream.
    Bytes file = Of("lead");
    file.insert(file.end(), bytes.begin(), bytes.end());
    file.push_back('t');
    for (int64_t expected : {size + 1, size - 1, int64_t{0}, size}) {
        TBOS loaded = SampleContainer();
        TMemoryStream in(file);
        in.Seek(4);
        const bool ok = loaded.LoadFromFile(in, expected);
        EXPECT_EQ(ok, expected == size) << expected;
        if (!ok) {
            EXPECT_TRUE(loaded.IsEmpty());
            EXPECT_EQ(loaded.TotalSize(), 16);
            continue;
        }
        EXPECT_EQ(in.Position(), 4 + size);
        EXPECT_EQ(Saved(loaded), bytes);
        EXPECT_EQ(*loaded.GetBlock("COMMENT"), Of("hi"));
    }
}

TEST(BlockContainer, AnyChangedSignatureByteFailsTheLoad) {
    for (std::size_t i = 0; i < 8; ++i) {
        Bytes bytes = Sample.Build();
        bytes[i] ^= 0x01;
        TBOS bos = SampleContainer();
        EXPECT_FALSE(Load(bos, bytes, static_cast<int64_t>(bytes.size()))) << i;
        EXPECT_TRUE(bos.IsEmpty());
    }
}

TEST(BlockContainer, EntriesOutsideTheDataAreaCountAsMissing) {
    struct Case {
        const char* name;
        BosFile::Entry bad;
    } cases[] = {
        {"negative offset", {"PIC", -1, 2}},
        {"negative size", {"PIC", 0, -2}},
        {"ends past the data", {"PIC", 3, 4}},
        {"starts past the data", {"PIC", 7, 0}},
        {"offset and size overflow 32 bits", {"PIC", 0x7FFFFFF0, 0x20}},
        {"huge size", {"PIC", 0, 0x7FFFFFFF}},
        {"name length over 15", {"PIC", 0, 2, uint8_t{200}}},
    };
    for (const Case& c : cases) {
        BosFile f;
        f.data = Of("abcdef");
        f.entries = {c.bad};
        const Bytes alone = f.Build();
        TBOS bos;
        ASSERT_TRUE(Load(bos, alone, static_cast<int64_t>(alone.size()))) << c.name;
        EXPECT_FALSE(bos.GetBlock("PIC").has_value()) << c.name;
        EXPECT_EQ(bos.BlockSize("PIC"), 0) << c.name;

        // A sound entry of the same name further on is found instead.
        f.entries.push_back({"PIC", 4, 2});
        const Bytes both = f.Build();
        ASSERT_TRUE(Load(bos, both, static_cast<int64_t>(both.size()))) << c.name;
        EXPECT_EQ(bos.GetBlock("PIC"), Of("ef")) << c.name;
        EXPECT_EQ(Saved(bos), both) << c.name;
    }
}

TEST(BlockContainer, CountsAndSizesAreCheckedBeforeAnythingIsAllocated) {
    struct Case {
        const char* name;
        int32_t count, dataSize;
        int64_t expectedSize;
    } cases[] = {
        {"negative count", -1, 0, 16 - 24},
        {"negative data size", 0, -5, 11},
        {"2^31-1 entries the stream does not hold", 0x7FFFFFFF, 0, 16 + 24 * int64_t{0x7FFFFFFF}},
        {"data size the stream does not hold", 0, 0x7FFFFFFF, 16 + int64_t{0x7FFFFFFF}},
        // 24 x count wraps to 8 in 32 bits; only 64-bit sums see the mismatch.
        {"count whose size wraps in 32 bits", 178956971, 0, 16 + 8},
    };
    for (const Case& c : cases) {
        BosFile f;
        f.count = c.count;
        f.dataSize = c.dataSize;
        f.data = Bytes(8, 0);
        TBOS bos;
        EXPECT_FALSE(Load(bos, f.Build(), c.expectedSize)) << c.name;
        EXPECT_TRUE(bos.IsEmpty()) << c.name;
    }
}

TEST(BlockContainer, EveryTruncatedContainerIsRejected) {
    const Bytes bytes = Sample.Build();
    const int64_t size = static_cast<int64_t>(bytes.size());
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        TBOS bos;
        EXPECT_EQ(Load(bos, prefix, size), n == bytes.size()) << n;
        EXPECT_EQ(Load(bos, prefix, static_cast<int64_t>(n)), n == bytes.size()) << n;
        EXPECT_EQ(bos.IsEmpty(), n != bytes.size()) << n;
    }
}

TEST(BlockContainer, FailedWriteIsReportedAndChangesNothing) {
    const TBOS bos = SampleContainer();
    TFileStream closed; // never opened: every write fails
    EXPECT_FALSE(bos.SaveToFile(closed));
    EXPECT_EQ(Saved(bos), Sample.Build());
}
