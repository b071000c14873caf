// What a fresh simulated handset holds: values a real handset could hold, within the limits of the
// pages that show them (cap IDs of 0 to 255, DACs of the AFC DAC, hysteresis, PMU and losses of
// their pages), so that a Read shows a plausible handset; and, with [Target] OutOfRangeSeeds, the
// noise across each field's whole width that checks of the pages' out-of-range handling need.
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cstddef>
#include <cstring>

#include "QuilCoreC2k.h"
#include "QuilCoreCapability.h"
#include "QuilCoreDpd.h"
#include "QuilCoreGsmItems.h"
#include "QuilCoreGsmTxItems.h"
#include "QuilCoreNvram.h"
#include "QuilCorePaItems.h"
#include "QuilCoreV7TxRx.h"
#include "QuilCoreItems.h"
#include "QuilCoreLteRoutes.h"
#include "QuilCoreWcdma.h"
#include "QuilCoreWcdmaTest.h"
#include "QuilCore.h"
#include "QuilCoreLte.h"
#include "SimFixture.h"
#include "testsupport/QuilTestPaths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const char kC2kV1[] = "[Target]\nName = Seeded C2K\n[Modem0]\nServiceType = 3\n"
                      "[Capability.C2K]\nStructVersion = 1\nBands = 0, 10\nDpdProfileBands = 10\n";
const char kC2kOlder[] = "[Target]\nName = Seeded older C2K\n[Modem0]\nServiceType = 3\n"
                         "[Capability.C2K]\nStructVersion = 0\nBands = 0, 1\n";
const char kWcdmaV7[] = "[Target]\nName = Seeded WCDMA\n[Modem0]\nRats = GSM, WCDMA\n"
                        "[Capability.WCDMA]\nBands = 1, 2, 5, 8\nRxPathLossVersion = 3\n";

// One value a page shows and the limits the page gives it.
struct SValue {
    std::string name;
    double value;
    double low;
    double high;
};

using ReadValues = std::function<void(QuilContext, std::vector<SValue>*)>;

void C2kAfcV1(QuilContext ctx, std::vector<SValue>* out)
{
    QUIL_C2K_AfcV1 afc{};
    ASSERT_EQ(QuilCore_C2K_GetAfcV1(ctx, 10000, &afc), 0);
    out->push_back({"AFC CapId", double(afc.capId), 0, 255});
    out->push_back({"AFC initial DAC", double(afc.initDacValue), 0, 8191});
}

void C2kTpcV1(QuilContext ctx, std::vector<SValue>* out)
{
    auto tpc = std::make_unique<QUIL_C2K_TpcV1>();
    ASSERT_EQ(QuilCore_C2K_GetTpcV1(ctx, 10000, 0, 0, tpc.get()), 0);
    for (const auto& h : {std::make_pair("Start0", tpc->start0), std::make_pair("End0", tpc->end0),
                          std::make_pair("Start1", tpc->start1), std::make_pair("End1", tpc->end1)})
        out->push_back({std::string("TPC ") + h.first, double(h.second), -50, 25});
    for (const QUIL_C2K_TpcV1PaLevel& level : tpc->levels) {
        out->push_back({"TPC pRf", double(level.prf), -60, 30});
        out->push_back({"TPC paGain", level.paGain, 0, 48});
        out->push_back({"PMU Vm0", double(level.vm0), 0, 1});
        out->push_back({"PMU Vm1", double(level.vm1), 0, 1});
        out->push_back({"PMU Dc2Dc", double(level.dc2dc), 0, 5000});
    }
    for (const std::int8_t t : tpc->tempCelsius)
        out->push_back({"TPC temperature", double(t), -100, 120});
    QUIL_C2K_TpcDcDcV1 dcdc{};
    ASSERT_EQ(QuilCore_C2K_GetTpcDcDcV1(ctx, 10000, 0, 0, &dcdc), 0);
    for (const std::uint16_t level : dcdc.ht)
        out->push_back({"DC2DC Level HT", double(level), 0, 5000});
}

void C2kDpd(QuilContext ctx, std::vector<SValue>* out)
{
    const QUIL_C2K_DpdRead_Req req{QUIL_C2K_DPD_RAT_CODE, 1, 1, {10}};
    auto cnf = std::make_unique<QUIL_C2K_DpdRead_Cnf>();
    ASSERT_EQ(QuilCore_C2K_GetDpdProfile(ctx, 10000, &req, cnf.get()), 0);
    const QUIL_C2K_DpdRecord& r = cnf->records[0];
    for (const auto& level : r.txGainComp)
        for (const auto& temp : level)
            for (const std::int16_t comp : temp)
                out->push_back({"Tx compensation pa gain", comp / 32.0, -100, 100});
    for (const std::int16_t h : {r.start0, r.end0, r.start1, r.end1})
        out->push_back({"DPD hysteresis", h / 32.0, -50, 25});
}

void C2kOlderBlocks(QuilContext ctx, std::vector<SValue>* out)
{
    QUIL_C2K_AfcBlock afc{};
    ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 0, QUIL_C2K_ID_AFC, &afc, sizeof(afc)), 0);
    out->push_back({"AFC CapId", double(afc.capId), 0, 255});
    QUIL_C2K_TpcPaSettings pa{};
    ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, 0, QUIL_C2K_ID_PA_SETTINGS, &pa, sizeof(pa)), 0);
    for (const double h : {pa.start0, pa.end0, pa.start1, pa.end1})
        out->push_back({"TPC hysteresis", h, -50, 25});
    for (const QUIL_C2K_TpcPaLevel& level : pa.levels) {
        out->push_back({"PMU Vm0", double(level.vm0), 0, 1});
        out->push_back({"PMU Dc2Dc", double(level.dc2dc), 0, 5000});
    }
}

