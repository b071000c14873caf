#include "Controller/CTdscdmaCoreCmdBuilder.h"

#include <cmath>
#include <limits>

#include <QJsonArray>
#include <QJsonValue>

#include "capability/CTdscdmaCapability.h"
#include "framework/model/InverseSlope.h"
#include "framework/model/JsonModelPath.h"
#include "Controller/CTdscdmaDataModelResponseBuilder.h"
#include "Controller/TdscdmaLogging.h"
#include "items/tdscdma/CTdscdmaTpc.h"

namespace {

namespace tds_cmd {

const QString kRequest1 = QStringLiteral("cmdIf.request.group1.memberValue.");
const QString kRequest2 = QStringLiteral("cmdIf.request.group2.memberValue.");

}  // namespace tds_cmd

QString TdsCmdText(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

int TdsCmdIntegerOf(const QJsonValue& value)
{
    bool ok = false;
    const int v = TdsCmdText(value).toInt(&ok, 10);
    return ok ? v : 0;
}

double TdsCmdNumberOf(const QJsonValue& value)
{
    bool ok = false;
    const double v = TdsCmdText(value).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Truncated toward zero, then the low 16 bits (a value far outside gives 0 rather than overflow).
std::int16_t TdsCmdLow16(double v)
{
    const double t = std::trunc(v);
    if (!(std::fabs(t) < 9.2e18))
        return 0;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<long long>(t) & 0xFFFF));
}

QJsonValue TdsCmdElement(const QJsonObject& model, const QString& path, int i)
{
    const QJsonArray array = GetJsonValueByPathConst(model, path).toArray();
    return i >= 0 && i < array.size() ? array.at(i) : QJsonValue();
}

int TdsCmdIndexIn(const QString& text, std::initializer_list<const char*> names)
{
    int i = 0;
    for (const char* name : names) {
        if (text == QLatin1String(name))
            return i;
        ++i;
    }
    return 0;
}

// Bit i + 1 for each of the five time-slot columns whose text is exactly `wanted`.
std::uint8_t TdsCmdSlotMask(const QJsonObject& model, const QString& path, const QString& wanted)
{
    std::uint8_t mask = 0;
    for (int i = 0; i < 5; ++i) {
        const QJsonValue v = TdsCmdElement(model, path, i);
        if (v.isString() && v.toString() == wanted)
            mask = static_cast<std::uint8_t>(mask | (1u << (i + 1)));
    }
    return mask;
}

// Whether the page carries the row: a row it does not show (the ext mode's losses where the
// target has no ext gain mode, a hidden compensation table) is not packaged, and the item keeps
// its own. A row that is there gives its values, a short one zeros after them.
bool TdsCmdCarries(const QJsonObject& model, const QString& path)
{
    return GetJsonValueByPathConst(model, path).isArray();
}

template <typename Record, int Modes>
Record TdsCmdPathloss(const QJsonObject& model, const Record& current)
{
    Record record = current;
    // Without the extended AGC the item keeps whole dB; the page's boxes still send their three
    // decimals ("-3.000"), which read as an integer text would be 0.
    const bool q3 = CTdscdmaCapability().IsAgcExSupported();
    const QString uarfcn = QStringLiteral("calDataIf.data.group1.memberValue.uarfcn");
    if (TdsCmdCarries(model, uarfcn))
        for (int i = 0; i < QUIL_TDS_SUBBANDS; ++i)
            record.subbandMaxUarfcn[i] = static_cast<std::uint16_t>(CTdscdmaCoreCmdBuilder::IntegerAt(model, uarfcn, i));
    for (int k = 0; k < Modes; ++k) {
        const QString rx = QStringLiteral("calDataIf.data.group1.memberValue.loss%1").arg(k);
        const QString temperature = QStringLiteral("calDataIf.data.group2.memberValue.loss%1").arg(k);
        if (TdsCmdCarries(model, rx))
            for (int i = 0; i < QUIL_TDS_SUBBANDS; ++i)
                record.subbandRxLoss[k][i] =
                    q3 ? CTdscdmaCoreCmdBuilder::Q3At(model, rx, i) : CTdscdmaCoreCmdBuilder::WholeAt(model, rx, i);
        if (TdsCmdCarries(model, temperature))
            for (int i = 0; i < QUIL_TDS_TEMPERATURE_POINTS; ++i)
                record.temperatureRxLoss[k][i] =
                    q3 ? CTdscdmaCoreCmdBuilder::Q3At(model, temperature, i) : CTdscdmaCoreCmdBuilder::WholeAt(model, temperature, i);
    }
    return record;
}

}  // namespace

