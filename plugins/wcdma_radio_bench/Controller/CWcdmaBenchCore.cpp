/*
 * Serves the WCDMA pages against the target: it hands out a page's JSON model fitted to what the
 * target supports, and runs the page's test from the filled-in model. One table ties a page name
 * to its test, model resource and fitting, and GetDataModel and RunTest both dispatch through it.
 * The Start methods queue a job that calls the Run counterpart and emits its result as a signal.
 * Tests, fittings and the stop command take turns on m_callMutex. The AFC test, the evaluation and
 * the calibration Get and Set share the values held by the AFC item.
 */
#include "Controller/CWcdmaBenchCore.h"

#include <cmath>

#include <memory>

#include <QJsonDocument>
#include <QtConcurrentRun>

#include "Controller/CWcdmaTestItems.h"
#include "Controller/WcdmaLogging.h"
#include "capability/CMmrfCapability.h"
#include "capability/CWcdmaCapability.h"
#include "common/CSupportQueryScope.h"
#include "common/CalItemNames.h"
#include "cores/CCoreItemSlot.h"
#include "framework/model/InstanceRows.h"
#include "framework/model/JsonModelPath.h"
#include "items/wcdma/CWcdmaAfc.h"
#include "items/wcdma/CWcdmaTadc.h"

// The page models are a resource of the static library: the core takes them in (at global
// scope, as Qt's resource initialiser is declared there).
static void InitWcdmaRadioBenchModels()
{
    // A linker may drop the resource initialiser of a static library when nothing refers to it;
    // this reference keeps it, and without it the page models could not be read.
    Q_INIT_RESOURCE(WcdmaRadioBench);
}

namespace {

// Text that is no JSON object gives an empty object, not an error, so callers go on with every
// member absent.
QJsonObject WcdmaCoreParseRequest(const std::string& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request)).object();
}

namespace wcdma_core {

// Still a valid JSON object, so a caller can parse the answer for a page without a model like any
// other answer.
constexpr const char kNoModel[] = "{}";

}  // namespace wcdma_core

// Builds the path of a value the user entered: "band" gives
// "cmdIf.request.group1.memberValue.band". The fittings write beside it, under memberProperty,
// where limits and defaults stand.
QString WcdmaCoreRequest(const char* member)
{
    return QStringLiteral("cmdIf.request.group1.memberValue.") + QLatin1String(member);
}

// The multi-RAT capability's AFC DAC words.
bool WcdmaCoreIsMaxAfcDacValid()
{
    // This must be asked before GetMaxAfcDac is used: the fittings leave the model's own limits in
    // place when it is false.
    return CMmrfCapability().IsMaxAfcDacValid();
}

int WcdmaCoreGetMaxAfcDac()
{
    return CMmrfCapability().GetMaxAfcDac();
}

bool WcdmaCoreIsInitAfcDacValid()
{
    // The same rule holds for the initial word: its value is used for defaults only after this
    // check.
    return CMmrfCapability().IsInitAfcDacValid();
}

int WcdmaCoreGetInitAfcDac()
{
    return CMmrfCapability().GetInitAfcDac();
}

// Finds the calibration item the core holds in the slot of that name. The result is null when
// there is no such slot or its object is of another type, so each caller checks it. The slot name
// and Item must name the same class, or the cast yields null.
template <typename Item>
Item* WcdmaCoreItemOf(CWcdmaCore* core, const char* slotClass)
{
    CCoreItemSlot* slot = core->GetItemSlot(QLatin1String(slotClass));
    return slot != nullptr ? dynamic_cast<Item*>(slot->GetObject()) : nullptr;
}

}  // namespace

// One row for each page: its id and test, its name, the resources of its model (the plain one,
// then the AFC V3 one) and its fitting. A null test means RunTest sends nothing for the page, a
// null first resource means GetDataModel answers "{}", and a null fitting leaves the model as
// read.
const std::vector<CWcdmaBenchCore::SPageRow>& CWcdmaBenchCore::PageTable()
{
    using C = CWcdmaBenchCore;
    // Built once at the first call and kept for the life of the program, so the row pointers
    // FindPage gives out stay valid.
    static const std::vector<SPageRow> rows = {
        {{kAfcPage, &C::AfcTest}, "AFC Control", {}, {"WcdmaAfc", "WcdmaAfcV3"}, &C::FitAfcModel},
        {{kRssiPage, &C::RssiTest}, "RSSI", {}, {"WcdmaRssi", nullptr}, &C::FitRssiModel},
        {{kContRxPage, &C::ContRxTest}, "Continuous RX", {}, {"WcdmaContRx", nullptr}, &C::FitContRxModel},
        {{kRscpPage, &C::RscpTest}, "RSCP", {}, {"WcdmaRscp", "WcdmaRscpV3"}, &C::FitRscpModel},
        {{kDpchRxPage, nullptr}, "DPCH RX", {}, {nullptr, nullptr}, nullptr},
        {{kDpchTxPage, &C::DpchTxTest}, "DPCH TX", {}, {"WcdmaDpchTx", nullptr}, &C::FitDpchTxModel},
        {{kPrachTxPage, &C::PrachTxTest}, "PRACH TX", {}, {"WcdmaPrachTx", nullptr}, &C::FitPrachTxModel},
        {{kTadcPageOld, nullptr}, "Temperature ADC", {}, {nullptr, nullptr}, nullptr},
        {{kNsftPage, nullptr}, "NSFT", {}, {nullptr, nullptr}, nullptr},
        {{kTpcPage, nullptr}, "TPC Profile", {}, {"WcdmaTpc", nullptr}, &C::FitTpcModel},
        {{kMipiPage, nullptr}, "Mipi TPA Profile", {}, {"WcdmaMipi", nullptr}, &C::FitMipiModel},
        {{kDpdPage, nullptr}, "DPD PA Profile", {}, {"WcdmaDpdV3", nullptr}, &C::FitDpdModel},
        {{kTadcPage, &C::TadcTest}, "Temperature ADC", {}, {"WcdmaTadc", nullptr}, &C::FitTadcModel},
        {{kPathlossPage, nullptr}, "Path Loss", {}, {"WcdmaPathloss", nullptr}, &C::FitPathlossModel},
        {{kAfcSweepPage, &C::AfcSweepTest}, "AFC Sweep", {}, {"WcdmaAfcSweep", nullptr}, &C::FitAfcSweepModel},
    };
    return rows;
}

const CWcdmaBenchCore::SPageRow* CWcdmaBenchCore::FindPage(const QString& pageName)
{
    // The name "Temperature ADC" stands in two rows, of which one has a resource in the kModel
    // column handed to the search here.
    return Pages::Find(PageTable(), pageName, kModel);
}

