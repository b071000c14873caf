// The cache frame: each record is read once per connection until its cache is reset, failed
// reads answer false or 0 with the status telling why, the disconnect's reset empties every
// cache except the C2K (and multi-RAT) one, and many threads share one read.
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "capability/CC2kCapability.h"
#include "connection/CConnectionCtrl.h"
#include "capability/CGsmCapability.h"
#include "capability/CLteCapability.h"
#include "capability/CMmrfCapability.h"
#include "capability/CNrCapability.h"
#include "capability/CTdscdmaCapability.h"
#include "capability/CWcdmaCapability.h"
#include "testsupport/CConnectedTest.h"
#include "QuilSimControl.h"

namespace {

class CapabilityCacheTest : public CConnectedTest {};

// A target with every RAT, so each cache has something to read.
const char kEveryRatProfile[] = R"INI(
[Modem0]
Rats = GSM, WCDMA, TDSCDMA, C2K, LTE, NR
[Capability.LTE]
BandInfoVersion = 0
)INI";

struct SCacheCase {
    const char* cache;
    const char* function;  // the read that must happen once
    std::function<void()> ask;
    std::function<void()> reset;
};

std::vector<SCacheCase> CacheCases()
{
    return {
        {"GSM", "QUIL_Rf_QueryMSCapabilityEx3_r",
         [] {
             CGsmCapability gsm;
             gsm.IsV5Supported();
             gsm.IsAfcCalSupported();
             bool bands[5];
             gsm.GetSupportBands(bands);
         },
         &CGsmCapability::Reset},
        {"GSM RF id", "QUIL_Rf_GetRFID_r", [] { CGsmCapability().GetRfId(); }, &CGsmCapability::Reset},
        {"GSM APC format", "QUIL_Rf_QueryApcPackedFormat_r", [] { CGsmCapability().IsApcPackedFormatSupported(); },
         &CGsmCapability::Reset},
        {"WCDMA", "QUIL_3Grf_QueryCapability_r",
         [] {
             CWcdmaCapability wcdma;
             wcdma.IsBandSupported(1);
             wcdma.IsAfcSupported();
         },
         &CWcdmaCapability::Reset},
        {"WCDMA extension", "QUIL_3Grf_QueryCapabilityEx_r", [] { CWcdmaCapability().IsListModeSupported(); },
         &CWcdmaCapability::Reset},
        {"WCDMA RF id", "QUIL_3Grf_GetRFID_r", [] { CWcdmaCapability().GetRfId(); }, &CWcdmaCapability::Reset},
        {"multi-RAT", "QUIL_MMRf_GetRfCapability_r",
         [] {
             CMmrfCapability mmrf;
             mmrf.GetWorldModeRatMask();
             mmrf.IsTasSupported();
         },
         &CMmrfCapability::Reset},
        {"LTE", "QUIL_ERf_GetRfCapability_r",
         [] {
             CLteCapability lte;
             lte.GetRfId();
             bool bands[64];
             lte.GetSupportBands(bands);
         },
         &CLteCapability::Reset},
        {"NR", "QUIL_NRf_GetRfCapability_r", [] { CNrCapability().GetDpdVersion(); }, &CNrCapability::Reset},
        {"TD-SCDMA", "JQD_CAL_get_capability_r",
         [] {
             CTdscdmaCapability tds;
             tds.IsBandSupported(1);
             tds.IsListModeSupported();
         },
         &CTdscdmaCapability::Reset},
        {"TD-SCDMA chip", "JQD_CAL_get_chipid_r", [] { CTdscdmaCapability().GetChipId(); },
         &CTdscdmaCapability::Reset},
        {"C2K", "QUIL_MMC2K_GetCapabilityV1_r",
         [] {
             static CC2kCapability c2k;  // constructing one empties the cache: keep one object
             c2k.GetRfId();
             c2k.IsBandSupported(0);
         },
         &CC2kCapability::Reset},
    };
}

TEST_F(CapabilityCacheTest, EachRecordIsReadOnceUntilItsCacheIsReset)
{
    ConnectWith(kEveryRatProfile);
    for (const SCacheCase& c : CacheCases()) {
        c.reset();
        quilsim::ClearJournal();
        c.ask();
        c.ask();
        EXPECT_EQ(CountOf(c.function), 1) << c.cache;
        c.reset();
        c.ask();
        EXPECT_EQ(CountOf(c.function), 2) << c.cache << ": after the reset the target is asked again";
    }
}

