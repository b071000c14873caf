#include "Controller/CTestRadioBenchCore.h"

#include "common/CSupportQueryScope.h"

#include "common/ModemServiceType.h"
#include "common/TIniFile.h"
#include "framework/model/JsonModelPath.h"

#include <QFile>
#include <QJsonDocument>
#include <QThreadPool>
#include <QtConcurrentRun>

namespace {

const char kRxModel[] = R"json({"modelName":"Test RX","modelVersion":1,"cmdIf":{
 "request":{"group1":{"groupType":1,"groupName":"Config","memberList":["band","channel","power"],
  "memberProperty":{
   "band":{"caption":"Band","defaultEnableStatus":1,"defaultSupport":1,
    "trait":{"dataType":"list","defaultValue":"3","value":["1","3","7","20"]}},
   "channel":{"caption":"Channel","defaultEnableStatus":1,"defaultSupport":1,
    "trait":{"dataType":"range","defaultValue":"1575","value":{"min":0,"max":65535}}},
   "power":{"caption":"Cell power (dBm)","defaultEnableStatus":1,"defaultSupport":1,
    "trait":{"dataType":"pointRange","defaultValue":"-60","decimals":1,"value":{"min":-120,"max":0}}}}}},
 "response":{"group1":{"groupType":1,"groupName":"Result","memberList":["rssi"],
  "memberProperty":{
   "rssi":{"caption":"RSSI (dBm)","defaultEnableStatus":1,"defaultSupport":1,
    "trait":{"dataType":"label","defaultValue":"-","value":""}}}}}}})json";

const char kCalModel[] = R"json({"modelName":"Test Cal","modelVersion":1,"calDataIf":{
 "config":{"group1":{"groupType":1,"groupName":"Test item","memberList":["value"],
  "memberProperty":{
   "value":{"caption":"Item value","defaultEnableStatus":1,"defaultSupport":1,
    "trait":{"dataType":"range","defaultValue":"0","value":{"min":0,"max":100000}}}}}}}})json";

const char kValuePath[] = "calDataIf.config.group1.memberValue.value";
const char kValueDefaultPath[] = "calDataIf.config.group1.memberProperty.value.trait.defaultValue";
const char kRssiPath[] = "cmdIf.response.group1.memberProperty.rssi.trait.defaultValue";

QJsonObject Parse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

}  // namespace

const std::vector<CTestRadioBenchCore::SPageRow>& CTestRadioBenchCore::PageTable()
{
    static const std::vector<SPageRow> rows = {
        {{EModel::Rx, true}, kRxPageName, "CTestRxPage", nullptr, nullptr},
        {{EModel::Cal, false}, kCalPageName, "CTestCalPage", nullptr, nullptr},
        {{EModel::None, false}, "Test Silent", "CTestSilentPage", nullptr, nullptr},
        {{EModel::File, true}, "Test TX", "CTestTxPage", ":/TestTx.json", nullptr},
        {{EModel::File, true}, "Test Gain", "CTestGainPage", ":/TestGain.json", nullptr},
        // Pages the tests build on fixture forms.
        {{EModel::None, true}, "Polling RX", nullptr, nullptr, nullptr},
        {{EModel::None, true}, "Probe TX", nullptr, nullptr, nullptr},
    };
    return rows;
}

const CTestRadioBenchCore::SPageRow* CTestRadioBenchCore::FindPage(const QString& pageName)
{
    return Pages::Find(PageTable(), pageName);
}

QStringList CTestRadioBenchCore::DefaultPages()
{
    const QString fromEnvironment = qEnvironmentVariable("QUIL_TEST_BENCH_PAGES");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return {QString::fromUtf8("CTestRxPage"), QString::fromUtf8("CTestCalPage")};
}

CRadioBenchCore::SCalDataFamily CTestRadioBenchCore::ItemFamily()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QString::fromLatin1(kItemName);
    family.core = [] { return static_cast<IRfCoreCalDataOperation*>(GetInstance()); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{QString::fromLatin1(kItemName)}; };
    family.uploadItems = [](IRfCoreCalDataOperation*) {
        return QStringList{QString::fromLatin1(kItemName), QString::fromLatin1(kSecondItemName)};
    };
    family.setData = [](IRfCoreCalDataOperation* core, const std::string& json) {
        static_cast<CTestRadioBenchCore*>(core)->SetItemData(json);
    };
    family.getData = [](IRfCoreCalDataOperation* core, const std::string& json) {
        return static_cast<CTestRadioBenchCore*>(core)->GetItemData(json);
    };
    return family;
}

CTestRadioBenchCore::CTestRadioBenchCore() = default;

CTestRadioBenchCore::~CTestRadioBenchCore()
{
    WaitForTests();
}

void CTestRadioBenchCore::WaitForTests()
{
    QList<QFuture<void>> tests;
    {
        const std::lock_guard<std::mutex> lock(m_testsMutex);
        tests = m_tests.futures();
        m_tests.clearFutures();
    }
    for (QFuture<void>& test : tests)
        test.waitForFinished();
}

