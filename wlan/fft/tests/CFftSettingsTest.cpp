#include "wlan/fft/CFftSettings.h"
#include "wlan/fft/ZvbTriggerNames.h"

#include "testsupport/CCommaNumericLocale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr unsigned kChip = 0x7650;

TEST(CFftSettingsTest, WithoutAFileTheTablesTakeTheirDefaults)
{
    CFftSettings s;
    s.GetFFTBWScaleIniSettings("", kChip);
    EXPECT_EQ(s.m_nFFTTOTWIFI, 1);
    for (const auto& row : s.m_iFFTBWScale)
        for (int v : row)
            EXPECT_EQ(v, 0);
    const int others[7] = {200, 100, 200, 200, 200, 200, 200};
    for (int bw = 0; bw < 12; ++bw) {
        EXPECT_EQ(s.m_iGraphScale[0][bw], bw < 7 ? 16 : 0) << "ADC column " << bw;
        for (int row = 1; row < 8; ++row)
            EXPECT_EQ(s.m_iGraphScale[row][bw], bw < 7 ? others[bw] : 0) << "row " << row << " column " << bw;
    }
}

TEST(CFftSettingsTest, ChipSectionFallsThroughToSettingsAndScalesReadOnlyTheChipSection)
{
    // The user's locale must not change how "12.9" reads.
    CCommaNumericLocale comma;
    const char* ini = "[Settings_VQZ7650]\n"
                      "FFTADCBW20=-1\nFFTIQCBW8=9\nFFTTOTWIFI=4\n"
                      "GraphScaleFFTDLPFBW40=12.9\nGraphScaleFFTIQCBW20=\nGraphScaleFFTCICBW20=1e308\nGraphScaleFFTDFSBW20=x\n"
                      "[Settings]\n"
                      "FFTADCBW20=40\nFFT2XBW160NC=7\nGraphScaleFFTCICBW40=55\nFFTTOTWIFI=2\n";
    CFftSettings s;
    s.m_iGraphScale[1][0] = 77;  // an empty value keeps what was there
    s.GetFFTBWScaleIniSettings(ini, kChip);

    struct SCase { const char* what; int actual; int expected; };
    const SCase cases[] = {
        {"-1 in the chip section falls through", s.m_iFFTBWScale[0][0], 40},
        {"chip section wins", s.m_iFFTBWScale[8][11], 9},
        {"general section alone", s.m_iFFTBWScale[7][6], 7},
        {"paths", s.m_nFFTTOTWIFI, 4},
        {"scale truncated", s.m_iGraphScale[2][1], 12},
        {"scale in Settings ignored", s.m_iGraphScale[5][1], 100},
        {"empty scale keeps its entry", s.m_iGraphScale[1][0], 77},
        {"scale beyond int saturates", s.m_iGraphScale[5][0], 2147483647},
        {"scale that is no number", s.m_iGraphScale[6][0], 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(CFftSettingsTest, DialogKeysListNodesEventsAndFlags)
{
    struct SCase { const char* what; const char* ini; std::vector<std::string> nodes; };
    const SCase cases[] = {
        {"node flags, all listed", "", {"0x6:ADC", "0x7:TOAE", "0x7:DCOC", "0x8:FIIQ", "0x9:FDIQ", "0xB:Spectrum", "0x10:RBIST"}},
        {"TOAE off in the chip section", "[Settings_VQZ7650]\nFFT_Node_TOAE=0\n",
         {"0x6:ADC", "0x7:DCOC", "0x8:FIIQ", "0x9:FDIQ", "0xB:Spectrum", "0x10:RBIST"}},
        {"listed nodes skip empty ones", "[Settings_VQZ7650]\nFFTNodeCount=2\nFFTNode0=0x6:ADC\nFFTNode1=\n", {"0x6:ADC"}},
        // A count near INT_MAX reads what is there, at once.
        {"a huge count", "[Settings_VQZ7650]\nFFTNodeCount=2147483646\nfftnode0=0x6:ADC\nFFTNode12=0x7:TOAE\n",
         {"0x6:ADC", "0x7:TOAE"}},
    };
    for (const auto& c : cases) {
        CFftSettings s;
        s.LoadDialogKeys(c.ini, kChip);
        EXPECT_EQ(s.m_nodes, c.nodes) << c.what;
    }
    CFftSettings s;
    s.LoadDialogKeys("[Settings_VQZ7650]\nFFTEventCount=3\nFFTEvent0=0x1:a\nFFTEvent2=0x3:c\nDLPFBit=10\n"
                     "[Settings]\nFFT_Golden_Show=0\nDLPFBit=12\n", kChip);
    EXPECT_EQ(s.m_events, (std::vector<std::string>{"0x1:a", "0x3:c"}));
    EXPECT_EQ(s.m_iDLPFBit, 10);
    EXPECT_EQ(s.m_iGoldenShow, 0);
    EXPECT_EQ(s.m_show.size, 2);
    EXPECT_EQ(s.m_show.triggerPhy, 0);
}

TEST(CFftSettingsTest, TriggerNamesKeepTheirOrder)
{
    struct SCase { std::size_t index; const char* name; };
    const SCase cases[] = {{0, "band0_intcap_trig_stop"}, {11, "cck_abort"}, {17, "band0_rx_mu_ppdu"},
                           {18, "band1_intcap_trig_stop"}, {29, "Reserved"}, {36, "band0_debug_mon_15_0"},
                           {37, "band1_debug_mon_15_0"}};
    EXPECT_EQ(kIcapTriggerCount, 38u);
    for (const auto& c : cases)
        EXPECT_STREQ(g_IcapTriggerNames[c.index], c.name);
    // Band 1 repeats band 0 name for name, but for the reserved place.
    for (std::size_t i = 1; i < 18; ++i) {
        if (i == 11)
            continue;
        std::string band1 = g_IcapTriggerNames[i + 18];
        band1.replace(0, 5, "band0");
        EXPECT_EQ(band1, g_IcapTriggerNames[i]) << i;
    }
}

} // namespace
