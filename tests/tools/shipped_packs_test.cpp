// The shipped level packs: every level has a movie that starts from it and ends solved, no
// level is solved at its start, and no two levels are alike.
#include "levels/level_set.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using namespace boxnaut;

namespace {

int RunTool(const std::string& arguments, std::string& out) {
    const auto run = boxnaut::testing::RunProgram(std::string(BOXNAUT_TOOL) + " " + arguments);
    out = run.Out;
    return run.Code;
}

std::vector<std::string> ShippedPacks() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(BOXNAUT_PACK_SOURCES))
        if (entry.path().extension() == ".xsb") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string PackFile(const std::string& name) {
    return (fs::path(BOXNAUT_PROGRAM_FOLDER) / (name + ".lp0")).string();
}

TEST(ShippedPacks, EveryLevelHasASolvingMovieFromItsStart) {
    const auto packs = ShippedPacks();
    ASSERT_FALSE(packs.empty());
    for (const std::string& name : packs) {
        std::string out;
        // record refuses, while building, a solution that starts solved or does not solve;
        // verify replays what was stored.
        EXPECT_EQ(RunTool("verify --all " + PackFile(name), out), 0) << name << ": " << out;
        TLevelSet pack;
        ASSERT_TRUE(pack.LoadFromFile(PackFile(name))) << name;
        EXPECT_GT(pack.Count(), 0) << name;
        EXPECT_FALSE(pack.AuthorName.empty() || pack.SetInfo.empty()) << name;
        for (int32_t i = 0; i < pack.Count(); ++i) {
            const TLevel& level = *pack.GetLevel(i);
            EXPECT_FALSE(level.Title.empty() || level.Author.empty() || level.Comment.empty())
                << name << " level " << i + 1;
        }
    }
}

TEST(ShippedPacks, NoTwoLevelsAreAlike) {
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const std::string& name : ShippedPacks()) {
        TLevelSet pack;
        ASSERT_TRUE(pack.LoadFromFile(PackFile(name))) << name;
        for (int32_t i = 0; i < pack.Count(); ++i) {
            const TLevel& level = *pack.GetLevel(i);
            std::vector<uint8_t> key(level.Data);
            key.insert(key.end(), {level.Width, level.Height, level.StartX, level.StartY});
            const std::string where = name + " level " + std::to_string(i + 1);
            const auto [at, fresh] = seen.emplace(key, where);
            EXPECT_TRUE(fresh) << where << " repeats " << at->second;
        }
    }
}

} // namespace