void CTestRadioBenchCore::Clear()
{
    HoldTests(false);
    WaitForTests();
    WaitForWorker();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pages.clear();
    m_hasPages = false;
    m_testCode = 0;
    m_testMessage.clear();
    m_itemFailure = 0;
    m_formatless = 0;
    m_tempCoeffFailure = 0;
    m_flashValue = 0;
    m_itemValue = 0;
    m_resetCount = 0;
    m_testStarts = 0;
    m_failedQuery = 0;
    CSupportQueryScope::Forget();
    SetStop(false);
}

void CTestRadioBenchCore::SetPages(const QStringList& pages)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pages = pages;
    m_hasPages = true;
}

QStringList CTestRadioBenchCore::GetAllSupportPage()
{
    if (m_failedQuery != 0)
        CSupportQueryScope::Check("QUIL_Test_QueryCapability_r", m_failedQuery);
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hasPages ? m_pages : DefaultPages();
}

std::string CTestRadioBenchCore::GetDataModel(QString pageName)
{
    const SPageRow* row = FindPage(pageName);
    if (row != nullptr && row->model == EModel::Rx)
        return ToCompactModelText(Parse(kRxModel));
    if (row != nullptr && row->model == EModel::Cal)
        return GetItemData(ToCompactModelText(Parse(kCalModel)));
    if (row != nullptr && row->model == EModel::File) {
        Q_INIT_RESOURCE(TestRadioBench);
        QFile model(QString::fromLatin1(row->resource));
        if (model.open(QIODevice::ReadOnly))
            return ToCompactModelText(QJsonDocument::fromJson(model.readAll()).object());
    }
    m_lastMessage = QString::fromUtf8("CTestRadioBenchCore::GetDataModel: cannot get the data model of ") + pageName;
    return "{}";
}

void CTestRadioBenchCore::SetTestResult(int code, const QString& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_testCode = code;
    m_testMessage = message;
}

void CTestRadioBenchCore::TestStart(QString pageName, std::string request, TestDone done)
{
    ++m_testStarts;
    // Controllers queue their requests from their own pool jobs, several at a time.
    const std::lock_guard<std::mutex> lock(m_testsMutex);
    m_tests.addFuture(QtConcurrent::run(QThreadPool::globalInstance(), [this, pageName, request, done] {
        SEachItemOperationResult result;
        result.m_itemName = pageName;
        const SPageRow* row = FindPage(pageName);
        if (row == nullptr || !row->test) {
            result.m_resultCode = EQuilAppStatusCode_General_NotExecuted;
            result.m_message = QString::fromUtf8("The test \"%1\" is not available in this build.").arg(pageName);
            if (done)
                done(result, "{}");
            emit Signal_TestDone(result, "{}");
            return;
        }
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_holdChanged.wait(lock, [this] { return !m_hold; });
            result.m_resultCode = m_testCode;
            result.m_message = m_testMessage;
        }
        QJsonObject model = Parse(request);
        // A level that tells the request's power back, so a test sees its own answer.
        const double power = GetJsonValueByPath(model, QString::fromUtf8("cmdIf.request.group1.memberValue.power"))
                                 .toString()
                                 .toDouble();
        ModifyJsonValueByPath(model, QString::fromLatin1(kRssiPath), QString::number(power - 0.5, 'f', 1));
        const std::string answer = ToCompactModelText(model);
        if (done)
            done(result, answer);
        emit Signal_TestDone(result, answer);
    }));
}

void CTestRadioBenchCore::HoldTests(bool hold)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hold = hold;
    }
    m_holdChanged.notify_all();
}

void CTestRadioBenchCore::EmitStrayTestDone()
{
    SEachItemOperationResult result;
    result.m_itemName = QString::fromUtf8("stray");
    emit Signal_TestDone(result, "{}");
}

void CTestRadioBenchCore::TestStop(StopDone done)
{
    const std::lock_guard<std::mutex> lock(m_testsMutex);
    m_tests.addFuture(QtConcurrent::run(QThreadPool::globalInstance(), [this, done] {
        SEachItemOperationResult result;
        result.m_itemName = QString::fromUtf8("stop");
        if (done)
            done(result);
        emit Signal_TestStopDone(result);
    }));
}

QStringList CTestRadioBenchCore::GetAllSupportItem()
{
    return {QString::fromLatin1(kItemName), QString::fromLatin1(kSecondItemName)};
}

QStringList CTestRadioBenchCore::GetSupportItemFromFile(TIniFile* file)
{
    if (file && file->SectionExists(kItemName))
        return {QString::fromLatin1(kItemName)};
    return {};
}

void CTestRadioBenchCore::TriggerResetAction()
{
    ++m_resetCount;
    SetStop(false);
}

