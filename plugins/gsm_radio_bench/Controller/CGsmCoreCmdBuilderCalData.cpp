// The calibration-data half of the GSM request builder: page values merged into the records the
// GSM items keep (path loss, TX rollback, GMSK and EPSK power control).
#include <cmath>

#include <QJsonArray>

#include "Controller/CGsmCoreCmdBuilder.h"
#include "Controller/CGsmDataModelResponseBuilder.h"
#include "Controller/CGsmDataModelCapUpdater.h"
#include "capability/CGsmCapability.h"
#include "framework/model/JsonModelPath.h"

namespace {

QString GsmCalValuePath(int group, const QString& member)
{
    return QStringLiteral("calDataIf.data.group%1.memberValue.").arg(group) + member;
}

double GsmCalReal(const QJsonObject& model, int group, const QString& member)
{
    return GetJsonValueByPathConst(model, GsmCalValuePath(group, member)).toString().toDouble();
}

int GsmCalInteger(const QJsonObject& model, int group, const QString& member)
{
    return GetJsonValueByPathConst(model, GsmCalValuePath(group, member)).toString().toInt();
}

// Element k of a table column as a real; a missing element or text reads 0.
struct SGsmCalColumn {
    QJsonArray texts;
    SGsmCalColumn(const QJsonObject& model, int group, const QString& member)
        : texts(GetJsonValueByPathConst(model, GsmCalValuePath(group, member)).toArray())
    {
    }
    double Real(int k) const { return k < texts.size() ? texts.at(k).toString().toDouble() : 0.0; }
    int Integer(int k) const { return k < texts.size() ? texts.at(k).toString().toInt() : 0; }
};

template <typename Entry>
void GsmMergePathLoss(const QJsonObject& model, int group, Entry* entries, const int (&layout)[6])
{
    const SGsmCalColumn arfcn(model, group, QStringLiteral("arfcn"));
    for (int k = 0; k < QUIL_GSM_SUBBAND_COUNT; ++k)
        entries[k].arfcn = std::int16_t(arfcn.Integer(k));
    for (int n = 0; n < 6; ++n) {
        if (layout[n] < 0)
            continue;
        // A loss the page does not show on this handset (its column not supported) is not in
        // the page's values: the record keeps the one it holds.
        const QJsonValue support = GetJsonValueByPathConst(
            model, QStringLiteral("calDataIf.data.group%1.memberProperty.loss%2.defaultSupport").arg(group).arg(n));
        if (support.isDouble() && support.toInt() == 0)
            continue;
        const SGsmCalColumn loss(model, group, QStringLiteral("loss%1").arg(n));
        for (int k = 0; k < QUIL_GSM_SUBBAND_COUNT; ++k)
            entries[k].losses[layout[n]] = CGsmCoreCmdBuilder::Loss(loss.Real(k));
    }
}

// One path's table (group 1) of the older layouts merged.
template <typename Table>
Table GsmMergedTable(const QJsonObject& model, Table table, const int (&layout)[6])
{
    GsmMergePathLoss(model, 1, table.entries, layout);
    return table;
}

void GsmRollback(const QJsonObject& model, const char* modulation, std::int8_t (&values)[4])
{
    for (int slotCount = 2; slotCount <= 5; ++slotCount)
        values[slotCount - 2] = std::int8_t(
            GetJsonValueByPathConst(model, QStringLiteral("cmdIf.response.group1.memberValue.%1tRollback").arg(slotCount) +
                                               QLatin1String(modulation))
                .toString()
                .toInt());
}

// The page's PCL DACs ("pclDac16" is entry 0) and the selected PCL's ramps.
void GsmMergeLevelsAndRamps(const QJsonObject& model, QUIL_GsmRampTable& table, bool pclQ3)
{
    for (int n = 1; n <= 16; ++n) {
        const double x = GsmCalReal(model, 2, QStringLiteral("pclDac%1").arg(n));
        table.txPowerLevel[16 - n] = std::int16_t(pclQ3 ? CGsmCoreCmdBuilder::Q3(x) : int(std::trunc(x)));
    }
    const int profile = CGsmDataModelResponseBuilder::SelectedProfile(model);
    if (profile < 0 || profile >= QUIL_GSM_APC_RAMP_PROFILES)
        return;
    const SGsmCalColumn up(model, 3, QStringLiteral("rampUp"));
    const SGsmCalColumn down(model, 3, QStringLiteral("rampDown"));
    for (int k = 0; k < QUIL_GSM_APC_RAMP_POINTS; ++k) {
        table.profiles[profile].rampUp[k] = std::uint8_t(up.Integer(k));
        table.profiles[profile].rampDown[k] = std::uint8_t(down.Integer(k));
    }
}

// The eleven shown sub-band weightings; the twelfth entry is the item's.
void GsmMergeWeights(const QJsonObject& model, QUIL_GsmRampTable& table, bool offsetQ3)
{
    const SGsmCalColumn arfcn(model, 4, QStringLiteral("arfcn"));
    const SGsmCalColumn midPcl(model, 4, QStringLiteral("midPcl"));
    const SGsmCalColumn high(model, 4, QStringLiteral("highWeight"));
    const SGsmCalColumn low(model, 4, QStringLiteral("lowWeight"));
    const auto weight = [offsetQ3](double x) {
        return std::uint16_t(offsetQ3 ? CGsmCoreCmdBuilder::OffsetQ3(x) : CGsmCoreCmdBuilder::Q14(x));
    };
    for (int i = 0; i < QUIL_GSM_APC_SUBBANDS - 1; ++i) {
        table.subbands[i].maxArfcn = std::int16_t(arfcn.Integer(i));
        table.subbands[i].midLevel = std::uint16_t(midPcl.Integer(i));
        table.subbands[i].highWeight = weight(high.Real(i));
        table.subbands[i].lowWeight = weight(low.Real(i));
    }
}

std::uint16_t GsmCompensation(const QJsonObject& model, int group, int v, int t, bool offsetQ3)
{
    const double x = GsmCalReal(model, group, QStringLiteral("volTemp%1%2").arg(v).arg(t));
    return std::uint16_t(offsetQ3 ? CGsmCoreCmdBuilder::OffsetQ3(x) : CGsmCoreCmdBuilder::Q14(x));
}

void GsmMergeBattery3x3(const QJsonObject& model, QUIL_GsmRampTable& table, bool offsetQ3)
{
    for (int v = 0; v < 3; ++v)
        for (int t = 0; t < 3; ++t)
            table.battery[3 * v + t] = GsmCompensation(model, 5, v, t, offsetQ3);
}

void GsmMergeBattery5x5(const QJsonObject& model, int group, std::uint16_t* band25, bool offsetQ3)
{
    for (int v = 0; v < 5; ++v)
        for (int t = 0; t < 5; ++t)
            band25[5 * v + t] = GsmCompensation(model, group, v, t, offsetQ3);
}

}  // namespace

