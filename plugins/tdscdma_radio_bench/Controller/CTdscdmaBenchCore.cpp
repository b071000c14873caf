#include "Controller/CTdscdmaBenchCore.h"

#include <QJsonDocument>

#include "Controller/CTdscdmaTestItems.h"
#include "Controller/TdscdmaLogging.h"
#include "capability/CGsmCapability.h"
#include "capability/CMmrfCapability.h"
#include "capability/CTdscdmaCapability.h"
#include "common/CalItemNames.h"
#include "cores/CCoreItemSlot.h"
#include "framework/model/JsonModelPath.h"
#include "items/tdscdma/CTdscdmaAfc.h"
#include "items/tdscdma/CTdscdmaPathLossV3.h"
#include "items/tdscdma/CTdscdmaTadc.h"
#include "items/tdscdma/CTdscdmaTpcV3.h"
#include "items/tdscdma/CTdscdmaUbin.h"

// The page models are a resource of the static library: the core takes them in (at global
// scope, as Qt's resource initialiser is declared there).
static void InitTdscdmaRadioBenchModels()
{
    Q_INIT_RESOURCE(TdscdmaRadioBench);
}

namespace {

QJsonObject TdsCoreParse(const std::string& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request)).object();
}

namespace tds_core {

constexpr const char kNoModel[] = "{}";

const QString kBandPath = QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.value");
const QString kUarfcnPath = QStringLiteral("cmdIf.request.group1.memberProperty.uarfcn.trait.valuePair");
const QString kCalBandPath = QStringLiteral("calDataIf.config.group1.memberProperty.band.trait.value");

}  // namespace tds_core

// The request's UARFCN, low 16 bits.
std::uint16_t TdsCoreUarfcn(const QJsonObject& request)
{
    return static_cast<std::uint16_t>(
        CTdscdmaCoreCmdBuilder::Integer(request, QStringLiteral("cmdIf.request.group1.memberValue.uarfcn")));
}

template <typename Item>
Item* TdsCoreItemOf(CTdscdmaCore* core, const char* slotClass)
{
    CCoreItemSlot* slot = core->GetItemSlot(QLatin1String(slotClass));
    return slot != nullptr ? dynamic_cast<Item*>(slot->GetObject()) : nullptr;
}

bool TdsCoreIsNvramVersionTwo()
{
    return CTdscdmaCapability().GetNvramVerNum() == CTdscdmaCapability::kNvramVersionTwo;
}

}  // namespace

const std::vector<CTdscdmaBenchCore::SPageRow>& CTdscdmaBenchCore::PageTable()
{
    using C = CTdscdmaBenchCore;
    static const std::vector<SPageRow> rows = {
        {{kAfcPage, &C::AfcTest}, "AFC Control", {}, {"TdscdmaAfc", nullptr}, &C::FitAfcModel},
        {{kContTxPage, &C::ContTxTest}, "Continuous TX", {}, {"TdscdmaContTx", nullptr}, &C::FitTxTestModel},
        {{kTpcPage, nullptr}, "Tpc", {}, {"TdscdmaTpc", "TdscdmaTpcV3"}, &C::FitTpcModel},
        {{kPathlossPage, nullptr}, "Rx Pathloss", {}, {"TdscdmaPathloss", "TdscdmaPathlossV3"}, &C::FitPathlossModel},
        {{kTadcPage, &C::TadcTest}, "Temperature ADC", {}, {"TdscdmaTadc", nullptr}, &C::FitTadcModel},
        {{kContRxPage, &C::ContRxTest}, "Continuous RX", {}, {"TdscdmaContRx", nullptr}, &C::FitTxTestModel},
        {{kDpchTxPage, &C::DpchTxTest}, "Dpch TX", {}, {"TdscdmaDpchTx", nullptr}, &C::FitDpchTxModel},
        {{kRssiPage, &C::RssiTest}, "Rssi", {}, {"TdscdmaRssi", nullptr}, &C::FitRssiModel},
        {{kBBRegPage, nullptr}, "Baseband Register", {}, {"TdscdmaBBReg", nullptr}, nullptr},
    };
    return rows;
}

const CTdscdmaBenchCore::SPageRow* CTdscdmaBenchCore::FindPage(const QString& pageName)
{
    return Pages::Find(PageTable(), pageName);
}

