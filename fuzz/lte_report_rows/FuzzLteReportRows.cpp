// Feeds arbitrary bytes, read as the target's report records, to every RSRP/RSRQ report
// builder and clean operation: whatever the record holds (counts beyond its lists, extreme
// values, counters that overflow), a poll adds at most a list's worth of rows (or one
// "NO DATA" row), names them on from the rows already listed, and a clean empties the tables.
//
// Built three times (see CMakeLists.txt): with QUIL_REPORT_ROWS_LATER the target feeds the V2
// builder, with QUIL_REPORT_ROWS_V5 the V5 and V7 ones, without either the V0 and V1 ones. Every
// builder on one input left the fuzzer too few runs a second to get far.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include "Controller/CLteDataModelResponseBuilder.h"
#include "Controller/CLteDataModelResponseBuilderV7.h"
#include "Controller/LteReportTable.h"
#include "framework/model/JsonModelPath.h"

namespace {

const QStringList kV1{"mainRsrp", "divRsrp", "mainRsrq", "divRsrq", "mainRssi", "divRssi", "badBlk", "goodBlk", "totalBlk", "bler"};
const QStringList kTwo{"RSRP0", "RSRP1", "RSRQ0", "RSRQ1", "RSSI0", "RSSI1", "BadBLK", "GoodBLK", "TotalBLK", "BLER"};
const QStringList kFour{"RSRP0", "RSRP1", "RSRP2", "RSRP3", "RSRQ0", "RSRQ1", "RSRQ2", "RSRQ3",
                        "RSSI0", "RSSI1", "RSSI2", "RSSI3", "BadBLK", "GoodBLK", "TotalBLK", "BLER"};
const QStringList kCc{"1st", "2nd", "3rd", "4th", "5th"};

QJsonObject Table(const QStringList& members, int rows)
{
    QJsonObject properties;
    QJsonArray list;
    for (int r = 1; r <= rows; ++r)
        list.append(QString::number(r));
    for (const QString& m : members) {
        QJsonObject cells{{"caption", m}};
        for (int r = 1; r <= rows; ++r)
            cells.insert(QString::number(r), QJsonObject{{"defaultValue", "x"}});
        properties.insert(m, cells);
    }
    return QJsonObject{{"groupType", 2}, {"instanceList", list}, {"memberProperty", properties}};
}

QJsonObject ListMember(const QStringList& offered, const QString& value)
{
    return QJsonObject{{"groupType", 1},
                       {"memberValue", QJsonObject{{"m", value}}},
                       {"memberProperty", QJsonObject{{"m", QJsonObject{{"trait", QJsonObject{{"dataType", "list"},
                                                                                               {"value", QJsonArray::fromStringList(offered)}}}}}}}};
}

QJsonObject Model(const QStringList& members1, const QStringList& members2, std::uint8_t shape)
{
    QJsonObject request;
    const QString mimo = (shape & 1) ? "4x4" : "2x2";
    for (int g = 2; g <= 6; ++g) {
        QJsonObject group = ListMember({"2x2", "4x4"}, mimo);
        // The builders read "mimo"; rename the generic member.
        QJsonObject values{{"mimo", mimo}};
        QJsonObject properties{{"mimo", group.value("memberProperty").toObject().value("m")}};
        group.insert("memberValue", values);
        group.insert("memberProperty", properties);
        request.insert(QStringLiteral("group%1").arg(g), group);
    }
    QJsonObject g1{{"groupType", 1},
                   {"memberValue", QJsonObject{{"measureCC", kCc.value((shape >> 1) % 6, "6th")}}},
                   {"memberProperty", QJsonObject{{"measureCC", QJsonObject{{"trait", QJsonObject{{"dataType", "list"},
                                                                                                  {"value", QJsonArray::fromStringList(kCc)}}}}}}}};
    request.insert("group1", g1);
    QJsonObject response{{"group1", Table(members1, (shape >> 4) % 4)}};
    if (!members2.isEmpty())
        response.insert("group2", Table(members2, (shape >> 6) % 3));
    return QJsonObject{{"cmdIf", QJsonObject{{"request", request}, {"response", response}}}};
}

// The models of one shape, made the first time the shape comes: a run takes shared copies.
const QJsonObject& CachedModel(int kind, std::uint8_t shape)
{
    static QJsonObject models[4][256];
    static bool made[4][256] = {};
    if (!made[kind][shape]) {
        const QStringList* const first[] = {&kV1, &kV1, &kTwo, &kTwo};
        const QStringList none;
        const QStringList* const second[] = {&none, &kV1, &none, &kFour};
        models[kind][shape] = Model(*first[kind], *second[kind], shape);
        made[kind][shape] = true;
    }
    return models[kind][shape];
}

template <typename Record>
Record Read(const std::uint8_t* data, std::size_t size)
{
    Record record{};
    std::memcpy(&record, data, size < sizeof record ? size : sizeof record);
    return record;
}

int Rows(const QJsonObject& model, int group)
{
    return LteReportTable::RowCount(model, QStringLiteral("cmdIf.response.group%1").arg(group));
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A poll adds the record's count cut to the list length, or the one "NO DATA" row.
void CheckGrowth(int before, int after, int count, int limit, bool noDataRow)
{
    const int n = count < limit ? count : limit;
    Check(after - before == (n == 0 ? (noDataRow ? 1 : 0) : n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    const std::uint8_t shape = data[0];
    ++data;
    --size;
    const CLteDataModelResponseBuilder b;

#if !defined(QUIL_REPORT_ROWS_LATER) && !defined(QUIL_REPORT_ROWS_V5)
    QJsonObject v0 = CachedModel(0, shape);
    const auto r0 = Read<ERfTestCmdGetMixRxRpt>(data, size);
    const int before = Rows(v0, 1);
    b.MixRxResultUpdate(v0, r0);
    CheckGrowth(before, Rows(v0, 1), r0.reportNum, QUIL_LTE_MIX_RX_REPORTS, false);
    b.MixRxNormalModeResultUpdateV1(v0, r0);
    b.CleanMixRxReport(v0);
    Check(Rows(v0, 1) == 0);

    QJsonObject v1 = CachedModel(1, shape);
    const auto ca = Read<ERfTestCmdGetMixRxRpt_CaMode>(data, size);
    const int pcc = Rows(v1, 1), scc = Rows(v1, 2);
    b.MixRxCaModeResultUpdateV1(v1, ca);
    CheckGrowth(pcc, Rows(v1, 1), ca.reportNum[0], QUIL_LTE_MIX_RX_REPORTS, true);
    CheckGrowth(scc, Rows(v1, 2), ca.reportNum[1], QUIL_LTE_MIX_RX_REPORTS, true);
    b.CleanMixRxReportV1(v1);
    Check(Rows(v1, 1) == 0 && Rows(v1, 2) == 0);
#elif defined(QUIL_REPORT_ROWS_LATER)
    QJsonObject v2 = CachedModel(2, shape);
    const auto r2 = Read<ERfTestCmdGetMixRxRpt_CaMode_V2>(data, size);
    const int before = Rows(v2, 1);
    b.MixRxResultUpdateV2(v2, r2);
    CheckGrowth(before, Rows(v2, 1), r2.reportNum, QUIL_LTE_MIX_RX_REPORTS_V2, true);
    b.CleanMixRxReportV2(v2);
    Check(Rows(v2, 1) == 0);
#else
    const auto r5 = Read<ERfTestResultGetMixRxRpt_CaMode_V5>(data, size);
    for (int version : {5, 7}) {
        QJsonObject v5 = CachedModel(3, shape);
        const int rows1 = Rows(v5, 1), rows2 = Rows(v5, 2);
        if (version == 5)
            b.MixRxResultUpdateV5(v5, r5);
        else
            CLteDataModelResponseBuilderV7().RsrpRsrqRxResultUpdateV7(v5, r5);
        // Exactly one of the two tables grows.
        const bool first = Rows(v5, 2) == rows2;
        CheckGrowth(first ? rows1 : rows2, first ? Rows(v5, 1) : Rows(v5, 2), r5.reportNum, QUIL_LTE_MIX_RX_REPORTS, true);
        b.CleanMixRxReportV5(v5);
        Check(Rows(v5, 1) == 0 && Rows(v5, 2) == 0);
    }
#endif
    return 0;
}
