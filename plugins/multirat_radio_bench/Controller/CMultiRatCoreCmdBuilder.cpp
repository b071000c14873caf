#include "Controller/CMultiRatCoreCmdBuilder.h"

#include <QJsonArray>

#include "Controller/MultiRatTexts.h"
#include "framework/model/JsonModelPath.h"

namespace {

const QString kRequestRatTypePath = QStringLiteral("cmdIf.request.group1.memberValue.ratType");
const QString kRequestTasStatusPath = QStringLiteral("cmdIf.request.group1.memberValue.tasStatus");

// A member's text read as a decimal number: 0 when it is none (also for negative texts, which no
// field takes).
qulonglong DecimalOf(const QJsonObject& model, const QString& path)
{
    bool ok = false;
    const qlonglong value = GetJsonValueByPathConst(model, path).toString().toLongLong(&ok, 10);
    return ok && value >= 0 ? static_cast<qulonglong>(value) : 0;
}

int Position(const QJsonObject& model, const QString& path)
{
    return GetUiIndexByMemberValue(model, path, path.startsWith(QLatin1String("cmdIf.")));
}

}  // namespace

std::uint16_t CMultiRatCoreCmdBuilder::RatMaskOf(const QJsonObject& model)
{
    const int index = multirat::RatNames().indexOf(GetJsonValueByPathConst(model, kRequestRatTypePath).toString());
    return index < 0 ? 0 : static_cast<std::uint16_t>(1u << index);
}

bool CMultiRatCoreCmdBuilder::GetMipiCmd(MMRfTestCmdMipiCtrlData* record, const QJsonObject& model,
                                         QString* refusal) const
{
    const QString group = QStringLiteral("calDataIf.data.group1.memberValue.");
    const qulonglong usid = DecimalOf(model, group + QStringLiteral("mipiUsid"));
    const qulonglong address = DecimalOf(model, group + QStringLiteral("mipiAddr"));
    const qulonglong data = DecimalOf(model, group + QStringLiteral("mipiData"));
    const qulonglong data2 = DecimalOf(model, group + QStringLiteral("mipiData2"));
    if (usid > 0xFF || address > 0xFFFF) {
        *refusal = usid > 0xFF
                       ? QStringLiteral("The MIPI USID 0x%1 is beyond 0xFF; nothing was sent.").arg(usid, 0, 16)
                       : QStringLiteral("The MIPI address 0x%1 is beyond 0xFFFF; nothing was sent.").arg(address, 0, 16);
        return false;
    }
    // The data words are 32 bits: a longer value would be sent cut to its low bits.
    if (data > 0xFFFFFFFFull || data2 > 0xFFFFFFFFull) {
        *refusal = QStringLiteral("The MIPI %1 0x%2 is beyond 0xFFFFFFFF; nothing was sent.")
                       .arg(data > 0xFFFFFFFFull ? QStringLiteral("data") : QStringLiteral("data2"))
                       .arg(data > 0xFFFFFFFFull ? data : data2, 0, 16);
        return false;
    }
    MMRfTestCmdMipiCtrlData out = *record;
    out.mipiPort = static_cast<std::uint8_t>(Position(model, group + QStringLiteral("mipiPort")) + 3);
    out.rwType = static_cast<std::uint8_t>(Position(model, group + QStringLiteral("rwType")));
    out.usid = static_cast<std::uint8_t>(usid);
    out.address = static_cast<std::uint16_t>(address);
    out.data = static_cast<std::uint32_t>(data);
    out.data2 = static_cast<std::uint32_t>(data2);
    *record = out;
    return true;
}

MMRfTestCmdQueryCarKitMapping CMultiRatCoreCmdBuilder::GetQueryCmrCmd(const QJsonObject& model) const
{
    MMRfTestCmdQueryCarKitMapping cmd{};
    cmd.ratMask = static_cast<std::uint8_t>(RatMaskOf(model));
    const int k = Position(model, kRequestTasStatusPath);  // "DefaultState" is 0
    cmd.useDefault = k == 0 ? 1 : 0;
    cmd.tasState = k == 0 ? 0 : static_cast<std::uint8_t>(k - 1);
    return cmd;
}

MMRfTestCmdSetTas CMultiRatCoreCmdBuilder::GetTasCmd(const QJsonObject& model) const
{
    MMRfTestCmdSetTas cmd{};
    cmd.ratMask = RatMaskOf(model);
    cmd.tasState = static_cast<std::uint8_t>(Position(model, kRequestTasStatusPath) + 1);  // "TAS-0" is state 1
    return cmd;
}

MMRfTestCmdSetTasV7 CMultiRatCoreCmdBuilder::GetTasCmdV7(const QJsonObject& model) const
{
    MMRfTestCmdSetTasV7 cmd{};
    cmd.ratMask = RatMaskOf(model);
    cmd.forceTas = static_cast<std::uint8_t>(Position(model, QStringLiteral("cmdIf.request.group1.memberValue.forceTas")));
    cmd.txState = static_cast<std::uint8_t>(Position(model, QStringLiteral("cmdIf.request.group1.memberValue.txTasStatus")));
    cmd.rxState = static_cast<std::uint8_t>(Position(model, QStringLiteral("cmdIf.request.group1.memberValue.rxTasStatus")));
    return cmd;
}

MMRfTestCmdSetTadcSetting CMultiRatCoreCmdBuilder::GetTadcCalDataCmd(const QJsonObject& model) const
{
    MMRfTestCmdSetTadcSetting table{};
    const int rows = m_mmrfCap.TadcRows();
    for (int i = 0; i < rows; ++i) {
        const QJsonArray values =
            GetJsonValueByPathConst(model, QStringLiteral("cmdIf.response.group2.memberValue.adc%1").arg(i)).toArray();
        for (int p = 0; p < values.size() && p < MMRF_TADC_POINT_MAX; ++p)
            table.adc[i][p] = static_cast<std::uint16_t>(values.at(p).toString().toInt());
    }
    return table;
}

MMRfTestCmdGetRfTemp CMultiRatCoreCmdBuilder::GetTadcMeasureCmd(const QJsonObject& model) const
{
    MMRfTestCmdGetRfTemp cmd{};
    cmd.measureCount = static_cast<std::int16_t>(
        GetJsonValueByPathConst(model, QStringLiteral("cmdIf.request.group1.memberValue.measureCount")).toString().toInt());
    return cmd;
}
