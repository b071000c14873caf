// The response builder's per-band calibration-data writers: the items' band records into the
// TPC, DPD and MIPI pages' models.
#include "Controller/CWcdmaDataModelResponseBuilder.h"
#include "framework/model/ValueKinds.h"

#include <algorithm>

#include <QJsonArray>

#include "Controller/CWcdmaCoreCmdBuilder.h"
#include "Controller/WcdmaCalDataFields.h"
#include "Controller/WcdmaLogging.h"
#include "capability/CWcdmaCapability.h"
#include "items/common/CalItemHelpers.h"
#include "items/wcdma/CWcdmaDpdV3.h"
#include "items/wcdma/CWcdmaTpc.h"

namespace {

// Writes into the model until the first path it lacks; from then on nothing more is written and
// the result is the empty model.
class CWcdmaCalDataWriter {
public:
    explicit CWcdmaCalDataWriter(QJsonObject& model) : m_model(model) {}

    // The result of each write becomes the new state, so the state reflects the last write tried.
    // Changes made before a failing write stay in the referenced model, and Result() is what keeps
    // them from the page.
    void Put(int group, const QString& member, const QJsonValue& value)
    {
        // Without this test a later write to a path that does exist would set the state back to
        // true and hide the earlier failure.
        if (m_ok)
            m_ok = ModifyJsonValueByPath(m_model, WcdmaCalDataDefaultPath(group, member), value);
    }
    // For a value that cannot be shown although its path exists, which Put() has no means to
    // notice. Nothing sets the state back to true afterwards.
    void Fail() { m_ok = false; }
    bool IsOk() const { return m_ok; }
    std::string Result() const { return m_ok ? ToCompactModelText(m_model) : GetEmptyDataModel(); }

private:
    // Held by reference, so the model given to the constructor has to outlive the writer. The
    // callers here pass their own by-value copy, which leaves the original model untouched.
    QJsonObject& m_model;
    bool m_ok = true;
};

// One raw step is 1/32 = 0.03125, which takes five decimals to show exactly: raw 48 is 1.5 and raw
// 33 is 1.03125.
QString WcdmaResponseQ5(double raw)
{
    return value_kinds::HeldDecimalText(raw / 32.0, 5);
}

// Tested before a writer is made, because a missing group would otherwise fail the first Put() and
// turn a model without calibration data into the empty model.
bool WcdmaResponseHasCalData(QJsonObject& model)
{
    return IsValidJsonValue(GetJsonValueByPath(model, QStringLiteral("calDataIf.data")));
}

// The fields of PA octave level i of a record whose level table starts at `levels`.
struct SWcdmaPaLevelFields {
    // Each field is widened to int from its stored width. The member order matters, since
    // WcdmaResponsePaLevel() fills the structure by position.
    int paMode, pRf, dc2dcLevel, vm0, vm1, vBiasDac, paGain;
};

template <typename Record>
SWcdmaPaLevelFields WcdmaResponsePaLevel(const Record& record, std::size_t levels, int i)
{
    // A level takes 10 bytes. Level 3 starts at levels + 30, with its bias DAC at levels + 36 and
    // its gain at levels + 38; the byte at offset 5 of a level is not read.
    const std::size_t at = levels + 10 * std::size_t(i);
    // The values must stay in the order of the structure's members: they are all plain int there,
    // so two swapped lines would still compile. Only the RF power is read as signed.
    return {cal_data_fields::RecordField<std::uint8_t>(record, at),
            cal_data_fields::RecordField<std::int8_t>(record, at + 1),
            cal_data_fields::RecordField<std::uint8_t>(record, at + 2),
            cal_data_fields::RecordField<std::uint8_t>(record, at + 3),
            cal_data_fields::RecordField<std::uint8_t>(record, at + 4),
            cal_data_fields::RecordField<std::uint16_t>(record, at + 6),
            cal_data_fields::RecordField<std::uint16_t>(record, at + 8)};
}

// The PA mode as the page shows it: a mode its list does not name (the handset's 3, "X" in the
// files) as its number, which the page keeps and marks rather than showing "High" and writing 0.
QString WcdmaResponsePaMode(int paMode)
{
    // The range test comes first because GetPaModeName() answers "High" for any number it does not
    // know.
    return paMode >= 0 && paMode <= 2 ? CWcdmaDataModelResponseBuilder::GetPaModeName(paMode) : QString::number(paMode);
}

// Group 1 (PA control level, hysteresis) and groups 2 to 5 (mode, RF power, gain, DC-DC text) of
// the PA octave levels, shared by the TPC and DPD pages. A handset without a PA octave-level
// table has no control level: the empty table's 0 (none of the list's 2 to 8) is not given to
// the page, and never reaches the handset.
template <typename Record, typename DcdcText>
void WcdmaResponsePaControl(CWcdmaCalDataWriter& out, const Record& record, std::size_t controlLevel,
                            std::size_t hysteresis, std::size_t levels, DcdcText dcdcText, bool hasControlLevel = true)
{
    // When this write is left out, the model keeps the control level it came with, and a missing
    // "paControlLevel" member cannot fail the result.
    if (hasControlLevel)
        out.Put(1, QStringLiteral("paControlLevel"),
                QString::number(cal_data_fields::RecordField<std::uint8_t>(record, controlLevel)));
    // The names stand in the order of the record's four consecutive 16-bit words:
    // "hysteresisStart1" is k = 2 and is read at hysteresis + 4.
    const char* const bounds[] = {"hysteresisStart0", "hysteresisEnd0", "hysteresisStart1", "hysteresisEnd1"};
    for (int k = 0; k < 4; ++k)
        out.Put(1, QLatin1String(bounds[k]),
                QString::number(cal_data_fields::RecordField<std::uint16_t>(record, hysteresis + 2 * std::size_t(k))));
    for (int i = 0; i < 8; ++i)
        out.Put(2, QStringLiteral("paMode%1").arg(i),
                WcdmaResponsePaMode(WcdmaResponsePaLevel(record, levels, i).paMode));
    for (int i = 0; i < 8; ++i)
        out.Put(3, QStringLiteral("pRf%1").arg(i), QString::number(WcdmaResponsePaLevel(record, levels, i).pRf));
    // The octave-level gain is an unsigned 16-bit word here, while the sub-band gains of the two
    // pages are read as signed. Both use the 1/32 scale.
    for (int i = 0; i < 8; ++i)
        out.Put(4, QStringLiteral("paGain%1").arg(i), WcdmaResponseQ5(WcdmaResponsePaLevel(record, levels, i).paGain));
    // dcdcText is the caller's lookup, because the TPC and DPD items offer different methods for
    // turning a level into a voltage text.
    QString texts[8];
    for (int i = 0; i < 8; ++i)
        texts[i] = dcdcText(WcdmaResponsePaLevel(record, levels, i).dc2dcLevel);
    for (int i = 0; i < 8; ++i)
        out.Put(5, QStringLiteral("dc2dcLevel%1").arg(i), texts[i]);
}

// The three phase words, decoded into degrees; a word that names no angle fails the model.
template <typename Record>
void WcdmaResponsePhases(CWcdmaCalDataWriter& out, const Record& record, std::size_t phases, int group)
{
    const int mode = CWcdmaCoreCmdBuilder::PhaseMode();
    // All three words are decoded before the first one is written, so a bad third word does not
    // leave two phases in the model.
    short degrees[3] = {};
    for (int k = 0; k < 3; ++k)
        if (!DecodePhase(cal_data_fields::RecordField<std::int32_t>(record, phases + 4 * std::size_t(k)), &degrees[k],
                         mode)) {
            // The phase paths may well exist, so Put() would succeed; the failure has to be set by
            // hand for Result() to give the empty model.
            out.Fail();
            return;
        }
    const char* const names[] = {"phaseCompHigh", "phaseCompMid", "phaseCompLow"};
    for (int k = 0; k < 3; ++k)
        out.Put(group, QLatin1String(names[k]), QString::number(degrees[k]));
}


}  // namespace

