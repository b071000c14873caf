/*
 * Carries the GSM bench pages between their JSON models and the handset. GetDataModel reads a
 * page's model and fits it to the target's capabilities; TestStart queues a test, and RunTest runs
 * the operation of the page's table row, which builds a command, sends it and turns the answer
 * into a model. The Get and Set calibration methods copy values between a page model and the items
 * in the core's slots. m_callMutex is held while a test or a sensor reading talks to the target,
 * m_stateMutex guards the model folder, and RunStop itself takes neither.
 */
#include "Controller/CGsmBenchCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include <QFile>
#include <QJsonDocument>

#include "Controller/CGsmAfcEvaluation.h"
#include "Controller/CGsmCoreCmdBuilder.h"
#include "Controller/GsmLogging.h"
#include "Controller/CGsmDataModelResponseBuilder.h"
#include "Controller/CGsmTestCommands.h"
#include "capability/CGsmCapability.h"
#include "capability/CMmrfCapability.h"
#include "cores/CCoreItemSlot.h"
#include "framework/model/InstanceRows.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/InverseSlope.h"
#include "common/CalItemNames.h"
#include "items/gsm/CGsmAfc.h"
#include "items/gsm/CGsmApcEpsk.h"
#include "items/gsm/CGsmApcGmsk.h"
#include "items/gsm/CGsmInterslotRamp.h"
#include "items/gsm/CGsmPathLoss.h"
#include "items/gsm/CGsmTxIQ.h"
#include "items/gsm/CGsmPathLossV2.h"
#include "items/gsm/CGsmPathLossV3.h"
#include "items/gsm/CGsmPathLossV5.h"

// The page models are a resource of the static library: the core takes them in (at global
// scope, as Qt's resource initialiser is declared there).
static void InitGsmRadioBenchModels()
{
    // Resources in a static library are not registered by themselves when nothing refers to them;
    // without this call the ':/' paths of GetDataModel would find no file.
    Q_INIT_RESOURCE(GsmRadioBench);
}

namespace {

// The answer where there is no model: still valid JSON, so a caller can parse it like the others.
constexpr const char kGsmNoModel[] = "{}";

// A text that is no JSON object gives an empty object, so the readers below see empty texts and
// zeros and not an error of their own.
QJsonObject GsmCoreParse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// Test requests hold their values as texts. A missing member, or one whose JSON value is no
// string, such as a bare number, gives an empty text.
QString GsmCoreText(QJsonObject& request, const char* member)
{
    return GetJsonValueByPath(request, QStringLiteral("cmdIf.request.group1.memberValue.") + QLatin1String(member))
        .toString();
}

// A member's decimal text; a text that is no number counts as 0.
int GsmCoreInt(QJsonObject& request, const char* member)
{
    // toInt takes whole decimal numbers only, so "1.5" and a number beyond an int give 0 as well.
    return GsmCoreText(request, member).toInt();
}

// The AFC test's gain goes to its record in 1/8 dB, 16 bits: a gain beyond that (or a product
// beyond an int) is refused before anything is sent.
bool GsmCoreAfcGainFits(QJsonObject& request, QString* message)
{
    // Worked in 64 bits, where an int times 8 cannot overflow. 4095 x 8 = 32760 fits, 4096 x 8 =
    // 32768 does not, and -4096 x 8 = -32768 is the lowest gain that does.
    const long long eighths = static_cast<long long>(GsmCoreInt(request, "gain")) * 8;
    if (eighths >= -32768 && eighths <= 32767)
        return true;
    *message = QStringLiteral("The gain '%1' is not a gain from -4096 to 4095 dB.").arg(GsmCoreText(request, "gain"));
    return false;
}

// The gain is multiplied in int and then cut to 16 bits, so a caller must have passed
// GsmCoreAfcGainFits first: RunTest does that for the AFC page and AfcDacSweepTest for itself. The
// DAC is a parameter of its own because the sweep takes it from its loop and not from the page.
RfAfc_Req GsmCoreAfcRequest(QJsonObject& request, int afcDac)
{
    return RfAfc_Req{std::int16_t(GsmCoreInt(request, "arfcn")), std::int16_t(afcDac),
                     std::int16_t(GsmCoreInt(request, "gain") * 8), std::int16_t(GsmCoreInt(request, "testCount"))};
}

// A measurement whose result the page model has no place for fails with the writer's message
// rather than passing for one that showed nothing.
template <typename TResult>
void GsmCoreFailWhenEmpty(TResult* result)
{
    // Must run after the model is built. Only a success is turned into a failure; a code that the
    // command already set is kept.
    if (result->code == 0 && result->model == GetEmptyDataModel())
        result->code = EQuilAppStatusCode_General_Error;
}

// A page's band text that names no band: the model as it came, with the failure.
std::string GsmNoBand(QJsonObject& model)
{
    InsertModelUpdateResult(model, false, QStringLiteral("Update Failed: the band names no GSM band."));
    return ToCompactModelText(model);
}

// The APC pages' battery thresholds. The TX IQ item keeps them as its records do, in volt x
// 1 000 000 and degree x 1000 (int32); the pages show volt and degree. A record value is shown as
// its quotient (six or three decimals, so nothing the record holds is cut); a page value goes to
// the record as the nearest whole unit, halves away from zero (3.7 V is 3700000, -12.125 degree
// is -12125, -0.001 degree is -1), saturating at the int32 limits. The two-level form (group 5)
// is the standard record's low and high values; the four-level form (group 6 on the GMSK page, 7
// on the EPSK page) the extended record's ultra low, low, high and ultra high values.
struct SGsmThreshold {
    // The member's name within its threshold group, used both for the default that is shown and
    // for the value that is typed.
    const char* member;
    // Also the index into the four-value arrays of GsmThresholdsOf.
    int level;  // 0 ultra low, 1 low, 2 high, 3 ultra high
    // True picks the voltage array and the scale of 1 000 000, false the temperature array and the
    // scale of 1000.
    bool voltage;
    const char* failure;  // a page model without the member
};
// The two-level form uses levels 1 and 2 of the same four-value arrays, so storing it leaves the
// ultra values at 0 and 3 as they were.
constexpr SGsmThreshold kTwoLevelThresholds[] = {
    {"lowVolThreshold", 1, true, "Update Failed: Low Voltage Threshold"},
    {"highVolThreshold", 2, true, "Update Failed: High Voltage Threshold"},
    {"lowTempThreshold", 1, false, "Update Failed: Low Temp Threshold"},
    {"highTempThreshold", 2, false, "Update Failed: High Temp Threshold"}};
constexpr SGsmThreshold kFourLevelThresholds[] = {
    {"ultraLowVolThreshold", 0, true, "Update Failed: Ultra Low Voltage Threshold"},
    {"lowVolThreshold", 1, true, "Update Failed: Low Voltage Threshold"},
    {"highVolThreshold", 2, true, "Update Failed: High Voltage Threshold"},
    {"ultraHighVolThreshold", 3, true, "Update Failed: Ultra High Voltage Threshold"},
    {"ultraLowTempThreshold", 0, false, "Update Failed: Ultra Low Temperature Threshold"},
    {"lowTempThreshold", 1, false, "Update Failed: Low Temperature Threshold"},
    {"highTempThreshold", 2, false, "Update Failed: High Temperature Threshold"},
    {"ultraHighTempThreshold", 3, false, "Update Failed: Ultra High Temperature Threshold"}};
constexpr double kMicroVoltPerVolt = 1000000.0;
constexpr double kMilliDegreePerDegree = 1000.0;

QString GsmThresholdText(std::int32_t value, bool voltage)
{
    return voltage ? QString::number(value / kMicroVoltPerVolt, 'f', 6) : QString::number(value / kMilliDegreePerDegree, 'f', 3);
}

std::int32_t GsmThresholdValue(const QString& text, bool voltage)
{
    // Rounding comes after the scaling because 3.7 has no exact binary form and its product may
    // lie a hair beside 3700000, where a plain cast could cut it to 3699999.
    const double x = std::round(text.toDouble() * (voltage ? kMicroVoltPerVolt : kMilliDegreePerDegree));
    // Written as a negated comparison so that a NaN ends here too; it would fail a plain "x <=
    // minimum" test and reach the cast, whose result is then undefined.
    if (!(x > double(INT32_MIN)))
        return INT32_MIN;
    if (!(x < double(INT32_MAX)))
        return INT32_MAX;
    return std::int32_t(x);
}

// The item's four voltages and four temperatures as the pages see them: the extended record's
// where the target keeps it, else the standard record's low and high between the extended
// record's ultra values.
void GsmThresholdsOf(const CGsmTxIQ& item, std::int32_t (&voltage)[4], std::int32_t (&temperature)[4])
{
    // The records are packed: their fields are copied, never bound.
    const QUIL_GsmBbTxRecordEx& ex = item.ExtendedRecord();
    for (int i = 0; i < 4; ++i) {
        voltage[i] = ex.batVoltage[i];
        temperature[i] = ex.batTemperature[i];
    }
    if (!CGsmCapability().IsTxCalByTargetCommand()) {
        voltage[1] = item.Record().batLowVoltage;
        voltage[2] = item.Record().batHighVoltage;
        temperature[1] = item.Record().batLowTemperature;
        temperature[2] = item.Record().batHighTemperature;
    }
}

// The page's other values with the thresholds of the form the target keeps (the other form's
// box is hidden and keeps its defaults); a page model without one of them, or values that
// already failed, answer the empty model with the failure.
std::string GsmShowThresholds(const std::string& answer, const CGsmTxIQ* item, int group5x5)
{
    QJsonObject model = GsmCoreParse(answer);
    // An answer that is already the empty model carries its own failure message, which a threshold
    // failure would replace, so the text goes back untouched.
    if (item == nullptr || model.contains(QStringLiteral("emptyModel")))
        return answer;
    std::int32_t voltage[4], temperature[4];
    GsmThresholdsOf(*item, voltage, temperature);
    const bool fourLevels = CGsmCapability().IsTxCalByTargetCommand();
    const int group = fourLevels ? group5x5 : 5;
    // Tells whether the model had the member's place. The loops below stop at the first one
    // missing, and the partly filled model is then dropped for the empty one.
    const auto shown = [&](const SGsmThreshold& t) {
        return ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue")
                                                .arg(group).arg(QLatin1String(t.member)),
                                     GsmThresholdText(t.voltage ? voltage[t.level] : temperature[t.level], t.voltage));
    };
    if (fourLevels) {
        for (const SGsmThreshold& t : kFourLevelThresholds)
            if (!shown(t))
                return GetEmptyDataModelWithError(QLatin1String(t.failure));
    } else {
        for (const SGsmThreshold& t : kTwoLevelThresholds)
            if (!shown(t))
                return GetEmptyDataModelWithError(QLatin1String(t.failure));
    }
    return ToCompactModelText(model);
}