// The chip-3 blocks of band classes 0 and 1: the TPC and path-loss pages show the sub-band tables'
// maxima as channels of the band class, the temperature tables' slope column as temperatures
// (-100 to 120 degrees), the power detector's sub-band offsets as coupler loss compensations of
// -100 to 100 dB.
void C2kChip3Blocks(QuilContext ctx, std::vector<SValue>* out)
{
    for (const int bandClass : {0, 1}) {
        // Sub-band maxima are channels of the band class (0: 1 to 1023, 1: 0 to 1199).
        const double low = bandClass == 0 ? 1 : 0;
        const double high = bandClass == 0 ? 1023 : 1199;
        for (const int id : {QUIL_C2K_ID_CHIP3_RX_SUBBAND, QUIL_C2K_ID_CHIP3_DIV_SUBBAND}) {
            auto rx = std::make_unique<QUIL_C2K_RxSubbandTable>();
            ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, bandClass, id, rx.get(), sizeof(*rx)), 0);
            for (const QUIL_C2K_RxSubbandEntry& e : rx->entries)
                out->push_back({"RX sub-band channel " + std::to_string(id), double(e.maxUarfcn), low, high});
        }
        QUIL_C2K_TpcSubbandTable txSubbands{};
        ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, bandClass, QUIL_C2K_ID_CHIP3_TX_SUBBAND, &txSubbands, sizeof(txSubbands)), 0);
        for (const QUIL_C2K_TpcSubbandEntry& e : txSubbands.entries)
            out->push_back({"TPC sub-band channel", double(e.maxUarfcn), low, high});
        for (const int id : {QUIL_C2K_ID_CHIP3_RX_TEMP, QUIL_C2K_ID_CHIP3_DIV_TEMP}) {
            QUIL_C2K_RxTempTable rx{};
            ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, bandClass, id, &rx, sizeof(rx)), 0);
            for (const QUIL_C2K_RxTempEntry& e : rx.entries)
                out->push_back({"RX temperature " + std::to_string(id), double(e.slope), -100, 120});
        }
        QUIL_C2K_TpcTempTable tx{};
        ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, bandClass, QUIL_C2K_ID_CHIP3_TX_TEMP, &tx, sizeof(tx)), 0);
        for (const QUIL_C2K_TpcTempEntry& e : tx.entries)
            out->push_back({"TPC temperature", double(e.slope), -100, 120});
        QUIL_C2K_TpcPdSubbandTable pd{};
        ASSERT_EQ(QuilCore_C2K_GetCalData(ctx, 10000, bandClass, QUIL_C2K_ID_CHIP3_PD_SUBBAND, &pd, sizeof(pd)), 0);
        for (const QUIL_C2K_TpcPdSubbandEntry& e : pd.entries) {
            out->push_back({"Coupler loss compensation channel", double(e.maxUarfcn), low, high});
            out->push_back({"Coupler loss compensation", e.powerOffset, -100, 100});
        }
    }
}

void WcdmaGroupV7(QuilContext ctx, std::vector<SValue>* out)
{
    QUIL_WCDMA_GroupV5ReadReq req{};
    req.count[0] = 1;
    req.mainBands[0] = 1;
    req.count[2] = 1;
    req.tpcBands[0] = 1;
    auto group = std::make_unique<QUIL_WCDMA_GroupV7Record>();
    ASSERT_EQ(QuilCore_WCDMA_GetGroupV7(ctx, 10000, &req, group.get()), 0);
    const QUIL_WCDMA_PathLossV7Band& band = group->main[0];
    for (const std::int16_t offset : band.temperatureOffset)
        out->push_back({"Temperature Offset (dB)", offset / 32.0, -32, 31.75});
    for (const QUIL_WCDMA_PathLossV7Point& point : band.point)
        for (const std::int16_t loss : point.hpm)
            out->push_back({"Rx Loss", loss / 32.0, -32, 31.75});
    const std::uint8_t* tpc = group->tpc[0];
    const auto word = [tpc](int offset) { return static_cast<std::int16_t>(tpc[offset] | tpc[offset + 1] << 8); };
    for (int i = 0; i < 4; ++i)
        out->push_back({"TPC hysteresis", double(static_cast<std::uint16_t>(word(QUIL_WCDMA_TPC_L1_PA_SWITCH + 2 * i))), 0, 1023});
    // Each PA mode's and the power detector's sub-band table: the band's UL channels, the same in
    // every table (the page shows one row), offsets of -8 to 7.96875 dB.
    const int subbandTables[] = {QUIL_WCDMA_TPC_L1_MODE + 26, QUIL_WCDMA_TPC_L1_MODE + QUIL_WCDMA_TPC_L1_MODE_SIZE + 26,
                                 QUIL_WCDMA_TPC_L1_MODE + 2 * QUIL_WCDMA_TPC_L1_MODE_SIZE + 26, QUIL_WCDMA_TPC_L1_PD + 130};
    for (const int table : subbandTables)
        for (int s = 0; s < 15; ++s) {
            const int uarfcn = static_cast<std::uint16_t>(word(table + 6 * s));
            out->push_back({"Subband max uarfcn", double(uarfcn), 9612, 9888});
            out->push_back({"Subband max uarfcn shared", double(uarfcn - static_cast<std::uint16_t>(word(subbandTables[0] + 6 * s))), 0, 0});
            out->push_back({"Subband power offset dB", word(table + 6 * s + 2) / 32.0, -8, 7.96875});
        }
    for (int m = 0; m < 3; ++m) {
        const int mode = QUIL_WCDMA_TPC_L1_MODE + QUIL_WCDMA_TPC_L1_MODE_SIZE * m;
        for (int i = 0; i < 10; ++i)
            out->push_back({"VGA DAC", double(static_cast<std::uint16_t>(word(mode + 6 + 2 * i))), 0, 480});
        for (int t = 0; t < 8; ++t)
            out->push_back({"Temperature compensation offset dB", word(mode + 116 + 4 * t) / 32.0, -8, 7.96875});
    }
}

void WcdmaDpd(QuilContext ctx, std::vector<SValue>* out)
{
    QUIL_WCDMA_DpdReadReqV3 request{QUIL_WCDMA_DPD_RAT_CODE, 1, {1}};
    auto response = std::make_unique<QUIL_WCDMA_DpdReadCnfV3>();
    ASSERT_EQ(QuilCore_WCDMA_GetDpdV3(ctx, 30000, &request, response.get()), 0);
    const QUIL_WCDMA_DpdBandHead& head = response->records[0].head;
    out->push_back({"PA OCTLEVEL Sections", double(head.octLevelSections), 2, 8});
    for (const QUIL_WCDMA_DpdPmuLevel& level : head.pmu)
        out->push_back({"PA OCTLEVEL PMU Level PA Gain", level.paGain / 32.0, 0, 60});
    for (const auto& mode : head.subbandOffset)
        for (const std::int16_t offset : mode)
            out->push_back({"DPD subband offset", offset / 32.0, -8, 7.96875});
    for (const std::uint16_t h : head.paSwitch)
        out->push_back({"DPD hysteresis", double(h), 0, 1023});
}

void MmrfAfc(QuilContext ctx, std::vector<SValue>* out)
{
    QUIL_MMRF_AfcData_V3 afc{};
    ASSERT_EQ(QuilCore_MMRF_GetAfcDataV3(ctx, 10000, &afc), 0);
    out->push_back({"Init AFC Dac", double(afc.initValue), 0, 8191});
    out->push_back({"Slope", afc.slopeInv == 0 ? 4096.0 : 4096.0 / afc.slopeInv, -32, 31});
    out->push_back({"CAP ID", double(afc.capId), 0, 255});
}