// Gives the number of rows to read for a table: the page's own count, limited to `room`, the rows
// the record holds. The callers use it as the loop bound for record offsets, so it must never
// exceed the record. A count of 20 with a room of 15 gives 15 and a warning.
int WcdmaTableRows(QJsonObject& model, int group, int room, const char* what)
{
    // toInt() gives 0 for a member that is missing or not a number, so such a group gets empty
    // columns instead of a failure at this point.
    const int rows =
        GetJsonValueByPath(model, QStringLiteral("calDataIf.data.group%1.memberProperty.dimentionCount").arg(group)).toInt();
    if (rows > room) {
        qCWarning(lcWcdmaModels).noquote() << "The" << what << "table of the page has" << rows << "rows; the record holds"
                                           << room << "of them.";
        return room;
    }
    // A negative count becomes 0 without a warning, and the caller's loop does not run.
    return rows < 0 ? 0 : rows;
}

// The MIPI table's size comes from the target's capability, unlike the TPC and DPD tables, whose
// lengths come from the page's model.
SWcdmaMipiCounts WcdmaMipiCounts()
{
    const CWcdmaCapability capability;
    // The mask keeps the low 16 bits of each count, so neither can be negative when it is compared
    // with the room or used as a loop bound.
    SWcdmaMipiCounts counts{capability.GetMipiCodeWordNum() & 0xFFFF, capability.GetMipiDimensionCount() & 0xFFFF};
    if (counts.codeWords > kWcdmaMipiRoom || counts.rows > kWcdmaMipiRoom) {
        // Logged before the counts are reduced, so that the line shows what the target reported.
        // The single last argument fills both %3 places.
        qCWarning(lcWcdmaModels).noquote()
            << QStringLiteral("The target reports a MIPI table of %1 code words in %2 rows; the record holds %3 x %3.")
                   .arg(counts.codeWords)
                   .arg(counts.rows)
                   .arg(kWcdmaMipiRoom);
        // Each count is limited by itself: with a room of 16, a report of 20 code words in 4 rows
        // becomes 16 code words in 4 rows.
        counts.codeWords = std::min(counts.codeWords, kWcdmaMipiRoom);
        counts.rows = std::min(counts.rows, kWcdmaMipiRoom);
    }
    return counts;
}

