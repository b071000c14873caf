// The DPD and MIPI PA calibration-data models: the item's record of the page's selection shown
// in the page's data members.
#include "Controller/CLteDataModelResponseBuilder.h"

#include <QDebug>
#include <QJsonArray>

#include "framework/model/CalDataFields.h"
#include "Controller/LteCalDataSelection.h"
#include "Controller/LteDpdFieldTables.h"
#include "framework/model/JsonModelPath.h"
#include "Controller/LteLogging.h"

namespace {

// An absent or null calDataIf.data means the page holds no calibration table. An empty object
// there still counts as data, so the builders go on to fill it.
bool HasData(QJsonObject& model)
{
    const QJsonValue data = GetJsonValueByPath(model, QStringLiteral("calDataIf.data"));
    return !data.isNull() && !data.isUndefined();
}

// The columns the model's table shows, kept within the record's frequency points.
int TableColumns(QJsonObject& model, const char* group)
{
    // toInt yields 0 when the stored value is missing or is not a JSON number, so such a model
    // gets a table without columns instead of a failure.
    const int count =
        GetJsonValueByPath(model, QLatin1String(group) + QLatin1String(".memberProperty.dimentionCount")).toInt();
    qCDebug(lcLteBenchCore).noquote() << "row-----------" << count;
    // Both ends matter, because callers use the result as an index limit into the record and the
    // frequency array: a stored -3 becomes 0, and a count above kCalFreqPoints becomes
    // kCalFreqPoints.
    return qBound(0, count, kCalFreqPoints);
}

// The row is returned as found in the selection, not range-checked. Callers must pass it through
// IsTempRowValid before using it to locate record bytes.
int LoggedTempRow(const QJsonObject& model)
{
    const int t = lte_cal_selection::DpdTempRow(model);
    qCDebug(lcLteBenchCore).noquote() << "CLteDataModelResponseBuilder tempIdxPaGain: " << t;
    return t;
}

// Shared body of the V2 and V3 models. The model is a private copy, so a write that fails halfway
// can be dropped by returning the empty model, and the caller's object never shows a half-filled
// page. The frequencies come as a separate argument here, whereas V5 takes them from its record.
std::string DpdModelV2(QJsonObject model, const QUIL_LteDpdTpcPeerLayout& record,
                       const std::array<std::uint16_t, 15>& ulFreq)
{
    using namespace lte_dpd_tables;
    // The data test comes before the range test, so a page without data gets its model back
    // unchanged instead of an error about its temperature index.
    const int t = LoggedTempRow(model);
    if (!HasData(model))
        return ToCompactModelText(model);
    // A temperature index outside the record's rows shows nothing rather than a stranger's bytes.
    if (!lte_cal_selection::IsTempRowValid(t))
        return GetEmptyDataModelWithError(QStringLiteral("The temperature index is outside 1 to 8."));
    qCDebug(lcLteBenchCore).noquote() << "data group 7 vm0" << record.vm0[0];
    qCDebug(lcLteBenchCore).noquote() << "data group 7 vm0" << QString::number(record.vm0[0]);
    if (!ShowCalFields(model, record, kPeerV2))
        return GetEmptyDataModel();
    const int columns = TableColumns(model, "calDataIf.data.group9");
    // The temperature rows are picked out of the raw record bytes. Each kPeerV2Temp entry names
    // the target group and member and also describes the source, so showing a further row of this
    // kind is a table entry, not new code. The record size goes along as the limit for the read.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    for (const SCalTempRow& row : kPeerV2Temp)
        if (!cal_data_fields::ShowArray(model, row.group, row.member,
                                       cal_data_fields::TempRowTexts(bytes, sizeof(record), row, t, columns)))
            return GetEmptyDataModel();
    QJsonArray freq;
    // The operator[] of std::array does not check its index, so columns must not exceed the 15
    // entries of ulFreq. The bound set in TableColumns is what holds that here.
    for (int c = 0; c < columns; ++c)
        freq.append(QString::number(ulFreq[std::size_t(c)]));
    if (!cal_data_fields::ShowArray(model, "calDataIf.data.group9", "ulFreq", freq))
        return GetEmptyDataModel();
    return ToCompactModelText(model);
}

}  // namespace

std::string CLteDataModelResponseBuilder::GetDpdDataModelV2(QJsonObject model, MMRfTestCmdSetGetLteDpdTpcPeer record,
                                                            const std::array<std::uint16_t, 15>& ulFreq) const
{
    return DpdModelV2(std::move(model), record.data, ulFreq);
}

std::string CLteDataModelResponseBuilder::GetDpdDataModelV3(QJsonObject model, ERfTestCmdSetGetDpdTpcPeerV3 record,
                                                            const std::array<std::uint16_t, 15>& ulFreq) const
{
    // The V3 data member is handed over as the same layout type as that of V2, so both generations
    // share the field tables and must keep that layout in common.
    return DpdModelV2(std::move(model), record.data, ulFreq);
}