const char kGsmTx[] = "[Target]\nName = Seeded GSM\n[Modem0]\nRats = GSM\n[Capability.GSM]\n"
                      "Bands = GSM850, GSM900, DCS1800, PCS1900\nFeatures = TxByL1, EPSK, ApcPacked\n";

// An ARFCN entry of a sub-band table: a channel of the band or -1 (unused).
double Channel(int band, std::int16_t arfcn)
{
    const bool valid = arfcn == -1 || (band == 1 ? (arfcn >= 0 && arfcn <= 124) || (arfcn >= 975 && arfcn <= 1023)
                                                 : arfcn >= (band == 0 ? 128 : 512) && arfcn <= (band == 0 ? 251 : 885));
    return valid ? 0 : 1;
}

void GsmApc(QuilContext ctx, std::vector<SValue>* out)
{
    QUIL_GsmApcL1_ReadReq req{};
    std::memset(req.gmskFlags, 1, sizeof req.gmskFlags);
    std::memset(req.epskFlags, 1, sizeof req.epskFlags);
    auto cnf = std::make_unique<QUIL_GsmApcL1_ReadCnf>();
    ASSERT_EQ(QUIL_Rf_GetApcData_r(ctx, 10000, &req, cnf.get()), 0);
    for (int band = 0; band < QUIL_GSM_APC_L1_BANDS; ++band) {
        const QUIL_GsmApcL1Band& b = cnf->gmsk[band];
        out->push_back({"APC lowest power", double(b.levelWord & 0xFFu), 0, band < 2 ? 36.0 : 33.0});
        for (const QUIL_GsmApcSubband& subband : b.subbands)
            out->push_back({"Subband max arfcn " + std::to_string(subband.maxArfcn), Channel(band, subband.maxArfcn), 0, 0});
        // The EPSK mid levels of GSM850 and GSM900 show as power control levels of 5 on.
        if (band < 2)
            for (int k = 0; k < QUIL_GSM_APC_SUBBANDS - 1; ++k)
                out->push_back({"EPSK subband mid level", double(cnf->epsk[band].subbands[k].midLevel), 0, 33});
    }
}

// The first record of a LID of the NVRAM database.
std::vector<std::uint8_t> ReadLid(QuilContext ctx, const std::string& lid, int size)
{
    QUIL_NVRAM_READ_REQ request{};
    std::strncpy(request.lid, lid.c_str(), sizeof(request.lid) - 1);
    request.recordIndex = 1;
    QUIL_NVRAM_READ_CNF reply{};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    reply.bufferSize = size;
    EXPECT_EQ(QuilCore_NVRAM_Read_r(ctx, 10000, &request, &reply, bytes.data()), 0) << lid;
    return bytes;
}

