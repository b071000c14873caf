#include "Controller/CMultiRatDataModelResponseBuilder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include <QJsonArray>
#include <QMap>

#include "Controller/MultiRatLogging.h"
#include "Controller/MultiRatTexts.h"
#include "framework/model/JsonModelPath.h"

namespace {

const QString kCmrRatTypePath = QStringLiteral("cmdIf.request.group1.memberValue.ratType");

// A count of the target bounded by its room (logged when it was larger).
int Bounded(int count, int room, const char* what)
{
    if (count > room) {
        qCWarning(lcMultiRat).noquote() << "The target reports" << count << what << "; the record holds" << room;
        return room;
    }
    return count;
}

// A name field up to its terminator, at most its width, as UTF-8.
QString NameText(const char (&field)[MMRF_CARKIT_NAME_SIZE])
{
    const void* end = std::memchr(field, 0, sizeof(field));
    const int length = end ? int(static_cast<const char*>(end) - field) : int(sizeof(field));
    return QString::fromUtf8(field, length);
}

QString CarKitText(const QString& name, unsigned char value)
{
    return QStringLiteral("%1(%2)").arg(name).arg(value);
}

// The cells of one answer, gathered per member and written back once per member: a table of many
// rows costs one model write per column, not one per cell. A member the model lacks is skipped
// (logged), as a path write would skip it.
class CCells {
public:
    explicit CCells(QJsonObject& model) : m_model(model) {}
    ~CCells() { Flush(); }

    void Set(const QString& group, const char* member, const QString& instance, const QString& text)
    {
        const QString path = QStringLiteral("cmdIf.response.%1.memberProperty.%2").arg(group, QLatin1String(member));
        auto it = m_members.find(path);
        if (it == m_members.end()) {
            const QJsonValue current = GetJsonValueByPathConst(m_model, path);
            if (!current.isObject()) {
                qCDebug(lcMultiRat).noquote() << "modify non-existing property" << path;
                it = m_members.insert(path, SMember{QJsonObject(), false});
            } else {
                it = m_members.insert(path, SMember{current.toObject(), true});
            }
        }
        if (it->present)
            it->object.insert(instance, QJsonObject{{QStringLiteral("defaultValue"), text}});
    }