QString CWcdmaBenchCore::GetCalItemName(int index)
{
    // An index outside the list gives a null string instead of reading past the array, so a caller
    // can walk upwards until the name is null.
    if (index < 0 || index >= kWcdmaCalItemListSize)
        return QString();
    return WcdmaCalItemList[index].m_itemName;
}

CWcdmaBenchCore::CWcdmaBenchCore()
{
    InitWcdmaRadioBenchModels();
    // Results leave the worker jobs as signal arguments, and Qt can carry a custom type over a
    // queued connection only once it is registered.
    RegisterFrameworkMetaTypes();
    // The band table is read by the updater, after the resource is in.
    m_capUpdater = CWcdmaDataModelCapUpdater();
}

CWcdmaBenchCore::~CWcdmaBenchCore()
{
    // The flag goes up first: a sweep under way then ends before its next measurement, and the
    // wait below does not last for the rest of the walk. The wait itself is needed because the
    // queued jobs use this object.
    m_isAfcSweepStop = true;
    WaitForJobs();
}

void CWcdmaBenchCore::TriggerResetAction()
{
    CWcdmaCore::TriggerResetAction();
}

// The answer is false only when the target reports all five capabilities; a single one missing
// makes it true.
bool CWcdmaBenchCore::IsNeedDb()
{
    const CMmrfCapability mmrf;
    const CWcdmaCapability wcdma;
    return !(mmrf.IsMmrfAfcSupported() && mmrf.IsMultiRatTadcSupported() && wcdma.IsRxPathLossL1Supported() &&
             wcdma.IsRxPathLossCapBit3() && wcdma.IsRxPathLossCapBit4());
}

// Builds the list of page classes from the capability, at most one class for each page name. The
// order of the appends is the order of the list. A class added here needs its row in
// PageClassNames as well.
QStringList CWcdmaBenchCore::GetAllSupportPage()
{
    const CWcdmaCapability wcdma;
    QStringList pages;
    // The sweep page depends on AFC support alone, while the AFC page also has a V3 class chosen
    // by the extended capability.
    if (wcdma.IsAfcSupported()) {
        pages << (wcdma.IsExtCapByte96Set() ? QStringLiteral("CWcdmaAfcDockWidgetV3")
                                            : QStringLiteral("CWcdmaAfcDockWidget"));
        pages << QStringLiteral("CWcdmaAfcSweepDockWidget");
    }
    // This page is listed only when the target does not measure the temperature ADC through the
    // multi-RAT capability.
    if (!CMmrfCapability().IsMultiRatTadcSupported())
        pages << QStringLiteral("CWcdmaTadcDockWidget");
    // The interface version decides first and the L1 path-loss bits count only outside 1 to 3.
    // Version 3, for example, gives the RSSI V5 and path loss V2 classes here and the DPCH TX V7
    // class further down, and no continuous RX page.
    switch (wcdma.GetCapVersion()) {
    case 1:
        pages << QStringLiteral("CWcdmaRssiDockWidgetV3") << QStringLiteral("CWcdmaPathlossDockWidgetV2");
        break;
    case 2:
    case 3:
        pages << QStringLiteral("CWcdmaRssiDockWidgetV5") << QStringLiteral("CWcdmaPathlossDockWidgetV2");
        break;
    default:
        pages << QStringLiteral("CWcdmaRssiDockWidget");
        if (!wcdma.IsRxPathLossL1Supported())
            pages << QStringLiteral("CWcdmaPathlossDockWidget");
        else if (wcdma.IsRxPathLossV5Supported() && wcdma.IsRxPathLossCapBits4And8())
            pages << QStringLiteral("CWcdmaPathlossDockWidgetV2");
        else
            pages << QStringLiteral("CWcdmaPathlossDockWidgetV1");
        pages << QStringLiteral("CWcdmaContRxDockWidget");
        break;
    }
    // From here on the pages do not depend on the switch above: RSCP and PRACH TX are listed for
    // every target, RSCP in one of two classes.
    pages << (wcdma.IsExtCapByte96Set() ? QStringLiteral("CWcdmaRscpDockWidgetV3") : QStringLiteral("CWcdmaRscpDockWidget"));
    pages << QStringLiteral("CWcdmaPrachTxDockWidget");
    pages << (wcdma.GetCapVersion() == 3 ? QStringLiteral("CWcdmaDpchTxDockWidgetV7")
                                         : QStringLiteral("CWcdmaDpchTxDockWidget"));
    pages << (wcdma.IsExtCapByte72Set() ? QStringLiteral("CWcdmaTpcDockWidgetV2") : QStringLiteral("CWcdmaTpcDockWidget"));
    if (wcdma.IsAnyExtBandSupported())
        pages << QStringLiteral("CWcdmaMipiDockWidget");
    // Either DPD version leads to the same page class; a target with neither gets no DPD page.
    if (wcdma.IsDpdVersion2() || wcdma.IsDpdVersion3())
        pages << QStringLiteral("CWcdmaDpdDockWidgetV3");
    return pages;
}

// Several classes may share one page name: the three path loss classes all map to "Path Loss".
// GetDataModel takes the page name, so the layout is chosen there from the capability and not from
// the class.
std::vector<std::pair<QString, QString>> CWcdmaBenchCore::PageClassNames()
{
    // Beside the list above: each class it can list, with the name its page uses.
    static const char* const kClasses[][2] = {
        {"CWcdmaAfcDockWidget", "AFC Control"},
        {"CWcdmaAfcDockWidgetV3", "AFC Control"},
        {"CWcdmaAfcSweepDockWidget", "AFC Sweep"},
        {"CWcdmaContRxDockWidget", "Continuous RX"},
        {"CWcdmaPathlossDockWidget", "Path Loss"},
        {"CWcdmaPathlossDockWidgetV1", "Path Loss"},
        {"CWcdmaPathlossDockWidgetV2", "Path Loss"},
        {"CWcdmaRscpDockWidget", "RSCP"},
        {"CWcdmaRscpDockWidgetV3", "RSCP"},
        {"CWcdmaRssiDockWidget", "RSSI"},
        {"CWcdmaRssiDockWidgetV3", "RSSI"},
        {"CWcdmaRssiDockWidgetV5", "RSSI"},
        {"CWcdmaTadcDockWidget", "Temperature ADC"},
        {"CWcdmaDpchTxDockWidget", "DPCH TX"},
        {"CWcdmaDpchTxDockWidgetV7", "DPCH TX"},
        {"CWcdmaDpdDockWidgetV3", "DPD PA Profile"},
        {"CWcdmaMipiDockWidget", "Mipi TPA Profile"},
        {"CWcdmaPrachTxDockWidget", "PRACH TX"},
        {"CWcdmaTpcDockWidget", "TPC Profile"},
        {"CWcdmaTpcDockWidgetV2", "TPC Profile"}
    };
    std::vector<std::pair<QString, QString>> names;
    for (const auto& entry : kClasses)
        names.emplace_back(QLatin1String(entry[0]), QLatin1String(entry[1]));
    return names;
}

