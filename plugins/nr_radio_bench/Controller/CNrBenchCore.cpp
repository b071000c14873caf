#include "Controller/CNrBenchCore.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include "Controller/CNrTestOperations.h"
#include "Controller/NrLogging.h"
#include "connection/CConnectionCtrl.h"
#include "framework/v7/AptProfileV7.h"
#include "framework/v7/CMultiRatTestOperationsV7.h"
#include "framework/model/IJsonModel.h"
#include "framework/model/JsonModelPath.h"
#include "framework/v7/RxPathlossV7Fields.h"
#include "framework/model/ValueKinds.h"
#include "cores/CCoreItemSlot.h"
#include "items/multirat/CMultiRatAptProfileV7.h"
#include "items/multirat/CMultiRatPathLossV7.h"
#include "QuilCoreLteTest.h"
#include "QuilCoreLteV7.h"
#include "QuilCoreNr.h"

// The page models are a resource of the static library: the core takes them in (at global
// scope, as Qt's resource initialiser is declared there).
static void InitNrRadioBenchModels()
{
    Q_INIT_RESOURCE(NrRadioBench);
}

namespace {

using V7Op = CMultiRatTestOperationsV7;
constexpr int kTimeout = kRfTestOperationTimeoutMs;
constexpr char kNoModel[] = "{}";
constexpr int kGeneration = 1;

const SRfTestOperation kNrTestStop{"CNrTestStop::Stop", QUIL_ORDINAL_NR_TEST_STOP, ERfFailureText::kPlainText};
const SRfTestOperation kNrRsrpReport{"CNrRsrpV7::FetchReport", QUIL_ORDINAL_NR_RSRP_REPORT, ERfFailureText::kPlainText};
const SRfTestOperation kNrRsrpResetCounter{"CNrRsrpV7::ResetCounter", QUIL_ORDINAL_NR_RSRP_RESET_COUNTER,
                                           ERfFailureText::kPlainText};

QuilContext Ctx()
{
    return CConnectionCtrl::GetConnectionContext();
}

QJsonObject ParseModel(const std::string& text)
{
    return ModelObjectOfText(text);
}

}  // namespace

// Whether a receive route is a type-2 route of the NR route table: the continuous RX and RSSI
// records then carry the selector 3 instead of 1.
class CNrBenchCore::CRouteType : public IRxRouteTypeV7 {
public:
    bool GetRxRouteTypeV7(std::uint16_t route) override { return CNrBenchCapability().IsType2RxRoute(route); }
};