    void Flush()
    {
        for (auto it = m_members.cbegin(); it != m_members.cend(); ++it) {
            if (it->present)
                ModifyJsonValueByPath(m_model, it.key(), it->object);
        }
        m_members.clear();
    }

private:
    struct SMember {
        QJsonObject object;
        bool present;
    };
    QJsonObject& m_model;
    QMap<QString, SMember> m_members;
};

void SetInstances(QJsonObject& model, const QString& group, const QJsonArray& instances)
{
    ModifyJsonValueByPath(model, QStringLiteral("cmdIf.response.%1.instanceList").arg(group), instances);
}

const QString kTx = QStringLiteral("group1");
const QString kRx = QStringLiteral("group2");

template <typename NameOf>
void WriteShortEntries(QJsonObject& model, const MMRfTestCarKitShortEntry* entries, int count,
                       const std::function<QString(int band)>& bandText, NameOf nameOf, bool logGsm)
{
    if (logGsm)
        qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GSM:" << "cnf.gsm_count=" << count;
    CCells cells(model);
    QJsonArray instances;
    for (int i = 0; i < count; ++i) {
        const MMRfTestCarKitShortEntry& e = entries[i];
        const QString instance = QString::number(i);
        instances.append(instance);
        const QString band = bandText(e.band);
        const QString tx = CarKitText(nameOf(e.tx), e.tx);
        const QString prx = CarKitText(nameOf(e.prx), e.prx);
        const QString drx = CarKitText(nameOf(e.drx), e.drx);
        cells.Set(kTx, "band", instance, band);
        cells.Set(kRx, "band", instance, band);
        cells.Set(kTx, "route", instance, QStringLiteral("N/A"));
        cells.Set(kRx, "route", instance, QStringLiteral("N/A"));
        cells.Set(kTx, "txPath", instance, tx);
        cells.Set(kRx, "prx", instance, prx);
        cells.Set(kRx, "drx", instance, drx);
        if (logGsm) {
            qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GSM:" << "band=" << band;
            qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GSM:" << "tx port=" << tx;
            qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GSM:" << "pRX port=" << prx;
            qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GSM:" << "dRX port=" << drx;
        }
    }
    cells.Flush();
    SetInstances(model, kTx, instances);
    SetInstances(model, kRx, instances);
}

template <typename NameOf>
void WriteRouteEntries(QJsonObject& model, const MMRfTestCarKitTxEntry* tx, int txCount, const MMRfTestCarKitRxEntry* rx,
                       int rxCount, NameOf nameOf)
{
    CCells cells(model);
    QJsonArray txInstances;
    for (int i = 0; i < txCount; ++i) {
        const QString instance = QString::number(i);
        txInstances.append(instance);
        cells.Set(kTx, "band", instance, QStringLiteral("Band %1").arg(tx[i].band));
        cells.Set(kTx, "route", instance, QString::number(tx[i].route));
        cells.Set(kTx, "txPath", instance, CarKitText(nameOf(tx[i].tx), tx[i].tx));
    }
    QJsonArray rxInstances;
    for (int i = 0; i < rxCount; ++i) {
        const QString instance = QString::number(i);
        rxInstances.append(instance);
        cells.Set(kRx, "band", instance, QStringLiteral("Band %1").arg(rx[i].band));
        cells.Set(kRx, "route", instance, QString::number(rx[i].route));
        cells.Set(kRx, "prx", instance, CarKitText(nameOf(rx[i].prx), rx[i].prx));
        cells.Set(kRx, "drx", instance, CarKitText(nameOf(rx[i].drx), rx[i].drx));
    }
    cells.Flush();
    SetInstances(model, kTx, txInstances);
    SetInstances(model, kRx, rxInstances);
}

// The branches both report generations share; false when the RAT text names none of them.
template <typename NameOf>
bool WriteCommonReport(QJsonObject& model, const QString& rat, const MMRfTestCmdQueryCarKitMappingInfoCnf& r,
                       NameOf nameOf)
{
    const auto number = [](int band) { return QStringLiteral("Band %1").arg(band); };
    if (rat == QLatin1String("LTE_TDD") || rat == QLatin1String("LTE_FDD")) {
        WriteRouteEntries(model, r.lteTx, Bounded(r.lteTxCount, MMRF_CMR_TX_MAX, "LTE TX entries"), r.lteRx,
                          Bounded(r.lteRxCount, MMRF_CMR_RX_MAX, "LTE RX entries"), nameOf);
    } else if (rat == QLatin1String("GSM")) {
        WriteShortEntries(model, r.gsm, Bounded(r.gsmCount, MMRF_CMR_GSM_MAX, "GSM entries"), multirat::GsmBandName,
                          nameOf, true);
    } else if (rat == QLatin1String("WCDMA")) {
        WriteShortEntries(model, r.wcdma, Bounded(r.wcdmaCount, MMRF_CMR_WCDMA_MAX, "WCDMA entries"), number, nameOf,
                          false);
    } else if (rat == QLatin1String("TDSCDMA")) {
        WriteShortEntries(model, r.tdscdma, Bounded(r.tdscdmaCount, MMRF_CMR_TDSCDMA_MAX, "TD-SCDMA entries"),
                          multirat::TdscdmaBandName, nameOf, false);
    } else if (rat == QLatin1String("C2K")) {
        WriteShortEntries(model, r.c2k, Bounded(r.c2kCount, MMRF_CMR_C2K_MAX, "C2K entries"), number, nameOf, false);
    } else {
        return false;
    }
    return true;
}

// The names of every car-kit value in one report, looked up once: the rows of a report then cost
// one look-up each, whatever the report's name count.
class CCarKitNames {
public:
    CCarKitNames(const char* logText, const MMRfTestCmdQueryCarKitMappingInfoCnf& report) : m_logText(logText)
    {
        const int count = static_cast<int>(std::min<std::uint32_t>(report.carKitNameCount, MMRF_CARKIT_NAME_MAX));
        for (int i = 0; i < count; ++i)
            m_names[report.carKitNames[i].value] = NameText(report.carKitNames[i].name);  // the last match wins
    }
    QString operator()(unsigned char value) const
    {
        qCDebug(lcMultiRat).noquote() << m_logText << value << "Str =" << m_names[value];
        return m_names[value];
    }

private:
    const char* m_logText;
    std::array<QString, 256> m_names;
};

QString StateListText(const std::uint16_t* states, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << multirat::TasStateText(states[i]);
    return texts.join(QStringLiteral(" / "));
}

}  // namespace