QStringList CWcdmaBenchCore::PageNames()
{
    return Pages::PageNames(PageTable());
}

QStringList CWcdmaBenchCore::TestNames()
{
    return Pages::TestNames(PageTable());
}

// Looks up the page's row, reads its resource, lets the row's fitting adapt it to the target and
// returns compact JSON. A page that is unknown or has no resource gives "{}" without touching the
// last message.
std::string CWcdmaBenchCore::GetDataModel(QString pageName)
{
    qCDebug(lcWcdmaBenchCore).noquote() << "[CWcdmaCore] GetDataModel() ---" << pageName;
    const SPageRow* row = FindPage(pageName);
    if (row == nullptr || row->resource[kModel] == nullptr)
        return std::string(wcdma_core::kNoModel);
    // The capability is asked only when the row has a second resource, so the other pages skip the
    // question. With the extended capability the AFC and RSCP pages take their V3 model.
    const bool afcV3 = row->resource[kModelAfcV3] != nullptr && CWcdmaCapability().IsExtCapByte96Set();
    QJsonObject model = ReadPageModel(QLatin1String(row->resource[afcV3 ? kModelAfcV3 : kModel]));
    if (model.isEmpty()) {
        // The text differs by page: "...data Model->AFC Control" for the two AFC pages, "...data
        // ModelRSSI" for the others.
        const char* separator = (row->id == kAfcPage || row->id == kAfcSweepPage) ? "->" : "";
        SetLastMessage(QStringLiteral("CWcdmaCore::GetDataModel: cannon get the data Model") + QLatin1String(separator) +
                       pageName);
    }
    // An empty model goes on to the fitting too, because the DPCH TX and path loss fittings may
    // replace it with a layout of their own.
    if (row->fitting != nullptr) {
        // The fitting asks the target; no test may send in between.
        std::lock_guard<std::mutex> calls(m_callMutex);
        (this->*row->fitting)(model);
    }
    const std::string text = ToCompactModelText(model);
    qCDebug(lcWcdmaBenchCore).noquote() << "[CWcdmaCore] GetDataModel() Done---" << QString::fromStdString(text);
    return text;
}

// Sets the limits and defaults of the DAC fields from the target's maximum and initial words, then
// the bands and frequencies. Runs with m_callMutex held by GetDataModel, so it must not lock it
// again.
void CWcdmaBenchCore::FitAfcModel(QJsonObject& model)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    const QString init = QStringLiteral("cmdIf.response.group1.memberProperty.initAfcdac.");
    if (WcdmaCoreIsMaxAfcDacValid()) {
        const int max = WcdmaCoreGetMaxAfcDac();
        // The two measuring points and the initial DAC of the response share one range, 0 to the
        // target's maximum.
        for (const QString& member : {g1 + QStringLiteral("afcdac1."), g1 + QStringLiteral("afcdac2."), init}) {
            ModifyJsonValueByPath(model, member + QStringLiteral("trait.value.min"), 0);
            ModifyJsonValueByPath(model, member + QStringLiteral("trait.value.max"), max);
        }
    }
    // The two measuring points lie on either side of the initial word: an initial word of 8000
    // gives 7000 and 9000. Defaults are written as text, while the limits above are numbers.
    if (WcdmaCoreIsInitAfcDacValid()) {
        const int dac = WcdmaCoreGetInitAfcDac();
        ModifyJsonValueByPath(model, g1 + QStringLiteral("afcdac1.trait.defaultValue"), QString::number(dac - 1000));
        ModifyJsonValueByPath(model, g1 + QStringLiteral("afcdac2.trait.defaultValue"), QString::number(dac + 1000));
        ModifyJsonValueByPath(model, init + QStringLiteral("trait.defaultValue"), QString::number(dac));
    }
    // In these fittings the flag is false beside dlFreq and true beside ulFreq, and the band path
    // carries the flag of the direction the page works in.
    m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{g1 + QStringLiteral("band.trait.value"), false}},
                                           {SFreqPathDir{g1 + QStringLiteral("dlFreq.trait.valuePair"), false}});
    m_capUpdater.UpdateAfcCap(model);
}

// Works as FitAfcModel does, but the two DAC fields are the ends of the sweep instead of two
// measuring points.
void CWcdmaBenchCore::FitAfcSweepModel(QJsonObject& model)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    if (WcdmaCoreIsMaxAfcDacValid()) {
        const int max = WcdmaCoreGetMaxAfcDac();
        // Both ends accept the same range, so the model does not keep the minimum below the
        // maximum; AfcSweepTest checks that order when the sweep starts.
        for (const char* member : {"minAfcDac", "maxAfcDac"}) {
            ModifyJsonValueByPath(model, g1 + QLatin1String(member) + QStringLiteral(".trait.value.min"), 0);
            ModifyJsonValueByPath(model, g1 + QLatin1String(member) + QStringLiteral(".trait.value.max"), max);
        }
    }
    if (WcdmaCoreIsInitAfcDacValid()) {
        // The default window is 2000 words wide around the initial word: 8000 gives a sweep from
        // 7000 to 9000.
        const int dac = WcdmaCoreGetInitAfcDac();
        ModifyJsonValueByPath(model, g1 + QStringLiteral("minAfcDac.trait.defaultValue"), QString::number(dac - 1000));
        ModifyJsonValueByPath(model, g1 + QStringLiteral("maxAfcDac.trait.defaultValue"), QString::number(dac + 1000));
    }
    m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{g1 + QStringLiteral("band.trait.value"), false}},
                                           {SFreqPathDir{g1 + QStringLiteral("dlFreq.trait.valuePair"), false}});
    m_capUpdater.UpdateAfcSweepCap(model);
}