const std::vector<CNrBenchCore::SPageRow>& CNrBenchCore::PageTable()
{
    using C = CNrBenchCore;
    using U = CNrDataModelCapUpdater;
    static const std::vector<SPageRow> rows = {
        {{kRssiPage, &C::RssiTest}, "RSSI", "CNrRssiDockWidgetV7", "NrRssiV7", &U::UpdateRssiV7},
        {{kRssiScanPage, nullptr}, "RSSI Scan", nullptr, nullptr, nullptr},
        {{kContRxPage, &C::ContRxTest}, "Continuous RX", "CNrContRxDockWidgetV7", "NrContRxV7", &U::UpdateContRxV7},
        {{kRouteCalculatorPage, nullptr}, "Route Calculator", nullptr, nullptr, nullptr},
        {{kRxPathLossPage, nullptr}, "RX PathLoss", "CNrRxPathlossDockWidgetV7", "NrRxPathLossV7",
         &U::UpdatePathLossV7},
        {{kRsrpForcePage, &C::RsrpForceTest}, "RSRP Force Mode", "CNrRsrpForceDockWidgetV7", "NrRsrpForceModeV7",
         &U::UpdateRsrpForceModeV7},
        {{kRsrpNormalPage, &C::RsrpNormalTest}, "RSRP Normal Mode", "CNrRsrpNormalDockWidgetV7", "NrRsrpNormalModeV7",
         &U::UpdateRsrpNormalModeV7},
        {{kSingleToneTxPage, &C::SingleToneTxTest}, "Single Tone TX",
         "CNrSingleToneTxDockWidgetV7", "NrSingleToneTxV7", &U::UpdateSingleToneTxV7},
        {{kPuschTxForcePage, &C::PuschTxForceTest}, "PUSCH TX Force Mode",
         "CNrPuschTxForcedDockWidgetV7", "NrPuschTxForceModeV7", &U::UpdatePuschTxForceModeV7},
        {{kPuschTxNormalPage, &C::PuschTxNormalTest}, "PUSCH TX Normal Mode",
         "CNrPuschTxNormalDockWidgetV7", "NrPuschTxNormalModeV7", &U::UpdatePuschTxNormalModeV7},
        {{kPrachTxPage, nullptr}, "PRACH TX", nullptr, nullptr, nullptr},
        {{kPucchTxPage, nullptr}, "PUCCH TX", nullptr, nullptr, nullptr},
        {{kSrsTxPage, nullptr}, "SRS TX", nullptr, nullptr, nullptr},
        {{kAptProfilePage, nullptr}, "APT Profile", "CNrAptProfileDockWidgetV7", "NrAptProfileV7",
         &U::UpdateAptProfileV7},
        {{kCcaBwCalculatorPage, nullptr}, "CCA BW Calculator", nullptr, nullptr, nullptr},
        {{kErrorPage, nullptr}, "Error Page", nullptr, nullptr, nullptr},
    };
    return rows;
}

const CNrBenchCore::SPageRow* CNrBenchCore::FindPage(const QString& pageName)
{
    const SPageRow* row = Pages::Find(PageTable(), pageName);
    return row != nullptr && row->id != kErrorPage ? row : nullptr;
}

CNrBenchCore::CNrBenchCore()
{
    InitNrRadioBenchModels();
    RegisterFrameworkMetaTypes();
    m_capUpdater.New3gppDataModel();
}

CNrBenchCore::~CNrBenchCore()
{
    WaitForJobs();
}

void CNrBenchCore::SetModelFolder(const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_modelFolder = folder;
}

int CNrBenchCore::ModemGeneration() const
{
    return CNrBenchCapability().GetModemGeneration();
}

void CNrBenchCore::TriggerResetAction()
{
    CNrCore::TriggerResetAction();
    CNrBenchCapability::ResetRouteInfo();
    std::lock_guard<std::mutex> calls(m_callMutex);
    m_capUpdater.New3gppDataModel();
}

QStringList CNrBenchCore::GetAllSupportPage()
{
    const int generation = ModemGeneration();
    qCDebug(lcNrBenchCore).noquote() << "[CNrCore] GetAllSupportPage modem generation: " << generation;
    if (generation != kGeneration)
        return QStringList();
    return QStringList{QStringLiteral("CNrRssiDockWidgetV7"),         QStringLiteral("CNrRxPathlossDockWidgetV7"),
                       QStringLiteral("CNrContRxDockWidgetV7"),       QStringLiteral("CNrRsrpForceDockWidgetV7"),
                       QStringLiteral("CNrRsrpNormalDockWidgetV7"),   QStringLiteral("CNrSingleToneTxDockWidgetV7"),
                       QStringLiteral("CNrAptProfileDockWidgetV7"),   QStringLiteral("CNrPuschTxForcedDockWidgetV7"),
                       QStringLiteral("CNrPuschTxNormalDockWidgetV7")};
}

std::vector<std::pair<QString, QString>> CNrBenchCore::PageClassNames()
{
    return Pages::ClassNames(PageTable());
}

QStringList CNrBenchCore::PageNames()
{
    return Pages::PageNames(PageTable());
}

QStringList CNrBenchCore::TestNames()
{
    return Pages::TestNames(PageTable());
}

std::string CNrBenchCore::GetDataModel(QString pageName)
{
    const int generation = ModemGeneration();
    qCDebug(lcNrBenchCore).noquote() << "[CNrCore] GetDataModel()--" << pageName << "modem generation: " << generation;
    if (generation != kGeneration)
        return std::string();
    return GetDataModelV7(pageName);
}

