// The RSRP/RSRQ report rows of generations V0 to V5 and the clean operations.
#include "Controller/CLteDataModelResponseBuilder.h"

#include <algorithm>

#include <QDebug>
#include <QJsonDocument>
#include <QLoggingCategory>

#include "Controller/LteReportTable.h"
#include "framework/model/JsonModelPath.h"
#include "Controller/LteLogging.h"

using LteReportTable::EBlerForm;

// The resulting models are large during a long run: logged only when this category is enabled.

namespace {

// group1 takes the single-carrier, first-carrier and two-path results. group2 takes the second
// carrier of a V1 CA record or the four-path V5 result.
const QString kGroup1 = QStringLiteral("cmdIf.response.group1");
const QString kGroup2 = QStringLiteral("cmdIf.response.group2");
const QString kNoData = QStringLiteral("NO DATA");

// The order is a contract with SCarrierV1::lists: the first six names are the signals k = 0 to 5,
// and the last four match the block cells appended after them. Moving a name here without moving
// its list puts values under the wrong heading.
const QStringList& MembersV1()
{
    static const QStringList members{
        QStringLiteral("mainRsrp"), QStringLiteral("divRsrp"), QStringLiteral("mainRsrq"), QStringLiteral("divRsrq"),
        QStringLiteral("mainRssi"), QStringLiteral("divRssi"), QStringLiteral("badBlk"),   QStringLiteral("goodBlk"),
        QStringLiteral("totalBlk"), QStringLiteral("bler")};
    return members;
}

// Serves V2 and the two-path case of V5. Both supply their signals in exactly this order, ahead of
// the block cells.
const QStringList& MembersTwoPaths()
{
    static const QStringList members{
        QStringLiteral("RSRP0"),  QStringLiteral("RSRP1"),   QStringLiteral("RSRQ0"),    QStringLiteral("RSRQ1"),
        QStringLiteral("RSSI0"),  QStringLiteral("RSSI1"),   QStringLiteral("BadBLK"),   QStringLiteral("GoodBLK"),
        QStringLiteral("TotalBLK"), QStringLiteral("BLER")};
    return members;
}

// The signals of paths 2 and 3 follow the first six as a second block of six with the same inner
// order. The index arithmetic in AppendFourOrTwoPaths depends on that.
const QStringList& MembersFourPaths()
{
    static const QStringList members{
        QStringLiteral("RSRP0"), QStringLiteral("RSRP1"),  QStringLiteral("RSRQ0"),  QStringLiteral("RSRQ1"),
        QStringLiteral("RSSI0"), QStringLiteral("RSSI1"),  QStringLiteral("RSRP2"),  QStringLiteral("RSRP3"),
        QStringLiteral("RSRQ2"), QStringLiteral("RSRQ3"),  QStringLiteral("RSSI2"),  QStringLiteral("RSSI3"),
        QStringLiteral("BadBLK"), QStringLiteral("GoodBLK"), QStringLiteral("TotalBLK"), QStringLiteral("BLER")};
    return members;
}

// The signal cells of one report; `values(k, i)` is signal k (member order) of report i.
template <typename Values>
QVector<QStringList> Rows(int reportNum, int limit, int signalCount, bool noDataRow, Values values,
                          const QStringList& blocks)
{
    // The count comes from the record and the limit from the size of its arrays, so the smaller
    // one keeps values(k, i) inside them. A zero or negative count reads nothing.
    const int n = std::min(reportNum, limit);
    QVector<QStringList> rows;
    for (int i = 0; i < n; ++i) {
        QStringList cells;
        for (int k = 0; k < signalCount; ++k)
            cells << LteReportTable::SignalText(values(k, i));
        // Block counts belong to the whole record rather than to one report, so the same block
        // cells are repeated on each row.
        rows.append(cells + blocks);
    }
    // With noDataRow set, an answer without reports still leaves a trace: six signals give six "NO
    // DATA" cells, followed by the real block cells, so the error counts stay visible.
    if (n == 0 && noDataRow) {
        QStringList cells;
        for (int k = 0; k < signalCount; ++k)
            cells << kNoData;
        rows.append(cells + blocks);
    }
    return rows;
}

// One carrier of a V0/V1 record (the normal record or one carrier of the CA record).
struct SCarrierV1 {
    int reportNum;
    // These point into the report record and own nothing, so a carrier must not outlive the record
    // it was built from.
    const std::int16_t* lists[6];  // mainRsrp, divRsrp, mainRsrq, divRsrq, mainRssi, divRssi
    // Good comes before bad, and both have the same type, so swapped values in an aggregate
    // initialiser would compile and silently exchange the two counts.
    std::uint32_t good;
    std::uint32_t bad;
};

// V0 and V1 share this path and differ just in the two last arguments: the text form of the error
// rate, and whether an empty report gets a "NO DATA" row.
void AppendCarrierV1(QJsonObject& model, const QString& group, const SCarrierV1& c, EBlerForm form, bool noDataRow)
{
    const QVector<QStringList> rows =
        Rows(c.reportNum, QUIL_LTE_MIX_RX_REPORTS, 6, noDataRow, [&](int k, int i) { return c.lists[k][i]; },
             LteReportTable::BlockCells(c.good, c.bad, form));
    LteReportTable::AppendRows(model, group, MembersV1(), rows);
}

// The arrays of the record decay to pointers in the order of MembersV1. The record is passed by
// reference because a copy would leave those pointers dangling on return.
SCarrierV1 NormalCarrier(const ERfTestCmdGetMixRxRpt& r)
{
    return {r.reportNum, {r.mainRsrp, r.divRsrp, r.mainRsrq, r.divRsrq, r.mainRssi, r.divRssi}, r.goodBlk, r.badBlk};
}

void LogModel(const char* operation, const QJsonObject& model)
{
    qCDebug(lcLteBenchCore).noquote() << operation;
    // qCDebug skips its stream operands when the category is off, so the model is serialised only
    // if lcLteReportModel is enabled.
    qCDebug(lcLteReportModel).noquote() << QJsonDocument(model).toJson(QJsonDocument::Compact);
}

// The flag picks the signal count, the group and the member list together. These three must agree,
// or the cells no longer line up with their members.
void AppendFourOrTwoPaths(QJsonObject& model, const ERfTestResultGetMixRxRpt_CaMode_V5& r, bool fourPaths)
{
    const QStringList blocks = LteReportTable::BlockCells(r.goodBlk, r.badBlk, EBlerForm::Percent);
    // Member order: RSRP0, RSRP1, RSRQ0, RSRQ1, RSSI0, RSSI1, then for four paths the same of paths 2, 3.
    const auto value = [&](int k, int i) -> std::int16_t {
        // k / 6 selects the pair of paths, k % 2 the path within the pair, and (k % 6) / 2 the
        // quantity. For k = 9 that is path 1 * 2 + 1 = 3 and case 1, which gives RSRQ3, the tenth
        // name of MembersFourPaths.
        const int path = (k / 6) * 2 + (k % 2);
        switch ((k % 6) / 2) {
        case 0:
            return r.rsrp[path][i];
        case 1:
            return r.rsrq[path][i];
        default:
            return r.rssi[path][i];
        }
    };
    const QVector<QStringList> rows =
        Rows(r.reportNum, QUIL_LTE_MIX_RX_REPORTS, fourPaths ? 12 : 6, true, value, blocks);
    LteReportTable::AppendRows(model, fourPaths ? kGroup2 : kGroup1, fourPaths ? MembersFourPaths() : MembersTwoPaths(),
                               rows);
}

}  // namespace