// The thresholds of the form the page shows into the item; the others keep theirs.
void GsmStoreThresholds(const QJsonObject& model, CGsmTxIQ* item, int group5x5)
{
    if (item == nullptr)
        return;
    // The arrays start from the item's own values because SetBatteryThresholds takes all eight at
    // once: a level that the shown form lacks, or a member that the model lacks, is written back
    // as it was.
    std::int32_t voltage[4], temperature[4];
    GsmThresholdsOf(*item, voltage, temperature);
    const bool fourLevels = CGsmCapability().IsTxCalByTargetCommand();
    const auto take = [&](int group, const SGsmThreshold& t) {
        const QJsonValue text = GetJsonValueByPathConst(
            model, QStringLiteral("calDataIf.data.group%1.memberValue.%2").arg(group).arg(QLatin1String(t.member)));
        if (text.isString())
            (t.voltage ? voltage : temperature)[t.level] = GsmThresholdValue(text.toString(), t.voltage);
    };
    if (fourLevels)
        for (const SGsmThreshold& t : kFourLevelThresholds)
            take(group5x5, t);
    else
        for (const SGsmThreshold& t : kTwoLevelThresholds)
            take(5, t);
    item->SetBatteryThresholds(voltage, temperature);
}

}  // namespace

// Each row ties a page to its test, its flags and its model resource. A null test marks a page
// without a test command of its own. Rx Pathloss names no resource because PathlossResource picks
// one by the target, and AFC DAC Sweep does not ask for the band selection because its test makes
// it after its own checks.
const std::vector<CGsmBenchCore::SPageRow>& CGsmBenchCore::PageTable()
{
    using C = CGsmBenchCore;
    // Built on first use and shared by all cores, so a row must not hold the state of one of them;
    // the tests are member pointers that RunTest calls on its own object.
    static const std::vector<SPageRow> rows = {
        {{kAfcPage, true, false, &C::AfcTest}, "AFC Control", {}, "GsmAfc", nullptr},
        {{kCrystalAfcPage, true, true, &C::CrystalAfcTest}, "Crystal AFC Control", {}, "GsmCrystalAfc", nullptr},
        {{kContTxPage, true, true, &C::ContTxTest}, "Continuous TX", {}, "GsmContTx", nullptr},
        {{kMultiSlotTxPage, true, true, &C::MultiSlotTxTest}, "Multi-Slot TX", {}, "GsmMultiSlotTx", nullptr},
        {{kTxLevelPage, true, true, &C::TxLevelTest}, "TX Level", {}, "GsmTxLevel", nullptr},
        {{kInterSlotRampPage, false, true, nullptr}, "Inter Slot Ramp", {}, "GsmInterSlotRamp", nullptr},
        {{kContRxPage, true, false, &C::ContRxTest}, "Continuous RX", {}, "GsmContRx", nullptr},
        {{kGmskApcPage, false, true, nullptr}, "GMSK Apc", {}, "GsmGmskApc", nullptr},
        {{kRxPathlossPage, false, false, nullptr}, "Rx Pathloss", {}, nullptr, nullptr},
        {{kPmPage, true, false, &C::PmTest}, "PM", {}, "GsmPm", nullptr},
        {{kGmskGraphicPage, false, true, nullptr}, "GMSK Graphic", {}, "GsmGmskGraphicRamp", nullptr},
        {{kEpskGraphicPage, false, true, nullptr}, "EPSK Graphic", {}, "GsmEpskGraphicRamp", nullptr},
        {{kEpskApcPage, false, true, nullptr}, "EPSK Apc", {}, "GsmEpskApc", nullptr},
        {{kRxGainCalculatorPage, false, false, &C::RxGainCalculatorTest}, "RX Gain Calculator", {},
         "GsmRxGainCalculatorV5", nullptr},
        {{kAfcDacSweepPage, false, false, &C::AfcDacSweepTest}, "AFC DAC Sweep", {}, "GsmAfcDacSweep", nullptr},
    };
    return rows;
}

// Null for a name that the table does not have. GetDataModel and RunTest both turn that into
// UnknownPageMessage before they do anything else.
const CGsmBenchCore::SPageRow* CGsmBenchCore::FindPage(const QString& pageName)
{
    return Pages::Find(PageTable(), pageName);
}

// The order counts. m_capUpdater was already built once as a member, before the resources were in,
// so the body assigns a new one after registering them. The rollback item is plugged here as well
// as in InitAllItems, because a call made from the base's constructor does not reach this class's
// override.
CGsmBenchCore::CGsmBenchCore()
{
    InitGsmRadioBenchModels();
    RegisterFrameworkMetaTypes();
    // The band table is a resource: read it once it is in.
    m_capUpdater = CGsmDataModelCapUpdater();
    // The base's constructor built the GSM items before this object existed.
    m_txRollbackSlot.Plug(std::make_unique<CGsmMultiSlotTx>());
}

// Plugs a new rollback item along with the base's items, so a pointer got earlier from MultiSlotTx
// must not be kept across this call.
void CGsmBenchCore::InitAllItems()
{
    CGsmCore::InitAllItems();
    m_txRollbackSlot.Plug(std::make_unique<CGsmMultiSlotTx>());
}

// The rollback item lives in a slot of this class and not among the base's, so its index is caught
// here before the base is asked. It can be uploaded and downloaded; for another operation the
// answer is null, meaning no slot.
CCoreItemSlot* CGsmBenchCore::WorkerSlotOf(int index, EOperation operation) const
{
    constexpr int kTxRollbackItem = 13;
    if (index == kTxRollbackItem)
        return operation == EOperation::Upload || operation == EOperation::Download ? &m_txRollbackSlot : nullptr;
    return CGsmCore::WorkerSlotOf(index, operation);
}

namespace {

// The item of one slot as its class.
template <typename Item>
Item* GsmItemOf(CGsmBenchCore& core, const char* className)
{
    // Null both for a slot that does not exist and for one that holds another class or nothing, so
    // callers need a single check.
    CCoreItemSlot* slot = core.GetItemSlot(QLatin1String(className));
    return slot != nullptr ? dynamic_cast<Item*>(slot->GetObject()) : nullptr;
}

// The older layout's band from the item's two tables: the loss of the AGC table, the middle and
// low losses of the LNA table.
agcPathLoss_T GsmPathLossV1Band(const CGsmPathLoss& item, int band)
{
    agcPathLoss_T record{};
    for (int k = 0; k < QUIL_GSM_SUBBAND_COUNT; ++k) {
        const QUIL_GsmAgcPathLossEntry& agc = item.GetAgcTable().entries[band][k];
        const QUIL_GsmLnaPathLossEntry& lna = item.GetLnaTable().entries[band][k];
        record.entries[k].arfcn = agc.maxArfcn;
        record.entries[k].losses[0] = agc.loss;
        record.entries[k].losses[1] = lna.lossMiddle;
        record.entries[k].losses[2] = lna.lossLow;
        // The fourth place takes the AGC entry's reserved byte. GsmSetPathLossV1Band does not
        // write it back, so a page cannot change it.
        record.entries[k].losses[3] = std::int8_t(agc.reserved3);
    }
    return record;
}

void GsmSetPathLossV1Band(CGsmPathLoss& item, int band, const agcPathLoss_T& record)
{
    // Both tables are copied whole, changed in one band and set back whole, so the other bands and
    // the fields that the page's record does not carry stay as they were.
    QUIL_GsmAgcPathLossTable agcTable = item.GetAgcTable();
    QUIL_GsmLnaPathLossTable lnaTable = item.GetLnaTable();
    for (int k = 0; k < QUIL_GSM_SUBBAND_COUNT; ++k) {
        agcTable.entries[band][k].maxArfcn = record.entries[k].arfcn;
        agcTable.entries[band][k].loss = record.entries[k].losses[0];
        lnaTable.entries[band][k].lossMiddle = record.entries[k].losses[1];
        lnaTable.entries[band][k].lossLow = record.entries[k].losses[2];
    }
    item.SetAgcTable(agcTable);
    item.SetLnaTable(lnaTable);
}

template <typename Record, typename Band>
Record GsmAs(const Band& band)
{
    // The bytes are copied, which avoids the aliasing trouble of a pointer cast. Equal size is all
    // that the build checks: a change to the order or meaning of the fields in one record must be
    // made in the other too.
    static_assert(sizeof(Record) == sizeof(Band), "the page's record is the item's band record");
    Record record;
    std::memcpy(&record, &band, sizeof record);
    return record;
}

// The band index of GSM450, of which the GMSK and EPSK APC items keep no table.
constexpr int kGsm450Band = 0;

// The APC and ramp pages offer the target's bands but GSM450: the handset keeps no APC table of
// it, so the page would show the band it came from as GSM450's and Write would store nothing.
void DropBandWithoutApcTable(QJsonObject& model)
{
    const QString path = QStringLiteral("calDataIf.config.group1.memberProperty.band.trait.value");
    QJsonArray bands = GetJsonValueByPath(model, path).toArray();
    // Walked from the end, so that a removal does not shift the entries still to be looked at. A
    // text that names no band has a negative index and stays in the list.
    for (int i = int(bands.size()) - 1; i >= 0; --i)
        if (CGsmDataModelCapUpdater::GetBandIndex(bands.at(i).toString()) == kGsm450Band)
            bands.removeAt(i);
    ModifyJsonValueByPath(model, path, bands);
}

// GSM450 and GSM850 share the first PA Vbias band.
int GsmPaVbiasBand(int band)
{
    // Bands 0 and 1 give 0, 2 gives 1, 3 gives 2 and 4 gives 3: four Vbias entries serve the five
    // bands. A Vbias change made for band 1 is therefore band 0's as well.
    return band > 1 ? band - 1 : 0;
}

// Gathers one band from four places of the EPSK item into the single record that the page works
// on. The Vbias entries go by GsmPaVbiasBand, the other three by the band itself;
// SetEpskApcCalibrationData takes the record apart again and must use the same indexes.
SGsmEpskApcBand GsmEpskApcBand(const CGsmApcEpsk& item, int band)
{
    SGsmEpskApcBand data;
    data.table = item.Table(band);
    data.interslotLowestDac = item.InterslotLowestDac(band);
    std::copy(item.PaVbiasV1().entries[GsmPaVbiasBand(band)],
              item.PaVbiasV1().entries[GsmPaVbiasBand(band)] + QUIL_GSM_PA_VBIAS_ENTRIES_V1, data.paBias);
    std::copy(item.Battery5x5(band), item.Battery5x5(band) + QUIL_GSM_APC_BATTERY_5X5, data.battery5x5);
    return data;
}

}  // namespace