namespace {

const char* const kNameLog = "CMultiRatDataModelResponseBuilder::GetCarkitNamebyEnum: carkitEnum =";
const char* const kNameLogV7 = "CMultiRatDataModelResponseBuilder::GetCarkitNamebyEnumV7: carkitEnum =";

}  // namespace

QString GetCarkitNamebyEnum(unsigned char carkitEnum, const MMRfTestCmdQueryCarKitMappingInfoCnf& report)
{
    return CCarKitNames(kNameLog, report)(carkitEnum);
}

QString GetCarkitNamebyEnumV7(unsigned char carkitEnum, const MMRfTestCmdQueryCarKitMappingInfoCnfV7& report)
{
    return CCarKitNames(kNameLogV7, report.base)(carkitEnum);
}

std::string CMultiRatDataModelResponseBuilder::GetQueryCmrResult(QJsonObject model,
                                                                 const MMRfTestCmdQueryCarKitMappingInfoCnf& report) const
{
    const QString rat = GetJsonValueByPath(model, kCmrRatTypePath).toString();
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetQueryCmrResult: RAT = " << rat;
    WriteCommonReport(model, rat, report, CCarKitNames(kNameLog, report));
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetQueryCmrResult" << model;
    return ToCompactModelText(model);
}

std::string CMultiRatDataModelResponseBuilder::GetQueryCmrResultV7(QJsonObject model,
                                                                   const MMRfTestCmdQueryCarKitMappingInfoCnfV7& report) const
{
    const QString rat = GetJsonValueByPath(model, kCmrRatTypePath).toString();
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetQueryCmrResultV7: RAT = " << rat;
    const CCarKitNames nameOf(kNameLogV7, report.base);
    if (rat == QLatin1String("NR")) {
        WriteRouteEntries(model, report.nrTx, Bounded(report.nrTxCount, MMRF_CMR_TX_MAX, "NR TX entries"), report.nrRx,
                          Bounded(report.nrRxCount, MMRF_CMR_RX_MAX, "NR RX entries"), nameOf);
    } else {
        WriteCommonReport(model, rat, report.base, nameOf);
    }
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetQueryCmrResultV7" << model;
    return ToCompactModelText(model);
}

std::string CMultiRatDataModelResponseBuilder::GetUtasStateData(QJsonObject model,
                                                                const MMRfTestCmdGetTasStateCfgV5Cnf& state) const
{
    const QString rat = GetJsonValueByPath(model, kCmrRatTypePath).toString();
    const int count = Bounded(state.bandCount, MMRF_TAS_BAND_MAX, "TAS band entries");
    CCells cells(model);
    QJsonArray instances;
    for (int i = 0; i < count; ++i) {
        const MMRfTestTasBandEntryV5& e = state.bands[i];
        const QString instance = QString::number(i);
        instances.append(instance);
        cells.Set(kTx, "band", instance, multirat::TasBandText(rat, e.band));
        cells.Set(kTx, "defaultState", instance, multirat::TasStateText(e.defaultState));
        cells.Set(kTx, "toggleList", instance,
                StateListText(e.toggleList, Bounded(e.toggleStateCount, MMRF_TAS_STATE_MAX, "toggle states")));
        cells.Set(kTx, "validState", instance,
                StateListText(e.validStates, Bounded(e.validStateCount, MMRF_TAS_STATE_MAX, "valid states")));
    }
    cells.Flush();
    SetInstances(model, kTx, instances);
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetUtasStateData" << model;
    return ToCompactModelText(model);
}