QString CWcdmaDataModelResponseBuilder::GetPaModeName(int paMode)
{
    switch (paMode) {
    case 1:
        return QStringLiteral("Middle");
    case 2:
        return QStringLiteral("Low");
    default:
        return QStringLiteral("High");
    }
}

// The model is a by-value copy that the writer fills; the caller sees the changes only in the
// returned text. A null item is accepted and affects just the DC-DC voltage texts.
std::string CWcdmaDataModelResponseBuilder::GetTpcDataModel(CWcdmaTpc* item, QJsonObject model,
                                                            const SWcdmaTpcDataForUIByBand& data) const
{
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder GetTpcDataModel ";
    if (!WcdmaResponseHasCalData(model))
        return ToCompactModelText(model);
    CWcdmaCalDataWriter out(model);
    const auto dcdcText = [item](int level) {
        // The value starts at -1 as the mark for "nothing found". If there is no item, or the
        // lookup leaves the value negative, the text is "3.4V".
        SVpaVoltagePair entry{std::string(), -1};
        if (item != nullptr)
            item->GetVpaVoltageByValue(&entry, level);
        return entry.value >= 0 ? QString::fromStdString(entry.text) : QStringLiteral("3.4V");
    };
    const CWcdmaCapability capability;
    // The control level is the octave-level table's: a handset without the table keeps none,
    // whatever the record holds there.
    WcdmaResponsePaControl(out, data, wcdma_tpc::kControlLevel, wcdma_tpc::kHysteresis, wcdma_tpc::kLevels, dcdcText,
                           capability.IsPaOctLevelSupported());

    // The band is taken from the model and not from the record, so `data` has to be the record of
    // the band the model has selected.
    const int band = WcdmaCalDataBand(model);
    const bool mipiBand = capability.IsExtBandSupported(band);
    // For a MIPI-controlled band groups 6 to 8 are not touched at all, so a model without their
    // members does not fail.
    if (!mipiBand) {
        for (int i = 0; i < 8; ++i)
            out.Put(6, QStringLiteral("vBiasDac%1").arg(i), QString::number(WcdmaResponsePaLevel(data, wcdma_tpc::kLevels, i).vBiasDac));
        for (int i = 0; i < 8; ++i)
            out.Put(7, QStringLiteral("vm0%1").arg(i), QString::number(WcdmaResponsePaLevel(data, wcdma_tpc::kLevels, i).vm0));
        for (int i = 0; i < 8; ++i)
            out.Put(8, QStringLiteral("vm1%1").arg(i), QString::number(WcdmaResponsePaLevel(data, wcdma_tpc::kLevels, i).vm1));
    }

    // Index k is the PA mode in the record's order: 0 high, 1 middle, 2 low. The writes below and
    // the temperature and coupler tables rely on the same order.
    QJsonArray gains[3];
    QJsonArray uarfcns;
    const int subbands = WcdmaTableRows(model, 9, wcdma_tpc::kSubbands, "TPC sub-band");
    for (int j = 0; j < subbands; ++j) {
        // The three mode blocks lie kModeSize bytes apart. Within a block a sub-band entry takes 6
        // bytes and its gain follows the 2-byte UARFCN, so sub-band 2 is found 12 bytes after
        // sub-band 0.
        for (int k = 0; k < 3; ++k)
            gains[k].append(WcdmaResponseQ5(cal_data_fields::RecordField<std::int16_t>(
                data, wcdma_tpc::kModeBlock + wcdma_tpc::kModeSize * std::size_t(k) + (wcdma_tpc::kSubbandUarfcn + 2) +
                          6 * std::size_t(j))));
        // The UARFCNs shown beside the gains come from the power-detector table, not from the mode
        // blocks' own UARFCN fields.
        uarfcns.append(QString::number(
            cal_data_fields::RecordField<std::uint16_t>(data, wcdma_tpc::kPdSubband + 6 * std::size_t(j))));
    }
    out.Put(9, QStringLiteral("paHighPaGain"), gains[0]);
    out.Put(9, QStringLiteral("paMiddlePaGain"), gains[1]);
    out.Put(9, QStringLiteral("paLowPaGain"), gains[2]);
    out.Put(9, QStringLiteral("uarfcn"), uarfcns);

    QJsonArray compensation;
    // The compensation sits 2 bytes into the same 6-byte entries that gave the UARFCNs above.
    // Group 10 has its own row count, so this column may differ in length from those of group 9.
    const int pdRows = WcdmaTableRows(model, 10, wcdma_tpc::kSubbands, "power detector");
    for (int j = 0; j < pdRows; ++j)
        compensation.append(WcdmaResponseQ5(
            cal_data_fields::RecordField<std::int16_t>(data, wcdma_tpc::kPdSubband + 2 + 6 * std::size_t(j))));
    out.Put(10, QStringLiteral("compensation"), compensation);

    QJsonArray temps[3];
    const int steps = WcdmaTableRows(model, 11, wcdma_tpc::kTemperatures, "temperature compensation");
    // The temperature entries are 4 bytes apart and the first 2 bytes hold the value shown: step 3
    // is read 12 bytes into the mode's table.
    for (int j = 0; j < steps; ++j)
        for (int k = 0; k < 3; ++k)
            temps[k].append(WcdmaResponseQ5(cal_data_fields::RecordField<std::int16_t>(
                data, wcdma_tpc::kModeBlock + wcdma_tpc::kModeSize * std::size_t(k) + wcdma_tpc::kTempComp +
                          4 * std::size_t(j))));
    out.Put(11, QStringLiteral("tempPowerCompHigh"), temps[0]);
    out.Put(11, QStringLiteral("tempPowerCompMid"), temps[1]);
    out.Put(11, QStringLiteral("tempPowerCompLow"), temps[2]);

    const char* const couplers[] = {"couplerLossHigh", "couplerLossMid", "couplerLossLow"};
    // The coupler loss is the first word of each mode block. It counts in steps of 1/8, hence
    // three decimals: raw 100 is 12.5 and raw 1 is 0.125.
    for (int k = 0; k < 3; ++k) {
        const QString loss = value_kinds::HeldDecimalText(cal_data_fields::RecordField<std::uint16_t>(
                                                 data, wcdma_tpc::kModeBlock + wcdma_tpc::kModeSize * std::size_t(k)) /
                                                 8.0,
                                             3);
        qCDebug(lcWcdmaModels).noquote() << "group12: " << loss;
        out.Put(12, QLatin1String(couplers[k]), loss);
    }
    // Once a write has failed the result is already settled, so the phase words need not be
    // decoded.
    if (out.IsOk())
        WcdmaResponsePhases(out, data, wcdma_tpc::kPhase, 12);

    if (capability.IsExtCapByte72Set()) {
        // 12A and 12B share the mode, RF power, DC-DC level, bias and VM values of octave level 0;
        // only their gains have words of their own in the record.
        const SWcdmaPaLevelFields level0 = WcdmaResponsePaLevel(data, wcdma_tpc::kLevels, 0);
        const QString mode = WcdmaResponsePaMode(level0.paMode);
        const QString dcdc = dcdcText(level0.dc2dcLevel);
        out.Put(13, QStringLiteral("pga12aPaMode"), mode);
        out.Put(13, QStringLiteral("pga12aPrf"), QString::number(level0.pRf));
        out.Put(13, QStringLiteral("pga12aPaGain"),
                WcdmaResponseQ5(cal_data_fields::RecordField<std::uint16_t>(data, wcdma_tpc::kPga12a)));
        out.Put(13, QStringLiteral("pga12aDc2dc"), dcdc);
        out.Put(13, QStringLiteral("pga12bPaMode"), mode);
        out.Put(13, QStringLiteral("pga12bPrf"), QString::number(level0.pRf));
        out.Put(13, QStringLiteral("pga12bPaGain"),
                WcdmaResponseQ5(cal_data_fields::RecordField<std::uint16_t>(data, wcdma_tpc::kPga12b)));
        out.Put(13, QStringLiteral("pga12bDc2dc"), dcdc);
        if (!mipiBand) {
            // The member names are put together from the prefix, as in "pga12aVBiasdac". JSON keys
            // are case-sensitive, and this spelling differs from the "vBiasDac" of group 6.
            for (const char* pga : {"pga12a", "pga12b"}) {
                out.Put(13, QLatin1String(pga) + QStringLiteral("VBiasdac"), QString::number(level0.vBiasDac));
                out.Put(13, QLatin1String(pga) + QStringLiteral("Vm0"), QString::number(level0.vm0));
                out.Put(13, QLatin1String(pga) + QStringLiteral("Vm1"), QString::number(level0.vm1));
            }
        }
    }
    return out.Result();
}