void CLteDataModelResponseBuilder::MixRxResultUpdate(QJsonObject& model, const ERfTestCmdGetMixRxRpt& report) const
{
    // This generation adds no "NO DATA" row, so a record without reports supplies no rows at all.
    AppendCarrierV1(model, kGroup1, NormalCarrier(report), EBlerForm::Fixed2, false);
    LogModel("CLteDataModelResponseBuilder::MixRxResultUpdate", model);
}

void CLteDataModelResponseBuilder::MixRxNormalModeResultUpdateV1(QJsonObject& model,
                                                                 const ERfTestCmdGetMixRxRpt& report) const
{
    AppendCarrierV1(model, kGroup1, NormalCarrier(report), EBlerForm::General6, true);
    LogModel("CLteDataModelResponseBuilder::MixRxNormalModeResultUpdateV1", model);
}

void CLteDataModelResponseBuilder::MixRxCaModeResultUpdateV1(QJsonObject& model,
                                                             const ERfTestCmdGetMixRxRpt_CaMode& r) const
{
    // Each carrier has its own report count, so one table can show "NO DATA" while the other is
    // filled. Carrier 0 goes to group1 and carrier 1 to group2.
    for (int cc = 0; cc < 2; ++cc) {
        const SCarrierV1 carrier{r.reportNum[cc],
                                 {r.mainRsrp[cc], r.divRsrp[cc], r.mainRsrq[cc], r.divRsrq[cc], r.mainRssi[cc],
                                  r.divRssi[cc]},
                                 r.goodBlk[cc],
                                 r.badBlk[cc]};
        AppendCarrierV1(model, cc == 0 ? kGroup1 : kGroup2, carrier, EBlerForm::General6, true);
    }
    LogModel("CLteDataModelResponseBuilder::MixRxCaModeResultUpdateV1", model);
}

