// Feeds arbitrary band records of the WCDMA calibration-data items (TPC, DPD profile with its
// sub-band UARFCNs, MIPI table, the six RX path-loss records), as a handset would return them,
// to the page writers, and the same records to the builders that write a page over them, on a
// handset whose capability the input also chooses: the MIPI table's code-word and row counts
// (extension word 28, any value), the second TPC generation and the phase encoding. The page
// models carry row counts and a temperature section from the input too. Counts beyond the
// records' room must never reach outside them.
//
// Input: 4 bytes of extension word 28, a flag byte, 3 page counts (TPC sub-bands, DPD sub-bands,
// temperature section), then the records in the order above (zero-filled when short). The
// input's size modulo 5 picks the item: TPC, DPD, MIPI, the first path-loss forms (V0 to V2) or
// the later ones (V3 to V7), and every other multiple of 5 the page writers or the builders;
// bytes past the records only choose.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QString>

#include "Controller/CWcdmaCoreCmdBuilder.h"
#include "Controller/CWcdmaDataModelResponseBuilder.h"
#include "capability/CWcdmaCapability.h"
#include "fuzz/FuzzConnectedTarget.h"
#include "items/wcdma/CWcdmaDpdV3.h"
#include "items/wcdma/CWcdmaTpc.h"
#include "QuilSimControl.h"

namespace {

constexpr std::size_t kMaxInputSize = 16 * 1024;

struct SReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    template <typename Record>
    void Fill(Record* record)
    {
        auto* out = reinterpret_cast<std::uint8_t*>(record);
        for (std::size_t i = 0; i < sizeof *record; ++i)
            out[i] = Byte();
    }
};