// Fills the page from two items: the levels, ramps and battery weights come from the GMSK APC
// item, the battery thresholds from the TX IQ item. The thresholds are added to the finished
// answer in a second pass, and that pass leaves an answer that failed in the first one alone.
std::string CGsmBenchCore::GetGmskApcCalibrationData(const std::string& pageJson)
{
    QJsonObject model = GsmCoreParse(pageJson);
    const int band = CalDataBand(model);
    CGsmApcGmsk* item = ApcGmsk();
    if (band < 0 || item == nullptr)
        return GsmNoBand(model);
    // The page offers no GSM450 (`DropBandWithoutApcTable`); a model that names it all the same
    // keeps its own values, the item keeping no level and ramp table of GSM450 (its empty record's
    // zero weights are none the page takes).
    const std::string answer =
        band == kGsm450Band ? ToCompactModelText(model)
                            : CGsmDataModelResponseBuilder::GetGmskApcDataModel(model, item->Band(band), item->Battery5x5(band),
                                                                                SGsmApcFormat::OfTarget());
    return GsmShowThresholds(answer, TxIq(), kGmskApc5x5Group);
}

// The item's present band goes to the builder as the base for the page's values, so it is read
// before it is set. A page whose band is unknown stores nothing at all, the thresholds included,
// since the return comes before both stores.
void CGsmBenchCore::SetGmskApcCalibrationData(const std::string& pageJson)
{
    const QJsonObject model = GsmCoreParse(pageJson);
    const int band = CalDataBand(model);
    CGsmApcGmsk* item = ApcGmsk();
    if (band < 0 || item == nullptr) {
        qCWarning(lcGsmModels()).noquote() << "The GMSK APC page's band names no GSM band; nothing stored.";
        return;
    }
    const SGsmApcFormat format = SGsmApcFormat::OfTarget();
    item->SetBand(band, CGsmCoreCmdBuilder::GetGmskApcCmd(model, item->Band(band), format));
    // The builder changes the battery weights in place, so it works on a copy that starts from the
    // held ones. Without the extended set the item's weights are not touched.
    if (format.extendedSet) {
        std::uint16_t battery[QUIL_GSM_APC_BATTERY_5X5];
        std::copy(item->Battery5x5(band), item->Battery5x5(band) + QUIL_GSM_APC_BATTERY_5X5, battery);
        CGsmCoreCmdBuilder::GetGmskBatteryCompensationCmd(model, battery, format);
        item->SetBattery5x5(band, battery);
    }
    GsmStoreThresholds(model, TxIq(), kGmskApc5x5Group);
}

// The same two passes as on the GMSK page: first the EPSK item's band as one record, then the
// thresholds of the TX IQ item under this page's own four-level group.
std::string CGsmBenchCore::GetEpskApcCalibrationData(const std::string& pageJson)
{
    QJsonObject model = GsmCoreParse(pageJson);
    const int band = CalDataBand(model);
    CGsmApcEpsk* item = ApcEpsk();
    if (band < 0 || item == nullptr)
        return GsmNoBand(model);
    const std::string answer =
        CGsmDataModelResponseBuilder::GetEpskApcDataModel(model, GsmEpskApcBand(*item, band), SGsmApcFormat::OfTarget());
    return GsmShowThresholds(answer, TxIq(), kEpskApc5x5Group);
}

void CGsmBenchCore::SetEpskApcCalibrationData(const std::string& pageJson)
{
    const QJsonObject model = GsmCoreParse(pageJson);
    const int band = CalDataBand(model);
    CGsmApcEpsk* item = ApcEpsk();
    if (band < 0 || item == nullptr) {
        qCWarning(lcGsmModels()).noquote() << "The EPSK APC page's band names no GSM band; nothing stored.";
        return;
    }
    const SGsmApcFormat format = SGsmApcFormat::OfTarget();
    // The record starts from the held band and comes back with the page's values. All of it is
    // worked out before the first store, so the setters below act on one consistent set.
    SGsmEpskApcBand data = CGsmCoreCmdBuilder::GetEpskApcCmd(model, GsmEpskApcBand(*item, band), format);
    if (format.extendedSet)
        CGsmCoreCmdBuilder::GetEpskBatteryCompensationCmd(model, data.battery5x5, format);
    item->SetTable(band, data.table);
    item->SetInterslotLowestDac(band, data.interslotLowestDac);
    // Targets without this format keep their Vbias table untouched. Where it is written, the index
    // goes through GsmPaVbiasBand, as it did when the record was gathered.
    if (format.txPclVersion1)
        item->SetPaVbiasV1Band(GsmPaVbiasBand(band), data.paBias);
    // Not tied to the extended set as on the GMSK page: GsmEpskApcBand filled these weights from
    // the item, so they hold values in both cases.
    item->SetBattery5x5(band, data.battery5x5);
    GsmStoreThresholds(model, TxIq(), kEpskApc5x5Group);
}

// The item keeps its losses in one of four layouts, and the target's capabilities pick which.
// SetPathlossCalibrationData and PathlossResource ask the same questions in the same order; the
// three must change together, or values of one layout would go into a model of another. Where the
// item is missing, the model goes back as it came.
std::string CGsmBenchCore::GetPathlossCalibrationData(const std::string& pageJson)
{
    QJsonObject model = GsmCoreParse(pageJson);
    const int band = CalDataBand(model);
    const CGsmCapability gsm;
    if (band < 0)
        return GsmNoBand(model);
    using W = CGsmDataModelResponseBuilder;
    if (!gsm.IsRxPathLossL1Supported()) {
        if (auto* item = GsmItemOf<CGsmPathLoss>(*this, "CGsmPathLoss"))
            W::UpdatePathlossDataModel(model, GsmPathLossV1Band(*item, band));
    } else if (gsm.IsV5Supported()) {
        if (auto* item = GsmItemOf<CGsmPathLossV5>(*this, "CGsmPathLossV5")) {
            agcPathLossOneBandV5_T record{};
            // The V5 item keeps its main path at 0 and its diversity path at 1, while the page's
            // record has both side by side. The length copied is that of the record's half, so the
            // item's band must not be shorter.
            std::memcpy(record.main, &item->GetBand(0, band), sizeof record.main);
            std::memcpy(record.diversity, &item->GetBand(1, band), sizeof record.diversity);
            W::UpdatePathlossDataModelV5(model, record);
        }
    } else if (gsm.IsRxPathLossV3ExSupported() || gsm.IsRxPathLossV3Supported()) {
        if (auto* item = GsmItemOf<CGsmPathLossV3>(*this, "CGsmPathLossV3"))
            W::UpdatePathlossDataModelV3(model, GsmAs<agcPathLossV3_T>(item->GetBand(band)));
    } else if (auto* item = GsmItemOf<CGsmPathLossV2>(*this, "CGsmPathLossV2")) {
        W::UpdatePathlossDataModelV2(model, GsmAs<agcPathLossV2_T>(item->GetBand(band)));
    }
    return ToCompactModelText(model);
}

// Takes the same choice of layout as the reading. In each branch the held band is read first and
// given to the builder as its base, and the result goes back to the same band of the same item.
void CGsmBenchCore::SetPathlossCalibrationData(const std::string& pageJson)
{
    const QJsonObject model = GsmCoreParse(pageJson);
    const int band = CalDataBand(model);
    qCDebug(lcGsmModels()).noquote() << "SetPathlossCalibrationData band:" << band;
    if (band < 0) {
        qCWarning(lcGsmModels()).noquote() << "The path-loss page's band names no GSM band; nothing stored.";
        return;
    }
    using B = CGsmCoreCmdBuilder;
    const CGsmCapability gsm;
    if (!gsm.IsRxPathLossL1Supported()) {
        if (auto* item = GsmItemOf<CGsmPathLoss>(*this, "CGsmPathLoss"))
            GsmSetPathLossV1Band(*item, band, B::GetPathlossCmd(model, GsmPathLossV1Band(*item, band)));
    } else if (gsm.IsV5Supported()) {
        if (auto* item = GsmItemOf<CGsmPathLossV5>(*this, "CGsmPathLossV5")) {
            agcPathLossOneBandV5_T record{};
            std::memcpy(record.main, &item->GetBand(0, band), sizeof record.main);
            std::memcpy(record.diversity, &item->GetBand(1, band), sizeof record.diversity);
            record = B::GetPathlossCmdV5(model, record);
            // The record's halves are raw bytes of the item's band type, so each is copied into a
            // real band before it is handed to the item.
            QUIL_GsmRxPathLossBandV3 main;
            QUIL_GsmRxPathLossBandV3 diversity;
            std::memcpy(&main, record.main, sizeof main);
            std::memcpy(&diversity, record.diversity, sizeof diversity);
            item->SetBand(0, band, main);
            item->SetBand(1, band, diversity);
        }
    } else if (gsm.IsRxPathLossV3ExSupported() || gsm.IsRxPathLossV3Supported()) {
        // GsmAs turns the band into the page's record and the result back again, so its size check
        // covers both directions.
        if (auto* item = GsmItemOf<CGsmPathLossV3>(*this, "CGsmPathLossV3"))
            item->SetBand(band, GsmAs<QUIL_GsmRxPathLossBandV3>(B::GetPathlossCmdV3(model, GsmAs<agcPathLossV3_T>(item->GetBand(band)))));
    } else if (auto* item = GsmItemOf<CGsmPathLossV2>(*this, "CGsmPathLossV2")) {
        item->SetBand(band, GsmAs<QUIL_GsmRxPathLossBandV2>(B::GetPathlossCmdV2(model, GsmAs<agcPathLossV2_T>(item->GetBand(band)))));
    }
}

// Comes from this class's own slot and not from GetItemSlot as the other items do. Null when the
// slot holds nothing or another class.
CGsmMultiSlotTx* CGsmBenchCore::MultiSlotTx()
{
    return dynamic_cast<CGsmMultiSlotTx*>(m_txRollbackSlot.GetObject());
}

