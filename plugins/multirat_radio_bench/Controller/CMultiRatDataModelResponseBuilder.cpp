#include "Controller/CMultiRatDataModelResponseBuilder.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include <QJsonArray>

#include "Controller/MultiRatLogging.h"
#include "Controller/MultiRatTexts.h"
#include "framework/JsonModelPath.h"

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

void SetCell(QJsonObject& model, const QString& group, const char* member, const QString& instance, const QString& text)
{
    AddJsonObjectByPath(model, QStringLiteral("cmdIf.response.%1.memberProperty.%2").arg(group, QLatin1String(member)),
                        instance, QStringLiteral("defaultValue"), text);
}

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
    QJsonArray instances;
    for (int i = 0; i < count; ++i) {
        const MMRfTestCarKitShortEntry& e = entries[i];
        const QString instance = QString::number(i);
        instances.append(instance);
        const QString band = bandText(e.band);
        const QString tx = CarKitText(nameOf(e.tx), e.tx);
        const QString prx = CarKitText(nameOf(e.prx), e.prx);
        const QString drx = CarKitText(nameOf(e.drx), e.drx);
        SetCell(model, kTx, "band", instance, band);
        SetCell(model, kRx, "band", instance, band);
        SetCell(model, kTx, "route", instance, QStringLiteral("N/A"));
        SetCell(model, kRx, "route", instance, QStringLiteral("N/A"));
        SetCell(model, kTx, "txPath", instance, tx);
        SetCell(model, kRx, "prx", instance, prx);
        SetCell(model, kRx, "drx", instance, drx);
        if (logGsm) {
            qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GSM:" << "band=" << band;
            qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GSM:" << "tx port=" << tx;
            qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GSM:" << "pRX port=" << prx;
            qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GSM:" << "dRX port=" << drx;
        }
    }
    SetInstances(model, kTx, instances);
    SetInstances(model, kRx, instances);
}

template <typename NameOf>
void WriteRouteEntries(QJsonObject& model, const MMRfTestCarKitTxEntry* tx, int txCount, const MMRfTestCarKitRxEntry* rx,
                       int rxCount, NameOf nameOf)
{
    QJsonArray txInstances;
    for (int i = 0; i < txCount; ++i) {
        const QString instance = QString::number(i);
        txInstances.append(instance);
        SetCell(model, kTx, "band", instance, QStringLiteral("Band %1").arg(tx[i].band));
        SetCell(model, kTx, "route", instance, QString::number(tx[i].route));
        SetCell(model, kTx, "txPath", instance, CarKitText(nameOf(tx[i].tx), tx[i].tx));
    }
    SetInstances(model, kTx, txInstances);
    QJsonArray rxInstances;
    for (int i = 0; i < rxCount; ++i) {
        const QString instance = QString::number(i);
        rxInstances.append(instance);
        SetCell(model, kRx, "band", instance, QStringLiteral("Band %1").arg(rx[i].band));
        SetCell(model, kRx, "route", instance, QString::number(rx[i].route));
        SetCell(model, kRx, "prx", instance, CarKitText(nameOf(rx[i].prx), rx[i].prx));
        SetCell(model, kRx, "drx", instance, CarKitText(nameOf(rx[i].drx), rx[i].drx));
    }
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

QString CarkitName(const char* logText, unsigned char carkitEnum, const MMRfTestCmdQueryCarKitMappingInfoCnf& report)
{
    const int count = static_cast<int>(std::min<std::uint32_t>(report.carKitNameCount, MMRF_CARKIT_NAME_MAX));
    QString name;
    for (int i = 0; i < count; ++i) {
        if (report.carKitNames[i].value == carkitEnum)
            name = NameText(report.carKitNames[i].name);
    }
    qCDebug(lcMultiRat).noquote() << logText << carkitEnum << "Str =" << name;
    return name;
}

QString StateListText(const std::uint16_t* states, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << multirat::TasStateText(states[i]);
    return texts.join(QStringLiteral(" / "));
}

}  // namespace

