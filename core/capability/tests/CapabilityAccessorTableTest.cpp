// What the accessors answer for two targets: the built-in default (a current GSM/WCDMA/LTE
// modem) and an older generation (no third-generation GSM record, no multi-RAT capability, no
// WCDMA extension, LTE without band table).
#include <functional>
#include <string>
#include <vector>

#include "capability/CC2kCapability.h"
#include "capability/CGsmCapability.h"
#include "capability/CLteCapability.h"
#include "capability/CMmrfCapability.h"
#include "capability/CNrCapability.h"
#include "capability/CTdscdmaCapability.h"
#include "capability/CWcdmaCapability.h"
#include "testsupport/CConnectedTest.h"

namespace {

const char kOlderProfile[] = R"INI(
[Modem0]
Rats = GSM, WCDMA, LTE
[Functions]
Supported = *
Unsupported = QUIL_Rf_QueryMSCapabilityEx3_r, QUIL_MMRf_GetRfCapability_r
[Capability.GSM]
RfId = 0x1000000C
Bands = GSM900, DCS1800
Features = EPSK, InterslotRamp, Tadc, TadcEx, OpenLoopTxpc, FHC
[Capability.WCDMA]
RfId = 11
Bands = 1, 8
RxDiversityBands = none
Features = Crystal, TpcBit1
[Capability.LTE]
BandInfoVersion = 0
Bands = 1, 3, 40
Features = Offset132
EtVersion = 2
DpdVersion = 3
PaBias = none
)INI";

struct SRow {
    const char* accessor;
    std::function<long long()> answer;
    long long defaultProfile;
    long long olderProfile;
};

long long GsmBands(bool v5)
{
    bool bands[CGsmCapability::kBandCount] = {true, false, false, false, false};
    if (v5)
        CGsmCapability().GetSupportBandsV5(bands);
    else
        CGsmCapability().GetSupportBands(bands);
    long long mask = 0;
    for (int i = 0; i < CGsmCapability::kBandCount; ++i)
        mask |= bands[i] ? (1LL << i) : 0;
    return mask;
}

