// The general core's AFC relays of the RF plug-ins (declared in cores/CGeneralCore.h): the AFC
// pages of targets with the multi-RAT AFC item read and write it here. They need the page-model
// paths of the framework, so the RF plug-ins carry them with the framework.
#include "cores/CGeneralCore.h"

#include <cmath>

#include <QJsonDocument>

#include "framework/binding/JsonModelPath.h"
#include "items/common/CalItemHelpers.h"

namespace {

const char* const AfcRelaykMembers[] = {"initAfcdac", "slope", "capId"};
const char* const AfcRelaykFailures[] = {"Update Init AFC DAC failed", "Update slope failed", "Update cap ID failed"};

QString AfcRelayDefaultPath(const char* member)
{
    return QStringLiteral("cmdIf.response.group1.memberProperty.%1.trait.defaultValue").arg(QLatin1String(member));
}

// The slope shown: 4096 / word in double precision, narrowed to float, six significant digits.
QString AfcRelaySlopeText(std::int32_t slopeWord)
{
    const float slope = float(4096.0 / double(slopeWord == 0 ? 1 : slopeWord));
    return QString::number(double(slope), 'g', 6);
}

// The three values in order; skipping members the model lacks (GSM) or failing on the first.
std::string AfcRelayWrite(QJsonObject model, std::uint16_t initAfcDac, std::int32_t slopeWord, std::int32_t capId,
                  bool skipMissing)
{
    const QString values[] = {QString::number(initAfcDac), AfcRelaySlopeText(slopeWord), QString::number(capId)};
    for (int i = 0; i < 3; ++i) {
        const QString path = AfcRelayDefaultPath(AfcRelaykMembers[i]);
        if (skipMissing && IsJsonPathMissing(model, path))
            continue;
        if (!ModifyJsonValueByPath(model, path, QJsonValue(values[i])))
            return GetEmptyDataModelWithError(QLatin1String(AfcRelaykFailures[i]));
    }
    return ToCompactModelText(model);
}

QJsonObject AfcRelayParse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

}  // namespace

std::string CGeneralCore::GetMmrfAfcDataModelGsm(QJsonObject model, std::uint16_t initAfcDac, std::int32_t slopeWord,
                                                 std::int32_t capId)
{
    return AfcRelayWrite(std::move(model), initAfcDac, slopeWord, capId, true);
}

std::string CGeneralCore::GetMmrfAfcDataModelWcdma(QJsonObject model, std::uint16_t initAfcDac,
                                                   std::int32_t slopeWord, std::int32_t capId)
{
    return AfcRelayWrite(std::move(model), initAfcDac, slopeWord, capId, false);
}

std::string CGeneralCore::GetMmrfAfcDataModelLte(QJsonObject model, std::uint16_t initAfcDac, std::int32_t slopeWord,
                                                 std::int32_t capId)
{
    return AfcRelayWrite(std::move(model), initAfcDac, slopeWord, capId, false);
}

std::string CGeneralCore::GetAfcCalibrationData(const std::string& pageModel, int ratIndex)
{
    QJsonObject model = AfcRelayParse(pageModel);
    const std::uint16_t init = m_mmrfAfc.GetInitialValue();
    const std::int32_t slope = m_mmrfAfc.GetSlopeInv();
    const std::int32_t capId = m_mmrfAfc.GetCapId();
    switch (ratIndex) {
    case 0:
        return GetMmrfAfcDataModelGsm(model, init, slope, capId);
    case 1:
    case 3:
        return GetMmrfAfcDataModelWcdma(model, init, slope, capId);
    case 4:
    case 5:
        return GetMmrfAfcDataModelLte(model, init, slope, capId);
    default:
        return GetEmptyDataModelWithError(QStringLiteral("It does not support this rat.(%1 )").arg(ratIndex));
    }
}

void CGeneralCore::SetAfcCalibrationData(const std::string& pageModel, int ratIndex)
{
    // One record serves every RAT; the index only chooses the page's writer on the way back.
    QJsonObject model = AfcRelayParse(pageModel);
    if (ratIndex == 0) {
        // The GSM pages hold a part of the record each (the AFC page no cap ID, the crystal AFC
        // page only the cap ID): a member the page lacks keeps the item's value, and so does a
        // slope of 0 or one that is no number, which has no inverse.
        const QString values = QStringLiteral("cmdIf.response.group1.memberValue.");
        std::uint16_t init = m_mmrfAfc.GetInitialValue();
        std::int32_t slopeInv = m_mmrfAfc.GetSlopeInv();
        std::int32_t capId = m_mmrfAfc.GetCapId();
        if (!IsJsonPathMissing(model, values + QStringLiteral("initAfcdac")))
            init = static_cast<std::uint16_t>(GetJsonIntByPath(model, values + QStringLiteral("initAfcdac")));
        if (!IsJsonPathMissing(model, values + QStringLiteral("slope"))) {
            bool ok = false;
            const double slope = GetJsonValueByPath(model, values + QStringLiteral("slope")).toString().toDouble(&ok);
            if (ok && std::isfinite(slope) && slope != 0.0)
                slopeInv = FloatToInvQ12(float(slope));
        }
        if (!IsJsonPathMissing(model, values + QStringLiteral("capId")))
            capId = GetJsonIntByPath(model, values + QStringLiteral("capId"));
        m_mmrfAfc.SetAfcData(init, slopeInv, capId);
        return;
    }
    const auto init = static_cast<std::uint16_t>(
        GetJsonIntByPath(model, QStringLiteral("cmdIf.response.group1.memberValue.initAfcdac")));
    const float slope = float(GetJsonDoubleByPath(model, QStringLiteral("cmdIf.response.group1.memberValue.slope")));
    const int capId = GetJsonIntByPath(model, QStringLiteral("cmdIf.response.group1.memberValue.capId"));
    m_mmrfAfc.SetAfcData(init, FloatToInvQ12(slope), capId);
}

QString CGeneralCore::GetCalItemName(int index)
{
    static const char* const kNames[] = {"IMEI", "Barcode", "GPS Co-Clock", "MultiRat Tadc", "MMRF AFC",
                                         "MMRF Self Cal"};
    if (index < 0 || index >= int(sizeof kNames / sizeof kNames[0]))
        return QString();
    return QLatin1String(kNames[index]);
}
