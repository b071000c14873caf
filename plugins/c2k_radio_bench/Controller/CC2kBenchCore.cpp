#include "Controller/CC2kBenchCore.h"

#include "common/CSupportQueryScope.h"
#include "common/CalItemNames.h"

#include <memory>

#include <QJsonArray>
#include <QJsonDocument>

#include "Controller/C2kLogging.h"
#include "cores/CCoreItemSlot.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/PageModelResource.h"
#include "items/c2k/CC2kAfc.h"
#include "items/c2k/CC2kDpd.h"
#include "items/c2k/CC2kTpc.h"
#include "items/c2k/CC2kPathLoss.h"
#include "items/c2k/CC2kTadc.h"

// The page models are a resource of the static library: the core takes them in (at global
// scope, as Qt's resource initialiser is declared there).
static void InitC2kRadioBenchModels()
{
    Q_INIT_RESOURCE(C2kRadioBench);
}

namespace {

QJsonObject C2kCoreParse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

namespace c2k_core {

constexpr const char kNoModel[] = "{}";

}  // namespace c2k_core

QString C2kProperty(const char* interfaceGroup, const char* member, const char* field)
{
    return QLatin1String(interfaceGroup) + QStringLiteral(".memberProperty.") + QLatin1String(member) +
           QLatin1Char('.') + QLatin1String(field);
}

QJsonArray C2kTexts(std::initializer_list<const char*> texts)
{
    QJsonArray array;
    for (const char* text : texts)
        array.append(QLatin1String(text));
    return array;
}

// The RF chip id from which the RX page keeps its RF mode and the debug page has no
// self-calibration.
constexpr std::uint32_t kC2kNewerRfId = 27;

}  // namespace

const std::vector<CC2kBenchCore::SPageRow>& CC2kBenchCore::PageTable()
{
    using C = CC2kBenchCore;
    static const std::vector<SPageRow> rows = {
        {{kAfcPage, false}, "AFC Control", {}, {"C2kAfc", "C2kAfc", "C2kAfc", "C2kAfc"}, &C::FitAfcModel},
        {{kRssiPage, false}, "RSSI", {}, {nullptr, nullptr, nullptr, nullptr}, nullptr},
        {{kRxPage, false}, "RX", {}, {"C2kRxV0", "C2kRxV1", "C2kRxV1", "C2kRxV3"}, &C::FitRxModel},
        {{kRxPathlossPage, false}, "Rx Pathloss", {},
         {"C2kRxPathLossV0", "C2kRxPathLossV3", "C2kRxPathLossV3", "C2kRxPathLossV3"}, &C::FitRxPathlossModel},
        {{kTxPage, true}, "TX", {}, {"C2kTxV0", "C2kTxV1", "C2kTxV1", "C2kTxV3"}, &C::FitTxModel},
        {{kTpcPage, false}, "TPC Profile", {}, {"C2kTpcV0", "C2kTpcV1", "C2kTpcV1", "C2kTpcV3"}, &C::FitTpcModel},
        {{kDpdPage, false}, "DPD Profile", {}, {nullptr, nullptr, nullptr, "C2kDpdV3"}, &C::FitTpcModel},
        {{kTadcPage, true}, "Temperature ADC", {}, {"C2kTadc", "C2kTadc", "C2kTadc", "C2kTadc"}, &C::FitTadcModel},
        {{kFhcPage, true}, "FHC", {}, {"C2kFhc", "C2kFhc", "C2kFhc", "C2kFhc"}, &C::FitFhcModel},
        {{kNsftPage, true}, "Nsft", {}, {"C2kNsft", "C2kNsft", "C2kNsft", "C2kNsft"}, &C::FitNsftModel},
        {{kDebugPage, false}, "Debug", {}, {"C2kDebug", "C2kDebug", "C2kDebug", "C2kDebug"}, &C::FitDebugModel},
        {{kMipiPage, false}, "MIPI TPA Profile", {}, {nullptr, nullptr, nullptr, "C2kMipi"}, nullptr},
    };
    return rows;
}

const std::vector<CC2kBenchCore::STestRow>& CC2kBenchCore::TestTable()
{
    using C = CC2kBenchCore;
    static const std::vector<STestRow> rows = {
        {"GetRssi", &C::GetRssiTest, nullptr},
        {"GetRxGain", &C::GetRxGainTest, nullptr},
        {"GetTxGain", &C::GetTxGainTest, nullptr},
        {"TxSweep", &C::TxSweepTest, nullptr},
        {"AFC Control", &C::AfcTest, &C::AfcStop},
        {"RSSI", &C::RssiTest, nullptr},
        {"RX", &C::ContRxTest, &C::ContRxStop},
        {"Rx Pathloss", nullptr, nullptr},
        {"TX", &C::TxTest, &C::TxStop},
        {"TPC Profile", nullptr, nullptr},
        {"DPD Profile", nullptr, nullptr},
        {"Temperature ADC", &C::TadcTest, nullptr},
        {"FHC", nullptr, nullptr},
        {"Nsft", nullptr, nullptr},
        {"Debug", nullptr, nullptr},
        {"MIPI TPA Profile", nullptr, nullptr},
    };
    return rows;
}

const CC2kBenchCore::SPageRow* CC2kBenchCore::FindPage(const QString& pageName)
{
    return Pages::Find(PageTable(), pageName);
}

const CC2kBenchCore::STestRow* CC2kBenchCore::FindTest(const QString& testName)
{
    for (const STestRow& row : TestTable()) {
        if (testName == QLatin1String(row.testName))
            return &row;
    }
    return nullptr;
}

QString CC2kBenchCore::CalItemName(int index)
{
    if (index < 0 || index >= kC2kCalItemListSize)
        return QString();
    return C2kCalItemList[index].m_itemName;
}

QStringList CC2kBenchCore::PageListOf(EVersion version, bool dpdProfile)
{
    struct SListRow {
        const char* className;
        unsigned versions;  // bit per version
        bool needsDpdProfile;
    };
    constexpr unsigned kAll = 0xF;
    constexpr unsigned kV0Only = 1u << kV0;
    constexpr unsigned kFromV1 = kAll & ~kV0Only;
    constexpr unsigned kV3Only = 1u << kV3;
    static const SListRow rows[] = {
        {"CC2kAfcDockWidget", kAll, false},         {"CC2kTadcDockWidget", kAll, false},
        {"CC2kRxDockWidgetV3", kAll, false},        {"CC2kRxPathlossDockWidgetV0", kV0Only, false},
        {"CC2kRxPathlossDockWidgetV3", kFromV1, false}, {"CC2kTxDockWidgetV3", kAll, false},
        {"CC2kTpcDockWidgetV0", kV0Only, false},    {"CC2kTpcDockWidgetV3", kFromV1, false},
        {"CC2kDpdDockWidgetV3", kV3Only, true},     {"CC2kMipiDockWidget", kV3Only, false},
        {"CC2kTcoeffDockWidget", kV3Only, false},   {"CC2kFhcDockWidget", kAll, false},
        {"CC2kNsftDockWidget", kAll, false},        {"CC2kDebugDockWidget", kAll, false},
    };
    QStringList pages;
    for (const SListRow& row : rows) {
        if ((row.versions >> version & 1u) != 0 && (!row.needsDpdProfile || dpdProfile))
            pages << QLatin1String(row.className);
    }
    return pages;
}

