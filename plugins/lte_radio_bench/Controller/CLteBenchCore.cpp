#include "Controller/CLteBenchCore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QtConcurrentRun>

#include <cstring>

#include "Controller/CLteDataModelCapUpdater.h"
#include "Controller/CLteDataModelResponseBuilder.h"
#include "Controller/CLteDataModelResponseBuilderV7.h"
#include "Controller/CLteDataModelTables.h"
#include "Controller/CLteTestOperations.h"
#include "framework/afc/CGeneralCoreAfcRelay.h"
#include "framework/v7/CMultiRatCmdBuilderV7.h"
#include "framework/v7/CMultiRatTestOperationsV7.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"
#include "connection/CConnectionCtrl.h"
#include "cores/CCoreItemSlot.h"
#include "capability/CMmrfCapability.h"
#include "cores/CGeneralCore.h"
#include "items/common/CalItemHelpers.h"
#include "items/lte/CLteAfc.h"
#include "QuilCoreLteRx.h"
#include "QuilCoreLteTest.h"
#include "QuilCoreLteTx.h"
#include "QuilCoreLteV7.h"
#include "Controller/LteLogging.h"


// The page models are a resource of the static library: the core takes them in (at global
// scope, as Qt's resource initialiser is declared there).
static void InitLteRadioBenchModels()
{
    Q_INIT_RESOURCE(LteRadioBench);
}

namespace {

using Op = CLteTestOperations;
using V7Op = CMultiRatTestOperationsV7;
using Gen = CLteBenchCore::EGeneration;

// Test ids of the page table, as the model-fitting tables key their rows.
enum : int { kAfcPage = 0, kRssiPage = 1, kContRxPage = 2, kRsrpPage = 3, kForcedRsrpPage = 4, kRxPathlossPage = 5,
             kSingleTonePage = 6, kPuschPage = 7, kForcedPuschPage = 8, kPucchPage = 9, kPrachPage = 10, kSrsPage = 11,
             kDpdPage = 12, kTpcPage = 13, kTadcPage = 14, kMipiPage = 15 };

// Names of the V5 route status, by value.
const char* const kRouteStatusNames[] = {
    "VALID", "INVALID_RX_TX_MISMATCH", "EQUAL_FREQUENCIES", "CH_BW_OVERLAP", "RX_CC_LIST_NOT_IN_USAGE_TBL",
    "TX_CC_LIST_NOT_IN_USAGE_TBL", "REGION_MISMATCH_WITH_SPUR_BANDS", "RX_USAGE_CHANGED_IN_SPUR_CANCEL",
    "TX_USAGE_CHANGED_IN_SPUR_CANCEL", "MANY_REGIONS_WITH_SAME_SRX", "RX_ROUTE_TBL_CC_LIST_NOT_ALIGN",
    "TX_ROUTE_TBL_CC_LIST_NOT_ALIGN", "TX_CC_FREQ_TOO_CLOSE", "TX_CC_FREQ_TOO_FAR", "NO_PCC_TX_BAND",
    "RX_MIMO_MISMATCH",
};

QString RouteStatusName(int status)
{
    if (status >= 0 && status < int(sizeof kRouteStatusNames / sizeof kRouteStatusNames[0]))
        return QString::fromLatin1(kRouteStatusNames[status]);
    return QStringLiteral("UNKNOWN(%1)").arg(status);
}

// The V2/V3 route record's statuses that are reported (1, valid, and the others are not).
QString RouteStatusMessageV2(int status)
{
    const char* name = nullptr;
    switch (status) {
    case 0:
        name = "ERF_TEST_GET_TXRX_ROUTE_INFO_STATUS_INVALID";
        break;
    case 2:
        name = "RF_TEST_GET_TXRX_ROUTE_INFO_STATUS_ERR1";
        break;
    case 3:
        name = "RF_TEST_GET_TXRX_ROUTE_INFO_STATUS_ERR2";
        break;
    default:
        return QString();
    }
    return QStringLiteral("Getting Tx & Rx Route Information Status is failed!\n Error code: ") + QLatin1String(name);
}

QJsonObject ParseRequest(const std::string& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request)).object();
}

QuilContext Ctx()
{
    return CConnectionCtrl::GetConnectionContext();
}

constexpr int kTimeout = CLteTestOperations::kTimeoutMs;

// The model of a page the plug-in or the target's generation does not have.
constexpr const char kNoModel[] = "{}";

}  // namespace

CLteBenchCore::CLteBenchCore()
{
    InitLteRadioBenchModels();
    RegisterFrameworkMetaTypes();
    m_capUpdaterV7.New3gppDataModel();
}

void CLteBenchCore::TriggerResetAction()
{
    CLteCore::TriggerResetAction();
    m_capUpdaterV7.New3gppDataModel();
}

CLteBenchCore::~CLteBenchCore()
{
    WaitForJobs();
}

CLteBenchCore::EGeneration CLteBenchCore::GetGeneration() const
{
    switch (m_lteCapObj.GetCapabilityVersion()) {
    case 0:
        return m_lteCapObj.IsCaSupported() ? kV1 : kV0;
    case 2:
        return kV2;
    case 3:
        return kV3;
    case 4:
        return kV5;
    case 5:
        return kV7;
    default:
        return kNoGeneration;
    }
}

QString CLteBenchCore::GetLteVersionInfo() const
{
    const EGeneration generation = GetGeneration();
    return QStringLiteral("V%1").arg(generation == kNoGeneration ? 0 : int(generation));
}

