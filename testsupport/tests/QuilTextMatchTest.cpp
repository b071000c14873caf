#include "testsupport/QuilTextMatch.h"

#include <gtest/gtest.h>

namespace {

struct SMatchCase {
    const char* text;
    const char* pattern;
    bool matches;
};

// The checks that used std::regex_match rely on: the whole text, not a part of it; the escapes
// they use; line ends kept in the text; and no pass for a pattern that does not compile.
TEST(QuilTextMatchTest, TheWholeTextMustMatch)
{
    const SMatchCase cases[] = {
        {"20261228\\LOG_123456789.txt", R"(\d{8}\\LOG_\d{9}\.txt)", true},
        {"logs\\20261228\\LOG_123456789.txt", R"(\d{8}\\LOG_\d{9}\.txt)", false},
        {"20261228\\LOG_123456789.txt.bak", R"(\d{8}\\LOG_\d{9}\.txt)", false},
        {"d.txt", R"(d\.txt)", true},
        {"dxtxt", R"(d\.txt)", false},
        {"[2026/12/28 11:40:00:123 Err  01] broken 7\r\nplain\r\n",
         "\\[\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3} Err  01\\] broken 7\r\nplain\r\n", true},
        {"[2026/12/28 11:40:00:123 Err  01] broken 7\r\nplain\r\n",
         "\\[\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3} Err  01\\] broken 7\r\n", false},
        {"", "", true},
        {"a", "(", false},
        {"(", "(", false},
    };
    for (const SMatchCase& c : cases)
        EXPECT_EQ(quiltest::MatchesWhole(c.text, c.pattern), c.matches) << c.text << " / " << c.pattern;
}

}  // namespace