SGsmApcFormat SGsmApcFormat::OfTarget()
{
    const CGsmCapability gsm;
    SGsmApcFormat format;
    format.extendedSet = gsm.IsCapOffset120Set();
    format.txPclVersion1 = gsm.IsTxPclVersion1();
    format.apcVersion1 = gsm.IsApcVersion1();
    format.apcExtension = gsm.IsApcExtensionSupported();
    format.packed = gsm.IsApcPackedFormatSupported();
    return format;
}

int CGsmCoreCmdBuilder::Q3(double x)
{
    return int(std::trunc(x * 8.0));
}

int CGsmCoreCmdBuilder::OffsetQ3(double x)
{
    return int(std::trunc(x * 8.0 + 4096.0 + 0.5));
}

int CGsmCoreCmdBuilder::Q14(double x)
{
    return int(std::trunc(x * 16384.0 + 0.5));
}

std::int8_t CGsmCoreCmdBuilder::Loss(double x)
{
    return std::int8_t(int(std::trunc(x * 8.0)));
}

int CGsmCoreCmdBuilder::PaGain(double x)
{
    return int(std::trunc(x * 32.0));
}

agcPathLoss_T CGsmCoreCmdBuilder::GetPathlossCmd(const QJsonObject& model, const agcPathLoss_T& current)
{
    return GsmMergedTable(model, current, gsm_path_loss_layout::kV1);
}

agcPathLossV2_T CGsmCoreCmdBuilder::GetPathlossCmdV2(const QJsonObject& model, const agcPathLossV2_T& current)
{
    return GsmMergedTable(model, current, gsm_path_loss_layout::kV2);
}

agcPathLossV3_T CGsmCoreCmdBuilder::GetPathlossCmdV3(const QJsonObject& model, const agcPathLossV3_T& current)
{
    return GsmMergedTable(model, current, gsm_path_loss_layout::kV3);
}