QString CTdscdmaBenchCore::GetCalItemName(int index)
{
    if (index < 0 || index >= kTdscdmaCalItemListSize)
        return QString();
    return TdscdmaCalItemList[index].m_itemName;
}

CTdscdmaBenchCore::CTdscdmaBenchCore()
{
    InitTdscdmaRadioBenchModels();
    RegisterFrameworkMetaTypes();
    // The band table is read by the updater, after the resource is in.
    m_capUpdater = CTdscdmaDataModelCapUpdater();
}

CTdscdmaBenchCore::~CTdscdmaBenchCore()
{
    WaitForJobs();
}

bool CTdscdmaBenchCore::IsNeedDb()
{
    const CMmrfCapability mmrf;
    return !(mmrf.IsMmrfAfcSupported() && mmrf.IsMultiRatTadcSupported() &&
             CTdscdmaCapability().IsRxPathLossV2Supported() && TdsCoreIsNvramVersionTwo());
}

QStringList CTdscdmaBenchCore::GetAllSupportPage()
{
    QStringList pages{QStringLiteral("CTdscdmaAfcDockWidget")};
    if (!CMmrfCapability().IsMultiRatTadcSupported())
        pages << QStringLiteral("CTdscdmaTadcDockWidget");
    pages << QStringLiteral("CTdscdmaRssiDockWidget") << QStringLiteral("CTdscdmaPathlossDockWidget")
          << QStringLiteral("CTdscdmaContRxDockWidget") << QStringLiteral("CTdscdmaContTxDockWidget")
          << QStringLiteral("CTdscdmaDpchTxDockWidget") << QStringLiteral("CTdscdmaBBRegDockWidget");
    pages << (TdsCoreIsNvramVersionTwo() ? QStringLiteral("CTdscdmaTpcDockWidgetV3")
                                         : QStringLiteral("CTdscdmaTpcDockWidget"));
    return pages;
}

std::vector<std::pair<QString, QString>> CTdscdmaBenchCore::PageClassNames()
{
    // Beside the list above: each class it can list, with the name its page uses.
    static const char* const kClasses[][2] = {
        {"CTdscdmaAfcDockWidget", "AFC Control"},
        {"CTdscdmaBBRegDockWidget", "Baseband Register"},
        {"CTdscdmaDpchTxDockWidget", "Dpch TX"},
        {"CTdscdmaRssiDockWidget", "Rssi"},
        {"CTdscdmaContRxDockWidget", "Continuous RX"},
        {"CTdscdmaPathlossDockWidget", "Rx Pathloss"},
        {"CTdscdmaTadcDockWidget", "Temperature ADC"},
        {"CTdscdmaContTxDockWidget", "Continuous TX"},
        {"CTdscdmaTpcDockWidget", "Tpc"},
        {"CTdscdmaTpcDockWidgetV3", "Tpc"}
    };
    std::vector<std::pair<QString, QString>> names;
    for (const auto& entry : kClasses)
        names.emplace_back(QLatin1String(entry[0]), QLatin1String(entry[1]));
    return names;
}

QStringList CTdscdmaBenchCore::PageNames()
{
    return Pages::PageNames(PageTable());
}

QStringList CTdscdmaBenchCore::TestNames()
{
    return Pages::TestNames(PageTable());
}

std::string CTdscdmaBenchCore::GetDataModel(QString pageName)
{
    qCDebug(lcTdscdmaBenchCore).noquote() << "[CTdscdmaCore] GetDataModel() ---" << pageName;
    const SPageRow* row = FindPage(pageName);
    if (row == nullptr)
        return std::string(tds_core::kNoModel);
    bool later = false;
    if (row->index == kTpcPage)
        later = TdsCoreIsNvramVersionTwo();
    else if (row->index == kPathlossPage)
        later = CTdscdmaCapability().IsRxPathLossV3Supported();
    QJsonObject model = ReadPageModel(QLatin1String(row->resource[later ? kModelLater : kModel]));
    if (model.isEmpty())
        SetLastMessage(QStringLiteral("CTdscdmaCore::GetDataModel: cannon get the data Model->") + pageName);
    if (row->fitting != nullptr && !model.isEmpty()) {
        // The fitting may ask the target; no test sends in between.
        std::lock_guard<std::mutex> calls(m_callMutex);
        (this->*row->fitting)(model);
    }
    const std::string text = ToCompactModelText(model);
    qCDebug(lcTdscdmaBenchCore).noquote() << "[CTdscdmaCore] GetDataModel() Done---" << QString::fromStdString(text);
    return text;
}