int Le16(const std::vector<std::uint8_t>& bytes, int offset)
{
    return static_cast<std::int16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

// The DL channels (general raster) of each WCDMA band as the plug-in's 3GPP table gives them;
// bands without channels (-1) are left out.
std::vector<std::array<int, 3>> WcdmaDlBands()
{
    QFile file(QString::fromUtf8(quiltest::SourceDir()) + "/plugins/wcdma_radio_bench/Resource/Wcdma3gpp.json");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject bands = QJsonDocument::fromJson(file.readAll()).object().value("operatingBand").toObject();
    std::vector<std::array<int, 3>> out;
    for (auto it = bands.begin(); it != bands.end(); ++it) {
        const QJsonObject dl = it.value().toObject().value("downlink").toObject();
        if (dl.value("low").toInt() > 0)
            out.push_back({it.key().toInt(), dl.value("low").toInt(), dl.value("high").toInt()});
    }
    EXPECT_GT(out.size(), 10u);
    return out;
}

std::string WcdmaDlBandList()
{
    std::string list;
    for (const auto& band : WcdmaDlBands())
        list += (list.empty() ? "" : ", ") + std::to_string(band[0]);
    return list;
}

// The 15 points of a receive path-loss table (point k at offset + stride x k): max UARFCNs on the
// band's DL channels, rising, and losses (count values of width bytes, scale units a dB, from
// offset 2 of the point) within the path-loss pages' -32 to 31.75 dB.
void WcdmaLossTable(const std::string& form, const std::array<int, 3>& band, const std::uint8_t* record, int offset,
                    int stride, int losses, int width, double scale, std::vector<SValue>* out)
{
    const std::string where = form + " band " + std::to_string(band[0]);
    int previous = 0;
    for (int k = 0; k < 15; ++k) {
        const std::uint8_t* point = record + offset + stride * k;
        const int uarfcn = point[0] | point[1] << 8;
        out->push_back({where + " max UARFCN", double(uarfcn), double(band[1]), double(band[2])});
        out->push_back({where + " max UARFCN rise", double(uarfcn - previous), 0, 65535});
        previous = uarfcn;
        for (int i = 0; i < losses; ++i) {
            const std::uint8_t* at = point + 2 + width * i;
            const int raw = width == 1 ? static_cast<std::int8_t>(at[0]) : static_cast<std::int16_t>(at[0] | at[1] << 8);
            out->push_back({where + " loss", raw / scale, -32, 31.75});
        }
    }
}

// Every L1 form of the receive path loss, both paths, on every band that has DL channels.
void WcdmaPathLossL1(QuilContext ctx, std::vector<SValue>* out)
{
    for (const auto& band : WcdmaDlBands()) {
        const std::uint8_t b = static_cast<std::uint8_t>(band[0]);
        for (const std::uint8_t path : {1, 2}) {
            QUIL_WCDMA_PathLossOffsetBand v1{};
            const QUIL_WCDMA_PathLossV1GetReq v1Req{b, path};
            ASSERT_EQ(QuilCore_WCDMA_GetRxPathLossV1(ctx, 10000, &v1Req, &v1), 0);
            WcdmaLossTable("L1 V1", band, reinterpret_cast<const std::uint8_t*>(&v1),
                           offsetof(QUIL_WCDMA_PathLossOffsetBand, point), sizeof(QUIL_WCDMA_PathLossPoint), 4, 1, 4, out);
            QUIL_WCDMA_PathLossV2Band v2{};
            const QUIL_WCDMA_PathLossV2GetReq v2Req{1, b, path};
            ASSERT_EQ(QuilCore_WCDMA_GetRxPathLossV2(ctx, 10000, &v2Req, &v2), 0);
            WcdmaLossTable("L1 V2", band, reinterpret_cast<const std::uint8_t*>(&v2),
                           offsetof(QUIL_WCDMA_PathLossV2Band, point), sizeof(QUIL_WCDMA_PathLossV2Point), 12, 1, 4, out);
        }
        QUIL_WCDMA_GroupV3ReadReq v3Req{};
        v3Req.count[0] = v3Req.count[1] = 1;
        v3Req.mainBands[0] = v3Req.divBands[0] = b;
        auto v3 = std::make_unique<QUIL_WCDMA_GroupV3Record>();
        ASSERT_EQ(QuilCore_WCDMA_GetGroupV3(ctx, 10000, &v3Req, v3.get()), 0);
        QUIL_WCDMA_GroupV5ReadReq v5Req{};
        v5Req.count[0] = v5Req.count[1] = 1;
        v5Req.mainBands[0] = v5Req.divBands[0] = b;
        auto v5 = std::make_unique<QUIL_WCDMA_GroupV5Record>();
        ASSERT_EQ(QuilCore_WCDMA_GetGroupV5(ctx, 10000, &v5Req, v5.get()), 0);
        auto v7 = std::make_unique<QUIL_WCDMA_GroupV7Record>();
        ASSERT_EQ(QuilCore_WCDMA_GetGroupV7(ctx, 10000, &v5Req, v7.get()), 0);
        for (const QUIL_WCDMA_PathLossV3Band* r : {&v3->main[0], &v3->diversity[0], &v5->main[0], &v5->diversity[0]})
            WcdmaLossTable("grouped V3", band, reinterpret_cast<const std::uint8_t*>(r),
                           offsetof(QUIL_WCDMA_PathLossV3Band, point), sizeof(QUIL_WCDMA_PathLossV3Point), 14, 2, 32, out);
        for (const QUIL_WCDMA_PathLossV7Band* r : {&v7->main[0], &v7->diversity[0]})
            WcdmaLossTable("grouped V7", band, reinterpret_cast<const std::uint8_t*>(r),
                           offsetof(QUIL_WCDMA_PathLossV7Band, point), sizeof(QUIL_WCDMA_PathLossV7Point), 24, 2, 32, out);
    }
}

// The NVRAM database's receive path-loss LIDs: the main path's 8 temperature tables and the
// diversity path's table of every band that has DL channels.
void WcdmaPathLossNvram(QuilContext ctx, std::vector<SValue>* out)
{
    for (const auto& band : WcdmaDlBands()) {
        const std::string number = std::to_string(band[0]);
        const std::vector<std::uint8_t> main = ReadLid(ctx, "NVRAM_EF_UL1_PATHLOSS_BAND" + number + "_LID", 720);
        for (int t = 0; t < 8; ++t)
            WcdmaLossTable("NVRAM main", band, main.data(), 90 * t, 6, 3, 1, 4, out);
        const std::vector<std::uint8_t> rxd = ReadLid(ctx, "NVRAM_EF_UL1_PATHLOSS2_BAND" + number + "_LID", 98);
        WcdmaLossTable("NVRAM diversity", band, rxd.data(), 8, 6, 3, 1, 4, out);
    }
}

// The TD-SCDMA band groups' sub-band maxima (path loss and TX DAC) on the group's channels, the
// RX losses within what the loss boxes take in whole dB, and the PD sub-band compensation of the
// pages' 0 to 50 dB.
void TdscdmaBands(QuilContext ctx, std::vector<SValue>* out)
{
    const struct {
        const char* name;
        int low, high;
    } groups[] = {{"BAND33_35_37_39", 9250, 9650}, {"BAND34", 10050, 10125}, {"BAND36", 9650, 9950},
                  {"BAND38", 12850, 13100}, {"BAND40", 11500, 12000}};
    for (const auto& g : groups) {
        const std::vector<std::uint8_t> pathLoss = ReadLid(ctx, std::string("NVRAM_EF_JQD_TL1_PATHLOSS_") + g.name + "_LID", 216);
        const std::vector<std::uint8_t> txDac = ReadLid(ctx, std::string("NVRAM_EF_JQD_TL1_TXDAC_") + g.name + "_LID", 232);
        const std::vector<std::uint8_t> clpc = ReadLid(ctx, std::string("NVRAM_EF_JQD_TL1_TXCLPC_") + g.name + "_LID", 40);
        for (int s = 0; s < 15; ++s) {
            out->push_back({std::string("Subband Max UARFCN ") + g.name, double(Le16(pathLoss, 2 * s) & 0xFFFF), double(g.low),
                            double(g.high)});
            out->push_back({std::string("TPC Subband Max UARFCN ") + g.name, double(Le16(txDac, 48 + 2 * s) & 0xFFFF),
                            double(g.low), double(g.high)});
            out->push_back({"PD Subband power compensation", Le16(clpc, 6 + 2 * s) / 32.0, 0, 50});
        }
        // The RX losses read in whole dB on a handset without the extended AGC: -32 to 31.
        for (int m = 0; m < 4; ++m) {
            for (int s = 0; s < 15; ++s)
                out->push_back({std::string("Subband RX loss ") + g.name, double(Le16(pathLoss, 30 + 2 * (15 * m + s))), -32, 31});
            for (int t = 0; t < 8; ++t)
                out->push_back({std::string("Temperature RX loss ") + g.name, double(Le16(pathLoss, 150 + 2 * (8 * m + t))), -32,
                                31});
        }
    }
}

// The max VGA DAC word of each band group's TX DAC record on a handset without the extended APC
// command: the TPC page shows it as a whole VGA DAC of 0 to 2047.
void TdscdmaMaxVgaDac(QuilContext ctx, std::vector<SValue>* out)
{
    for (const char* group : {"BAND33_35_37_39", "BAND34", "BAND36", "BAND38", "BAND40"}) {
        const std::vector<std::uint8_t> txDac = ReadLid(ctx, std::string("NVRAM_EF_JQD_TL1_TXDAC_") + group + "_LID", 232);
        out->push_back({std::string("VGA DAC ") + group, double(Le16(txDac, 226) & 0xFFFF), 0, 2047});
    }
}

// The database's TX DAC record of band 1: each PA mode's and the power detector's sub-band table
// on the band's UL channels, the same in every table (the TPC page shows one row).
void WcdmaTxDacNvram(QuilContext ctx, std::vector<SValue>* out)
{
    const std::vector<std::uint8_t> dac = ReadLid(ctx, "NVRAM_EF_UL1_TXDAC_BAND1_LID", 1224);
    const int tables[] = {4 + 198, 4 + 320 + 198, 4 + 640 + 198, 1102};
    for (const int table : tables)
        for (int s = 0; s < 15; ++s) {
            const int uarfcn = Le16(dac, table + 6 * s) & 0xFFFF;
            out->push_back({"Subband max uarfcn", double(uarfcn), 9612, 9888});
            out->push_back({"Subband max uarfcn shared", double(uarfcn - (Le16(dac, tables[0] + 6 * s) & 0xFFFF)), 0, 0});
            out->push_back({"Subband power offset dB", Le16(dac, table + 6 * s + 2) / 32.0, -8, 7.96875});
        }
    // The two DC-DC level indexes into the 32-step voltage table.
    for (int i = 0; i < 2; ++i)
        out->push_back({"DC-DC level index", double(Le16(dac, 2 * i) & 0xFFFF), 0, 31});
    // Each PA mode's VGA DACs 0 to 9 (the page shows the last as the mode's coupler loss, 0 to 60
    // dB in 1/8 dB) and temperature compensation offsets. The file carries entries 8 to 87: the
    // others lie on the lines through entries 9, 8 and 86, 87 (16-bit words).
    for (int m = 0; m < 3; ++m) {
        const int mode = 4 + 320 * m;
        const auto vga = [&](int i) { return Le16(dac, mode + 6 + 2 * i) & 0xFFFF; };
        for (int k = 1; k <= 8; ++k) {
            out->push_back({"VGA DAC off the line through 9 and 8",
                            double((vga(8 - k) - (vga(8) + k * (vga(8) - vga(9)))) & 0xFFFF), 0, 0});
            out->push_back({"VGA DAC off the line through 86 and 87",
                            double((vga(87 + k) - (vga(87) - k * (vga(86) - vga(87)))) & 0xFFFF), 0, 0});
        }
        for (int i = 0; i < 10; ++i)
            out->push_back({"VGA DAC", double(Le16(dac, mode + 6 + 2 * i) & 0xFFFF), 0, 480});
        for (int t = 0; t < 8; ++t)
            out->push_back({"Temperature compensation offset dB", Le16(dac, mode + 288 + 4 * t) / 32.0, -8, 7.96875});
    }
}

// The phase words of an octave-level table on a handset of sine and cosine phases: each holds an
// 11-bit sine (upper half) and cosine, x 512, of one angle.
void SinCosPhases(const QUIL_WCDMA_PaOctLevel& oct, const char* where, std::vector<SValue>* out)
{
    for (const std::int32_t word : oct.phase) {
        const auto part = [](std::int32_t bits) { return (bits & 0x3FF) - (bits & 0x400); };
        const double sine = part(word >> 16) / 512.0;
        const double cosine = part(word) / 512.0;
        out->push_back({std::string(where) + " phase word's sine^2 + cosine^2", sine * sine + cosine * cosine, 0.99, 1.01});
        out->push_back({std::string(where) + " phase word's unused bits", double(word & 0xF800F800), 0, 0});
    }
}

// The L1 TPC band records of bands 1 and 5 and the octave-level LIDs: DC-DC level indexes into
// the 32-step voltage table, phase words of sine and cosine pairs.
void WcdmaTpcL1SinCos(QuilContext ctx, std::vector<SValue>* out)
{
    for (const std::uint8_t band : {1, 5}) {
        const QUIL_WCDMA_TpcL1GetReq request{1, band};
        auto record = std::make_unique<QUIL_WCDMA_TpcL1Record>();
        ASSERT_EQ(QuilCore_WCDMA_GetTpcL1(ctx, 10000, &request, record.get()), 0);
        for (int i = 0; i < 2; ++i)
            out->push_back({"L1 TPC DC-DC level index",
                            double(record->bytes[QUIL_WCDMA_TPC_L1_DCDC + 2 * i] |
                                   record->bytes[QUIL_WCDMA_TPC_L1_DCDC + 2 * i + 1] << 8),
                            0, 31});
        QUIL_WCDMA_PaOctLevel oct;
        std::memcpy(&oct, record->bytes + QUIL_WCDMA_TPC_L1_OCT_LEVEL, sizeof oct);
        SinCosPhases(oct, "L1 TPC", out);
    }
    const std::vector<std::uint8_t> lid = ReadLid(ctx, "NVRAM_EF_UL1_TXPAOCTLEV_BAND1_LID", 96);
    QUIL_WCDMA_PaOctLevel oct;
    std::memcpy(&oct, lid.data(), sizeof oct);
    SinCosPhases(oct, "octave-level LID", out);
}

// The gain RF record's count is the one the handset answers.
void GsmGainRfCount(QuilContext ctx, std::vector<SValue>* out)
{
    std::uint8_t answered = 0;
    ASSERT_EQ(QUIL_Rf_GetGainRfCount_r(ctx, 10000, &answered), 0);
    const std::vector<std::uint8_t> lid = ReadLid(ctx, "NVRAM_EF_L1_GAINRF_LID", 648);
    out->push_back({"gain RF count beside the answered one", double(lid.at(0)) - answered, 0, 0});
}

void GsmPaVbias(QuilContext ctx, std::vector<SValue>* out)
{
    std::vector<std::uint8_t> bytes = ReadLid(ctx, "NVRAM_EF_L1_RFSPECIALCOEF_LID", 608);
    QUIL_GsmPaVbiasV1 vbias{};
    ASSERT_EQ(QuilCore_NVRAM_DecomposeGsmPaVbiasV1(&vbias, bytes.data(), static_cast<int>(bytes.size())), 0);
    // GSM850 and GSM900 have the levels 5 to 19, DCS1800 and PCS1900 0 to 15; -1 is unused.
    for (int band = 0; band < QUIL_GSM_PA_VBIAS_BANDS; ++band)
        for (const QUIL_GsmPaVbiasEntryV1& entry : vbias.entries[band])
            out->push_back({"Vbias PCL", double(entry.pcl == -1 ? (band < 2 ? 5 : 0) : entry.pcl), band < 2 ? 5.0 : 0.0,
                            band < 2 ? 19.0 : 15.0});
}

// Band 1's first V7 receive route and APT route as a fresh handset answers them (null, with a
// failure, when it does not).
std::unique_ptr<QUIL_V7TxRxReadConfirm> ReadBand1V7Routes(QuilContext ctx)
{
    auto read = std::make_unique<QUIL_V7TxRxReadRequest>();
    std::memset(read.get(), 0, sizeof(*read));
    read->type1Count = 1;
    read->type1[0] = QUIL_V7Type1ReadInfo{1, 0};
    read->aptCount = 1;
    read->apt[0] = QUIL_V7AptReadInfo{1, 0, 20000};
    auto confirm = std::make_unique<QUIL_V7TxRxReadConfirm>();
    const int answer = QUIL_MMRf_GetTxRxCalDataV7_r(ctx, 10000, read.get(), confirm.get());
    if (answer != 0) {
        ADD_FAILURE() << "the V7 routes of band 1 were not read: " << answer;
        return nullptr;
    }
    return confirm;
}

// The frequencies of a V7 receive route and APT route of band 1 (kHz): band 1's downlink and
// uplink, the last point the zero that ends the list.
void V7Frequencies(QuilContext ctx, std::vector<SValue>* out)
{
    const auto confirm = ReadBand1V7Routes(ctx);
    if (!confirm)
        return;
    for (int j = 0; j + 1 < QUIL_V7_APT_BLOCK_POINTS; ++j) {
        out->push_back({"DL Frequency(1KHz)", double(confirm->type1Blocks[0].frequencies[j]), 2110000, 2170000});
        out->push_back({"UL Frequency(1KHz)", double(confirm->aptBlocks[0].frequencies[j]), 1920000, 1980000});
    }
}

// A V7 receive route's losses and temperature offsets (1/32 dB) within the path-loss pages' -30 to
// 30 dB and -10 to 10 dB, and an APT route's PA sections (1 to 10), PA mode maps (0 to 2) and
// DC-DC levels (0.1 to 5.5 V) within the APT pages' lists.
void V7LossesAndApt(QuilContext ctx, std::vector<SValue>* out)
{
    const auto confirm = ReadBand1V7Routes(ctx);
    if (!confirm)
        return;
    const QUIL_V7PathLossType1Block& rx = confirm->type1Blocks[0];
    for (const auto& values : rx.losses)
        for (const std::int16_t loss : values)
            out->push_back({"Pathloss (dB)", loss / 32.0, -30, 30});
    for (const std::int16_t offset : rx.temperatureOffset)
        out->push_back({"Temperature compensation (dB)", offset / 32.0, -10, 10});
    const QUIL_V7AptBlock& apt = confirm->aptBlocks[0];
    out->push_back({"PA Control Level", double(apt.paSectionNumber), 1, 10});
    for (const QUIL_V7AptPaModeEntry& mode : apt.paModes) {
        out->push_back({"paMode", double(mode.modeMap), 0, 2});
        out->push_back({"DC2DC Level (0.1 V)", double(mode.dcdcLevel), 1, 55});
    }
}

// A route batch of generation 3: the type-1 route's frequencies (100 kHz) on band 1's downlink,
// and the TPC route's hysteresis (-50 to 25 dB) and PA gains (0 to 48 dB, unsigned 1/32 dB).
void LteCaRouteBatchV3(QuilContext ctx, std::vector<SValue>* out)
{
    auto selection = std::make_unique<SLteCaPathLossV3Selection>();
    selection->type1Count = 1;
    selection->type1Routes[0] = 10;
    selection->tpcCount = 1;
    selection->tpcEntries[0] = SLteTpcSelectionEntry{1, 0};
    auto batch = std::make_unique<SLteCaPathLossV3Batch>();
    ASSERT_EQ(QuilCore_LTE_GetCaRouteBatchV3(ctx, selection.get(), 10000, batch.get()), 0);
    std::uint16_t frequencies[QUIL_LTE_ROUTE_FREQ_POINTS];
    std::memcpy(frequencies, batch->type1Entries[0] + offsetof(SLteCaPathLossV3Record, dlFrequency), sizeof frequencies);
    for (const std::uint16_t frequency : frequencies)
        out->push_back({"Frequency (100 kHz)", double(frequency), 21100, 21700});
    const SLteTpcRouteRecordV3& tpc = batch->tpcEntries[0];
    for (const std::int16_t h : {tpc.hysteresisStart0, tpc.hysteresisEnd0, tpc.hysteresisStart1, tpc.hysteresisEnd1})
        out->push_back({"TPC hysteresis (dB)", h / 32.0, -50, 25});
    for (const std::int16_t gain : tpc.paGain)
        out->push_back({"PA Gain (dB)", std::uint16_t(gain) / 32.0, 0, 48});
    for (const std::int16_t gain : {tpc.pga12aPaGain, tpc.pga12bPaGain})
        out->push_back({"PGA PA Gain (dB)", std::uint16_t(gain) / 32.0, 0, 48});
}

// The crystal cap ID a WCDMA AFC page shows (the multi-RAT AFC record's, and the WCDMA NVRAM
// cap record's) within 0 and the handset's answer to the maximum cap ID query (0 without one).
void WcdmaCrystalCapIds(QuilContext ctx, std::vector<SValue>* out)
{
    std::int32_t max = 0;
    if (QuilCore_IsFunctionSupported(ctx, "QUIL_3Grf_GetMaxCapId_r", 10000) == QUIL_CORE_OK)
        ASSERT_EQ(QUIL_3Grf_GetMaxCapId_r(ctx, 10000, &max), 0);
    QUIL_MMRF_AfcData_V3 afc{};
    ASSERT_EQ(QuilCore_MMRF_GetAfcDataV3(ctx, 10000, &afc), 0);
    out->push_back({"multi-RAT AFC CAP ID", double(afc.capId), 0, double(max)});
    const std::vector<std::uint8_t> cap = ReadLid(ctx, "NVRAM_EF_UL1_AFCCAP_LID", 4);
    std::int32_t capId = 0;
    std::memcpy(&capId, cap.data(), sizeof capId);
    out->push_back({"WCDMA NVRAM cap_id", double(capId), 0, double(max)});
}

// The PA control level, VM switches and PGA gains of a TPC record as the TPC pages take them:
// levels of 2 to 8, switches of 0 or 1, PGA gains of 0 to 48 dB (unsigned 1/32 dB).
template <typename Record>
void TpcPageFields(const std::string& form, const Record& r, int vmLevels, std::vector<SValue>* out)
{
    out->push_back({form + " Pa control level", double(r.paControlLevel), 2, 8});
    for (int i = 0; i < vmLevels; ++i) {
        out->push_back({form + " Pa control vm0", double(r.vm0[i]), 0, 1});
        out->push_back({form + " Pa control vm1", double(r.vm1[i]), 0, 1});
    }
}

// The band TPC record of a handset with the older band layout.
void LteTpcBand(QuilContext ctx, std::vector<SValue>* out)
{
    SLteTpcBandRecord tpc{};
    ASSERT_EQ(QuilCore_LTE_GetTpc(ctx, 1, 10000, &tpc), 0);
    TpcPageFields("band TPC", tpc, QUIL_LTE_TPC_PA_LEVELS, out);
}

// A route TPC record of generation 2.
void LteCaRouteBatchV2(QuilContext ctx, std::vector<SValue>* out)
{
    auto selection = std::make_unique<SLteCaPathLossV2Selection>();
    selection->tpcCount = 1;
    selection->tpcEntries[0] = SLteTpcSelectionEntry{1, 0};
    auto batch = std::make_unique<SLteCaPathLossV2Batch>();
    ASSERT_EQ(QuilCore_LTE_GetCaRouteBatchV2(ctx, selection.get(), 10000, batch.get()), 0);
    const SLteTpcRouteRecordV2& tpc = batch->tpcEntries[0];
    TpcPageFields("route TPC V2", tpc, QUIL_LTE_TPC_ROUTE_PA_LEVELS, out);
    for (const std::int16_t gain : {tpc.pga12aPaGain, tpc.pga12bPaGain})
        out->push_back({"route TPC V2 PGA PA Gain (dB)", std::uint16_t(gain) / 32.0, 0, 48});
}

// The LTE DPD pages' PA control levels of 1 to 8, DC-DC levels of 0.1 to 5.0 V (level codes 1
// to 50) and VM switches of 0 or 1.
void LteDpdV2(QuilContext ctx, std::vector<SValue>* out)
{
    auto request = std::make_unique<QUIL_LteDpdReadRequestV2>();
    *request = QUIL_LteDpdReadRequestV2{16, 2, {{3, 0}, {3, 1}}};
    auto response = std::make_unique<QUIL_LteDpdReadResponseV2>();
    ASSERT_EQ(QuilCore_LTE_GetDpdV2(ctx, 10000, request.get(), response.get()), 0);
    for (int k = 0; k < 2; ++k) {
        const QUIL_LteDpdRecordV2& r = response->records[k];
        out->push_back({"DPD V2 Pa control level", double(r.head.paControlLevel), 1, 8});
        for (int i = 0; i < QUIL_LTE_DPD_PA_SECTIONS; ++i) {
            out->push_back({"DPD V2 Pa control dc2dc level code", double(r.head.dcdcLevel[i]), 1, 50});
            out->push_back({"DPD V2 Pa control vm0", double(r.middle.vm0[i]), 0, 1});
            out->push_back({"DPD V2 Pa control vm1", double(r.middle.vm1[i]), 0, 1});
        }
    }
}

struct SCase {
    std::string profile;
    ReadValues read;
};

// A WCDMA handset of every band with DL channels, on both paths.
std::string WcdmaAllBands()
{
    const std::string bands = WcdmaDlBandList();
    return "[Target]\nName = Seeded WCDMA path loss\n[Modem0]\nRats = GSM, WCDMA\n[Capability.WCDMA]\nBands = " + bands +
           "\nRxDiversityBands = " + bands + "\n";
}

std::vector<SCase> Cases()
{
    return {
        {kC2kV1, C2kAfcV1},
        {kC2kV1, C2kTpcV1},
        {kC2kV1, C2kDpd},
        {kC2kOlder, C2kOlderBlocks},
        {"[Target]\nName = Seeded chip-3 C2K\n[Modem0]\nServiceType = 3\n[Capability.C2K]\nStructVersion = 0\nRfId = 3\n"
         "Bands = 0, 1\n",
         C2kChip3Blocks},
        {kWcdmaV7, WcdmaGroupV7},
        {"[Target]\nName = Seeded V7\n[Modem0]\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = 5\nBands = 1\n"
         "V7AptRoutes = 1:0:20000\nV7Type1Routes = 1:0\n",
         V7Frequencies},
        {"[Target]\nName = Seeded V7 losses\n[Modem0]\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = 5\nBands = 1\n"
         "V7AptRoutes = 1:0:20000\nV7Type1Routes = 1:0\n",
         V7LossesAndApt},
        {"[Target]\nName = Seeded LTE CA\n[Modem0]\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = 3\nBands = 1\n"
         "PrimaryRoutes = 1:10\nTxCaRoutes = 1:1:1\n",
         LteCaRouteBatchV3},
        {"[Target]\nName = Seeded WCDMA DPD\n[Modem0]\nRats = GSM, WCDMA\n[Capability.WCDMA]\nBands = 1, 2, 8\n"
         "DpdBands = 1, 8\nDpdVersion = 2\n",
         WcdmaDpd},
        {"[Target]\nName = Seeded multi-RAT AFC\n", MmrfAfc},
        {WcdmaAllBands(), WcdmaPathLossL1},
        {"[Target]\nName = Seeded WCDMA sine and cosine phases\n[Modem0]\nRats = GSM, WCDMA\n[Capability.WCDMA]\n"
         "Bands = 1, 5\nFeatures = TpcBit0, TpcBit1, PaPhaseSinCos\n",
         WcdmaTpcL1SinCos},
    };
}

// Records OutOfRangeSeeds leaves as they are (the GSM transmit tables, the NVRAM database's
// defaults, which every profile shares, and the LTE TPC and DPD records' levels and switches).
std::vector<SCase> SharedCases()
{
    return {
        {"[Target]\nName = Seeded WCDMA crystal\n[Modem0]\nRats = GSM, WCDMA\n", WcdmaCrystalCapIds},
        {"[Target]\nName = Seeded WCDMA crystal of 9 cap IDs\n[Modem0]\nRats = GSM, WCDMA\n[WcdmaRfTest]\nMaxCapId = 8\n",
         WcdmaCrystalCapIds},
        {"[Target]\nName = Seeded LTE band TPC\n[Modem0]\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = 0\nBands = 1\n"
         "Features = Offset68, Offset80, Offset104\n",
         LteTpcBand},
        {"[Target]\nName = Seeded LTE route TPC V2\n[Modem0]\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = 2\nBands = 1\n"
         "PrimaryRoutes = 1:10\nTxCaRoutes = 1:1:1\n",
         LteCaRouteBatchV2},
        {"[Target]\nName = Seeded LTE DPD V2\n[Modem0]\nRats = LTE\n[Capability.LTE]\nBandInfoVersion = 2\nDpdVersion = 1\n"
         "Bands = 1, 3\nDpdBands = 1, 3\nTxCaRoutes = 1:1:1, 3:3:3\n",
         LteDpdV2},
        {kGsmTx, GsmApc},
        {kGsmTx, GsmPaVbias},
        {"[Target]\nName = Seeded TD-SCDMA\n[Modem0]\nRats = GSM, TDSCDMA\n", TdscdmaBands},
        {"[Target]\nName = Seeded TD-SCDMA without extended APC\n[Modem0]\nRats = GSM, TDSCDMA\n[Functions]\n"
         "Unsupported = JQD_CAL_apc_start_ex_r\n",
         TdscdmaMaxVgaDac},
        {"[Target]\nName = Seeded WCDMA NVRAM\n[Modem0]\nRats = GSM, WCDMA\n", WcdmaTxDacNvram},
        {"[Target]\nName = Seeded WCDMA NVRAM\n[Modem0]\nRats = GSM, WCDMA\n", WcdmaPathLossNvram},
        {"[Target]\nName = Seeded GSM gain RF\n[Modem0]\nRats = GSM\n[Capability.GSM]\nGainRfCount = 16\n", GsmGainRfCount},
        {"[Target]\nName = Seeded GSM gain RF of the built-in count\n[Modem0]\nRats = GSM\n", GsmGainRfCount},
    };
}

}  // namespace