TEST_F(CapabilityCacheTest, DisconnectResetEmptiesAllButC2kAndMultiRat)
{
    ConnectWith(kEveryRatProfile);
    CC2kCapability c2k;
    const auto cases = CacheCases();
    for (const SCacheCase& c : cases)
        c.ask();
    c2k.GetRfId();

    CConnectionCtrl::ResetCapabilityCaches();
    for (const SCacheCase& c : cases)
        c.ask();
    c2k.GetRfId();

    for (const SCacheCase& c : cases) {
        const bool kept = std::string(c.cache) == "C2K" || std::string(c.cache) == "multi-RAT";
        EXPECT_EQ(CountOf(c.function), kept ? 1 : 2) << c.cache;
    }
}

TEST_F(CapabilityCacheTest, FailedReadsAnswerFalseAndTheStatusSaysWhy)
{
    ConnectWith(kEveryRatProfile);
    ASSERT_TRUE(quilsim::SetFaults("QUIL_Rf_QueryMSCapabilityEx2_r=3,QUIL_3Grf_QueryCapability_r=3,"
                                   "QUIL_ERf_GetRfCapability_r=5,JQD_CAL_get_capability_r=3,"
                                   "QUIL_MMC2K_GetCapabilityV1_r=3,QUIL_Rf_GetRFID_r=3"));
    CGsmCapability gsm;
    // The Ex3 read succeeds, the Ex2 read fails: the query fails as a whole.
    EXPECT_FALSE(gsm.QueryMsCapability());
    EXPECT_EQ(gsm.GetMsCapabilityStatus(), (SCapabilityQueryStatus{true, true, false}));
    bool bands[5] = {true, true, true, true, true};
    gsm.GetSupportBands(bands);
    for (bool band : bands)
        EXPECT_FALSE(band);
    EXPECT_FALSE(gsm.IsEpskSupported());
    EXPECT_EQ(gsm.GetRfId(), 0u);
    EXPECT_EQ(gsm.GetRfIdStatus(), (SCapabilityQueryStatus{true, true, false}));
    // A failed read is not retried until the next reset.
    gsm.IsTadcSupported();
    EXPECT_EQ(CountOf("QUIL_Rf_QueryMSCapabilityEx2_r"), 1);

    CWcdmaCapability wcdma;
    EXPECT_FALSE(wcdma.IsBandSupported(1));
    EXPECT_EQ(wcdma.GetCapabilityStatus(), (SCapabilityQueryStatus{true, true, false}));
    EXPECT_EQ(CountOf("QUIL_3Grf_QueryCapabilityEx_r"), 0);

    CLteCapability lte;
    bool lteBands[64];
    EXPECT_FALSE(lte.GetSupportBands(lteBands));
    for (bool band : lteBands)
        EXPECT_FALSE(band);
    EXPECT_EQ(lte.GetRfId(), 0u);
    EXPECT_EQ(lte.GetCapabilityStatus(), (SCapabilityQueryStatus{true, true, false}));
    EXPECT_FALSE(lte.GetBandInfoStatus().ok);

    CTdscdmaCapability tds;
    EXPECT_FALSE(tds.QueryCapability());
    EXPECT_FALSE(tds.IsBandSupported(0));
    EXPECT_EQ(tds.GetCapabilityStatus(), (SCapabilityQueryStatus{true, true, false}));

    CC2kCapability c2k;
    EXPECT_EQ(c2k.GetRfId(), 0u);
    EXPECT_FALSE(c2k.IsBandSupported(0));
    EXPECT_FALSE(c2k.CheckCapability());
    EXPECT_EQ(c2k.GetCapabilityStatus(), (SCapabilityQueryStatus{true, true, false}));
}

