/*
 * Turns values read from the target into display text and writes it into a page's JSON model as
 * the default values of its members. Static helpers convert the raw fixed-point words, and path
 * builders locate the member, either in the command response or in the calibration data. The
 * builders return the finished model as compact JSON text, or an empty model in its place when a
 * write fails, so a half-filled page is not returned. Capability flags choose the scale of several
 * values, so a wrong flag would show a plausible but wrong number.
 */
#include "Controller/CTdscdmaDataModelResponseBuilder.h"

#include "capability/CTdscdmaCapability.h"
#include "framework/model/InverseSlope.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"
#include "Controller/TdscdmaLogging.h"

#include <QJsonArray>

namespace {

// Addresses a member of the command response in group1. Calibration data lies under calDataIf and
// uses the path helpers with a group number.
QString TdsRespPath(const char* member)
{
    return QStringLiteral("cmdIf.response.group1.memberProperty.") + QLatin1String(member) +
           QStringLiteral(".trait.defaultValue");
}

QString TdsRespLossPath(int group, const QString& member)
{
    return QStringLiteral("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue").arg(group).arg(member);
}

// Row is a template parameter so that rows of different lengths fit. The length is not checked
// here: count must not exceed the row's size.
template <typename Row>
QJsonArray TdsRespLossRow(bool q3, const Row& row, int count)
{
    QJsonArray texts;
    for (int i = 0; i < count; ++i)
        texts.append(CTdscdmaDataModelResponseBuilder::LossText(q3, row[i]));
    return texts;
}

// The pointer must lead to at least QUIL_TDS_SUBBANDS entries. Like the other values here, the
// numbers go into the model as text.
QJsonArray TdsRespUarfcns(const std::uint16_t* uarfcns)
{
    QJsonArray texts;
    for (int i = 0; i < QUIL_TDS_SUBBANDS; ++i)
        texts.append(QString::number(uarfcns[i]));
    return texts;
}

// The calibration builders test this first. A model without calibration data goes back as it came,
// which counts as success and not as a failed write.
bool TdsRespHasCalData(QJsonObject& model)
{
    const QJsonValue data = GetJsonValueByPath(model, QStringLiteral("calDataIf.data"));
    return !data.isNull() && !data.isUndefined();
}

}  // namespace

// With the extended AGC the loss is held in eighths of a dB, so three decimals show each step
// exactly: 100 gives 12.5 and 1 gives 0.125. Without it the stored number is already whole dB.
QString CTdscdmaDataModelResponseBuilder::LossText(bool extendedAgc, std::int16_t loss)
{
    return extendedAgc ? value_kinds::HeldDecimalText(double(loss) / 8.0, 3) : QString::number(loss);
}

// Group1 takes the losses by sub-band with their UARFCN limits, group2 the losses by temperature,
// one row per gain mode. The model is a reference, so after a failure the caller's object holds
// the rows written so far even though the returned text is an empty model.
std::string CTdscdmaDataModelResponseBuilder::UpdatePathlossDataModel(QJsonObject& model,
                                                                      const QUIL_TdsPathLossRecord& record) const
{
    if (!TdsRespHasCalData(model))
        return ToCompactModelText(model);
    const bool q3 = CTdscdmaCapability().IsAgcExSupported();
    const QString failed = QStringLiteral("Update RX pathloss data failed");
    for (int k = 0; k < QUIL_TDS_GAIN_MODES; ++k)
        if (!ModifyJsonValueByPath(model, TdsRespLossPath(1, QStringLiteral("loss%1").arg(k)),
                                   TdsRespLossRow(q3, record.subbandRxLoss[k], QUIL_TDS_SUBBANDS)))
            return GetEmptyDataModelWithError(failed);
    for (int k = 0; k < QUIL_TDS_GAIN_MODES; ++k)
        if (!ModifyJsonValueByPath(model, TdsRespLossPath(2, QStringLiteral("loss%1").arg(k)),
                                   TdsRespLossRow(q3, record.temperatureRxLoss[k], QUIL_TDS_TEMPERATURE_POINTS)))
            return GetEmptyDataModelWithError(failed);
    if (!ModifyJsonValueByPath(model, TdsRespLossPath(1, QStringLiteral("uarfcn")), TdsRespUarfcns(record.subbandMaxUarfcn)))
        return GetEmptyDataModelWithError(failed);
    return ToCompactModelText(model);
}