// This page keeps its band among the test request's values, so it is read with GsmCoreText and not
// with CalDataBand as on the tuning pages. The item stores each modulation's rollbacks packed in
// one value, which Unpack spreads into four.
std::string CGsmBenchCore::GetTxRollbackCalibrationData(const std::string& pageJson)
{
    QJsonObject model = GsmCoreParse(pageJson);
    const QString bandText = GsmCoreText(model, "band");
    qCDebug(lcGsmModels()).noquote() << "GetTxRollbackCalibrationData band:" << bandText;
    const int band = CGsmDataModelCapUpdater::GetBandIndex(bandText);
    CGsmMultiSlotTx* item = MultiSlotTx();
    if (band < 0 || item == nullptr)
        return GsmNoBand(model);
    SGsmTxRollbackData data{};
    CGsmMultiSlotTx::Unpack(item->GetGmskTxRollback(band), data.gmsk);
    CGsmMultiSlotTx::Unpack(item->GetEpskTxRollback(band), data.epsk);
    // Both modulations were unpacked above whatever the target supports; the flag tells the
    // builder whether the EPSK ones count.
    return CGsmDataModelResponseBuilder::GetTxRollbackDataModel(model, data, CGsmCapability().IsEpskSupported());
}

void CGsmBenchCore::SetTxRollbackCalibrationData(const std::string& pageJson)
{
    QJsonObject model = GsmCoreParse(pageJson);
    const QString bandText = GsmCoreText(model, "band");
    qCDebug(lcGsmModels()).noquote() << "SetTxRollbackCalibrationData band:" << bandText;
    const int band = CGsmDataModelCapUpdater::GetBandIndex(bandText);
    CGsmMultiSlotTx* item = MultiSlotTx();
    if (band < 0 || item == nullptr) {
        qCWarning(lcGsmModels()).noquote() << "The multi-slot TX page's band names no GSM band; no rollback stored.";
        return;
    }
    // One array serves both modulations in turn: the GMSK values are packed and stored before the
    // EPSK builder writes into it. Moving the two builder calls together would lose the GMSK
    // values.
    std::int8_t values[4] = {};
    CGsmCoreCmdBuilder::GetGmskTxRollbackCmd(model, values);
    item->SetGmskTxRollback(band, CGsmMultiSlotTx::Pack(values));
    if (CGsmCapability().IsEpskSupported()) {
        CGsmCoreCmdBuilder::GetEpskTxRollbackCmd(model, values);
        item->SetEpskTxRollback(band, CGsmMultiSlotTx::Pack(values));
    }
    qCDebug(lcGsmModels()).noquote() << "SetTxRollbackCalibrationData done";
}

CGsmBenchCore::~CGsmBenchCore()
{
    // The flag comes before the wait, so that a running sweep ends at its next DAC; the other way
    // round the destructor would wait for the whole sweep. Queued jobs hold a pointer to this
    // object, so they must be over before its members go.
    m_isAfcDacSweepStopped = true;
    WaitForJobs();
}

void CGsmBenchCore::SetModelFolder(const QString& folder)
{
    // GetDataModel copies the folder under the same lock. An empty folder means the built-in
    // models.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_modelFolder = folder;
}

// Looked up anew on each call, so that an item replaced in its slot is not reached through an old
// pointer. Null when the slot is missing or holds another class, and callers check for that; the
// other item getters work the same way.
CGsmAfc* CGsmBenchCore::Afc()
{
    CCoreItemSlot* slot = GetItemSlot(QStringLiteral("CGsmAfc"));
    return slot != nullptr ? dynamic_cast<CGsmAfc*>(slot->GetObject()) : nullptr;
}

CGsmTxIQ* CGsmBenchCore::TxIq()
{
    CCoreItemSlot* slot = GetItemSlot(QStringLiteral("CGsmTxIQ"));
    return slot != nullptr ? dynamic_cast<CGsmTxIQ*>(slot->GetObject()) : nullptr;
}

CGsmApcGmsk* CGsmBenchCore::ApcGmsk()
{
    CCoreItemSlot* slot = GetItemSlot(QStringLiteral("CGsmApcGmsk"));
    return slot != nullptr ? dynamic_cast<CGsmApcGmsk*>(slot->GetObject()) : nullptr;
}

// The band of a tuning page, which lies in the calibration data's configuration and not in the
// test request. It is negative when the model names no known band, and must be checked before it
// is used as an index.
int CGsmBenchCore::CalDataBand(const QJsonObject& model)
{
    return CGsmDataModelCapUpdater::GetBandIndex(
        GetJsonValueByPathConst(model, QStringLiteral("calDataIf.config.group1.memberValue.band")).toString());
}

CGsmApcEpsk* CGsmBenchCore::ApcEpsk()
{
    CCoreItemSlot* slot = GetItemSlot(QStringLiteral("CGsmApcEpsk"));
    return slot != nullptr ? dynamic_cast<CGsmApcEpsk*>(slot->GetObject()) : nullptr;
}

// Shared by the GMSK and EPSK graphic pages, which differ only in the table that `get` reads. A
// false from `get` covers a bad band and a missing item alike, and both are answered with the
// band's failure.
std::string CGsmBenchCore::GetRampCalibrationData(const std::string& pageJson, const RampTableGet& get)
{
    QJsonObject model = GsmCoreParse(pageJson);
    QUIL_GsmRampTable table{};
    if (!get(CalDataBand(model), &table))
        return GsmNoBand(model);
    return CGsmDataModelResponseBuilder::GetRampDataModel(model, table);
}

// `get` also guards `set`: the store is reached only with a band and an item that `get` has
// accepted. That is why the setters passed in use their item without checking it, and why `get`
// and `set` must belong to the same item.
void CGsmBenchCore::SetRampCalibrationData(const std::string& pageJson, const RampTableGet& get, const RampTableSet& set)
{
    const QJsonObject model = GsmCoreParse(pageJson);
    const int band = CalDataBand(model);
    QUIL_GsmRampTable table{};
    if (!get(band, &table)) {
        qCWarning(lcGsmModels()).noquote() << "A ramp page's band names no GSM band; nothing stored.";
        return;
    }
    set(band, CGsmCoreCmdBuilder::GetRampCmd(model, table));
}

CGsmBenchCore::RampTableGet CGsmBenchCore::GmskRampTables()
{
    // The lambda keeps a plain pointer to the item, so it must be used before the items are built
    // anew. The callers here pass it straight on and do not keep it.
    CGsmApcGmsk* apc = ApcGmsk();
    return [apc](int band, QUIL_GsmRampTable* table) {
        if (band < 0 || apc == nullptr)
            return false;
        *table = apc->Band(band).table;
        return true;
    };
}

CGsmBenchCore::RampTableGet CGsmBenchCore::EpskRampTables()
{
    CGsmApcEpsk* apc = ApcEpsk();
    return [apc](int band, QUIL_GsmRampTable* table) {
        if (band < 0 || apc == nullptr)
            return false;
        *table = apc->Table(band);
        return true;
    };
}

CGsmInterslotRampEpsk* CGsmBenchCore::InterslotRampEpsk()
{
    CCoreItemSlot* slot = GetItemSlot(QStringLiteral("CGsmInterslotRampEpsk"));
    return slot != nullptr ? dynamic_cast<CGsmInterslotRampEpsk*>(slot->GetObject()) : nullptr;
}

std::string CGsmBenchCore::GetInterSlotRampCalibrationData(const std::string& pageJson)
{
    QJsonObject model = GsmCoreParse(pageJson);
    const int band = CalDataBand(model);
    CGsmInterslotRampEpsk* item = InterslotRampEpsk();
    // The capability is asked before the band, so a target without EPSK gets this message even
    // when the page names no band.
    if (!CGsmCapability().IsEpskSupported() || item == nullptr) {
        InsertModelUpdateResult(model, false, QStringLiteral("Update Failed: not support legacy flow yet."));
        return ToCompactModelText(model);
    }
    if (band < 0)
        return GsmNoBand(model);
    // A band has four ramp profiles of 16 bytes each. They are copied out so that the builder gets
    // them as one block.
    std::uint8_t ramps[4][16] = {};
    for (int r = 0; r < 4; ++r)
        std::copy(item->Profile(band, r), item->Profile(band, r) + 16, ramps[r]);
    return CGsmDataModelResponseBuilder::GetInterSlotRampDataModel(model, ramps);
}

void CGsmBenchCore::SetInterSlotRampCalibrationData(const std::string& pageJson)
{
    const QJsonObject model = GsmCoreParse(pageJson);
    const int band = CalDataBand(model);
    CGsmInterslotRampEpsk* item = InterslotRampEpsk();
    // One test covers the three cases that the reading tells apart, since a store has no model to
    // answer with. It is also what lets the loop below use the item and the band unchecked.
    if (!CGsmCapability().IsEpskSupported() || item == nullptr || band < 0) {
        qCDebug(lcGsmModels()).noquote() << "SetInterSlotRampCalibrationData: no EPSK inter-slot ramp of this band; nothing stored.";
        return;
    }
    // The block starts as zeros and not from the held profiles, so the page is the only source of
    // the 64 bytes stored below.
    std::uint8_t ramps[4][16] = {};
    CGsmCoreCmdBuilder::GetInterSlotRampCmd(model, ramps);
    for (int r = 0; r < 4; ++r)
        item->SetProfile(band, r, ramps[r]);
}

std::string CGsmBenchCore::GetGmskRampCalibrationData(const std::string& pageJson)
{
    return GetRampCalibrationData(pageJson, GmskRampTables());
}

void CGsmBenchCore::SetGmskRampCalibrationData(const std::string& pageJson)
{
    CGsmApcGmsk* apc = ApcGmsk();
    SetRampCalibrationData(pageJson, GmskRampTables(), [apc](int band, const QUIL_GsmRampTable& table) {
        // The ramp table is one part of the band's record, so the band is read whole, changed in
        // that part and set whole; building a fresh record would wipe the levels and weights
        // beside it. The EPSK item has a setter for the table alone and needs no such step.
        CGsmApcGmsk::SBand data = apc->Band(band);
        data.table = table;
        apc->SetBand(band, data);
    });
}

std::string CGsmBenchCore::GetEpskRampCalibrationData(const std::string& pageJson)
{
    return GetRampCalibrationData(pageJson, EpskRampTables());
}

void CGsmBenchCore::SetEpskRampCalibrationData(const std::string& pageJson)
{
    CGsmApcEpsk* apc = ApcEpsk();
    SetRampCalibrationData(pageJson, EpskRampTables(),
                           [apc](int band, const QUIL_GsmRampTable& table) { apc->SetTable(band, table); });
}