TEST_F(CapabilityCacheTest, FunctionsTheTargetLacksAreNotSupportedNotFailed)
{
    ConnectWith(R"INI(
[Modem0]
Rats = GSM, WCDMA
[Functions]
Supported = *
Unsupported = QUIL_Rf_QueryMSCapabilityEx3_r, QUIL_MMRf_GetRfCapability_r, QUIL_3Grf_GetRFID_r
Unsupported = QUIL_ERf_GetRfCapability_r
)INI");
    CGsmCapability gsm;
    // Without Ex3 the Ex2 record answers, and FHC and NSFT come from its word.
    EXPECT_TRUE(gsm.QueryMsCapability());
    EXPECT_EQ(gsm.GetMsCapabilityStatus(), (SCapabilityQueryStatus{true, true, true}));
    EXPECT_FALSE(gsm.IsEx3Available());
    EXPECT_FALSE(gsm.IsV5Supported());
    EXPECT_TRUE(gsm.IsFhcSupported());
    EXPECT_TRUE(gsm.IsNsftSupported());
    EXPECT_EQ(CountOf("QUIL_Rf_QueryMSCapabilityEx3_r"), 0);

    CMmrfCapability mmrf;
    EXPECT_TRUE(mmrf.QueryCapability());
    EXPECT_EQ(mmrf.GetCapabilityStatus(), (SCapabilityQueryStatus{true, false, false}));
    EXPECT_EQ(mmrf.GetWorldModeRatMask(), 0u);

    CLteCapability lte;
    EXPECT_EQ(lte.GetCapabilityStatus(), (SCapabilityQueryStatus{true, false, false}));
    // Without a capability there is no band table: band numbers map straight to indexes.
    EXPECT_EQ(lte.GetBandIndex(7), 6);
    EXPECT_EQ(lte.GetBandByIndex(6), 7);

    // The WCDMA RF id is probed again on every question while the target lacks the call.
    CWcdmaCapability wcdma;
    EXPECT_EQ(wcdma.GetRfId(), 0u);
    EXPECT_EQ(wcdma.GetRfId(), 0u);
    EXPECT_EQ(wcdma.GetRfIdStatus(), (SCapabilityQueryStatus{false, false, false}));
    EXPECT_EQ(CountOf("QuilCore_IsFunctionSupported", "name=QUIL_3Grf_GetRFID_r"), 3);
    EXPECT_EQ(CountOf("QUIL_3Grf_GetRFID_r"), 0);

    // NR needs the NR bit of the world-mode mask: nothing is read without it.
    CNrCapability nr;
    EXPECT_TRUE(nr.QueryCapability());
    EXPECT_EQ(nr.GetCapabilityStatus(), (SCapabilityQueryStatus{true, false, false}));
    EXPECT_EQ(CountOf("QUIL_NRf_GetRfCapability_r"), 0);
    EXPECT_EQ(nr.GetRxGainInfoV7Status(), SCapabilityQueryStatus{});
}

// A multi-RAT capability call that answers "not supported" reads as a target without the
// record, like the probe's answer; the RF queries of a RAT the modem lacks are not supported
// by the probe either. Other failures stay failures.
TEST_F(CapabilityCacheTest, NotSupportedAnswersReadAsNoRecord)
{
    ConnectWith("[Modem0]\nRats =\n");
    InjectFaults("QUIL_MMRf_GetRfCapability_r=4");
    CMmrfCapability mmrf;
    EXPECT_FALSE(mmrf.QueryCapability());
    EXPECT_EQ(mmrf.GetCapabilityStatus(), (SCapabilityQueryStatus{true, false, false}));
    CLteCapability lte;
    EXPECT_EQ(lte.GetCapabilityStatus(), (SCapabilityQueryStatus{true, false, false}));
    EXPECT_EQ(CountOf("QUIL_ERf_GetRfCapability_r"), 0);

    ConnectWith("[Modem0]\nRats =\n");
    InjectFaults("QUIL_MMRf_GetRfCapability_r=5");
    CMmrfCapability::Reset();
    EXPECT_EQ(CMmrfCapability().GetCapabilityStatus(), (SCapabilityQueryStatus{true, true, false}));
}

TEST_F(CapabilityCacheTest, TargetWithoutTdscdmaOptionCallsNoTdscdmaFunction)
{
    Connect();
    CTdscdmaCapability tds;
    EXPECT_TRUE(tds.QueryCapability());
    EXPECT_EQ(tds.GetCapabilityStatus(), (SCapabilityQueryStatus{true, false, false}));
    for (int index = 0; index < 6; ++index)
        EXPECT_FALSE(tds.IsBandSupported(index)) << index;
    EXPECT_FALSE(tds.IsListModeSupported());
    EXPECT_EQ(tds.GetTpcVersion(), 0);
    EXPECT_EQ(tds.GetChipId(), 0);
    EXPECT_EQ(tds.GetRfId(), 0);
    for (const quilsim::JournalEntry& entry : quilsim::Journal()) {
        EXPECT_NE(entry.function.rfind("JQD_", 0), 0u) << entry.function;
    }
}