using SimFreshSeeds = CSimFixture;

TEST_F(SimFreshSeeds, FreshHandsetHoldsValuesWithinThePagesLimits)
{
    std::vector<SCase> cases = Cases();
    const std::vector<SCase> shared = SharedCases();
    cases.insert(cases.end(), shared.begin(), shared.end());
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        UseProfile(c.profile);
        std::vector<SValue> values;
        c.read(Connect(), &values);
        ASSERT_FALSE(values.empty());
        for (const SValue& v : values)
            EXPECT_TRUE(v.value >= v.low && v.value <= v.high)
                << v.name << " = " << v.value << " outside " << v.low << " ~ " << v.high;
    }
}

TEST_F(SimFreshSeeds, OutOfRangeSeedsPlantValuesNoPageHolds)
{
    for (const SCase& c : Cases()) {
        SCOPED_TRACE(c.profile);
        std::string profile = c.profile;
        profile.insert(profile.find('\n') + 1, "OutOfRangeSeeds = true\n");
        UseProfile(profile);
        std::vector<SValue> values;
        c.read(Connect(), &values);
        int outside = 0;
        for (const SValue& v : values)
            outside += v.value < v.low || v.value > v.high;
        EXPECT_GT(outside, 0);
    }
}

// A fresh example handset's NR receive-gain bands each have a receive route: the RX path-loss page
// lists these bands and shows the route of the band it is on, so a band without one would show
// another band's route.
TEST_F(SimFreshSeeds, EveryExampleNrReceiveBandHasAReceiveRoute)
{
    const QDir folder(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles"));
    int checked = 0;
    for (const QString& name : folder.entryList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray text = file.readAll();
        if (!text.contains("[Capability.NR]"))
            continue;
        SCOPED_TRACE(name.toStdString());
        UseProfile(text.toStdString());
        const QuilContext ctx = Connect();
        auto info = std::make_unique<QUIL_RxGainInfoV7>();
        ASSERT_EQ(QUIL_MMRf_GetRxGainInfoV7_r(ctx, 10000, 1, info.get(), sizeof(*info)), 0);
        auto routes = std::make_unique<SRxRouteInfoV7>();
        std::memcpy(routes.get(), info->gainTable, sizeof(*routes));
        ASSERT_LE(info->bandCount, std::uint32_t(QUIL_RXGAIN_V7_BANDS));
        for (std::uint32_t b = 0; b < info->bandCount; ++b) {
            const int band = info->bands[b].band;
            if (band == 0)
                continue;
            bool routed = false;
            for (int r = 0; r < routes->type1Count && r < QUIL_V7_TYPE1_ROUTES; ++r)
                routed = routed || routes->type1[r].band == band;
            for (int r = 0; r < routes->type2Count && r < QUIL_V7_TYPE2_ROUTES; ++r)
                routed = routed || routes->type2[r].band == band;
            EXPECT_TRUE(routed) << "n" << band << " has no receive route";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// A TPC band record of the L1 commands holds its PA octave-level part (the octave levels and the
// two PGA gains, bytes 712 to 811) only on a handset with the octave-level table: the TPC item
// writes that part as 0 on one without it, so a fresh handset of that kind holds 0 there.
TEST_F(SimFreshSeeds, TpcBandRecordHoldsTheOctaveLevelPartOnlyWithTheTable)
{
    const struct {
        const char* features;
        bool hasOctaveLevels;
    } cases[] = {
        {"TpcBit0, TpcBit1", true},
        {"TpcBit1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.features);
        UseProfile((std::string("[Modem0]\nRats = GSM, WCDMA\n[Capability.WCDMA]\nBands = 1, 5\nFeatures = ") + c.features +
                    "\n")
                       .c_str());
        const QuilContext ctx = Connect();
        const QUIL_WCDMA_TpcL1GetReq request{1, 5};
        auto record = std::make_unique<QUIL_WCDMA_TpcL1Record>();
        ASSERT_EQ(QuilCore_WCDMA_GetTpcL1(ctx, 10000, &request, record.get()), 0);
        int nonZero = 0;
        for (int i = QUIL_WCDMA_TPC_L1_OCT_LEVEL; i < QUIL_WCDMA_TPC_L1_BAND_RECORD_SIZE; ++i)
            nonZero += record->bytes[i] != 0 ? 1 : 0;
        EXPECT_EQ(nonZero != 0, c.hasOctaveLevels) << nonZero;
        // The rest of the record is the band's.
        int held = 0;
        for (int i = 2; i < QUIL_WCDMA_TPC_L1_OCT_LEVEL; ++i)
            held += record->bytes[i] != 0 ? 1 : 0;
        EXPECT_GT(held, 0);
    }
}

// The PMU levels of a never-written octave-level table hold DC-DC registers of the handset's VPA
// voltages (the ones the TPC page offers), in the L1 band record as in the NVRAM record.
TEST_F(SimFreshSeeds, TpcOctaveLevelsHoldDcdcRegistersOfTheVpaVoltages)
{
    UseProfile("[Modem0]\nRats = GSM, WCDMA\n[Capability.WCDMA]\nBands = 1, 5\nFeatures = TpcBit0, TpcBit1\n"
               "[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n");
    const QuilContext ctx = Connect();
    for (const std::uint8_t band : {1, 5}) {
        const QUIL_WCDMA_TpcL1GetReq request{1, band};
        auto record = std::make_unique<QUIL_WCDMA_TpcL1Record>();
        ASSERT_EQ(QuilCore_WCDMA_GetTpcL1(ctx, 10000, &request, record.get()), 0);
        QUIL_WCDMA_PaOctLevel oct;
        std::memcpy(&oct, record->bytes + QUIL_WCDMA_TPC_L1_OCT_LEVEL, sizeof oct);
        for (const QUIL_WCDMA_PmuLevel& level : oct.level)
            EXPECT_TRUE(level.dcdc == 3 || level.dcdc == 25) << int(band) << ": " << int(level.dcdc);
    }
    const std::vector<std::uint8_t> lid = ReadLid(ctx, "NVRAM_EF_UL1_TXPAOCTLEV_BAND5_LID", 96);
    ASSERT_EQ(lid.size(), sizeof(QUIL_WCDMA_PaOctLevel));
    QUIL_WCDMA_PaOctLevel oct;
    std::memcpy(&oct, lid.data(), sizeof oct);
    for (const QUIL_WCDMA_PmuLevel& level : oct.level)
        EXPECT_TRUE(level.dcdc == 3 || level.dcdc == 25) << int(level.dcdc);
}