// Lists the pages that the connected target can use. V5 targets get their own classes for PM, path
// loss and continuous RX and the RX gain calculator on top; multi-slot TX appears only where the
// inter-slot ramp is supported. A class added here also needs its row in PageClassNames.
QStringList CGsmBenchCore::GetAllSupportPage()
{
    const CGsmCapability gsm;
    QStringList pages = {QStringLiteral("CGsmAfcDockWidget"), QStringLiteral("CGsmAfcDacSweepDockWidget"),
                         QStringLiteral("CGsmCrystalAfcDockWidget")};
    if (gsm.IsV5Supported())
        pages << QStringLiteral("CGsmPmDockWidgetV5") << QStringLiteral("CGsmPathlossDockWidgetV5")
              << QStringLiteral("CGsmContRxDockWidgetV5") << QStringLiteral("CGsmRxGainCalculatorDockWidgetV5");
    else
        pages << QStringLiteral("CGsmPmDockWidget") << QStringLiteral("CGsmPathlossDockWidget")
              << QStringLiteral("CGsmContRxDockWidget");
    pages << QStringLiteral("CGsmContTxDockWidget");
    if (gsm.IsInterslotRampSupported())
        pages << QStringLiteral("CGsmMultiSlotTxDockWidget");
    pages << QStringLiteral("CGsmTxLevelDockWidget") << QStringLiteral("CGsmInterSlotRampDockWidget")
          << QStringLiteral("CGsmGmskApcDockWidget") << QStringLiteral("CGsmGmskGraphicRampDockWidget")
          << QStringLiteral("CGsmEpskApcDockWidget") << QStringLiteral("CGsmEpskGraphicRampDockWidget");
    return pages;
}

// Two classes can share a page name: the V5 class and the older one of PM, path loss and
// continuous RX lead to the same table row. Which model and command that page then uses is decided
// by the target's capabilities and not by the class.
std::vector<std::pair<QString, QString>> CGsmBenchCore::PageClassNames()
{
    // Beside the list above: each class it can list, with the name its page uses.
    static const char* const kClasses[][2] = {
        {"CGsmAfcDacSweepDockWidget", "AFC DAC Sweep"},
        {"CGsmAfcDockWidget", "AFC Control"},
        {"CGsmCrystalAfcDockWidget", "Crystal AFC Control"},
        {"CGsmGmskApcDockWidget", "GMSK Apc"},
        {"CGsmEpskApcDockWidget", "EPSK Apc"},
        {"CGsmGmskGraphicRampDockWidget", "GMSK Graphic"},
        {"CGsmEpskGraphicRampDockWidget", "EPSK Graphic"},
        {"CGsmInterSlotRampDockWidget", "Inter Slot Ramp"},
        {"CGsmContRxDockWidget", "Continuous RX"},
        {"CGsmContRxDockWidgetV5", "Continuous RX"},
        {"CGsmPathlossDockWidget", "Rx Pathloss"},
        {"CGsmPathlossDockWidgetV5", "Rx Pathloss"},
        {"CGsmPmDockWidget", "PM"},
        {"CGsmPmDockWidgetV5", "PM"},
        {"CGsmRxGainCalculatorDockWidgetV5", "RX Gain Calculator"},
        {"CGsmContTxDockWidget", "Continuous TX"},
        {"CGsmMultiSlotTxDockWidget", "Multi-Slot TX"},
        {"CGsmTxLevelDockWidget", "TX Level"}
    };
    std::vector<std::pair<QString, QString>> names;
    for (const auto& entry : kClasses)
        names.emplace_back(QLatin1String(entry[0]), QLatin1String(entry[1]));
    return names;
}

QStringList CGsmBenchCore::PageNames()
{
    return Pages::PageNames(PageTable());
}

QStringList CGsmBenchCore::TestNames()
{
    return Pages::TestNames(PageTable());
}

// Works in a fixed order: choose the resource, read it, fit the limits and choices particular to
// the page, then fill in the target's bands and channels. An unknown page gives the empty object
// and a last message.
std::string CGsmBenchCore::GetDataModel(QString pageName)
{
    const SPageRow* row = FindPage(pageName);
    if (row == nullptr) {
        SetLastMessage(UnknownPageMessage(pageName));
        return kGsmNoModel;
    }
    // PM and continuous RX have one table row each for both generations, so their V5 model is
    // chosen here. The same flag steers the fitting below and must agree with the model that was
    // loaded.
    const bool v5Rx = (row->id == kContRxPage || row->id == kPmPage) && CGsmCapability().IsV5Supported();
    const char* resource = row->id == kRxPathlossPage ? PathlossResource()
                           : v5Rx                     ? (row->id == kPmPage ? "GsmPmV5" : "GsmContRxV5")
                                                      : row->resource;
    if (resource == nullptr)
        return kGsmNoModel;
    QString folder;
    {
        // The lock covers the copy only; the file is read without it, so a slow folder does not
        // hold up SetModelFolder.
        std::lock_guard<std::mutex> lock(m_stateMutex);
        folder = m_modelFolder;
    }
    // Without a folder the path begins with a colon and names a built-in resource, such as
    // ":/GsmPm.json". With a folder, the file of the same name there is read in its place.
    QFile file((folder.isEmpty() ? QStringLiteral(":") : folder) + QLatin1Char('/') + QLatin1String(resource) +
               QStringLiteral(".json"));
    QJsonObject model;
    if (!ReadDataModel(file, model))
        SetLastMessage(QStringLiteral("CGsmCore::GetDataModel: cannon get the data Model->") + pageName);
    const QString group = QStringLiteral("cmdIf.request.group1.memberProperty.");
    if (row->id == kAfcPage)
        FitAfcDacLimits(model, {QStringLiteral("cmdIf.request.group1.memberProperty.afc"),
                                QStringLiteral("cmdIf.response.group1.memberProperty.initAfcdac")},
                        0);
    else if (row->id == kAfcDacSweepPage)
        FitAfcDacLimits(model, {group + QStringLiteral("minAfc"), group + QStringLiteral("maxAfc")}, 1000);
    else if (row->id == kCrystalAfcPage)
        FitCrystalCapId(model);
    else if (v5Rx) {
        // This branch stands before the PM branch on purpose: a PM page on a V5 target must end
        // here and not reach the older fitting, whose members belong to the other model.
        FitRxGainInfoV5(model, true);
        if (row->id == kPmPage)
            FitPmElnaTypesV5(model);
    } else if (row->id == kPmPage)
        CGsmDataModelCapUpdater::UpdatePmInDataModel(model);
    else if (row->id == kContTxPage)
        CGsmDataModelCapUpdater::UpdateContTxInDataModel(model, gsm_test_commands::ContTxVersion());
    else if (row->id == kRxPathlossPage)
        FitPathlossEnable(model, QLatin1String(resource));
    else if (row->id == kRxGainCalculatorPage)
        FitRxGainInfoV5(model, false);
    else if (row->id == kMultiSlotTxPage) {
        // A spread of 0 puts the target's initial DAC itself into the field, with the target's
        // range around it.
        FitAfcDacLimits(model, {group + QStringLiteral("afc")}, 0);
        CGsmDataModelCapUpdater::UpdateMultiSlotTxInDataModel(model);
    }
    else if (row->id == kTxLevelPage) {
        FitAfcDacLimits(model, {group + QStringLiteral("afc")}, 0);
        CGsmDataModelCapUpdater::UpdateTxLevelInDataModel(model);
    }
    if (row->id == kGmskApcPage || row->id == kEpskApcPage) {
        const QString config = QStringLiteral("calDataIf.config.group1.memberProperty.band.trait.value");
        // The APC pages have their channels in a table of sub-bands within the data, where the
        // test pages have a single channel in the request, so they are filled in separately and
        // return early.
        const SFreqPathDir subbands{QStringLiteral("calDataIf.data.group4.memberProperty.arfcn.trait.valuePair"),
                                    row->uplink};
        m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{config, row->uplink}}, {subbands});
        m_capUpdater.UpdateTuningPageFreqInDataModel(model, {subbands});
        // Has to follow the band update, which writes the target's list into the model; done
        // earlier, its removal of GSM450 would be overwritten.
        DropBandWithoutApcTable(model);
        if (row->id == kGmskApcPage)
            CGsmDataModelCapUpdater::UpdateGmskApcInDataModel(model);
        else
            CGsmDataModelCapUpdater::UpdateEpskApcInDataModel(model);
        return ToCompactModelText(model);
    }
    // The calculator has a band but no channel, so its list of channel paths stays empty. The
    // tuning pages below keep the band in the calibration data's configuration, and the remaining
    // pages have band and channel side by side in the request.
    if (row->id == kRxGainCalculatorPage)
        m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{group + QStringLiteral("band.trait.value"), row->uplink}},
                                               {});
    else if (row->id == kGmskGraphicPage || row->id == kEpskGraphicPage || row->id == kInterSlotRampPage ||
             row->id == kRxPathlossPage) {
        m_capUpdater.UpdateBandFreqInDataModel(
            model, {SBandPathDir{QStringLiteral("calDataIf.config.group1.memberProperty.band.trait.value"), row->uplink}},
            {});
        if (row->id == kGmskGraphicPage || row->id == kEpskGraphicPage)
            DropBandWithoutApcTable(model);
    } else
        m_capUpdater.UpdateBandFreqInDataModel(model, {SBandPathDir{group + QStringLiteral("band.trait.value"), row->uplink}},
                                               {SFreqPathDir{group + QStringLiteral("arfcn.trait.valuePair"), row->uplink}});
    return ToCompactModelText(model);
}

// Hands the updater the places of the antenna, LNA mode and gain choices in the model. The
// calculator page passes false, and its gain paths then stay as they were constructed.
void CGsmBenchCore::FitRxGainInfoV5(QJsonObject& model, bool withGains)
{
    const CGsmCapability gsm;
    const QString request = QStringLiteral("cmdIf.request.group1.memberProperty.");
    SRxGainInfoDataModelPathV5 paths;
    paths.m_antennaPath = request + QStringLiteral("antenna.trait.valuePair");
    paths.m_mainLnaModePath = request + QStringLiteral("mainLnaMode.trait.valuePair");
    paths.m_divLnaModePath = request + QStringLiteral("divLnaMode.trait.valuePair");
    if (withGains) {
        paths.m_mainGainPath = request + QStringLiteral("mainGain.trait.valuePair");
        paths.m_divGainPath = request + QStringLiteral("divGain.trait.valuePair");
    }
    // Both arrays go by band index. The general capability fills the first and the V5 one the
    // second, so a band may be supported without having diversity.
    bool bands[CGsmCapability::kBandCount] = {};
    bool diversity[CGsmCapability::kBandCount] = {};
    gsm.GetSupportBands(bands);
    gsm.GetSupportBandsV5(diversity);
    CGsmDataModelCapUpdater::UpdateRxGainInfoV5(model, paths, GsmRxCapabilityMapsV5OfTarget(), bands, diversity,
                                                gsm.IsCapOffset116Set());
}