std::string CMultiRatDataModelResponseBuilder::GetUtasStateDataV7(QJsonObject model,
                                                                  const MMRfTestResultGetTasStateCfgV7& state) const
{
    const QString rat = GetJsonValueByPath(model, kCmrRatTypePath).toString();
    const int count = Bounded(state.bandCount, MMRF_TAS_BAND_MAX, "TAS band entries");
    CCells cells(model);
    QJsonArray instances;
    for (int i = 0; i < count; ++i) {
        const MMRfTestTasBandEntryV7& e = state.bands[i];
        const QString instance = QString::number(i);
        instances.append(instance);
        cells.Set(kTx, "band", instance, multirat::TasBandText(rat, e.band));
        cells.Set(kTx, "defaultState", instance, multirat::TasPairText(e.defaultPair[0], e.defaultPair[1]));
        QStringList pairs;
        const int pairCount = Bounded(e.validPairCount, MMRF_TAS_STATE_MAX, "valid state pairs");
        for (int p = 0; p < pairCount; ++p)
            pairs << multirat::TasPairText(e.validPairs[p][0], e.validPairs[p][1]);
        cells.Set(kTx, "validState", instance, pairs.join(QLatin1Char('\n')));
    }
    cells.Flush();
    SetInstances(model, kTx, instances);
    const QString group2 = QStringLiteral("cmdIf.response.group2.memberProperty.");
    ModifyJsonValueByPath(model, group2 + QStringLiteral("currentForcedFlag.trait.defaultValue"),
                          state.currentForced != 0 ? QStringLiteral("enable") : QStringLiteral("disable"));
    ModifyJsonValueByPath(model, group2 + QStringLiteral("currentTxState.trait.defaultValue"),
                          multirat::TasStateText(state.currentTxState));
    ModifyJsonValueByPath(model, group2 + QStringLiteral("currentRxState.trait.defaultValue"),
                          multirat::TasStateText(state.currentRxState));
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetUtasStateDataV7" << model;
    return ToCompactModelText(model);
}

std::string CMultiRatDataModelResponseBuilder::GetMipiDataModel(QJsonObject model,
                                                                const MMRfTestCmdMipiCtrlData& record) const
{
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetMipiDataModel: Cal Data";
    const QString group = QStringLiteral("calDataIf.data.group1.memberProperty.");
    const QString port = multirat::MipiPortNames().at(multirat::MipiPortIndexOfByte(record.mipiPort));
    // A type outside the table shows as its number and so selects no entry.
    const QString type = record.rwType < multirat::MipiTypeNames().size() ? multirat::MipiTypeNames().at(record.rwType)
                                                                          : QString::number(record.rwType);
    ModifyJsonValueByPath(model, group + QStringLiteral("mipiPort.trait.defaultValue"), port);
    ModifyJsonValueByPath(model, group + QStringLiteral("rwType.trait.defaultValue"), type);
    ModifyJsonValueByPath(model, group + QStringLiteral("mipiUsid.trait.defaultValue"), QString::number(record.usid));
    ModifyJsonValueByPath(model, group + QStringLiteral("mipiAddr.trait.defaultValue"), QString::number(record.address));
    ModifyJsonValueByPath(model, group + QStringLiteral("mipiData.trait.defaultValue"), QString::number(record.data));
    ModifyJsonValueByPath(model, group + QStringLiteral("mipiData2.trait.defaultValue"), QString::number(record.data2));
    return ToCompactModelText(model);
}

std::string CMultiRatDataModelResponseBuilder::GetTadcDataModel(QJsonObject model,
                                                                const MMRfTestCmdSetTadcSetting& table) const
{
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetTadcDataModel: Cal Data";
    const int rows = m_mmrfCap.TadcRows();
    for (int i = 0; i < rows; ++i) {
        const QString member = QStringLiteral("adc%1").arg(i);
        QJsonArray values;
        for (int p = 0; p < MMRF_TADC_POINT_MAX; ++p)
            values.append(QString::number(table.adc[i][p]));
        ModifyJsonValueByPath(model, QStringLiteral("cmdIf.response.group2.memberProperty.%1.trait.defaultValue").arg(member),
                              values);
        qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetTadcDataModel:" << member << values;
    }
    return ToCompactModelText(model);
}

std::string CMultiRatDataModelResponseBuilder::GetTadcDataModel(QJsonObject model,
                                                                const MMRfTestResultGetRfTemp& result) const
{
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetTadcDataModel: Tadc test";
    const std::uint32_t count = static_cast<std::uint32_t>(std::max(
        0, GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue.measureCount")).toString().toInt()));
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetTadcDataModel: measureCount" << count;
    const int rows = m_mmrfCap.TadcRows();
    QJsonArray averages;
    for (int i = 0; i < rows; ++i)
        averages.append(QString::number(count == 0 ? result.adcSum[i] : result.adcSum[i] / count));
    ModifyJsonValueByPath(model, QStringLiteral("cmdIf.response.group1.memberProperty.adc0.trait.defaultValue"), averages);
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetTadcDataModel: adcArray" << averages;
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetTadcDataModel: done" << model;
    return ToCompactModelText(model);
}