std::string CNrBenchCore::GetDataModelV7(const QString& pageName)
{
    qCDebug(lcNrBenchCore).noquote() << "[CNrCore] GetDataModelV7()--" << pageName;
    const SPageRow* row = FindPage(pageName);
    if (row == nullptr) {
        // A name outside the table is no page of this plug-in (it never falls back to another).
        SetLastMessage(QStringLiteral("No such NR page: ") + pageName);
        return std::string(kNoModel);
    }
    QJsonObject model;
    if (row->resource != nullptr) {
        const QString name = QLatin1String(row->resource) + QStringLiteral(".json");
        QString folder;
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            folder = m_modelFolder;
        }
        const QFileInfo local(QDir(folder).filePath(name));
        QFile file(!folder.isEmpty() && local.isFile() ? local.filePath() : QStringLiteral(":/") + name);
        IJsonModel reader;
        if (!reader.ReadDataModel(file, model))
            SetLastMessage(QStringLiteral("CNrCore::GetDataModel: cannon get the data Model->") + pageName);
        if (row->fitting != nullptr) {
            // The fitting asks the target; no test may send in between.
            std::lock_guard<std::mutex> calls(m_callMutex);
            (m_capUpdater.*row->fitting)(model);
        }
    }
    const std::string text = ToCompactModelText(model);
    qCDebug(lcNrBenchCore).noquote() << "[CNrCore] GetDataModelV7()Done --" << QString::fromStdString(text);
    return text;
}

void CNrBenchCore::TestStart(QString pageName, std::string request, TestDone done)
{
    QueueTest(std::move(pageName), std::move(request), std::move(done));
}

void CNrBenchCore::TestStop(StopDone done)
{
    QueueStop(std::move(done));
}

void CNrBenchCore::NrTestStop(bool isNrStop, StopDone done)
{
    SetLastMessage(QString());
    Queue([this, isNrStop, done = std::move(done)] {
        const SResult r = RunNrTestStop(isNrStop);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        if (done)
            done(result);
        emit Signal_TestStopDone(result);
    });
}

CNrBenchCore::SResult CNrBenchCore::RunTest(const QString& pageName, const std::string& request)
{
    qCDebug(lcNrBenchCore).noquote() << "CNrCore::Start--> " << pageName;
    SResult result;
    result.code = EQuilAppStatusCode_General_NotExecuted;
    const SPageRow* row = FindPage(pageName);
    if (row == nullptr) {
        result.model = std::string(kNoModel);
        result.message = QStringLiteral("No such NR page: ") + pageName;
    } else if (row->operation != nullptr && ModemGeneration() == kGeneration) {
        std::lock_guard<std::mutex> calls(m_callMutex);
        (this->*row->operation)(ParseModel(request), &result);
    }
    qCDebug(lcNrBenchCore).noquote() << "CNrCore::Done--> " << pageName;
    SetLastMessage(result.message);
    return result;
}

CNrBenchCore::SResult CNrBenchCore::RunStop()
{
    SResult result;
    result.code = EQuilAppStatusCode_General_NotExecuted;
    result.message = QStringLiteral("NR Radio Bench should call the new stop function");
    return result;
}

CNrBenchCore::SResult CNrBenchCore::RunNrTestStop(bool isNrStop)
{
    SResult result;
    std::lock_guard<std::mutex> calls(m_callMutex);
    if (isNrStop)
        result.code = RunRfTestOperation(kNrTestStop, [] { return QuilCore_NR_TestStop(Ctx(), kTimeout); },
                                         &result.message);
    else
        result.code = V7Op::Run(
            V7Op::kTestStopV7, [] { return QuilCore_MMRF_TestStopV7(Ctx(), kTimeout, V7Op::kRatNr); },
            &result.message);
    return result;
}

