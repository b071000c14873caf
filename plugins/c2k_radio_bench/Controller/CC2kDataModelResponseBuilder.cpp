/*
 * Turns calibration records and test results into the JSON text a page displays. A typical method
 * takes its own copy of the page's model, reads the page's selectors from it, gathers path and
 * value pairs from the record in a list, and applies that list in order before serialising the
 * model. A write that finds no member replaces the whole answer with a short failure model, except
 * on the RX path-loss pages, which skip missing members. Where a temperature or MIPI table index
 * from the page picks a row, one out of range is answered with a refusal message instead.
 */
#include "Controller/CC2kDataModelResponseBuilder.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include "Controller/C2kLogging.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"

namespace {

using SWrite = std::pair<QString, QJsonValue>;

// The writes in order; the failure text at the first that finds no member.
std::string C2kWriteAll(QJsonObject& model, const std::vector<SWrite>& writes)
{
    // The model is the calling method's own copy, so writes made before a failure are lost with
    // it: the answer is then the failure model alone, never a half-filled page.
    for (const SWrite& write : writes) {
        if (!ModifyJsonValueByPath(model, write.first, write.second))
            return CC2kDataModelResponseBuilder::GetFailedDataModel();
    }
    return ToCompactModelText(model);
}

// The shortest text that reads back as the very same double (0.375, 21.21875, 56.562512345): a
// value the engineer leaves goes back bit for bit whatever its step and however few decimals its
// box shows (the box shows it rounded and hands back this text until it is edited). A float field
// reads back as the same float.
QString C2kExact(double v)
{
    return value_kinds::HeldDecimalText(v, 0);
}

// A held number for a box or cell of five decimals.
QString C2kFixed5(double v)
{
    return value_kinds::HeldDecimalText(v, 5);
}

QString C2kDefault(const char* group, const QString& member)
{
    // The two overloads give one path form for response members; group1 and adc become
    // cmdIf.response.group1.memberProperty.adc.trait.defaultValue.
    return QStringLiteral("cmdIf.response.") + QLatin1String(group) + QStringLiteral(".memberProperty.") + member +
           QStringLiteral(".trait.defaultValue");
}

QString C2kDefault(const char* group, const char* member)
{
    return C2kDefault(group, QString::fromLatin1(member));
}

// 4096 / inverse slope with eight decimals, in the C locale ("inf" for 0).
QString C2kSlopeText(std::int16_t inverse)
{
    // The division is done in double, so a word of 0 gives infinity and not an integer division by
    // zero. An inverse of 8192 shows as 0.50000000 and one of -4096 as -1.00000000.
    return QString::number(4096.0 / double(inverse), 'f', 8);
}

// "%d (%f)": the raw value and the value in dB.
QString C2kRawAndDb(std::int32_t raw)
{
    // One raw step is 1/32 dB: a raw 100 shows as 100 (3.125000) and a raw -48 as -48 (-1.500000).
    return QStringLiteral("%1 (%2)").arg(raw).arg(double(raw) * 0.03125, 0, 'f', 6);
}

QString C2kRfModeText(std::uint8_t rfMode)
{
    // Only 0 reads as 1xRTT; a nonzero value keeps its own number in front, so 2 shows as 2: EVDO.
    return QStringLiteral("%1: %2").arg(rfMode).arg(rfMode != 0 ? QStringLiteral("EVDO") : QStringLiteral("1xRTT"));
}

// The initial DAC word shows as the signed 16-bit value the page's -32768 to 32767 holds (the
// calculator keeps -25536 as the word 40000), so it reads back as it went out.
std::vector<SWrite> C2kAfcWrites(std::uint16_t initDac, std::int16_t slopeInv, const QString& capId)
{
    return {{C2kDefault("group1", "initAfcdac"), QString::number(static_cast<std::int16_t>(initDac))},
            {C2kDefault("group1", "slope"), C2kSlopeText(slopeInv)},
            {C2kDefault("group1", "capId"), capId}};
}

void C2kAddTadcWrites(std::vector<SWrite>* writes, const char* group, int i, int adc, int temp)
{
    writes->push_back({C2kDefault(group, QStringLiteral("adc%1").arg(i)), QString::number(adc)});
    writes->push_back({C2kDefault(group, QStringLiteral("temp%1").arg(i)), QString::number(temp)});
}

}  // namespace

std::string CC2kDataModelResponseBuilder::GetFailedDataModel()
{
    // The failure answer is a model whose cmdIf is an empty text, so nothing of the page's own
    // content is sent back.
    QJsonObject failed;
    failed.insert(QStringLiteral("cmdIf"), QString());
    return ToCompactModelText(failed);
}

QString CC2kDataModelResponseBuilder::GetPaModeText(int mode)
{
    // Mode 0 shares the default, and so does a number outside the three modes, which therefore
    // shows as High.
    switch (mode) {
    case 1:
        return QStringLiteral("Middle");
    case 2:
        return QStringLiteral("Low");
    default:
        return QStringLiteral("High");
    }
}

std::string CC2kDataModelResponseBuilder::GetAfcDataModelV0(QJsonObject model, const QUIL_C2K_AfcBlock& data) const
{
    return C2kWriteAll(model, C2kAfcWrites(data.initDacValue, data.afcSlopeInv, QString::number(data.capId)));
}

