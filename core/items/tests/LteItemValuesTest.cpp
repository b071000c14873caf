// Value forms the LTE items share: the DC-DC level texts of the TPC files, the section names of
// routes by type and CA index, and the "%g" form of the PGA gains.
#include <charconv>
#include <string>

#include <gtest/gtest.h>

#include "common/CValueParseScope.h"
#include "items/lte/CLteTpc.h"
#include "items/lte/LteItemValues.h"
#include "items/lte/LteRouteSections.h"

namespace {

TEST(LteItemValues, Dc2dcLevelTexts)
{
    struct SCase {
        const char* text;
        int level;
    };
    const SCase cases[] = {
        {"0.9V", 9},  {"1.85V", 19}, {"7V", 50},  {"abc", 1},  {"5.0V", 50},
        {"0.1V", 1},  {"1.80V", 18}, {"2v", 1},   {"-1V", 1},  {"4.95V", 50},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CLteTpc::Dc2dcLevelOf(c.text), c.level) << c.text;
    EXPECT_EQ(CLteTpc::Dc2dcLevelText(19), "1.9V");
    EXPECT_EQ(CLteTpc::Dc2dcLevelText(50), "5.0V");
    EXPECT_EQ(CLteTpc::Dc2dcLevelText(1), "0.1V");
    // A level outside the table is written as the second entry.
    EXPECT_EQ(CLteTpc::Dc2dcLevelText(0), "0.2V");
    EXPECT_EQ(CLteTpc::Dc2dcLevelText(51), "0.2V");
    for (int level = 1; level <= CLteTpc::kDc2dcLevels; ++level)
        EXPECT_EQ(CLteTpc::Dc2dcLevelOf(CLteTpc::Dc2dcLevelText(level)), level);
}

// A file loaded for the handset takes voltage texts with their unit; only a text that is no
// voltage at all fails the load.
TEST(LteItemValues, Dc2dcLevelTextsOfAFileBeingLoaded)
{
    struct SCase {
        const char* text;
        int level;
        bool refused;
    };
    const SCase cases[] = {{"1.85V", 19, false}, {"7V", 50, false}, {"0.9V", 9, false}, {"4.95V", 50, false},
                           {"-1V", 1, false},    {"abc", 1, true},   {"2v", 1, true}};
    for (const SCase& c : cases) {
        CValueParseScope scope;
        EXPECT_EQ(CLteTpc::Dc2dcLevelOf(c.text), c.level) << c.text;
        EXPECT_EQ(scope.HasFailure(), c.refused) << c.text << ": " << scope.Failure().toStdString();
    }
}

TEST(LteItemValues, RouteSectionNames)
{
    struct SCase {
        int band;
        int routeType;
        int caIndex;
        const char* rx;
        const char* rxd;
    };
    const SCase cases[] = {
        {7, 1, 0, "LTE BAND7 RX loss", "LTE BAND7 RXD loss"},
        {7, 1, 2, "LTE BAND7 Route CA1 RX loss", "LTE BAND7 Route CA1 RXD loss"},
        {7, 2, 0, "LTE BAND7 Route NCCA0 RX loss", "LTE BAND7 Route NCCA0 RXD loss"},
        {66, 2, 3, "LTE BAND66 Route NCCA3 RX loss", "LTE BAND66 Route NCCA3 RXD loss"},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(lte_route_sections::RxLossSection(c.band, c.routeType, c.caIndex), c.rx);
        EXPECT_EQ(lte_route_sections::RxdLossSection(c.band, c.routeType, c.caIndex), c.rxd);
    }
    EXPECT_EQ(lte_route_sections::TpcRouteSection(3, 0, 0), "LTE BAND3 TPC");
    EXPECT_EQ(lte_route_sections::TpcRouteSection(3, 1, 0), "LTE BAND3 FILTER TPC");
    EXPECT_EQ(lte_route_sections::TpcRouteSection(3, 2, 2), "LTE BAND3 Route CA1 CCA TPC");
    EXPECT_EQ(lte_route_sections::TpcRouteSection(3, 3, 1), "LTE BAND3 Route CA0 CCA FILTER TPC");
    EXPECT_EQ(lte_route_sections::TpcRouteSection(3, 4, 0), "");
}

TEST(LteItemValues, PgaGainTextReadsBackToTheSameWord)
{
    EXPECT_EQ(lte_values::UQ5TextG(0xFFFF), "2047.97");
    EXPECT_EQ(lte_values::UQ5TextG(32), "1");
    // Six digits would read back as 65434; the text keeps the digits it needs.
    EXPECT_EQ(lte_values::UQ5TextG(65435), "2044.844");
    for (int word = 0; word <= 0xFFFF; ++word) {
        const std::string text = lte_values::UQ5TextG(static_cast<std::uint16_t>(word));
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(lte_values::DbToQ5TruncatedWrapping(back), static_cast<std::int16_t>(word)) << text;
    }
}

TEST(LteItemValues, RouteLimitMessage)
{
    EXPECT_EQ(lte_values::OverMaxRouteMessage("The route number(", 110, 110),
              "The route number(110)is over the max support route num(110)");
}

}  // namespace