CC2kBenchCore::CC2kBenchCore() : m_mipiSlot(QStringLiteral("CC2kMipi"))
{
    InitC2kRadioBenchModels();
    RegisterFrameworkMetaTypes();
    auto mipi = std::make_unique<CC2kMipi>();
    m_mipi = mipi.get();
    m_mipiSlot.Plug(std::move(mipi));
}

CCoreItemSlot* CC2kBenchCore::WorkerSlotOf(int index, EOperation operation) const
{
    constexpr int kMipiItem = 8;
    if (index == kMipiItem)
        return operation == EOperation::Upload || operation == EOperation::Download ? &m_mipiSlot : nullptr;
    return CC2kCore::WorkerSlotOf(index, operation);
}

CC2kBenchCore::~CC2kBenchCore()
{
    WaitForJobs();
}

template <typename Item>
Item* CC2kBenchCore::ItemOf(const char* slotClass)
{
    CCoreItemSlot* slot = GetItemSlot(QLatin1String(slotClass));
    return slot != nullptr ? dynamic_cast<Item*>(slot->GetObject()) : nullptr;
}

CC2kBenchCore::EVersion CC2kBenchCore::GetVersion() const
{
    if (m_c2kCapObj.IsCapabilityV1())
        return kV3;
    const std::uint32_t rfId = m_c2kCapObj.GetRfId();
    switch (rfId) {
    case 4:
        return kV1;
    case 5:
        return kV2;
    case 3:
        return kV0;
    default:
        qCWarning(lcC2kBenchCore).noquote() << "C2K RF chip ID unknown" << rfId;
        return kV3;
    }
}

QString CC2kBenchCore::GetC2kVersionInfo() const
{
    return QStringLiteral("V%1").arg(int(GetVersion()));
}

void CC2kBenchCore::SetModelFolder(const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_modelFolder = folder;
}

void CC2kBenchCore::TriggerResetAction()
{
    CC2kCore::TriggerResetAction();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_stoppableTest.clear();
    m_stoppableRequest.clear();
}

QStringList CC2kBenchCore::GetAllSupportPage()
{
    return PageListOf(GetVersion(), m_c2kCapObj.IsDpdProfileSupported());
}

std::vector<std::pair<QString, QString>> CC2kBenchCore::PageClassNames()
{
    // Beside the list above: each class it can list, with the name its page uses.
    static const char* const kClasses[][2] = {
        {"CC2kAfcDockWidget", "AFC Control"},
        {"CC2kTcoeffDockWidget", "Temperature Coefficient"},
        {"CC2kDebugDockWidget", "Debug"},
        {"CC2kFhcDockWidget", "FHC"},
        {"CC2kNsftDockWidget", "Nsft"},
        {"CC2kRxDockWidgetV3", "RX"},
        {"CC2kRxPathlossDockWidgetV3", "Rx Pathloss"},
        {"CC2kRxPathlossDockWidgetV0", "Rx Pathloss"},
        {"CC2kTadcDockWidget", "Temperature ADC"},
        {"CC2kDpdDockWidgetV3", "DPD Profile"},
        {"CC2kMipiDockWidget", "MIPI TPA Profile"},
        {"CC2kTpcDockWidgetV3", "TPC Profile"},
        {"CC2kTpcDockWidgetV0", "TPC Profile"},
        {"CC2kTxDockWidgetV3", "TX"}
    };
    std::vector<std::pair<QString, QString>> names;
    for (const auto& entry : kClasses)
        names.emplace_back(QLatin1String(entry[0]), QLatin1String(entry[1]));
    return names;
}

QStringList CC2kBenchCore::PageNames()
{
    return Pages::PageNames(PageTable());
}

QStringList CC2kBenchCore::TestNames()
{
    QStringList names;
    for (const STestRow& row : TestTable()) {
        if (row.operation != nullptr)
            names << QLatin1String(row.testName);
    }
    return names;
}

QJsonObject CC2kBenchCore::ReadPageModel(const QString& resource)
{
    QString folder;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        folder = m_modelFolder;
    }
    return ReadPageModelResource(*this, folder, resource);
}

std::string CC2kBenchCore::GetDataModel(QString pageName)
{
    const EVersion version = GetVersion();
    qCDebug(lcC2kBenchCore).noquote() << "[CC2kCore] GetDataModel()--" << pageName << "modem version: "
                                      << GetC2kVersionInfo();
    const SPageRow* row = FindPage(pageName);
    // A page outside the table has no model; it is not served as another page's.
    if (row == nullptr)
        return std::string(c2k_core::kNoModel);
    const char* resource = row->resource[std::size_t(version)];
    if (resource == nullptr)
        return std::string(c2k_core::kNoModel);
    QJsonObject model = ReadPageModel(QLatin1String(resource));
    if (model.isEmpty()) {
        SetLastMessage(QLatin1String(row->failureSpelledCannon ? "CC2kCore::GetDataModel: cannon get the data Model->"
                                                               : "CC2kCore::GetDataModel: cannot get the data Model->") +
                       pageName);
    }
    if (row->fitting != nullptr) {
        // The fitting asks the target; no test may send in between.
        std::lock_guard<std::mutex> calls(m_callMutex);
        (this->*row->fitting)(version, model);
    }
    const std::string text = ToCompactModelText(model);
    qCDebug(lcC2kBenchCore).noquote() << "[CC2kCore] GetDataModelV" + QString::number(int(version)) + "()Done --"
                                      << QString::fromStdString(text);
    return text;
}

// --- Model fittings