agcPathLossOneBandV5_T CGsmCoreCmdBuilder::GetPathlossCmdV5(const QJsonObject& model, const agcPathLossOneBandV5_T& current)
{
    agcPathLossOneBandV5_T table = current;
    GsmMergePathLoss(model, 1, table.main, gsm_path_loss_layout::kV5);
    GsmMergePathLoss(model, 2, table.diversity, gsm_path_loss_layout::kV5);
    return table;
}

void CGsmCoreCmdBuilder::GetGmskTxRollbackCmd(const QJsonObject& model, std::int8_t (&values)[4])
{
    GsmRollback(model, "Gmsk", values);
}

void CGsmCoreCmdBuilder::GetEpskTxRollbackCmd(const QJsonObject& model, std::int8_t (&values)[4])
{
    GsmRollback(model, "Epsk", values);
}

CGsmApcGmsk::SBand CGsmCoreCmdBuilder::GetGmskApcCmd(const QJsonObject& model, CGsmApcGmsk::SBand current,
                                                     const SGsmApcFormat& format)
{
    current.apcDcOffset = std::uint16_t(GsmCalInteger(model, 1, QStringLiteral("highDcOffset")));
    if (format.packed) {
        current.apcLowestPower = GsmCalInteger(model, 1, QStringLiteral("lowestPower"));
        current.lowApcDcOffset = std::uint16_t(GsmCalInteger(model, 1, QStringLiteral("lowDcOffset")));
    }
    current.table.txAfcDacOffset = std::int16_t(GsmCalInteger(model, 1, QStringLiteral("txAfcOffset")));
    GsmMergeLevelsAndRamps(model, current.table, false);
    GsmMergeWeights(model, current.table, false);
    GsmMergeBattery3x3(model, current.table, format.apcExtension);
    return current;
}

SGsmEpskApcBand CGsmCoreCmdBuilder::GetEpskApcCmd(const QJsonObject& model, SGsmEpskApcBand current,
                                                 const SGsmApcFormat& format)
{
    current.interslotLowestDac = std::uint16_t(GsmCalInteger(model, 1, QStringLiteral("interslotLowestDAC")));
    GsmMergeLevelsAndRamps(model, current.table, format.txPclVersion1);
    GsmMergeWeights(model, current.table, format.txPclVersion1);
    GsmMergeBattery3x3(model, current.table, format.apcVersion1);
    if (format.txPclVersion1) {
        const SGsmCalColumn pcl(model, 6, QStringLiteral("pcl"));
        const SGsmCalColumn vbias(model, 6, QStringLiteral("paVbias"));
        const SGsmCalColumn gain(model, 6, QStringLiteral("paGain"));
        for (int i = 0; i < QUIL_GSM_PA_VBIAS_ENTRIES_V1; ++i) {
            current.paBias[i].pcl = std::int16_t(pcl.Integer(i));
            current.paBias[i].vbias = std::uint8_t(vbias.Integer(i));
            current.paBias[i].gain = std::int16_t(PaGain(gain.Real(i)));
        }
    }
    return current;
}

void CGsmCoreCmdBuilder::GetGmskBatteryCompensationCmd(const QJsonObject& model, std::uint16_t* band25,
                                                       const SGsmApcFormat& format)
{
    GsmMergeBattery5x5(model, 6, band25, format.apcExtension);
}

void CGsmCoreCmdBuilder::GetEpskBatteryCompensationCmd(const QJsonObject& model, std::uint16_t* band25,
                                                       const SGsmApcFormat& format)
{
    GsmMergeBattery5x5(model, 7, band25, format.apcVersion1);
}

namespace {

QString GsmRequestText(const QJsonObject& model, int group, const QString& member)
{
    return GetJsonValueByPathConst(model, QStringLiteral("cmdIf.request.group%1.memberValue.").arg(group) + member)
        .toString();
}

int GsmRequestListPosition(const QJsonObject& model, int group, const QString& member)
{
    return GetUiIndexByMemberValue(model, QStringLiteral("cmdIf.request.group%1.memberValue.").arg(group) + member, true);
}

// The fields the multi-slot and the EPSK TX level requests share: TSC, TA, preset, AFC, burst.
void GsmFillTxCommon(const QJsonObject& model, RfMultiSlotTx_Req& request)
{
    request.arfcn = std::int16_t(GsmRequestText(model, 1, QStringLiteral("arfcn")).toInt());
    request.tsc = std::uint8_t(GsmRequestListPosition(model, 1, QStringLiteral("tsc")));
    request.ta = std::uint8_t(GsmRequestText(model, 1, QStringLiteral("ta")).toInt());
    request.presetValue = -99;
    request.afc = std::int16_t(GsmRequestText(model, 1, QStringLiteral("afc")).toInt());
    request.burstType = CGsmCoreCmdBuilder::GetBurstType(GsmRequestText(model, 1, QStringLiteral("burstType")));
    if (request.burstType == 5)
        request.pattern = std::int16_t(GsmRequestText(model, 1, QStringLiteral("pattern")).toInt());
}

}  // namespace