// Chooses between two layouts by interface version. Only the older one takes its AFC DAC limits
// and default from the target.
void CWcdmaBenchCore::FitDpchTxModel(QJsonObject& model)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    if (CWcdmaCapability().GetCapVersion() == 3) {
        // Interface 3 has a page of its own: a target power instead of the TPC index, the power
        // steps; its AFC DAC stays as the model has it.
        model = ReadPageModel(QStringLiteral("WcdmaDpchTxV7"));
        // The text is the one GetDataModel would set for this page, since the replacement is read
        // here and not there.
        if (model.isEmpty())
            SetLastMessage(QStringLiteral("CWcdmaCore::GetDataModel: cannon get the data ModelDPCH TX"));
    } else {
        if (WcdmaCoreIsMaxAfcDacValid()) {
            ModifyJsonValueByPath(model, g1 + QStringLiteral("afcDac.trait.value.min"), 0);
            ModifyJsonValueByPath(model, g1 + QStringLiteral("afcDac.trait.value.max"), WcdmaCoreGetMaxAfcDac());
        }
        if (WcdmaCoreIsInitAfcDacValid())
            ModifyJsonValueByPath(model, g1 + QStringLiteral("afcDac.trait.defaultValue"),
                                  QString::number(WcdmaCoreGetInitAfcDac()));
    }
    // Follows the choice of the layout, because replacing the model would throw away whatever had
    // been fitted before.
    m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{g1 + QStringLiteral("band.trait.value"), true}},
                                           {SFreqPathDir{g1 + QStringLiteral("ulFreq.trait.valuePair"), true}});
    m_capUpdater.UpdateDpchTxCap(model);
}

void CWcdmaBenchCore::FitPrachTxModel(QJsonObject& model)
{
    const QString g1 = QStringLiteral("cmdIf.request.group1.memberProperty.");
    // PRACH TX needs both directions: the band and the uplink frequency are fitted as uplink,
    // dlFreq as downlink.
    m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{g1 + QStringLiteral("band.trait.value"), true}},
                                           {SFreqPathDir{g1 + QStringLiteral("ulFreq.trait.valuePair"), true},
                                            SFreqPathDir{g1 + QStringLiteral("dlFreq.trait.valuePair"), false}});
}

// Picks the path loss layout, fits its bands and labels, then sets which entries start enabled or
// with which status.
void CWcdmaBenchCore::FitPathlossModel(QJsonObject& model)
{
    const CWcdmaCapability wcdma;
    const int version = wcdma.GetCapVersion();
    // The layout follows the interface, else the L1 path-loss bits, as the page list does.
    const char* resource = "WcdmaPathloss";
    // The interface version wins over the L1 bits: version 2 takes the V3 layout and version 3 the
    // V7 layout whatever the bits say. With any other version, L1 support leads to V2 when both
    // further capabilities are present and to V1 otherwise.
    if (version == 1 || version == 2)
        resource = "WcdmaPathlossV3";
    else if (version == 3)
        resource = "WcdmaPathlossV7";
    else if (wcdma.IsRxPathLossL1Supported())
        resource = wcdma.IsRxPathLossV5Supported() && wcdma.IsRxPathLossCapBits4And8() ? "WcdmaPathlossV2" : "WcdmaPathlossV1";
    // GetDataModel has already read the plain layout from the page's row, so only a different one
    // has to be read here.
    if (qstrcmp(resource, "WcdmaPathloss") != 0)
        model = ReadPageModel(QLatin1String(resource));
    if (model.isEmpty())
        SetLastMessage(QStringLiteral("CWcdmaCore::GetDataModel: cannon get the data Model PathLoss"));
    // Path loss is calibration data, so its fields lie under calDataIf and not under the cmdIf
    // request that the test pages use.
    const QString cfg = QStringLiteral("calDataIf.config.group1.memberProperty.");
    m_capUpdater.UpdatePathlossDataModel(model, SWcdmaPathlossDataModelPath{{cfg + QStringLiteral("band.trait.value")},
                                                                            {cfg + QStringLiteral("rxdBandLabel.trait.defaultValue")},
                                                                            {cfg + QStringLiteral("rxBandLabel.trait.defaultValue")}});
    // Versions 1 to 3 get their default enables by version, and other targets without L1 path loss
    // get a default status. The rest, with L1 support, keep what the model resource says.
    if (version >= 1 && version <= 3)
        m_capUpdater.UpdatePathlossDefaultEnable(model, version);
    else if (!wcdma.IsRxPathLossL1Supported())
        m_capUpdater.UpdatePathlossDefaultStatus(model);
}

void CWcdmaBenchCore::FitTadcModel(QJsonObject& model)
{
    m_capUpdater.UpdateTadcCap(model);
}

void CWcdmaBenchCore::TestStart(QString pageName, std::string request, TestDone done)
{
    QueueTest(std::move(pageName), std::move(request), std::move(done));
}

void CWcdmaBenchCore::TestStop(StopDone done)
{
    QueueStop(std::move(done));
}

// Queues the evaluation and returns at once; the outcome comes with Signal_AfcEvaluateDone.
void CWcdmaBenchCore::AfcEvaluateStart(std::string model)
{
    // Clears the text of an earlier operation. RunAfcEvaluate does not set the last message; its
    // reason for a failure travels in the signal.
    SetLastMessage(QString());
    // The model is captured by value, since the job may run after this method has returned and its
    // argument is gone.
    Queue([this, model] {
        const SResult r = RunAfcEvaluate(model);
        emit Signal_AfcEvaluateDone(SEachItemOperationResult{QString(), r.code, r.message}, r.model);
    });
}

// The signal is emitted in every outcome, also when the target has no UBIN mode and no command was
// sent, so a waiting page is released.
void CWcdmaBenchCore::SetUbin(bool init)
{
    Queue([this, init] {
        const SResult r = RunSetUbin(init);
        emit Signal_SetUbinDone(SEachItemOperationResult{QString(), r.code, r.message});
    });
}

// Sets the flag and nothing more: m_callMutex is held by the running sweep, so waiting for it here
// would block until the sweep had ended. The sweep looks at the flag before each measurement, so
// the one under way is completed first.
void CWcdmaBenchCore::AfcSweepTestStop()
{
    m_isAfcSweepStop = true;
}

// Runs a page's test on the calling thread: finds the row, parses the request, calls the test
// under the lock and keeps its message as the last message. An unknown page is answered with a
// code, a message and "{}".
CWcdmaBenchCore::SResult CWcdmaBenchCore::RunTest(const QString& pageName, const std::string& request,
                                                  const Progress& progress)
{
    qCDebug(lcWcdmaBenchCore).noquote() << "CWcdmaCore::Start--> " << pageName;
    SResult result;
    const SPageRow* row = FindPage(pageName);
    if (row == nullptr) {
        // Nothing reaches the target for a page the plug-in does not have.
        result.code = EQuilAppStatusCode_General_NotExecuted;
        result.message = UnknownPageMessage(pageName);
        result.model = std::string(wcdma_core::kNoModel);
        SetLastMessage(result.message);
        return result;
    }
    QJsonObject model = WcdmaCoreParseRequest(request);
    // A page without a test, such as "TPC Profile", sends nothing and returns the result as
    // constructed.
    if (row->operation != nullptr) {
        // The lock is held for the whole test. It is not recursive, so a test method must not lock
        // it again or call a Run method that does.
        std::lock_guard<std::mutex> calls(m_callMutex);
        (this->*row->operation)(model, progress, &result);
    }
    qCDebug(lcWcdmaBenchCore).noquote() << "CWcdmaCore::TestInternal Done--> " << pageName;
    SetLastMessage(result.message);
    return result;
}

