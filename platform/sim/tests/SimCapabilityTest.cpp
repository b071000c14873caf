// The capability queries of the simulated target: records filled from the profile, refusals
// like a device (connection, lengths, requests, missing RATs and functions), faults.
#include <cstring>
#include <memory>

#include <QDir>
#include <QFile>

#include "QuilCore.h"
#include "QuilCoreCapability.h"
#include "QuilSimControl.h"
#include "SimFixture.h"
#include "testsupport/QuilTestPaths.h"

namespace {

class SimCapabilityTest : public CSimFixture {
protected:
    std::string LastDetail(const std::string& function) const
    {
        const auto entries = EntriesOf(function);
        return entries.empty() ? std::string() : entries.back().detail;
    }
};

const QUIL_CapabilityRequest kGsmRequest{2, 112};
const QUIL_CapabilityRequest kMmrfRequest{4, 184};
const QUIL_CapabilityRequest kLteRequest{56, 208};

TEST_F(SimCapabilityTest, DefaultProfileDescribesAGsmWcdmaLteModem)
{
    QuilContext ctx = Connect();

    QUIL_GsmMsCapabilityEx3 ex3;
    ASSERT_EQ(QUIL_Rf_QueryMSCapabilityEx3_r(ctx, 10000, &kGsmRequest, sizeof(kGsmRequest), &ex3, sizeof(ex3)), 0);
    EXPECT_EQ(ex3.ex3Marker, 1u);
    EXPECT_EQ(ex3.v5 & 1, 1);
    // GSM (bit 0), WCDMA (bit 3) and both LTE bits (4, 5), as a valid word.
    EXPECT_EQ(ex3.worldModeId, 1 | (0x39 << 2));
    EXPECT_EQ(ex3.bandsV5, 1 | (0x0F << 2));

    QUIL_GsmMsCapabilityEx2 ex2;
    ASSERT_EQ(QUIL_Rf_QueryMSCapabilityEx2_r(ctx, 10000, &ex2, sizeof(ex2)), 0);
    EXPECT_EQ(ex2.bands, 0x1Eu);  // GSM850, GSM900, DCS1800, PCS1900
    EXPECT_TRUE(ex2.flags & (1u << 3));  // EPSK

    QUIL_WcdmaCapability wcdma;
    ASSERT_EQ(QUIL_3Grf_QueryCapability_r(ctx, 10000, &wcdma, sizeof(wcdma)), 0);
    EXPECT_EQ(wcdma.bandMask, 0x93u);  // bands 1, 2, 5, 8
    EXPECT_TRUE(wcdma.flags & 0x20000u);

    QUIL_MmrfCapability mmrf;
    ASSERT_EQ(QUIL_MMRf_GetRfCapability_r(ctx, 10000, &kMmrfRequest, sizeof(kMmrfRequest), &mmrf, sizeof(mmrf)), 0);
    EXPECT_EQ(mmrf.worldModeRats, 1u | (0x39u << 2));

    QUIL_LteCapability lte;
    ASSERT_EQ(QUIL_ERf_GetRfCapability_r(ctx, 10000, &kLteRequest, sizeof(kLteRequest), &lte, sizeof(lte)), 0);
    EXPECT_NE(lte.rfId, 0u);
    EXPECT_EQ(lte.bandInfoVersion, 1u | (4u << 2));
    EXPECT_EQ(lte.bands[0], (1u << 0) | (1u << 2) | (1u << 6) | (1u << 19));  // 1, 3, 7, 20
    EXPECT_EQ(lte.bands[1], (1u << 5) | (1u << 7) | (1u << 8));              // 38, 40, 41

    // The modem has neither NR nor TD-SCDMA nor C2K.
    QUIL_NrCapability nr;
    const QUIL_CapabilityRequest nrRequest{0, 48};
    EXPECT_EQ(QUIL_NRf_GetRfCapability_r(ctx, 10000, &nrRequest, sizeof(nrRequest), &nr, sizeof(nr)), 4);
    std::uint32_t option = 99;
    ASSERT_EQ(QUIL_Util_QueryTargetOptionInfo(ctx, 10000, &option), 0);
    EXPECT_EQ(option, 0u);
    int version = -1;
    ASSERT_EQ(QUIL_C2K_GetCapabilityStructVersion(ctx, &version), 0);
    EXPECT_EQ(version, 0);
    QUIL_C2kCapability c2k;
    EXPECT_EQ(QUIL_C2K_GetCapability_r(ctx, 10000, &c2k, sizeof(c2k)), 4);
    EXPECT_EQ(LastDetail("QUIL_C2K_GetCapability_r"), "md=0;rat=C2K:absent");
}

TEST_F(SimCapabilityTest, CallsAreCheckedLikeADevice)
{
    QUIL_GsmMsCapabilityEx3 ex3;
    EXPECT_EQ(QUIL_Rf_QueryMSCapabilityEx3_r(nullptr, 10000, &kGsmRequest, 8, &ex3, sizeof(ex3)), 3);
    QuilContext ctx = Connect();

    struct SCase {
        const char* what;
        QUIL_CapabilityRequest request;
        int requestLen;
        int recordLen;
        int timeoutMs;
        int expected;
    } cases[] = {
        {"good", {2, 112}, 8, 124, 10000, 0},
        {"short record", {2, 112}, 8, 123, 10000, 8},
        {"long record", {2, 112}, 8, 125, 10000, 2},
        {"other request version", {3, 112}, 8, 124, 10000, 2},
        {"other body length", {2, 100}, 8, 124, 10000, 2},
        {"request length", {2, 112}, 4, 124, 10000, 2},
        {"negative time-out", {2, 112}, 8, 124, -1, 2},
    };
    for (const SCase& c : cases) {
        std::memset(&ex3, 0xAB, sizeof(ex3));
        EXPECT_EQ(QUIL_Rf_QueryMSCapabilityEx3_r(ctx, c.timeoutMs, &c.request, c.requestLen, &ex3, c.recordLen),
                  c.expected)
            << c.what;
        if (c.expected != 0) {
            EXPECT_EQ(ex3.ex3Marker, 0xABABABABu) << c.what << ": a refused call leaves the buffer alone";
        }
    }
    std::uint32_t id = 0;
    EXPECT_EQ(QUIL_Rf_GetRFID_r(ctx, 10000, nullptr), 2);
    EXPECT_EQ(QUIL_Rf_GetRFID_r(ctx, 10000, &id), 0);
    EXPECT_EQ(id, 0x10000010u);
}

TEST_F(SimCapabilityTest, FunctionListAndModemRatsDecideSupport)
{
    UseProfile(R"INI(
[Target]
Modems = 2
[Modem0]
Rats = GSM, LTE
[Modem1]
ServiceType = 3
[Functions]
Supported = *
Unsupported = QUIL_Rf_GetRFID_r
)INI");
    QuilContext ctx = Connect();
    std::uint32_t id = 0;
    EXPECT_EQ(QUIL_Rf_GetRFID_r(ctx, 10000, &id), 4);
    EXPECT_EQ(LastDetail("QUIL_Rf_GetRFID_r"), "md=0;function=unsupported");
    EXPECT_EQ(QUIL_3Grf_GetRFID_r(ctx, 10000, &id), 4);
    EXPECT_EQ(LastDetail("QUIL_3Grf_GetRFID_r"), "md=0;rat=WCDMA:absent");

    // The C2K modem answers its own capability and no multi-RAT one.
    ASSERT_EQ(QuilConn_SwitchModem(ctx, 1), 0);
    QUIL_C2kCapabilityV1 v1;
    EXPECT_EQ(QUIL_MMC2K_GetCapabilityV1_r(ctx, 10000, &v1, sizeof(v1)), 0);
    EXPECT_EQ(v1.rfId, 5);
    EXPECT_EQ(v1.bandMask, (1u << 0) | (1u << 1) | (1u << 10));
    QUIL_MmrfCapability mmrf;
    EXPECT_EQ(QUIL_MMRf_GetRfCapability_r(ctx, 10000, &kMmrfRequest, 8, &mmrf, sizeof(mmrf)), 4);
    QUIL_GsmMsCapabilityEx2 ex2;
    EXPECT_EQ(QUIL_Rf_QueryMSCapabilityEx2_r(ctx, 10000, &ex2, sizeof(ex2)), 4);
}

TEST_F(SimCapabilityTest, ProfileKeysShapeTheRecords)
{
    UseProfile(R"INI(
[Modem0]
Rats = GSM, WCDMA, TDSCDMA, LTE, NR
[Capability.GSM]
RfId = 0x1000000A
Bands = GSM900, DCS1800
Features = NSFT, PathLoss, PathLossV3, TxPcl
TxPclVersion = 1
ApcVersion = 0
Ex3Bytes = 32: 01, 116: 01
[Capability.WCDMA]
Bands = 1, 19
Features = Extension, AFC, PathLossV5
RxPathLossVersion = none
DpdVersion = 3
ExtBands = 2, 32
[Capability.MMRF]
WorldModeRats = GSM, NR
Tadc = none
AfcVersion = 3
Features = Offset128
[Capability.NR]
RfId = 77
DpdVersion = none
)INI");
    QuilContext ctx = Connect();
    QUIL_GsmMsCapabilityEx3 ex3;
    ASSERT_EQ(QUIL_Rf_QueryMSCapabilityEx3_r(ctx, 10000, &kGsmRequest, 8, &ex3, sizeof(ex3)), 0);
    EXPECT_EQ(ex3.testFlags, 0x40);
    EXPECT_EQ(ex3.pathLossCal, 0x103);
    EXPECT_EQ(ex3.txPclCal, 3u | (1u << 9));
    EXPECT_EQ(ex3.apc, 0u);
    EXPECT_EQ(ex3.offset32, 1);
    EXPECT_EQ(ex3.offset116, 1);
    EXPECT_EQ(ex3.v5, 0);
    EXPECT_EQ(ex3.bandsV5, 0);
    std::uint32_t id = 0;
    ASSERT_EQ(QUIL_Rf_GetRFID_r(ctx, 10000, &id), 0);
    EXPECT_EQ(id, 0x1000000Au);
    QUIL_GsmTxCapability tx;
    EXPECT_EQ(QUIL_Rf_QueryTxCapability_r(ctx, 10000, &tx, sizeof(tx)), 4);  // not a V5 target
    EXPECT_EQ(QUIL_Rf_QueryApcPackedFormat_r(ctx, 10000), 4);

    QUIL_WcdmaCapabilityEx ext;
    const QUIL_CapabilityRequest wRequest{8, 88};
    ASSERT_EQ(QUIL_3Grf_QueryCapabilityEx_r(ctx, 10000, &wRequest, 8, &ext, sizeof(ext)), 0);
    EXPECT_EQ(ext.extBandMask, (1u << 1) | (1u << 31));
    EXPECT_EQ(ext.extBandValid, 1u);
    EXPECT_EQ(ext.rxPathLossForm, 0x198u);
    EXPECT_EQ(ext.rxPathLossVersion, 0u);
    EXPECT_EQ(ext.dpdVersion, 1u | (3u << 2));

    QUIL_MmrfCapability mmrf;
    ASSERT_EQ(QUIL_MMRf_GetRfCapability_r(ctx, 10000, &kMmrfRequest, 8, &mmrf, sizeof(mmrf)), 0);
    EXPECT_EQ(mmrf.worldModeRats, 1u | (0x41u << 2));
    EXPECT_EQ(mmrf.tadc, 0u);
    EXPECT_EQ(mmrf.afc, 1u | (3u << 2));
    EXPECT_EQ(mmrf.offset128, 1u);
    EXPECT_EQ(mmrf.tas, 0u);

    QUIL_NrCapability nr;
    const QUIL_CapabilityRequest nrRequest{12345, 48};  // the first word is not looked at
    ASSERT_EQ(QUIL_NRf_GetRfCapability_r(ctx, 10000, &nrRequest, 8, &nr, sizeof(nr)), 0);
    EXPECT_EQ(nr.rfId, 77u);
    EXPECT_EQ(nr.dpdVersion, 0u);
    EXPECT_EQ(nr.etVersion, 1u | (1u << 2));
}

// A capability value its reader cannot take refuses the profile when it is loaded, naming the
// section and key, and the handset before it stays: no query later fails on it with a bare code.
TEST_F(SimCapabilityTest, UnreadableProfileValueIsRefusedAtTheLoadAndNamesTheKey)
{
    UseProfile("[Capability.LTE]\nDpdVersion = 5\n");
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[Capability.GSM]\nBands = GSM900, GSM1900\n", "[Capability.GSM] Bands"},
        {"[Capability.LTE]\nBandInfoVersion = 1\n", "[Capability.LTE] BandInfoVersion"},
        {"[Capability.LTE]\nDpdVersion = 4x\n",
         "[Capability.LTE] DpdVersion expects 'none' or a whole number from 0 to 1073741823, not '4x'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(quilsim::LoadProfileText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    QuilContext ctx = Connect();
    QUIL_LteCapability lte;
    EXPECT_EQ(QUIL_ERf_GetRfCapability_r(ctx, 10000, &kLteRequest, 8, &lte, sizeof(lte)), 0);
    EXPECT_EQ(lte.dpdVersion, 1u | (5u << 2));  // a valid word of version 5
}

// Every example profile loads: each of its capability sections and keys is one the readers take.
TEST_F(SimCapabilityTest, EveryExampleProfileLoads)
{
    const QDir folder(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles"));
    const QStringList files = folder.entryList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        std::string error;
        EXPECT_TRUE(quilsim::LoadProfile(folder.filePath(file).toStdString(), &error)) << error;
    }
}

TEST_F(SimCapabilityTest, InjectedFaultsDecideBeforeTheTarget)
{
    ASSERT_TRUE(quilsim::SetFaults("QUIL_3Grf_GetRFID_r=5@2,JQD_CAL_get_chipid_r=7"));
    QuilContext ctx = Connect();
    std::uint32_t id = 0;
    EXPECT_EQ(QUIL_3Grf_GetRFID_r(ctx, 10000, &id), 0);
    id = 0;
    EXPECT_EQ(QUIL_3Grf_GetRFID_r(ctx, 10000, &id), 5);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(LastDetail("QUIL_3Grf_GetRFID_r"), "fault=injected");
    std::uint16_t chip = 0;
    std::uint16_t rf = 0;
    EXPECT_EQ(JQD_CAL_get_chipid_r(ctx, 10000, &chip, &rf), 7);
}

TEST_F(SimCapabilityTest, AReloadedProfileAnswersOnTheSameConnectionWhileTheModemsStayTheSame)
{
    UseProfile("[Capability.LTE]\nBands = 1\n");
    QuilContext ctx = Connect();
    ASSERT_TRUE(quilsim::ReloadProfileText("[Capability.LTE]\nBands = 3, 41\n"));
    QUIL_LteCapability lte;
    ASSERT_EQ(QUIL_ERf_GetRfCapability_r(ctx, 10000, &kLteRequest, sizeof(kLteRequest), &lte, sizeof(lte)), 0);
    EXPECT_EQ(lte.bands[0], 1u << 2);  // 3
    EXPECT_EQ(lte.bands[1], 1u << 8);  // 41
    // Two modems make another handset: the connection is gone.
    ASSERT_TRUE(quilsim::ReloadProfileText("[Target]\nModems = 2\n"));
    EXPECT_EQ(QUIL_ERf_GetRfCapability_r(ctx, 10000, &kLteRequest, sizeof(kLteRequest), &lte, sizeof(lte)),
              QUIL_CORE_NOT_CONNECTED);
}

TEST_F(SimCapabilityTest, LteBandInformationFollowsTheReportedVersion)
{
    UseProfile(R"INI(
[Capability.LTE]
Bands = 1, 3, 7
BandInfoVersion = 2
PrimaryRoutes = 1:10, 1:11, 3:30
SecondaryRoutes = 3:31
TxCaRoutes = 3:300:5:2
)INI");
    QuilContext ctx = Connect();
    auto v2 = std::make_unique<QUIL_LteBandInfoV2>();
    ASSERT_EQ(QUIL_ERf_GetBandInfoV2_r(ctx, 10000, v2.get(), sizeof(*v2)), 0);
    EXPECT_EQ(v2->bands[0], 1);
    EXPECT_EQ(v2->bands[2], 7);
    EXPECT_EQ(v2->primaryHeaders[0].band, 1);
    EXPECT_EQ(v2->primaryHeaders[0].pathCount, 2);
    EXPECT_EQ(v2->primaryHeaders[0].pathIds[1], 11);
    EXPECT_EQ(v2->primaryHeaders[1].band, 3);
    EXPECT_EQ(v2->secondaryHeaders[1].pathCount, 1);
    EXPECT_EQ(v2->secondaryHeaders[1].pathIds[0], 31);
    EXPECT_EQ(v2->primaryHeaders[2].pathCount, 0);  // band 7 has no routes: no group
    EXPECT_EQ(v2->txRoutes[0].band, 3);
    EXPECT_EQ(v2->txRoutes[0].routeIndex, 300);
    EXPECT_EQ(v2->txRoutes[0].kindMask, 5);
    EXPECT_EQ(v2->txRoutes[0].caIndexPlus1, 2);
    EXPECT_EQ(v2->txRoutes[1].band, 0);

    auto v4 = std::make_unique<QUIL_LteBandInfoV4>();
    EXPECT_EQ(QUIL_ERf_GetBandInfoV4_r(ctx, 10000, v4.get(), sizeof(*v4)), 4);
    EXPECT_EQ(LastDetail("QUIL_ERf_GetBandInfoV4_r"), "md=0;bandinfo=2");
    auto ca = std::make_unique<QUIL_LteCaBandInfo>();
    EXPECT_EQ(QUIL_ERf_GetCaBandInfo_r(ctx, 10000, ca.get(), sizeof(*ca)), 4);  // no CA version 1
}

TEST_F(SimCapabilityTest, CaEntriesAndMipiEntriesAreLaidOut)
{
    UseProfile(R"INI(
[Capability.LTE]
CaVersion = 1
CaEntry = 0: 3: 1: S3, 3A-7A
CaEntry = 3: 7: 2: 7C-20A
MipiPa = 3: 9: 0x3: 0x2: 10 20 30
MipiPa = 3: 10: 0x1: 0: 5
)INI");
    QuilContext ctx = Connect();
    auto ca = std::make_unique<QUIL_LteCaBandInfo>();
    ASSERT_EQ(QUIL_ERf_GetCaBandInfo_r(ctx, 10000, ca.get(), sizeof(*ca)), 0);
    EXPECT_EQ(ca->entries[0][0].band, 3);
    EXPECT_EQ(ca->entries[0][0].routeIndex, 1);
    EXPECT_EQ(ca->entries[0][0].firstElement, 0);
    EXPECT_EQ(ca->entries[0][0].lastElement, 1);
    EXPECT_EQ(ca->elements[0].kind, 1);
    EXPECT_EQ(ca->elements[0].band1, 3);
    EXPECT_EQ(ca->elements[1].kind, 2);
    EXPECT_EQ(ca->elements[1].band2, 7);
    EXPECT_EQ(ca->entries[0][3].band, 7);
    EXPECT_EQ(ca->entries[0][3].firstElement, 2);
    EXPECT_EQ(ca->elements[2].class1, 2);  // "C"
    EXPECT_EQ(ca->bands[1], 3u);

    // "none" is not a value: the whole MipiPa list is refused, when the profile is loaded.
    std::string error;
    EXPECT_FALSE(quilsim::LoadProfileText("[Capability.LTE]\nMipiPa = 3: 9: 0x3: 0x2: 10 20 30\n"
                                          "MipiPa = 7: 11: 0x2: 0: none\n",
                                          &error));
    EXPECT_NE(error.find("[Capability.LTE] MipiPa expects values from 0 to 65535, not 'none'"), std::string::npos)
        << error;
}

TEST_F(SimCapabilityTest, MipiPaGroupsOneBandEach)
{
    UseProfile(R"INI(
[Capability.LTE]
MipiPa = 3: 9: 0x3: 0x2: 10 20 30
MipiPa = 3: 10: 0x1: 0: 5
MipiPa = 7: 11: 0x2: 0:
)INI");
    QuilContext ctx = Connect();
    QUIL_LteMipiPaCapability mipi;
    ASSERT_EQ(QUIL_ERf_GetMipiPaCapability_r(ctx, 10000, &mipi, sizeof(mipi)), 0);
    EXPECT_EQ(mipi.groupCount, 2);
    EXPECT_EQ(mipi.groups[0].band, 3);
    EXPECT_EQ(mipi.groups[0].count, 2);
    EXPECT_EQ(mipi.groups[0].entries[0].valueCount, 3);
    EXPECT_EQ(mipi.groups[0].entries[0].values[2], 30);
    EXPECT_EQ(mipi.groups[1].entries[0].valueCount, 0);
}

TEST_F(SimCapabilityTest, TdscdmaLayerAnswersForItsOwnFunctions)
{
    UseProfile(R"INI(
[Modem0]
Rats = GSM, TDSCDMA
[Functions]
Supported = *
Unsupported = JQD_CAL_agc_ex_r
[Capability.TDSCDMA]
OptionFlags = 0x20
BandFlags = 0x21
)INI");
    QuilContext ctx = Connect();
    std::uint32_t option = 0;
    ASSERT_EQ(QUIL_Util_QueryTargetOptionInfo(ctx, 10000, &option), 0);
    EXPECT_EQ(option, 4u);
    EXPECT_EQ(JQD_CAL_QueryAPISupported_r(ctx, 10000, "JQD_CAL_agc_ex_r"), 4);
    EXPECT_EQ(JQD_CAL_QueryAPISupported_r(ctx, 10000, "JQD_CAL_apc_start_ex_r"), 0);
    EXPECT_EQ(JQD_CAL_QueryAPISupported_r(ctx, 10000, "QUIL_Rf_GetRFID_r"), 4);
    EXPECT_EQ(JQD_CAL_QueryAPISupported_r(ctx, 10000, nullptr), 2);
    std::uint32_t options = 0;
    std::uint32_t bands = 0;
    ASSERT_EQ(JQD_CAL_get_capability_r(ctx, 10000, &options, &bands), 0);
    EXPECT_EQ(options, 0x20u);
    EXPECT_EQ(bands, 0x21u);
    QUIL_TdsRfCapability rf;
    EXPECT_EQ(JQD_GetRfCapability_r(ctx, 10000, &rf, sizeof(rf)), 4);  // option bit 4 clear
}

TEST_F(SimCapabilityTest, C2kStructuresAndCalibrationFlag)
{
    const QString state = TempPath(QString::fromUtf8("state"));
    quilsim::SetStateDir(state.toStdString());
    UseProfile(R"INI(
[Modem0]
ServiceType = 3
[Capability.C2K]
StructVersion = 0
RfId = 3
RxDiversityBands = none
)INI");
    QuilContext ctx = Connect();
    int version = -1;
    ASSERT_EQ(QUIL_C2K_GetCapabilityStructVersion(ctx, &version), 0);
    EXPECT_EQ(version, 0);
    QUIL_C2kCapabilityV1 v1;
    EXPECT_EQ(QUIL_MMC2K_GetCapabilityV1_r(ctx, 10000, &v1, sizeof(v1)), 4);
    QUIL_C2kCapability old;
    ASSERT_EQ(QUIL_C2K_GetCapability_r(ctx, 10000, &old, sizeof(old)), 0);
    EXPECT_EQ(old.rfId, 3u);
    EXPECT_EQ(old.rxDiversity, 0u);

    EXPECT_EQ(QUIL_C2K_SetCalibrationFlag_r(ctx, 10000, 1), 0);
    EXPECT_EQ(QUIL_C2K_UpdateCalibrationFlag_r(ctx, 10000), 0);
    EXPECT_EQ(QUIL_C2K_UpdateCalibrationFlag_r(ctx, 10000), 0);
    EXPECT_EQ(LastDetail("QUIL_C2K_UpdateCalibrationFlag_r"), "md=0;updates=2");
    QFile file(state + QString::fromUtf8("/target-state.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("CalibrationFlag0 = 1") || text.contains("CalibrationFlag0=1")) << text.constData();
    // The count of calibration-complete updates is the handset's own bookkeeping, which every
    // download that succeeded whole moves on: what the handset holds leaves it out, and keeps the
    // calibration flag.
    const quilsim::HeldState held = quilsim::ReadHeldState(state.toStdString());
    EXPECT_EQ(held.values.count("Capability.C2K/CalibrationComplete0"), 0u);
    EXPECT_EQ(held.values.count("Capability.C2K/CalibrationFlag0"), 1u);

    EXPECT_EQ(QUIL_MMC2K_RegisterHandler_r(ctx, 10000, nullptr, nullptr), 2);
    EXPECT_EQ(QUIL_MMC2K_SetHandlerMode_r(ctx, 10000, 2), 2);
    EXPECT_EQ(QUIL_MMC2K_SetHandlerMode_r(ctx, 10000, 1), 0);
}

TEST_F(SimCapabilityTest, RxGainInformationPerRat)
{
    UseProfile(R"INI(
[Modem0]
Rats = LTE, NR
[Capability.LTE]
RxGainBands = 1, 3
[Capability.NR]
RxGainBands = 78
)INI");
    QuilContext ctx = Connect();
    auto record = std::make_unique<QUIL_RxGainInfoV7>();
    ASSERT_EQ(QUIL_MMRf_GetRxGainInfoV7_r(ctx, 10000, 0, record.get(), sizeof(*record)), 0);
    EXPECT_EQ(record->bandCount, 2u);
    EXPECT_EQ(record->bands[1].band, 3);
    ASSERT_EQ(QUIL_MMRf_GetRxGainInfoV7_r(ctx, 10000, 1, record.get(), sizeof(*record)), 0);
    EXPECT_EQ(record->bandCount, 1u);
    EXPECT_EQ(record->bands[0].band, 78);
    EXPECT_EQ(QUIL_MMRf_GetRxGainInfoV7_r(ctx, 10000, 2, record.get(), sizeof(*record)), 2);
}

// The example of the README's capability section, so the documentation stays true.
TEST_F(SimCapabilityTest, DocumentedExampleProfile)
{
    UseProfile(R"INI(
[Modem0]
Rats = GSM, WCDMA, C2K, LTE

[Functions]
Supported = *
Unsupported = QUIL_Rf_QueryMSCapabilityEx3_r

[Capability.GSM]
Features = EPSK, FHC, NSFT, Tadc

[Capability.LTE]
BandInfoVersion = 0
CaVersion = 1
CaEntry = 0: 3: 1: S3, 3A-7A

[Capability.C2K]
StructVersion = 0
RfId = 3
)INI");
    QuilContext ctx = Connect();
    QUIL_GsmMsCapabilityEx3 ex3;
    EXPECT_EQ(QUIL_Rf_QueryMSCapabilityEx3_r(ctx, 10000, &kGsmRequest, 8, &ex3, sizeof(ex3)), 4);
    QUIL_GsmMsCapabilityEx2 ex2;
    ASSERT_EQ(QUIL_Rf_QueryMSCapabilityEx2_r(ctx, 10000, &ex2, sizeof(ex2)), 0);
    EXPECT_EQ(ex2.flags, (1u << 3) | (1u << 5) | (1u << 7) | (1u << 14));
    auto ca = std::make_unique<QUIL_LteCaBandInfo>();
    EXPECT_EQ(QUIL_ERf_GetCaBandInfo_r(ctx, 10000, ca.get(), sizeof(*ca)), 0);
    int version = -1;
    ASSERT_EQ(QUIL_C2K_GetCapabilityStructVersion(ctx, &version), 0);
    EXPECT_EQ(version, 0);
    QUIL_C2kCapability old;
    ASSERT_EQ(QUIL_C2K_GetCapability_r(ctx, 10000, &old, sizeof(old)), 0);
    EXPECT_EQ(old.rfId, 3u);
    QUIL_MmrfCapability mmrf;
    ASSERT_EQ(QUIL_MMRf_GetRfCapability_r(ctx, 10000, &kMmrfRequest, 8, &mmrf, sizeof(mmrf)), 0);
    EXPECT_EQ(mmrf.worldModeRats, 1u | (0x3Du << 2));  // GSM, C2K, WCDMA, LTE
}

}  // namespace