SRatSupportStatus CTestRadioBenchCore::GetRatSupportStatus()
{
    int serviceType = 0;
    if (QueryActiveModemServiceType(&serviceType) != 0)
        return DecideRatSupport(ERatSupportStatus_Undetermined,
                                "We cannot get its support status: Failed to get the active modem.", kConnectionHint);
    if (serviceType == EModemServiceType_C2k)
        return DecideRatSupport(ERatSupportStatus_NotSupported, "It is C2K modem now.");
    return DecideRatSupport(ERatSupportStatus_Supported, "Support");
}

void CTestRadioBenchCore::SetFlashValue(int value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_flashValue = value;
}

int CTestRadioBenchCore::FlashValue()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_flashValue;
}

void CTestRadioBenchCore::SetItemValue(int value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_itemValue = value;
}

int CTestRadioBenchCore::ItemValue()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_itemValue;
}

void CTestRadioBenchCore::SetItemData(const std::string& pageJson)
{
    QJsonObject model = Parse(pageJson);
    const QJsonValue value = GetJsonValueByPath(model, QString::fromLatin1(kValuePath));
    if (IsValidJsonValue(value))
        SetItemValue(value.toString().toInt());
}

std::string CTestRadioBenchCore::GetItemData(const std::string& pageJson)
{
    QJsonObject model = Parse(pageJson);
    ModifyJsonValueByPath(model, QString::fromLatin1(kValueDefaultPath), QString::number(ItemValue()));
    return ToCompactModelText(model);
}

void CTestRadioBenchCore::SetFormatlessOperations(const QList<EOperation>& operations)
{
    unsigned bits = 0;
    for (const EOperation operation : operations)
        bits |= 1u << static_cast<unsigned>(operation);
    m_formatless = bits;
}

QString CTestRadioBenchCore::ItemRefusal(EOperation operation, const QString& name) const
{
    const bool isFormatless = (m_formatless.load() & (1u << static_cast<unsigned>(operation))) != 0;
    return name == QLatin1String(kItemName) && isFormatless ? NoDataFormatText(name) : QString();
}

int CTestRadioBenchCore::RunItem(EOperation operation, const QString& name)
{
    m_lastMessage.clear();
    if (!ItemRefusal(operation, name).isEmpty())
        return RecordNoDataFormat(name);
    if (name == QLatin1String(kSecondItemName))
        return EQuilAppStatusCode_Success;
    if (name != QLatin1String(kItemName))
        return RecordUnknownItem(name);
    if (const int failure = m_itemFailure.load()) {
        m_lastMessage = QString::fromUtf8("Test item failed.");
        return failure;
    }
    switch (operation) {
        case EOperation::Upload:
            SetItemValue(FlashValue());
            break;
        case EOperation::Download:
            SetFlashValue(ItemValue());
            break;
        case EOperation::Save:
            m_file->WriteInteger(kItemName, "Value", ItemValue());
            break;
        case EOperation::Load:
            if (!m_file->SectionExists(kItemName)) {
                m_lastMessage = QString::fromUtf8("The file has no [Test Item] section.");
                return EQuilAppStatusCode_File_SectionNonExist;
            }
            SetItemValue(m_file->ReadInteger(kItemName, "Value", 0));
            break;
    }
    return EQuilAppStatusCode_Success;
}

EQuilAppStatusCode CTestRadioBenchCore::GetTempCoeffBandSupportInfo(TIniFile* target, TIniFile* adcFiles[kAdcFileCount],
                                                                    SLteTepmSupportBand& out)
{
    out = SLteTepmSupportBand();
    const QStringList bands = QString::fromStdString(target->ReadString("Target", "Bands", ""))
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    out.txSupportBand = bands;
    for (int i = 0; i < kAdcFileCount; ++i) {
        if (!adcFiles[i]->SectionExists("ADC")) {
            m_lastMessage = QString::fromUtf8("ADC file %1 has no [ADC] section.").arg(i + 1);
            return EQuilAppStatusCode_File_SectionNonExist;
        }
    }
    out.rxSupportBand = bands;
    out.isDpdSupported = target->ReadBool("Target", "Dpd", false);
    if (out.isDpdSupported)
        out.dpdSupportBand = bands;
    return EQuilAppStatusCode_Success;
}

EQuilAppStatusCode CTestRadioBenchCore::GenerateTempCoeff(TIniFile* adcFiles[kAdcFileCount], TIniFile* output)
{
    if (const int failure = m_tempCoeffFailure.load()) {
        m_lastMessage = QString::fromUtf8("Not support in this modem generation:0");
        return static_cast<EQuilAppStatusCode>(failure);
    }
    for (int i = 0; i < kAdcFileCount; ++i) {
        const QByteArray key = "Adc" + QByteArray::number(i);
        output->WriteInteger("TempCoeff", key.constData(), adcFiles[i]->ReadInteger("ADC", "Value", 0));
    }
    return EQuilAppStatusCode_Success;
}
