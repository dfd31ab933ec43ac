// The shared collection of 104 solved Sokoban levels, imported from its standard text file.
#include "library/sokoban_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace boxnaut;
namespace fs = std::filesystem;

namespace {

fs::path TestDataFolder() {
    const char* root = std::getenv("BOXNAUT_TESTDATA");
    return root ? fs::path(root) / "sokoban" : fs::path();
}

int Count(const TLevel& level, uint8_t code) {
    int n = 0;
    for (uint8_t square : level.Data)
        n += (square & CodeMask) == code;
    return n;
}

} // namespace

TEST(SokobanTestData, EveryLevelOfTheCollectionImportsSanely) {
    const fs::path folder = TestDataFolder();
    if (folder.empty() || !fs::exists(folder / "levels.xsb")) GTEST_SKIP() << "no test data";
    TLevelSet pack;
    std::string error;
    ASSERT_TRUE(ReadSokobanTextFile((folder / "levels.xsb").string(), pack, error)) << error;

    std::vector<std::string> ids;
    std::ifstream solutions(folder / "solutions.txt");
    for (std::string id, moves; solutions >> id >> moves;)
        ids.push_back(id);
    ASSERT_EQ(pack.Count(), 104);
    ASSERT_EQ(ids.size(), 104u);

    int minWidth = 255, maxWidth = 0, minHeight = 255, maxHeight = 0, wide = 0;
    for (int32_t i = 0; i < pack.Count(); ++i) {
        const TLevel& level = *pack.GetLevel(i);
        SCOPED_TRACE(ids[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(level.HasGrid());
        EXPECT_EQ(level.LevelType, TypeFerrolin);
        EXPECT_EQ(level.Version, 18);
        minWidth = std::min<int>(minWidth, level.Width);
        maxWidth = std::max<int>(maxWidth, level.Width);
        minHeight = std::min<int>(minHeight, level.Height);
        maxHeight = std::max<int>(maxHeight, level.Height);
        wide += level.Width >= 20;
        ASSERT_TRUE(level.InGrid(level.StartX, level.StartY));
        EXPECT_EQ(level.KeeperX, level.StartX);
        EXPECT_EQ(level.KeeperY, level.StartY);
        const uint8_t underKeeper = level.CodeAt(level.StartX, level.StartY);
        EXPECT_TRUE(underKeeper == Floor || underKeeper == Goal);
        // The keeper stands inside the walls: every way out of its row and column meets one.
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int x = level.StartX, y = level.StartY;
            while (level.InGrid(x, y) && level.CodeAt(x, y) != Wall)
                x += dx, y += dy;
            EXPECT_TRUE(level.InGrid(x, y)) << dx << "," << dy;
        }
        const int boxes = Count(level, Box);
        EXPECT_EQ(boxes, Count(level, Goal));
        EXPECT_GE(boxes + Count(level, BoxOnGoal), 1);
        EXPECT_LE(boxes + Count(level, BoxOnGoal), 16);
        EXPECT_FALSE(level.Title.empty());
        EXPECT_EQ(level.Title.find('\n'), std::string::npos);
    }
    EXPECT_EQ(minWidth, 6);
    EXPECT_EQ(maxWidth, 30);
    EXPECT_EQ(minHeight, 5);
    EXPECT_EQ(maxHeight, 17);
    EXPECT_EQ(wide, 6);
    // A level without "Title:" is named by the id line before its board.
    int namedById = 0;
    for (int32_t i = 0; i < pack.Count(); ++i)
        namedById += pack.GetLevel(i)->Title == ids[static_cast<std::size_t>(i)];
    EXPECT_EQ(namedById, 104 - 90);
    EXPECT_EQ(pack.GetLevel(0)->Title, "Track #04");

    // Written out and read again, every level comes back unchanged.
    std::string text;
    ASSERT_TRUE(WriteSokobanText(pack, text, error)) << error;
    TLevelSet again;
    ASSERT_TRUE(ReadSokobanText(text, again, error)) << error;
    ASSERT_EQ(again.Count(), pack.Count());
    for (int32_t i = 0; i < pack.Count(); ++i) {
        EXPECT_EQ(again.GetLevel(i)->Data, pack.GetLevel(i)->Data) << i;
        EXPECT_EQ(again.GetLevel(i)->Title, pack.GetLevel(i)->Title) << i;
        EXPECT_EQ(again.GetLevel(i)->StartX, pack.GetLevel(i)->StartX) << i;
        EXPECT_EQ(again.GetLevel(i)->StartY, pack.GetLevel(i)->StartY) << i;
    }
}