// Works from the same band arrays and target maps as FitRxGainInfoV5 but uses only the eLNA types.
// GetDataModel calls it after that one, for the PM page alone.
void CGsmBenchCore::FitPmElnaTypesV5(QJsonObject& model)
{
    const CGsmCapability gsm;
    bool bands[CGsmCapability::kBandCount] = {};
    bool diversity[CGsmCapability::kBandCount] = {};
    gsm.GetSupportBands(bands);
    gsm.GetSupportBandsV5(diversity);
    CGsmDataModelCapUpdater::UpdatePmInDataModelV5(model, GsmRxCapabilityMapsV5OfTarget().elnaTypes, bands, diversity,
                                                   gsm.IsCapOffset116Set());
}

// Must name the layout that GetPathlossCalibrationData will fill. A target without the L1 support
// gets the oldest, V5 is asked before V3, and what answers to neither gets V2.
const char* CGsmBenchCore::PathlossResource()
{
    const CGsmCapability gsm;
    if (!gsm.IsRxPathLossL1Supported())
        return "GsmPathloss";
    if (gsm.IsV5Supported())
        return "GsmPathlossV5";
    if (gsm.IsRxPathLossV3ExSupported() || gsm.IsRxPathLossV3Supported())
        return "GsmPathlossV3";
    return "GsmPathlossV2";
}

// Goes by the resource that was loaded and not by a second round of capability questions, so the
// enable flags fit the model at hand. The last branch takes any other name as V5, so a new layout
// needs its own case before it.
void CGsmBenchCore::FitPathlossEnable(QJsonObject& model, const QString& resource)
{
    using U = CGsmDataModelCapUpdater;
    const CGsmCapability gsm;
    if (resource == QLatin1String("GsmPathloss")) {
        U::UpdatePathlossDefaultEnable(model, gsm.IsRxLossMiddleSupported());
    } else if (resource == QLatin1String("GsmPathlossV2")) {
        U::UpdatePathlossDefaultEnableV2(model, gsm.IsRxLossMiddleSupported(), gsm.IsRxLossTlfSupported());
    } else if (resource == QLatin1String("GsmPathlossV3")) {
        bool elna[CGsmCapability::kBandCount] = {};
        gsm.GetElnaSupportBands(elna);
        U::UpdatePathlossDefaultEnableV3(model, elna);
    } else {
        U::UpdatePathlossDefaultEnableV5(model, GsmRxCapabilityMapsV5OfTarget(), gsm.IsCapOffset116Set());
    }
}

// With an initial DAC of 4000 the sweep page, whose spread is 1000, starts with 3000 for its
// minimum and 5000 for its maximum, so the order of the members counts. Pages that pass 0 show
// 4000 in each. Where the target gives no valid maximum or initial DAC, the model keeps its own
// values.
void CGsmBenchCore::FitAfcDacLimits(QJsonObject& model, const QStringList& members, int spread)
{
    // Limits are numbers, defaults texts; the first member's default lies `spread` below the
    // initial DAC, the others' above it.
    const CMmrfCapability mmrf;
    if (mmrf.IsMaxAfcDacValid()) {
        for (const QString& member : members) {
            ModifyJsonValueByPath(model, member + QStringLiteral(".trait.value.min"), 0);
            ModifyJsonValueByPath(model, member + QStringLiteral(".trait.value.max"), int(mmrf.GetMaxAfcDac()));
        }
    }
    if (mmrf.IsInitAfcDacValid()) {
        for (int i = 0; i < members.size(); ++i)
            ModifyJsonValueByPath(model, members[i] + QStringLiteral(".trait.defaultValue"),
                                  QString::number(int(mmrf.GetInitAfcDac()) + (i == 0 ? -spread : spread)));
    }
}

void CGsmBenchCore::FitCrystalCapId(QJsonObject& model)
{
    // The test's cap ID shows the calibration data's default; the data's cap ID goes up to the
    // largest the target accepts.
    const QString response = QStringLiteral("cmdIf.response.group1.memberProperty.capId.trait.");
    // The default is carried over as a text, the form that defaults have in these models; the
    // limit set after it is a number.
    ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberProperty.capId.trait.defaultValue"),
                          GetJsonValueByPath(model, response + QStringLiteral("defaultValue")).toString());
    ModifyJsonValueByPath(model, response + QStringLiteral("value.max"), GetMaxCapId());
}

// The listed IDs must be tested before the range, which takes in some of them: 0x10000001 lies
// between 1 and 0x10000007 and would get 63 and not 511. An ID of 0, or one above the range that
// is not listed, gets 255.
int CGsmBenchCore::MaxCapIdOfRfChip(std::uint32_t rfId)
{
    switch (rfId) {
        case 0x10000001u:
            return 511;
        case 0x100000u:
        case 0x400000u:
        case 0x10000002u:
        case 0x10000007u:
        case 0x10000008u:
        case 0x1000000Cu:
            return 127;
        default:
            break;
    }
    if (rfId >= 1u && rfId <= 0x10000007u)
        return 63;
    return 255;
}

// The target's own figure is preferred where it gives one; only otherwise is the RF chip's ID
// asked for and looked up. Each query has to come before the getter that depends on it.
int CGsmBenchCore::GetMaxCapId()
{
    const CGsmCapability gsm;
    gsm.QueryMsCapability();
    if (gsm.IsEx3Available())
        return gsm.GetMaxCapId();
    gsm.QueryRfId();
    return MaxCapIdOfRfChip(gsm.GetRfId());
}

QString CGsmBenchCore::GetCalItemName(int index)
{
    // An index outside the list gives an empty name and does not read past the table.
    if (index < 0 || index >= kGsmCalItemCount)
        return QString();
    return GsmCalItemList[index].m_itemName;
}

void CGsmBenchCore::TestStart(QString pageName, std::string request, TestDone done)
{
    QueueTest(std::move(pageName), std::move(request), std::move(done));
}

void CGsmBenchCore::TestStop(StopDone done)
{
    QueueStop(std::move(done));
}

// The last message is cleared at once, so an old one is not taken for this run's. The job holds
// its own copy of the model and emits the signal from where it runs; a receiver on another thread
// gets it queued under Qt's default connection type.
void CGsmBenchCore::AfcEvaluateStart(std::string model)
{
    SetLastMessage(QString());
    Queue([this, model] {
        const SResult r = RunAfcEvaluate(model);
        emit Signal_AfcEvaluateDone(SEachItemOperationResult{QString(), r.code, r.message}, r.model);
    });
}

// The value shown is the reading, "Error" when the command failed, or "Not Support" when the
// target has neither command. It goes into the model in each case, so the page shows something
// even when the code is a failure.
CGsmBenchCore::SResult CGsmBenchCore::RunFetchTempSensorValue(const std::string& modelText)
{
    SResult result;
    QJsonObject model = GsmCoreParse(modelText);
    QString value = QStringLiteral("Not Support");
    const CGsmCapability cap;
    if (cap.IsTadcSupported() || cap.IsTadcExSupported()) {
        constexpr unsigned kTadcSamples = 1000;
        std::uint16_t reading = 0;
        // Held for the command so that a reading does not fall between the commands of a running
        // test. It is released before the message and the model are written.
        std::lock_guard<std::mutex> calls(m_callMutex);
        // The plain command is used where the target supports both; it takes a number of samples,
        // which the extended one does not.
        result.code = cap.IsTadcSupported() ? gsm_test_commands::ReadTadcValue(kTadcSamples, &reading, &result.message)
                                            : gsm_test_commands::ReadTadcValueEx(&reading, &result.message);
        value = result.code == 0 ? QString::number(reading) : QStringLiteral("Error");
    } else {
        result.code = EQuilAppStatusCode_General_NotExecuted;
        result.message = QStringLiteral("Not support L1 status.");
    }
    SetLastMessage(result.message);
    // A model without the value's place (not the TX level page's) gets the empty model.
    result.model = ModifyJsonValueByPath(model, QStringLiteral("cmdIf.response.group1.memberProperty.tempSensorValue.trait.defaultValue"),
                                         value)
                       ? ToCompactModelText(model)
                       : GetEmptyDataModelWithError(QStringLiteral("Update Failed: Temperature Sensor Value"));
    return result;
}

// Only sets a flag and does not take m_callMutex, which the sweep holds from start to end. The
// loop looks at the flag before each DAC, so the measurement under way is still finished and its
// row kept.
void CGsmBenchCore::StopAfcDacSweep()
{
    m_isAfcDacSweepStopped = true;
}

// What can be refused without the target is refused first. The band selection and the test then
// run under one lock, so another test cannot change the selection between them. The outcome's
// message is also kept as the last message on each way out.
CGsmBenchCore::SResult CGsmBenchCore::RunTest(const QString& pageName, const std::string& request,
                                              const Progress& progress)
{
    SResult result;
    const SPageRow* row = FindPage(pageName);
    if (row == nullptr) {
        // Nothing reaches the target for a page the plug-in does not have.
        result.code = EQuilAppStatusCode_General_NotExecuted;
        result.message = UnknownPageMessage(pageName);
        result.model = kGsmNoModel;
        SetLastMessage(result.message);
        return result;
    }
    QJsonObject model = GsmCoreParse(request);
    // Refused before the band selection: nothing reaches the handset.
    if (row->id == kAfcPage && !GsmCoreAfcGainFits(model, &result.message)) {
        result.code = EQuilAppStatusCode_General_InvalidParameter;
        SetLastMessage(result.message);
        return result;
    }
    {
        std::lock_guard<std::mutex> calls(m_callMutex);
        const bool v5Rx = CGsmCapability().IsV5Supported() && (row->id == kContRxPage || row->id == kPmPage);
        // SelectBand sends a command, so it stands last in the condition and runs only when the
        // page asks for it. The V5 receive tests go without it. A failed selection ends the run
        // before the page's own test.
        if (row->selectsBand && !v5Rx && SelectBand(model, &result) != 0) {
            SetLastMessage(result.message);
            return result;
        }
        // A page without a test leaves the result as it stands here.
        if (row->operation != nullptr)
            (this->*row->operation)(model, progress, &result);
    }
    SetLastMessage(result.message);
    return result;
}

// Takes no m_callMutex: a test keeps that lock while it waits for its answer, and a stop that had
// to wait for it would come after the test it is meant to end.
CGsmBenchCore::SResult CGsmBenchCore::RunStop()
{
    SResult result;
    result.code = gsm_test_commands::StopTest(&result.message);
    return result;
}