void CC2kBenchCore::FitAfcModel(EVersion version, QJsonObject& model)
{
    m_capUpdater.UpdateBandFreqInDataModel(
        model, {SBandPathDir{QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.value"), true}},
        {SFreqPathDir{QStringLiteral("cmdIf.request.group1.memberProperty.ulFrequency.trait.valuePair"), true}});
    if (version == kV1 || version == kV2) {
        for (const char* member : {"c0", "c1", "c2", "c3"})
            ModifyJsonValueByPath(model, C2kProperty("cmdIf.response.group1", member, "defaultSupport"), 1);
    }
}

void CC2kBenchCore::FitRxModel(EVersion version, QJsonObject& model)
{
    m_capUpdater.UpdateBandFreqInDataModel(
        model, {SBandPathDir{QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.value"), false}},
        {SFreqPathDir{QStringLiteral("cmdIf.request.group1.memberProperty.channelNumber.trait.valuePair"), false}});
    if (version != kV3)
        return;
    if (m_c2kCapObj.IsCapByte28Bit1()) {
        ModifyJsonValueByPath(model, C2kProperty("cmdIf.response.group2", "rxGainSetting", "defaultSupport"), 1);
        for (const char* member : {"agcFsm", "pgaIndex", "digitalGain", "digDcBit", "digGainBit", "rfDcBit", "rfGainBit"})
            ModifyJsonValueByPath(model, C2kProperty("cmdIf.request.group1", member, "defaultSupport"), 1);
        ModifyJsonValueByPath(model, C2kProperty("cmdIf.request.group1", "ctrlMode", "trait.value"),
                              C2kTexts({"Fixed Gain Mode", "Manual"}));
    }
    if (m_c2kCapObj.GetRfId() < kC2kNewerRfId)
        ModifyJsonValueByPath(model, C2kProperty("cmdIf.request.group1", "rfMode", "defaultEnableStatus"), 0);
}

void CC2kBenchCore::FitRxPathlossModel(EVersion version, QJsonObject& model)
{
    QList<SFreqPathDir> freqs;
    for (int group = 4; group <= (version == kV0 ? 5 : 6); ++group)
        freqs << SFreqPathDir{QStringLiteral("calDataIf.data.group%1.memberProperty.freq.trait.valuePair").arg(group), false};
    m_capUpdater.UpdateBandFreqInDataModel(
        model, {SBandPathDir{QStringLiteral("calDataIf.config.group1.memberProperty.band.trait.value"), false}}, freqs);
    m_capUpdater.UpdateRxdPathEnable(model);
}

void CC2kBenchCore::FitTxModel(EVersion version, QJsonObject& model)
{
    m_capUpdater.UpdateBandFreqInDataModel(
        model, {SBandPathDir{QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.value"), true}},
        {SFreqPathDir{QStringLiteral("cmdIf.request.group1.memberProperty.ulFrequency.trait.valuePair"), true}});
    if (version == kV3 && m_c2kCapObj.IsCapByte28Bit1())
        ModifyJsonValueByPath(model, C2kProperty("cmdIf.response.group2", "txGainSetting", "defaultSupport"), 1);
    if (m_c2kCapObj.IsCapabilityV1())
        FollowSignalTypeInTxChannelBoxes(model);
}

// The V1 TX on record carries the channel settings of a modulated signal alone
// (CC2kTestItems::TxOnOffRecord): a CW tone sends none of them. Each box that follows the RF mode
// follows the RF mode and the signal type together, keyed "RF mode,signal type", on where the
// RF mode turned it on and the signal is "Modulation".
void CC2kBenchCore::FollowSignalTypeInTxChannelBoxes(QJsonObject& model)
{
    const QString request = QStringLiteral("cmdIf.request.group1.memberProperty.");
    QJsonObject sigType = GetJsonValueByPathConst(model, request + QStringLiteral("sigType")).toObject();
    const QJsonArray signalTypes = sigType.value(QStringLiteral("trait")).toObject().value(QStringLiteral("value")).toArray();
    const QJsonArray followers = GetJsonValueByPathConst(model, request + QStringLiteral("rfMode.publishEnableStatusList")).toArray();
    QJsonArray published = sigType.value(QStringLiteral("publishEnableStatusList")).toArray();
    for (const QJsonValue& follower : followers) {
        const QString path = QStringLiteral("cmdIf.") + follower.toString();
        QJsonObject box = GetJsonValueByPathConst(model, path).toObject();
        QJsonObject trait = box.value(QStringLiteral("trait")).toObject();
        const QJsonObject byMode = trait.value(QStringLiteral("enableStatusPair")).toObject();
        if (byMode.isEmpty())
            continue;
        QJsonObject pairs;
        for (auto mode = byMode.begin(); mode != byMode.end(); ++mode)
            for (const QJsonValue& signal : signalTypes)
                pairs.insert(mode.key() + QLatin1Char(',') + signal.toString(),
                             mode.value().toInt() != 0 && signal.toString() == QLatin1String("Modulation") ? 1 : 0);
        trait.insert(QStringLiteral("enableStatusPair"), pairs);
        box.insert(QStringLiteral("trait"), trait);
        box.insert(QStringLiteral("subscribeEnableStatusList"),
                   QJsonArray{QStringLiteral("request.group1.memberProperty.rfMode"), QStringLiteral("request.group1.memberProperty.sigType")});
        ModifyJsonValueByPath(model, path, box);
        if (!published.contains(follower))
            published.append(follower);
    }
    sigType.insert(QStringLiteral("publishEnableStatusList"), published);
    ModifyJsonValueByPath(model, request + QStringLiteral("sigType"), sigType);
}

void CC2kBenchCore::FitTpcModel(EVersion version, QJsonObject& model)
{
    m_capUpdater.UpdateBandFreqInDataModel(
        model, {SBandPathDir{QStringLiteral("calDataIf.config.group1.memberProperty.band.trait.value"), true}},
        {SFreqPathDir{QStringLiteral("calDataIf.data.group8.memberProperty.freq.trait.valuePair"), true}});
    // The DC-DC levels by temperature, of the TPC page only (the DPD page has no such groups).
    if (version != kV3 || GetJsonValueByPathConst(model, QStringLiteral("calDataIf.data.group12")).isUndefined() ||
        !m_c2kCapObj.CheckCapability())
        return;
    for (const auto& [group, name] : {std::pair<int, const char*>{12, "HT"}, std::pair<int, const char*>{13, "LT"}}) {
        const QString prefix = QStringLiteral("calDataIf.data.group%1.memberProperty.dc2dcLevel").arg(group) + QLatin1String(name);
        ModifyJsonValueByPath(model, prefix + QStringLiteral("Label.defaultSupport"), 1);
        for (int i = 0; i < 8; ++i)
            ModifyJsonValueByPath(model, prefix + QString::number(i) + QStringLiteral(".defaultSupport"), 1);
    }
}

void CC2kBenchCore::FitTadcModel(EVersion version, QJsonObject& model)
{
    if (version != kV2)
        return;
    ModifyJsonValueByPath(model, C2kProperty("cmdIf.request.group1", "rfic2", "defaultSupport"), 1);
    ModifyJsonValueByPath(model, C2kProperty("cmdIf.response.group1", "adc2", "defaultSupport"), 1);
}

void CC2kBenchCore::FitFhcModel(EVersion version, QJsonObject& model)
{
    m_capUpdater.UpdateBandFreqInDataModel(
        model, {SBandPathDir{QStringLiteral("calDataIf.config.group1.memberProperty.band.trait.value"), true}},
        {SFreqPathDir{QStringLiteral("calDataIf.data.group8.memberProperty.txFreq.trait.valuePair"), true},
         SFreqPathDir{QStringLiteral("calDataIf.data.group8.memberProperty.rxFreq.trait.valuePair"), false}});
    // The RX power table: row i gets LNA mode i and its cell power for the first rxPowerStep rows.
    struct SDefaults {
        bool hideRfMode;
        bool hidePowerMode;
        const char* rxPowerStep;  // nullptr: the resource's own values
        std::initializer_list<const char*> lnaMode;
        std::initializer_list<const char*> rxPower;
    };
    static const SDefaults kDefaults[kVersionCount] = {
        {true, true, "3", {"0", "1", "2", "0", "0", "0", "0", "0"}, {"-85", "-75", "-43", "0", "0", "0", "0", "0"}},
        {true, false, "5", {"0", "1", "2", "3", "4", "0", "0", "0"}, {"-75", "-75", "-67", "-58", "-46", "0", "0", "0"}},
        {false, false, nullptr, {}, {}},
        {false, false, "7", {"0", "1", "2", "3", "4", "5", "6", "0"}, {"-45", "-53", "-59", "-65", "-72", "-85", "-85", "0"}},
    };
    const SDefaults& d = kDefaults[version];
    if (d.hideRfMode)
        ModifyJsonValueByPath(model, C2kProperty("calDataIf.config.group1", "rfMode", "defaultSupport"), 0);
    if (d.hidePowerMode)
        ModifyJsonValueByPath(model, C2kProperty("calDataIf.config.group2", "powerMode", "defaultSupport"), 0);
    if (d.rxPowerStep == nullptr)
        return;
    ModifyJsonValueByPath(model, C2kProperty("calDataIf.config.group1", "rxPowerStep", "trait.defaultValue"),
                          QLatin1String(d.rxPowerStep));
    ModifyJsonValueByPath(model, C2kProperty("calDataIf.config.group2", "lnaMode", "trait.defaultValue"), C2kTexts(d.lnaMode));
    ModifyJsonValueByPath(model, C2kProperty("calDataIf.config.group2", "rxPower", "trait.defaultValue"), C2kTexts(d.rxPower));
}

void CC2kBenchCore::FitNsftModel(EVersion, QJsonObject& model)
{
    m_capUpdater.UpdateBandFreqInDataModel(
        model, {SBandPathDir{QStringLiteral("cmdIf.request.group1.memberProperty.band.trait.value"), true}},
        {SFreqPathDir{QStringLiteral("cmdIf.request.group1.memberProperty.ulFrequency.trait.valuePair"), true}});
}

void CC2kBenchCore::FitDebugModel(EVersion version, QJsonObject& model)
{
    const auto hide = [&model](const char* group, const char* member) {
        ModifyJsonValueByPath(model, C2kProperty(group, member, "defaultSupport"), 0);
    };
    const QJsonArray fourPorts = C2kTexts({"MIPI 0", "MIPI 1", "MIPI 2", "MIPI 3"});
    switch (version) {
    case kV0:
        hide("cmdIf.request.group1", "rfic");
        hide("cmdIf.request.group1", "bsiId");
        hide("cmdIf.request.group2", "mipiControl");
        hide("cmdIf.request.group3", "selfCalControl");
        break;
    case kV1:
        hide("cmdIf.request.group1", "rfic");
        hide("cmdIf.request.group1", "bsiId");
        ModifyJsonValueByPath(model, C2kProperty("cmdIf.request.group2", "mipiPort", "trait.value"), fourPorts);
        break;
    case kV2:
        hide("cmdIf.request.group1", "bsiId");
        break;
    case kV3:
        hide("cmdIf.request.group1", "rfic");
        hide("cmdIf.request.group1", "bsiPath");
        ModifyJsonValueByPath(model, C2kProperty("cmdIf.request.group2", "mipiPort", "trait.value"), fourPorts);
        if (m_c2kCapObj.IsCapByte28Bit1()) {
            ModifyJsonValueByPath(model, C2kProperty("cmdIf.request.group4", "bpiControl", "defaultSupport"), 1);
            ModifyJsonValueByPath(model, C2kProperty("cmdIf.request.group5", "dumpIqData", "defaultSupport"), 1);
        }
        if (m_c2kCapObj.GetRfId() >= kC2kNewerRfId)
            hide("cmdIf.request.group3", "selfCalControl");
        break;
    default:
        break;
    }
}

// --- Tests

void CC2kBenchCore::TestStart(QString pageName, std::string request, TestDone done)
{
    if (pageName == QLatin1String("TxSweep"))
        m_isTxSweepStopped = false;
    QueueTest(std::move(pageName), std::move(request), std::move(done));
}

void CC2kBenchCore::TestStop(StopDone done)
{
    m_isTxSweepStopped = true;
    QueueStop(std::move(done));
}

void CC2kBenchCore::SetUbin(bool enter)
{
    Queue([this, enter] {
        const SResult r = RunSetUbin(enter);
        emit Signal_SetUbinDone(SEachItemOperationResult{QString(), r.code, r.message});
    });
}

CC2kBenchCore::SResult CC2kBenchCore::RunTest(const QString& testName, const std::string& request)
{
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::Start--> " << testName;
    SResult result;
    const STestRow* row = FindTest(testName);
    if (row == nullptr) {
        // Nothing reaches the target for a test the plug-in does not have.
        result.code = EQuilAppStatusCode_General_NotExecuted;
        result.message = UnknownPageMessage(testName);
        result.model = std::string(c2k_core::kNoModel);
        SetLastMessage(result.message);
        return result;
    }
    if (row->stop != nullptr) {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_stoppableTest = testName;
        m_stoppableRequest = request;
    }
    if (row->operation != nullptr) {
        const QJsonObject model = C2kCoreParse(request);
        std::lock_guard<std::mutex> calls(m_callMutex);
        (this->*row->operation)(model, &result);
    }
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::Done--> " << testName;
    SetLastMessage(result.message);
    return result;
}

CC2kBenchCore::SResult CC2kBenchCore::RunStop(const QString& pageName, const std::string& request)
{
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::Stop--> " << pageName;
    SResult result;
    const STestRow* row = FindTest(pageName);
    if (row == nullptr) {
        result.code = EQuilAppStatusCode_General_NotExecuted;
        result.message = UnknownPageMessage(pageName);
        return result;
    }
    if (row->stop != nullptr) {
        const QJsonObject model = C2kCoreParse(request);
        std::lock_guard<std::mutex> calls(m_callMutex);
        (this->*row->stop)(model, &result);
    }
    SetLastMessage(result.message);
    return result;
}

CC2kBenchCore::SResult CC2kBenchCore::RunStop()
{
    QString page;
    std::string request;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        page = m_stoppableTest;
        request = m_stoppableRequest;
    }
    if (page.isEmpty())
        return SResult();
    return RunStop(page, request);
}

QString CC2kBenchCore::StoppableTest() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_stoppableTest;
}

CC2kBenchCore::SResult CC2kBenchCore::RunSetUbin(bool enter)
{
    SResult result;
    // Only the newer C2K radio switches its mode; a failed query is no answer that it is the
    // older one.
    CSupportQueryScope queries;
    const bool newer = m_c2kCapObj.IsCapabilityV1();
    CheckQueries(&result, queries);
    if (result.code != 0 || !newer)
        return result;
    std::lock_guard<std::mutex> calls(m_callMutex);
    result.code = CC2kTestItems::SetUbinMode(enter, &result.message);
    return result;
}

CC2kBenchCore::SResult CC2kBenchCore::RunNsft(const QString& step, const std::string& request)
{
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::NsftTestInternal--> " << step;
    SResult result;
    const C2kTestCmdNsft cmd = m_cmdBuilder.GetNsftTestCmd(C2kCoreParse(request));
    std::lock_guard<std::mutex> calls(m_callMutex);
    const CC2kTestItems::STarget target = CC2kTestItems::CurrentTarget();
    if (step == QLatin1String("Enter")) {
        result.code = CC2kTestItems::NsftEnter(target, &result.message);
    } else if (step == QLatin1String("Exit")) {
        result.code = CC2kTestItems::NsftExit(target, &result.message);
    } else if (step == QLatin1String("Start")) {
        result.code = CC2kTestItems::NsftStart(target, cmd, &result.message);
    } else if (step == QLatin1String("Fetch")) {
        C2kNsftFerResult fer{};
        result.code = CC2kTestItems::NsftFetch(target, cmd, &fer, &result.message);
        result.model = m_responseBuilder.GetNsftFerDataModel(C2kCoreParse(request), fer);
    }
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::Done--> " << step;
    return result;
}

CC2kBenchCore::SResult CC2kBenchCore::RunConfig(const std::string& request)
{
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::ConfigInternal";
    SResult result;
    const C2kTestCmdTx cmd = m_cmdBuilder.GetTxTestCmd(C2kCoreParse(request));
    std::lock_guard<std::mutex> calls(m_callMutex);
    result.code = CC2kTestItems::TxConfig(CC2kTestItems::CurrentTarget(), cmd, &result.message);
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::ConfigInternal Done";
    return result;
}

CC2kBenchCore::SResult CC2kBenchCore::RunFetchPdValue(const std::string& request)
{
    QJsonObject model = C2kCoreParse(request);
    const bool evdo = GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue.rfMode")).toString() ==
                      QLatin1String("EVDO");
    SResult result;
    double value = 0;
    QString message;
    {
        std::lock_guard<std::mutex> calls(m_callMutex);
        result.code = CC2kTestItems::FetchPdValue(CC2kTestItems::CurrentTarget(), evdo, &value, &message);
    }
    const QString text = result.code == 0 ? QString::number(value, 'f', 5) : QStringLiteral("Invalid");
    result.model = m_responseBuilder.GetPdValueDataModel(model, text);
    return result;
}

CC2kBenchCore::SResult CC2kBenchCore::RunStartFhc(const std::string& request)
{
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::StartFhcInternal-->";
    const QJsonObject model = C2kCoreParse(request);
    C2kTestFhcConfig config{};
    m_cmdBuilder.GetFhcConfigCmd(model, &config);
    // On the heap: the result and the requests are scratch storage of one run.
    auto fhc = std::make_unique<C2kTestFhcResult>();
    SResult result;
    {
        std::lock_guard<std::mutex> calls(m_callMutex);
        result.code = CC2kTestItems::StartFhc(CC2kTestItems::CurrentTarget(), config, fhc.get(), &result.message);
    }
    result.model = m_responseBuilder.GetFhcResultDataModel(model, *fhc);
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::StartFhcInternal Done";
    return result;
}

namespace {

// The register fields a debug command sends, each with its record field's range: a value outside
// it is refused, never cut to another register or value.
struct SC2kRegisterField {
    int command;
    const char* path;
    const char* name;
    qint64 min;
    qint64 max;
};
constexpr qint64 kInt32Min = -2147483648LL;
constexpr qint64 kInt32Max = 2147483647LL;
constexpr SC2kRegisterField kC2kRegisterFields[] = {
    {0, "cmdIf.request.group1.memberValue.bsiId", "BSI ID", 0, 0xFFFF},
    {0, "cmdIf.request.group1.memberValue.bsiAddr", "BSI address", kInt32Min, kInt32Max},
    {1, "cmdIf.request.group1.memberValue.bsiId", "BSI ID", 0, 0xFFFF},
    {1, "cmdIf.request.group1.memberValue.bsiAddr", "BSI address", kInt32Min, kInt32Max},
    {1, "cmdIf.response.group1.memberValue.bsiData", "BSI data", kInt32Min, kInt32Max},
    {2, "cmdIf.request.group2.memberValue.mipiUsid", "MIPI USID", kInt32Min, kInt32Max},
    {2, "cmdIf.request.group2.memberValue.mipiAddr", "MIPI address", kInt32Min, kInt32Max},
    {3, "cmdIf.request.group2.memberValue.mipiUsid", "MIPI USID", kInt32Min, kInt32Max},
    {3, "cmdIf.request.group2.memberValue.mipiAddr", "MIPI address", kInt32Min, kInt32Max},
    {3, "cmdIf.response.group2.memberValue.mipiData", "MIPI data", kInt32Min, kInt32Max},
    {7, "cmdIf.response.group4.memberValue.bpiData", "BPI data", kInt32Min, kInt32Max},
};

// Empty when every field of the command fits its record field; else why not.
QString C2kRegisterFieldsRefusal(int command, const QJsonObject& model)
{
    for (const SC2kRegisterField& field : kC2kRegisterFields) {
        if (field.command != command)
            continue;
        const QJsonValue value = GetJsonValueByPathConst(model, QLatin1String(field.path));
        // A field the request leaves out is sent as 0, as the page's hidden boxes are.
        if (value.isUndefined() || value.isNull())
            continue;
        bool ok = false;
        const QString text = value.isString() ? value.toString().trimmed() : QString::number(value.toDouble(), 'f', 0);
        const qint64 number = text.toLongLong(&ok, 10);
        if (!ok || number < field.min || number > field.max)
            return QStringLiteral("The %1 \"%2\" is outside %3 to %4: nothing was sent.")
                .arg(QLatin1String(field.name), text)
                .arg(field.min)
                .arg(field.max);
    }
    return QString();
}

}  // namespace

CC2kBenchCore::SResult CC2kBenchCore::RunDebugTest(int command, const std::string& request)
{
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::DebugTestInternal--> " << command;
    const QJsonObject model = C2kCoreParse(request);
    SResult result;
    const QString refusal = C2kRegisterFieldsRefusal(command, model);
    if (!refusal.isEmpty()) {
        qCWarning(lcC2kBenchCore).noquote() << refusal;
        result.code = EQuilAppStatusCode_General_InvalidParameter;
        result.message = refusal;
        return result;
    }
    std::uint32_t value = 0;
    std::lock_guard<std::mutex> calls(m_callMutex);
    const CC2kTestItems::STarget t = CC2kTestItems::CurrentTarget();
    switch (command) {
    case 0:
        result.code = CC2kTestItems::ReadBsi(t, m_cmdBuilder.GetBsiReadCmd(model), &value, &result.message);
        result.model = m_responseBuilder.GetBsiReadDataModel(model, value);
        break;
    case 1:
        result.code = CC2kTestItems::WriteBsi(t, m_cmdBuilder.GetBsiWriteCmd(model), &result.message);
        break;
    case 2:
        result.code = CC2kTestItems::ReadMipi(t, m_cmdBuilder.GetMipiReadCmd(model), &value, &result.message);
        result.model = m_responseBuilder.GetMipiReadDataModel(model, value);
        break;
    case 3:
        result.code = CC2kTestItems::WriteMipi(t, m_cmdBuilder.GetMipiWriteCmd(model), &result.message);
        break;
    case 4: {
        int count = 0;
        QString text;
        result.code = CC2kTestItems::SelfCalWithDebugInfo(t, &count, &text, &result.message);
        qCDebug(lcC2kBenchCore).noquote() << "C2K self cal itemCount" << count << text;
        if (result.code == 0)
            result.message = text;
        result.model = m_responseBuilder.GetSelfCalItemCountDataModel(model, count);
        break;
    }
    case 6:
        result.code = CC2kTestItems::ReadBpi(m_cmdBuilder.GetBpiReadCmd(model), &value, &result.message);
        result.model = m_responseBuilder.GetBpiReadDataModel(model, value);
        break;
    case 7:
        result.code = CC2kTestItems::WriteBpi(m_cmdBuilder.GetBpiWriteCmd(model), &result.message);
        break;
    default:
        break;
    }
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::Done--> " << command;
    return result;
}

CC2kBenchCore::SResult CC2kBenchCore::RunDumpIq(const QString& file, const std::string& request, int kind)
{
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::DumpIqInternal--> cmdIndex:" << kind << file;
    SResult result;
    const C2kTestCmdDumpIq cmd = m_cmdBuilder.GetDumpIqCmd(C2kCoreParse(request));
    std::lock_guard<std::mutex> calls(m_callMutex);
    result.code = CC2kTestItems::DumpIq(kind, cmd, file, &result.message);
    qCDebug(lcC2kBenchCore).noquote() << "CC2kCore::DumpIqInternal Done-->";
    return result;
}

namespace {

// A test item of the connected target that answers with its code and message only.
template <typename Cmd>
using C2kTargetItem = int (*)(const CC2kTestItems::STarget& target, const Cmd& cmd, QString* message);

// The page's request record is built before the target is asked for.
template <typename Cmd>
void RunC2kTargetItem(C2kTargetItem<Cmd> item, const Cmd& cmd, CC2kBenchCore::SResult* result)
{
    result->code = item(CC2kTestItems::CurrentTarget(), cmd, &result->message);
}

}  // namespace

void CC2kBenchCore::AfcTest(const QJsonObject& request, SResult* result)
{
    RunC2kTargetItem(&CC2kTestItems::AfcTest, m_cmdBuilder.GetAfcTestCmd(request), result);
}

void CC2kBenchCore::AfcStop(const QJsonObject& request, SResult* result)
{
    RunC2kTargetItem(&CC2kTestItems::AfcTestStop, m_cmdBuilder.GetAfcTestCmd(request), result);
}

void CC2kBenchCore::RssiTest(const QJsonObject& request, SResult* result)
{
    RssiReport(&CC2kTestItems::RssiTest, request, result);
}

void CC2kBenchCore::GetRssiTest(const QJsonObject& request, SResult* result)
{
    RssiReport(&CC2kTestItems::GetRssi, request, result);
}

void CC2kBenchCore::RssiReport(RssiItem item, const QJsonObject& request, SResult* result)
{
    QString rssi[3];
    const C2kTestCmdRx cmd = m_cmdBuilder.GetRxTestCmd(request);
    result->code = item(CC2kTestItems::CurrentTarget(), cmd, rssi, &result->message);
    result->model = m_responseBuilder.GetRssiDataModel(request, rssi);
}

void CC2kBenchCore::ContRxTest(const QJsonObject& request, SResult* result)
{
    RunC2kTargetItem(&CC2kTestItems::ContRxTestStart, m_cmdBuilder.GetRxTestCmd(request), result);
}

void CC2kBenchCore::ContRxStop(const QJsonObject& request, SResult* result)
{
    RunC2kTargetItem(&CC2kTestItems::ContRxTestStop, m_cmdBuilder.GetRxTestCmd(request), result);
}

void CC2kBenchCore::GetRxGainTest(const QJsonObject& request, SResult* result)
{
    C2kTestResultRxGain report{};
    result->code = CC2kTestItems::GetRxGain(m_cmdBuilder.GetRxTestCmd(request), &report, &result->message);
    result->model = m_responseBuilder.GetRxGainDataModel(request, &report);
}

void CC2kBenchCore::TxTest(const QJsonObject& request, SResult* result)
{
    RunC2kTargetItem(&CC2kTestItems::TxTestStart, m_cmdBuilder.GetTxTestCmd(request), result);
}

void CC2kBenchCore::TxStop(const QJsonObject& request, SResult* result)
{
    RunC2kTargetItem(&CC2kTestItems::TxTestStop, m_cmdBuilder.GetTxTestCmd(request), result);
}

void CC2kBenchCore::TxSweepTest(const QJsonObject& request, SResult* result)
{
    const C2kTestCmdTx cmd = m_cmdBuilder.GetTxTestCmd(request);
    result->code = CC2kTestItems::TxSweep(CC2kTestItems::CurrentTarget(), cmd, &result->message, &m_isTxSweepStopped);
}

void CC2kBenchCore::GetTxGainTest(const QJsonObject& request, SResult* result)
{
    C2kTestResultTxGain report{};
    result->code = CC2kTestItems::GetTxGain(m_cmdBuilder.GetTxTestCmd(request), &report, &result->message);
    result->model = m_responseBuilder.GetTxGainDataModel(request, &report);
}

void CC2kBenchCore::TadcTest(const QJsonObject& request, SResult* result)
{
    std::uint16_t adc = 0;
    std::uint16_t adc2 = 0;
    result->code = CC2kTestItems::MeasureTadc(CC2kTestItems::CurrentTarget(), &adc, &adc2, &result->message);
    if (result->code != 0)
        result->model = m_responseBuilder.GetTadcMeasureDataModel(request, QStringLiteral("Error"));
    else if (GetVersion() == kV2)
        result->model = m_responseBuilder.GetTadcMeasureDataModelV2(request, QString::number(adc), QString::number(adc2));
    else
        result->model = m_responseBuilder.GetTadcMeasureDataModel(request, QString::number(adc));
}

// --- Calibration data of the RX path-loss page

bool CC2kBenchCore::PathlossSelection(QJsonObject& page, SPathlossSelection* s, QString* why) const
{
    const QString config = QStringLiteral("calDataIf.config.group1.memberValue.");
    s->band = GetJsonValueByPath(page, config + QStringLiteral("band")).toString().toInt();
    s->tempIndex = GetJsonValueByPath(page, config + QStringLiteral("tempIndex")).toString().toInt();
    s->powerMode = GetJsonValueByPath(page, config + QStringLiteral("powerMode")).toString() == QLatin1String("HPM") ? 0 : 1;
    const EVersion version = GetVersion();
    if (!m_c2kCapObj.IsRxDiversitySupported())
        s->pathNum = 1;
    else if (version == kV3)
        s->pathNum = int(m_c2kCapObj.GetCapWord5()) + 1;
    else
        s->pathNum = version == kV0 ? 2 : 3;
    // The records hold three paths, 16 band classes and eight temperatures: a selection beyond
    // them reaches no record.
    if (s->pathNum > CC2kPathLoss::kDevicePaths)
        s->pathNum = CC2kPathLoss::kDevicePaths;
    if (s->band < 0 || s->band >= CC2kCapability::kBandClassCount) {
        *why = QStringLiteral("The band class %1 is not one of 0 to 15.").arg(s->band);
        return false;
    }
    if (s->tempIndex < 0 || s->tempIndex >= QUIL_C2K_TEMPERATURES) {
        *why = QStringLiteral("The temperature index %1 is not one of 0 to 7.").arg(s->tempIndex);
        return false;
    }
    return true;
}

std::string CC2kBenchCore::GetRxPathlossCalibrationData(const std::string& pageJson)
{
    QJsonObject model = C2kCoreParse(pageJson);
    CC2kPathLoss* pathLoss = ItemOf<CC2kPathLoss>("CC2kPathLoss");
    SPathlossSelection s;
    QString why;
    if (pathLoss == nullptr || !PathlossSelection(model, &s, &why)) {
        InsertModelUpdateResult(model, false, why);
        return ToCompactModelText(model);
    }
    const EVersion version = GetVersion();
    qCDebug(lcC2kBenchCore).noquote() << QStringLiteral("GetRxPathlossCalibrationData V%1: band:").arg(int(version)) << s.band
                                      << ", pathNum:" << s.pathNum << ", tempIndex:" << s.tempIndex
                                      << ", powerMode:" << s.powerMode;
    if (version == kV3)
        return m_responseBuilder.GetRxPathlossDataModelV3(model, pathLoss->GetPathLossDataV3(s.band), s.pathNum,
                                                          s.tempIndex, s.powerMode);
    if (version == kV0)
        return m_responseBuilder.GetRxPathlossDataModelV0(model, pathLoss->GetPathLossDataV0(s.band), s.pathNum);
    return m_responseBuilder.GetRxPathlossDataModelV1(model, pathLoss->GetPathLossDataV1(s.band), s.pathNum, s.tempIndex,
                                                      s.powerMode);
}

void CC2kBenchCore::SetRxPathlossCalibrationData(const std::string& pageJson)
{
    QJsonObject model = C2kCoreParse(pageJson);
    CC2kPathLoss* pathLoss = ItemOf<CC2kPathLoss>("CC2kPathLoss");
    SPathlossSelection s;
    QString why;
    if (pathLoss == nullptr || !PathlossSelection(model, &s, &why)) {
        qCWarning(lcC2kBenchCore).noquote() << "SetRxPathlossCalibrationData:" << why;
        return;
    }
    const EVersion version = GetVersion();
    if (version == kV3)
        m_cmdBuilder.GetUpdatedRxPathlossDataV3(pathLoss->GetPathLossDataV3(s.band), model, s.pathNum, s.tempIndex,
                                                s.powerMode);
    else if (version == kV0) {
        C2kRxPathLossDataV0 data = pathLoss->GetPathLossDataV0(s.band);
        m_cmdBuilder.GetUpdatedRxPathlossDataV0(&data, model, s.pathNum);
        pathLoss->SetPathLossDataV0(s.band, data);
    } else
        m_cmdBuilder.GetUpdatedRxPathlossDataV1(pathLoss->GetPathLossDataV1(s.band), model, s.pathNum, s.tempIndex,
                                                s.powerMode);
}

// --- Calibration data of the DPD and TPC pages

namespace {

// The page's band class; false (the model's integrity record saying why) outside the records.
bool C2kPageBand(QJsonObject& model, int* band)
{
    *band = GetJsonValueByPath(model, QStringLiteral("calDataIf.config.group1.memberValue.band")).toString().toInt();
    if (*band >= 0 && *band < CC2kCapability::kBandClassCount)
        return true;
    InsertModelUpdateResult(model, false, QStringLiteral("The band class %1 is not one of 0 to 15.").arg(*band));
    return false;
}

}  // namespace

std::string CC2kBenchCore::GetDpdCalibrationData(const std::string& pageJson)
{
    QJsonObject model = C2kCoreParse(pageJson);
    CC2kDpd* dpd = ItemOf<CC2kDpd>("CC2kDpd");
    int band = 0;
    if (dpd == nullptr || !C2kPageBand(model, &band))
        return ToCompactModelText(model);
    qCDebug(lcC2kBenchCore).noquote() << "GetDpdCalibrationData V3: band:" << band;
    return m_responseBuilder.GetDpdDataModelV3(model, dpd->GetDpdDataV3(band), dpd->IsBandValid(band));
}

void CC2kBenchCore::SetDpdCalibrationData(const std::string& pageJson)
{
    QJsonObject model = C2kCoreParse(pageJson);
    CC2kDpd* dpd = ItemOf<CC2kDpd>("CC2kDpd");
    int band = 0;
    if (dpd == nullptr || !C2kPageBand(model, &band))
        return;
    qCDebug(lcC2kBenchCore).noquote() << "SetDpdCalibrationData V3: band:" << band;
    m_cmdBuilder.GetUpdatedDpdCalDataV3(dpd->GetDpdDataV3(band), model);
}

bool CC2kBenchCore::SelectTpcBand(const char* function, const std::string& pageJson, STpcSelection* selection)
{
    selection->model = C2kCoreParse(pageJson);
    selection->tpc = ItemOf<CC2kTpc>("CC2kTpc");
    const EVersion version = GetVersion();
    if (selection->tpc == nullptr || !C2kPageBand(selection->model, &selection->band))
        return false;
    // V1 and V2 keep the same records.
    selection->records = version == kV0 || version == kV3 ? version : kV1;
    const QString entry = QLatin1String(function) + QStringLiteral(" V%1: band:").arg(int(selection->records));
    qCDebug(lcC2kBenchCore).noquote() << entry << selection->band;
    return true;
}

std::string CC2kBenchCore::GetTpcCalibrationData(const std::string& pageJson)
{
    STpcSelection s;
    if (!SelectTpcBand("GetTpcCalibrationData", pageJson, &s))
        return ToCompactModelText(s.model);
    switch (s.records) {
    case kV0:
        return m_responseBuilder.GetTpcDataModelV0(s.model, s.tpc->GetTpcDataV0(s.band));
    case kV3:
        return m_responseBuilder.GetTpcDataModelV3(s.model, s.tpc->GetTxDataV3(s.band), s.tpc->GetPaBiasDataV3(s.band));
    default:
        return m_responseBuilder.GetTpcDataModelV1(s.model, s.tpc->GetTpcDataV1(s.band));
    }
}

void CC2kBenchCore::SetTpcCalibrationData(const std::string& pageJson)
{
    STpcSelection s;
    if (!SelectTpcBand("SetTpcCalibrationData", pageJson, &s))
        return;
    switch (s.records) {
    case kV0: {
        C2kTpcDataV0 data = s.tpc->GetTpcDataV0(s.band);
        m_cmdBuilder.GetUpdatedTpcCalDataV0(&data, s.model);
        s.tpc->SetTpcDataV0(s.band, data);
        break;
    }
    case kV3:
        if (m_cmdBuilder.GetUpdatedTpcCalDataV3(s.tpc->GetTxDataV3(s.band), s.model) && m_c2kCapObj.CheckCapability())
            m_cmdBuilder.GetUpdatedTpcPaBiasDataV3(s.tpc->GetPaBiasDataV3(s.band), s.model);
        break;
    default: {
        C2kTpcDataV1 data = s.tpc->GetTpcDataV1(s.band);
        if (m_cmdBuilder.GetUpdatedTpcCalDataV1(&data, s.model))
            s.tpc->SetTpcDataV1(s.band, data);
        break;
    }
    }
}

std::string CC2kBenchCore::GetFhcData(const std::string& pageJson)
{
    STpcSelection s;
    if (!SelectTpcBand("GetFhcData", pageJson, &s))
        return ToCompactModelText(s.model);
    switch (s.records) {
    case kV0:
        return m_responseBuilder.GetFhcDataModelV0(s.model, s.tpc->GetTpcDataV0(s.band));
    case kV3:
        return m_responseBuilder.GetFhcDataModelV3(s.model, s.tpc->GetTxDataV3(s.band));
    default:
        return m_responseBuilder.GetFhcDataModelV1(s.model, s.tpc->GetTpcDataV1(s.band));
    }
}

void CC2kBenchCore::SetFhcData(const std::string& pageJson)
{
    STpcSelection s;
    if (!SelectTpcBand("SetFhcData", pageJson, &s))
        return;
    switch (s.records) {
    case kV0: {
        C2kTpcDataV0 data = s.tpc->GetTpcDataV0(s.band);
        m_cmdBuilder.GetUpdatedFhcDataV0(&data, s.model);
        s.tpc->SetTpcDataV0(s.band, data);
        break;
    }
    case kV3:
        m_cmdBuilder.GetUpdatedFhcDataV3(s.tpc->GetTxDataV3(s.band), s.model);
        break;
    default: {
        C2kTpcDataV1 data = s.tpc->GetTpcDataV1(s.band);
        m_cmdBuilder.GetUpdatedFhcDataV1(&data, s.model);
        s.tpc->SetTpcDataV1(s.band, data);
        break;
    }
    }
}

// --- Calibration data of the AFC and TADC pages

std::string CC2kBenchCore::GetAfcCalibrationData(const std::string& pageJson)
{
    const QJsonObject model = C2kCoreParse(pageJson);
    const CC2kAfc* afc = ItemOf<CC2kAfc>("CC2kAfc");
    if (afc == nullptr)
        return pageJson;
    switch (GetVersion()) {
    case kV3:
        return m_responseBuilder.GetAfcDataModelV3(model, afc->GetAfcDataV3());
    case kV0:
        return m_responseBuilder.GetAfcDataModelV0(model, afc->GetAfcData());
    default:
        return m_responseBuilder.GetAfcDataModelV1(model, afc->GetAfcData(), afc->GetAfcCoefficient());
    }
}

void CC2kBenchCore::SetAfcCalibrationData(const std::string& pageJson)
{
    const QJsonObject model = C2kCoreParse(pageJson);
    CC2kAfc* afc = ItemOf<CC2kAfc>("CC2kAfc");
    if (afc == nullptr)
        return;
    switch (GetVersion()) {
    case kV3:
        afc->SetAfcDataV3(m_cmdBuilder.GetAfcCalDataCmdV3(model));
        break;
    case kV0:
        afc->SetAfcData(m_cmdBuilder.GetAfcCalDataCmd(model));
        break;
    default:
        afc->SetAfcData(m_cmdBuilder.GetAfcCalDataCmd(model));
        afc->SetAfcCoefficient(m_cmdBuilder.GetAfcCoefficientCmd(model));
        break;
    }
}

std::string CC2kBenchCore::GetTadcCalibrationData(const std::string& pageJson)
{
    const QJsonObject model = C2kCoreParse(pageJson);
    const CC2kTadc* tadc = ItemOf<CC2kTadc>("CC2kTadc");
    if (tadc == nullptr)
        return pageJson;
    switch (GetVersion()) {
    case kV3:
        return m_responseBuilder.GetTadcDataModelV3(model, tadc->GetTadcTableV3());
    case kV2:
        return m_responseBuilder.GetTadcDataModelV2(model, tadc->GetTadcTable(), tadc->GetSecondTadcTable());
    default:
        return m_responseBuilder.GetTadcDataModel(model, tadc->GetTadcTable());
    }
}

void CC2kBenchCore::SetTadcCalibrationData(const std::string& pageJson)
{
    const QJsonObject model = C2kCoreParse(pageJson);
    CC2kTadc* tadc = ItemOf<CC2kTadc>("CC2kTadc");
    if (tadc == nullptr)
        return;
    switch (GetVersion()) {
    case kV3:
        tadc->SetTadcTableV3(m_cmdBuilder.GetTadcCalDataCmdV3(model, tadc->GetTadcTableV3()));
        break;
    case kV2:
        tadc->SetTadcTable(m_cmdBuilder.GetTadcCalDataCmd(model));
        tadc->SetSecondTadcTable(m_cmdBuilder.GetTadcSecondCalDataCmd(model));
        break;
    default:
        tadc->SetTadcTable(m_cmdBuilder.GetTadcCalDataCmd(model));
        break;
    }
}



namespace {

// The MIPI page's band: the index of its text in the band member's list; -1 refused. The band
// is logged under the operation that asked for it.
bool C2kMipiBand(QJsonObject& model, const char* operation, int* band)
{
    *band = CC2kCoreCmdBuilder::GetUiIndexByMemberValue(model, QStringLiteral("calDataIf.config.group1.memberValue.band"));
    qCDebug(lcC2kBenchCore).noquote() << QLatin1String(operation) + QStringLiteral(": band ") + QString::number(*band);
    if (*band >= 0 && *band < C2K_MIPI_RECORDS)
        return true;
    InsertModelUpdateResult(model, false, QStringLiteral("The MIPI band is not one of BAND_A to BAND_E."));
    return false;
}

}  // namespace

std::string CC2kBenchCore::GetMipiCalibrationData(const std::string& pageJson)
{
    QJsonObject model = C2kCoreParse(pageJson);
    int band = 0;
    if (!C2kMipiBand(model, "GetMipiCalibrationData", &band))
        return ToCompactModelText(model);
    std::lock_guard<std::mutex> lock(m_callMutex);
    std::string shown = m_responseBuilder.GetMipiDataModel(model, m_mipi->GetMipiData(band));
    qCDebug(lcC2kBenchCore).noquote() << "GetMipiCalibrationData: done";
    return shown;
}

void CC2kBenchCore::SetMipiCalibrationData(const std::string& pageJson)
{
    QJsonObject model = C2kCoreParse(pageJson);
    int band = 0;
    if (!C2kMipiBand(model, "SetMipiCalibrationData", &band))
        return;
    std::lock_guard<std::mutex> lock(m_callMutex);
    C2kTestResultMIPIData data = m_mipi->GetMipiData(band);
    if (m_cmdBuilder.GetMipiCalDataCmd(&data, model))
        m_mipi->SetMipiData(band, data);
    qCDebug(lcC2kBenchCore).noquote() << "SetMipiCalibrationData: done";
}

int CC2kBenchCore::UploadMipiData()
{
    std::lock_guard<std::mutex> lock(m_callMutex);
    return m_mipi->UploadFromFlash();
}

int CC2kBenchCore::DownloadMipiData()
{
    std::lock_guard<std::mutex> lock(m_callMutex);
    return m_mipi->DownloadToFlash();
}

QString CC2kBenchCore::GetMipiMessage() const
{
    std::lock_guard<std::mutex> lock(m_callMutex);
    return m_mipi->GetMessage();
}