// Takes the same steps as DpdModelV2, but with the whole record as the base for the field tables
// instead of a data member inside it, and with the column count read from group5 instead of
// group9.
std::string CLteDataModelResponseBuilder::GetDpdDataModelV5(QJsonObject model, ERfTestCmdSetGetDpdTpcPeerV5 record) const
{
    using namespace lte_dpd_tables;
    const int t = LoggedTempRow(model);
    if (!HasData(model))
        return ToCompactModelText(model);
    if (!lte_cal_selection::IsTempRowValid(t))
        return GetEmptyDataModelWithError(QStringLiteral("The temperature index is outside 1 to 8."));
    qCDebug(lcLteBenchCore).noquote() << "v5 data group 1";
    if (!ShowCalFields(model, record, kPeerV5))
        return GetEmptyDataModel();
    const int columns = TableColumns(model, "calDataIf.data.group5");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    // Only the first entry of kPeerV5Temp is used, and its group and member are spelled out here,
    // so further entries in that table would not appear on the page by themselves.
    if (!cal_data_fields::ShowArray(model, "calDataIf.data.group5", "paHighPaGain",
                                   cal_data_fields::TempRowTexts(bytes, sizeof(record), kPeerV5Temp[0], t, columns)))
        return GetEmptyDataModel();
    QJsonArray freq;
    for (int c = 0; c < columns; ++c)
        freq.append(QString::number(record.ulFreq[c]));
    if (!cal_data_fields::ShowArray(model, "calDataIf.data.group5", "ulFreq", freq))
        return GetEmptyDataModel();
    qCDebug(lcLteBenchCore).noquote() << " normal temp index: " << record.normalTempIndex;
    // The normal temperature index has a field table of its own and is written last. If it fails,
    // the rows already filled in are discarded with the rest of the copy.
    if (!ShowCalFields(model, record, kPeerV5TempIndex))
        return GetEmptyDataModel();
    return ToCompactModelText(model);
}

// Shows one section of the PA bias record as kRows rows of kShownColumns codewords. The page's
// selection decides both the section and the view, and the view gives the section size and the
// number of real columns.
std::string CLteDataModelResponseBuilder::GetMipiDataModel(QJsonObject model, const SLtePaBiasSectionData& record) const
{
    using namespace lte_mipi_tables;
    qCDebug(lcLteBenchCore).noquote() << "CLteDataModelResponseBuilder GetMipiDataModel";
    if (!HasData(model))
        return ToCompactModelText(model);
    const lte_cal_selection::SMipiSection selection = lte_cal_selection::MipiSection(model);
    qCDebug(lcLteBenchCore).noquote() << "CLteDataModelResponseBuilder GetMipiDataModel pathType" << selection.pathType;
    // This test has to come before the offset is computed: cast to std::size_t, a negative section
    // would turn into a huge offset.
    if (selection.section < 0)
        return GetEmptyDataModelWithError(QStringLiteral("The frequency index is outside the MIPI PA sections."));
    const SMipiView& view = selection.isEt ? kEtView : kAptDpdView;
    // Sections lie one after another from kSectionsStart, so section 2 begins at kSectionsStart +
    // 2 * sectionBytes. The ET and the APT/DPD view may step differently, which is why the size
    // comes from the view.
    const std::size_t section = std::size_t(kSectionsStart + view.sectionBytes * selection.section);
    for (int r = 0; r < kRows; ++r) {
        QJsonArray row;
        for (int k = 0; k < kShownColumns; ++k) {
            // A view with fewer columns than the page shows is padded with "0", so each row has
            // kShownColumns cells and no bytes belonging to something else are read.
            if (k >= view.columns) {
                row.append(QStringLiteral("0"));
                continue;
            }
            // Within a section, a row step is kSlotBytes and a column step is kColumnBytes. Row 1,
            // column 2 is therefore read at section + 2 * kColumnBytes + kSlotBytes, two bytes
            // long.
            const std::int64_t codeword = cal_data_fields::LoadLe(
                record.bytes, sizeof(record.bytes), section + std::size_t(kColumnBytes * k + kSlotBytes * r), 2, false);
            qCDebug(lcLteBenchCore).noquote() << "CLteDataModelResponseBuilder GetMipiDataModel  QString::number(mipi.codeword)" << r
                               << codeword;
            row.append(QString::number(codeword));
        }
        // Page members count from one, so row 0 goes to cw1. A model lacking one of the rows
        // yields the empty model, not a partial table.
        if (!ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group1.memberProperty.cw%1.trait.defaultValue")
                                              .arg(r + 1),
                                   row))
            return GetEmptyDataModel();
    }
    qCDebug(lcLteBenchCore).noquote() << "CLteDataModelResponseBuilder GetMipiDataModel Done----" << ToCompactModelText(model).c_str();
    return ToCompactModelText(model);
}
