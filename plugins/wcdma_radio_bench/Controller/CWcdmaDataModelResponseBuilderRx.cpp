// The receive pages' results of CWcdmaDataModelResponseBuilder: RSSI of every interface
// generation and the RX gain calculation.
#include <QJsonArray>

#include "Controller/CWcdmaDataModelResponseBuilder.h"
#include "Controller/WcdmaLogging.h"
#include "framework/model/JsonModelPath.h"

namespace {

QString WcdmaRxResponseDefault(const char* group, const char* member)
{
    return QStringLiteral("cmdIf.response.%1.memberProperty.%2.trait.defaultValue")
        .arg(QLatin1String(group), QLatin1String(member));
}

// 1/32 dB with two decimals, in the C locale.
QString WcdmaRxResponseDb(double thirtySeconds)
{
    return QString::asprintf("%.2f", thirtySeconds * 0.03125);
}

void WcdmaRxResponseWrite(QJsonObject& model, const char* group, const char* member, const QJsonValue& value)
{
    // A member the page does not have is left out; the others still go in.
    ModifyJsonValueByPath(model, WcdmaRxResponseDefault(group, member), value);
}

// The result count the record can hold.
int WcdmaRxResponseCount(int count, const char* writer)
{
    if (count <= CWcdmaDataModelResponseBuilder::kRssiResults)
        return count;
    qCWarning(lcWcdmaModels).noquote() << writer << "The target reports" << count << "RSSI results; its answer holds"
                                       << CWcdmaDataModelResponseBuilder::kRssiResults << "of them.";
    return CWcdmaDataModelResponseBuilder::kRssiResults;
}

template <typename Column>
void WcdmaRxResponseFrequencyList(QJsonObject& model, int count, const std::int16_t* uarfcns, Column rssi,
                                  const char* writer)
{
    QJsonArray frequencies;
    QJsonArray values;
    for (int i = 0; i < count; ++i) {
        qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder::freq" << uarfcns[i];
        qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder::rxm" << rssi(i);
        frequencies.append(QString::number(uarfcns[i]));
        values.append(WcdmaRxResponseDb(double(rssi(i))));
    }
    WcdmaRxResponseWrite(model, "group1", "dlFrequency", frequencies);
    WcdmaRxResponseWrite(model, "group1", "rssi", values);
    qCDebug(lcWcdmaModels).noquote() << writer << ToCompactModelText(model).c_str();
}

// The four gains the request carried, shown as the ones used.
void WcdmaRxResponseKeepGains(QJsonObject& model)
{
    for (const char* member : {"rfGainM", "rfGainD", "digGainM", "digGainD"}) {
        // A gain the request does not carry leaves the shown one alone.
        const QString path = QStringLiteral("cmdIf.response.group1.memberValue.") + QLatin1String(member);
        if (!IsJsonPathMissing(model, path))
            WcdmaRxResponseWrite(model, "group1", member, GetJsonValueByPathConst(model, path));
    }
}

}  // namespace

void CWcdmaDataModelResponseBuilder::UpdateRssiResult(QJsonObject& model, const URfTestResultRSSI& result) const
{
    const char* writer = "CWcdmaDataModelResponseBuilder::UpdateRssiResult";
    const int count = WcdmaRxResponseCount(result.count, writer);
    WcdmaRxResponseFrequencyList(model, count, result.dlUarfcn, [&result](int i) { return result.rssi[i]; }, writer);
}

void CWcdmaDataModelResponseBuilder::UpdateRssiElnaResult(QJsonObject& model, const URfTestResultELNARSSI& result) const
{
    const char* writer = "CWcdmaDataModelResponseBuilder::UpdateRssiElnaResult";
    const bool main = GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue.antenna")).toString() ==
                      QLatin1String("Main");
    const int count = WcdmaRxResponseCount(result.count, writer);
    WcdmaRxResponseFrequencyList(
        model, count, result.dlUarfcn,
        [&result, main](int i) { return main ? result.rssiMain[i] : result.rssiDiv[i]; }, writer);
}

void CWcdmaDataModelResponseBuilder::UpdateRssiResultV3(QJsonObject& model, const URfTestResultRssiV3& result) const
{
    WcdmaRxResponseWrite(model, "group1", "uarfcn", QString::number(result.uarfcn));
    WcdmaRxResponseWrite(model, "group1", "rssiM", WcdmaRxResponseDb(result.rssiMain));
    WcdmaRxResponseWrite(model, "group1", "rssiD", WcdmaRxResponseDb(result.rssiDiv));
    WcdmaRxResponseWrite(model, "group1", "usedGainM", WcdmaRxResponseDb(result.usedGainMain));
    WcdmaRxResponseWrite(model, "group1", "usedGainD", WcdmaRxResponseDb(result.usedGainDiv));
    WcdmaRxResponseWrite(model, "group1", "lnaModeM", QString::asprintf("G%d", int(result.lnaModeMain)));
    WcdmaRxResponseWrite(model, "group1", "lnaModeD", QString::asprintf("G%d", int(result.lnaModeDiv)));
    WcdmaRxResponseWrite(model, "group1", "eLnaStatusM",
                         result.eLnaStateMain == 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
    WcdmaRxResponseWrite(model, "group1", "eLnaStatusD",
                         result.eLnaStateDiv == 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
    WcdmaRxResponseKeepGains(model);
}

void CWcdmaDataModelResponseBuilder::UpdateRssiResultV7(QJsonObject& model, const URfTestResultRssiV7& result) const
{
    WcdmaRxResponseWrite(model, "group1", "uarfcn", QString::number(result.uarfcn));
    WcdmaRxResponseWrite(model, "group1", "rssiM", WcdmaRxResponseDb(result.rssiMain));
    WcdmaRxResponseWrite(model, "group1", "rssiD", WcdmaRxResponseDb(result.rssiDiv));
    WcdmaRxResponseWrite(model, "group1", "usedGainM", WcdmaRxResponseDb(result.usedGainMain));
    WcdmaRxResponseWrite(model, "group1", "usedGainD", WcdmaRxResponseDb(result.usedGainDiv));
    WcdmaRxResponseWrite(model, "group1", "lnaModeM", QString::asprintf("G%d", int(result.lnaModeMain)));
    WcdmaRxResponseWrite(model, "group1", "lnaModeD", QString::asprintf("G%d", int(result.lnaModeDiv)));
    WcdmaRxResponseKeepGains(model);
}

void CWcdmaDataModelResponseBuilder::UpdateRxGainCalculationResult(QJsonObject& model,
                                                                   const URfTestResultRxGainCalc& result) const
{
    const QString rfM = WcdmaRxResponseDb(result.rfGainMain);
    const QString rfD = WcdmaRxResponseDb(result.rfGainDiv);
    const QString digM = WcdmaRxResponseDb(result.digGainMain);
    const QString digD = WcdmaRxResponseDb(result.digGainDiv);
    for (const char* group : {"group1", "group2"}) {
        WcdmaRxResponseWrite(model, group, "rfGainM", rfM);
        WcdmaRxResponseWrite(model, group, "rfGainD", rfD);
        WcdmaRxResponseWrite(model, group, "digGainM", digM);
        WcdmaRxResponseWrite(model, group, "digGainD", digD);
    }
    WcdmaRxResponseWrite(model, "group2", "downlinkPower", WcdmaRxResponseDb(result.dlPower));
    WcdmaRxResponseWrite(model, "group2", "calcStatus", QStringLiteral("Success"));
}
