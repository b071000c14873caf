#include "Controller/LteRsrpRsrqValues.h"

#include "framework/model/JsonModelPath.h"
#include "framework/model/RequestValueCheck.h"

namespace lte_rsrp_rsrq {

int UlFrequency(const QJsonObject& model, int group, const QString& band, int dlFreq, const char* member)
{
    const QJsonValue spacing = GetJsonValueByPathConst(
        model, QStringLiteral("cmdIf.request.group%1.memberProperty.%2.trait.valuePair.%3")
                   .arg(group)
                   .arg(QLatin1String(member), band));
    // Only a whole number counts; a text or a fraction is no spacing.
    const int value = spacing.toInt(0);
    return dlFreq - 100 * value;
}

QString CompleteComputedValues(const QString& pageClass, const QJsonObject& given, const QJsonObject& fresh, QJsonObject* request)
{
    if (pageClass != QLatin1String("CLteRsrpRsrqRxForceDockWidgetV7"))
        return QString();
    const QString iface = QStringLiteral("cmdIf");
    const QString values = QStringLiteral("cmdIf.request.group1.memberValue.");
    // The page sets its UL label when the DL frequency's box changes; one it left as it bound it
    // shows the label's own.
    if (!request_check::SetAnew(*request, fresh, iface, QStringLiteral("request.group1.memberProperty.freq")))
        return QString();
    const QString band = GetJsonValueByPathConst(*request, values + QStringLiteral("band")).toString();
    const int dlFreq = GetJsonValueByPathConst(*request, values + QStringLiteral("freq")).toString().toInt();
    const QString computed = QString::number(UlFrequency(*request, 1, band, dlFreq, "ulFrequency"));
    // `given` holds the person's values only (a UL frequency as a fresh page shows it is the
    // label's own and is not among them).
    const QJsonValue written = GetJsonValueByPathConst(given, values + QStringLiteral("ulFrequency"));
    if (written.isString() && written.toString() != computed)
        return QStringLiteral("the value \"%1\" of %2ulFrequency is not the one the page computes from its DL frequency (\"%3\")")
            .arg(written.toString(), values, computed);
    ModifyJsonValueByPath(*request, values + QStringLiteral("ulFrequency"), computed);
    return QString();
}

}  // namespace lte_rsrp_rsrq