int CTdscdmaCoreCmdBuilder::Integer(const QJsonObject& model, const QString& path)
{
    return TdsCmdIntegerOf(GetJsonValueByPathConst(model, path));
}

std::int16_t CTdscdmaCoreCmdBuilder::Q5(const QJsonObject& model, const QString& path)
{
    return TdsCmdLow16(TdsCmdNumberOf(GetJsonValueByPathConst(model, path)) * 32.0);
}

std::int16_t CTdscdmaCoreCmdBuilder::Q3(const QJsonObject& model, const QString& path)
{
    return TdsCmdLow16(TdsCmdNumberOf(GetJsonValueByPathConst(model, path)) * 8.0);
}

std::int16_t CTdscdmaCoreCmdBuilder::Whole(const QJsonObject& model, const QString& path)
{
    return TdsCmdLow16(TdsCmdNumberOf(GetJsonValueByPathConst(model, path)));
}

bool CTdscdmaCoreCmdBuilder::Flag(const QJsonObject& model, const QString& path)
{
    return TdsCmdText(GetJsonValueByPathConst(model, path)) == QLatin1String("true");
}

int CTdscdmaCoreCmdBuilder::IntegerAt(const QJsonObject& model, const QString& path, int i)
{
    return TdsCmdIntegerOf(TdsCmdElement(model, path, i));
}

std::int16_t CTdscdmaCoreCmdBuilder::Q5At(const QJsonObject& model, const QString& path, int i)
{
    return TdsCmdLow16(TdsCmdNumberOf(TdsCmdElement(model, path, i)) * 32.0);
}

std::int16_t CTdscdmaCoreCmdBuilder::Q3At(const QJsonObject& model, const QString& path, int i)
{
    return TdsCmdLow16(TdsCmdNumberOf(TdsCmdElement(model, path, i)) * 8.0);
}

std::int16_t CTdscdmaCoreCmdBuilder::WholeAt(const QJsonObject& model, const QString& path, int i)
{
    return TdsCmdLow16(TdsCmdNumberOf(TdsCmdElement(model, path, i)));
}

int CTdscdmaCoreCmdBuilder::GetBandIndex(const QString& band)
{
    return TdsCmdIndexIn(band, {"1850-1930MHz", "2010-2025MHz", "1930-1990MHz", "2570-2620MHz", "2300-2400MHz"});
}

int CTdscdmaCoreCmdBuilder::GetPaModeIndex(const QString& paMode)
{
    return TdsCmdIndexIn(paMode, {"High", "Mid", "Low"});
}

int CTdscdmaCoreCmdBuilder::GetLnaModeIndex(const QString& lnaMode)
{
    return TdsCmdIndexIn(lnaMode, {"High", "Mid", "Low", "Ext", "Ext0", "Ext1", "Ext2", "Ext3"});
}

STdscdmaAfcTestCmd CTdscdmaCoreCmdBuilder::GetAfcTestCmd(const QJsonObject& model) const
{
    STdscdmaAfcTestCmd cmd{};
    cmd.uarfcn = static_cast<std::uint16_t>(Integer(model, tds_cmd::kRequest1 + QStringLiteral("uarfcn")));
    const bool first = TdsCmdText(GetJsonValueByPathConst(model, tds_cmd::kRequest1 + QStringLiteral("afcSelect"))) ==
                       QLatin1String("AFC1");
    cmd.afcDac = static_cast<std::uint16_t>(
        Integer(model, tds_cmd::kRequest1 + (first ? QStringLiteral("afcdac1") : QStringLiteral("afcdac2"))));
    cmd.paMode = static_cast<std::uint32_t>(
        GetPaModeIndex(TdsCmdText(GetJsonValueByPathConst(model, tds_cmd::kRequest1 + QStringLiteral("paMode")))));
    cmd.afcData = static_cast<std::uint16_t>(Integer(model, tds_cmd::kRequest1 + QStringLiteral("afcData")));
    cmd.capId = static_cast<std::uint16_t>(Integer(model, tds_cmd::kRequest1 + QStringLiteral("capId")));
    return cmd;
}