std::string CWcdmaDataModelResponseBuilder::GetDpdDataModelV3(CWcdmaDpdV3* item, QJsonObject model,
                                                              const URfTestCmdSetGetDpdTpcPeerV3& profile,
                                                              const std::uint16_t subbandUarfcns[15],
                                                              bool isBandKept) const
{
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder GetDpdDataModelV2 ";
    if (!WcdmaResponseHasCalData(model))
        return ToCompactModelText(model);
    CWcdmaCalDataWriter out(model);
    // Done before WcdmaResponsePaControl(), which makes the voltage lookups through dcdcText.
    if (item != nullptr)
        item->EnsureVpaVoltageList();
    const auto dcdcText = [item](int level) {
        SVpaVoltagePair entry{std::string(), -1};
        if (item != nullptr)
            item->GetVpaVoltagePairByRegisterValue(&entry, level);
        return entry.value >= 0 ? QString::fromStdString(entry.text) : QStringLiteral("3.4V");
    };
    // A band the handset keeps no DPD record for (the page lists every band) gives the page no
    // control level: the page keeps its own. A record the handset keeps gives its level, 0 too.
    WcdmaResponsePaControl(out, profile, wcdma_dpd::kControlLevel, wcdma_dpd::kHysteresis, wcdma_dpd::kLevels, dcdcText,
                           isBandKept);

    QJsonArray gains[3];
    QJsonArray uarfcns;
    const int subbands = WcdmaTableRows(model, 6, wcdma_dpd::kSubbands, "DPD sub-band");
    // The DPD profile keeps plain runs of 16-bit gains, one run per PA mode, with no UARFCN
    // between them. That is why the step is 2 bytes here and 6 in the TPC record.
    for (int j = 0; j < subbands; ++j) {
        for (int k = 0; k < 3; ++k)
            gains[k].append(WcdmaResponseQ5(cal_data_fields::RecordField<std::int16_t>(
                profile, wcdma_dpd::kPaGain + wcdma_dpd::kPaGainModeSize * std::size_t(k) + 2 * std::size_t(j))));
        // An array parameter is only a pointer, so its length is not checked here. The bound from
        // WcdmaTableRows() is what keeps j within the caller's sub-bands.
        uarfcns.append(QString::number(subbandUarfcns[j]));
    }
    out.Put(6, QStringLiteral("paHighPaGain"), gains[0]);
    out.Put(6, QStringLiteral("paMiddlePaGain"), gains[1]);
    out.Put(6, QStringLiteral("paLowPaGain"), gains[2]);
    out.Put(6, QStringLiteral("uarfcn"), uarfcns);

    QJsonArray temps[3];
    const int steps = WcdmaTableRows(model, 7, wcdma_dpd::kTemperatures, "DPD temperature compensation");
    for (int j = 0; j < steps; ++j)
        for (int k = 0; k < 3; ++k)
            temps[k].append(WcdmaResponseQ5(cal_data_fields::RecordField<std::int16_t>(
                profile, wcdma_dpd::kTempComp + wcdma_dpd::kTempCompModeSize * std::size_t(k) + 2 * std::size_t(j))));
    out.Put(7, QStringLiteral("tempPowerCompHigh"), temps[0]);
    out.Put(7, QStringLiteral("tempPowerCompMid"), temps[1]);
    out.Put(7, QStringLiteral("tempPowerCompLow"), temps[2]);
    // The phases have a group of their own on the DPD page, while the TPC page shows them in group
    // 12 next to the coupler losses.
    if (out.IsOk())
        WcdmaResponsePhases(out, profile, wcdma_dpd::kPhase, 8);
    return out.Result();
}