void CTdscdmaBenchCore::FitTxTestModel(QJsonObject& model)
{
    m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{tds_core::kBandPath, true}},
                                           {SFreqPathDir{tds_core::kUarfcnPath, true}}, false);
}

void CTdscdmaBenchCore::FitAfcModel(QJsonObject& model)
{
    FitTxTestModel(model);
    // A handset that keeps its AFC data in the multi-RAT record keeps the slope as that record's
    // 32-bit inverse word, whose word 0 is no slope at all: the box ends at the quotients of its
    // extreme words, not at the TD-SCDMA record's maximum that its word 0 stands for.
    if (CMmrfCapability().IsMmrfAfcSupported())
        ModifyJsonValueByPath(model, QStringLiteral("cmdIf.response.group1.memberProperty.slope.trait.value.field"),
                              QJsonObject{{QStringLiteral("word"), QStringLiteral("int32")},
                                          {QStringLiteral("inverse"), 4096}});
}

void CTdscdmaBenchCore::FitDpchTxModel(QJsonObject& model)
{
    FitTxTestModel(model);
    m_capUpdater.UpdateDpchTxDefaultSupport(model);
}

void CTdscdmaBenchCore::FitRssiModel(QJsonObject& model)
{
    m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{tds_core::kBandPath, false}},
                                           {SFreqPathDir{tds_core::kUarfcnPath, false}}, false);
    m_capUpdater.UpdateRssiModeList(model);
}

void CTdscdmaBenchCore::FitTpcModel(QJsonObject& model)
{
    const QString uarfcn = TdsCoreIsNvramVersionTwo()
                               ? QStringLiteral("calDataIf.data.group7.memberProperty.uarfcn.trait.valuePair")
                               : QStringLiteral("calDataIf.data.group6.memberProperty.uarfcn.trait.valuePair");
    m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{tds_core::kCalBandPath, true}},
                                           {SFreqPathDir{uarfcn, true}}, true);
    if (TdsCoreIsNvramVersionTwo())
        m_capUpdater.UpdateTpcV3DefaultSupport(model);
    else
        m_capUpdater.UpdateTpcDefaultSupport(TdsCoreItemOf<CTdscdmaTpc>(this, "CTdscdmaTpc"), model);
}

void CTdscdmaBenchCore::FitTadcModel(QJsonObject& model)
{
    int channel = -1;
    if (CTdscdmaTestItems::GetTadcChannelIndex(&channel) != EQuilAppStatusCode_Success)
        channel = -1;
    m_capUpdater.UpdateTadcChannelCaption(model, channel);
}

void CTdscdmaBenchCore::FitPathlossModel(QJsonObject& model)
{
    m_capUpdater.UpdateBandFreqInDataModel(
        model, {SBandPathDir{tds_core::kCalBandPath, false}},
        {SFreqPathDir{QStringLiteral("calDataIf.data.group1.memberProperty.uarfcn.trait.valuePair"), false}}, true);
    if (!CTdscdmaCapability().IsRxPathLossV3Supported())
        m_capUpdater.UpdatePathlossDefaultEnableStatus(model);
    m_capUpdater.UpdatePathlossKeptFields(model);
}

void CTdscdmaBenchCore::TestStart(QString pageName, std::string request, TestDone done)
{
    qCDebug(lcTdscdmaBenchCore).noquote() << "CTdscdmaCore::Start--> " << pageName << QString::fromStdString(request);
    QueueTest(std::move(pageName), std::move(request), std::move(done));
}

void CTdscdmaBenchCore::TestStop(StopDone done)
{
    TestStop(QString(), std::string(), std::move(done));
}