const std::vector<CLteBenchCore::SPageRow>& CLteBenchCore::PageTable()
{
    using O = EOffer;
    using F = EFitting;
    // Columns: V0, V1, V2, V3, V5, V7.
    static const std::vector<SPageRow> rows = {
        {{kAfcPage, O::Always, &CLteBenchCore::AfcTest}, "AFC Control",
         {"CLteAfcDockWidget", "CLteAfcDockWidget", "CLteAfcDockWidget", "CLteAfcDockWidget", "CLteAfcDockWidget",
          "CLteAfcDockWidget"},
         {"LteAfc", "LteAfc", "LteAfc", "LteAfc", "LteAfc", "LteAfcV7"},
         F::Tables},
        {{kTadcPage, O::Always, &CLteBenchCore::TadcTest}, "Temperature ADC",
         {"CLteTadcDockWidget", "CLteTadcDockWidget", nullptr, nullptr, nullptr, nullptr},
         {"LteTadc", "LteTadc", nullptr, nullptr, nullptr, nullptr},
         F::Tables},
        {{kRssiPage, O::Always, &CLteBenchCore::RssiTest}, "RSSI",
         {"CLteRssiDockWidget", "CLteRssiDockWidgetV1", "CLteRssiDockWidgetV2", "CLteRssiDockWidgetV3",
          "CLteRssiDockWidgetV5", "CLteRssiDockWidgetV7"},
         {"LteRssi", "LteRssiV1", "LteRssiV2", "LteRssiV3", "LteRssiV5", "LteRssiV7"},
         F::Tables},
        {{kRxPathlossPage, O::Always, nullptr}, "Rx Pathloss",
         {"CLteRxPathlossDockWidget", "CLteRxPathLossDockWidgetV1", "CLteRxPathlossDockWidgetV2",
          "CLteRxPathlossDockWidgetV3", "CLteRxPathlossDockWidgetV3", "CLteRxPathlossDockWidgetV7"},
         {"LteRxPathloss", "LteRxPathLossV1", "LteRxPathLossV2", "LteRxPathLossV3", "LteRxPathLossV3",
          "LteRxPathLossV7"},
         F::Tables},
        {{kContRxPage, O::Always, &CLteBenchCore::ContRxTest}, "Continuous RX",
         {"CLteContRxDockWidget", "CLteContRxDockWidgetV1", "CLteContRxDockWidgetV2", "CLteContRxDockWidgetV3",
          "CLteContRxDockWidgetV5", "CLteContRxDockWidgetV7"},
         {"LteContRx", "LteContRxV1", "LteContRxV2", "LteContRxV3", "LteContRxV5", "LteContRxV7"},
         F::Tables},
        {{kForcedRsrpPage, O::Always, &CLteBenchCore::ForcedRsrpRsrqRxTest}, "Forced RSRP RSRQ RX",
         {nullptr, nullptr, nullptr, nullptr, nullptr, "CLteRsrpRsrqRxForceDockWidgetV7"},
         {nullptr, nullptr, nullptr, nullptr, nullptr, "LteRsrpRsrqRxForceV7"},
         F::Tables},
        {{kRsrpPage, O::Always, &CLteBenchCore::RsrpRsrqRxTest}, "RSRP RSRQ RX",
         {"CLteRsrpRsrqRxDockWidget", "CLteRsrpRsrqRxDockWidgetV1", "CLteRsrpRsrqRxDockWidgetV2",
          "CLteRsrpRsrqRxDockWidgetV2", "CLteRsrpRsrqRxDockWidgetV5", "CLteRsrpRsrqRxDockWidgetV7"},
         {"LteRsrpRsrqRx", "LteRsrpRsrqRxV1", "LteRsrpRsrqRxV2", "LteRsrpRsrqRxV2", "LteRsrpRsrqRxV5",
          "LteRsrpRsrqRxV7"},
         F::Tables},
        {{kSingleTonePage, O::Always, &CLteBenchCore::TxTest}, "Single Tone TX",
         {"CLteSingleToneTxDockWidget", "CLteSingleToneTxDockWidget", "CLteSingleToneTxDockWidgetV2",
          "CLteSingleToneTxDockWidgetV2", "CLteSingleToneTxDockWidgetV5", "CLteSingleToneTxDockWidgetV7"},
         {"LteSingleToneTx", "LteSingleToneTx", "LteSingleToneTxV2", "LteSingleToneTxV2", "LteSingleToneTxV5",
          "LteSingleToneTxV7"},
         F::Tables},
        {{kTpcPage, O::Always, nullptr}, "TPC Profile",
         {nullptr, nullptr, nullptr, nullptr, nullptr, "CLteAptDockWidgetV7"},
         {nullptr, nullptr, nullptr, nullptr, nullptr, "LteAptV7"},
         F::Tables},
        {{kForcedPuschPage, O::Always, &CLteBenchCore::TxTest}, "Forced PUSCH TX",
         {nullptr, nullptr, nullptr, nullptr, nullptr, "CLtePuschTxForceDockWidgetV7"},
         {nullptr, nullptr, nullptr, nullptr, nullptr, "LtePuschTxForceV7"},
         F::Tables},
        {{kPuschPage, O::Always, &CLteBenchCore::TxTest}, "PUSCH TX",
         {"CLtePuschTxDockWidget", "CLtePuschTxDockWidget", "CLtePuschTxDockWidgetV2", "CLtePuschTxDockWidgetV2",
          "CLtePuschTxDockWidgetV5", "CLtePuschTxDockWidgetV7"},
         {"LtePuschTx", "LtePuschTx", "LtePuschTxV2", "LtePuschTxV2", "LtePuschTxV5", "LtePuschTxV7"},
         F::Tables},
        {{kPucchPage, O::Always, &CLteBenchCore::TxTest}, "PUCCH TX",
         {"CLtePucchTxDockWidget", "CLtePucchTxDockWidget", "CLtePucchTxDockWidgetV2", "CLtePucchTxDockWidgetV2",
          "CLtePucchTxDockWidgetV2", nullptr},
         {"LtePucchTx", "LtePucchTx", "LtePucchTxV2", "LtePucchTxV2", "LtePucchTxV2", nullptr},
         F::Tables},
        {{kPrachPage, O::Always, &CLteBenchCore::TxTest}, "PRACH TX",
         {"CLtePrachTxDockWidget", "CLtePrachTxDockWidget", "CLtePrachTxDockWidgetV2", "CLtePrachTxDockWidgetV2",
          "CLtePrachTxDockWidgetV2", nullptr},
         {"LtePrachTx", "LtePrachTx", "LtePrachTxV2", "LtePrachTxV2", "LtePrachTxV2", nullptr},
         F::Tables},
        {{kSrsPage, O::Always, &CLteBenchCore::TxTest}, "SRS TX",
         {"CLteSrsTxDockWidget", "CLteSrsTxDockWidget", "CLteSrsTxDockWidgetV2", "CLteSrsTxDockWidgetV2",
          "CLteSrsTxDockWidgetV5", nullptr},
         {"LteSrsTx", "LteSrsTx", "LteSrsTxV2", "LteSrsTxV2", "LteSrsTxV5", nullptr},
         F::Tables},
        {{kTpcPage, O::Always, nullptr}, "TPC Profile",
         {"CLteTpcDockWidget", "CLteTpcDockWidgetV1", "CLteTpcDockWidgetV2", "CLteTpcDockWidgetV3",
          "CLteTpcDockWidgetV5", nullptr},
         {"LteTpc", "LteTpcV1", "LteTpcV2", "LteTpcV3", "LteTpcV5", nullptr},
         F::Tables},
        {{kNoTest, O::Always, nullptr}, nullptr,
         {nullptr, nullptr, "CLteCCADiagram", "CLteCCADiagram", "CLteCCADiagram", nullptr},
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
         F::None},
        {{kDpdPage, O::DpdVersion, nullptr}, "DPD PA Profile",
         {nullptr, nullptr, "CLteDpdDockWidgetV2", "CLteDpdDockWidgetV2", "CLteDpdDockWidgetV5", nullptr},
         {nullptr, nullptr, "LteDpdV2", "LteDpdV2", "LteDpdV5", nullptr},
         F::Tables},
        {{kNoTest, O::Always, nullptr}, nullptr,
         {nullptr, nullptr, nullptr, "CLteTempCoefficientDockWidgetV3", "CLteTempCoefficientDockWidgetV3", nullptr},
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
         F::None},
        {{kMipiPage, O::PaBias, nullptr}, "MIPI PA",
         {"CLteMipiPaDockWidget", "CLteMipiPaDockWidget", "CLteMipiPaDockWidget", "CLteMipiPaDockWidget",
          "CLteMipiPaDockWidget", nullptr},
         {nullptr, nullptr, nullptr, "LteMipiPa", "LteMipiPa", nullptr},
         F::Tables},
    };
    return rows;
}

int CLteBenchCore::ColumnOf(EGeneration generation)
{
    switch (generation) {
    case kV0:
        return kColumnV0;
    case kV1:
        return kColumnV1;
    case kV2:
        return kColumnV2;
    case kV3:
        return kColumnV3;
    case kV5:
        return kColumnV5;
    case kV7:
        return kColumnV7;
    case kNoGeneration:
        break;
    }
    return -1;
}

const CLteBenchCore::SPageRow* CLteBenchCore::FindPage(const QString& pageName, EGeneration generation)
{
    return Pages::Find(PageTable(), pageName, ColumnOf(generation));
}

