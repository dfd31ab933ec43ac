// Reading quoted text values: enclosing quotes, doubled quotes and the line-break token.
#include "i18n/language_files.h"

#include <gtest/gtest.h>

using namespace boxnaut;

namespace {

struct UnquoteCase {
    const char* value;
    const char* expected;
};

const UnquoteCase Cases[] = {
    {"", ""},
    {"plain text", "plain text"},
    {"  spaces stay  ", "  spaces stay  "},
    {"\"", "\""},
    {"\"\"", ""},
    {"\"quoted\"", "quoted"},
    {"\"Press\"#13\"now\"", "Press\r\nnow"},
    {"one\"#13\"two\"#13\"three", "one\r\ntwo\r\nthree"},
    {"\"#13\"ab", "\r\nab"},
    {"a\"\"b", "a\"b"},
    {"\"a\"\"b\"", "a\"b"},
    {"x\"\"\"\"y", "x\"\"y"},
    {"\"\"x", "\"x"},
    // A doubled quote or token that ends at the last character is left alone.
    {"abc\"\"", "abc\"\""},
    {"\"abc\"\"\"", "abc\"\""},
    {"\"\"\"\"", "\"\""},
    {"x\"#13\"", "x\"#13\""},
    {"x\"#13\"y", "x\r\ny"},
    {"\"only a start", "\"only a start"},
    {"\"Zur\xFC\x63k\"", "Zur\xFC\x63k"},
};

TEST(Unquote, Cases) {
    for (const UnquoteCase& c : Cases)
        EXPECT_EQ(Unquote(c.value), c.expected) << "value: " << c.value;
}

} // namespace