std::string CC2kDataModelResponseBuilder::GetAfcDataModelV1(QJsonObject model, const QUIL_C2K_AfcBlock& data,
                                                            const QUIL_C2K_AfcCoefBlock& coefficients) const
{
    // The values c0 to c3 come from their own record and go out as exact texts, so storing the
    // page again without an edit doesn't round them.
    std::vector<SWrite> writes = C2kAfcWrites(data.initDacValue, data.afcSlopeInv, QString::number(data.capId));
    for (int i = 0; i < 4; ++i)
        writes.push_back({C2kDefault("group1", QStringLiteral("c%1").arg(i)), C2kExact(coefficients.c[i])});
    return C2kWriteAll(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetAfcDataModelV3(QJsonObject model, const QUIL_C2K_AfcV1& data) const
{
    return C2kWriteAll(model, C2kAfcWrites(data.initDacValue, data.afcSlopeInv, QString::number(data.capId)));
}

std::string CC2kDataModelResponseBuilder::GetTadcDataModel(QJsonObject model, const QUIL_C2K_TadcBlock& table) const
{
    std::vector<SWrite> writes;
    for (int i = 0; i < 8; ++i)
        C2kAddTadcWrites(&writes, "group2", i, table.entries[i].tempAdcValue, table.entries[i].tempCelsius);
    return C2kWriteAll(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetTadcDataModelV2(QJsonObject model, const QUIL_C2K_TadcBlock& table,
                                                             const QUIL_C2K_TadcBlock& second) const
{
    // Both tables go into one list of writes, so a page without the second table's group3 members
    // gets the failure model; such a page is served by the single-table method above.
    std::vector<SWrite> writes;
    for (int i = 0; i < 8; ++i) {
        C2kAddTadcWrites(&writes, "group2", i, table.entries[i].tempAdcValue, table.entries[i].tempCelsius);
        C2kAddTadcWrites(&writes, "group3", i, second.entries[i].tempAdcValue, second.entries[i].tempCelsius);
    }
    return C2kWriteAll(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetTadcDataModelV3(QJsonObject model, const C2kTadcTableV3& table) const
{
    // Here the record keeps ADC values and temperatures in two parallel arrays, where the older
    // blocks keep pairs; index i joins them.
    std::vector<SWrite> writes;
    for (int i = 0; i < 8; ++i)
        C2kAddTadcWrites(&writes, "group2", i, table.adc[i], table.tempCelsius[i]);
    return C2kWriteAll(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetTadcMeasureDataModel(QJsonObject model, const QString& adc) const
{
    return C2kWriteAll(model, {{C2kDefault("group1", "adc"), adc}});
}

std::string CC2kDataModelResponseBuilder::GetTadcMeasureDataModelV2(QJsonObject model, const QString& adc,
                                                                    const QString& adc2) const
{
    return C2kWriteAll(model, {{C2kDefault("group1", "adc"), adc}, {C2kDefault("group1", "adc2"), adc2}});
}

std::string CC2kDataModelResponseBuilder::GetNsftFerDataModel(QJsonObject model, const C2kNsftFerResult& result) const
{
    // The frame counts pass through a signed 32-bit number, which sets the range the texts can
    // show. The rate is rounded to five decimals: 0.0123456 shows as 0.01235.
    return C2kWriteAll(model, {{C2kDefault("group1", "totalFrames"), QString::number(std::int32_t(result.totalFrames))},
                               {C2kDefault("group1", "badFrames"), QString::number(std::int32_t(result.badFrames))},
                               {C2kDefault("group1", "fer"), QString::number(result.fer, 'f', 5)}});
}

std::string CC2kDataModelResponseBuilder::GetPdValueDataModel(QJsonObject model, const QString& pdValue) const
{
    return C2kWriteAll(model, {{C2kDefault("group1", "pdValue"), pdValue}});
}

namespace {

// A register's 32 bits as the page's signed data box holds them: an unsigned text above 2^31 - 1
// would lie outside the box's range and show as 0.
QString C2kRegisterText(std::uint32_t data)
{
    // 0xFFFFFFFF shows as -1 and 0x80000000 as -2147483648, while values up to 0x7FFFFFFF look the
    // same signed and unsigned.
    return QString::number(static_cast<std::int32_t>(data));
}

}  // namespace

std::string CC2kDataModelResponseBuilder::GetBsiReadDataModel(QJsonObject model, const std::uint32_t& data) const
{
    return C2kWriteAll(model, {{C2kDefault("group1", "bsiData"), C2kRegisterText(data)}});
}

std::string CC2kDataModelResponseBuilder::GetMipiReadDataModel(QJsonObject model, const std::uint32_t& data) const
{
    // The three register reads differ only in where the data goes: BSI data sits in group1, MIPI
    // data in group2 and BPI data in group4.
    return C2kWriteAll(model, {{C2kDefault("group2", "mipiData"), C2kRegisterText(data)}});
}

std::string CC2kDataModelResponseBuilder::GetBpiReadDataModel(QJsonObject model, const std::uint32_t& data) const
{
    return C2kWriteAll(model, {{C2kDefault("group4", "bpiData"), C2kRegisterText(data)}});
}

std::string CC2kDataModelResponseBuilder::GetSelfCalItemCountDataModel(QJsonObject model, int itemCount) const
{
    return C2kWriteAll(model, {{C2kDefault("group3", "itemCount"), QString::number(itemCount)}});
}

std::string CC2kDataModelResponseBuilder::GetRssiDataModel(QJsonObject model, const QString* rssi) const
{
    // The pointer must lead to three texts in the order main, diversity, second; the caller
    // supplies all three even if a path is unused.
    return C2kWriteAll(model, {{C2kDefault("group1", "mainRssi"), rssi[0]},
                               {C2kDefault("group1", "divRssi"), rssi[1]},
                               {C2kDefault("group1", "secondRssi"), rssi[2]}});
}

std::string CC2kDataModelResponseBuilder::GetRxGainDataModel(QJsonObject model, const C2kTestResultRxGain* g) const
{
    // The fields in 1/32 dB show raw value and dB together, while indexes and DC estimates show as
    // plain numbers. Only the bitmap's digits are put in upper case, so 26 shows as 0x1A.
    return C2kWriteAll(model, {{C2kDefault("group2", "rfMode"), C2kRfModeText(g->rfMode)},
                               {C2kDefault("group2", "pathBitmap"), QStringLiteral("0x") + QString::number(g->pathBitmap, 16).toUpper()},
                               {C2kDefault("group2", "pgaIndex"), QString::number(g->pgaIndex)},
                               {C2kDefault("group2", "lnaIndex"), QString::number(g->lnaIndex)},
                               {C2kDefault("group2", "eLnaIndex"), QString::number(g->eLnaIndex)},
                               {C2kDefault("group2", "mLnaIndex"), QString::number(g->mLnaIndex)},
                               {C2kDefault("group2", "digitalGain"), C2kRawAndDb(g->digitalGain)},
                               {C2kDefault("group2", "rfGain"), C2kRawAndDb(g->rfGain)},
                               {C2kDefault("group2", "pathLoss"), C2kRawAndDb(g->pathLoss)},
                               {C2kDefault("group2", "wideBandPower"), C2kRawAndDb(g->wideBandPower)},
                               {C2kDefault("group2", "inBandPower"), C2kRawAndDb(g->inBandPower)},
                               {C2kDefault("group2", "rssi"), C2kRawAndDb(g->rssi)},
                               {C2kDefault("group2", "dcEstI"), QString::number(g->dcEstI)},
                               {C2kDefault("group2", "dcEstQ"), QString::number(g->dcEstQ)}});
}

std::string CC2kDataModelResponseBuilder::GetTxGainDataModel(QJsonObject model, const C2kTestResultTxGain* g) const
{
    // The names carry their own number, so the array must stay in operation mode order. The test
    // against 3 guards the lookup; a mode of 5 shows as 5: Unknown.
    static const char* const kOpModes[] = {"0: ET", "1: DPD", "2: APT"};
    const QString opMode = g->opMode < 3 ? QLatin1String(kOpModes[g->opMode]) : QStringLiteral("%1: Unknown").arg(g->opMode);
    return C2kWriteAll(model, {{C2kDefault("group2", "rfMode"), C2kRfModeText(g->rfMode)},
                               {C2kDefault("group2", "opMode"), opMode},
                               {C2kDefault("group2", "pgaIndex"), QString::number(g->pgaIndex)},
                               {C2kDefault("group2", "paIndex"), QString::number(g->paIndex)},
                               {C2kDefault("group2", "powerDetectorIndex"), QString::number(g->powerDetectorIndex)},
                               {C2kDefault("group2", "pgaMode"), QString::number(g->pgaMode)},
                               {C2kDefault("group2", "desiredTxGain"), C2kRawAndDb(g->desiredTxGain)},
                               {C2kDefault("group2", "targetGain"), C2kRawAndDb(g->targetGain)},
                               {C2kDefault("group2", "paGain"), C2kRawAndDb(g->paGain)},
                               {C2kDefault("group2", "pgaGain"), C2kRawAndDb(g->pgaGain)},
                               {C2kDefault("group2", "digitalGain"), C2kRawAndDb(g->digitalGain)},
                               {C2kDefault("group2", "pdGain"), C2kRawAndDb(g->pdGain)},
                               {C2kDefault("group2", "couplerLossGain"), C2kRawAndDb(g->couplerLossGain)},
                               {C2kDefault("group2", "backOffGain"), C2kRawAndDb(g->backOffGain)},
                               {C2kDefault("group2", "compensation"), C2kRawAndDb(g->compensation)},
                               {C2kDefault("group2", "powerDetectorValue"), C2kRawAndDb(g->powerDetectorValue)}});
}

namespace {

// A list of texts: decimal, or times scale with the decimals given.
template <typename T>
QJsonArray C2kList(const T* values, int count, double scale = 0, int decimals = -1)
{
    // A scale of 0 means plain integers. Otherwise each value is multiplied before it is turned
    // into text with the stated decimals: a raw 50 with scale 0.03125 becomes the number 1.5625.
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(scale == 0 ? QString::number(values[i]) : value_kinds::HeldDecimalText(double(values[i]) * scale, decimals));
    return list;
}

// count held decimals, each as its exact text (C2kExact).
QJsonArray C2kExactList(const double* values, int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(C2kExact(values[i]));
    return list;
}

// One path's temperatures, channels and the losses of one temperature row by LNA mode.
void C2kWritePathloss(QJsonObject& model, int path, const std::int8_t* temps, const std::uint16_t* freq,
                      const std::function<const double*(int lna)>& row)
{
    // Each path has two groups: path 0 uses group 1 for temperatures and group 4 for channels and
    // losses, path 2 uses groups 3 and 6. The first arg fills in the group, the second the member.
    const QString data = QStringLiteral("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue");
    // A member the model lacks is skipped: the page shows what it has.
    ModifyJsonValueByPath(model, data.arg(path + 1).arg(QStringLiteral("tempCelsius")), C2kList(temps, 8));
    ModifyJsonValueByPath(model, data.arg(path + 4).arg(QStringLiteral("freq")), C2kList(freq, 16));
    for (int l = 0; l < 8; ++l)
        ModifyJsonValueByPath(model, data.arg(path + 4).arg(QStringLiteral("lna%1").arg(l)), C2kExactList(row(l), 16));
}

}  // namespace

std::string CC2kDataModelResponseBuilder::GetRxPathlossDataModelV3(QJsonObject model, const QUIL_C2K_PathLossV1* records,
                                                                   int pathNum, int tempIndex, int powerMode) const
{
    // There is one record per path, holding both power modes. Path count and temperature index are
    // used as given, so the caller must keep them within the records and the temperature rows.
    for (int p = 0; p < pathNum; ++p) {
        const QUIL_C2K_PathLossV1& r = records[p];
        // The loss tables are indexed LNA mode first, then temperature, so each call yields one
        // row of 16 channels for the given mode. The lambda refers to this pass's record and is
        // used up inside the call.
        C2kWritePathloss(model, p, r.tempCelsius, r.subbandMaxUarfcn, [&](int l) {
            return powerMode == 0 ? r.highPowerLoss[l][tempIndex] : r.lowPowerLoss[l][tempIndex];
        });
    }
    return ToCompactModelText(model);
}

std::string CC2kDataModelResponseBuilder::GetRxPathlossDataModelV1(QJsonObject model, const QUIL_C2K_PathLossOld* records,
                                                                   int pathNum, int tempIndex, int powerMode) const
{
    for (int p = 0; p < pathNum; ++p) {
        // The older layout has one record per path and power mode, side by side: path 1 uses
        // record 2 for power mode 0 and record 3 for another. Its loss table is indexed
        // temperature first, then LNA mode, the reverse of the newer layout above.
        const QUIL_C2K_PathLossOld& r = records[2 * p + (powerMode == 0 ? 0 : 1)];
        C2kWritePathloss(model, p, r.tempCelsius, r.subbandMaxUarfcn, [&](int l) { return r.loss[tempIndex][l]; });
    }
    return ToCompactModelText(model);
}

namespace {

// A calibration-data page's selectors and list lengths.
struct SC2kCalPage {
    int rfMode = 1;
    int tempIndex = 0;
    // The two counts belong to data groups 8 and 9 and arrive clamped, whereas tempIndex arrives
    // as read and needs a check before it indexes a row.
    int count8 = 0;
    int count9 = 0;
};

SC2kCalPage C2kCalPageOf(QJsonObject& model, const char* tempMember)
{
    SC2kCalPage page;
    // The value becomes an index into records kept by RF mode. Just the exact text 1xRTT gives 0;
    // another text or a missing member gives 1, so the index is always 0 or 1.
    page.rfMode = GetJsonValueByPath(model, QStringLiteral("calDataIf.config.group1.memberValue.rfMode")).toString() ==
                          QLatin1String("1xRTT")
                      ? 0
                      : 1;
    // A missing text or one that is no number becomes 0, the first temperature row, and so passes
    // the range check made later.
    page.tempIndex = GetJsonValueByPath(model, QStringLiteral("calDataIf.config.group1.memberValue.") + QLatin1String(tempMember))
                         .toString()
                         .toInt();
    // The lists hold 16 channels: a longer count shows 16, none or a negative one none.
    const auto count = [&model](int group) {
        return std::clamp(GetJsonValueByPath(model, QStringLiteral("calDataIf.data.group%1.memberProperty.dimentionCount").arg(group))
                              .toInt(),
                          0, 16);
    };
    page.count8 = count(8);
    page.count9 = count(9);
    return page;
}

QString C2kData(int group, const QString& member)
{
    return QStringLiteral("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue").arg(group).arg(member);
}

// The PA level members of groups 2 to 7 by level.
void C2kAddLevels(std::vector<SWrite>* writes, int i, int paMode, const QString& pRf, const QString& paGain, int dc2dc,
                  int vm0, int vm1)
{
    // The level number ends each member name, so level 4 fills paMode4, pRf4, paGain4,
    // dc2dcLevel4, vm04 and vm14: the last two are vm0 and vm1 of level 4. The power and gain
    // arrive as finished texts because the callers differ in scale and rounding.
    const QString n = QString::number(i);
    writes->push_back({C2kData(2, QStringLiteral("paMode") + n), CC2kDataModelResponseBuilder::GetPaModeText(paMode)});
    writes->push_back({C2kData(3, QStringLiteral("pRf") + n), pRf});
    writes->push_back({C2kData(4, QStringLiteral("paGain") + n), paGain});
    writes->push_back({C2kData(5, QStringLiteral("dc2dcLevel") + n), QString::number(dc2dc)});
    writes->push_back({C2kData(6, QStringLiteral("vm0") + n), QString::number(vm0)});
    writes->push_back({C2kData(7, QStringLiteral("vm1") + n), QString::number(vm1)});
}

// The frame of the DPD and TPC writers: nothing written without "calDataIf.data", else the
// writes in order.
std::string C2kWriteCalPage(QJsonObject& model, const std::vector<SWrite>& writes)
{
    // A model without calibration data is returned as it came, which is no failure; the check
    // comes first because C2kWriteAll would otherwise fail on the first missing member and drop
    // the page's model.
    if (!IsValidJsonValue(GetJsonValueByPath(model, QStringLiteral("calDataIf.data")))) {
        qCDebug(lcC2kModels).noquote() << "CC2kDataModelResponseBuilder Done----";
        return ToCompactModelText(model);
    }
    const std::string text = C2kWriteAll(model, writes);
    qCDebug(lcC2kModels).noquote() << "CC2kDataModelResponseBuilder Done----";
    return text;
}

bool C2kTempIndexRefused(QJsonObject& model, const SC2kCalPage& page)
{
    // The index picks a row in fixed arrays of the record, so it is checked before use. The
    // refusal goes into the model itself, and the caller returns that model without writing data.
    if (page.tempIndex >= 0 && page.tempIndex < QUIL_C2K_TEMPERATURES)
        return false;
    InsertModelUpdateResult(model, false, QStringLiteral("The temperature index %1 is not one of 0 to 7.").arg(page.tempIndex));
    return true;
}

}  // namespace

std::string CC2kDataModelResponseBuilder::GetDpdDataModelV3(QJsonObject model, const QUIL_C2K_DpdRecord* records,
                                                            bool isBandKept) const
{
    const SC2kCalPage page = C2kCalPageOf(model, "paGainTempIdx");
    qCDebug(lcC2kModels).noquote() << "CC2kDataModelResponseBuilder rfMode:" << page.rfMode << ", tempIdxPaGain:" << page.tempIndex;
    if (C2kTempIndexRefused(model, page))
        return ToCompactModelText(model);
    // The array must hold both RF modes, record 0 for 1xRTT and record 1 for EVDO, since the
    // page's choice indexes it.
    const QUIL_C2K_DpdRecord& d = records[page.rfMode];
    // DPD thresholds, powers and gains are integers in steps of 1/32: a stored 200 shows as 6.25.
    const double q5 = 0.03125;
    std::vector<SWrite> writes = {
        {C2kData(1, QStringLiteral("hysteresisStart0")), C2kFixed5(d.start0 * q5)},
        {C2kData(1, QStringLiteral("hysteresisEnd0")), C2kFixed5(d.end0 * q5)},
        {C2kData(1, QStringLiteral("hysteresisStart1")), C2kFixed5(d.start1 * q5)},
        {C2kData(1, QStringLiteral("hysteresisEnd1")), C2kFixed5(d.end1 * q5)}};
    // A band class the handset keeps no DPD profile of (the page lists every band class of the
    // target) gives the page no control level: the page keeps its own there. A profile the
    // handset keeps gives its level, 0 too.
    if (isBandKept)
        writes.insert(writes.begin(), {C2kData(1, QStringLiteral("paControlLevel")), QString::number(d.levelCount)});
    // Eight levels are written whatever the level count says, so levels beyond the count show what
    // the record holds.
    for (int i = 0; i < 8; ++i) {
        const QUIL_C2K_DpdPaLevel& l = d.levels[i];
        C2kAddLevels(&writes, i, l.paMode, C2kFixed5(l.prf * q5), C2kFixed5(l.paGain * q5), l.dc2dc,
                     l.vm0, l.vm1);
    }
    writes.push_back({C2kData(11, QStringLiteral("tempCelsius")), C2kList(d.tempCelsius, 8)});
    // The channel list is cut to the page's count, and the gain lists below use the same count so
    // that column n of each belongs to channel n.
    writes.push_back({C2kData(8, QStringLiteral("freq")), C2kList(d.subbandMaxUarfcn, page.count8)});
    // The compensation table is indexed level, temperature, channel: fixing the page's temperature
    // leaves one channel row for each level.
    for (int i = 0; i < 8; ++i)
        writes.push_back({C2kData(8, QStringLiteral("paGainLevel%1").arg(i)),
                          C2kList(d.txGainComp[i][page.tempIndex], page.count8, q5, 5)});
    // Whole dB boxes of Q5 words: the word's exact value, which the box shows as its nearest whole
    // number (a fraction goes back as held until the box is edited).
    writes.push_back({C2kData(10, QStringLiteral("aptToDpd")), C2kExact(d.aptToDpd * q5)});
    writes.push_back({C2kData(10, QStringLiteral("dpdToApt")), C2kExact(d.dpdToApt * q5)});
    const char* const phases[3] = {"phaseCompHigh", "phaseCompMiddle", "phaseCompLow"};
    // The order of the names is the PA mode order, High, Middle, Low, matching modes 0, 1 and 2.
    for (int m = 0; m < 3; ++m)
        writes.push_back({C2kData(10, QLatin1String(phases[m])), QString::number(d.phaseCompensation[m])});
    writes.push_back({C2kData(9, QStringLiteral("trVal")), C2kList(d.trVal, page.count9)});
    for (int i = 0; i < 8; ++i) {
        // The record keeps these values by channel and then index, whereas the page wants one
        // channel list for each index. Both arrays gather a column across all 16 channels; count9
        // then decides how many are shown.
        std::int16_t fdb[16];
        std::int16_t ptar[16];
        for (int c = 0; c < 16; ++c) {
            fdb[c] = d.subbands[c].fdb[i];
            ptar[c] = d.subbands[c].ptarThTmp[i];
        }
        writes.push_back({C2kData(9, QStringLiteral("fdb%1").arg(i)), C2kList(fdb, page.count9)});
        writes.push_back({C2kData(9, QStringLiteral("ptar%1").arg(i)), C2kList(ptar, page.count9)});
    }
    return C2kWriteCalPage(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetTpcDataModelV3(QJsonObject model, const QUIL_C2K_TpcV1* txData,
                                                            const QUIL_C2K_TpcDcDcV1* paBias) const
{
    const SC2kCalPage page = C2kCalPageOf(model, "paGainTempIdx");
    if (C2kTempIndexRefused(model, page))
        return ToCompactModelText(model);
    const QUIL_C2K_TpcV1& t = txData[page.rfMode];
    // The DC-DC levels live in a record array of their own, which the same RF mode indexes.
    const QUIL_C2K_TpcDcDcV1& b = paBias[page.rfMode];
    // Unlike the DPD words these values are already in the page's unit, so no factor is applied,
    // and the exact texts keep an unedited value as it was.
    std::vector<SWrite> writes = {
        {C2kData(1, QStringLiteral("paControlLevel")), QString::number(t.levelCount)},
        {C2kData(1, QStringLiteral("hysteresisStart0")), C2kExact(double(t.start0))},
        {C2kData(1, QStringLiteral("hysteresisEnd0")), C2kExact(double(t.end0))},
        {C2kData(1, QStringLiteral("hysteresisStart1")), C2kExact(double(t.start1))},
        {C2kData(1, QStringLiteral("hysteresisEnd1")), C2kExact(double(t.end1))}};
    for (int i = 0; i < 8; ++i) {
        const QUIL_C2K_TpcV1PaLevel& l = t.levels[i];
        C2kAddLevels(&writes, i, l.paMode, C2kExact(double(l.prf)), C2kExact(l.paGain), l.dc2dc, l.vm0, l.vm1);
    }
    writes.push_back({C2kData(11, QStringLiteral("tempCelsius")), C2kList(t.tempCelsius, 8)});
    writes.push_back({C2kData(8, QStringLiteral("freq")), C2kList(t.subbandMaxUarfcn, page.count8)});
    for (int i = 0; i < 8; ++i)
        writes.push_back({C2kData(8, QStringLiteral("paGainLevel%1").arg(i)),
                          C2kExactList(t.paGainComp[i][page.tempIndex], page.count8)});
    const char* const pds[3] = {"paHighPd", "paMiddlePd", "paLowPd"};
    for (int m = 0; m < 3; ++m)
        writes.push_back({C2kData(9, QLatin1String(pds[m])), C2kExactList(t.pdComp[m][page.tempIndex], page.count9)});
    const char* const losses[3] = {"couplerLossHigh", "couplerLossMiddle", "couplerLossLow"};
    for (int m = 0; m < 3; ++m)
        writes.push_back({C2kData(10, QLatin1String(losses[m])), C2kExact(t.couplerLoss[m])});
    const char* const phases[3] = {"phaseCompHigh", "phaseCompMiddle", "phaseCompLow"};
    for (int m = 0; m < 3; ++m)
        writes.push_back({C2kData(10, QLatin1String(phases[m])), QString::number(t.phaseCompensation[m])});
    // Eight levels from ht go to group 12 and eight from lt to group 13, apart from the dc2dc
    // value each PA level carries in group 5.
    for (int i = 0; i < 8; ++i)
        writes.push_back({C2kData(12, QStringLiteral("dc2dcLevelHT%1").arg(i)), QString::number(b.ht[i])});
    for (int i = 0; i < 8; ++i)
        writes.push_back({C2kData(13, QStringLiteral("dc2dcLevelLT%1").arg(i)), QString::number(b.lt[i])});
    return C2kWriteCalPage(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetFhcResultDataModel(QJsonObject model, const C2kTestFhcResult& r) const
{
    if (IsValidJsonValue(GetJsonValueByPath(model, QStringLiteral("calDataIf.data")))) {
        for (int s = 0; s < 8; ++s) {
            // The result is indexed by channel first, while the page wants a list of 16 channels
            // for each of the eight second indexes: rssi2 collects r.rssi[0][2] to r.rssi[15][2].
            QJsonArray rssi;
            QJsonArray pd;
            for (int c = 0; c < 16; ++c) {
                rssi.append(C2kFixed5(r.rssi[c][s]));
                pd.append(C2kFixed5(r.pd[c][s]));
            }
            // The writes happen as the lists are built, and the condition stops at the first
            // missing member: if an rssi list has no place, its pd list isn't tried and the
            // failure model is returned.
            if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group10.memberProperty.rssi%1.trait.defaultValue").arg(s), rssi) ||
                !ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group11.memberProperty.pd%1.trait.defaultValue").arg(s), pd))
                return GetFailedDataModel();
        }
    }
    qCDebug(lcC2kModels).noquote() << "CC2kDataModelResponseBuilder::GetFhcResultDataModel Done----";
    return ToCompactModelText(model);
}

namespace {

// Group g's control words of table t: cw1Addr, cw1Data, ... cw5Data, eight rows each.
void C2kAddMipiTable(std::vector<SWrite>* writes, int cwGroup, int tableGroup, const C2kMipiTable& t)
{
    writes->push_back({C2kData(tableGroup, QStringLiteral("freq")), QString::number(t.freq)});
    writes->push_back({C2kData(tableGroup, QStringLiteral("usid")), QString::number(t.usid)});
    for (int k = 0; k < 5; ++k) {
        std::uint16_t addr[8];
        std::uint16_t data[8];
        for (int j = 0; j < 8; ++j) {
            // The row is read as ten 16-bit words in a run, address and data in turn, so the
            // fields from cw1Addr on must keep that order without gaps. For k = 2 the pair is
            // words 4 and 5, the address and data of cw3.
            const std::uint16_t* pairs = &t.row[j].cw1Addr;
            addr[j] = pairs[2 * k];
            data[j] = pairs[2 * k + 1];
        }
        writes->push_back({C2kData(cwGroup, QStringLiteral("cw%1Addr").arg(k + 1)), C2kList(addr, 8)});
        writes->push_back({C2kData(cwGroup, QStringLiteral("cw%1Data").arg(k + 1)), C2kList(data, 8)});
    }
}

}  // namespace

std::string CC2kDataModelResponseBuilder::GetMipiDataModel(QJsonObject model, const C2kTestResultMIPIData& data) const
{
    qCDebug(lcC2kModels).noquote() << "CC2kDataModelResponseBuilder::GetMipiDataModel()";
    // A missing or non-numeric index reads as 0 and shows the first table.
    const int n = GetJsonValueByPath(model, QStringLiteral("calDataIf.config.group2.memberValue.tableIdx")).toString().toInt();
    if (n < 0 || n >= C2K_MIPI_TABLES) {
        InsertModelUpdateResult(model, false, QStringLiteral("The MIPI table index %1 is not one of 0 to 4.").arg(n));
        return ToCompactModelText(model);
    }
    if (!IsValidJsonValue(GetJsonValueByPath(model, QStringLiteral("calDataIf.data"))))
        return ToCompactModelText(model);
    std::vector<SWrite> writes;
    // The four sections spread over eight groups: section 0 fills groups 1 and 3, section 1 groups
    // 2 and 4, section 2 groups 5 and 7, section 3 groups 6 and 8. The first group of each pair
    // takes the control words, the second the frequency and USID.
    for (int g = 1; g <= 2; ++g) {
        C2kAddMipiTable(&writes, g, g + 2, data.section[g - 1][n]);
        C2kAddMipiTable(&writes, g + 4, g + 6, data.section[g + 1][n]);
    }
    return C2kWriteAll(model, writes);
}

namespace {

// The PA settings part of the V0 and V1 TPC pages: groups 1 to 7.
void C2kAddPaSettings(std::vector<SWrite>* writes, const QUIL_C2K_TpcPaSettings& pa)
{
    // This part takes no RF mode or temperature index: one set of PA settings serves the whole
    // record.
    writes->push_back({C2kData(1, QStringLiteral("paControlLevel")), QString::number(pa.levelCount)});
    writes->push_back({C2kData(1, QStringLiteral("hysteresisStart0")), C2kExact(pa.start0)});
    writes->push_back({C2kData(1, QStringLiteral("hysteresisEnd0")), C2kExact(pa.end0)});
    writes->push_back({C2kData(1, QStringLiteral("hysteresisStart1")), C2kExact(pa.start1)});
    writes->push_back({C2kData(1, QStringLiteral("hysteresisEnd1")), C2kExact(pa.end1)});
    for (int i = 0; i < 8; ++i) {
        const QUIL_C2K_TpcPaLevel& l = pa.levels[i];
        C2kAddLevels(writes, i, l.paMode, C2kExact(l.prf), C2kExact(l.paGain), l.dc2dc, l.vm0,
                     l.vm1);
    }
}

// count values of a table column, each read by at(i), as texts made by text.
template <typename At, typename Text>
QJsonArray C2kColumn(int count, At at, Text text)
{
    // The at function picks a field out of entry i and text formats it, which suits tables kept as
    // arrays of structures, where C2kList needs a plain run of numbers.
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(text(at(i)));
    return list;
}


QString C2kDecimal(int v)
{
    return QString::number(v);
}

// The FHC page's levels (groups 1 to 7) with each level's coupler loss by its PA mode (group 12).
template <typename Level>
void C2kAddFhcLevels(std::vector<SWrite>* writes, int levelCount, const Level* levels, const double* couplerLoss,
                     const std::function<QString(const Level&)>& pRf)
{
    // The template serves both level types; the caller's function turns pRf into text, since one
    // of the types has it cast to double first.
    writes->push_back({C2kData(1, QStringLiteral("paControlLevel")), QString::number(levelCount)});
    for (int i = 0; i < 8; ++i) {
        const Level& l = levels[i];
        C2kAddLevels(writes, i, l.paMode, pRf(l), C2kFixed5(l.paGain), l.dc2dc, l.vm0, l.vm1);
        // A mode the record cannot have shows no loss.
        const QString loss = l.paMode >= 0 && l.paMode < QUIL_C2K_PA_MODES ? C2kFixed5(couplerLoss[l.paMode]) : QString();
        // Coupler loss is kept by PA mode, so levels that share a mode repeat the same value: two
        // Low levels both show couplerLoss[2].
        writes->push_back({C2kData(12, QStringLiteral("couplerLoss%1").arg(i)), loss});
    }
}

}  // namespace

std::string CC2kDataModelResponseBuilder::GetFhcDataModelV3(QJsonObject model, const QUIL_C2K_TpcV1* records) const
{
    const SC2kCalPage page = C2kCalPageOf(model, "paGainTempIdx");
    qCDebug(lcC2kModels).noquote() << "CC2kDataModelResponseBuilder rfMode:" << page.rfMode;
    // The temperature index isn't used on this page, so it isn't checked and a wrong one doesn't
    // stop the answer.
    const QUIL_C2K_TpcV1& t = records[page.rfMode];
    std::vector<SWrite> writes;
    C2kAddFhcLevels<QUIL_C2K_TpcV1PaLevel>(&writes, t.levelCount, t.levels, t.couplerLoss,
                                           [](const QUIL_C2K_TpcV1PaLevel& l) { return C2kFixed5(double(l.prf)); });
    // The record has one channel list; both page lists start from it, and the command builder
    // takes only txFreq back.
    writes.push_back({C2kData(8, QStringLiteral("txFreq")), C2kList(t.subbandMaxUarfcn, page.count8)});
    writes.push_back({C2kData(8, QStringLiteral("rxFreq")), C2kList(t.subbandMaxUarfcn, page.count8)});
    return C2kWriteCalPage(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetTpcDataModelV1(QJsonObject model, const C2kTpcDataV1& d) const
{
    const SC2kCalPage page = C2kCalPageOf(model, "paGainTempIdx");
    qCDebug(lcC2kModels).noquote() << "CC2kDataModelResponseBuilder rfMode:" << page.rfMode << ", tempIdxPaGain:" << page.tempIndex;
    if (C2kTempIndexRefused(model, page))
        return ToCompactModelText(model);
    const QUIL_C2K_TpcPaSettings& pa = d.pa;
    std::vector<SWrite> writes;
    C2kAddPaSettings(&writes, pa);
    // Only the compensation records depend on the RF mode; PA settings, coupler losses and phase
    // values are shared, so they look the same in both modes.
    const QUIL_C2K_TpcCompRecord& gain = d.paGainComp[page.rfMode];
    const QUIL_C2K_TpcCompRecord& pd = d.pdComp[page.rfMode];
    // Temperatures and channels come from the gain record alone; the pd record's own lists are not
    // shown.
    writes.push_back({C2kData(11, QStringLiteral("tempCelsius")), C2kList(gain.tempCelsius, 8)});
    writes.push_back({C2kData(8, QStringLiteral("freq")), C2kList(gain.subbandMaxUarfcn, page.count8)});
    // There are three lists, one for each PA mode, while the V3 page has eight, one for each PA
    // level.
    for (int m = 0; m < 3; ++m)
        writes.push_back({C2kData(8, QStringLiteral("paGainLevel%1").arg(m)), C2kExactList(gain.comp[m][page.tempIndex], page.count8)});
    const char* const pds[3] = {"paHighPd", "paMiddlePd", "paLowPd"};
    for (int m = 0; m < 3; ++m)
        writes.push_back({C2kData(9, QLatin1String(pds[m])), C2kExactList(pd.comp[m][page.tempIndex], page.count9)});
    const char* const losses[3] = {"couplerLossHigh", "couplerLossMiddle", "couplerLossLow"};
    for (int m = 0; m < 3; ++m)
        writes.push_back({C2kData(10, QLatin1String(losses[m])), C2kExact(d.coupler.loss[m])});
    const char* const phases[3] = {"phaseCompHigh", "phaseCompMiddle", "phaseCompLow"};
    for (int m = 0; m < 3; ++m)
        writes.push_back({C2kData(10, QLatin1String(phases[m])), QString::number(pa.phaseCompensation[m])});
    return C2kWriteCalPage(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetFhcDataModelV1(QJsonObject model, const C2kTpcDataV1& d) const
{
    const SC2kCalPage page = C2kCalPageOf(model, "paGainTempIdx");
    // The older layout keeps one channel list for the page: the EVDO one.
    qCDebug(lcC2kModels).noquote() << "CC2kDataModelResponseBuilder rfMode:" << 1;
    // From the page only count8 is used: neither the RF mode nor the temperature index affects the
    // result.
    std::vector<SWrite> writes;
    C2kAddFhcLevels<QUIL_C2K_TpcPaLevel>(&writes, d.pa.levelCount, d.pa.levels, d.coupler.loss,
                                         [](const QUIL_C2K_TpcPaLevel& l) { return C2kFixed5(l.prf); });
    writes.push_back({C2kData(8, QStringLiteral("txFreq")), C2kList(d.paGainComp[1].subbandMaxUarfcn, page.count8)});
    writes.push_back({C2kData(8, QStringLiteral("rxFreq")), C2kList(d.paGainComp[1].subbandMaxUarfcn, page.count8)});
    return C2kWriteCalPage(model, writes);
}


std::string CC2kDataModelResponseBuilder::GetTpcDataModelV0(QJsonObject model, const C2kTpcDataV0& d) const
{
    // The V0 record isn't split by RF mode or temperature row, so only the two counts matter and
    // no index needs a check.
    const SC2kCalPage page = C2kCalPageOf(model, "paGainTempIdx");
    std::vector<SWrite> writes;
    C2kAddPaSettings(&writes, d.pa);
    const auto& gains = d.channelGainComp.entries;
    // Channel and offsets sit together in one entry per channel, so each list is picked out field
    // by field. The cast to int matches what C2kDecimal takes.
    writes.push_back({C2kData(8, QStringLiteral("freq")), C2kColumn(page.count8, [&](int c) { return int(gains[c].maxUarfcn); }, C2kDecimal)});
    for (int m = 0; m < 3; ++m)
        writes.push_back({C2kData(8, QStringLiteral("paGainLevel%1").arg(m)),
                          C2kColumn(page.count8, [&](int c) { return gains[c].powerOffset[m]; }, C2kExact)});
    const auto& temps = d.tempPdComp.entries;
    // The entry's slope field is what the page shows as the temperature, and the list has eight
    // entries whatever the count.
    writes.push_back({C2kData(9, QStringLiteral("tempCelsius")), C2kColumn(8, [&](int t) { return int(temps[t].slope); }, C2kDecimal)});
    const char* const pds[3] = {"paHighPd", "paMiddlePd", "paLowPd"};
    // The count may be up to 16 while the table has one entry per temperature, so the smaller
    // number keeps the loop inside it: a count of 16 reads 8.
    const int temperatures = std::min(page.count9, int(QUIL_C2K_TEMPERATURES));
    for (int m = 0; m < 3; ++m)
        writes.push_back({C2kData(9, QLatin1String(pds[m])), C2kColumn(temperatures, [&](int t) { return temps[t].offset[m]; }, C2kExact)});
    const char* const losses[3] = {"couplerLossHigh", "couplerLossMiddle", "couplerLossLow"};
    for (int m = 0; m < 3; ++m)
        writes.push_back({C2kData(10, QLatin1String(losses[m])), C2kExact(d.coupler.loss[m])});
    const char* const phases[3] = {"phaseCompHigh", "phaseCompMiddle", "phaseCompLow"};
    for (int m = 0; m < 3; ++m)
        writes.push_back({C2kData(10, QLatin1String(phases[m])), C2kDecimal(d.pa.phaseCompensation[m])});
    const auto& comp = d.couplerLossComp.entries;
    // Group 11 shows its 16 channels in full; the counts of groups 8 and 9 play no part.
    writes.push_back({C2kData(11, QStringLiteral("freq")), C2kColumn(16, [&](int c) { return int(comp[c].maxUarfcn); }, C2kDecimal)});
    writes.push_back({C2kData(11, QStringLiteral("couplerLossComp")),
                      C2kColumn(16, [&](int c) { return comp[c].powerOffset; }, C2kExact)});
    return C2kWriteCalPage(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetFhcDataModelV0(QJsonObject model, const C2kTpcDataV0& d) const
{
    const SC2kCalPage page = C2kCalPageOf(model, "paGainTempIdx");
    std::vector<SWrite> writes;
    C2kAddFhcLevels<QUIL_C2K_TpcPaLevel>(&writes, d.pa.levelCount, d.pa.levels, d.coupler.loss,
                                         [](const QUIL_C2K_TpcPaLevel& l) { return C2kFixed5(l.prf); });
    const auto& gains = d.channelGainComp.entries;
    for (const char* list : {"txFreq", "rxFreq"})
        writes.push_back({C2kData(8, QLatin1String(list)), C2kColumn(page.count8, [&](int c) { return int(gains[c].maxUarfcn); }, C2kDecimal)});
    return C2kWriteCalPage(model, writes);
}

std::string CC2kDataModelResponseBuilder::GetRxPathlossDataModelV0(QJsonObject model, const C2kRxPathLossDataV0& d,
                                                                   int pathNum) const
{
    const QString data = QStringLiteral("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue");
    // The record holds the main and the diversity path.
    for (int p = 0; p < std::min(pathNum, 2); ++p) {
        // Temperature and channel tables are kept apart by path: path 1 fills groups 2 and 5. A
        // path count of 3 still ends after this second path.
        const auto& temps = d.temp[p].entries;
        const auto& channels = d.channel[p].entries;
        // Each write stands alone: a member the model lacks is passed over and the others still
        // appear, where C2kWriteAll would fail the page.
        ModifyJsonValueByPath(model, data.arg(p + 1).arg(QStringLiteral("tempCelsius")),
                              C2kColumn(8, [&](int t) { return int(temps[t].slope); }, C2kDecimal));
        // V0 keeps one offset for each temperature beside the channel losses, where the newer
        // layouts keep full loss rows for each temperature; hence this method takes no temperature
        // index.
        ModifyJsonValueByPath(model, data.arg(p + 1).arg(QStringLiteral("tempComp")),
                              C2kColumn(8, [&](int t) { return temps[t].offset; }, C2kExact));
        ModifyJsonValueByPath(model, data.arg(p + 4).arg(QStringLiteral("freq")),
                              C2kColumn(16, [&](int c) { return int(channels[c].maxUarfcn); }, C2kDecimal));
        // Each channel entry holds eight losses, one per LNA mode, so this turns them round: lna3
        // collects powerOffset[3] of channels 0 to 15.
        for (int l = 0; l < 8; ++l)
            ModifyJsonValueByPath(model, data.arg(p + 4).arg(QStringLiteral("lna%1").arg(l)),
                                  C2kColumn(16, [&](int c) { return channels[c].powerOffset[l]; }, C2kExact));
    }
    return ToCompactModelText(model);
}