// The selection knows two cases, PCS1900 (band index 4) and the rest, and a text that names no
// band counts with the rest. The code is returned as well as stored, so callers can test it in a
// condition. The copy is there because GsmCoreText wants a request that may be changed.
int CGsmBenchCore::SelectBand(const QJsonObject& request, SResult* result)
{
    QJsonObject copy = request;
    const bool pcs1900 = CGsmDataModelCapUpdater::GetBandIndex(GsmCoreText(copy, "band")) == 4;
    QString itemMessage;
    result->code = gsm_test_commands::SetBandSelection(pcs1900, &itemMessage);
    if (result->code != 0)
        result->message = QStringLiteral("Set GSM band selection for PCS1900 is failed.");
    return result->code;
}

void CGsmBenchCore::ContTxTest(QJsonObject& request, const Progress&, SResult* result)
{
    QString itemMessage;
    // Asks for the same version that GetDataModel fitted the page's choices to, so the command
    // goes out in the form that the page was built for.
    result->code = gsm_test_commands::StartContTx(gsm_test_commands::ContTxVersion(),
                                                  CGsmCoreCmdBuilder::GetContTxCmd(request), &itemMessage);
    result->message = itemMessage;
}

// Takes one of three ways: the older command, on V5 targets a power measurement for burst mode, or
// else the V5 continuous command. Gains are checked on V5 only, before either V5 command is sent.
void CGsmBenchCore::ContRxTest(QJsonObject& request, const Progress&, SResult* result)
{
    // A failed command answers with the command's text.
    QString itemMessage;
    if (!CGsmCapability().IsV5Supported()) {
        result->code = gsm_test_commands::StartContRx(CGsmCoreCmdBuilder::GetContRxCmd(request), &itemMessage);
        result->message = itemMessage;
        return;
    }
    if (!CGsmCoreCmdBuilder::CheckRxGainsV5(request, &result->message)) {
        result->code = EQuilAppStatusCode_General_InvalidParameter;
        return;
    }
    // Burst-mode reception is a long measurement whose answer the page does not show.
    if (GsmCoreText(request, "burstMode") != QLatin1String("false")) {
        RfPmIf_Req_V5 burst{};
        burst.pm = CGsmCoreCmdBuilder::GetBurstContRxCmdV5(request);
        RfPm_Cnf_V5 answer{};
        result->code = gsm_test_commands::StartPmV5(burst, &answer, &itemMessage);
        result->message = itemMessage;
        return;
    }
    result->code = gsm_test_commands::StartContRxV5(CGsmCoreCmdBuilder::GetContRxCmdV5(request), &itemMessage);
    result->message = itemMessage;
}

// The rollbacks are set before the start, and the first failure ends the test, so a transmission
// does not begin with only part of what the page asked for. A GMSK rollback that was set stays set
// when the EPSK one then fails. Each is sent only when the request marks it as wanted.
void CGsmBenchCore::MultiSlotTxTest(QJsonObject& request, const Progress&, SResult* result)
{
    const SGsmMultiSlotTxCmd cmd = CGsmCoreCmdBuilder::GetMultiSlotTxCmd(request);
    QString itemMessage;
    if (cmd.isGmskRollback) {
        result->code = gsm_test_commands::SetTxRollback(false, cmd.gmskRollback, &itemMessage);
        if (result->code != 0) {
            result->message = QStringLiteral("Set GMSK Rollback failed.");
            return;
        }
    }
    if (cmd.isEpskRollback) {
        result->code = gsm_test_commands::SetTxRollback(true, cmd.epskRollback, &itemMessage);
        if (result->code != 0) {
            result->message = QStringLiteral("Set EPSK Rollback failed.");
            return;
        }
    }
    result->code = gsm_test_commands::StartMultiSlotTx(cmd.multiSlotRequest, &itemMessage);
    result->message = itemMessage;
}

void CGsmBenchCore::TxLevelTest(QJsonObject& request, const Progress&, SResult* result)
{
    QString itemMessage;
    // EPSK levels go out through the multi-slot command, other modulations through the normal one.
    // The two commands take different records, so each has its own builder.
    if (GsmCoreText(request, "modulation") == QLatin1String("EPSK"))
        result->code = gsm_test_commands::StartMultiSlotTx(CGsmCoreCmdBuilder::GetEpskTxLevelCmd(request), &itemMessage);
    else
        result->code = gsm_test_commands::StartNormalTx(CGsmCoreCmdBuilder::GetTxLevelCmd(request), &itemMessage);
    result->message = itemMessage;
}

// Both generations run the same way: build the command, measure, turn a successful answer into the
// page's model, and then let GsmCoreFailWhenEmpty catch an answer for which the model had no
// place. The V5 way also checks the gains before it sends anything.
void CGsmBenchCore::PmTest(QJsonObject& request, const Progress&, SResult* result)
{
    if (CGsmCapability().IsV5Supported()) {
        if (!CGsmCoreCmdBuilder::CheckRxGainsV5(request, &result->message)) {
            result->code = EQuilAppStatusCode_General_InvalidParameter;
            return;
        }
        RfPm_Cnf_V5 answer{};
        QString itemMessage;
        result->code = gsm_test_commands::StartPmV5(CGsmCoreCmdBuilder::GetPmIfCmdV5(request), &answer, &itemMessage);
        result->message = itemMessage;
        if (result->code == 0)
            result->model = CGsmDataModelResponseBuilder::GetPmResultDataModelV5(request, answer, &result->message);
        GsmCoreFailWhenEmpty(result);
        return;
    }
    using gsm_test_commands::EPm;
    // The IF flag picks the measurement by the number its record carries, as the V5 call does:
    // "-0", "+0" and "00" are 0 as the box shows them.
    const RfPmIf_Req pm = CGsmCoreCmdBuilder::GetPmIfCmd(request);
    // Sawless is asked first, so it decides the kind even when the IF flag is set. The flag still
    // travels in the record, whichever kind is chosen.
    const EPm kind = GsmCoreText(request, "sawless") == QLatin1String("true") ? EPm::Sawless
                     : pm.ifFlag != 0                                          ? EPm::If
                                                                               : EPm::Normal;
    RfPm_Cnf answer{};
    QString itemMessage;
    result->code = gsm_test_commands::StartPm(kind, pm, &answer, &itemMessage);
    result->message = itemMessage;
    if (result->code == 0)
        result->model = CGsmDataModelResponseBuilder::GetPmResultDataModel(request, answer, &result->message);
    GsmCoreFailWhenEmpty(result);
}

void CGsmBenchCore::RxGainCalculatorTest(QJsonObject& request, const Progress&, SResult* result)
{
    RfRxGainCalculate_Cnf_V5 answer{};
    QString itemMessage;
    // The command can succeed while the calculation does not: the code here tells of the call, and
    // the answer's own status of the calculation. The status is looked at below, once the builder
    // has given the empty model.
    result->code =
        gsm_test_commands::CalculateRxGainV5(CGsmCoreCmdBuilder::GetRxGainCalculatorCmdV5(request), &answer, &itemMessage);
    result->message = itemMessage;
    if (result->code != 0)
        return;
    result->model = CGsmDataModelResponseBuilder::GetRxGainCalculatorResultDataModelV5(request, answer);
    // A calculation the target could not make (or values the model cannot take) is a failure:
    // the page keeps the model it had, so its next request can still be packaged.
    if (result->model == GetEmptyDataModel()) {
        // Two causes lead to the empty model. A status other than success means that the target
        // refused; with a good status it is the page's model that could not take the values. Each
        // has its own code and text.
        const bool refused = answer.status != GSM_CALCULATE_SUCCESS;
        result->code = refused ? EQuilAppStatusCode_Target_L1StatusFailed : EQuilAppStatusCode_General_Error;
        result->message = refused ? QStringLiteral("The target could not calculate the RX gain.")
                                  : QStringLiteral("Update Failed: RX gain calculator result");
    }
}

// Detection is set before each test, on or off as the page says, so the measurement does not
// depend on what an earlier run left behind. If that fails, no test is sent.
void CGsmBenchCore::AfcTest(QJsonObject& request, const Progress&, SResult* result)
{
    QString itemMessage;
    const bool sineWave = GsmCoreText(request, "contSineWave") == QLatin1String("true");
    result->code = gsm_test_commands::SetAfcSineWaveDetection(sineWave, &itemMessage);
    if (result->code != 0) {
        result->message = QStringLiteral("Set AFC sine wave detection failed.");
        return;
    }
    RfAfc_Cnf answer{};
    // The gain was checked by RunTest before the band selection, so the 16-bit gain in the request
    // holds it whole.
    result->code = gsm_test_commands::StartAfcTest(GsmCoreAfcRequest(request, GsmCoreInt(request, "afc")), &answer,
                                                   &itemMessage);
    if (result->code == 0)
        result->model = CGsmDataModelResponseBuilder::GetAfcResultDataModel(request, answer, &result->message);
    GsmCoreFailWhenEmpty(result);
    // The command's own text is the reason of a failure that has none yet.
    if (result->code != 0 && result->message.isEmpty())
        result->message = itemMessage;
}

// The request starts zeroed, so members not named here go out as 0. The page's capId takes no part
// in this command; it reaches the AFC item through SetCrystalAfcCalibrationData.
void CGsmBenchCore::CrystalAfcTest(QJsonObject& request, const Progress&, SResult* result)
{
    RfNormalTx_Req tx{};
    tx.arfcn = std::int16_t(GsmCoreInt(request, "arfcn"));
    tx.tsc = std::uint8_t(GsmCoreInt(request, "tsc"));
    tx.pcl = std::int16_t(GsmCoreInt(request, "pcl"));
    tx.presetValue = -99;
    tx.afcDac = std::int16_t(GsmCoreInt(request, "afc"));
    tx.burstType = 4;  // normal burst with its training sequence
    QString itemMessage;
    result->code = gsm_test_commands::StartNormalTx(tx, &itemMessage);
    // The command's own text is the reason of a failure that has none yet.
    if (result->code != 0 && result->message.isEmpty())
        result->message = itemMessage;
}

