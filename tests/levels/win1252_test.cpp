// Windows-1252 <-> UTF-8: the 0x80..0x9F table, round trips and what cannot be mapped.
#include "levels/win1252.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace boxnaut;

namespace {

std::string Utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

} // namespace

TEST(Win1252, HighControlRangeMapsToTheCodePage) {
    // The five bytes Windows-1252 leaves undefined keep the C1 control of their value.
    const uint32_t expected[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i) {
        const std::string byte(1, static_cast<char>(0x80 + i));
        EXPECT_EQ(Win1252ToUtf8(byte), Utf8(expected[i])) << std::hex << 0x80 + i;
        EXPECT_EQ(Utf8ToWin1252(Utf8(expected[i])), byte) << std::hex << 0x80 + i;
    }
    EXPECT_EQ(Win1252ToUtf8("A\xE9\xFF"), "A\xC3\xA9\xC3\xBF");
}

TEST(Win1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
}

TEST(Win1252, UnmappableAndInvalidTextBecomesQuestionMarks) {
    struct Case {
        const char* name;
        std::string utf8, expected;
    } cases[] = {
        {"euro and e acute", "\xE2\x82\xAC\xC3\xA9", "\x80\xE9"},
        {"C1 control without a byte of its own", "\xC2\x80", "?"},
        {"CJK character",
         "a\xE4\xB8\xAD"
         "b",
         "a?b"},
        {"four-byte character", "\xF0\x9F\x98\x80", "?"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "?"},
        {"surrogate", "\xED\xA0\x80", "?"},
        {"lone continuation", "\x80x", "?x"},
        {"invalid lead byte", "\xFF\xFE", "??"},
        {"cut sequence at the end", "ok\xE2\x82", "ok??"},
        {"cut sequence before ASCII", "\xE2\x82z", "??z"},
        {"overlong NUL", std::string("\xC0\x80", 2), "??"},
        {"overlong slash", "\xE0\x80\xAF", "???"},
        {"overlong four-byte", "\xF0\x80\x81\x81", "????"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.expected) << c.name;
}
