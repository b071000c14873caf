#include "Controller/CMultiRatCore.h"

#include <QFile>
#include <QJsonDocument>

#include "Controller/MultiRatLogging.h"
#include "Controller/MultiRatTexts.h"
#include "framework/model/JsonModelPath.h"

// The page models are a resource of the static library; the core takes them in.
static void InitMultiRatRadioBenchModels()
{
    Q_INIT_RESOURCE(MultiRatRadioBench);
}

namespace {

const char* const kItemNames[] = {"MultiRat Tadc", "MultiRat Mipi"};
const char* const kPageNames[] = {"Multi-Rat TADC", "Tas", "Mipi", "Cmr"};
constexpr const char* kNoModel = "{}";

}  // namespace

CMultiRatCore::CMultiRatCore()
{
    InitMultiRatRadioBenchModels();
    IRfCoreCalDataOperation::RegisterRecordTypes();
    RegisterFrameworkMetaTypes();
    m_lastMessage.clear();
    m_itemList.clear();
    InitAllItems();
}

CMultiRatCore::~CMultiRatCore()
{
    WaitForJobs();
}

QString CMultiRatCore::GetItemName(int index)
{
    return index >= 0 && index < int(std::size(kItemNames)) ? QString::fromLatin1(kItemNames[index]) : QString();
}

QString CMultiRatCore::GetPageName(int index)
{
    return index >= 0 && index < int(std::size(kPageNames)) ? QString::fromLatin1(kPageNames[index]) : QString();
}

int CMultiRatCore::PageIndex(const QString& pageName)
{
    for (int i = 0; i < int(std::size(kPageNames)); ++i) {
        if (pageName == QLatin1String(kPageNames[i]))
            return i;
    }
    return -1;
}

QString CMultiRatCore::UnknownNameMessage(const QString& name)
{
    return QStringLiteral("\"%1\" is no page or item of the MM Radio Bench; nothing was sent to the target.").arg(name);
}

void CMultiRatCore::InitAllItems()
{
    for (int i = 0; i < int(std::size(kItemNames)); ++i)
        m_itemMap.insert(GetItemName(i), i);
    for (int i = 0; i < int(std::size(kPageNames)); ++i)
        m_pageMap.insert(GetPageName(i), i);
    m_itemResults.clear();
    m_tas = std::make_unique<CMultiRatTas>();
    m_cmr = std::make_unique<CMultiRatCmr>();
}