void CLteDataModelResponseBuilder::MixRxResultUpdateV2(QJsonObject& model,
                                                       const ERfTestCmdGetMixRxRpt_CaMode_V2& r) const
{
    qCDebug(lcLteBenchCore).noquote() << "CLteDataModelResponseBuilder::UpdateRsrpRsrqRxDataModelV2 report num =" << r.reportNum;
    // Listed in the order of MembersTwoPaths. The local array is captured by reference, which
    // works because Rows calls the lambda before it returns and does not keep it.
    const std::int16_t* lists[6] = {r.rsrp0, r.rsrp1, r.rsrq0, r.rsrq1, r.rssi0, r.rssi1};
    const QVector<QStringList> rows =
        Rows(r.reportNum, QUIL_LTE_MIX_RX_REPORTS_V2, 6, true, [&](int k, int i) { return lists[k][i]; },
             LteReportTable::BlockCells(r.goodBlk[0], r.badBlk[0], EBlerForm::Percent));
    LteReportTable::AppendRows(model, kGroup1, MembersTwoPaths(), rows);
}

void CLteDataModelResponseBuilder::MixRxResultUpdateV5(QJsonObject& model,
                                                       const ERfTestResultGetMixRxRpt_CaMode_V5& report) const
{
    qCDebug(lcLteBenchCore).noquote() << "CLteDataModelResponseBuilder::MixRxResultUpdateV5 report num =" << report.reportNum;
    // The number of paths follows the MIMO choice in the request part of the model, not anything
    // in the report, so the model must still hold the request that produced this report.
    const bool fourPaths =
        GetUiIndexByMemberValue(model, QStringLiteral("cmdIf.request.group2.memberValue.mimo"), true) == 1;
    AppendFourOrTwoPaths(model, report, fourPaths);
}

void CLteDataModelResponseBuilder::CleanMixRxReport(QJsonObject& model) const
{
    LteReportTable::Clean(model, kGroup1, QStringList());
    LogModel("CLteDataModelResponseBuilder::CleanMixRxReport", model);
}

void CLteDataModelResponseBuilder::CleanMixRxReportV1(QJsonObject& model) const
{
    // Both groups are cleaned because a CA run fills the second one too, and its rows would
    // otherwise remain beside a later result.
    LteReportTable::Clean(model, kGroup1, MembersV1());
    LteReportTable::Clean(model, kGroup2, MembersV1());
}

void CLteDataModelResponseBuilder::CleanMixRxReportV2(QJsonObject& model) const
{
    LteReportTable::Clean(model, kGroup1, MembersTwoPaths());
}

void CLteDataModelResponseBuilder::CleanMixRxReportV5(QJsonObject& model) const
{
    // The four-path list contains all the two-path names, so it serves for group1 as well,
    // although the rows written there have two paths.
    LteReportTable::Clean(model, kGroup1, MembersFourPaths());
    LteReportTable::Clean(model, kGroup2, MembersFourPaths());
}

// Lets the caller state the number of paths, whereas MixRxResultUpdateV5 derives it from the
// model.
void CLteDataModelResponseBuilder::AppendMixRxRowsV5(QJsonObject& model, const ERfTestResultGetMixRxRpt_CaMode_V5& report,
                                                     bool fourPaths)
{
    AppendFourOrTwoPaths(model, report, fourPaths);
}