// Same layout as the plain record but with QUIL_TDS_GAIN_MODES_V3 rows, and with separate messages
// for frequency, sub-band and temperature failures. It also changes the caller's model in place.
std::string CTdscdmaDataModelResponseBuilder::UpdatePathlossDataModelV3(QJsonObject& model,
                                                                        const QUIL_TdsPathLossRecordV3& record) const
{
    if (!TdsRespHasCalData(model))
        return ToCompactModelText(model);
    const bool q3 = CTdscdmaCapability().IsAgcExSupported();
    if (!ModifyJsonValueByPath(model, TdsRespLossPath(1, QStringLiteral("uarfcn")), TdsRespUarfcns(record.subbandMaxUarfcn)))
        return GetEmptyDataModelWithError(QStringLiteral("Update RX pathloss frequency failed"));
    for (int k = 0; k < QUIL_TDS_GAIN_MODES_V3; ++k) {
        if (!ModifyJsonValueByPath(model, TdsRespLossPath(1, QStringLiteral("loss%1").arg(k)),
                                   TdsRespLossRow(q3, record.subbandRxLoss[k], QUIL_TDS_SUBBANDS)))
            return GetEmptyDataModelWithError(QStringLiteral("Update RX pathloss data by frequency failed"));
        if (!ModifyJsonValueByPath(model, TdsRespLossPath(2, QStringLiteral("loss%1").arg(k)),
                                   TdsRespLossRow(q3, record.temperatureRxLoss[k], QUIL_TDS_TEMPERATURE_POINTS)))
            return GetEmptyDataModelWithError(QStringLiteral("Update RX pathloss data by temperature failed"));
    }
    return ToCompactModelText(model);
}

// The word holds the inverse of the slope scaled by 4096, so a larger word means a smaller slope:
// 4096 gives 1, 8192 gives 0.5 and 1024 gives 4.
QString CTdscdmaDataModelResponseBuilder::SlopeText(std::uint16_t slopeWord)
{
    // A word of 0 is no slope at all: its quotient shows as "inf", which the page's slope box
    // holds at its maximum, and that maximum is written back as the word 0 again (never as 1).
    const float slope = static_cast<float>(4096.0 / double(slopeWord));
    return value_kinds::HeldSingleText(slope, 0);
}

// Needs the model because the maximum comes from the slope member's own limits. If those cannot be
// read, a word of 0 falls through to SlopeText.
QString CTdscdmaDataModelResponseBuilder::ShownSlopeText(const QJsonObject& model, std::uint16_t slopeWord)
{
    double minimum = 0;
    double maximum = 0;
    // The box's maximum is a slope within its limits: the Read shows it unmarked, as a typed
    // slope whose word is 0 shows after its edit, and it goes back as the word 0.
    if (slopeWord == 0 &&
        inverse_slope::MemberLimits(model, QStringLiteral("cmdIf.response.group1.memberProperty.slope"), &minimum, &maximum))
        return QString::number(maximum, 'g', 17);
    return SlopeText(slopeWord);
}

// One word carries two values: the initial AFC DAC in the low 16 bits and the slope word in the
// high 16. For example 0x10001F40 gives a DAC of 8000 and a slope word of 4096, shown as slope 1.
// The model is passed by value, so the caller's copy stays untouched.
std::string CTdscdmaDataModelResponseBuilder::GetAfcDataModel(QJsonObject model, std::uint32_t afcWord,
                                                              std::uint32_t capId) const
{
    if (!ModifyJsonValueByPath(model, TdsRespPath("initAfcdac"), QString::number(afcWord & 0xFFFFu)))
        return GetEmptyDataModelWithError(QStringLiteral("Update Init AFC DAC failed"));
    // Has to run before the slope is written, while the member is still as the page defined it.
    const QString slope = ShownSlopeText(model, static_cast<std::uint16_t>(afcWord >> 16));
    if (!ModifyJsonValueByPath(model, TdsRespPath("slope"), slope))
        return GetEmptyDataModelWithError(QStringLiteral("Update slope failed"));
    if (!ModifyJsonValueByPath(model, TdsRespPath("capId"), QString::number(capId)))
        return GetEmptyDataModelWithError(QStringLiteral("Update cap ID failed"));
    return ToCompactModelText(model);
}