std::vector<SRow> Rows()
{
    const CGsmCapability gsm;
    const CWcdmaCapability wcdma;
    const CMmrfCapability mmrf;
    const CLteCapability lte;
    return {
        // GSM
        {"GSM IsEx3Available", [=] { gsm.GetMsCapabilityStatus(); return gsm.IsEx3Available(); }, 1, 0},
        {"GSM IsCrystalSupported", [=] { return gsm.IsCrystalSupported(); }, 1, 0},
        {"GSM IsV5Supported", [=] { return gsm.IsV5Supported(); }, 1, 0},
        {"GSM IsFhcSupported", [=] { return gsm.IsFhcSupported(); }, 1, 1},
        {"GSM IsNsftSupported", [=] { return gsm.IsNsftSupported(); }, 1, 0},
        {"GSM IsAfcCalSupported", [=] { return gsm.IsAfcCalSupported(); }, 1, 0},
        {"GSM IsPathLossCalSupported", [=] { return gsm.IsPathLossCalSupported(); }, 1, 0},
        {"GSM IsRxPathLossV3Supported", [=] { return gsm.IsRxPathLossV3Supported(); }, 0, 0},
        {"GSM IsTxPclVersion1", [=] { return gsm.IsTxPclVersion1(); }, 1, 0},
        {"GSM IsTxFbDacCalSupported", [=] { return gsm.IsTxFbDacCalSupported(); }, 0, 0},
        {"GSM IsWCoefficientSupported", [=] { return gsm.IsWCoefficientSupported(); }, 1, 0},
        {"GSM IsApcExtensionSupported", [=] { return gsm.IsApcExtensionSupported(); }, 1, 0},
        {"GSM IsApcVersion1", [=] { return gsm.IsApcVersion1(); }, 1, 0},
        {"GSM IsGainRfSupported", [=] { return gsm.IsGainRfSupported(); }, 1, 0},
        {"GSM IsListModeSupported", [=] { return gsm.IsListModeSupported(); }, 1, 0},
        {"GSM GetWorldModeId", [=] { return gsm.GetWorldModeId(); }, 0x39, 0},
        {"GSM IsRxPathLossL1Supported", [=] { return gsm.IsRxPathLossL1Supported(); }, 1, 0},
        {"GSM IsTxCalByTargetCommand", [=] { return gsm.IsTxCalByTargetCommand(); }, 1, 0},
        {"GSM IsEpskSupported", [=] { return gsm.IsEpskSupported(); }, 1, 1},
        {"GSM IsTadcExSupported", [=] { return gsm.IsTadcExSupported(); }, 0, 1},
        {"GSM IsOpenLoopTxpcSupported", [=] { return gsm.IsOpenLoopTxpcSupported(); }, 0, 1},
        {"GSM IsCrystalCapDataSupported", [=] { return gsm.IsCrystalCapDataSupported(); }, 1, 0},
        {"GSM GetSupportBands", [] { return GsmBands(false); }, 0x1E, 0x0C},
        // A V5 band word clears GSM400; without one the array is left as it was.
        {"GSM GetSupportBandsV5", [] { return GsmBands(true); }, 0x1E, 0x01},
        {"GSM GetRfId", [=] { return gsm.GetRfId(); }, 0x10000010, 0x1000000C},
        {"GSM IsApcPackedFormatSupported", [=] { return gsm.IsApcPackedFormatSupported(); }, 1, 0},
        // WCDMA
        {"WCDMA IsBandSupported(1)", [=] { return wcdma.IsBandSupported(1); }, 1, 1},
        {"WCDMA IsBandSupported(2)", [=] { return wcdma.IsBandSupported(2); }, 1, 0},
        {"WCDMA IsBandSupported(20)", [=] { return wcdma.IsBandSupported(20); }, 0, 0},
        {"WCDMA IsRxDBandSupported(5)", [=] { return wcdma.IsRxDBandSupported(5); }, 1, 0},
        {"WCDMA IsRxDiversitySupported", [=] { return wcdma.IsRxDiversitySupported(); }, 1, 0},
        {"WCDMA IsCrystalSupported", [=] { return wcdma.IsCrystalSupported(); }, 1, 1},
        {"WCDMA IsCapWord5Bit1", [=] { return wcdma.IsCapWord5Bit1(); }, 0, 1},
        {"WCDMA IsPaDriftSupported", [=] { return wcdma.IsPaDriftSupported(); }, 1, 0},
        {"WCDMA GetPaDriftBandMask", [=] { return wcdma.GetPaDriftBandMask(); }, 1, 1},
        {"WCDMA IsHsdpaNsftSupported", [=] { return wcdma.IsHsdpaNsftSupported(); }, 1, 0},
        {"WCDMA IsAfcSupported", [=] { return wcdma.IsAfcSupported(); }, 1, 0},
        {"WCDMA IsListModeSupported", [=] { return wcdma.IsListModeSupported(); }, 1, 0},
        {"WCDMA IsRxPathLossL1Supported", [=] { return wcdma.IsRxPathLossL1Supported(); }, 1, 0},
        {"WCDMA IsRxPathLossVersion3", [=] { return wcdma.IsRxPathLossVersion3(); }, 1, 0},
        {"WCDMA IsDpdVersion2", [=] { return wcdma.IsDpdVersion2(); }, 1, 0},
        {"WCDMA GetRfId", [=] { return wcdma.GetRfId(); }, 0x1B, 11},
        // Multi-RAT
        {"MMRF GetWorldModeRatMask", [=] { return mmrf.GetWorldModeRatMask(); }, 0x39, 0},
        {"MMRF IsSelfCalSupportedForRat(3)", [=] { return mmrf.IsSelfCalSupportedForRat(3); }, 1, 0},
        {"MMRF IsSelfCalSupportedForRat(2)", [=] { return mmrf.IsSelfCalSupportedForRat(2); }, 0, 0},
        {"MMRF IsSelfCalV2Supported", [=] { return mmrf.IsSelfCalV2Supported(); }, 1, 0},
        {"MMRF GetTadcVersion", [=] { return mmrf.GetTadcVersion(); }, 2, 0},
        {"MMRF IsMmrfAfcSupported", [=] { return mmrf.IsMmrfAfcSupported(); }, 1, 0},
        {"MMRF GetAfcCapVersion", [=] { return mmrf.GetAfcCapVersion(); }, 2, 0},
        {"MMRF GetGpsCoClockVersion", [=] { return mmrf.GetGpsCoClockVersion(); }, 3, 0},
        {"MMRF IsCapOffset124Set", [=] { return mmrf.IsCapOffset124Set(); }, 1, 0},
        {"MMRF IsCapOffset128Set", [=] { return mmrf.IsCapOffset128Set(); }, 0, 0},
        {"MMRF IsTasSupported", [=] { return mmrf.IsTasSupported(); }, 1, 0},
        // LTE
        {"LTE GetRfId", [=] { return lte.GetRfId(); }, 0x6190, 0x6190},
        {"LTE GetCapabilityVersion", [=] { return lte.GetCapabilityVersion(); }, 4, 0},
        {"LTE IsCaSupported", [=] { return lte.IsCaSupported(); }, 0, 0},
        {"LTE IsGpsCoClockSupported", [=] { return lte.IsGpsCoClockSupported(); }, 1, 0},
        {"LTE IsCapOffset68Set", [=] { return lte.IsCapOffset68Set(); }, 1, 0},
        {"LTE IsCapOffset132Set", [=] { return lte.IsCapOffset132Set(); }, 0, 1},
        // Offset 132 is the filter-mode flag word, 136 the HRM one.
        {"LTE IsFilterModeSupported", [=] { return lte.IsFilterModeSupported(); }, 0, 1},
        {"LTE IsHrmModeSupported", [=] { return lte.IsHrmModeSupported(); }, 0, 0},
        {"LTE IsEtVersion2", [=] { return lte.IsEtVersion2(); }, 0, 1},
        {"LTE GetDpdVersion", [=] { return lte.GetDpdVersion(); }, 0, 3},
        {"LTE IsPaBiasSupported(0)", [=] { return lte.IsPaBiasSupported(0); }, 1, 0},
        {"LTE IsPaBiasSupported(1)", [=] { return lte.IsPaBiasSupported(1); }, 1, 0},
        {"LTE IsPaBiasSupported(2)", [=] { return lte.IsPaBiasSupported(2); }, 0, 0},
        {"LTE GetBandIndex(7)", [=] { return lte.GetBandIndex(7); }, 2, 6},
        {"LTE GetBandIndex(5)", [=] { return lte.GetBandIndex(5); }, 255, 4},
        {"LTE GetBandByIndex(2)", [=] { return lte.GetBandByIndex(2); }, 7, 3},
        // RATs these modems lack
        {"NR GetRfId", [] { return CNrCapability().GetRfId(); }, 0, 0},
        {"TD-SCDMA GetChipId", [] { return CTdscdmaCapability().GetChipId(); }, 0, 0},
        {"C2K IsCapabilityV1", [] { return CC2kCapability().IsCapabilityV1(); }, 0, 0},
        {"C2K GetCapWord5", [] { return CC2kCapability().GetCapWord5(); }, 2, 2},
        {"C2K GetRfId", [] { return CC2kCapability().GetRfId(); }, 0, 0},
    };
}