QStringList CLteBenchCore::GetAllSupportPage()
{
    const EGeneration generation = GetGeneration();
    // A target without a generation of its own gets the first generation's pages.
    const int column = ColumnOf(generation == kNoGeneration ? kV0 : generation);
    const bool mipi = m_lteCapObj.IsPaBiasSupported(0);
    qCDebug(lcLteBenchCore).noquote() << "m_lteCapObj.IsSupportMipiEx() " << mipi;
    QStringList pages;
    for (const SPageRow& row : PageTable()) {
        if (row.className[column] == nullptr)
            continue;
        bool offered = true;
        switch (row.offer) {
        case EOffer::Always:
            break;
        case EOffer::DpdVersion:
            offered = (column == kColumnV2 && m_lteCapObj.IsDpdVersion1()) ||
                      (column == kColumnV3 && m_lteCapObj.IsDpdVersion2()) ||
                      (column == kColumnV5 && m_lteCapObj.IsDpdVersion3());
            break;
        case EOffer::PaBias:
            offered = mipi;
            break;
        }
        if (offered)
            pages << QLatin1String(row.className[column]);
    }
    return pages;
}

std::vector<std::pair<QString, QString>> CLteBenchCore::PageClassNames()
{
    return Pages::ClassNames(PageTable());
}

QStringList CLteBenchCore::PageNames()
{
    return Pages::PageNames(PageTable());
}

QStringList CLteBenchCore::TestNames()
{
    return Pages::TestNames(PageTable());
}

int CLteBenchCore::TestPageId(const QString& pageName)
{
    const SPageRow* row = FindPage(pageName, kNoGeneration);
    return row != nullptr ? row->testId : kNoTest;
}

QString CLteBenchCore::GetTestPageName(int pageId)
{
    // The controller passes its pages' fixed ids; anything outside the table names no page.
    for (const SPageRow& row : PageTable())
        if (row.pageName != nullptr && row.testId != kNoTest && row.testId == pageId)
            return QLatin1String(row.pageName);
    return QString();
}

QString CLteBenchCore::PageResourceName(const QString& pageName, EGeneration generation)
{
    const SPageRow* row = FindPage(pageName, generation);
    const int column = ColumnOf(generation);
    if (row == nullptr || column < 0 || row->resource[column] == nullptr)
        return QString();
    return QLatin1String(row->resource[column]);
}

void CLteBenchCore::SetModelFolder(const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_modelFolder = folder;
}

std::string CLteBenchCore::ReadPageModel(const QString& resourceName) const
{
    QString folder;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        folder = m_modelFolder;
    }
    QString path = QStringLiteral(":/") + resourceName + QStringLiteral(".json");
    if (!folder.isEmpty()) {
        const QFileInfo local(QDir(folder).filePath(resourceName + QStringLiteral(".json")));
        if (local.isFile())
            path = local.filePath();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::string();
    return ToCompactModelText(document.object());
}

std::string CLteBenchCore::GetDataModel(QString pageName)
{
    const EGeneration generation = GetGeneration();
    qCDebug(lcLteBenchCore).noquote() << "[CLteCore] GetDataModel()--" << pageName << "modem generation: "
                                      << m_lteCapObj.GetCapabilityVersion();
    const SPageRow* row = FindPage(pageName, generation);
    if (row == nullptr) {
        SetLastMessage(QStringLiteral("CLteCore::GetDataModel: no such page->") + pageName);
        return std::string(kNoModel);
    }
    const QString resource = PageResourceName(pageName, generation);
    const bool fitted = row->fitting == EFitting::Tables && row->testId != kNoTest;
    if (generation == kNoGeneration || resource.isEmpty()) {
        if (generation != kV7 && generation != kNoGeneration)
            SetLastMessage(QString());
        return std::string(kNoModel);
    }
    if (generation == kV7) {
        const std::string text = ReadPageModel(resource);
        if (text.empty()) {
            // Added to the earlier text: each model that could not be read since the message was
            // last cleared is named.
            SetLastMessage(GetLastMessage() + QStringLiteral("CLteCore::GetPageDataModelV7: cannon get the data Model->") +
                           pageName);
            return std::string(kNoModel);
        }
        if (!fitted || !CLteDataModelTables::HasPageV7(row->testId))
            return text;
        // The text was made from the model file's object just now: that object is taken back.
        QJsonObject model = ModelObjectOfText(text);
        // Failures reach the page through the model's integrity record.
        CLteDataModelTables::FitV7(row->testId, m_capUpdaterV7, model);
        // The trace shows the text the page gets, made once.
        std::string fittedText = ToCompactModelText(model);
        qCDebug(lcLteBenchCore).noquote() << "[CLteCore] GetDataModelV7()Done --"
                                          << QByteArray::fromStdString(fittedText);
        return fittedText;
    }

    // Generations V0 to V5: the page's model fitted to the target.
    const QString tag = QStringLiteral("[CLteCore] GetDataModelV%1()").arg(int(generation));
    if (generation != kV5)
        qCDebug(lcLteBenchCore).noquote() << tag + QStringLiteral("--") << pageName;
    QJsonObject model;
    // The last message tells how this fitting went, not an earlier operation's failure.
    SetLastMessage(QString());
    if (fitted && CLteDataModelTables::HasPage(int(generation), row->testId)) {
        const std::string text = ReadPageModel(resource);
        model = ModelObjectOfText(text);
        if (text.empty())
            SetLastMessage(QStringLiteral("CLteCore::GetDataModel: cannon get the data Model->") + pageName);
        // The fitting queries the target and rebuilds the shared route tables: one at a time,
        // and not in the middle of a test's device calls.
        std::lock_guard<std::mutex> calls(m_callMutex);
        CLteDataModelCapUpdater updater;
        const QString failure = CLteDataModelTables::Fit(int(generation), row->testId, !text.empty(), updater, model);
        if (!failure.isNull())
            SetLastMessage(failure);
    }
    std::string fittedText = ToCompactModelText(model);
    qCDebug(lcLteBenchCore).noquote() << tag + QStringLiteral("Done --") << QByteArray::fromStdString(fittedText);
    return fittedText;
}

void CLteBenchCore::TestStart(QString pageName, std::string request, TestDone done)
{
    QueueTest(std::move(pageName), std::move(request), std::move(done));
}

void CLteBenchCore::TestStop(StopDone done)
{
    QueueStop(std::move(done));
}

void CLteBenchCore::MMTestStop()
{
    SetLastMessage(QString());
    Queue([this] {
        const SResult r = RunMMStop();
        emit Signal_TestStopDone(SEachItemOperationResult{QString(), r.code, r.message});
    });
}

void CLteBenchCore::ContRxCalculateRouteStart(std::string request)
{
    SetLastMessage(QString());
    Queue([this, request] {
        const SResult r = RunRouteCalculation(request);
        emit Signal_ContRxCalculateRouteDone(SEachItemOperationResult{QString(), r.code, r.message}, r.model);
    });
}

void CLteBenchCore::FetchPDValueStart(std::string request)
{
    SetLastMessage(QString());
    Queue([this, request] {
        const SResult r = RunFetchPdValue(request);
        emit Signal_FetchPDValueDone(SEachItemOperationResult{QString(), r.code, r.message}, r.model);
    });
}

