// The comma locale is the numeric category of a real one: printf and strtod follow it while the
// object lives, and what was there before (the category, LOCPATH) comes back after.
#include "testsupport/CCommaNumericLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(CommaNumericLocaleTest, NumbersTakeTheCommaWhileItLivesAndTheOldSettingsAfter)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* locPath = std::getenv("LOCPATH");
    const std::string locPathBefore = locPath ? locPath : "";
    const bool hadLocPath = locPath != nullptr;
    {
        CCommaNumericLocale comma;
        if (!comma.Active())
            GTEST_SKIP() << "no locale with a decimal comma on this system";
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", 1234.5);
        EXPECT_STREQ(text, "1234,50");
        EXPECT_DOUBLE_EQ(std::strtod("2,25", nullptr), 2.25);
        EXPECT_STREQ(std::localeconv()->decimal_point, ",");
        EXPECT_STREQ(std::localeconv()->thousands_sep, ".");
    }
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    locPath = std::getenv("LOCPATH");
    EXPECT_EQ(locPath != nullptr, hadLocPath);
    if (locPath && hadLocPath)
        EXPECT_EQ(std::string(locPath), locPathBefore);
}

} // namespace
