// The DC-DC level codes of the DPD records and their file texts, both ways.
#include <gtest/gtest.h>

#include <QString>

#include "items/multirat/DcDcLevelCode.h"

namespace {

TEST(DcDcLevelCodeTest, TextToCode)
{
    struct SCase {
        const char* text;
        int code;
    };
    const SCase cases[] = {
        {"0.1V", 1},  {"0.9V", 9},    {"1.0V", 10},  {"5.2V", 52},  // table texts
        {"1.25V", 13},                                               // between two levels: the upper one
        {"1.3 V", 13}, {"6V", 52},     {"0.05V", 1},  {"1V", 10},    // numbers before the V
        {"1.25", 1},  {"", 1},        {"high", 1},                   // no V: the lowest level
        {"V", 1},     {"-3V", 1},     {"1,5V", 1},                   // no number: 0
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dcdc_level::CodeOfText(QString::fromLatin1(c.text)), c.code);
    }
}

TEST(DcDcLevelCodeTest, CodeToText)
{
    struct SCase {
        int code;
        const char* text;
    };
    const SCase cases[] = {{1, "0.1V"}, {9, "0.9V"}, {10, "1.0V"}, {13, "1.3V"}, {52, "5.2V"},
                           {0, "0.1V"}, {53, "0.1V"}, {255, "0.1V"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(dcdc_level::TextOfCode(static_cast<std::uint8_t>(c.code)), QString::fromLatin1(c.text));
    }
    // Every code survives its text.
    for (int code = 1; code <= dcdc_level::kLevelCount; ++code)
        EXPECT_EQ(dcdc_level::CodeOfText(dcdc_level::TextOfCode(static_cast<std::uint8_t>(code))), code) << code;
}

}  // namespace