CLteBenchCore::SResult CLteBenchCore::RunTest(const QString& pageName, const std::string& request)
{
    qCDebug(lcLteBenchCore).noquote() << "CLteCore::Start--> " << pageName;
    SResult result;
    if (FindPage(pageName, kNoGeneration) == nullptr) {
        // Nothing reaches the target for a page the plug-in does not have.
        result.code = EQuilAppStatusCode_General_NotExecuted;
        result.message = UnknownPageMessage(pageName);
        result.model = std::string(kNoModel);
        SetLastMessage(result.message);
        return result;
    }
    const QJsonObject object = ParseRequest(request);
    {
        std::lock_guard<std::mutex> calls(m_callMutex);
        const EGeneration generation = GetGeneration();
        // The row of the target's generation; a page of another generation still sends its
        // request by the target's generation.
        const SPageRow* row = FindPage(pageName, generation);
        if (row->operation != nullptr)
            (this->*row->operation)(row->testId, generation, object, &result);
    }
    qCDebug(lcLteBenchCore).noquote() << "CLteCore::Done--> " << pageName;
    SetLastMessage(result.message);
    return result;
}

void CLteBenchCore::AfcTest(int, EGeneration generation, const QJsonObject& request, SResult* result)
{
    const ERfTestCmdAfcControl record =
        generation == kV7 ? m_cmdBuilderV7.GetAfcTestCmdV7(request) : m_cmdBuilder.GetAfcTestCmd(request);
    result->code = Op::Run(
        Op::kAfcControl, [&] { return QuilCore_LTE_AfcControlTest(Ctx(), &record, kTimeout); }, &result->message);
}

void CLteBenchCore::ForcedRsrpRsrqRxTest(int, EGeneration, const QJsonObject& request, SResult* result)
{
    // The forced page exists on V7 only; its request goes out whatever the generation.
    const ERFTestCmd_StartMixRxCaV5_ReqParam r = m_cmdBuilderV7.GetRsrpForceModeV7(request);
    result->code = Op::Run(
        Op::kMixRxV5, [&] { return QuilCore_LTE_StartMixRxV5(Ctx(), kTimeout, &r); }, &result->message);
}

void CLteBenchCore::ContRxTest(int, EGeneration generation, const QJsonObject& request, SResult* result)
{
    QString* message = &result->message;
    switch (generation) {
    case kV0: {
        const ERfTestCmdContRx r = m_cmdBuilder.GetContRxTestCmd(request);
        result->code = Op::Run(Op::kContRx, [&] { return QuilCore_LTE_StartContRx(Ctx(), &r, kTimeout); }, message);
        break;
    }
    case kV1: {
        QJsonObject copy = request;
        if (GetJsonBoolByPath(copy, QStringLiteral("cmdIf.request.group1.memberValue.enableCA"))) {
            // The V1 CA request takes the band's CA configuration offset; without the CA band
            // table here it is taken as 0.
            const ERfTestCmdContRx_CaMode r = m_cmdBuilder.GetContRxCaModeTestCmdV1(request, nullptr);
            result->code = Op::Run(
                Op::kContRxCaV1, [&] { return QuilCore_LTE_StartContRxCaMode(Ctx(), &r, kTimeout); }, message);
            break;
        }
        const ERfTestCmdSetRxCommonCfg common = m_cmdBuilder.GetContRxSetRxCommonCfgCmdV1(request);
        result->code = Op::Run(
            Op::kRxCommonCfgV1, [&] { return QuilCore_LTE_SetRxCommonCfg(Ctx(), &common, kTimeout); }, message);
        if (result->code != 0)
            break;
        const ERfTestCmdContRx r = m_cmdBuilder.GetContRxTestCmdV1(request);
        result->code = Op::Run(Op::kContRx, [&] { return QuilCore_LTE_StartContRx(Ctx(), &r, kTimeout); }, message);
        break;
    }
    case kV2: {
        const ERfTestCmdContRxV2 r = m_cmdBuilder.GetContRxTestCmdV2(request);
        result->code = Op::Run(Op::kContRxV2, [&] { return QuilCore_LTE_StartContRxV2(Ctx(), kTimeout, &r); }, message);
        break;
    }
    case kV3: {
        const ERfTestCmd_StartContRxV3_ReqParam_T r = m_cmdBuilder.GetContRxTestCmdV3(request);
        result->code = Op::Run(Op::kContRxV3, [&] { return QuilCore_LTE_StartContRxV3(Ctx(), kTimeout, &r); }, message);
        break;
    }
    case kV5: {
        const ERfTestCmd_StartContRxV5_ReqParam r = m_cmdBuilder.GetContRxTestCmdV5(request);
        std::uint8_t status = 0;
        result->code = Op::Run(
            Op::kContRxV5, [&] { return QuilCore_LTE_StartContRxV5(Ctx(), kTimeout, &r, &status); }, message);
        if (result->code == 0 && status != 0) {
            result->code = 1;
            result->message = QStringLiteral("ContRx V5 command failed!\n Error code: ") + RouteStatusName(status);
        }
        break;
    }
    case kV7: {
        const ERfTestCmd_StartContRxV7_ReqParam r = CMultiRatCmdBuilderV7().GetContRxTestCmdV7(request, V7Op::kRatLte, &m_cmdCapability);
        result->code = V7Op::Run(V7Op::kContRxV7, [&] { return QuilCore_MMRF_StartContRxV7(Ctx(), kTimeout, &r); }, message);
        break;
    }
    case kNoGeneration:
        break;
    }
}

