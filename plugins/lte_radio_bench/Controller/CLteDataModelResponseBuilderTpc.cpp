// The TPC page models of generations V0 to V5 filled from a TPC record, by the layout rows of
// LteTpcLayouts.h.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include <QJsonArray>
#include <QLoggingCategory>

#include "Controller/CLteDataModelResponseBuilder.h"
#include "Controller/LteTpcLayouts.h"
#include "framework/v7/TxProfileModelText.h"
#include "Controller/LteTpcTexts.h"
#include "framework/model/CModelTextCache.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"
#include "items/common/CalItemHelpers.h"
#include "Controller/LteLogging.h"


namespace {

using lte_tpc::SLayout;

using tx_profile_text::Q5Fixed;

// Takes the raw value as unsigned, where Q5Fixed is handed a signed one. A PA gain with the top
// bit set therefore stays positive: 0x8000 is 32768 steps of 1/32, which is 1024, not -1024.
QString UQ5Fixed(std::uint16_t v)
{
    return value_kinds::HeldDecimalText(UQ5ToDouble(v), 5);
}

// The parameter is signed so that levels below zero keep their sign. Series hands over unsigned
// raw values, so its lambda casts back before calling this.
QString Tenths(std::int16_t v)
{
    return value_kinds::HeldDecimalText(TenthsToDouble(v), 0);
}

// The bound check keeps the index inside the three names: 0, 1 and 2 give High, Middle and Low,
// and a larger value reads High.
QString PaModeText(std::uint8_t mode)
{
    static const char* const names[] = {"High", "Middle", "Low"};
    return QLatin1String(mode < 3 ? names[mode] : names[0]);
}

// One decimal is exact for a value counted in tenths: 34 gives "3.4V".
QString Volts(std::uint8_t tenths)
{
    return QString::number(tenths * 0.1, 'f', 1) + QLatin1Char('V');
}

// The model's column count of a table group, never more than the record's points.
int ColumnCount(QJsonObject& model, int group, int points)
{
    // A count that is missing or not a number becomes 0, so the tables get no columns. The minimum
    // keeps the column loops within the record: a model asking for 20 columns of a 16-point layout
    // gets 16.
    const QJsonValue count =
        GetJsonValueByPath(model, QStringLiteral("calDataIf.data.group%1.memberProperty.dimentionCount").arg(group));
    return std::min(points, count.isDouble() ? count.toInt() : 0);
}

// Pairs one model with one record and carries the success of all writes so far. It holds
// references and a bare pointer, so model, layout and record bytes must outlive it.
class CTpcWriter {
public:
    CTpcWriter(QJsonObject& model, const SLayout& layout, const std::uint8_t* record)
        : m_model(model), m_layout(layout), m_record(record)
    {
    }

