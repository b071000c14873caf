// The calibration-data merges of the DPD and MIPI PA pages: the item's record comes in, the
// page's values are written over the fields the page shows, every other byte returns as it came.
#include "Controller/CLteCoreCmdBuilder.h"

#include <QDebug>
#include <QJsonArray>

#include "framework/model/CalDataFields.h"
#include "Controller/LteCalDataSelection.h"
#include "Controller/LteDpdFieldTables.h"
#include "framework/model/JsonModelPath.h"
#include "Controller/LteLogging.h"

namespace {

QString ConfigText(const QJsonObject& page, const char* member)
{
    return GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.") +
                                             QLatin1String(member))
        .toString();
}

void LogHead(const std::uint8_t* bytes, std::size_t size, const char* band, const char* route, const char* path)
{
    using cal_data_fields::LoadLe;
    qCDebug(lcLteBenchCore).noquote() << band << LoadLe(bytes, size, 0, 2, false);
    qCDebug(lcLteBenchCore).noquote() << route << LoadLe(bytes, size, 2, 2, false);
    qCDebug(lcLteBenchCore).noquote() << path << LoadLe(bytes, size, 4, 2, false);
}

// Versions 2 and 3 share the layout; pathSelect is coded by the version.
void MergePeerV2(QUIL_LteDpdTpcPeerLayout& record, const QJsonObject& page, int pathSelect, bool v3)
{
    using namespace lte_dpd_tables;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    const int t = lte_cal_selection::DpdTempRow(page);
    MergeCalFields(page, record, kPeerHead);
    cal_data_fields::StoreLe(bytes, sizeof(record), kPathSelectOffset, 2, pathSelect);
    if (v3)
        LogHead(bytes, sizeof(record), "rf_band-----------------", "comp_route-----------------",
                "path_select-----------------");
    else
        LogHead(bytes, sizeof(record), "GetdpdCalDataCmdV2----------------rf_band-",
                "GetdpdCalDataCmdV2-----------------route_idx", "GetdpdCalDataCmdV2-----------------path_select");
    MergeCalFields(page, record, kPeerV2);
    for (const SCalTempRow& row : kPeerV2Temp)
        cal_data_fields::MergeTempRow(page, bytes, sizeof(record), row, t);
}

}  // namespace

bool CLteCoreCmdBuilder::IsFilterRoutePath(const QString& routePathType)
{
    return routePathType.contains(QLatin1String("Filter")) || routePathType.contains(QLatin1String("filter"));
}

std::uint8_t CLteCoreCmdBuilder::GetDpdRoutePathTypeCode(const QString& routePathType)
{
    if (routePathType == QLatin1String("Filter Mode"))
        return 1;
    if (routePathType == QLatin1String("CCA Mode"))
        return 2;
    if (routePathType == QLatin1String("Filter + CCA"))
        return 3;
    return 0;
}

MMRfTestCmdSetGetLteDpdTpcPeer CLteCoreCmdBuilder::GetDpdCalDataCmdV2(const MMRfTestCmdSetGetLteDpdTpcPeer record,
                                                                      QJsonObject page) const
{
    MMRfTestCmdSetGetLteDpdTpcPeer result = record;
    MergePeerV2(result.data, page, IsFilterRoutePath(ConfigText(page, "routePathType")) ? 1 : 0, false);
    return result;
}

ERfTestCmdSetGetDpdTpcPeerV3 CLteCoreCmdBuilder::GetDpdCalDataCmdV3(const ERfTestCmdSetGetDpdTpcPeerV3 record,
                                                                    QJsonObject page) const
{
    ERfTestCmdSetGetDpdTpcPeerV3 result = record;
    MergePeerV2(result.data, page, GetDpdRoutePathTypeCode(ConfigText(page, "routePathType")), true);
    return result;
}

ERfTestCmdSetGetDpdTpcPeerV5 CLteCoreCmdBuilder::GetDpdCalDataCmdV5(const ERfTestCmdSetGetDpdTpcPeerV5 record,
                                                                    QJsonObject page) const
{
    using namespace lte_dpd_tables;
    ERfTestCmdSetGetDpdTpcPeerV5 result = record;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&result);
    const int t = lte_cal_selection::DpdTempRow(page);
    MergeCalFields(page, result, kPeerHead);
    cal_data_fields::StoreLe(bytes, sizeof(result), kPathSelectOffset, 2,
                            GetDpdRoutePathTypeCode(ConfigText(page, "routePathType")));
    LogHead(bytes, sizeof(result), "rf_band-----------------", "comp_route-----------------",
            "path_select-----------------");
    MergeCalFields(page, result, kPeerV5);
    for (const SCalTempRow& row : kPeerV5Temp)
        cal_data_fields::MergeTempRow(page, bytes, sizeof(result), row, t);
    MergeCalFields(page, result, kPeerV5TempIndex);
    return result;
}

SLtePaBiasSectionData CLteCoreCmdBuilder::GetMipiCalDataCmd(const SLtePaBiasSectionData record, QJsonObject page) const
{
    using namespace lte_mipi_tables;
    SLtePaBiasSectionData result = record;
    qCDebug(lcLteBenchCore).noquote() << "CLteCoreCmdBuilder SetMipiDataModel " << ToCompactModelText(page).c_str();
    const lte_cal_selection::SMipiSection selection = lte_cal_selection::MipiSection(page);
    qCDebug(lcLteBenchCore).noquote() << "CLteCoreCmdBuilder GetMipiDataModel pathType" << selection.pathType;
    if (selection.section < 0) {
        // A frequency index the view does not hold would place the section outside the record.
        qWarning().noquote() << "CLteCoreCmdBuilder GetMipiCalDataCmd: frequency index out of range"
                             << selection.position;
        return result;
    }
    const SMipiView& view = selection.isEt ? kEtView : kAptDpdView;
    const std::size_t section = std::size_t(kSectionsStart + view.sectionBytes * selection.section);
    for (int c = 0; c < kRows; ++c) {
        const QJsonArray texts =
            GetJsonValueByPathConst(page, QStringLiteral("calDataIf.data.group1.memberValue.cw%1").arg(c + 1)).toArray();
        qCDebug(lcLteBenchCore).noquote() << "CLteCoreCmdBuilder GetMipiCalDataCmd  QString::number(mipi.codeword)" << c << texts;
        for (int k = 0; k < view.columns; ++k) {
            bool ok = false;
            const qulonglong value = k < texts.size() ? texts.at(k).toString().toULongLong(&ok, 16) : 0;
            cal_data_fields::StoreLe(result.bytes, sizeof(result.bytes),
                                    section + std::size_t(kColumnBytes * k + kSlotBytes * c), 2,
                                    ok ? std::int64_t(value & 0xFFFFu) : 0);
        }
    }
    qCDebug(lcLteBenchCore).noquote() << "CLteCoreCmdBuilder SetMipiDataModel Done----";
    return result;
}