TEST_F(CapabilityCacheTest, TdscdmaResetForgetsOptionBandFlagsAndProbeAnswers)
{
    ConnectWith(R"INI(
[Modem0]
Rats = GSM, TDSCDMA
[Capability.TDSCDMA]
OptionFlags = 0x330
BandFlags = 0x3F
)INI");
    CTdscdmaCapability tds;
    ASSERT_TRUE(tds.IsListModeSupported());
    ASSERT_TRUE(tds.IsBandSupported(4));
    ASSERT_TRUE(tds.IsAgcExSupported());
    ASSERT_TRUE(tds.IsApcStartExSupported());
    ASSERT_EQ(tds.GetTpcFormat(), 1);

    // Straight after the reset the accessors that read without querying know nothing.
    CTdscdmaCapability::Reset();
    EXPECT_FALSE(tds.IsAgcExSupported());
    EXPECT_FALSE(tds.IsApcStartExSupported());
    EXPECT_EQ(tds.GetTpcFormat(), 0);

    // A later target without TD-SCDMA must not see the previous target's flags.
    quilsim::Reset();
    ConnectWith(R"INI(
[Modem0]
Rats = GSM
)INI");
    EXPECT_FALSE(tds.IsListModeSupported());
    EXPECT_FALSE(tds.IsOptionBit8Set());
    EXPECT_FALSE(tds.IsRxPathLossV3Supported());
    EXPECT_FALSE(tds.IsBandSupported(0));
    EXPECT_FALSE(tds.IsAgcExSupported());
    EXPECT_EQ(tds.GetCapabilityStatus(), (SCapabilityQueryStatus{true, false, false}));
}

TEST_F(CapabilityCacheTest, ThreadsShareOneRead)
{
    ConnectWith(kEveryRatProfile);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    std::atomic<int> v5{0};
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            ++ready;
            while (ready.load() < 8) {
            }
            CGsmCapability gsm;
            CLteCapability lte;
            CTdscdmaCapability tds;
            if (gsm.IsV5Supported())
                ++v5;
            lte.GetBandIndex(3);
            tds.GetRfId();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(v5.load(), 8);
    EXPECT_EQ(CountOf("QUIL_Rf_QueryMSCapabilityEx3_r"), 1);
    EXPECT_EQ(CountOf("QUIL_ERf_GetRfCapability_r"), 1);
    EXPECT_EQ(CountOf("JQD_CAL_get_chipid_r"), 1);
}

TEST_F(CapabilityCacheTest, QueriesUseTheirTimeOut)
{
    ConnectWith(kEveryRatProfile);
    CGsmCapability gsm;
    gsm.GetMsCapabilityStatus();
    gsm.GetSetBBTxCfgVersion();
    CC2kCapability().GetRfId();
    for (const quilsim::JournalEntry& entry : quilsim::Journal()) {
        if (entry.function == "QuilCore_IsFunctionSupported" && entry.detail.find("SetBBTxCfg") != std::string::npos) {
            EXPECT_EQ(entry.timeoutMs, 5000) << entry.detail;
        } else if (entry.function != "QUIL_C2K_GetCapabilityStructVersion") {
            EXPECT_EQ(entry.timeoutMs, 10000) << entry.function;
        }
    }
    // A V5 target's MS status also reads its TX capability.
    EXPECT_EQ(CountOf("QUIL_Rf_QueryTxCapability_r"), 1);
}

TEST_F(CapabilityCacheTest, SetBBTxCfgVersionTakesTheFirstSupportedGeneration)
{
    struct SCase {
        const char* supported;
        int expected;
    } cases[] = {
        {"QUIL_Rf_SetBBTxCfg2, QUIL_Rf_SetBBTxCfg3, QUIL_Rf_SetBBTxCfg6", 2},
        {"QUIL_Rf_SetBBTxCfg2, QUIL_Rf_SetBBTxCfg6", 1},
        {"QUIL_Rf_SetBBTxCfg6, QUIL_Rf_SetBBTxCfg4", 3},
        {"QUIL_Rf_SetBBTxCfg6", 5},
        {"QUIL_Rf_GetRFID_r", 0},
    };
    for (const SCase& c : cases) {
        quilsim::Reset();
        ConnectWith(std::string("[Functions]\nSupported = ") + c.supported + "\n");
        EXPECT_EQ(CGsmCapability().GetSetBBTxCfgVersion(), c.expected) << c.supported;
    }
}

}  // namespace