// The word has two layouts. With the extended AGC the upper half is a signed count of eighths:
// 0xFD800000 holds -640 and shows "-80.000". Otherwise the lowest byte is a signed whole number:
// 0xB0 shows "-80".
QString CTdscdmaDataModelResponseBuilder::RssiText(bool extendedAgc, std::int32_t rssiWord)
{
    // Made unsigned first so that the shift and the mask work on the plain bit pattern. The sign
    // is restored afterwards from the 16-bit or 8-bit part.
    const auto word = static_cast<std::uint32_t>(rssiWord);
    if (extendedAgc)
        return QString::number(double(static_cast<std::int16_t>(word >> 16)) / 8.0, 'f', 3);
    return QString::number(int(static_cast<std::int8_t>(word & 0xFFu)));
}

// With option bit 6 the word is an offset below 65536 in eighths, so the result is below zero for
// each possible word: 64896 gives "-80.000" and 65535 gives "-0.125". A cast to a signed 16-bit
// value would differ for words under 32768. Without the bit, 100 shows as "100.00".
QString CTdscdmaDataModelResponseBuilder::DspPowerText(bool optionBit6, std::uint16_t dspPower)
{
    if (optionBit6)
        return QString::number((double(dspPower) - 65536.0) / 8.0, 'f', 3);
    return QString::number(double(dspPower), 'f', 2);
}

// The two readings depend on different flags: the caller supplies extendedAgc for the RSSI, while
// option bit 6 for the DSP power is looked up here.
std::string CTdscdmaDataModelResponseBuilder::GetRssiDataModel(QJsonObject model, bool extendedAgc,
                                                               const STdscdmaRssiResult& result) const
{
    if (!ModifyJsonValueByPath(model, TdsRespPath("rssi"), RssiText(extendedAgc, result.rssiWord)))
        return GetEmptyDataModelWithError(QStringLiteral("Update Rssi result failed."));
    if (!ModifyJsonValueByPath(model, TdsRespPath("dspPower"),
                               DspPowerText(CTdscdmaCapability().IsOptionBit6Set(), result.dspPower)))
        return GetEmptyDataModelWithError(QStringLiteral("Update DSP power result failed."));
    if (!ModifyJsonValueByPath(model, TdsRespPath("usedGain"), QString::number(result.usedGain)))
        return GetEmptyDataModelWithError(QStringLiteral("Update Used Gain result failed."));
    return ToCompactModelText(model);
}

std::string CTdscdmaDataModelResponseBuilder::GetBBRegDataModel(QJsonObject model, std::uint16_t value) const
{
    if (!ModifyJsonValueByPath(model, TdsRespPath("regValue"), QString::number(value)))
        return GetEmptyDataModelWithError(QStringLiteral("Update baseband register result failed."));
    return ToCompactModelText(model);
}

// The text goes into the model as given, so the caller is responsible for its format.
std::string CTdscdmaDataModelResponseBuilder::GetTadcMeasureDataModel(QJsonObject model, const QString& adc) const
{
    if (!ModifyJsonValueByPath(model, TdsRespPath("adc"), adc))
        return GetEmptyDataModelWithError(QStringLiteral("Update measure result failed."));
    return ToCompactModelText(model);
}

// Fills adc0 to adc7 in group2, whereas the single measurement goes to "adc" in group1. A failed
// write returns the empty model without a message of its own.
std::string CTdscdmaDataModelResponseBuilder::GetTadcDataModel(QJsonObject model,
                                                               const std::array<std::uint16_t, 8>& adc) const
{
    for (int i = 0; i < 8; ++i) {
        const QString path = QStringLiteral("cmdIf.response.group2.memberProperty.adc%1.trait.defaultValue").arg(i);
        if (!ModifyJsonValueByPath(model, path, QString::number(adc[std::size_t(i)])))
            return GetEmptyDataModel();
    }
    return ToCompactModelText(model);
}