QString GetCarkitNamebyEnum(unsigned char carkitEnum, const MMRfTestCmdQueryCarKitMappingInfoCnf& report)
{
    return CarkitName("CMultiRatDataModelResponseBuilder::GetCarkitNamebyEnum: carkitEnum =", carkitEnum, report);
}

QString GetCarkitNamebyEnumV7(unsigned char carkitEnum, const MMRfTestCmdQueryCarKitMappingInfoCnfV7& report)
{
    return CarkitName("CMultiRatDataModelResponseBuilder::GetCarkitNamebyEnumV7: carkitEnum =", carkitEnum, report.base);
}

std::string CMultiRatDataModelResponseBuilder::GetQueryCmrResult(QJsonObject model,
                                                                 const MMRfTestCmdQueryCarKitMappingInfoCnf& report) const
{
    const QString rat = GetJsonValueByPath(model, kCmrRatTypePath).toString();
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetQueryCmrResult: RAT = " << rat;
    WriteCommonReport(model, rat, report, [&report](unsigned char v) { return GetCarkitNamebyEnum(v, report); });
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetQueryCmrResult" << model;
    return ToCompactModelText(model);
}

std::string CMultiRatDataModelResponseBuilder::GetQueryCmrResultV7(QJsonObject model,
                                                                   const MMRfTestCmdQueryCarKitMappingInfoCnfV7& report) const
{
    const QString rat = GetJsonValueByPath(model, kCmrRatTypePath).toString();
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetQueryCmrResultV7: RAT = " << rat;
    const auto nameOf = [&report](unsigned char v) { return GetCarkitNamebyEnumV7(v, report); };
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
    QJsonArray instances;
    for (int i = 0; i < count; ++i) {
        const MMRfTestTasBandEntryV5& e = state.bands[i];
        const QString instance = QString::number(i);
        instances.append(instance);
        SetCell(model, kTx, "band", instance, multirat::TasBandText(rat, e.band));
        SetCell(model, kTx, "defaultState", instance, multirat::TasStateText(e.defaultState));
        SetCell(model, kTx, "toggleList", instance,
                StateListText(e.toggleList, Bounded(e.toggleStateCount, MMRF_TAS_STATE_MAX, "toggle states")));
        SetCell(model, kTx, "validState", instance,
                StateListText(e.validStates, Bounded(e.validStateCount, MMRF_TAS_STATE_MAX, "valid states")));
    }
    SetInstances(model, kTx, instances);
    qCDebug(lcMultiRat).noquote() << "CMultiRatDataModelResponseBuilder::GetUtasStateData" << model;
    return ToCompactModelText(model);
}

std::string CMultiRatDataModelResponseBuilder::GetUtasStateDataV7(QJsonObject model,
                                                                  const MMRfTestResultGetTasStateCfgV7& state) const
{
    const QString rat = GetJsonValueByPath(model, kCmrRatTypePath).toString();
    const int count = Bounded(state.bandCount, MMRF_TAS_BAND_MAX, "TAS band entries");
    QJsonArray instances;
    for (int i = 0; i < count; ++i) {
        const MMRfTestTasBandEntryV7& e = state.bands[i];
        const QString instance = QString::number(i);
        instances.append(instance);
        SetCell(model, kTx, "band", instance, multirat::TasBandText(rat, e.band));
        SetCell(model, kTx, "defaultState", instance, multirat::TasPairText(e.defaultPair[0], e.defaultPair[1]));
        QStringList pairs;
        const int pairCount = Bounded(e.validPairCount, MMRF_TAS_STATE_MAX, "valid state pairs");
        for (int p = 0; p < pairCount; ++p)
            pairs << multirat::TasPairText(e.validPairs[p][0], e.validPairs[p][1]);
        SetCell(model, kTx, "validState", instance, pairs.join(QLatin1Char('\n')));
    }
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