QString CNrBenchCore::PdValueText(std::int16_t raw)
{
    // In 1/256 dB: every reading has a short exact text ("12.5", "23.09765625").
    return value_kinds::HeldDecimalText(raw / 256.0, 0);
}

void CNrBenchCore::WritePdValue(QJsonObject& model, int code, const QString& message, std::int16_t raw)
{
    QString value = QStringLiteral("Error");
    if (code != 0)
        AddModelUpdateResult(model, false, QStringLiteral("Get PD value from target failed\n") + message);
    else
        value = PdValueText(raw);
    WriteQueryValue(model, QStringLiteral("cmdIf.response.group1.memberProperty.pdValue.trait.defaultValue"), value,
                    "Update PD value result failed");
}

void CNrBenchCore::WriteDlFrequency(QJsonObject& model, int code, const QString& message, std::uint32_t kHz)
{
    // Plain decimal digits, no grouping.
    QString value = QStringLiteral("ERROR");
    if (code != 0)
        AddModelUpdateResult(model, false, QStringLiteral("Get DL freq result from target failed\n ") + message);
    else
        value = QString::number(kHz);
    WriteQueryValue(model, QStringLiteral("cmdIf.response.group1.memberProperty.dlFrequency.trait.defaultValue"),
                    value, "Update DL freq result failed");
}

CNrBenchCore::SResult CNrBenchCore::RunPdValue(const std::string& text)
{
    SResult result;
    QJsonObject model = ParseModel(text);
    if (!IsServed(model, &result))
        return result;
    std::int16_t pd = 0;
    {
        std::lock_guard<std::mutex> calls(m_callMutex);
        result.code = V7Op::Run(
            V7Op::kFetchPdV7, [&] { return QuilCore_MMRF_FetchPdValueV7(Ctx(), kTimeout, V7Op::kRatNr, &pd); },
            &result.message);
    }
    WritePdValue(model, result.code, result.message, pd);
    result.model = ToCompactModelText(model);
    return result;
}

void CNrBenchCore::ContRxTest(const QJsonObject& request, SResult* result)
{
    CRouteType routeType;
    const ERfTestCmd_StartContRxV7_ReqParam r =
        CMultiRatCmdBuilderV7().GetContRxTestCmdV7(request, V7Op::kRatNr, &routeType);
    result->code = V7Op::Run(V7Op::kContRxV7, [&] { return QuilCore_MMRF_StartContRxV7(Ctx(), kTimeout, &r); },
                             &result->message);
}

bool CNrBenchCore::IsServed(const QJsonObject& model, SResult* result) const
{
    if (ModemGeneration() == kGeneration)
        return true;
    // Another generation: nothing is sent, the model goes back as it came.
    result->code = EQuilAppStatusCode_General_NotExecuted;
    result->model = ToCompactModelText(model);
    return false;
}

void CNrBenchCore::WriteQueryValue(QJsonObject& model, const QString& path, const QString& value, const char* failure)
{
    if (ModifyJsonValueByPath(model, path, value))
        return;
    qCCritical(lcNrBenchCore).noquote() << model.value(QStringLiteral("modelName")).toString() << failure;
    AddModelUpdateResult(model, false, QLatin1String(failure));
}

CNrBenchCore::SResult CNrBenchCore::RunDlFrequency(const QString& pageName, const std::string& text)
{
    SResult result;
    QJsonObject model = ParseModel(text);
    if (!IsServed(model, &result))
        return result;
    const QUIL_NrDlFreqReq request =
        m_cmdBuilder.GetDlFreqForPuschTxCmdV7(model, pageName == QLatin1String("PUSCH TX Normal Mode"));
    QUIL_NrDlFreqCnf cnf{};
    {
        std::lock_guard<std::mutex> calls(m_callMutex);
        result.code = CNrTestOperations::RunWithStatus(
            "CNrPuschTxV7::GetDlFrequency", QUIL_ORDINAL_NR_DL_FREQUENCY,
            [&](std::uint32_t* status) {
                const int r = QuilCore_NR_GetDlFrequency(Ctx(), kTimeout, &request, &cnf);
                *status = cnf.status;
                return r;
            },
            &result.message);
    }
    WriteDlFrequency(model, result.code, result.message, cnf.dlFrequency);
    result.model = ToCompactModelText(model);
    return result;
}