STdscdmaDpchTxCmd CTdscdmaCoreCmdBuilder::GetDpchTxCmd(const QJsonObject& model) const
{
    STdscdmaDpchTxCmd cmd{};
    cmd.uarfcn = static_cast<std::uint16_t>(Integer(model, tds_cmd::kRequest1 + QStringLiteral("uarfcn")));
    cmd.afcDac = static_cast<std::uint16_t>(Integer(model, tds_cmd::kRequest1 + QStringLiteral("afcdac")));
    cmd.apcData = static_cast<std::uint16_t>(Integer(model, tds_cmd::kRequest1 + QStringLiteral("apcData")));
    cmd.paMode = static_cast<std::uint32_t>(
        GetPaModeIndex(TdsCmdText(GetJsonValueByPathConst(model, tds_cmd::kRequest1 + QStringLiteral("paMode")))));
    cmd.ulSlotMask = TdsCmdSlotMask(model, tds_cmd::kRequest2 + QStringLiteral("direction"), QStringLiteral("UL"));
    cmd.qam16SlotMask =
        TdsCmdSlotMask(model, tds_cmd::kRequest2 + QStringLiteral("modulation"), QStringLiteral("16QAM"));
    const bool fix = Flag(model, tds_cmd::kRequest1 + QStringLiteral("fixPower"));
    cmd.fixPower = fix ? 1 : 0;
    cmd.wantedPower = static_cast<std::int8_t>(
        static_cast<std::uint8_t>(Integer(model, tds_cmd::kRequest1 + QStringLiteral("wantedPower")) & 0xFF));
    cmd.useExtended = fix ? 1 : 0;
    return cmd;
}

STdscdmaRssiCmd CTdscdmaCoreCmdBuilder::GetRssiCmd(const QJsonObject& model) const
{
    STdscdmaRssiCmd cmd{};
    cmd.uarfcn = static_cast<std::uint16_t>(Integer(model, tds_cmd::kRequest1 + QStringLiteral("uarfcn")));
    cmd.afcDac = static_cast<std::uint16_t>(Integer(model, tds_cmd::kRequest1 + QStringLiteral("afcdac")));
    cmd.lnaMode = static_cast<std::uint32_t>(
        GetLnaModeIndex(TdsCmdText(GetJsonValueByPathConst(model, tds_cmd::kRequest1 + QStringLiteral("mode")))));
    cmd.gain = static_cast<std::uint8_t>(Integer(model, tds_cmd::kRequest1 + QStringLiteral("gain")) & 0xFF);
    cmd.agcTracking = Flag(model, tds_cmd::kRequest1 + QStringLiteral("agcTracking")) ? 1 : 0;
    return cmd;
}

std::uint16_t CTdscdmaCoreCmdBuilder::GetBBRegReadCmd(const QJsonObject& model) const
{
    return static_cast<std::uint16_t>(Integer(model, tds_cmd::kRequest1 + QStringLiteral("regAddr")));
}

STdscdmaBBRegWriteCmd CTdscdmaCoreCmdBuilder::GetBBRegWriteCmd(const QJsonObject& model) const
{
    STdscdmaBBRegWriteCmd cmd{};
    cmd.address = static_cast<std::uint16_t>(Integer(model, tds_cmd::kRequest2 + QStringLiteral("regAddr")));
    cmd.value = static_cast<std::uint16_t>(Integer(model, tds_cmd::kRequest2 + QStringLiteral("regValue")));
    return cmd;
}

std::uint16_t CTdscdmaCoreCmdBuilder::SlopeWord(float slope)
{
    const float q = 4096.0f / slope;
    const double rounded = q >= 0 ? double(q) + 0.5 : double(q) - 0.5;
    // An infinite or huge quotient (a slope of 0 or near it) keeps no bits.
    if (!(std::fabs(rounded) < 9.2e18))
        return 0;
    return static_cast<std::uint16_t>(static_cast<long long>(std::trunc(rounded)) & 0xFFFF);
}