int CGsmCoreCmdBuilder::GetBurstType(const QString& text)
{
    static const std::pair<const char*, int> kTypes[] = {
        {"AB", 0}, {"All 0", 1}, {"All 1", 2}, {"NB (TSC)", 4}, {"Fixed (TSC)", 6}, {"Fixed All 0 (TSC)", 7},
        {"Fixed Alter Bits (TSC)", 8}, {"Fixed All 1 (TSC)", 9}, {"OE Pattern (TSC)", 10}};
    for (const auto& [name, type] : kTypes)
        if (text == QLatin1String(name))
            return type;
    return 5;
}

SGsmMultiSlotTxCmd CGsmCoreCmdBuilder::GetMultiSlotTxCmd(const QJsonObject& model)
{
    constexpr int kFirstEpskScheme = 11;
    SGsmMultiSlotTxCmd cmd;
    RfMultiSlotTx_Req& request = cmd.multiSlotRequest;
    for (int n = 0; n < 4; ++n) {
        if (GsmRequestText(model, 2, QStringLiteral("tsMask%1").arg(n)) == QLatin1String("true"))
            request.timeslotMask = std::uint8_t(request.timeslotMask | (1u << n));
        request.pcl[n] = std::int16_t(GsmRequestText(model, 4, QStringLiteral("tsPcl%1").arg(n)).toInt());
        request.codeScheme[n] = GsmRequestListPosition(model, 3, QStringLiteral("tsCodeScheme%1").arg(n)) + 1;
        if (request.timeslotMask & (1u << n)) {
            if (request.codeScheme[n] >= kFirstEpskScheme)
                cmd.isEpskRollback = true;
            else
                cmd.isGmskRollback = true;
        }
    }
    GsmFillTxCommon(model, request);
    const int band = CGsmDataModelCapUpdater::GetBandIndex(GsmRequestText(model, 1, QStringLiteral("band")));
    if (cmd.isGmskRollback) {
        cmd.gmskRollback.band = band;
        GetGmskTxRollbackCmd(model, cmd.gmskRollback.rollback);
    }
    if (cmd.isEpskRollback) {
        cmd.epskRollback.band = band;
        GetEpskTxRollbackCmd(model, cmd.epskRollback.rollback);
    }
    return cmd;
}

RfNormalTx_Req CGsmCoreCmdBuilder::GetTxLevelCmd(const QJsonObject& model)
{
    RfNormalTx_Req request{};
    request.arfcn = std::int16_t(GsmRequestText(model, 1, QStringLiteral("arfcn")).toInt());
    request.tsc = std::uint8_t(GsmRequestListPosition(model, 1, QStringLiteral("tsc")));
    request.pcl = std::int16_t(GsmRequestText(model, 1, QStringLiteral("pcl")).toInt());
    request.presetValue = -99;
    request.afcDac = std::int16_t(GsmRequestText(model, 1, QStringLiteral("afc")).toInt());
    request.burstType = GetBurstType(GsmRequestText(model, 1, QStringLiteral("burstType")));
    return request;
}

RfMultiSlotTx_Req CGsmCoreCmdBuilder::GetEpskTxLevelCmd(const QJsonObject& model)
{
    RfMultiSlotTx_Req request{};
    request.timeslotMask = 1;
    const std::int16_t pcl = std::int16_t(GsmRequestText(model, 1, QStringLiteral("pcl")).toInt());
    const int scheme = GsmRequestListPosition(model, 1, QStringLiteral("codeScheme")) + 11;
    for (int n = 0; n < 4; ++n) {
        request.pcl[n] = pcl;
        request.codeScheme[n] = scheme;
    }
    GsmFillTxCommon(model, request);
    return request;
}