void CLteBenchCore::RssiTest(int, EGeneration generation, const QJsonObject& request, SResult* result)
{
    QString* message = &result->message;
    int* code = &result->code;
    const CLteDataModelResponseBuilder builder;
    switch (generation) {
    case kV0: {
        const ERfTestCmdRSSI r = m_cmdBuilder.GetRssiTestCmd(request);
        ERfTestResultRSSI answer{};
        *code = Op::Run(Op::kRssi, [&] { return QuilCore_LTE_StartRssi(Ctx(), &r, kTimeout, &answer); }, message);
        if (*code == 0) {
            QJsonObject model = request;
            builder.UpdateRssiResult(model, answer);
            result->model = ToCompactModelText(model);
        }
        break;
    }
    case kV1: {
        // One pass per antenna on two-pass bands: the RX common configuration (without CA),
        // the antenna pass, then the measurement; a failure ends the test.
        QJsonObject copy = request;
        const int band = GetJsonIntByPath(copy, QStringLiteral("cmdIf.request.group2.memberValue.band"));
        const bool ca = GetJsonBoolByPath(copy, QStringLiteral("cmdIf.request.group1.memberValue.enableCA"));
        const bool twoPass = m_cmdCapability.IsRssiTwoPassBand(band);
        // Both passes write into one model: the main pass the frequencies and main levels, the
        // diversity pass the diversity levels.
        QJsonObject model = request;
        for (int pass = 0; pass < (twoPass ? 2 : 1); ++pass) {
            if (!ca) {
                const ERfTestCmdSetRxCommonCfg common = m_cmdBuilder.GetRssiSetRxCommonCfgCmdV1(request);
                *code = Op::Run(
                    Op::kRxCommonCfgV1, [&] { return QuilCore_LTE_SetRxCommonCfg(Ctx(), &common, kTimeout); }, message);
                if (*code != 0)
                    return;
            }
            if (twoPass) {
                const std::uint8_t antenna = static_cast<std::uint8_t>(pass);
                *code = Op::Run(
                    Op::kRssiAntennaPassV1, [&] { return QuilCore_LTE_SetRssiAntennaPass(Ctx(), kTimeout, &antenna); },
                    message);
                if (*code != 0)
                    return;
            }
            if (ca) {
                const ERfTestCmdRSSI_CaMode r = m_cmdBuilder.GetRssiCaModetTestCmdV1(request, &m_cmdCapability);
                ERfTestResultRSSI_CaMode answer{};
                *code = Op::Run(
                    Op::kRssiCaV1, [&] { return QuilCore_LTE_StartRssiCaMode(Ctx(), &r, kTimeout, &answer); }, message);
                if (*code == 0)
                    result->model = builder.UpdateRssiCaResultsDataModelV1(model, answer, twoPass ? pass : 2);
            } else {
                const ERfTestCmdRSSI r = m_cmdBuilder.GetRssiTestCmdV1(request);
                ERfTestResultRSSI answer{};
                *code = Op::Run(Op::kRssiV1, [&] { return QuilCore_LTE_StartRssi(Ctx(), &r, kTimeout, &answer); }, message);
                if (*code == 0)
                    result->model = builder.UpdateRssiResultsDataModelV1(model, answer, twoPass ? pass : 2);
            }
            if (*code != 0)
                return;
        }
        break;
    }
    case kV2: {
        const ERfTestCmdRSSIV2 r = m_cmdBuilder.GetRssiTestCmdV2(request);
        ERfTestResultRSSIV2 answer{};
        *code = Op::Run(Op::kRssiV2, [&] { return QuilCore_LTE_StartRssiV2(Ctx(), kTimeout, &r, &answer); }, message);
        if (*code == 0)
            result->model = builder.UpdateRssiResultsDataModelV2(request, answer);
        break;
    }
    case kV3:
    case kV5: {
        const ERfTestCmd_StartRssiV3_ReqParam_T r = generation == kV3
                                                        ? m_cmdBuilder.GetRssiTestCmdV3(request)
                                                        : m_cmdBuilder.GetRssiTestCmdV5(request, &m_cmdCapability);
        ERfTestCmd_StartRssiV3_CnfParam_T answer{};
        *code = Op::Run(Op::kRssiV3, [&] { return QuilCore_LTE_StartRssiV3(Ctx(), kTimeout, &r, &answer); }, message);
        if (*code == 0)
            result->model = generation == kV3 ? builder.UpdateRssiResultsDataModelV3(request, answer)
                                              : builder.UpdateRssiResultsDataModelV5(request, answer);
        break;
    }
    case kV7: {
        // The command gets a copy of the request: the caller's record is never written.
        const ERfTestCmd_StartRssiV7_ReqParam r = CMultiRatCmdBuilderV7().GetRssiTestCmdV7(request, V7Op::kRatLte, &m_cmdCapability);
        ERfTestCmd_StartRssiV7_ReqParam copy = r;
        MMRfTestResultRssiV7 answer{};
        *code = V7Op::Run(V7Op::kRssiV7, [&] { return QuilCore_MMRF_StartRssiV7(Ctx(), kTimeout, &copy, &answer); }, message);
        // The V7 page shows "ERROR" in the measured cells after a failure.
        QJsonObject model = request;
        result->model = builder.UpdateRssiResultsDataModelV7(model, answer, *code == 0);
        break;
    }
    case kNoGeneration:
        break;
    }
}

void CLteBenchCore::RsrpRsrqRxTest(int, EGeneration generation, const QJsonObject& request, SResult* result)
{
    QString* message = &result->message;
    int* code = &result->code;
    switch (generation) {
    case kV0: {
        const ERfTestCmdMixRx r = m_cmdBuilder.GetMixRxCmd(request);
        *code = Op::Run(Op::kMixRx, [&] { return QuilCore_LTE_StartMixRx(Ctx(), &r, kTimeout); }, message);
        break;
    }
    case kV1: {
        // Every command of the sequence is sent; the result is the last one's.
        QJsonObject copy = request;
        const QString calMode = GetJsonValueByPath(copy, QStringLiteral("cmdIf.request.group4.memberValue.calMode")).toString();
        if (calMode == QLatin1String("Filter mode"))
            *code = Op::Run(Op::kFilterModeV1, [&] { return QuilCore_LTE_SetFilterMode(Ctx(), kTimeout); }, message);
        else if (calMode == QLatin1String("Hrm mode"))
            *code = Op::Run(Op::kHrmModeV1, [&] { return QuilCore_LTE_SetHrmMode(Ctx(), kTimeout); }, message);
        if (GetJsonBoolByPath(copy, QStringLiteral("cmdIf.request.group1.memberValue.enableCA"))) {
            const ERfTestCmdMixRx_CaMode r = m_cmdBuilder.GetMixRxCaModeCmdV1(request);
            *code = Op::Run(Op::kMixRxCaV1, [&] { return QuilCore_LTE_StartMixRxCaMode(Ctx(), &r, kTimeout); }, message);
            break;
        }
        const ERfTestCmdSetRxCommonCfg common = m_cmdBuilder.GetContRxSetRxCommonCfgCmdV1(request);
        *code = Op::Run(
            Op::kRxCommonCfgV1, [&] { return QuilCore_LTE_SetRxCommonCfg(Ctx(), &common, kTimeout); }, message);
        const ERfTestCmdMixRx r = m_cmdBuilder.GetMixRxNormalModeCmdV1(request);
        *code = Op::Run(Op::kMixRxV1, [&] { return QuilCore_LTE_StartMixRx(Ctx(), &r, kTimeout); }, message);
        break;
    }
    case kV2: {
        const ERfTestCmdMixRx_CaMode_V2 r = m_cmdBuilder.GetMixRxTestCmdV2(request);
        *code = Op::Run(Op::kMixRxV2, [&] { return QuilCore_LTE_StartMixRxV2(Ctx(), kTimeout, &r); }, message);
        break;
    }
    case kV3: {
        const ERfTestCmdMixRx_CaMode_V3 r = CLteCoreCmdBuilder::ToMixRxTestCmdV3(m_cmdBuilder.GetMixRxTestCmdV2(request));
        *code = Op::Run(Op::kMixRxV3, [&] { return QuilCore_LTE_StartMixRxV3(Ctx(), kTimeout, &r); }, message);
        break;
    }
    case kV5: {
        const ERFTestCmd_StartMixRxCaV5_ReqParam r = m_cmdBuilder.GetMixRxTestCmdV5(request);
        *code = Op::Run(Op::kMixRxV5, [&] { return QuilCore_LTE_StartMixRxV5(Ctx(), kTimeout, &r); }, message);
        break;
    }
    case kV7: {
        const ERfTestCmd_StartMixRxNormalCaV7_ReqParam r = m_cmdBuilderV7.GetRsrpNormalModeV7(request);
        *code = Op::Run(Op::kMixRxV7, [&] { return QuilCore_LTE_StartMixRxV7(Ctx(), kTimeout, &r); }, message);
        break;
    }
    case kNoGeneration:
        break;
    }
}

