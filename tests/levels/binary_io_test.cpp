// The binary-file layer: integers, texts, exact reads and the atomic writer.
#include "levels/atomic_file.h"
#include "levels/binary_io.h"
#include "levels/win1252.h"

#include <gtest/gtest.h>

using namespace boxnaut;

TEST(BinaryIo, IntegersAndTextsRoundTrip) {
    TMemoryStream s;
    ASSERT_TRUE(WriteInt32(s, -2));
    ASSERT_TRUE(WriteText(s, "abc"));
    EXPECT_EQ(s.Data(), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 'a', 'b', 'c'}));
    s.Seek(0);
    int32_t v = 0;
    std::string text;
    ASSERT_TRUE(ReadInt32(s, v));
    ASSERT_TRUE(ReadText(s, text));
    EXPECT_EQ(v, -2);
    EXPECT_EQ(text, "abc");
    EXPECT_FALSE(ReadInt32(s, v));
}

TEST(BinaryIo, TextLengthBeyondTheStreamFails) {
    for (int32_t length : {-1, 4, 2000000000}) {
        TMemoryStream s;
        WriteInt32(s, length);
        WriteExact(s, "abc", 3);
        s.Seek(0);
        std::string text;
        EXPECT_FALSE(ReadText(s, text)) << length;
    }
}
