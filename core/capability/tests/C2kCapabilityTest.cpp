// The C2K cache: the record read and interpreted with the layout the library's structure
// version named at the query, the cache emptied by every construction, the calibration flag
// per chip type, the receive handler, and the TD-SCDMA accessors of a world-mode modem.
#include <cstdint>
#include <functional>
#include <string>

#include "capability/CC2kCapability.h"
#include "capability/CTdscdmaCapability.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/CConnectedTest.h"
#include "QuilSimControl.h"

namespace {

class C2kCapabilityTest : public CConnectedTest {
protected:
    void ConnectC2k(const std::string& section)
    {
        ConnectWith("[Modem0]\nServiceType = 3\n[Capability.C2K]\n" + section);
    }
};

TEST_F(C2kCapabilityTest, Version1RecordAnswers)
{
    ConnectC2k("RfId = 7\nBands = 0, 1, 15\nRxDiversityBands = 1\nDpdProfileBands = 15\nPathLossWord = 9\n"
               "CheckWord = 0x0C\n");
    CC2kCapability c2k;
    EXPECT_TRUE(c2k.IsCapabilityV1());
    EXPECT_EQ(c2k.GetRfId(), 7u);
    EXPECT_FALSE(c2k.IsRfChipType3());
    EXPECT_TRUE(c2k.IsBandSupported(15));
    EXPECT_FALSE(c2k.IsBandSupported(16));
    EXPECT_FALSE(c2k.IsBandSupported(-1));
    EXPECT_TRUE(c2k.IsRxDiversityBandSupported(1));
    EXPECT_FALSE(c2k.IsRxDiversityBandSupported(0));
    EXPECT_TRUE(c2k.IsRxDiversitySupported());
    EXPECT_TRUE(c2k.IsDpdProfileSupported());
    EXPECT_TRUE(c2k.IsDpdProfileBandSupported(15));
    EXPECT_EQ(c2k.GetCapWord5(), 9u);
    EXPECT_TRUE(c2k.IsCapByte28Bit2());
    CLogCapture capture;
    EXPECT_TRUE(c2k.CheckCapability());
    EXPECT_TRUE(capture.Lines().contains(QString::fromUtf8("C2KCapbility check : 12")))
        << capture.Lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(CountOf("QUIL_MMC2K_GetCapabilityV1_r"), 1);
    EXPECT_EQ(CountOf("QUIL_C2K_GetCapability_r"), 0);
}

TEST_F(C2kCapabilityTest, OlderRecordAnswers)
{
    ConnectC2k("StructVersion = 2\nRfId = 3\nBands = 1\nRxDiversityBands = 1\nDpdProfileBands = 1\n");
    CC2kCapability c2k;
    EXPECT_FALSE(c2k.IsCapabilityV1());
    EXPECT_EQ(c2k.GetRfId(), 3u);
    EXPECT_TRUE(c2k.IsRfChipType3());
    EXPECT_TRUE(c2k.IsBandSupported(1));
    EXPECT_TRUE(c2k.IsRxDiversitySupported());
    EXPECT_FALSE(c2k.IsDpdProfileSupported());
    EXPECT_FALSE(c2k.IsDpdProfileBandSupported(1));
    EXPECT_EQ(c2k.GetCapWord5(), 2u);
    EXPECT_FALSE(c2k.IsCapByte28Bit2());
    EXPECT_FALSE(c2k.CheckCapability());
    EXPECT_EQ(CountOf("QUIL_C2K_GetCapability_r"), 1);
}

// The record stays readable as what it was read as when the library names another structure
// afterwards (a V1 record read as the older layout answers nonsense); a reset asks again.
TEST_F(C2kCapabilityTest, CachedRecordKeepsTheLayoutItWasReadWith)
{
    ConnectC2k("RfId = 7\nBands = 0, 15\nRxDiversityBands = 0\nDpdProfileBands = 15\nPathLossWord = 9\n"
               "CheckWord = 0x0C\n");
    CC2kCapability c2k;
    ASSERT_EQ(c2k.GetRfId(), 7u);
    ConnectC2k("StructVersion = 2\nRfId = 3\nBands = 1\nRxDiversityBands = 1\n");

    struct SAnswer {
        const char* accessor;
        std::function<std::int64_t()> ask;
        std::int64_t fromV1Record;
        std::int64_t fromOlderRecord;
    };
    // The record query comes first, so the layout answer after the reset is the stored one.
    const SAnswer answers[] = {
        {"GetRfId", [&] { return c2k.GetRfId(); }, 7, 3},
        {"IsCapabilityV1", [&] { return c2k.IsCapabilityV1(); }, 1, 0},
        {"IsRfChipType3", [&] { return c2k.IsRfChipType3(); }, 0, 1},
        {"IsBandSupported(15)", [&] { return c2k.IsBandSupported(15); }, 1, 0},
        {"IsBandSupported(1)", [&] { return c2k.IsBandSupported(1); }, 0, 1},
        {"IsRxDiversityBandSupported(0)", [&] { return c2k.IsRxDiversityBandSupported(0); }, 1, 0},
        {"IsRxDiversityBandSupported(1)", [&] { return c2k.IsRxDiversityBandSupported(1); }, 0, 1},
        {"IsRxDiversitySupported", [&] { return c2k.IsRxDiversitySupported(); }, 1, 1},
        {"IsDpdProfileSupported", [&] { return c2k.IsDpdProfileSupported(); }, 1, 0},
        {"IsDpdProfileBandSupported(15)", [&] { return c2k.IsDpdProfileBandSupported(15); }, 1, 0},
        {"GetCapWord5", [&] { return c2k.GetCapWord5(); }, 9, 2},
        {"GetDiversityRxPathCount", [&] { return c2k.GetDiversityRxPathCount(); }, 9, 2},
        {"IsCapByte28Bit2", [&] { return c2k.IsCapByte28Bit2(); }, 1, 0},
        {"CheckCapability", [&] { return c2k.CheckCapability(); }, 1, 0},
    };
    for (const SAnswer& a : answers)
        EXPECT_EQ(a.ask(), a.fromV1Record) << a.accessor << " of the cached version-1 record";
    EXPECT_EQ(CountOf("QUIL_C2K_GetCapabilityStructVersion"), 0);
    EXPECT_EQ(CountOf("QUIL_MMC2K_GetCapabilityV1_r"), 0);

    CC2kCapability::Reset();
    for (const SAnswer& a : answers)
        EXPECT_EQ(a.ask(), a.fromOlderRecord) << a.accessor << " after the reset";
    EXPECT_EQ(CountOf("QUIL_C2K_GetCapabilityStructVersion"), 1);
    EXPECT_EQ(CountOf("QUIL_C2K_GetCapability_r"), 1);
}

// Without a record held there is no layout to keep: the library's current answer counts.
TEST_F(C2kCapabilityTest, LayoutBeforeAnyQueryIsTheLibrarys)
{
    ConnectC2k("");
    CC2kCapability c2k;
    EXPECT_TRUE(c2k.IsCapabilityV1());
    ConnectC2k("StructVersion = 0\n");
    EXPECT_FALSE(c2k.IsCapabilityV1());
    EXPECT_EQ(c2k.GetCapWord5(), 2u);
    EXPECT_EQ(CountOf("QUIL_C2K_GetCapabilityStructVersion"), 2);
    EXPECT_EQ(CountOf("QUIL_C2K_GetCapability_r"), 0);
}

TEST_F(C2kCapabilityTest, ConstructionEmptiesTheCache)
{
    ConnectC2k("");
    CC2kCapability first;
    EXPECT_EQ(first.GetRfId(), 5u);
    EXPECT_EQ(first.GetRfId(), 5u);
    EXPECT_EQ(CountOf("QUIL_MMC2K_GetCapabilityV1_r"), 1);
    CC2kCapability second;
    EXPECT_EQ(first.GetRfId(), 5u);
    EXPECT_EQ(CountOf("QUIL_MMC2K_GetCapabilityV1_r"), 2);
}

TEST_F(C2kCapabilityTest, CalibrationFlagPerChipType)
{
    struct SCase {
        const char* rfId;
        int type;
        int setCalls;
        int updateCalls;
    } cases[] = {
        {"3", 15, 1, 1},
        {"3", 31, 0, 1},
        {"3", 10, 0, 1},
        {"5", 31, 1, 0},
        {"5", 15, 0, 0},
    };
    for (const SCase& c : cases) {
        quilsim::Reset();
        ConnectC2k(std::string("StructVersion = 0\nRfId = ") + c.rfId + "\n");
        CC2kCapability c2k;
        EXPECT_EQ(c2k.SetCalibrationFlag(c.type), 0) << c.rfId << "/" << c.type;
        EXPECT_EQ(CountOf("QUIL_C2K_SetCalibrationFlag_r"), c.setCalls) << c.rfId << "/" << c.type;
        EXPECT_EQ(CountOf("QUIL_C2K_UpdateCalibrationFlag_r"), c.updateCalls) << c.rfId << "/" << c.type;
    }
    for (const char* fault : {"QUIL_C2K_SetCalibrationFlag_r=3", "QUIL_C2K_UpdateCalibrationFlag_r=3"}) {
        quilsim::Reset();
        ConnectC2k("StructVersion = 0\nRfId = 3\n");
        ASSERT_TRUE(quilsim::SetFaults(fault));
        EXPECT_EQ(CC2kCapability().SetCalibrationFlag(15), 3) << fault;
    }
}

TEST_F(C2kCapabilityTest, ReceiveHandlerRegistration)
{
    ConnectWith("[Modem0]\nRats = GSM, C2K, LTE\n");
    CC2kCapability c2k;
    c2k.SetHandlerMode(1);
    EXPECT_EQ(c2k.RegisterRxCallback(), 0);
    EXPECT_EQ(CountOf("QUIL_MMC2K_SetHandlerMode_r"), 1);
    ASSERT_TRUE(quilsim::SetFaults("QUIL_MMC2K_RegisterHandler_r=4"));
    EXPECT_EQ(c2k.RegisterRxCallback(), 3);
}

TEST_F(C2kCapabilityTest, TdscdmaAccessorsOfAWorldModeModem)
{
    ConnectWith(R"INI(
[Modem0]
Rats = GSM, TDSCDMA
[Functions]
Supported = *
Unsupported = JQD_CAL_apc_start_ex_r
[Capability.TDSCDMA]
OptionFlags = 0x110
BandFlags = 0x10
TpcFormatVersion = 3
UbinMode = true
PathLossV2 = false
TpcVersion = none
ChipId = 0x6571
RfChipId = 12
)INI");
    CTdscdmaCapability tds;
    EXPECT_EQ(tds.GetCapabilityStatus(), (SCapabilityQueryStatus{true, true, true}));
    // Index 0 is "any band": bit 4 alone counts.
    EXPECT_TRUE(tds.IsBandSupported(0));
    EXPECT_FALSE(tds.IsBandSupported(1));
    EXPECT_FALSE(tds.IsBandSupported(5));
    EXPECT_FALSE(tds.IsListModeSupported());
    EXPECT_TRUE(tds.IsOptionBit8Set());
    EXPECT_FALSE(tds.IsRxPathLossV3Supported());
    EXPECT_EQ(tds.GetTpcFormat(), 2);
    EXPECT_TRUE(tds.IsUbinModeNeeded());
    EXPECT_FALSE(tds.IsRxPathLossV2Supported());
    EXPECT_EQ(tds.GetTpcVersion(), 0);
    EXPECT_TRUE(tds.IsAgcExSupported());
    EXPECT_FALSE(tds.IsApcStartExSupported());
    EXPECT_EQ(tds.GetChipId(), 0x6571);
    EXPECT_EQ(tds.GetRfId(), 12);
    EXPECT_EQ(tds.GetChipIdStatus(), (SCapabilityQueryStatus{true, true, true}));
    for (const quilsim::JournalEntry& entry : quilsim::Journal()) {
        if (entry.function != "QUIL_C2K_GetCapabilityStructVersion") {
            EXPECT_EQ(entry.timeoutMs, 10000) << entry.function;
        }
    }
}

TEST_F(C2kCapabilityTest, FailedChipIdQueryAnswersZero)
{
    ConnectWith("[Modem0]\nRats = TDSCDMA\n");
    ASSERT_TRUE(quilsim::SetFaults("JQD_CAL_get_chipid_r=3"));
    CTdscdmaCapability tds;
    EXPECT_FALSE(tds.QueryChipId());
    EXPECT_EQ(tds.GetChipId(), 0);
    EXPECT_EQ(tds.GetRfId(), 0);
    EXPECT_EQ(tds.GetChipIdStatus(), (SCapabilityQueryStatus{true, true, false}));
}

}  // namespace