QString CTdscdmaDataModelResponseBuilder::Q5Text(std::int16_t value)
{
    return value_kinds::HeldDecimalText(double(value) / 32.0, 5);
}

namespace {

QString TdsRespTpcPath(int group, const char* member)
{
    return QStringLiteral("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue").arg(group).arg(QLatin1String(member));
}

// Elements are converted to std::int16_t on the way into Q5Text, so the row's values must fit that
// range. As with the loss rows, count is trusted to match the array.
template <typename Value>
QJsonArray TdsRespQ5Row(const Value* row, int count)
{
    QJsonArray texts;
    for (int i = 0; i < count; ++i)
        texts.append(CTdscdmaDataModelResponseBuilder::Q5Text(row[i]));
    return texts;
}

// For values shown unscaled, such as DAC words and UARFCNs. Using it for a row in 1/32 steps would
// show numbers 32 times too large.
template <typename Value>
QJsonArray TdsRespDecimalRow(const Value* row, int count)
{
    QJsonArray texts;
    for (int i = 0; i < count; ++i)
        texts.append(QString::number(row[i]));
    return texts;
}

// The TPC writes of both models in their order; `offsets` (V3 only) are written after vgaDac.
// An empty text when every write took, else the failed step's message.
QString TdsRespTpc(QJsonObject& model, const STdscdmaUITpcDataByBand& record, int shift, const std::int16_t* offsets)
{
    qCDebug(lcTdscdmaBenchCore).noquote() << "CTdscdmaDataModelResponseBuilder GetTpcDataModel ";
    CTdscdmaCapability capability;
    capability.QueryCapability();
    // Returns the result of the write, so calls can be joined with || and the first failure skips
    // the rest of its step.
    const auto put = [&model](int group, const char* member, const QJsonValue& value) {
        return ModifyJsonValueByPath(model, TdsRespTpcPath(group, member), value);
    };
    // The same test decides in CTdscdmaDataModelCapUpdater whether these members are shown. With
    // another format they are left unwritten.
    if (capability.GetTpcFormat() == 1) {
        const char* points[] = {"pdPoint0", "pdPoint1", "pdPoint2"};
        for (int i = 0; i < QUIL_TDS_PD_POINTS; ++i)
            if (!put(1, points[i], CTdscdmaDataModelResponseBuilder::Q5Text(record.pd.pdPowerComp[i])))
                return QStringLiteral("Update pdPoint failed");
        // shift is 0 for the plain model and 1 for V3, giving group 7 or 8, the same numbers the
        // capability updater uses for this member.
        if (!put(7 + shift, "comp", TdsRespQ5Row(record.pd.pdSubbandPowerComp, QUIL_TDS_SUBBANDS)))
            return QStringLiteral("Update PD compensation by sub-band failed");
    }
    const QUIL_TdsTxDacRecord& tpc = record.tpc;
    // The record numbers its two hysteresis pairs from 1 and the page from 0, so start1 and end1
    // belong to hysteresisStart0 and hysteresisEnd0.
    if (!put(2, "hysteresisStart0", QString::number(tpc.start1)) || !put(2, "hysteresisEnd0", QString::number(tpc.end1)) ||
        !put(2, "hysteresisStart1", QString::number(tpc.start2)) || !put(2, "hysteresisEnd1", QString::number(tpc.end2)))
        return QStringLiteral("Update hysteresis failed");
    if (!put(3, "maxPower", CTdscdmaDataModelResponseBuilder::Q5Text(tpc.maxPower)))
        return QStringLiteral("Update maxPower failed");
    // The same stored word has two scales. With the extended APC start it counts 1/32 dB, so 720
    // shows "22.50000"; without it the word is the DAC value itself and shows "720". This matches
    // the whole-number box the capability updater sets up for that case.
    const QString vgaDac = capability.IsApcStartExSupported() ? QString::number(double(tpc.maxVgaDac) / 32.0, 'f', 5)
                                                              : QString::number(double(tpc.maxVgaDac), 'f', 0);
    if (!put(3, "vgaDac", vgaDac))
        return QStringLiteral("Update vgaDac failed");
    // V3 places these two offsets in a group 4 of its own. That is why the groups from here on are
    // numbered with shift: 4, 5, 6 and 8 in the plain model become 5, 6, 7 and 9.
    if (offsets != nullptr) {
        if (!put(4, "wantedPowerOffset", CTdscdmaDataModelResponseBuilder::Q5Text(offsets[0])))
            return QStringLiteral("Update wanted Power Offset failed");
        if (!put(4, "paMidPowerOffset", CTdscdmaDataModelResponseBuilder::Q5Text(offsets[1])))
            return QStringLiteral("Update pa Mid Power Offset failed");
    }
    // The order must match the first index of the record's arrays, since m picks both the member
    // name and the row.
    const char* modes[] = {"paH", "paM", "paL"};
    // DAC words are shown raw, while the power values of the same four points, written next, are
    // in 1/32 steps and go through Q5Text.
    for (int m = 0; m < QUIL_TDS_PA_MODES; ++m)
        if (!put(4 + shift, modes[m], TdsRespDecimalRow(tpc.vgaDac[m], 4)))
            return QStringLiteral("Update VGA DAC with H M L mode failed");
    for (int m = 0; m < QUIL_TDS_PA_MODES; ++m)
        if (!put(5 + shift, modes[m], TdsRespQ5Row(tpc.power[m], 4)))
            return QStringLiteral("Update Power with H M L mode failed");
    for (int m = 0; m < QUIL_TDS_PA_MODES; ++m)
        if (!put(6 + shift, modes[m], TdsRespQ5Row(tpc.subbandPowerComp[m], QUIL_TDS_SUBBANDS)))
            return QStringLiteral("Update VGA compensation by sub-band failed");
    // The UARFCN limits share the group of the sub-band compensations because they tell which
    // channels each column covers, and a failure here reports the same message.
    if (!put(6 + shift, "uarfcn", TdsRespDecimalRow(tpc.subbandMaxUarfcn, QUIL_TDS_SUBBANDS)))
        return QStringLiteral("Update VGA compensation by sub-band failed");
    // The jump from group 6 to group 8 leaves room for the PD compensation by sub-band, which was
    // written above when the format allows it.
    for (int m = 0; m < QUIL_TDS_PA_MODES; ++m)
        if (!put(8 + shift, modes[m], TdsRespQ5Row(tpc.temperatureComp[m], QUIL_TDS_TEMPERATURE_POINTS)))
            return QStringLiteral("Update VGA compensation by temperature failed");
    return QString();
}

}  // namespace