// Takes the same lock as a test, so the stop command goes out between tests and never in the
// middle of one. A running sweep is ended through its flag instead.
CWcdmaBenchCore::SResult CWcdmaBenchCore::RunStop()
{
    SResult result;
    std::lock_guard<std::mutex> calls(m_callMutex);
    result.code = CWcdmaTestItems::Stop(&result.message);
    return result;
}

// Sets the cap ID where the target supports it, measures the frequency error and stores the
// calibration values computed from the page. The answer shows the values the item holds
// afterwards.
void CWcdmaBenchCore::AfcTest(QJsonObject& request, const Progress&, SResult* result)
{
    const CWcdmaCapability capability;
    CWcdmaAfc* item = WcdmaCoreItemOf<CWcdmaAfc>(this, "CWcdmaAfc");
    if (item == nullptr) {
        result->code = EQuilAppStatusCode_General_NotExecuted;
        return;
    }
    if (capability.IsCrystalSupported()) {
        // The cap ID is read from the response group, where this page keeps its calibration
        // values, and not from the request group.
        const int capId = CWcdmaCoreCmdBuilder::Integer(request, QStringLiteral("cmdIf.response.group1.memberValue.capId"));
        // The item keeps the new cap ID even when the target refuses it.
        item->SetAfcData(item->GetInitDac(), item->GetSlope(), capId);
        QString message;
        result->code = CWcdmaTestItems::SetCapId(capId, &message);
        if (result->code != 0) {
            // A refused cap ID ends the test before the measurement, because the error would be
            // measured with another cap ID than the page shows. The answer then carries no model.
            result->message = message + QStringLiteral("Set cap id to target failed.");
            return;
        }
    }
    int freqError = 0;
    QString itemMessage;
    // The V3 command has a layout of its own, so the choice of the builder method and of the item
    // call must go together.
    if (capability.IsExtCapByte96Set())
        result->code = CWcdmaTestItems::MeasureFreqErrV3(m_cmdBuilder.GetAfcCmdV3(request), &freqError, &itemMessage);
    else
        result->code = CWcdmaTestItems::MeasureFreqErr(m_cmdBuilder.GetAfcCmd(request), &freqError, &itemMessage);
    // A failed measurement still answers the model, its error reading "Error".
    const QString errorText = result->code != 0 ? QStringLiteral("Error") : QString::number(freqError);
    // The error text is put into the page first, since the calibration values are then taken from
    // that updated page.
    QJsonObject measured =
        WcdmaCoreParseRequest(m_responseBuilder.GetAfcFreqErrorDataModel(request, errorText));
    const SWcdmaAfcData data = m_cmdBuilder.GetAfcCalDataCmd(measured);
    item->SetAfcData(std::uint16_t(data.initAfcDac), data.slope, data.capId);
    // Read back from the item, so the page shows what is held. The casts between signed and
    // unsigned keep the 16 bits: a DAC of 40000 is carried as -25536 and becomes 40000 again.
    const SWcdmaAfcData kept{std::int16_t(item->GetInitDac()), item->GetSlope(), item->GetCapId()};
    result->model = m_responseBuilder.GetAfcCalDataModel(measured, kept);
    // The command's own text is the reason of a failure that has none yet.
    if (result->code != 0 && result->message.isEmpty())
        result->message = itemMessage;
}

// Measures the temperature ADC over the requested count and writes the average into the page. The
// answer has a model in every case, with "Error" in place of the value after a failure.
void CWcdmaBenchCore::TadcTest(QJsonObject& request, const Progress&, SResult* result)
{
    const int count = CWcdmaCoreCmdBuilder::Integer(request, WcdmaCoreRequest("count"));
    std::uint16_t average = 0;
    // A count of 0 is wrong input: nothing is sent.
    if (count < 1 || count > 65535) {
        // Refused here with a reason of its own: a count of 65536 would not fit an unsigned 16-bit
        // number.
        result->code = EQuilAppStatusCode_General_InvalidParameter;
        result->message = QStringLiteral("The count %1 is not from 1 to 65535.").arg(count);
    } else {
        result->code = CWcdmaTestItems::MeasureTadc(CWcdmaCapability().GetTadcVersion(), count, &average);
        if (result->code != 0)
            result->message = QStringLiteral("Measure the temperature ADC failed.");
    }
    const QString value = result->code != 0 ? QStringLiteral("Error") : QString::number(average);
    result->model = m_responseBuilder.GetTadcMeasureDataModel(request, value);
}

// Builds the command from the request and sends it. There is nothing measured to show, so the
// result carries a code and a message but no model.
void CWcdmaBenchCore::PrachTxTest(QJsonObject& request, const Progress&, SResult* result)
{
    QString itemMessage;
    result->code = CWcdmaTestItems::SendPrachTx(m_cmdBuilder.GetPrachTxCmd(request), &itemMessage);
    // The command's own text is the reason of a failure that has none yet.
    if (result->code != 0 && result->message.isEmpty())
        result->message = itemMessage;
}

// Prepares the target in order, first the fixed PGA gain and then the cap ID, each only where
// supported, and starts the transmission last. A failed step returns at once, so nothing is
// transmitted with a setting the target refused.
void CWcdmaBenchCore::DpchTxTest(QJsonObject& request, const Progress&, SResult* result)
{
    const CWcdmaCapability capability;
    if (capability.IsExtCapByte72Set()) {
        // The same flag picks the builder method and the form of the command, so the gain is
        // always encoded for the command that carries it.
        const bool v3 = capability.IsRxPathLossVersion1();
        const std::uint16_t gain = v3 ? m_cmdBuilder.GetDpchTxFixPgaGainCmdV3(request)
                                      : std::uint16_t(m_cmdBuilder.GetDpchTxFixPgaGainCmd(request));
        QString message;
        result->code = CWcdmaTestItems::SetFixPgaGain(v3, gain, &message);
        if (result->code != 0) {
            result->message = message + QStringLiteral("Set fix page Gain failed.");
            return;
        }
    }
    // The cap ID comes from the request group here, unlike in AfcTest, which reads it from the
    // response group.
    if (capability.IsCrystalSupported()) {
        QString message;
        result->code = CWcdmaTestItems::SetCapId(CWcdmaCoreCmdBuilder::Integer(request, WcdmaCoreRequest("capId")), &message);
        if (result->code != 0) {
            result->message = message + QStringLiteral("Set cap id to target failed.");
            return;
        }
    }
    QString itemMessage;
    // The first argument selects the interface 3 form, matching the page that FitDpchTxModel gives
    // out for that version.
    result->code = CWcdmaTestItems::StartDpchTx(capability.GetCapVersion() == 3, m_cmdBuilder.GetDpchTxCmd(request),
                                                &itemMessage);
    // The command's own text is the reason of a failure that has none yet.
    if (result->code != 0 && result->message.isEmpty())
        result->message = itemMessage;
}