std::uint16_t CTdscdmaCoreCmdBuilder::KeptSlopeWord(float slope, double minimum, double maximum)
{
    const std::uint16_t word = SlopeWord(slope);
    if (word == 0)
        return 0;
    return static_cast<std::uint16_t>(inverse_slope::WordWithinLimits(word, double(slope), minimum, maximum, 1,
                                                                      std::numeric_limits<std::uint16_t>::max()));
}

STdscdmaAfcCalData CTdscdmaCoreCmdBuilder::GetAfcCalDataCmd(const QJsonObject& model) const
{
    const QString g = QStringLiteral("cmdIf.response.group1.memberValue.");
    STdscdmaAfcCalData data{};
    data.initAfcDac = static_cast<std::uint16_t>(Integer(model, g + QStringLiteral("initAfcdac")));
    double minimum = -HUGE_VAL;
    double maximum = HUGE_VAL;
    inverse_slope::MemberLimits(model, QStringLiteral("cmdIf.response.group1.memberProperty.slope"), &minimum, &maximum);
    const QJsonValue slope = GetJsonValueByPathConst(model, g + QStringLiteral("slope"));
    const std::uint16_t word = SlopeWord(static_cast<float>(TdsCmdNumberOf(slope)));
    // A slope as a Read showed it (the text of its own word) goes back as that word, within the
    // box's limits or kept beyond them; a typed one is kept as a word within them.
    data.slopeWord = CTdscdmaDataModelResponseBuilder::ShownSlopeText(model, word) == TdsCmdText(slope)
                         ? word
                         : KeptSlopeWord(static_cast<float>(TdsCmdNumberOf(slope)), minimum, maximum);
    data.capId = static_cast<std::uint32_t>(
        TdsCmdText(GetJsonValueByPathConst(model, g + QStringLiteral("capId"))).toLongLong(nullptr, 10));
    return data;
}

std::array<std::uint16_t, 8> CTdscdmaCoreCmdBuilder::GetTadcCalDataCmd(const QJsonObject& model) const
{
    std::array<std::uint16_t, 8> adc{};
    for (int i = 0; i < 8; ++i)
        adc[std::size_t(i)] = static_cast<std::uint16_t>(
            Integer(model, QStringLiteral("cmdIf.response.group2.memberValue.adc%1").arg(i)));
    return adc;
}

QUIL_TdsPathLossRecord CTdscdmaCoreCmdBuilder::GetPathlossCalDataCmd(const QJsonObject& model,
                                                                     const QUIL_TdsPathLossRecord& current) const
{
    return TdsCmdPathloss<QUIL_TdsPathLossRecord, QUIL_TDS_GAIN_MODES>(model, current);
}

QUIL_TdsPathLossRecordV3 CTdscdmaCoreCmdBuilder::GetPathlossCalDataCmdV3(const QJsonObject& model,
                                                                         const QUIL_TdsPathLossRecordV3& current) const
{
    return TdsCmdPathloss<QUIL_TdsPathLossRecordV3, QUIL_TDS_GAIN_MODES_V3>(model, current);
}

