// The line reader under the initialisation files: line ends of every platform, whole-file reads.
#include "app/text_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace boxnaut;

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    TextReader reader;
    reader.LoadFromString(text);
    std::vector<std::string> lines;
    while (!reader.Eof())
        lines.push_back(reader.ReadLine());
    return lines;
}

} // namespace

TEST(TextReader, EveryLineEndAndPairCountsOnce) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\rb\nc\r\nd\n\re", {"a", "b", "c", "d", "e"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\n\rb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"last line without end", {"last line without end"}},
        {"", {}},
        {std::string("nul\0byte\nx", 10), {std::string("nul\0byte", 8), "x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinesOf(c.text), c.lines) << c.text;
}

TEST(TextReader, FileThatCannotBeReadHoldsNothing) {
    TextReader reader;
    reader.LoadFromString("stale\n");
    EXPECT_FALSE(reader.LoadFromFile("/nonexistent/boxnaut.ini"));
    EXPECT_TRUE(reader.Eof());
    EXPECT_FALSE(reader.LoadFromFile(std::filesystem::temp_directory_path().string()));
    EXPECT_TRUE(reader.Eof());
}
