// The receive pages of CWcdmaBenchCore: the RSSI page of every interface generation with its RX
// gain calculation, and the continuous reception.
#include <memory>
#include <mutex>

#include <QJsonDocument>

#include "Controller/CWcdmaBenchCore.h"
#include "Controller/CWcdmaRxTestItems.h"
#include "Controller/WcdmaLogging.h"
#include "capability/CWcdmaCapability.h"
#include "framework/model/JsonModelPath.h"

namespace {

const QString WcdmaRxCoreG1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
const QString WcdmaRxCoreG2 = QStringLiteral("cmdIf.request.group2.memberProperty.");

}  // namespace

void CWcdmaBenchCore::FitRssiModel(QJsonObject& model)
{
    const int version = CWcdmaCapability().GetCapVersion();
    if (version < 1 || version > 3) {
        m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{WcdmaRxCoreG1 + QStringLiteral("band.trait.value"), false}},
                                               {SFreqPathDir{WcdmaRxCoreG2 + QStringLiteral("dlFrequency.trait.valuePair"), false}});
        m_capUpdater.UpdateRxSupportCap(model, WcdmaRxCoreG1 + QStringLiteral("lpm.defaultSupport"),
                                        WcdmaRxCoreG1 + QStringLiteral("bandwidth.defaultSupport"),
                                        WcdmaRxCoreG1 + QStringLiteral("antenna.defaultSupport"));
        return;
    }
    // Interfaces 1 to 3 have a page of their own: one UARFCN on both paths.
    static const char* const kResources[] = {nullptr, "WcdmaRssiV3", "WcdmaRssiV5", "WcdmaRssiV7"};
    model = ReadPageModel(QLatin1String(kResources[version]));
    if (model.isEmpty())
        SetLastMessage(QStringLiteral("CWcdmaCore::GetDataModel: cannon get the data Model") + QStringLiteral("RSSI"));
    // The test sets the RX bandwidth only on a handset that has the setting (SetRxPathAndBandwidth):
    // elsewhere the page offers no bandwidth box.
    m_capUpdater.UpdateRxSupportCap(model, QString(), WcdmaRxCoreG1 + QStringLiteral("bandwidth.defaultSupport"), QString());
    m_capUpdater.UpdateBandFreqInDataModel(model,
                                           {SBandPathDir{WcdmaRxCoreG1 + QStringLiteral("band.trait.value"), false},
                                            SBandPathDir{WcdmaRxCoreG2 + QStringLiteral("band.trait.value"), false}},
                                           {SFreqPathDir{WcdmaRxCoreG1 + QStringLiteral("uarfcn.trait.valuePair"), false}});
    if (version == 1) {
        m_capUpdater.UpdateGeneralRxV3(
            model,
            {{WcdmaRxCoreG1 + QStringLiteral("antenna.trait.valuePair"), WcdmaRxCoreG2 + QStringLiteral("antenna.trait.valuePair")}},
            {{WcdmaRxCoreG1 + QStringLiteral("antenna.trait.defaultValue"),
              WcdmaRxCoreG2 + QStringLiteral("antenna.trait.defaultValue")}});
    } else if (version == 2) {
        m_capUpdater.UpdateGeneralRxV5(model,
                                       {{WcdmaRxCoreG1 + QStringLiteral("eLnaModeM.trait.enableStatusPair"),
                                         WcdmaRxCoreG2 + QStringLiteral("eLnaModeM.trait.enableStatusPair")},
                                        {WcdmaRxCoreG1 + QStringLiteral("eLnaModeD.trait.enableStatusPair"),
                                         WcdmaRxCoreG2 + QStringLiteral("eLnaModeD.trait.enableStatusPair")}},
                                       {{WcdmaRxCoreG1 + QStringLiteral("eLnaModeM.defaultEnableStatus"),
                                         WcdmaRxCoreG2 + QStringLiteral("eLnaModeM.defaultEnableStatus")},
                                        {WcdmaRxCoreG1 + QStringLiteral("eLnaModeD.defaultEnableStatus"),
                                         WcdmaRxCoreG2 + QStringLiteral("eLnaModeD.defaultEnableStatus")}});
        m_capUpdater.UpdateRxeLnaGainModeV5(model);
    }
}

void CWcdmaBenchCore::FitRscpModel(QJsonObject& model)
{
    m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{WcdmaRxCoreG1 + QStringLiteral("band.trait.value"), false}},
                                           {SFreqPathDir{WcdmaRxCoreG1 + QStringLiteral("dlFreq.trait.valuePair"), false}});
}

void CWcdmaBenchCore::FitContRxModel(QJsonObject& model)
{
    m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{WcdmaRxCoreG1 + QStringLiteral("band.trait.value"), false}},
                                           {SFreqPathDir{WcdmaRxCoreG1 + QStringLiteral("dlFreq.trait.valuePair"), false}});
    m_capUpdater.UpdateRxSupportCap(model, WcdmaRxCoreG1 + QStringLiteral("lpm.defaultSupport"),
                                    WcdmaRxCoreG1 + QStringLiteral("bandwidth.defaultSupport"),
                                    WcdmaRxCoreG1 + QStringLiteral("antenna.defaultSupport"));
}