// Fetches the RSCP answer in the form the capability asks for and turns it into the page's model.
void CWcdmaBenchCore::RscpTest(QJsonObject& request, const Progress&, SResult* result)
{
    // The answer is large; it lives on the heap, not on a pool thread's stack.
    auto answer = std::make_unique<URfTestResultRscp>();
    if (CWcdmaCapability().IsExtCapByte96Set())
        result->code = CWcdmaTestItems::GetRscpV3(m_cmdBuilder.GetRscpCmdV3(request), answer.get(), &result->message);
    else
        result->code = CWcdmaTestItems::GetRscp(m_cmdBuilder.GetRscpCmd(request), answer.get(), &result->message);
    // The answer is read only after a success; a failure leaves the model as constructed, with the
    // reason in the message.
    if (result->code == 0)
        result->model = m_responseBuilder.GetRscpDataModel(request, *answer);
}

// Moves the transmit power one step up or down and writes the power the target reports into the
// page, or "Invalid" after a failure.
CWcdmaBenchCore::SResult CWcdmaBenchCore::RunDpchTxPowerStep(const std::string& modelText, int step)
{
    SResult result;
    const QJsonObject model = WcdmaCoreParseRequest(modelText);
    std::int16_t power = 0;
    QString itemMessage;
    {
        // The lock covers the exchange with the target alone, so another operation may go on while
        // the answer is built.
        std::lock_guard<std::mutex> calls(m_callMutex);
        // Only the sign of step counts: 5 is sent as +1, -3 as -1, and 0 also as +1.
        result.code = CWcdmaTestItems::AdjustPower(step < 0 ? std::int8_t(-1) : std::int8_t(1), &power, &itemMessage);
    }
    const QString text = result.code == 0 ? QString::number(power) : QStringLiteral("Invalid");
    result.model = m_responseBuilder.GetCurPowerDataModel(model, text);
    if (result.code != 0 && result.message.isEmpty())
        result.message = itemMessage;
    return result;
}

// Asks the target for the power detector value of the page's TPC index and writes it into the page
// as text, or "Invalid" after a failure.
CWcdmaBenchCore::SResult CWcdmaBenchCore::RunFetchPdValue(const std::string& modelText)
{
    SResult result;
    QJsonObject model = WcdmaCoreParseRequest(modelText);
    const int tpcIdx = CWcdmaCoreCmdBuilder::Integer(model, WcdmaCoreRequest("tpcIdx"));
    qCDebug(lcWcdmaBenchCore).noquote() << "FetchPDValueInternal: tpc idx  " << tpcIdx;
    // The raw value is signed: 80 is answered as "2.50" and -48 as "-1.50".
    std::int16_t pd = 0;
    QString itemMessage;
    {
        std::lock_guard<std::mutex> calls(m_callMutex);
        // The index is cut to its low 16 bits, the width of the command's field: -1 is sent as
        // 65535.
        result.code = CWcdmaTestItems::FetchPdValue(std::uint16_t(tpcIdx & 0xFFFF), &pd, &itemMessage);
    }
    // 1/32 dB, two decimals in the C locale.
    const QString text =
        result.code == 0 ? QString::asprintf("%.2f", double(pd) * 0.03125) : QStringLiteral("Invalid");
    result.model = m_responseBuilder.GetPdValueDataModel(model, text);
    if (result.code != 0 && result.message.isEmpty())
        result.message = itemMessage;
    return result;
}

// The signal carries the code and the page but an empty message, so a receiver tells a failure by
// the code or by the text "Invalid" in the page.
void CWcdmaBenchCore::DpchTxPowerUpStart(std::string model)
{
    Queue([this, model] {
        const SResult r = RunDpchTxPowerStep(model, 1);
        emit Signal_DpchTxPowerAdjustDone(SEachItemOperationResult{QString(), r.code, QString()}, r.model);
    });
    SetLastMessage(QString());
}

// Shares its signal with the step up; the receiver takes the new power from the page and is not
// told the direction.
void CWcdmaBenchCore::DpchTxPowerDownStart(std::string model)
{
    Queue([this, model] {
        const SResult r = RunDpchTxPowerStep(model, -1);
        emit Signal_DpchTxPowerAdjustDone(SEachItemOperationResult{QString(), r.code, QString()}, r.model);
    });
    SetLastMessage(QString());
}

// The reading is taken in a queued job, so the caller's thread does not wait for the target or for
// the lock.
void CWcdmaBenchCore::FetchPDValueStart(std::string model)
{
    Queue([this, model] {
        const SResult r = RunFetchPdValue(model);
        emit Signal_FetchPDValueDone(SEachItemOperationResult{QString(), r.code, QString()}, r.model);
    });
    SetLastMessage(QString());
}

void CWcdmaBenchCore::RxGainCalculationStart(std::string model)
{
    Queue([this, model] {
        const SResult r = RunRxGainCalculation(model);
        emit Signal_GetRxGainCalculationDone(SEachItemOperationResult{QString(), r.code, QString()}, r.model);
    });
    SetLastMessage(QString());
}