void CNrBenchCore::PuschTx(const QUIL_NrPuschTxReq& record, SResult* result)
{
    result->code = CNrTestOperations::RunWithStatus(
        "CNrPuschTxV7::Start", QUIL_ORDINAL_NR_PUSCH_TX,
        [&](std::uint32_t* status) { return QuilCore_NR_StartPuschTx(Ctx(), kTimeout, &record, status); },
        &result->message);
}

void CNrBenchCore::PuschTxForceTest(const QJsonObject& request, SResult* result)
{
    PuschTx(m_cmdBuilder.GetPuschTxForceModeV7(request), result);
}

void CNrBenchCore::PuschTxNormalTest(const QJsonObject& request, SResult* result)
{
    PuschTx(m_cmdBuilder.GetPuschTxNormalModeV7(request), result);
}

void CNrBenchCore::Rsrp(const QUIL_NrRsrpReq& record, SResult* result)
{
    result->code = CNrTestOperations::RunWithStatus(
        "CNrRsrpV7::Start", QUIL_ORDINAL_NR_RSRP,
        [&](std::uint32_t* status) { return QuilCore_NR_StartRsrp(Ctx(), kTimeout, &record, status); },
        &result->message);
}

void CNrBenchCore::RsrpForceTest(const QJsonObject& request, SResult* result)
{
    Rsrp(m_cmdBuilder.GetRsrpForceModeV7(request), result);
}

void CNrBenchCore::RsrpNormalTest(const QJsonObject& request, SResult* result)
{
    Rsrp(m_cmdBuilder.GetRsrpNormalModeV7(request), result);
}

CNrBenchCore::SResult CNrBenchCore::RunFetchMixRxReport(const QString& pageName, const std::string& text)
{
    SResult result;
    QJsonObject model = ParseModel(text);
    if (!IsServed(model, &result))
        return result;
    QUIL_NrMixRxReport report;
    std::memset(&report, 0, sizeof report);
    {
        std::lock_guard<std::mutex> calls(m_callMutex);
        result.code = RunRfTestOperation(kNrRsrpReport, [&] { return QuilCore_NR_GetRsrpReport(Ctx(), kTimeout, &report); },
                                         &result.message);
    }
    const SPageRow* row = FindPage(pageName);
    if (row != nullptr && row->id == kRsrpForcePage)
        m_responseBuilder.UpdateMixRxResultV7(model, report, result.code == 0);
    else if (row != nullptr && row->id == kRsrpNormalPage)
        m_responseBuilder.UpdateMixRxNormalResultV7(model, report, result.code == 0);
    else
        AddModelUpdateResult(model, false, QStringLiteral("No support such page for fetch MixRX report --> ") + pageName);
    result.model = ToCompactModelText(model);
    return result;
}

CNrBenchCore::SResult CNrBenchCore::RunResetMixRxCounter()
{
    SResult result;
    if (ModemGeneration() != kGeneration) {
        result.code = EQuilAppStatusCode_General_NotExecuted;
        return result;
    }
    std::lock_guard<std::mutex> calls(m_callMutex);
    result.code = RunRfTestOperation(kNrRsrpResetCounter, [] { return QuilCore_NR_ResetRsrpCounter(Ctx(), kTimeout); },
                                     &result.message);
    return result;
}

CNrBenchCore::SResult CNrBenchCore::RunCleanMixRxReport(const std::string& text)
{
    SResult result;
    QJsonObject model = ParseModel(text);
    if (ModemGeneration() == kGeneration)
        m_responseBuilder.CleanMixRxReportV7(model);
    result.model = ToCompactModelText(model);
    return result;
}

