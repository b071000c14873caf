/*
 * Hands V7 records to the shared writers: the APT profile goes straight to its model builder,
 * while an RX report first has its row table chosen. That choice reads the measured carrier and
 * then that carrier's MIMO setting from the request part of the same model that receives the rows.
 */
#include "Controller/CLteDataModelResponseBuilderV7.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <QDebug>
#include <QJsonArray>

#include "Controller/CLteDataModelResponseBuilder.h"
#include "framework/v7/AptProfileV7.h"
#include "framework/v7/TxProfileModelText.h"
#include "framework/model/JsonModelPath.h"
#include "Controller/LteLogging.h"

std::string CLteDataModelResponseBuilderV7::GetAptDataModelV7(QJsonObject model, SAptProfileRecord record) const
{
    return AptProfileDataModelV7(std::move(model), record);
}

void CLteDataModelResponseBuilderV7::RsrpRsrqRxResultUpdateV7(QJsonObject& model,
                                                             const ERfTestResultGetMixRxRpt_CaMode_V5& report) const
{
    qCDebug(lcLteBenchCore).noquote() << "CLteDataModelResponseBuilderV7::RsrpRsrqRxResultUpdateV7 report num =" << report.reportNum;
    const int cc = GetUiIndexByMemberValue(model, QStringLiteral("cmdIf.request.group1.memberValue.measureCC"), true);
    bool fourPaths = false;
    // Carrier index 2 reads request group 4. An index outside 0 to 4 has no group, so the
    // four-path choice stays false.
    if (cc >= 0 && cc < 5) {
        const QString mimo = GetJsonValueByPathConst(
                                 model, QStringLiteral("cmdIf.request.group%1.memberValue.mimo").arg(cc + 2))
                                 .toString();
        fourPaths = mimo == QLatin1String("4x4");
    }
    CLteDataModelResponseBuilder::AppendMixRxRowsV5(model, report, fourPaths);
}