// Runs from its first command to its last under the lock that RunTest took. The input checks come
// before the band selection, and each way out goes through `finish`, which puts the whole table
// into the result. A stop or a failure halfway therefore keeps the rows measured so far.
void CGsmBenchCore::AfcDacSweepTest(QJsonObject& request, const Progress& progress, SResult* result)
{
    const int minAfc = GsmCoreInt(request, "minAfc");
    const int maxAfc = GsmCoreInt(request, "maxAfc");
    const int step = GsmCoreInt(request, "stepAfc");
    // A stop asked for during an earlier sweep would otherwise still be set and end this one
    // before its first DAC.
    m_isAfcDacSweepStopped = false;
    // The rows of earlier sweeps stay: each sweep appends its own below them. What follows the
    // sweep (`progress`) is told each step's new rows, so a page's work for an answer stays that
    // of the answer's rows; the result holds the whole table.
    instance_rows::CRowsTold told(request);
    const auto newRows = [&] { return ToCompactModelText(told.Next(request)); };
    const auto finish = [&](int code, const QString& message) {
        result->code = code;
        result->message = message;
        result->model = ToCompactModelText(request);
    };
    // Equal limits are let through and measure a single DAC.
    if (maxAfc < minAfc)
        return finish(EQuilAppStatusCode_General_InvalidParameter,
                      QStringLiteral("[Min AFC] value should be less than [MAX AFC]."));
    // A step below 1 would measure the first DAC until stopped: refused before any command.
    if (step < 1)
        return finish(EQuilAppStatusCode_General_InvalidParameter, QStringLiteral("[AFC Step] should be at least 1."));
    QString gainMessage;
    if (!GsmCoreAfcGainFits(request, &gainMessage))
        return finish(EQuilAppStatusCode_General_InvalidParameter, gainMessage);
    // The selection writes to a result of its own, so that its failure also goes out through
    // `finish` and carries the table.
    SResult band;
    if (SelectBand(request, &band) != 0)
        return finish(band.code, band.message);
    const auto tell = [&](const QString& message) {
        // Sweeps may be run with nobody listening; calling an empty function object would throw.
        if (progress)
            progress(SEachItemOperationResult{QString(), 0, message}, newRows());
    };
    tell(QStringLiteral("Start sweep the AFC DAC. First DAC: %1").arg(minAfc));
    QString itemMessage;
    if (const int code = gsm_test_commands::SetAfcSineWaveDetection(false, &itemMessage))
        return finish(code, QStringLiteral("Set OFF AFC sine wave detection failed."));
    // 64-bit: a maximum near the type's end must not wrap.
    for (long long dac = minAfc;; dac += step) {
        // Asked before the command is sent, so the DAC named in the text is the first one not
        // measured.
        if (m_isAfcDacSweepStopped)
            return finish(EQuilAppStatusCode_General_StoppedByUser,
                          QStringLiteral("Flow is terminated by user. AFC DAC(%1) is NOT executed yet.").arg(dac));
        RfAfc_Cnf answer{};
        const int code = gsm_test_commands::StartAfcTest(GsmCoreAfcRequest(request, int(dac)), &answer, &itemMessage);
        if (code != 0)
            return finish(code, itemMessage + QStringLiteral("\nFail DAC: %1").arg(dac));
        // The row goes into the table before `tell` is called, so that the progress call for this
        // DAC can carry it.
        CGsmDataModelResponseBuilder::UpdateAfcDacSweep(request, answer, int(dac));
        // From 1000 to 1010 in steps of 4 the sweep measures 1000, 1004 and 1008. The next would
        // be 1012, past the maximum, so it ends there, and 1010 itself is not measured.
        const long long next = dac + step;
        if (next > maxAfc)
            return finish(EQuilAppStatusCode_Success, QStringLiteral("Finish all AFC DAC sweep testing."));
        tell(QStringLiteral("Finish DAC: %1, Next DAC: %2").arg(dac).arg(next));
    }
}

CGsmBenchCore::SResult CGsmBenchCore::RunAfcEvaluate(const std::string& modelText)
{
    SResult result;
    // The model that came in is the answer until a new one is built, so a page whose evaluation
    // fails gets its own values back.
    result.model = modelText;
    QJsonObject model = GsmCoreParse(modelText);
    const QJsonObject values = GetJsonValueByPath(model, QStringLiteral("cmdIf.response.group2.memberValue")).toObject();
    // A text such as "NA" or "Error" reads as 0. The check below then refuses it where it is the
    // first point's burst count, or where it makes the two DACs or the two errors equal.
    const auto number = [&values](const char* member) { return values.value(QLatin1String(member)).toString().toInt(); };
    const SAfcEvaluatePoint point1{std::int16_t(number("afcDac1")), number("freqError1"),
                                   std::int16_t(number("fbDetection1"))};
    const SAfcEvaluatePoint point2{std::int16_t(number("afcDac2")), number("freqError2"),
                                   std::int16_t(number("fbDetection2"))};
    if (!IsAfcEvaluationInputValid(point1, point2)) {
        result.code = EQuilAppStatusCode_Target_AfcEvaluationFailed;
        result.message = QStringLiteral("\"AFC DAC 1\" and \"AFC DAC 2\" must be diffrent. \n"
                                        "It should not be \"NA\" or \"Error\".");
        return result;
    }
    const int band = CGsmDataModelCapUpdater::GetBandIndex(
        GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue.band")).toString());
    // With band index 2 (factor 1) and the points DAC 4000 at 100 Hz and DAC 4100 at -100 Hz, the
    // initial DAC is 4000 - 100 x (-100) / 200 = 4050, and the inverse slope is 100 / 200 x 4096 =
    // 2048.
    const SGsmAfcEvaluation evaluation = EvaluateAfc(band, point1, point2);
    result.code = evaluation.code;
    result.message = evaluation.message;
    CGsmAfc* afc = Afc();
    // `stored` is also set when the slope came out as 0 and was replaced by 1. That pair goes into
    // the item although the code is a failure, and the page's model then stays as it was sent.
    if (afc != nullptr && evaluation.stored)
        afc->SetAfcData(evaluation.initDac, evaluation.slopeInv);
    if (result.code == 0 && afc != nullptr)
        result.model = CGsmDataModelResponseBuilder::GetAfcDataModel(model, afc->GetInitialValue(), afc->GetSlopeInv());
    return result;
}

// Without an AFC item the answer is an empty text and not an empty model, so a caller has to check
// for it before parsing.
std::string CGsmBenchCore::GetAfcCalibrationData(const std::string& pageJson)
{
    CGsmAfc* afc = Afc();
    if (afc == nullptr)
        return std::string();
    return CGsmDataModelResponseBuilder::GetAfcDataModel(GsmCoreParse(pageJson), afc->GetInitialValue(),
                                                         afc->GetSlopeInv());
}

// Gives the held slope in the form that CheckAfcCalibrationData compares with the page's text. A
// held word of 3000 gives "1.3653", as 4096 / 1.3653 rounds back to 3000. Empty when there is no
// AFC item.
QString CGsmBenchCore::HeldAfcSlopeText()
{
    const CGsmAfc* afc = Afc();
    return afc != nullptr ? AfcSlopeText(afc->GetSlopeInv()) : QString();
}

// Checks the slope as SetAfcCalibrationData would but touches no item, since the held text is
// passed in. A slope of "2" passes as the word 2048, while "0" and "abc" are refused. An empty
// held text matches nothing, so the page's slope is then always parsed.
CGsmBenchCore::SResult CGsmBenchCore::CheckAfcCalibrationData(const std::string& pageJson, const QString& heldSlopeText)
{
    SResult result;
    QJsonObject model = GsmCoreParse(pageJson);
    const QString slope = GetJsonValueByPath(model, QStringLiteral("cmdIf.response.group1.memberValue.slope")).toString();
    // The text the page was shown of the held word is that word, which the Write keeps (also one
    // whose text has no inverse of its own, as a word near 2^31).
    if (!heldSlopeText.isEmpty() && slope == heldSlopeText)
        return result;
    std::int32_t slopeInv = 0;
    if (!AfcSlopeInvFromText(slope, &slopeInv)) {
        result.code = EQuilAppStatusCode_General_InvalidParameter;
        result.message = QStringLiteral("The slope must be a number other than 0.");
    }
    return result;
}

std::string CGsmBenchCore::GetCrystalAfcCalibrationData(const std::string& pageJson)
{
    CGsmAfc* afc = Afc();
    if (afc == nullptr)
        return std::string();
    return CGsmDataModelResponseBuilder::GetCrystalAfcDataModel(GsmCoreParse(pageJson), afc->GetCapId());
}

// Takes only the cap ID from the page; the initial DAC and the slope of the same item are written
// by SetAfcCalibrationData. Without an AFC item nothing is stored.
void CGsmBenchCore::SetCrystalAfcCalibrationData(const std::string& pageJson)
{
    CGsmAfc* afc = Afc();
    if (afc == nullptr)
        return;
    QJsonObject model = GsmCoreParse(pageJson);
    afc->SetCapId(GetJsonValueByPath(model, QStringLiteral("cmdIf.response.group1.memberValue.capId")).toString().toInt());
}

// The slope is settled before anything is stored, so a refused one leaves the item as it was, the
// initial DAC included. Three cases are told apart: the text of the held word, a text that gives
// no word, and a newly typed slope.
CGsmBenchCore::SResult CGsmBenchCore::SetAfcCalibrationData(const std::string& pageJson)
{
    SResult result;
    CGsmAfc* afc = Afc();
    if (afc == nullptr) {
        result.code = EQuilAppStatusCode_General_NotExecuted;
        return result;
    }
    QJsonObject model = GsmCoreParse(pageJson);
    const QString values = QStringLiteral("cmdIf.response.group1.memberValue.");
    const QString slope = GetJsonValueByPath(model, values + QStringLiteral("slope")).toString();
    std::int32_t slopeInv = 0;
    // The text the page was shown of the held word stands for that word: a word of 0 shows as
    // the word 1's slope (4096), and a word finer than nine decimals tell as a neighbour's.
    if (slope == AfcSlopeText(afc->GetSlopeInv()))
        slopeInv = afc->GetSlopeInv();
    else if (!AfcSlopeInvFromText(slope, &slopeInv)) {
        result.code = EQuilAppStatusCode_General_InvalidParameter;
        result.message = QStringLiteral("The slope must be a number other than 0.");
        return result;
    } else {
        // A typed slope is kept as a word whose slope the page's box can hold.
        double minimum = 0;
        double maximum = 0;
        // The typed slope goes along with its rounded word because the word's own slope may fall
        // just outside the box's limits when the typed one lies at their edge. A model that names
        // no limits keeps the word as it was rounded.
        if (inverse_slope::MemberLimits(model, QStringLiteral("cmdIf.response.group1.memberProperty.slope"), &minimum, &maximum))
            slopeInv = std::int32_t(inverse_slope::WordWithinLimits(slopeInv, slope.toDouble(), minimum, maximum,
                                                                    std::numeric_limits<std::int32_t>::min(),
                                                                    std::numeric_limits<std::int32_t>::max()));
    }
    const int dac = GetJsonValueByPath(model, values + QStringLiteral("initAfcdac")).toString().toInt();
    // Both values go in through one call, so the item does not hold a new DAC beside an old slope.
    afc->SetAfcData(std::uint16_t(dac), slopeInv);
    return result;
}