void CTdscdmaBenchCore::TestStop(QString pageName, std::string request, StopDone done)
{
    SetLastMessage(QString());
    Queue([this, pageName = std::move(pageName), request = std::move(request), done = std::move(done)] {
        const SResult r = RunStop(pageName, request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        if (done)
            done(result);
        emit Signal_TestStopDone(result);
    });
}

void CTdscdmaBenchCore::SetUbinStart(bool init, StopDone done)
{
    Queue([this, init, done = std::move(done)] {
        const SResult r = RunSetUbin(init);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        if (done)
            done(result);
        emit Signal_SetUbinDone(result);
    });
}

void CTdscdmaBenchCore::RegReadStart(std::string request, TestDone done)
{
    SetLastMessage(QString());
    Queue([this, request = std::move(request), done = std::move(done)] {
        const SResult r = RunRegRead(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        if (done)
            done(result, r.model);
        emit Signal_RegReadDone(result, r.model);
    });
}

void CTdscdmaBenchCore::RegWriteStart(std::string request, TestDone done)
{
    SetLastMessage(QString());
    Queue([this, request = std::move(request), done = std::move(done)] {
        const SResult r = RunRegWrite(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        if (done)
            done(result, r.model);
        emit Signal_RegWriteDone(result, r.model);
    });
}

namespace {

// The TD-SCDMA commands answer only whether the handset took them: a failure without a text of
// its own names what was refused.
void TdsCoreNameFailure(CTdscdmaBenchCore::SResult* result, const QString& what)
{
    if (result->code != EQuilAppStatusCode_Success && result->message.isEmpty())
        result->message = what + QStringLiteral(": the handset refused the command (code %1).").arg(result->code);
}

}  // namespace

CTdscdmaBenchCore::SResult CTdscdmaBenchCore::RunTest(const QString& pageName, const std::string& request)
{
    qCDebug(lcTdscdmaBenchCore).noquote() << "CTdscdmaCore::Start--> " << pageName;
    SResult result;
    result.code = EQuilAppStatusCode_General_NotExecuted;
    const SPageRow* row = FindPage(pageName);
    if (row == nullptr) {
        // Nothing reaches the target for a page the plug-in does not have.
        result.message = UnknownPageMessage(pageName);
        result.model = std::string(tds_core::kNoModel);
        SetLastMessage(result.message);
        return result;
    }
    const QJsonObject model = TdsCoreParse(request);
    if (row->operation != nullptr) {
        std::lock_guard<std::mutex> calls(m_callMutex);
        (this->*row->operation)(model, &result);
    }
    TdsCoreNameFailure(&result, pageName);
    qCDebug(lcTdscdmaBenchCore).noquote() << "CTdscdmaCore::TestInternal Done--> " << pageName;
    SetLastMessage(result.message);
    return result;
}

CTdscdmaBenchCore::SResult CTdscdmaBenchCore::RunStop(const QString& pageName, const std::string& request)
{
    qCDebug(lcTdscdmaBenchCore).noquote() << "CTdscdmaCore::TestStop--> " << pageName;
    SResult result;
    const SPageRow* row = FindPage(pageName);
    const int index = row != nullptr ? row->index : -1;
    std::lock_guard<std::mutex> calls(m_callMutex);
    if (index == kContTxPage)
        result.code = CTdscdmaTestItems::TxOff(TdsCoreUarfcn(TdsCoreParse(request)));
    else if (index == kContRxPage)
        result.code = CTdscdmaTestItems::RxOff(TdsCoreUarfcn(TdsCoreParse(request)));
    else
        result.code = CTdscdmaTestItems::StopTest();
    TdsCoreNameFailure(&result, pageName.isEmpty() ? QStringLiteral("Stop") : QStringLiteral("Stop ") + pageName);
    return result;
}

CTdscdmaBenchCore::SResult CTdscdmaBenchCore::RunSetUbin(bool init)
{
    SResult result;
    std::lock_guard<std::mutex> calls(m_callMutex);
    if (CTdscdmaCapability().IsUbinModeSupported()) {
        CTdscdmaUbin ubin;
        if (init && !ubin.Init())
            result.code = EQuilAppStatusCode_Target_UbinInitFailed;
        else if (!init && !ubin.Deinit())
            result.code = EQuilAppStatusCode_Target_UbinDeinitFailed;
    }
    if (init && result.code == EQuilAppStatusCode_Success) {
        result.code = CTdscdmaTestItems::ResetTl1();
        if (result.code != EQuilAppStatusCode_Success)
            result.message = QStringLiteral("TDSCDMA reset command failed.");
    }
    return result;
}

CTdscdmaBenchCore::SResult CTdscdmaBenchCore::RunRegRead(const std::string& request)
{
    SResult result;
    const QJsonObject model = TdsCoreParse(request);
    const std::uint16_t address = m_cmdBuilder.GetBBRegReadCmd(model);
    std::uint32_t value = 0;
    {
        std::lock_guard<std::mutex> calls(m_callMutex);
        result.code = CTdscdmaTestItems::ReadRegister(address, &value);
    }
    if (result.code == EQuilAppStatusCode_Success)
        result.model = m_responseBuilder.GetBBRegDataModel(model, static_cast<std::uint16_t>(value & 0xFFFFu));
    TdsCoreNameFailure(&result, QStringLiteral("Read the baseband register"));
    return result;
}

CTdscdmaBenchCore::SResult CTdscdmaBenchCore::RunRegWrite(const std::string& request)
{
    SResult result;
    const STdscdmaBBRegWriteCmd cmd = m_cmdBuilder.GetBBRegWriteCmd(TdsCoreParse(request));
    qCInfo(lcTdscdmaBenchCore).noquote()
        << QStringLiteral("Baseband register write: address 0x%1, value 0x%2")
               .arg(cmd.address, 4, 16, QLatin1Char('0'))
               .arg(cmd.value, 4, 16, QLatin1Char('0'));
    {
        std::lock_guard<std::mutex> calls(m_callMutex);
        result.code = CTdscdmaTestItems::WriteRegister(cmd);
    }
    if (result.code == EQuilAppStatusCode_Success)
        result.model = request;
    TdsCoreNameFailure(&result, QStringLiteral("Write the baseband register"));
    return result;
}

void CTdscdmaBenchCore::AfcTest(const QJsonObject& request, SResult* result)
{
    result->code = CTdscdmaTestItems::StartAfcControl(m_cmdBuilder.GetAfcTestCmd(request));
}

void CTdscdmaBenchCore::ContTxTest(const QJsonObject& request, SResult* result)
{
    result->code = CTdscdmaTestItems::TxOn(TdsCoreUarfcn(request));
}

void CTdscdmaBenchCore::ContRxTest(const QJsonObject& request, SResult* result)
{
    result->code = CTdscdmaTestItems::RxOn(TdsCoreUarfcn(request));
}

void CTdscdmaBenchCore::DpchTxTest(const QJsonObject& request, SResult* result)
{
    result->code = CTdscdmaTestItems::StartDpchTx(m_cmdBuilder.GetDpchTxCmd(request));
}

void CTdscdmaBenchCore::TadcTest(const QJsonObject& request, SResult* result)
{
    const int count = CTdscdmaCoreCmdBuilder::Integer(request, QStringLiteral("cmdIf.request.group1.memberValue.count"));
    int average = 0;
    int code = EQuilAppStatusCode_Target_L1StatusFailed;
    if (count < 1 || count > 65535) {
        // Wrong input: nothing is sent.
        result->message = QStringLiteral("The count must lie in 1 to 65535.");
    } else if (!CTdscdmaCapability().IsOptionBit3Set()) {
        code = CTdscdmaTestItems::MeasureRfTemperature(static_cast<std::uint16_t>(count), &average);
    } else if (CGsmCapability().IsTadcSupported()) {
        code = CTdscdmaTestItems::MeasureAdcByChannel(static_cast<std::uint16_t>(count), &average, &result->message);
    } else if (CGsmCapability().IsTadcExSupported()) {
        code = CTdscdmaTestItems::MeasureAdc(&average, &result->message);
    } else {
        // Neither ADC command: the measurement fails without a device call.
        result->message = QStringLiteral("The target has no temperature ADC command.");
    }
    if (code == EQuilAppStatusCode_Success) {
        result->code = code;
        result->model = m_responseBuilder.GetTadcMeasureDataModel(request, QString::number(average));
    } else {
        result->code = EQuilAppStatusCode_Target_L1StatusFailed;
        result->model = m_responseBuilder.GetTadcMeasureDataModel(request, QStringLiteral("Error"));
    }
}

void CTdscdmaBenchCore::RssiTest(const QJsonObject& request, SResult* result)
{
    const STdscdmaRssiCmd cmd = m_cmdBuilder.GetRssiCmd(request);
    const bool extended = CTdscdmaCapability().IsAgcExSupported();
    STdscdmaRssiResult measured{};
    result->code = extended ? CTdscdmaTestItems::MeasureAgcEx(cmd, &measured)
                            : CTdscdmaTestItems::MeasureAgc(cmd, &measured);
    if (result->code == EQuilAppStatusCode_Success)
        result->model = m_responseBuilder.GetRssiDataModel(request, extended, measured);
}

std::string CTdscdmaBenchCore::GetAfcCalibrationData(const std::string& pageJson)
{
    CTdscdmaAfc* item = TdsCoreItemOf<CTdscdmaAfc>(this, "CTdscdmaAfc");
    if (item == nullptr)
        return pageJson;
    return m_responseBuilder.GetAfcDataModel(TdsCoreParse(pageJson), item->GetAfcWord(),
                                             static_cast<std::uint32_t>(item->GetCapId()));
}

void CTdscdmaBenchCore::SetAfcCalibrationData(const std::string& pageJson)
{
    CTdscdmaAfc* item = TdsCoreItemOf<CTdscdmaAfc>(this, "CTdscdmaAfc");
    if (item == nullptr)
        return;
    const STdscdmaAfcCalData data = m_cmdBuilder.GetAfcCalDataCmd(TdsCoreParse(pageJson));
    item->SetAfcData(std::uint32_t(data.initAfcDac) | (std::uint32_t(data.slopeWord) << 16), data.capId);
}

std::string CTdscdmaBenchCore::GetTadcCalibrationData(const std::string& pageJson)
{
    CTdscdmaTadc* item = TdsCoreItemOf<CTdscdmaTadc>(this, "CTdscdmaTadc");
    if (item == nullptr)
        return pageJson;
    std::array<std::uint16_t, 8> adc{};
    for (std::size_t i = 0; i < adc.size(); ++i)
        adc[i] = item->GetValues().adc[i];
    return m_responseBuilder.GetTadcDataModel(TdsCoreParse(pageJson), adc);
}

void CTdscdmaBenchCore::SetTadcCalibrationData(const std::string& pageJson)
{
    CTdscdmaTadc* item = TdsCoreItemOf<CTdscdmaTadc>(this, "CTdscdmaTadc");
    if (item == nullptr)
        return;
    const std::array<std::uint16_t, 8> adc = m_cmdBuilder.GetTadcCalDataCmd(TdsCoreParse(pageJson));
    QUIL_TdsTadcData values{};
    for (std::size_t i = 0; i < adc.size(); ++i)
        values.adc[i] = adc[i];
    item->SetValues(values);
}

namespace {

// The path-loss item of the target's generation and whether it is the 8-level one.
CTdscdmaPathLoss* TdsCorePathlossItem(CTdscdmaCore* core, bool* eightLevel)
{
    const CTdscdmaCapability capability;
    const bool l1 = capability.IsRxPathLossV2Supported();
    *eightLevel = l1 && capability.IsRxPathLossV3Supported();
    const char* slot = *eightLevel ? "CTdscdmaPathLossV3" : (l1 ? "CTdscdmaPathLossV2" : "CTdscdmaPathLoss");
    return TdsCoreItemOf<CTdscdmaPathLoss>(core, slot);
}

// The model's calibration band, -1 when its text names none of the five: such a request never
// reaches an item (it would otherwise land on band 0's data).
int TdsCoreBandOf(const QJsonObject& model)
{
    const QString band =
        GetJsonValueByPathConst(model, QStringLiteral("calDataIf.config.group1.memberValue.band")).toString();
    const int index = CTdscdmaCoreCmdBuilder::GetBandIndex(band);
    if (band != CTdscdmaDataModelCapUpdater::GetBandName(index)) {
        qCWarning(lcTdscdmaBenchCore).noquote() << "The band" << band << "is no TD-SCDMA calibration band.";
        return -1;
    }
    return index;
}

}  // namespace

std::string CTdscdmaBenchCore::GetPathlossCalibrationData(const std::string& pageJson)
{
    QJsonObject model = TdsCoreParse(pageJson);
    bool eightLevel = false;
    CTdscdmaPathLoss* item = TdsCorePathlossItem(this, &eightLevel);
    if (item == nullptr)
        return pageJson;
    const int band = TdsCoreBandOf(model);
    if (band < 0)
        return pageJson;
    if (eightLevel)
        return m_responseBuilder.UpdatePathlossDataModelV3(model, static_cast<CTdscdmaPathLossV3*>(item)->GetRecordV3(band));
    return m_responseBuilder.UpdatePathlossDataModel(model, item->GetRecord(band));
}

void CTdscdmaBenchCore::SetPathlossCalibrationData(const std::string& pageJson)
{
    const QJsonObject model = TdsCoreParse(pageJson);
    bool eightLevel = false;
    CTdscdmaPathLoss* item = TdsCorePathlossItem(this, &eightLevel);
    if (item == nullptr)
        return;
    const int band = TdsCoreBandOf(model);
    if (band < 0)
        return;
    if (eightLevel) {
        auto* v3 = static_cast<CTdscdmaPathLossV3*>(item);
        v3->SetRecordV3(band, m_cmdBuilder.GetPathlossCalDataCmdV3(model, v3->GetRecordV3(band)));
    } else {
        item->SetRecord(band, m_cmdBuilder.GetPathlossCalDataCmd(model, item->GetRecord(band)));
    }
}

namespace {

// The TPC item of the target's NVRAM version and whether it is the V3 one.
CTdscdmaTpc* TdsCoreTpcItem(CTdscdmaCore* core, bool* v3)
{
    *v3 = TdsCoreIsNvramVersionTwo();
    return TdsCoreItemOf<CTdscdmaTpc>(core, *v3 ? "CTdscdmaTpcV3" : "CTdscdmaTpc");
}

STdscdmaUITpcDataByBand TdsCoreTpcOf(const CTdscdmaTpc& item, int band)
{
    return STdscdmaUITpcDataByBand{item.GetTxDac(band), item.GetTxClpc(band)};
}

}  // namespace

std::string CTdscdmaBenchCore::GetTpcCalibrationData(const std::string& pageJson)
{
    const QJsonObject model = TdsCoreParse(pageJson);
    bool v3 = false;
    CTdscdmaTpc* item = TdsCoreTpcItem(this, &v3);
    const int band = item != nullptr ? TdsCoreBandOf(model) : -1;
    if (band < 0)
        return pageJson;
    qCDebug(lcTdscdmaBenchCore).noquote() << "GetTpcCalibrationData: band "
                                          << CTdscdmaDataModelCapUpdater::GetBandName(band) << band;
    std::string text;
    if (v3) {
        qCDebug(lcTdscdmaBenchCore).noquote() << "m_tdscdmaCapObj.GetNvramVerNum() == FTA_JQD_TL1_NVRAM_VERSION_TWO";
        const auto* tpcV3 = static_cast<const CTdscdmaTpcV3*>(item);
        text = m_responseBuilder.GetTpcDataModelV3(
            model, STdscdmaUITpcDataByBandV3{TdsCoreTpcOf(*item, band), tpcV3->GetWantedPowerOffset(band),
                                             tpcV3->GetPaMiddlePowerOffset(band)});
    } else {
        text = m_responseBuilder.GetTpcDataModel(model, TdsCoreTpcOf(*item, band));
    }
    qCDebug(lcTdscdmaBenchCore).noquote() << "GetTpcCalibrationData: done";
    return text;
}

void CTdscdmaBenchCore::SetTpcCalibrationData(const std::string& pageJson)
{
    const QJsonObject model = TdsCoreParse(pageJson);
    bool v3 = false;
    CTdscdmaTpc* item = TdsCoreTpcItem(this, &v3);
    const int band = item != nullptr ? TdsCoreBandOf(model) : -1;
    if (band < 0)
        return;
    qCDebug(lcTdscdmaBenchCore).noquote() << "SetTpcCalibrationData: band "
                                          << CTdscdmaDataModelCapUpdater::GetBandName(band);
    STdscdmaUITpcDataByBand record;
    if (v3) {
        auto* tpcV3 = static_cast<CTdscdmaTpcV3*>(item);
        const STdscdmaUITpcDataByBandV3 current{TdsCoreTpcOf(*item, band), tpcV3->GetWantedPowerOffset(band),
                                                tpcV3->GetPaMiddlePowerOffset(band)};
        const STdscdmaUITpcDataByBandV3 edited = m_cmdBuilder.GetTpcCalDataCmdV3(item, model, current);
        tpcV3->SetPowerOffsets(band, edited.wantedPowerOffset, edited.paMidPowerOffset);
        record = edited.data;
    } else {
        record = m_cmdBuilder.GetTpcCalDataCmd(item, model, TdsCoreTpcOf(*item, band));
    }
    item->SetTxDac(band, record.tpc);
    item->SetTxClpc(band, record.pd);
    qCDebug(lcTdscdmaBenchCore).noquote() << "SetTpcCalibrationData: setDone ";
}