void CNrBenchCore::RssiTest(const QJsonObject& request, SResult* result)
{
    CRouteType routeType;
    const ERfTestCmd_StartRssiV7_ReqParam r = CMultiRatCmdBuilderV7().GetRssiTestCmdV7(request, V7Op::kRatNr, &routeType);
    // The command's record type is the LTE answer; an NR request is answered in the NR layout of
    // the same size (five slots).
    static_assert(sizeof(QUIL_NrRssiResult) == sizeof(MMRfTestResultRssiV7), "one answer buffer");
    QUIL_NrRssiResult answer;
    std::memset(&answer, 0, sizeof answer);
    QString message;
    result->code = V7Op::Run(
        V7Op::kRssiV7,
        [&] { return QuilCore_MMRF_StartRssiV7(Ctx(), kTimeout, &r, reinterpret_cast<MMRfTestResultRssiV7*>(&answer)); },
        &message);
    QJsonObject model = request;
    m_responseBuilder.UpdateRssiResultV7(model, answer, result->code == 0);
    result->model = ToCompactModelText(model);
    if (result->code != 0)
        result->message = message;
}

CNrBenchCore::SResult CNrBenchCore::RunRssiGainCalculator(const std::string& text)
{
    SResult result;
    result.code = EQuilAppStatusCode_General_NotExecuted;
    QJsonObject model = ParseModel(text);
    if (ModemGeneration() == kGeneration) {
        const ERfTestCmd_GetRxGainInfoV7_ReqParam r = CMultiRatCmdBuilderV7().GetRssiSeqSrhCmdV7(model, V7Op::kRatNr);
        MMRfTestResultRxGainInfoV7 answer;
        std::memset(&answer, 0, sizeof answer);
        std::lock_guard<std::mutex> calls(m_callMutex);
        result.code = V7Op::Run(
            V7Op::kGainSearchV7, [&] { return QuilCore_MMRF_GetRxGainInfoV7(Ctx(), kTimeout, &r, &answer); },
            &result.message);
        m_responseBuilder.UpdateRssiGainCalculatorResultV7(model, answer, result.code == 0);
    }
    result.model = ToCompactModelText(model);
    return result;
}

namespace {

struct SRxRouteSelection {
    bool type2 = false;
    std::uint16_t route = 0;
};

SRxRouteSelection RxRouteOf(const QJsonObject& page, const char* operation)
{
    const QString routeType =
        GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.routeType")).toString();
    bool ok = false;
    const ushort route =
        GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.route")).toString().toUShort(&ok);
    SRxRouteSelection s;
    s.type2 = routeType.contains(QLatin1Char('2'));
    s.route = ok ? route : 0;
    qCDebug(lcNrBenchCore).noquote() << operation << ": routeType " << routeType << " rxRoute-" << s.route;
    return s;
}

CMultiRatPathLossV7* PathLossItem(CNrCore* core)
{
    CCoreItemSlot* slot = core->GetItemSlot(QStringLiteral("CMultiRatPathLossV7"));
    return slot != nullptr ? dynamic_cast<CMultiRatPathLossV7*>(slot->GetObject()) : nullptr;
}

struct SAptSelection {
    int route = 0;
    int region = 0;
    bool held = false;  // within the item's routes and regions
};

SAptSelection AptOf(const QJsonObject& page, const char* operation)
{
    SAptSelection s;
    bool ok = false;
    const ushort route =
        GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.txRoute")).toString().toUShort(&ok);
    s.route = ok ? route : 0;
    const ushort region = GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config.group1.memberValue.aggBwRegion"))
                              .toString()
                              .mid(2)
                              .toUShort(&ok);
    s.region = ok ? region : 0;
    s.held = s.route < CMultiRatAptProfileV7::kRoutes && s.region < CMultiRatAptProfileV7::kBandwidths;
    qCDebug(lcNrBenchCore).noquote() << operation << ": route " << s.route << " bwIdx-" << s.region;
    if (!s.held)
        qCWarning(lcNrBenchCore).noquote() << operation << ": route" << s.route << "region" << s.region
                                           << "is not held by the APT item";
    return s;
}

CMultiRatAptProfileV7* AptItem(CNrCore* core)
{
    CCoreItemSlot* slot = core->GetItemSlot(QStringLiteral("CMultiRatAptProfileV7"));
    return slot != nullptr ? dynamic_cast<CMultiRatAptProfileV7*>(slot->GetObject()) : nullptr;
}

}  // namespace