// Works on its own copy of the model, so writes made before a failure vanish with it and the
// caller's model is unaffected.
std::string CTdscdmaDataModelResponseBuilder::GetTpcDataModel(QJsonObject model,
                                                              const STdscdmaUITpcDataByBand& record) const
{
    if (!TdsRespHasCalData(model))
        return ToCompactModelText(model);
    const QString failed = TdsRespTpc(model, record, 0, nullptr);
    return failed.isEmpty() ? ToCompactModelText(model) : GetEmptyDataModelWithError(failed);
}

std::string CTdscdmaDataModelResponseBuilder::GetTpcDataModelV3(QJsonObject model,
                                                                const STdscdmaUITpcDataByBandV3& record) const
{
    if (!TdsRespHasCalData(model))
        return ToCompactModelText(model);
    // TdsRespTpc reads these by position, the wanted power offset first and the PA mid power
    // offset second, so the order here is part of the contract.
    const std::int16_t offsets[] = {record.wantedPowerOffset, record.paMidPowerOffset};
    // The shift of 1 and the non-null offsets go together: the offsets occupy the group that the
    // shift makes room for, so passing one without the other would write to the wrong groups.
    const QString failed = TdsRespTpc(model, record.data, 1, offsets);
    return failed.isEmpty() ? ToCompactModelText(model) : GetEmptyDataModelWithError(failed);
}