int CLteBenchCore::SetTxCalModeV1(const QJsonObject& request, QString* message)
{
    QJsonObject copy = request;
    const QString calMode = GetJsonValueByPath(copy, QStringLiteral("cmdIf.request.group1.memberValue.calMode")).toString();
    int code = 0;
    if (calMode == QLatin1String("Filter mode"))
        code = Op::Run(Op::kTpcFilterMode, [&] { return QuilCore_LTE_SetFilterMode(Ctx(), kTimeout); }, message);
    else if (calMode == QLatin1String("Hrm mode"))
        code = Op::Run(Op::kTpcHrmMode, [&] { return QuilCore_LTE_SetHrmMode(Ctx(), kTimeout); }, message);
    if (code != 0)
        return code;
    // The DPD, CIM3 and ET settings, each where the multi-RAT capability lists LTE (TDD or FDD)
    // in its word.
    const CMmrfCapability mmrf;
    const auto lists = [&mmrf](bool (CMmrfCapability::*word)(unsigned) const) {
        return (mmrf.*word)(5) || (mmrf.*word)(4);
    };
    if (lists(&CMmrfCapability::IsRatInWord28)) {
        const ERfTestCmdDpdEnable r = m_cmdBuilder.GetDpdEnableCmd(request);
        code = Op::Run(Op::kDpdEnable, [&] { return QuilCore_MMRF_SetDpdEnable(Ctx(), kTimeout, &r); }, message);
        if (code != 0)
            return code;
    }
    if (lists(&CMmrfCapability::IsRatInWord32)) {
        const ERfTestCmdCim3Enable r = m_cmdBuilder.GetCim3EnableCmd(request);
        code = Op::Run(Op::kCim3Enable, [&] { return QuilCore_MMRF_SetCim3Enable(Ctx(), kTimeout, &r); }, message);
        if (code != 0)
            return code;
    }
    if (lists(&CMmrfCapability::IsRatInWord36)) {
        const ERfTestCmdEtSetting r = m_cmdBuilder.GetEtSettingCmd(request);
        return Op::Run(Op::kEtSetting, [&] { return QuilCore_MMRF_SetEtSetting(Ctx(), kTimeout, &r); }, message);
    }
    return 0;
}

void CLteBenchCore::TxTest(int pageId, EGeneration generation, const QJsonObject& request, SResult* result)
{
    QString* message = &result->message;
    int* code = &result->code;
    if (generation == kV1 && pageId != kForcedPuschPage) {
        *code = SetTxCalModeV1(request, message);
        if (*code != 0)
            return;
    }
    const bool v0 = generation == kV0 || generation == kV1;
    const bool v2 = generation == kV2 || generation == kV3 || generation == kV5;
    std::int32_t status = 0;  // the PUSCH start status, not reported
    switch (pageId) {
    case kSingleTonePage:
        if (generation == kV7) {
            const auto r = CMultiRatCmdBuilderV7().GetSingToneTxTestCmdV7(request, V7Op::kRatLte);
            *code = V7Op::Run(
                V7Op::kSingleToneTxV7, [&] { return QuilCore_MMRF_StartSingleToneTxV7(Ctx(), kTimeout, &r); }, message);
        } else if (v0) {
            const auto r = m_cmdBuilder.GetSingToneTxTestCmd(request);
            *code = Op::Run(Op::kSingleToneTx, [&] { return QuilCore_LTE_StartSingleToneTx(Ctx(), &r, kTimeout); }, message);
        } else if (v2) {
            const auto r = m_cmdBuilder.GetSingToneTxTestCmdV2(request);
            *code = Op::Run(
                Op::kSingleToneTxV2, [&] { return QuilCore_LTE_StartSingleToneTxV2(Ctx(), kTimeout, &r); }, message);
        }
        break;
    case kPrachPage:
        if (v0) {
            const auto r = m_cmdBuilder.GetPrachTxTestCmd(request);
            *code = Op::Run(Op::kPrachTx, [&] { return QuilCore_LTE_StartPrachTx(Ctx(), &r, kTimeout); }, message);
        } else if (v2) {
            const auto r = m_cmdBuilder.GetPrachTxTestCmdV2(request);
            *code = Op::Run(Op::kPrachTxV2, [&] { return QuilCore_LTE_StartPrachTxV2(Ctx(), kTimeout, &r); }, message);
        }
        break;
    case kPucchPage:
        if (v0) {
            const auto r = m_cmdBuilder.GetPucchTxTestCmd(request);
            *code = Op::Run(Op::kPucchTx, [&] { return QuilCore_LTE_StartPucchTx(Ctx(), &r, kTimeout); }, message);
        } else if (v2) {
            const auto r = m_cmdBuilder.GetPucchTxTestCmdV2(request);
            *code = Op::Run(Op::kPucchTxV2, [&] { return QuilCore_LTE_StartPucchTxV2(Ctx(), kTimeout, &r); }, message);
        }
        break;
    case kSrsPage:
        if (v0) {
            const auto r = m_cmdBuilder.GetSrsTxTestCmd(request);
            *code = Op::Run(Op::kSrsTx, [&] { return QuilCore_LTE_StartSrsTx(Ctx(), &r, kTimeout); }, message);
        } else if (generation == kV2 || generation == kV3) {
            const auto r = m_cmdBuilder.GetSrsTxTestCmdV2(request);
            *code = Op::Run(Op::kSrsTxV2, [&] { return QuilCore_LTE_StartSrsTxV2(Ctx(), kTimeout, &r); }, message);
        } else if (generation == kV5) {
            const auto r = m_cmdBuilder.GetSrsTxTestCmdV5(request);
            *code = Op::Run(Op::kSrsTxV5, [&] { return QuilCore_LTE_StartSrsTxV5(Ctx(), kTimeout, &r); }, message);
        }
        break;
    case kPuschPage:
        if (v0) {
            const auto r = m_cmdBuilder.GetPuschTxTestCmd(request);
            *code = Op::Run(Op::kPuschTx, [&] { return QuilCore_LTE_StartPuschTx(Ctx(), &r, kTimeout); }, message);
        } else if (generation == kV2 || generation == kV3) {
            const auto r = m_cmdBuilder.GetPuschTxTestCmdV2(request);
            *code = Op::Run(
                Op::kPuschTxV2, [&] { return QuilCore_LTE_StartPuschTxV2(Ctx(), kTimeout, &r, &status); }, message);
        } else if (generation == kV5 || generation == kV7) {
            const auto r = generation == kV5 ? m_cmdBuilder.GetPuschTxTestCmdV5(request)
                                             : m_cmdBuilderV7.GetPuschTxNormalModeV7(request);
            *code = Op::Run(
                Op::kPuschTxV5, [&] { return QuilCore_LTE_StartPuschTxV5(Ctx(), kTimeout, &r, &status); }, message);
        }
        break;
    case kForcedPuschPage: {
        const auto r = m_cmdBuilderV7.GetPuschTxForceModeV7(request);
        *code = Op::Run(Op::kPuschTxV5, [&] { return QuilCore_LTE_StartPuschTxV5(Ctx(), kTimeout, &r, &status); }, message);
        break;
    }
    default:
        break;
    }
}

void CLteBenchCore::TadcTest(int, EGeneration, const QJsonObject& request, SResult* result)
{
    const std::uint16_t count = m_cmdBuilder.GetTadcMeasureCount(request);
    SLteTadcMeasureResult measured{};
    result->code = Op::Run(
        Op::kTadcMeasure, [&] { return QuilCore_LTE_MeasureTadc(Ctx(), kTimeout, count, &measured); },
        &result->message);
    const CLteDataModelResponseBuilder builder;
    // A count of 0 has no average: the page shows "Error" as for an invalid measurement.
    if (result->code == 0 && measured.valid == 1 && count != 0) {
        result->model = builder.GetTadcMeasureDataModel(request, QString::number(measured.adcSum / count));
        return;
    }
    if (result->code == 0)
        result->code = EQuilAppStatusCode_Target_L1StatusFailed;
    result->model = builder.GetTadcMeasureDataModel(request, QStringLiteral("Error"));
}

CLteBenchCore::SResult CLteBenchCore::RunStop()
{
    SResult result;
    QString ignored;  // the LTE stop reports its code only
    result.code = Op::Run(Op::kTestStop, [] { return QuilCore_LTE_TestStop(Ctx(), kTimeout); }, &ignored);
    return result;
}