bool CWcdmaBenchCore::SetRxPathAndBandwidth(QJsonObject& request, bool path, SResult* result)
{
    const CWcdmaCapability capability;
    // A failed setting answers with the setting's own text.
    QString itemMessage;
    if (path && capability.IsRxDiversitySupported()) {
        result->code = CWcdmaRxTestItems::SetRxPath(m_cmdBuilder.GetAntennaCmd(request), &itemMessage);
        if (result->code != 0) {
            result->message = itemMessage;
            return false;
        }
    }
    if (capability.IsCapWord5Bit7()) {
        result->code = CWcdmaRxTestItems::SetRxBandwidth(m_cmdBuilder.GetRxBandwidthCmd(request), &itemMessage);
        if (result->code != 0) {
            result->message = itemMessage;
            return false;
        }
    }
    return true;
}

void CWcdmaBenchCore::RssiTest(QJsonObject& request, const Progress&, SResult* result)
{
    const CWcdmaCapability capability;
    const int version = capability.GetCapVersion();
    QString itemMessage;
    if (version >= 1 && version <= 3) {
        if (!SetRxPathAndBandwidth(request, false, result))
            return;
        if (version == 3) {
            URfTestResultRssiV7 answer;
            result->code = CWcdmaRxTestItems::GetRssiV7(m_cmdBuilder.GetRssiCmdV7(request), &answer, &itemMessage);
            if (result->code == 0)
                m_responseBuilder.UpdateRssiResultV7(request, answer);
        } else {
            URfTestResultRssiV3 answer;
            result->code = version == 1
                               ? CWcdmaRxTestItems::GetRssiV3(m_cmdBuilder.GetRssiCmdV3(request), &answer, &itemMessage)
                               : CWcdmaRxTestItems::GetRssiV5(m_cmdBuilder.GetRssiCmdV5(request), &answer, &itemMessage);
            if (result->code == 0)
                m_responseBuilder.UpdateRssiResultV3(request, answer);
        }
    } else {
        if (!SetRxPathAndBandwidth(request, true, result))
            return;
        if (capability.IsExtCapByte68Set() || capability.IsExtCapByte76Set()) {
            auto answer = std::make_unique<URfTestResultELNARSSI>();
            result->code = CWcdmaRxTestItems::GetRssiElna(m_cmdBuilder.GetRssiCmdDual(request), answer.get(), &itemMessage);
            if (result->code == 0)
                m_responseBuilder.UpdateRssiElnaResult(request, *answer);
        } else {
            auto answer = std::make_unique<URfTestResultRSSI>();
            result->code = capability.IsExtCapByte52Set()
                               ? CWcdmaRxTestItems::GetRssiLpm(m_cmdBuilder.GetRssiCmdLpm(request), answer.get(), &itemMessage)
                               : CWcdmaRxTestItems::GetRssi(m_cmdBuilder.GetRssiCmd(request), answer.get(), &itemMessage);
            if (result->code == 0)
                m_responseBuilder.UpdateRssiResult(request, *answer);
        }
    }
    // A failure answers no model; its text stays with the item.
    if (result->code == 0)
        result->model = ToCompactModelText(request);
    // The command's own text is the reason of a failure that has none yet.
    if (result->code != 0 && result->message.isEmpty())
        result->message = itemMessage;
}

void CWcdmaBenchCore::ContRxTest(QJsonObject& request, const Progress&, SResult* result)
{
    const CWcdmaCapability capability;
    if (!SetRxPathAndBandwidth(request, true, result))
        return;
    QString itemMessage;
    if (capability.IsExtCapByte68Set() || capability.IsExtCapByte76Set())
        result->code = CWcdmaRxTestItems::StartContRxDual(m_cmdBuilder.GetContRxCmdDual(request), &itemMessage);
    else if (capability.IsExtCapByte52Set())
        result->code = CWcdmaRxTestItems::StartContRxLpm(m_cmdBuilder.GetContRxCmdLpm(request), &itemMessage);
    else
        result->code = CWcdmaRxTestItems::StartContRx(m_cmdBuilder.GetContRxCmd(request), &itemMessage);
    // The command's own text is the reason of a failure that has none yet.
    if (result->code != 0 && result->message.isEmpty())
        result->message = itemMessage;
}

CWcdmaBenchCore::SResult CWcdmaBenchCore::RunRxGainCalculation(const std::string& modelText)
{
    SResult result;
    QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(modelText)).object();
    const int version = CWcdmaCapability().GetCapVersion();
    // Interface 0 has no calculation: nothing is sent, code 0, no model.
    if (version < 1 || version > 3)
        return result;
    URfTestResultRxGainCalc answer;
    QString itemMessage;
    {
        std::lock_guard<std::mutex> calls(m_callMutex);
        if (version == 1)
            result.code = CWcdmaRxTestItems::GetRxGainCalculationV3(m_cmdBuilder.GetRxGainCalculationCmdV3(model), &answer,
                                                                    &itemMessage);
        else if (version == 2)
            result.code = CWcdmaRxTestItems::GetRxGainCalculationV5(m_cmdBuilder.GetRxGainCalculationCmdV5(model), &answer,
                                                                    &itemMessage);
        else
            result.code = CWcdmaRxTestItems::GetRxGainCalculationV7(m_cmdBuilder.GetRxGainCalculationCmdV7(model), &answer,
                                                                    &itemMessage);
    }
    if (result.code == 0) {
        m_responseBuilder.UpdateRxGainCalculationResult(model, answer);
        result.model = ToCompactModelText(model);
    }
    if (result.code != 0 && result.message.isEmpty())
        result.message = itemMessage;
    return result;
}