std::string CWcdmaDataModelResponseBuilder::GetMipiDataModel(QJsonObject model,
                                                             const URfTestResultGetMIPICodeWord& codeWords) const
{
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder GetMipiDataModel ";
    if (!WcdmaResponseHasCalData(model))
        return ToCompactModelText(model);
    CWcdmaCalDataWriter out(model);
    // With no code words nothing is written and the model comes back as it was. With code words
    // but no rows, the columns are replaced by empty arrays.
    const SWcdmaMipiCounts counts = WcdmaMipiCounts();
    for (int c = 0; c < counts.codeWords; ++c) {
        QJsonArray column;
        for (int r = 0; r < counts.rows; ++r) {
            const std::uint32_t word = cal_data_fields::RecordField<std::uint32_t>(codeWords, WcdmaMipiOffset(r, c));
            qCDebug(lcWcdmaModels).noquote()
                << "CWcdmaDataModelResponseBuilder GetMipiDataModel  QString::number(mipi.codeword)" << c << " " << r << word;
            column.append(QString::number(word));
        }
        // The member numbers start at 1, so c = 0 fills "cw1" and "cwHex1". The model needs both
        // members for each code word the target reports, or the result is the empty model.
        out.Put(1, QStringLiteral("cw%1").arg(c + 1), column);
        out.Put(2, QStringLiteral("cwHex%1").arg(c + 1), column);
    }
    return out.Result();
}