std::string CNrBenchCore::GetAptCalibrationData(const std::string& pageJson)
{
    QJsonObject page = ParseModel(pageJson);
    if (ModemGeneration() != kGeneration)
        return std::string();
    const SAptSelection s = AptOf(page, "GetAptCalibrationData");
    CMultiRatAptProfileV7* item = AptItem(this);
    if (item == nullptr)
        return std::string();
    // A selection the item does not hold shows an empty record.
    return AptProfileDataModelV7(std::move(page), s.held ? item->GetRecord(s.route, s.region) : SAptProfileRecord{});
}

void CNrBenchCore::SetAptCalibrationData(const std::string& pageJson)
{
    QJsonObject page = ParseModel(pageJson);
    if (ModemGeneration() != kGeneration)
        return;
    const SAptSelection s = AptOf(page, "SetAptCalibrationData");
    CMultiRatAptProfileV7* item = AptItem(this);
    if (item == nullptr || !s.held)
        return;
    item->SetRecord(s.route, s.region, BuildAptProfileRecordV7(item->GetRecord(s.route, s.region), std::move(page)));
}

std::string CNrBenchCore::GetPathLossCalibrationData(const std::string& pageJson)
{
    const QJsonObject page = ParseModel(pageJson);
    if (ModemGeneration() != kGeneration)
        return std::string();
    const SRxRouteSelection r = RxRouteOf(page, "GetPathLossCalibrationData");
    CMultiRatPathLossV7* item = PathLossItem(this);
    if (item == nullptr)
        return std::string();
    if (r.type2)
        return rx_pathloss_v7::Type2Model(page, item->GetType2Record(r.route));
    const bool hpm = rx_pathloss_v7::ReadSelection(page).hpm;
    return rx_pathloss_v7::Type1Model(page, item->GetType1Record(r.route),
                                          CNrBenchCapability().GetSupportRxGainInfoV7(hpm ? 0 : 1));
}

void CNrBenchCore::SetPathLossCalibrationData(const std::string& pageJson)
{
    const QJsonObject page = ParseModel(pageJson);
    if (ModemGeneration() != kGeneration)
        return;
    const SRxRouteSelection r = RxRouteOf(page, "SetPathLossCalibrationData");
    CMultiRatPathLossV7* item = PathLossItem(this);
    if (item == nullptr)
        return;
    // A type-2 record is 72 KB: it lives on the heap, not on a pool thread's stack.
    bool stored = false;
    if (r.type2) {
        auto record = std::make_unique<SPathLossType2Record>(item->GetType2Record(r.route));
        *record = rx_pathloss_v7::MergeType2(page, *record);
        stored = item->SetType2Record(r.route, *record);
    } else {
        stored = item->SetType1Record(r.route, rx_pathloss_v7::MergeType1(page, item->GetType1Record(r.route)));
    }
    if (!stored)
        qCWarning(lcNrBenchCore).noquote() << "SetPathLossCalibrationData: route" << r.route
                                           << "is not held by the item; nothing stored";
}

void CNrBenchCore::SingleToneTxTest(const QJsonObject& request, SResult* result)
{
    const ERfTestCmd_StartSingleToneTxV7_ReqParam r = CMultiRatCmdBuilderV7().GetSingToneTxTestCmdV7(request, V7Op::kRatNr);
    result->code = V7Op::Run(
        V7Op::kSingleToneTxV7, [&] { return QuilCore_MMRF_StartSingleToneTxV7(Ctx(), kTimeout, &r); }, &result->message);
}