    // Returns the state of the whole run, not of this write alone: after one failed path each
    // later call returns false and leaves the model as it is.
    bool Write(int group, const QString& member, const QJsonValue& value)
    {
        m_ok = m_ok && ModifyJsonValueByPath(m_model, tx_profile_text::DataDefaultPath(group, member), value);
        return m_ok;
    }
    // Eight members "<prefix>0" to "<prefix>7" from the 8 fields of width at offset.
    template <typename Text>
    bool Series(int group, const char* prefix, int offset, int width, Text text)
    {
        for (int i = 0; i < lte_tpc::kPaLevels && m_ok; ++i) {
            // Byte offset of level i. With offset 40 and width 2, level 3 is read at byte 46.
            const std::size_t at = std::size_t(offset + width * i);
            // One-byte fields are widened so that both widths share one text callback; a width
            // other than 1 is read as a 16-bit field.
            const std::uint16_t raw = width == 1 ? m_record[at] : lte_tpc::U16At(m_record, at);
            Write(group, QLatin1String(prefix) + QString::number(i), text(raw));
        }
        return m_ok;
    }
    // Columns 0 to count - 1 of row `row` of the three tables (as Q5 texts).
    bool Rows(int group, const int (&tables)[3], const char* const (&names)[3], int row, int count)
    {
        for (int i = 0; i < 3 && m_ok; ++i) {
            // The row is gathered first and written as one array, so a count of 0 puts an empty
            // array at the member.
            QJsonArray texts;
            for (int c = 0; c < count; ++c)
                texts.append(Q5Fixed(lte_tpc::S16At(m_record, lte_tpc::CellOffset(m_layout, tables[i], row, c))));
            Write(group, QLatin1String(names[i]), texts);
        }
        return m_ok;
    }
    // The readers do no range check. An optional field must be tested against kNone before its
    // offset comes here, as the callers do with vm0.
    std::uint8_t U8(int offset) const { return m_record[offset]; }
    std::uint16_t U16(int offset) const { return lte_tpc::U16At(m_record, std::size_t(offset)); }
    std::int16_t S16(int offset) const { return lte_tpc::S16At(m_record, std::size_t(offset)); }

private:
    QJsonObject& m_model;
    const SLayout& m_layout;
    const std::uint8_t* m_record;
    // Shared by Write, Series and Rows, and not set back to true once it is false.
    bool m_ok = true;
};

// The PGA 12A/12B rows: the PA level 0 settings beside each state's own gain. V3 writes no VM
// members and no 12B bias DAC (its record has no VM fields; its model keeps their defaults).
bool WritePgaRows(CTpcWriter& w, const SLayout& layout)
{
    const int g = layout.pgaGroup;
    // The VM offset decides which members are written, and vm1 is taken to be present whenever vm0
    // is.
    const bool v2 = layout.vm0 != lte_tpc::kNone;
    qCDebug(lcLteTpcModel).noquote() << "tpc.pa_gain_g12a" << w.U16(layout.pga12aPaGain);
    qCDebug(lcLteTpcModel).noquote() << "tpc.pa_gain_g12a" << w.U16(layout.pga12aPaGain) * 0.03125;
    bool ok = true;
    for (const char* state : {"pga12a", "pga12b"}) {
        // Index 5 is the last letter of the state name, which picks the gain offset below. The
        // other settings are read from the same offsets for both states.
        const bool a = state[5] == 'a';
        const QString s = QLatin1String(state);
        ok = ok && w.Write(g, s + QStringLiteral("PaMode"), PaModeText(w.U8(layout.paMode))) &&
             w.Write(g, s + QStringLiteral("Prf"), Tenths(w.S16(layout.pRf))) &&
             w.Write(g, s + QStringLiteral("PaGain"), UQ5Fixed(w.U16(a ? layout.pga12aPaGain : layout.pga12bPaGain))) &&
             w.Write(g, s + QStringLiteral("Dc2dc"), Volts(w.U8(layout.dc2dcLevel)));
        if (v2 || a)
            ok = ok && w.Write(g, s + QStringLiteral("VBiasdac"), QString::number(w.U16(layout.vBiasDac)));
        if (v2)
            ok = ok && w.Write(g, s + QStringLiteral("Vm0"), QString::number(w.U8(layout.vm0))) &&
                 w.Write(g, s + QStringLiteral("Vm1"), QString::number(w.U8(layout.vm1)));
    }
    return ok;
}

// Works on its own copy of the model and has four ways out: the model as it came when it has no
// data part, an error model for a bad temperature row, the empty model after a failed write, or
// the filled model.
std::string BuildTpcModel(QJsonObject model, const SLayout& layout, const std::uint8_t* record, bool withPga)
{
    const QJsonValue data = GetJsonValueByPath(model, QStringLiteral("calDataIf.data"));
    // The page counts temperature rows from 1 and the tables from 0, so a selection of 1 reads row
    // 0. Gain and power detector have separate selections.
    const int paGainRow = GetJsonIntByPath(model, QStringLiteral("calDataIf.config.group1.memberValue.paGainTempIdx")) - 1;
    const int pdRow = GetJsonIntByPath(model, QStringLiteral("calDataIf.config.group1.memberValue.pdTempIdx")) - 1;
    qCDebug(lcLteTpcModel).noquote() << "CLteDataModelResponseBuilder tempIdxPaGain: " << paGainRow << " tempIdxPd "
                                     << pdRow;
    // Tested before the rows are checked, so a model without a data part is answered unchanged
    // even when its temperature selection is out of range.
    if (data.isNull() || data.isUndefined())
        return ToCompactModelText(model);
    // A row outside the tables names nothing to show: refused rather than read past them.
    for (int row : {paGainRow, pdRow})
        if (!lte_tpc::IsTemperatureRow(row))
            return GetEmptyDataModelWithError(QString::fromLatin1(lte_tpc_texts::kTempIndexOutOfRange).arg(row + 1));

    CTpcWriter w(model, layout, record);
    const auto decimal = [](std::uint16_t v) { return QString::number(v); };
    // The cast takes the same 16 bits as signed: 0xFFE0 becomes -32, which is -1 in steps of 1/32.
    const auto q5 = [](std::uint16_t v) { return Q5Fixed(static_cast<std::int16_t>(v)); };
    bool ok = w.Write(1, QStringLiteral("paControlLevel"), QString::number(w.U8(layout.paControlLevel)));
    const char* const hysteresis[4] = {"hysteresisStart0", "hysteresisEnd0", "hysteresisStart1", "hysteresisEnd1"};
    for (int i = 0; i < 4 && ok; ++i)
        ok = w.Write(1, QLatin1String(hysteresis[i]), Q5Fixed(w.S16(layout.hysteresis[i])));
    // The chain stops at the first group that fails, and ok then keeps all later blocks from
    // running.
    ok = ok && w.Series(2, "paMode", layout.paMode, 1, [](std::uint16_t v) { return PaModeText(std::uint8_t(v)); }) &&
         w.Series(3, "pRf", layout.pRf, 2, [](std::uint16_t v) { return Tenths(static_cast<std::int16_t>(v)); }) &&
         w.Series(4, "paGain", layout.paGain, 2, [](std::uint16_t v) { return UQ5Fixed(v); }) &&
         w.Series(5, "dc2dcLevel", layout.dc2dcLevel, 1, [](std::uint16_t v) { return Volts(std::uint8_t(v)); }) &&
         w.Series(6, "vBiasDac", layout.vBiasDac, 2, decimal);
    // Reading at kNone would leave the record, so a layout without VM fields skips groups 7 and 8
    // together.
    if (ok && layout.vm0 != lte_tpc::kNone) {
        qCDebug(lcLteTpcModel).noquote() << "data group 7 vm0" << w.U8(layout.vm0);
        qCDebug(lcLteTpcModel).noquote() << "data group 7 vm0" << QString::number(w.U8(layout.vm0));
        ok = w.Series(7, "vm0", layout.vm0, 1, decimal) && w.Series(8, "vm1", layout.vm1, 1, decimal);
    }
    // Both conditions are needed: the caller must ask for the PGA rows and the layout must have a
    // group for them.
    if (ok && withPga && layout.pgaGroup != 0)
        ok = WritePgaRows(w, layout);

    const char* const gainNames[3] = {"paHighPaGain", "paMiddlePaGain", "paLowPaGain"};
    const char* const pdNames[3] = {"paHighPd", "paMiddlePd", "paLowPd"};
    if (ok) {
        // Gains and frequencies share this count, so each gain column has its frequency below it.
        const int columns = ColumnCount(model, layout.paGainGroup, layout.points);
        qCDebug(lcLteTpcModel).noquote() << "row-----------" << columns;
        QJsonArray frequencies;
        // Frequencies are 16-bit fields side by side, so column 3 lies 6 bytes after the first.
        for (int c = 0; c < columns; ++c)
            frequencies.append(QString::number(w.U16(layout.ulFreq + 2 * c)));
        ok = w.Rows(layout.paGainGroup, layout.paGainTables, gainNames, paGainRow, columns) &&
             w.Write(layout.freqGroup, QStringLiteral("ulFreq"), frequencies);
    }
    // The power-detector tables use their own row and the column count of their own group.
    ok = ok && w.Rows(layout.pdGroup, layout.pdTables, pdNames, pdRow, ColumnCount(model, layout.pdGroup, layout.points));
    // The page counts temperature rows from 1.
    ok = ok && w.Write(layout.calDataGroup, QStringLiteral("normalTempIndex"),
                       QString::number(w.U8(layout.normalTempIndex) + 1));
    const char* const losses[3] = {"couplerLossHigh", "couplerLossMiddle", "couplerLossLow"};
    for (int i = 0; i < 3 && ok; ++i)
        ok = w.Write(layout.calDataGroup, QLatin1String(losses[i]), q5(w.U16(layout.couplerLoss[i])));
    // Some members may already be written at this point, so the partly filled copy is dropped.
    if (!ok)
        return GetEmptyDataModel();
    // The page asks for its model again and again, a selection or a few values apart (an
    // Import's judge for every selection of the page): the parts that are as they were keep
    // their text.
    thread_local CModelTextCache answerText;
    // The cache is one per thread and serves the three generations alike, so threads don't share
    // its state.
    return ToCompactModelText(model, answerText);
}

// Turns a typed record into bytes so that one builder can read all generations by offset. The
// layout passed must describe exactly this Record type, which the compiler can't check.
template <typename Record>
std::string TpcModelOf(QJsonObject model, const SLayout& layout, const Record& record, bool withPga)
{
    // Copying an object into bytes with memcpy is defined only for trivially copyable types.
    static_assert(std::is_trivially_copyable<Record>::value, "record");
    std::uint8_t bytes[sizeof(Record)];
    std::memcpy(bytes, &record, sizeof(Record));
    return BuildTpcModel(std::move(model), layout, bytes, withPga);
}

}  // namespace

// The PGA rows are off for this record whatever its layout says.
std::string CLteDataModelResponseBuilder::GetTpcDataModel(QJsonObject model, SLteTpcBandRecord record) const
{
    return TpcModelOf(std::move(model), lte_tpc::kBandLayout, record, false);
}

std::string CLteDataModelResponseBuilder::GetTpcDataModelV2(QJsonObject model, SLteTpcRouteRecordV2 record) const
{
    return TpcModelOf(std::move(model), lte_tpc::kRouteLayoutV2, record, true);
}

// The record and layout are the same for all capability versions; only version 3 adds the PGA
// rows.
std::string CLteDataModelResponseBuilder::GetTpcDataModelV3(QJsonObject model, SLteTpcRouteRecordV3 record,
                                                            unsigned char capVersion) const
{
    return TpcModelOf(std::move(model), lte_tpc::kRouteLayoutV3, record, capVersion == 3);
}