CLteBenchCore::SResult CLteBenchCore::RunMMStop()
{
    SResult result;
    result.code = V7Op::Run(V7Op::kTestStopV7, [] { return QuilCore_MMRF_TestStopV7(Ctx(), kTimeout, V7Op::kRatLte); }, &result.message);
    SetLastMessage(result.message);
    return result;
}

CLteBenchCore::SResult CLteBenchCore::RunRouteCalculation(const std::string& request)
{
    SResult result;
    const QJsonObject object = ParseRequest(request);
    std::lock_guard<std::mutex> calls(m_callMutex);
    const EGeneration generation = GetGeneration();
    std::uint8_t answer[QUIL_LTE_ROUTE_RESULT_V5] = {};
    if (generation == kV2 || generation == kV3) {
        const ERfTestCmdGetTxRxRouteInfo r = m_cmdBuilder.GetContRxCalculateRouteCmdV2(object);
        result.code = Op::Run(
            Op::kRouteV2, [&] { return QuilCore_LTE_CalculateRouteV2(Ctx(), kTimeout, &r, answer); }, &result.message);
    } else if (generation == kV5) {
        const ERfTestCmd_GetTxRxRouteInfoV5_ReqParam r = m_cmdBuilder.GetContRxCalculateRouteCmdV5(object);
        result.code = Op::Run(
            Op::kRouteV5, [&] { return QuilCore_LTE_CalculateRouteV5(Ctx(), kTimeout, &r, answer); }, &result.message);
    } else {
        return result;
    }
    // The status is read whatever the command's code; an unfilled record reads as status 0.
    const int status = answer[0];
    const CLteDataModelResponseBuilder builder;
    if (generation == kV5) {
        ERfTestCmd_GetTxRxRouteInfoV5_CnfParam record;
        std::memcpy(&record, answer, sizeof record);
        result.model = builder.GetContRxCalculateRouteDataModelV5(object, record);
    } else {
        ERfTestResultGetTxRxRouteInfo record;
        std::memcpy(&record, answer, sizeof record);
        result.model = builder.GetContRxCalculateRouteDataModelV2(object, record);
    }
    if (generation == kV5) {
        if (status != 0)
            result.message = QStringLiteral("Getting Tx & Rx Route Information Status is failed!\n Error code: ") +
                             RouteStatusName(status);
    } else {
        result.message = RouteStatusMessageV2(status);
    }
    return result;
}

QString CLteBenchCore::PdValueText(std::int16_t raw, EGeneration generation)
{
    // As the handset holds it: in 1/256 dB on V7, else in 1/32 dB at the label's five decimals.
    return generation == kV7 ? value_kinds::HeldDecimalText(raw / 256.0, 0) : value_kinds::HeldDecimalText(raw * 0.03125, 5);
}

CLteBenchCore::SResult CLteBenchCore::RunFetchPdValue(const std::string& request)
{
    SResult result;
    const QJsonObject object = ParseRequest(request);
    std::lock_guard<std::mutex> calls(m_callMutex);
    const EGeneration generation = GetGeneration();
    std::int16_t pd = 0;
    if (generation == kV7) {
        result.code = V7Op::Run(
            V7Op::kFetchPdV7, [&] { return QuilCore_MMRF_FetchPdValueV7(Ctx(), kTimeout, V7Op::kRatLte, &pd); }, &result.message);
    } else {
        result.code = Op::Run(Op::kFetchPd, [&] { return QuilCore_LTE_FetchPdValue(Ctx(), kTimeout, &pd); },
                              &result.message);
    }
    QString text = QStringLiteral("Invalid");
    if (result.code == 0)
        text = PdValueText(pd, generation);
    result.model = CLteDataModelResponseBuilder().GetPdValueDataModel(object, text);
    SetLastMessage(result.message);
    return result;
}

CLteBenchCore::SResult CLteBenchCore::RunRssiSeqSrh(const std::string& request)
{
    SResult result;
    const QJsonObject object = ParseRequest(request);
    std::lock_guard<std::mutex> calls(m_callMutex);
    const CLteDataModelResponseBuilder builder;
    // The model shows what the record holds whatever the code: zeros when nothing came back.
    switch (GetGeneration()) {
    case kV3: {
        const ERfTestCmd_GetRxGainInfoV3_ReqParam_T r = m_cmdBuilder.GetRssiSeqSrhCmdV3(object);
        ERfTestCmd_GetRxGainInfoV3_CnfParam_T answer{};
        result.code = Op::Run(
            Op::kGainSearchV3, [&] { return QuilCore_LTE_GetRxGainInfoV3(Ctx(), kTimeout, &r, &answer); },
            &result.message);
        result.model = builder.GetRssiSeqSrhDataModelV3(object, answer);
        break;
    }
    case kV5: {
        const ERfTestCmd_GetRxGainInfoV5_ReqParam r = m_cmdBuilder.GetRssiSeqSrhCmdV5(object, &m_cmdCapability);
        ERfTestCmd_GetRxGainInfoV5_CnfParam answer{};
        result.code = Op::Run(
            Op::kGainSearchV5, [&] { return QuilCore_LTE_GetRxGainInfoV5(Ctx(), kTimeout, &r, &answer); },
            &result.message);
        result.model = builder.GetRssiSeqSrhDataModelV5(object, answer);
        break;
    }
    case kV7: {
        const ERfTestCmd_GetRxGainInfoV7_ReqParam r = CMultiRatCmdBuilderV7().GetRssiSeqSrhCmdV7(object, V7Op::kRatLte);
        ERfTestCmd_GetRxGainInfoV7_ReqParam copy = r;
        MMRfTestResultRxGainInfoV7 answer{};
        QString message;
        result.code = V7Op::Run(
            V7Op::kGainSearchV7, [&] { return QuilCore_MMRF_GetRxGainInfoV7(Ctx(), kTimeout, &copy, &answer); }, &message);
        // Only the V7 search reports its message.
        if (result.code != 0)
            result.message = message;
        result.model = builder.GetRssiSeqSrhDataModelV7(object, answer, result.code == 0);
        return result;
    }
    default:
        break;
    }
    result.message.clear();
    return result;
}

void CLteBenchCore::RssiSeqSrhStart(std::string request)
{
    SetLastMessage(QString());
    Queue([this, request] {
        const SResult r = RunRssiSeqSrh(request);
        emit Signal_RssiSeqSrhDone(SEachItemOperationResult{QString(), r.code, r.message}, r.model);
    });
}