namespace {

// The TPC fields of both pages; `shift` is how many groups later the tables sit (V3: 1).
STdscdmaUITpcDataByBand TdsCmdTpc(CTdscdmaTpc* item, const QJsonObject& model, const STdscdmaUITpcDataByBand& current,
                                  int shift)
{
    using B = CTdscdmaCoreCmdBuilder;
    qCDebug(lcTdscdmaBenchCore).noquote() << "CTdscdmaCoreCmdBuilder GetTpcCalDataCmd ";
    const auto path = [](int group, const char* member) {
        return QStringLiteral("calDataIf.data.group%1.memberValue.%2").arg(group).arg(QLatin1String(member));
    };
    STdscdmaUITpcDataByBand record = current;
    CTdscdmaCapability capability;
    capability.QueryCapability();
    if (capability.GetTpcFormat() == 1) {
        const char* points[] = {"pdPoint0", "pdPoint1", "pdPoint2"};
        for (int i = 0; i < QUIL_TDS_PD_POINTS; ++i)
            record.pd.pdPowerComp[i] = B::Q5(model, path(1, points[i]));
        if (TdsCmdCarries(model, path(7 + shift, "comp")))
            for (int i = 0; i < QUIL_TDS_SUBBANDS; ++i)
                record.pd.pdSubbandPowerComp[i] = B::Q5At(model, path(7 + shift, "comp"), i);
    }
    QUIL_TdsTxDacRecord& tpc = record.tpc;
    tpc.start1 = static_cast<std::uint16_t>(B::Integer(model, path(2, "hysteresisStart0")));
    tpc.end1 = static_cast<std::uint16_t>(B::Integer(model, path(2, "hysteresisEnd0")));
    tpc.start2 = static_cast<std::uint16_t>(B::Integer(model, path(2, "hysteresisStart1")));
    tpc.end2 = static_cast<std::uint16_t>(B::Integer(model, path(2, "hysteresisEnd1")));
    const int band =
        B::GetBandIndex(GetJsonValueByPathConst(model, QStringLiteral("calDataIf.config.group1.memberValue.band")).toString());
    qCDebug(lcTdscdmaBenchCore).noquote() << "GetTpcCalDataCmd: bandIdx " << band;
    if (item != nullptr && item->HasMaxPaPowerField(band)) {
        tpc.maxPower = B::Q5(model, path(3, "maxPower"));
        tpc.maxVgaDac = static_cast<std::uint16_t>(capability.IsApcStartExSupported() ? B::Q5(model, path(3, "vgaDac"))
                                                                                      : B::Whole(model, path(3, "vgaDac")));
    }
    const char* modes[] = {"paH", "paM", "paL"};
    for (int m = 0; m < QUIL_TDS_PA_MODES; ++m) {
        for (int i = 0; i < 4; ++i) {
            tpc.vgaDac[m][i] = static_cast<std::uint16_t>(B::IntegerAt(model, path(4 + shift, modes[m]), i));
            tpc.power[m][i] = B::Q5At(model, path(5 + shift, modes[m]), i);
        }
    }
    for (int i = 0; i < QUIL_TDS_SUBBANDS; ++i) {
        tpc.subbandMaxUarfcn[i] = static_cast<std::uint16_t>(B::IntegerAt(model, path(6 + shift, "uarfcn"), i));
        for (int m = 0; m < QUIL_TDS_PA_MODES; ++m)
            tpc.subbandPowerComp[m][i] = B::Q5At(model, path(6 + shift, modes[m]), i);
    }
    for (int m = 0; m < QUIL_TDS_PA_MODES; ++m)
        for (int i = 0; i < QUIL_TDS_TEMPERATURE_POINTS; ++i)
            tpc.temperatureComp[m][i] = B::Q5At(model, path(8 + shift, modes[m]), i);
    qCDebug(lcTdscdmaBenchCore).noquote() << "CTdscdmaCoreCmdBuilder Done----";
    return record;
}

}  // namespace

STdscdmaUITpcDataByBand CTdscdmaCoreCmdBuilder::GetTpcCalDataCmd(CTdscdmaTpc* item, const QJsonObject& model,
                                                                 const STdscdmaUITpcDataByBand& current) const
{
    return TdsCmdTpc(item, model, current, 0);
}

STdscdmaUITpcDataByBandV3 CTdscdmaCoreCmdBuilder::GetTpcCalDataCmdV3(CTdscdmaTpc* item, const QJsonObject& model,
                                                                     const STdscdmaUITpcDataByBandV3& current) const
{
    STdscdmaUITpcDataByBandV3 record = current;
    record.data = TdsCmdTpc(item, model, current.data, 1);
    record.wantedPowerOffset = Q5(model, QStringLiteral("calDataIf.data.group4.memberValue.wantedPowerOffset"));
    record.paMidPowerOffset = Q5(model, QStringLiteral("calDataIf.data.group4.memberValue.paMidPowerOffset"));
    return record;
}