// Walks every cap ID and, within each, every AFC DAC value, measures the frequency error and
// appends a row to the page's table. Progress gets the rows new since the last report, the result
// the whole table. It runs under RunTest's lock from start to end.
void CWcdmaBenchCore::AfcSweepTest(QJsonObject& request, const Progress& progress, SResult* result)
{
    // Clears a stop asked of an earlier sweep; otherwise this one would end before its first
    // measurement.
    m_isAfcSweepStop = false;
    // Removes the rows a page sends back from an earlier sweep. This comes before the row counter
    // is set up, so that it starts from the emptied table.
    m_responseBuilder.CleanAfcSweepResult(request);
    const auto value = [&request](const char* member) { return CWcdmaCoreCmdBuilder::Integer(request, WcdmaCoreRequest(member)); };
    const int minAfcDac = value("minAfcDac");
    const int maxAfcDac = value("maxAfcDac");
    const int stepAfcDac = value("stepAfcDac");
    const int minCapId = value("minCapId");
    const int maxCapId = value("maxCapId");
    const int stepCapId = value("stepCapId");
    qCDebug(lcWcdmaBenchCore).noquote() << "AFC sweep" << minAfcDac << maxAfcDac << stepAfcDac << minCapId << maxCapId
                                        << stepCapId;
    // What follows the sweep (`progress`) is told each step's new rows, so a page's work for an
    // answer stays that of the answer's rows; the result holds the whole table.
    instance_rows::CRowsTold told(request);
    const auto newRows = [&] { return ToCompactModelText(told.Next(request)); };
    // Every exit goes through here, so a stopped or failed sweep still answers the rows finished
    // so far, next to its code and reason.
    const auto finish = [&](int code, const QString& message) {
        result->code = code;
        result->message = message;
        result->model = ToCompactModelText(request);
    };
    // Equal ends are accepted and give a single value: a minimum and maximum of 8000 measure just
    // 8000.
    if (maxAfcDac < minAfcDac)
        return finish(EQuilAppStatusCode_General_InvalidParameter,
                      QStringLiteral("[Min AFC] value should be less than [MAX AFC]."));
    if (maxCapId < minCapId)
        return finish(EQuilAppStatusCode_General_InvalidParameter,
                      QStringLiteral("[Min Cap ID] value should be less than [MAX Cap ID]."));
    // A step below 1 would never end the walk; the page never sends one.
    if (stepAfcDac < 1 || stepCapId < 1)
        return finish(EQuilAppStatusCode_General_InvalidParameter,
                      QStringLiteral("[AFC DAC Step] and [CAP ID Step] should be at least 1."));
    // Without a receiver the new rows are not even worked out. The code is always 0 here, since a
    // failure is reported by the final result.
    const auto tell = [&](const QString& message) {
        if (progress)
            progress(SEachItemOperationResult{QString(), 0, message}, newRows());
    };
    // Sent before any measurement, so a receiver sees at once that the sweep has begun and with
    // which values.
    tell(QStringLiteral("Start sweep..., CAP ID: %1, AFC DAC: %2").arg(minCapId).arg(minAfcDac));
    const CWcdmaCapability capability;
    const bool v3 = capability.IsExtCapByte96Set();
    const bool crystal = capability.IsCrystalSupported();
    const int dlFreq = value("dlFreq");
    // 64-bit counters: a maximum near the type's end must not wrap.
    for (long long cap = minCapId; cap <= maxCapId; cap += stepCapId) {
        // The table reads "Skip" where the target cannot set a cap ID, so the rows do not suggest
        // that one was used.
        const QString capText = crystal ? QString::number(cap) : QStringLiteral("Skip");
        if (crystal) {
            QString message;
            // Set once for each outer step, before the DAC values are walked. A refusal ends the
            // sweep, as the rows that follow would carry a cap ID the target did not take.
            const int code = CWcdmaTestItems::SetCapId(int(cap), &message);
            if (code != 0)
                return finish(code, message);
        }
        // The maximum is reached only when the step divides the range: from 0 to 10 by 4 the walk
        // measures 0, 4 and 8.
        for (long long dac = minAfcDac; dac <= maxAfcDac; dac += stepAfcDac) {
            // Asked before the measurement, so the message names the step that was not executed
            // and the table holds those that were.
            if (m_isAfcSweepStop)
                return finish(EQuilAppStatusCode_General_StoppedByUser,
                              QStringLiteral("Flow is terminated by user. Cap ID(%1), AFC DAC(%2) is NOT executed yet.")
                                  .arg(capText)
                                  .arg(dac));
            int freqError = 0;
            QString message;
            int code = 0;
            if (v3) {
                // Only the DAC differs from step to step; the frequency was read once before the
                // loops.
                const URfTestCmdAfcV3 cmd{std::uint16_t(dlFreq), std::uint16_t(dac)};
                code = CWcdmaTestItems::MeasureFreqErrV3(cmd, &freqError, &message);
            } else {
                const URfTestCmdAfc cmd{std::uint16_t(dlFreq), std::uint16_t(dac), 1, 0, std::int16_t(40), 0, 0, 0};
                code = CWcdmaTestItems::MeasureFreqErr(cmd, &freqError, &message);
            }
            QString errorText;
            // A failure reported by the target's L1 becomes a row of the table and the sweep goes
            // on, since one bad point need not spoil the others. Any other failure ends the sweep
            // and names the step.
            if (code == 0)
                errorText = QString::number(freqError);
            else if (code == EQuilAppStatusCode_Target_L1StatusFailed)
                errorText = QStringLiteral("Target cnf != OK");
            else
                return finish(code, message + QStringLiteral("\nFailed: CAP ID: %1, AFC DAC: %2.").arg(capText).arg(dac));
            // The row is appended before the report, because the report sends the rows added since
            // the last one.
            m_responseBuilder.AppendAfcSweepResult(request, capText, QString::number(dac), errorText);
            tell(QStringLiteral("Finish CAP ID: %1, AFC DAC: %2.").arg(capText).arg(dac));
        }
        // Without cap ID support each further outer step would repeat the same measurements, so
        // one pass over the DAC values is enough.
        if (!crystal) {
            qCDebug(lcWcdmaBenchCore).noquote() << "Target does NOT support set CAP ID flow.";
            break;
        }
    }
    finish(EQuilAppStatusCode_Success, QStringLiteral("Finish all AFC sweep testing."));
}