class CapabilityAccessorTableTest : public CConnectedTest {};

TEST_F(CapabilityAccessorTableTest, DefaultTarget)
{
    Connect();
    for (const SRow& row : Rows())
        EXPECT_EQ(row.answer(), row.defaultProfile) << row.accessor;
}

TEST_F(CapabilityAccessorTableTest, OlderTarget)
{
    ConnectWith(kOlderProfile);
    for (const SRow& row : Rows())
        EXPECT_EQ(row.answer(), row.olderProfile) << row.accessor;
}

// The W-coefficient field's version 1 says the target has no W-coefficient item; every other
// version of a valid, supported field has one.
TEST_F(CapabilityAccessorTableTest, WCoefficientItemIsAbsentOnlyAtVersionOne)
{
    for (const auto& [version, supported] : {std::pair{0, true}, {1, false}, {2, true}, {3, true}, {0x3FFF, true}}) {
        ConnectWith("[Capability.GSM]\nFeatures = WCoefficient\nWCoefficientVersion = "
                    + std::to_string(version) + "\n");
        EXPECT_EQ(CGsmCapability().IsWCoefficientSupported(), supported) << "version " << version;
        Disconnect();
        ResetCapabilityCaches();
    }
}

// The PA bias tuning word at offset 232 names the ET version it serves above bit 10, once its
// bits 0 and 4 are set; without the word no version is served. Versions up to the widest.
TEST_F(CapabilityAccessorTableTest, Offset232WordServesTheVersionAboveBitTen)
{
    for (const std::int64_t version : {0, 1, 2, 5, 0x3FFFFF}) {
        ConnectWith("[Capability.LTE]\nOffset232Version = " + std::to_string(version) + "\n");
        const CLteCapability lte;
        EXPECT_TRUE(lte.IsCapOffset232Version(static_cast<int>(version))) << version;
        EXPECT_FALSE(lte.IsCapOffset232Version(static_cast<int>(version + 1))) << version;
        Disconnect();
        ResetCapabilityCaches();
    }
    ConnectWith("[Capability.LTE]\nOffset232Version = none\n");
    EXPECT_FALSE(CLteCapability().IsCapOffset232Version(0));
}

}  // namespace
