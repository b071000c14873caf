// The per-band names the WCDMA items build from a pattern: band n at index n - 1, the same
// names on every call, and each pattern's text its own names, wherever the text lies.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "items/wcdma/CWcdmaBands.h"
#include "items/wcdma/WcdmaItemTexts.h"

namespace {

TEST(WcdmaBandsTest, NamesCarryTheirBandNumbers)
{
    struct SCase {
        const char* pattern;
        int band;
        const char* name;
    };
    const SCase cases[] = {{wcdma_texts::kRxLossSection, 1, "WCDMA BAND1 RX loss"},
                           {wcdma_texts::kRxLossSection, 19, "WCDMA BAND19 RX loss"},
                           {wcdma_texts::kRxdLossSection, 8, "WCDMA BAND8 RXD loss"},
                           {wcdma_texts::kTpcDummySection, 11, "WCDMA DUMMY BAND11 TPC"},
                           {"no number", 3, "no number"}};
    for (int round = 0; round < 2; ++round)
        for (const SCase& c : cases) {
            const CWcdmaBands::Names names = CWcdmaBands::NamesOf(c.pattern);
            EXPECT_EQ(names[static_cast<std::size_t>(c.band - 1)], QByteArray(c.name)) << c.pattern << " round " << round;
        }
}

TEST(WcdmaBandsTest, APatternIsReadByItsTextNotItsPlace)
{
    // One buffer holding one pattern after the other, as a caller's own text would.
    char pattern[64];
    std::strcpy(pattern, "LID_A_BAND%1");
    const CWcdmaBands::Names first = CWcdmaBands::NamesOf(pattern);
    std::strcpy(pattern, "LID_B_BAND%1");
    const CWcdmaBands::Names second = CWcdmaBands::NamesOf(pattern);
    EXPECT_EQ(first[0], QByteArray("LID_A_BAND1"));
    EXPECT_EQ(second[0], QByteArray("LID_B_BAND1"));
    EXPECT_EQ(second[18], QByteArray("LID_B_BAND19"));
}

TEST(WcdmaBandsTest, ACallersChangeToItsCopyStaysItsOwn)
{
    CWcdmaBands::Names mine = CWcdmaBands::NamesOf(wcdma_texts::kTpcSection);
    mine[4].append(" changed");
    const CWcdmaBands::Names again = CWcdmaBands::NamesOf(wcdma_texts::kTpcSection);
    EXPECT_EQ(again[4], QByteArray("WCDMA BAND5 TPC"));
}

}  // namespace