QJsonObject CMultiRatCore::ParseModel(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// ---------------------------------------------------------------------------------------------
// Pages

QStringList CMultiRatCore::GetAllSupportPage()
{
    QStringList pages;
    if (m_mmrfCap.IsMultiRatTadcSupported())
        pages << QStringLiteral("CMultiRatTadcDockWidget");
    if (m_mmrfCap.IsTasSupported())
        pages << QStringLiteral("CMultiRatTasDockWidgetV7");
    else if (m_mmrfCap.IsLegacyTasSupported())
        pages << QStringLiteral("CMultiRatTasDockWidget");
    unsigned char ports = 0;
    if (m_mmrfCap.GetMipiPortCount(&ports))
        pages << QStringLiteral("CMultiRatMipiDockWidget");
    if (m_mmrfCap.IsCmrSupported())
        pages << QStringLiteral("CMultiRatCmrDockWidget");
    return pages;
}

std::vector<std::pair<QString, QString>> CMultiRatCore::PageClassNames()
{
    // Beside the list above: each class it can list, with the name its page uses.
    static const char* const kClasses[][2] = {
        {"CMultiRatCmrDockWidget", "Cmr"},
        {"CMultiRatMipiDockWidget", "Mipi"},
        {"CMultiRatTadcDockWidget", "Multi-Rat TADC"},
        {"CMultiRatTasDockWidget", "Tas"},
        {"CMultiRatTasDockWidgetV7", "Tas"}
    };
    std::vector<std::pair<QString, QString>> names;
    for (const auto& entry : kClasses)
        names.emplace_back(QLatin1String(entry[0]), QLatin1String(entry[1]));
    return names;
}

QStringList CMultiRatCore::PageNames()
{
    QStringList names;
    for (const char* name : kPageNames)
        names << QLatin1String(name);
    return names;
}

QStringList CMultiRatCore::TestNames()
{
    // The MIPI page's register moves through the item transfers: it has no test of its own.
    return {QLatin1String(kPageNames[kPageTadc]), QLatin1String(kPageNames[kPageTas]),
            QLatin1String(kPageNames[kPageCmr])};
}

std::string CMultiRatCore::GetDataModel(QString pageName)
{
    qCDebug(lcMultiRat).noquote() << "[CMultiRatCore] GetDataModel() ---" << pageName;
    const int index = m_pageMap.value(pageName, -1);
    if (index < 0) {
        SetLastMessage(UnknownNameMessage(pageName));
        return kNoModel;
    }
    static const char* const kResources[] = {":/Tadc.json", ":/Tas.json", ":/Mipi.json", ":/Cmr.json"};
    const bool v7 = index == kPageTas && m_mmrfCap.IsTasSupported();
    QFile file(QString::fromLatin1(v7 ? ":/TasV7.json" : kResources[index]));
    QJsonObject model;
    if (!ReadDataModel(file, model))
        SetLastMessage(QStringLiteral("CMultiRatCore::GetDataModel: cannon get the data Model->") + pageName);
    switch (index) {
    case kPageTadc:
        m_capUpdater.UpdateTadcDataModel(model);
        break;
    case kPageTas:
        m_capUpdater.UpdateTasDataModel(model);
        break;
    case kPageMipi:
        m_capUpdater.UpdateMipiDataModel(model);
        break;
    case kPageCmr:
        m_capUpdater.UpdateCmrDataModel(model);
        break;
    }
    const std::string text = ToCompactModelText(model);
    qCDebug(lcMultiRat).noquote() << "[CMultiRatCore] GetDataModel() Done---" << QString::fromStdString(text);
    return text;
}

void CMultiRatCore::TestStart(QString pageName, std::string request, TestDone done)
{
    qCDebug(lcMultiRat).noquote() << "CMultiRatCore::Start--> " << pageName << QString::fromStdString(request);
    QueueTest(std::move(pageName), std::move(request), std::move(done));
}

void CMultiRatCore::TestStop(StopDone done)
{
    QueueStop(std::move(done));
}

CMultiRatCore::SResult CMultiRatCore::RunStop()
{
    return {};
}

CMultiRatCore::SResult CMultiRatCore::RunTest(const QString& pageName, const std::string& request)
{
    const int index = m_pageMap.value(pageName, -1);
    if (index < 0)
        return {EQuilAppStatusCode_General_NotExecuted, UnknownNameMessage(pageName), kNoModel};
    const QJsonObject model = ParseModel(request);
    qCDebug(lcMultiRat).noquote() << "CMultiRatCore::Start--> " << pageName << model;
    std::lock_guard<std::recursive_mutex> lock(m_callMutex);
    SResult result;
    switch (index) {
    case kPageTadc: {
        const MMRfTestCmdGetRfTemp cmd = m_cmdBuilder.GetTadcMeasureCmd(model);
        MMRfTestResultGetRfTemp sums{};
        result.code = m_tadc.Measure(cmd, &sums);
        result.message = m_tadc.GetMessage();
        if (result.code == 0) {
            result.model = m_responseBuilder.GetTadcDataModel(model, sums);
            // Nothing to average over: the sums are shown as the target gave them.
            if (cmd.measureCount == 0)
                result.message = QStringLiteral("The measure count was 0: the ADC sums are shown as read, not averaged.");
        }
        break;
    }
    case kPageTas:
        result.code = m_mmrfCap.IsTasSupported() ? m_tas->SetTasV7(m_cmdBuilder.GetTasCmdV7(model))
                                                 : m_tas->SetTas(m_cmdBuilder.GetTasCmd(model));
        result.message = m_tas->GetMessage();
        break;
    case kPageCmr: {
        const MMRfTestCmdQueryCarKitMapping cmd = m_cmdBuilder.GetQueryCmrCmd(model);
        if (m_mmrfCap.IsCmrVersion2()) {
            result.code = m_cmr->QueryCmrV7(cmd);
            if (result.code == 0)
                result.model = m_responseBuilder.GetQueryCmrResultV7(model, *m_cmr->GetCmrReportV7());
        } else {
            result.code = m_cmr->QueryCmr(cmd);
            if (result.code == 0)
                result.model = m_responseBuilder.GetQueryCmrResult(model, *m_cmr->GetCmrReport());
        }
        result.message = m_cmr->GetMessage();
        break;
    }
    case kPageMipi:
        break;  // the register moves through the item transfers
    }
    qCDebug(lcMultiRat).noquote() << "CMultiRatCore::TestInternal Done--> " << pageName;
    return result;
}

CMultiRatCore::SResult CMultiRatCore::RunQueryUtasInfo()
{
    std::lock_guard<std::recursive_mutex> lock(m_callMutex);
    SResult result;
    result.code = m_mmrfCap.IsTasSupported() ? m_tas->QueryTasStateV7() : m_tas->QueryTasState();
    result.message = m_tas->GetMessage();
    return result;
}

void CMultiRatCore::QueryUtasInfoStart(TestDone done)
{
    SetLastMessage(QString());
    Queue([this, done = std::move(done)] {
        const SResult r = RunQueryUtasInfo();
        const SEachItemOperationResult result{QString(), r.code, r.message};
        if (done)
            done(result, std::string());
        emit Signal_QueryUtasInfoDone(result);
    });
}

std::string CMultiRatCore::GetUtasState(const std::string& request)
{
    QJsonObject model = ParseModel(request);
    const unsigned char rat =
        GetRatIndexByStr(GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue.ratType")).toString());
    if (m_mmrfCap.IsTasSupported())
        return m_responseBuilder.GetUtasStateDataV7(model, *m_tas->GetTasStateV7(rat));
    return m_responseBuilder.GetUtasStateData(model, *m_tas->GetTasState(rat));
}

std::string CMultiRatCore::GetCmrResultForRat(const std::string& request)
{
    const QJsonObject model = ParseModel(request);
    if (m_mmrfCap.IsCmrVersion2())
        return m_responseBuilder.GetQueryCmrResultV7(model, *m_cmr->GetCmrReportV7());
    return m_responseBuilder.GetQueryCmrResult(model, *m_cmr->GetCmrReport());
}

// ---------------------------------------------------------------------------------------------
// Calibration data

void CMultiRatCore::SetTadcCalibrationData(const std::string& request)
{
    std::lock_guard<std::recursive_mutex> lock(m_callMutex);
    m_tadc.SetTadcTable(m_cmdBuilder.GetTadcCalDataCmd(ParseModel(request)));
}

std::string CMultiRatCore::GetTadcCalibrationData(const std::string& request)
{
    std::lock_guard<std::recursive_mutex> lock(m_callMutex);
    return m_responseBuilder.GetTadcDataModel(ParseModel(request), m_tadc.GetTadcTable());
}

bool CMultiRatCore::SetMipiCalibrationData(const std::string& request)
{
    std::lock_guard<std::recursive_mutex> lock(m_callMutex);
    MMRfTestCmdMipiCtrlData record = m_mipi.GetMipiRecord();
    QString refusal;
    const bool fits = m_cmdBuilder.GetMipiCmd(&record, ParseModel(request), &refusal);
    m_mipiRefusal = refusal;
    if (fits)
        m_mipi.SetMipiRecord(record);
    else
        qCWarning(lcMultiRat).noquote() << refusal;
    return fits;
}

std::string CMultiRatCore::GetMipiCalibrationData(const std::string& request)
{
    std::lock_guard<std::recursive_mutex> lock(m_callMutex);
    return m_responseBuilder.GetMipiDataModel(ParseModel(request), m_mipi.GetMipiRecord());
}

QStringList CMultiRatCore::GetAllSupportItem()
{
    return m_mmrfCap.IsMultiRatTadcSupported() ? QStringList{GetItemName(kItemTadc)} : QStringList();
}

QStringList CMultiRatCore::GetSupportItemFromFile(TIniFile* file)
{
    if (m_mmrfCap.IsMultiRatTadcSupported() && m_tadc.IsAnyTadcSectionExist(file))
        return {GetItemName(kItemTadc)};
    return {};
}

void CMultiRatCore::ResetOperationState()
{
    IRfCoreCalDataOperation::ResetOperationState();
    m_previousItemCode = 0;
}

int CMultiRatCore::RunItem(EOperation operation, const QString& name)
{
    const int index = m_itemMap.value(name, -1);
    if (index < 0) {
        m_lastMessage = UnknownNameMessage(name);
        return m_previousItemCode = EQuilAppStatusCode_General_NotExecuted;
    }
    std::lock_guard<std::recursive_mutex> lock(m_callMutex);
    int code = m_previousItemCode;
    if (index == kItemTadc) {
        code = RunItemOperation(m_tadc, operation);
    } else if (operation == EOperation::Upload || operation == EOperation::Download) {
        if (!m_mipiRefusal.isEmpty()) {
            // The page's values did not fit the record: nothing goes to the target.
            m_lastMessage = m_mipiRefusal;
            code = EQuilAppStatusCode_General_InvalidParameter;
        } else {
            code = RunItemOperation(m_mipi, operation);
        }
    }
    // The MIPI register has no file form: a load or save keeps the code of the item before it.
    return m_previousItemCode = code;
}

void CMultiRatCore::RunItemLoop(EOperation operation, const char* start, const char* item, const char* end)
{
    const SWorkerTexts texts{QString::fromLatin1(start), QString::fromLatin1(item), QString::fromLatin1(end),
                             QString::fromLatin1(item)};
    RunWorker(operation, texts, [this, operation](const QString& name) { return RunItem(operation, name); });
}

void CMultiRatCore::UploadFromFlashInternal()
{
    RunItemLoop(EOperation::Upload, "[CMultiRatCore]UploadFromFlashInternal---itemCount", "UploadFromFlashInternal()",
                "[CMultiRatCore]UploadFromFlashInternal()--");
}

void CMultiRatCore::DownloadToFlashInternal()
{
    RunItemLoop(EOperation::Download, "[CMultiRatCore] DownloadToFlashInternal--- itemCount",
                "[CMultiRatCore] DownloadToFlashInternal()", "[CMultiRatCore]DownloadToFlashInternal()--");
}

void CMultiRatCore::LoadFromFileInternal()
{
    RunItemLoop(EOperation::Load, "[CMultiRatCore] LoadFromFileInternal--- itemCount",
                "[CMultiRatCore] LoadFromFileInternal()", "[CMultiRatCore] LoadFromFileInternal---");
}

void CMultiRatCore::SaveToFileInternal()
{
    RunItemLoop(EOperation::Save, "[CMultiRatCore] SaveToFileInternal--- itemCount",
                "[CMultiRatCore] SaveToFileInternal()", "[CMultiRatCore] SaveToFileInternal---");
}

void CMultiRatCore::TriggerResetAction()
{
    CMmrfCapability::Reset();
    SetStop(false);
}

SRatSupportStatus CMultiRatCore::GetRatSupportStatus()
{
    // The window is nothing but its pages: a target whose capability offers none is declined
    // before the window opens, as the single-RAT windows decline a target without their RAT.
    std::lock_guard<std::recursive_mutex> lock(m_callMutex);
    const SCapabilityQueryStatus capability = m_mmrfCap.GetCapabilityStatus();
    if (capability.supported && !capability.ok)
        return DecideRatSupport(ERatSupportStatus_Undetermined,
                                "We cannot get its support status: Failed to get multi-RAT RF capability info.",
                                kConnectionHint);
    if (GetAllSupportPage().isEmpty())
        return DecideRatSupport(ERatSupportStatus_NotSupported,
                                "Not Support due to without any multi-RAT RF page info from SW.");
    return DecideRatSupport(ERatSupportStatus_Supported, "Support");
}