// Computes the initial DAC and the slope from two measured frequency errors and their DAC values,
// and keeps them in the AFC item. It sets no last message; code, reason and page are in the
// result.
CWcdmaBenchCore::SResult CWcdmaBenchCore::RunAfcEvaluate(const std::string& modelText)
{
    SResult result;
    QJsonObject model = WcdmaCoreParseRequest(modelText);
    const auto error = [&model](const char* member, bool* ok) {
        return GetJsonValueByPath(model, QStringLiteral("cmdIf.response.group2.memberValue.") + QLatin1String(member))
            .toString()
            .toDouble(ok);
    };
    bool ok1 = false;
    bool ok2 = false;
    const double e1 = error("freqError1", &ok1);
    const double e2 = error("freqError2", &ok2);
    // The page shows "NA" before a measurement and "Error" after a failed one. Neither converts to
    // a number, so the evaluation is refused and the page goes back unchanged.
    if (!ok1 || !ok2) {
        result.code = EQuilAppStatusCode_Target_AfcEvaluationFailed;
        result.message = QStringLiteral("\"Frequency Error 1\" and \"Frequency Error 2\" must has the value. \n"
                                        "It should not be \"NA\" or \"Error\".");
        result.model = modelText;
        return result;
    }
    // The errors go to 16-bit fields: "nan", "inf" or a value beyond them would be a made-up
    // error (and NaN has no integer at all), so the evaluation is refused.
    for (const double e : {e1, e2}) {
        // The bounds are open because the conversion cuts the fraction off: -32768.9 still becomes
        // -32768 and 32767.9 becomes 32767, while -32769 and 32768 do not fit.
        if (!std::isfinite(e) || e <= -32769.0 || e >= 32768.0) {
            result.code = EQuilAppStatusCode_Target_AfcEvaluationFailed;
            result.message = QStringLiteral("\"Frequency Error 1\" and \"Frequency Error 2\" must be numbers from "
                                            "-32768 to 32767 Hz.");
            result.model = modelText;
            return result;
        }
    }
    CWcdmaTestItems::SEvaluation in;
    in.band = CWcdmaCoreCmdBuilder::Integer(model, WcdmaCoreRequest("band"));
    in.afcDac1 = std::int16_t(CWcdmaCoreCmdBuilder::Integer(model, WcdmaCoreRequest("afcdac1")));
    in.afcDac2 = std::int16_t(CWcdmaCoreCmdBuilder::Integer(model, WcdmaCoreRequest("afcdac2")));
    // Truncated toward zero into 16 bits.
    in.freqError1 = std::int16_t(int(e1));
    in.freqError2 = std::int16_t(int(e2));
    CWcdmaTestItems::SAfcValues values;
    result.code = CWcdmaTestItems::Evaluate(in, &values, &result.message);
    CWcdmaAfc* item = WcdmaCoreItemOf<CWcdmaAfc>(this, "CWcdmaAfc");
    // The stored flag decides here, not the code, so values the evaluation has stored reach the
    // item even when it reports a failure. The cap ID is no part of the evaluation and stays as it
    // was.
    if (item != nullptr && values.stored)
        item->SetAfcData(std::uint16_t(values.initAfcDac), values.slope, item->GetCapId());
    // A success is answered from the item, so the page shows the values now held; otherwise the
    // request's own text goes back.
    if (result.code == 0 && item != nullptr)
        result.model = m_responseBuilder.GetAfcCalDataModel(
            model, SWcdmaAfcData{std::int16_t(item->GetInitDac()), item->GetSlope(), item->GetCapId()});
    else
        result.model = modelText;
    return result;
}

// Enters or leaves the UBIN mode. A target without the mode gets no command and the result reports
// success, so callers need not ask for the capability first.
CWcdmaBenchCore::SResult CWcdmaBenchCore::RunSetUbin(bool enter)
{
    SResult result;
    // Only a target whose capability asks for the UBIN mode gets the command; a failed query
    // is no answer that it does not.
    CSupportQueryScope queries;
    // Asked after the query scope is opened, so that a failure of this query is seen by the check
    // that follows.
    const bool ubin = CWcdmaCapability().IsExtCapByte44Set();
    CheckQueries(&result, queries);
    // Two cases end here: a failed query, with its code in the result, and a target that has no
    // UBIN mode, with code 0.
    if (result.code != 0 || !ubin)
        return result;
    std::lock_guard<std::mutex> calls(m_callMutex);
    QString message;
    result.code = CWcdmaTestItems::SetUbin(enter, &message);
    return result;
}

// Writes the values held by the AFC item into the given page. Without the item the answer is an
// empty string, not an empty JSON object.
std::string CWcdmaBenchCore::GetAfcCalibrationData(const std::string& pageJson)
{
    CWcdmaAfc* item = WcdmaCoreItemOf<CWcdmaAfc>(this, "CWcdmaAfc");
    if (item == nullptr)
        return std::string();
    return m_responseBuilder.GetAfcCalDataModel(
        WcdmaCoreParseRequest(pageJson), SWcdmaAfcData{std::int16_t(item->GetInitDac()), item->GetSlope(), item->GetCapId()});
}

// Stores the page's initial DAC, slope and cap ID in the AFC item; without the item nothing
// happens. No command goes to the target from here.
void CWcdmaBenchCore::SetAfcCalibrationData(const std::string& pageJson)
{
    CWcdmaAfc* item = WcdmaCoreItemOf<CWcdmaAfc>(this, "CWcdmaAfc");
    if (item == nullptr)
        return;
    const QJsonObject page = WcdmaCoreParseRequest(pageJson);
    // The slope is parsed from rounded text, so on its own a page read and stored unedited could
    // change the held word. The comparison below prevents that.
    SWcdmaAfcData data = m_cmdBuilder.GetAfcCalDataCmd(page);
    // The slope text the page was shown of the held word stands for that word (a word of 0,
    // shown as 4096, or one finer than the four decimals shown).
    if (GetJsonValueByPathConst(page, QStringLiteral("cmdIf.response.group1.memberValue.slope")).toString() ==
        CWcdmaDataModelResponseBuilder::SlopeText(item->GetSlope()))
        data.slope = item->GetSlope();
    item->SetAfcData(std::uint16_t(data.initAfcDac), data.slope, data.capId);
}

// Writes the eight ADC words of the temperature item into the given page, or answers an empty
// string when there is no item.
std::string CWcdmaBenchCore::GetTadcCalibrationData(const std::string& pageJson)
{
    CWcdmaTadc* item = WcdmaCoreItemOf<CWcdmaTadc>(this, "CWcdmaTadc");
    if (item == nullptr)
        return std::string();
    // The words are copied into an array of fixed size, the form the response builder takes.
    std::array<std::uint16_t, 8> adc{};
    for (int i = 0; i < 8; ++i)
        adc[std::size_t(i)] = std::uint16_t(item->Data().adc[i]);
    return m_responseBuilder.GetTadcDataModel(WcdmaCoreParseRequest(pageJson), adc);
}

// The reverse of the method above: it replaces all eight words at once with those read from the
// page, and does nothing without the item.
void CWcdmaBenchCore::SetTadcCalibrationData(const std::string& pageJson)
{
    CWcdmaTadc* item = WcdmaCoreItemOf<CWcdmaTadc>(this, "CWcdmaTadc");
    if (item == nullptr)
        return;
    const std::array<std::uint16_t, 8> values = m_cmdBuilder.GetTadcCalDataCmd(WcdmaCoreParseRequest(pageJson));
    // The item takes a plain array and the builder returns a std::array, so the values are copied
    // over one by one in the same order.
    std::uint16_t adc[8];
    for (int i = 0; i < 8; ++i)
        adc[i] = values[std::size_t(i)];
    item->SetAdcValues(adc);
}