CLteBenchCore::SResult CLteBenchCore::RunFetchMixRxReport(const std::string& request)
{
    SResult result;
    QJsonObject object = ParseRequest(request);
    std::lock_guard<std::mutex> calls(m_callMutex);
    QString ignored;  // the report operations report their code only
    // The record of the generation's row, zero-filled; the report rows of the page are the
    // response builder's.
    const auto fetch = [&](Op::EOperation operation, auto call) {
        result.code = Op::Run(operation, call, &ignored);
    };
    switch (GetGeneration()) {
    case kV0: {
        ERfTestCmdGetMixRxRpt report{};
        fetch(Op::kMixRxReport, [&] { return QuilCore_LTE_FetchMixRxReport(Ctx(), kTimeout, &report); });
        CLteDataModelResponseBuilder().MixRxResultUpdate(object, report);
        break;
    }
    case kV1:
        if (GetJsonBoolByPath(object, QStringLiteral("cmdIf.request.group1.memberValue.enableCA"))) {
            ERfTestCmdGetMixRxRpt_CaMode report{};
            fetch(Op::kMixRxReportCaV1, [&] { return QuilCore_LTE_FetchMixRxReportCaMode(Ctx(), kTimeout, &report); });
            CLteDataModelResponseBuilder().MixRxCaModeResultUpdateV1(object, report);
        } else {
            ERfTestCmdGetMixRxRpt report{};
            fetch(Op::kMixRxReportV1, [&] { return QuilCore_LTE_FetchMixRxReport(Ctx(), kTimeout, &report); });
            CLteDataModelResponseBuilder().MixRxNormalModeResultUpdateV1(object, report);
        }
        break;
    case kV2: {
        ERfTestCmdGetMixRxRpt_CaMode_V2 report{};
        fetch(Op::kMixRxReportV2, [&] { return QuilCore_LTE_FetchMixRxReportV2(Ctx(), kTimeout, &report); });
        CLteDataModelResponseBuilder().MixRxResultUpdateV2(object, report);
        break;
    }
    case kV3: {
        ERfTestCmdGetMixRxRpt_CaMode_V2 report{};
        fetch(Op::kMixRxReportV3, [&] { return QuilCore_LTE_FetchMixRxReportV3(Ctx(), kTimeout, &report); });
        CLteDataModelResponseBuilder().MixRxResultUpdateV2(object, report);
        break;
    }
    case kV5:
    case kV7: {
        ERfTestResultGetMixRxRpt_CaMode_V5 report{};
        fetch(Op::kMixRxReportV5, [&] { return QuilCore_LTE_FetchMixRxReportV5(Ctx(), kTimeout, &report); });
        if (GetGeneration() == kV7)
            CLteDataModelResponseBuilderV7().RsrpRsrqRxResultUpdateV7(object, report);
        else
            CLteDataModelResponseBuilder().MixRxResultUpdateV5(object, report);
        break;
    }
    case kNoGeneration:
        break;
    }
    result.model = ToCompactModelText(object);
    qCDebug(lcLteBenchCore).noquote() << "MixRxResultUpdate " << QString::fromStdString(result.model);
    return result;
}

CLteBenchCore::SResult CLteBenchCore::RunFetchRsrpRsrqRxForce(const std::string& request)
{
    SResult result;
    QJsonObject object = ParseRequest(request);
    std::lock_guard<std::mutex> calls(m_callMutex);
    const int version = m_lteCapObj.GetCapabilityVersion();
    if (version == 0)
        return result;  // no command, no model
    if (version == 5) {
        ERfTestResultGetMixRxRpt_CaMode_V5 report{};
        QString ignored;
        result.code = Op::Run(
            Op::kMixRxReportV5, [&] { return QuilCore_LTE_FetchMixRxReportV5(Ctx(), kTimeout, &report); }, &ignored);
        CLteDataModelResponseBuilder().MixRxResultUpdateV5(object, report);
    }
    result.model = ToCompactModelText(object);
    qCDebug(lcLteBenchCore).noquote() << "MixRxResultUpdate " << QString::fromStdString(result.model);
    return result;
}

CLteBenchCore::SResult CLteBenchCore::RunCleanMixRxReport(const std::string& request)
{
    // No target command: the page's report rows are emptied by the page's response builder.
    SResult result;
    QJsonObject object = ParseRequest(request);
    // The tables' own member names tell the kind, so the clean asks the target nothing (not even
    // its capability): the first-generation and V1 tables, or the path-numbered ones of V2 on.
    const QJsonArray members =
        GetJsonValueByPathConst(object, QStringLiteral("cmdIf.response.group1.memberList")).toArray();
    if (members.contains(QStringLiteral("mainRsrp")))
        CLteDataModelResponseBuilder().CleanMixRxReportV1(object);
    else
        CLteDataModelResponseBuilder().CleanMixRxReportV5(object);
    result.model = ToCompactModelText(object);
    qCDebug(lcLteBenchCore).noquote() << "CleanMixRxReportInternal " << QString::fromStdString(result.model);
    return result;
}

CLteBenchCore::SResult CLteBenchCore::RunResetMixRxCounter()
{
    SResult result;
    std::lock_guard<std::mutex> calls(m_callMutex);
    QString ignored;
    result.code = Op::Run(
        Op::kMixRxResetCounterV1, [] { return QuilCore_LTE_ResetMixRxCounter(Ctx(), kTimeout); }, &ignored);
    return result;
}

CLteBenchCore::SResult CLteBenchCore::RunTxSecondPath()
{
    SResult result;
    std::lock_guard<std::mutex> calls(m_callMutex);
    QString ignored;
    result.code = Op::Run(Op::kTxSecondPath, [] { return QuilCore_LTE_SetFilterMode(Ctx(), kTimeout); }, &ignored);
    return result;
}

void CLteBenchCore::FetchMixRxReportStart(std::string request)
{
    SetLastMessage(QString());
    Queue([this, request] {
        const SResult r = RunFetchMixRxReport(request);
        emit Signal_FetchMixRxReportDone(SEachItemOperationResult{QString(), r.code, r.message}, r.model);
    });
}

void CLteBenchCore::FetchRsrpRsrqRxForceStart(std::string request)
{
    SetLastMessage(QString());
    Queue([this, request] {
        const SResult r = RunFetchRsrpRsrqRxForce(request);
        emit Signal_FetchMixRxReportDone(SEachItemOperationResult{QString(), r.code, r.message}, r.model);
    });
}

void CLteBenchCore::CleanMixRxReportStart(std::string request)
{
    SetLastMessage(QString());
    Queue([this, request] {
        const SResult r = RunCleanMixRxReport(request);
        emit Signal_CleanMixRxReportDone(SEachItemOperationResult{QString(), r.code, r.message}, r.model);
    });
}

void CLteBenchCore::ResetMixRxCounterStart()
{
    SetLastMessage(QString());
    Queue([this] {
        const SResult r = RunResetMixRxCounter();
        emit Signal_ResetMixRxCounterDone(SEachItemOperationResult{QString(), r.code, r.message});
    });
}

void CLteBenchCore::TxSecondPathStart()
{
    SetLastMessage(QString());
    Queue([this] {
        const SResult r = RunTxSecondPath();
        emit Signal_TxSecondPathDone(SEachItemOperationResult{QString(), r.code, r.message});
    });
}

namespace {

CLteAfc* AfcItem(CLteBenchCore* core)
{
    CCoreItemSlot* slot = core->GetItemSlot(QStringLiteral("CLteAfc"));
    return slot != nullptr ? dynamic_cast<CLteAfc*>(slot->GetObject()) : nullptr;
}

}  // namespace

std::string CLteBenchCore::GetAfcCalibrationData(const std::string& pageJson)
{
    CLteAfc* item = AfcItem(this);
    if (item == nullptr)
        return GetEmptyDataModel();
    return CLteDataModelResponseBuilder().GetAfcDataModel(ParseRequest(pageJson), item->GetRecord());
}

void CLteBenchCore::SetAfcCalibrationData(const std::string& pageJson)
{
    CLteAfc* item = AfcItem(this);
    if (item == nullptr)
        return;
    const QJsonObject page = ParseRequest(pageJson);
    SLteAfcRecord record = m_cmdBuilder.GetAfcCalDataCmd(page);
    // The slope the page was shown of the held word stands for that word (a word of 0, or one
    // finer than the text's digits).
    const std::int32_t held = item->GetRecord().slopeInvQ12;
    if (CGeneralCoreAfcRelay::IsHeldSlopeText(
            GetJsonValueByPathConst(page, QStringLiteral("cmdIf.response.group1.memberValue.slope")).toString(), held))
        record.slopeInvQ12 = held;
    item->SetRecord(record);
}
