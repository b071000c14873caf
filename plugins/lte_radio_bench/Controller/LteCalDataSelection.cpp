/*
 * Turns the texts a DPD or MIPI PA page holds into row and section indexes of the calibration
 * records. An index that does not fit comes out as -1, which callers must check before they select
 * with it.
 */
#include "Controller/LteCalDataSelection.h"

#include "framework/model/CalDataFields.h"
#include "Controller/LteDpdFieldTables.h"
#include "framework/model/JsonModelPath.h"

namespace lte_cal_selection {

// The page counts from 1: "3" gives row 2, while "0" and "abc" both give -1.
int DpdTempRow(const QJsonObject& page)
{
    bool ok = false;
    const int index =
        GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.paGainTempIdx"))
            .toString()
            .toInt(&ok, 10);
    return ok ? index - 1 : -1;
}

bool IsTempRowValid(int row)
{
    return row >= 0 && row < kCalTempRows;
}

SMipiSection MipiSection(const QJsonObject& page)
{
    using namespace lte_mipi_tables;
    SMipiSection s;
    s.pathType = GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.routePathType"))
                         .toString() == QLatin1String("Normal Mode")
                     ? 0
                     : 1;
    s.isEt = GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.tpcType"))
                 .toString() == QLatin1String("ET");
    // The position is kept even when it is outside the view; only the section then stays -1.
    s.position = GetUiIndexByMemberValue(page, QStringLiteral("calDataIf.config.group1.memberValue.freqSelect"), false);
    const SMipiView& view = s.isEt ? kEtView : kAptDpdView;
    // Sections of path type 1 follow all those of type 0: position 2 with type 1 is section 2 + 8
    // = 10 for ET, but 2 + 5 = 7 otherwise.
    if (s.position >= 0 && s.position < view.frequencies)
        s.section = s.position + view.frequencies * s.pathType;
    return s;
}

int MipiTpcTypeCode(const QString& text)
{
    if (text == QLatin1String("ET"))
        return 1;
    if (text == QLatin1String("DPD"))
        return 2;
    return 0;
}

}  // namespace lte_cal_selection