std::string Profile(std::uint32_t word28, std::uint8_t flags)
{
    QByteArray text = "[Target]\nModems = 1\n[Modem0]\nRats = GSM, WCDMA\n[Capability.WCDMA]\nBands = 1, 2\nExtBands = 2\n";
    text += QStringLiteral("ExtBytes = 28: %1 %2 %3 %4, 72: %5\n")
                .arg(word28 & 0xFF, 2, 16, QLatin1Char('0'))
                .arg((word28 >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                .arg((word28 >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                .arg(word28 >> 24, 2, 16, QLatin1Char('0'))
                .arg(flags & 1, 2, 16, QLatin1Char('0'))
                .toLatin1();
    if (flags & 2)
        text += "RfId = 11\n";
    text += (flags & 4) ? "Features = Crystal, Extension, TpcBit0, PaPhaseSinCos\n" : "";
    return text.toStdString();
}

// The 13 data groups of a page model: in each, the members the writers fill and the builders
// read there (properties, and values), with members "cw1" .. "cw16" / "cwHex1" .. "cwHex16".
// Made once: only the row counts and the configuration differ from input to input.
struct SPageGroup {
    QJsonObject properties;
    QJsonObject values;
};

std::vector<SPageGroup> MakePageGroups()
{
    const QJsonObject member{{QStringLiteral("caption"), QString()},
                             {QStringLiteral("trait"), QJsonObject{{QStringLiteral("defaultValue"), QString()}}}};
    const QStringList losses = {QStringLiteral("tempOffset"), QStringLiteral("highLoss"), QStringLiteral("middleLoss"),
                                QStringLiteral("lowLoss"), QStringLiteral("lpmLoss"), QStringLiteral("uarfcn")};
    const auto numbered = [](const char* name, int from, int to) {
        QStringList l;
        for (int i = from; i <= to; ++i)
            l << QLatin1String(name) + QString::number(i);
        return l;
    };
    const QStringList gains = numbered("gain", 0, 7);
    const QStringList paGains = {QStringLiteral("paHighPaGain"), QStringLiteral("paMiddlePaGain"), QStringLiteral("paLowPaGain"),
                                 QStringLiteral("uarfcn")};
    const QStringList temps = {QStringLiteral("tempPowerCompHigh"), QStringLiteral("tempPowerCompMid"),
                               QStringLiteral("tempPowerCompLow")};
    const QStringList phases = {QStringLiteral("phaseCompHigh"), QStringLiteral("phaseCompMid"), QStringLiteral("phaseCompLow")};
    QStringList pga;
    for (const char* p : {"pga12a", "pga12b"})
        for (const char* n : {"PaMode", "Prf", "PaGain", "Dc2dc", "VBiasdac", "Vm0", "Vm1"})
            pga << QLatin1String(p) + QLatin1String(n);
    const QStringList groups[] = {
        losses + numbered("cw", 1, 16) + QStringList{"paControlLevel", "hysteresisStart0", "hysteresisEnd0", "hysteresisStart1", "hysteresisEnd1"},
        losses + gains + numbered("paMode", 0, 7) + numbered("cwHex", 1, 16),
        losses + numbered("pRf", 0, 7),
        losses + gains + numbered("paGain", 0, 7),
        numbered("dc2dcLevel", 0, 7),
        paGains + numbered("vBiasDac", 0, 7),
        temps + numbered("vm0", 0, 7),
        phases + numbered("vm1", 0, 7),
        paGains,
        {QStringLiteral("compensation")},
        temps,
        phases + QStringList{"couplerLossHigh", "couplerLossMid", "couplerLossLow"},
        pga,
    };
    std::vector<SPageGroup> made;
    for (const QStringList& names : groups) {
        SPageGroup group;
        for (const QString& n : names) {
            group.properties.insert(n, member);
            group.values.insert(n, n.startsWith(QLatin1String("cw")) || paGains.contains(n) || temps.contains(n) ||
                                           losses.contains(n) || gains.contains(n)
                                       ? QJsonValue(QJsonArray{QStringLiteral("ff"), QStringLiteral("-7.5")})
                                       : QJsonValue(QStringLiteral("3")));
        }
        made.push_back(group);
    }
    return made;
}

// A page model of the groups with the given row counts, band and temperature section.
QJsonObject MakePage(int band, int tempSection, int rows6, int rows9)
{
    static const std::vector<SPageGroup> groups = MakePageGroups();
    QJsonObject data;
    for (int g = 1; g <= 13; ++g) {
        QJsonObject properties = groups[std::size_t(g - 1)].properties;
        properties.insert(QStringLiteral("dimentionCount"), g == 6 ? rows6 : rows9);
        data.insert(QStringLiteral("group%1").arg(g), QJsonObject{{QStringLiteral("memberProperty"), properties},
                                                                 {QStringLiteral("memberValue"), groups[std::size_t(g - 1)].values}});
    }
    const QJsonObject config{
        {QStringLiteral("group1"), QJsonObject{{QStringLiteral("memberValue"),
                                                QJsonObject{{QStringLiteral("band"), QString::number(band)},
                                                            {QStringLiteral("rxMainTempSelect"), QString::number(tempSection)},
                                                            {QStringLiteral("powerModeM"), QStringLiteral("LPM")},
                                                            {QStringLiteral("powerModeD"), QStringLiteral("TKM")}}}}},
        {QStringLiteral("group2"), QJsonObject{{QStringLiteral("memberValue"),
                                                QJsonObject{{QStringLiteral("displayMode"), QStringLiteral("HEX")}}}}}};
    return QJsonObject{{QStringLiteral("calDataIf"), QJsonObject{{QStringLiteral("config"), config}, {QStringLiteral("data"), data}}}};
}

// The page of those choices, made once: assembling its 13 groups was most of an input's time,
// and the inputs of a run share few choices. Held to a few hundred pages.
QJsonObject Page(int band, int tempSection, int rows6, int rows9)
{
    static std::map<std::tuple<int, int, int, int>, QJsonObject> made;
    const auto key = std::make_tuple(band, tempSection, rows6, rows9);
    const auto found = made.find(key);
    if (found != made.end())
        return found->second;
    if (made.size() >= 512)
        made.clear();
    return made.emplace(key, MakePage(band, tempSection, rows6, rows9)).first->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static char name[] = "fuzz_wcdma_caldata";
    static SFuzzConnectedTarget world(name, [] { return quilsim::LoadProfileText(Profile(0, 0)); });
    if (!world.connected)
        std::abort();
    if (size > kMaxInputSize)
        return 0;
    struct SRunScope {
        SRunScope() { Drop(); }
        ~SRunScope() { Drop(); }
        static void Drop()
        {
            CWcdmaCapability::Reset();
            quilsim::ClearJournal();
        }
    } run;
    SReader in{data, size};
    std::uint32_t word28 = 0;
    for (int i = 0; i < 4; ++i)
        word28 |= std::uint32_t(in.Byte()) << (8 * i);
    const std::uint8_t flags = in.Byte();
    // The simulated target takes the input's profile unless it has it already (the writers and
    // builders only read from it).
    static std::string loaded = Profile(0, 0);
    const std::string profile = Profile(word28, flags);
    if (profile != loaded) {
        if (!quilsim::ReloadProfileText(profile)) {
            loaded.clear();
            return 0;
        }
        loaded = profile;
    }
    const int rows9 = std::int8_t(in.Byte());
    const int rows6 = std::int8_t(in.Byte());
    const int tempSection = std::int8_t(in.Byte());

    SWcdmaTpcDataForUIByBand tpc;
    URfTestCmdSetGetDpdTpcPeerV3 dpd;
    std::uint16_t uarfcns[15];
    URfTestResultGetMIPICodeWord mipi;
    ul1cal_pathlossData_T v0;
    ul1cal_pathlossRxdData_T v0d;
    URfTestResultGetRxCalData v2;
    URfPathlossV3 v3;
    URfPathlossV7 v7;
    in.Fill(&tpc);
    in.Fill(&dpd);
    in.Fill(&uarfcns);
    in.Fill(&mipi);
    in.Fill(&v0);
    in.Fill(&v0d);
    in.Fill(&v2);
    in.Fill(&v3);
    in.Fill(&v7);

    static CWcdmaTpc tpcItem;
    static CWcdmaDpdV3 dpdItem;
    // The page's row counts stay within 31 either side of zero: that is past every record's
    // room (16 rows at most), and each row more only makes the page and its writes longer.
    const QJsonObject page = Page(1 + (flags >> 3) % 3, tempSection, rows6 % 32, rows9 % 32);
    const CWcdmaDataModelResponseBuilder out;
    const CWcdmaCoreCmdBuilder build;
    // The input's size picks one item's writer and builder, so each run is short; the mutations
    // move every seed through all of them.
    QJsonObject model = page;
    const CWcdmaDataModelResponseBuilder::SRxPathCaps caps{flags >> 4, rows9 & 0xFF, rows6 & 0xFF, flags & 8};
    // Every other multiple of 5 in the size runs the page writers, the others the builders: each
    // copies and rewrites the page model member by member, and both made an input twice as slow.
    const bool writers = size / 5 % 2 == 0;
    switch (size % 5) {
    case 0:
        if (writers)
            (void)out.GetTpcDataModel(&tpcItem, page, tpc);
        else
            (void)build.GetTpcCalDataCmd(&tpcItem, tpc, page);
        break;
    case 1:
        if (writers)
            (void)out.GetDpdDataModelV3(&dpdItem, page, dpd, uarfcns, size / 10 % 2 == 0);
        else
            (void)build.GetDpdCalDataCmdV3(&dpdItem, dpd, page);
        break;
    case 2:
        if (writers)
            (void)out.GetMipiDataModel(page, mipi);
        else
            (void)build.GetMipiCalDataCmd(mipi, page);
        break;
    case 3:
        if (writers) {
            out.UpdatePathlossDataModel(model, v0);
            out.UpdateRxdPathlossDataModel(model, v0d);
            out.UpdatePathlossDataModelV1(model, v0d);
            out.UpdateRxdPathlossDataModelV2(model, v2);
        } else {
            (void)build.GetRxPathLossCmd(page, v0);
            (void)build.GetRxdPathLossCmd(page, v0d);
            (void)build.GetRxPathLossCmdV1(page, v0d);
            (void)build.GetRxdPathLossCmdV2(page, v2);
        }
        break;
    default:
        if (writers) {
            out.UpdatePathlossDataModelV3(model, v3, caps);
            out.UpdateRxdPathlossDataModelV5(model, v3, caps);
            out.UpdatePathlossDataModelV7(model, v7);
            out.UpdateRxdPathlossDataModelV7(model, v7);
        } else {
            (void)build.GetRxPathLossCmdV3(page, v3);
            (void)build.GetRxdPathLossCmdV7(page, v7);
        }
        break;
    }
    return 0;
}
