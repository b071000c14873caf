#include "framework/afc/CGeneralCoreAfcRelay.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <QJsonDocument>

#include "cores/CGeneralCore.h"
#include "framework/model/InverseSlope.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"
#include "items/common/CalItemHelpers.h"
#include "items/general/CMmrfAfc.h"

// Named rather than anonymous: the library compiles in batches, where file-local names of
// different files meet.
namespace afc_relay {

const char* const kMembers[] = {"initAfcdac", "slope", "capId"};
const char* const kFailures[] = {"Update Init AFC DAC failed", "Update slope failed", "Update cap ID failed"};

QString DefaultPath(const char* member)
{
    return QStringLiteral("cmdIf.response.group1.memberProperty.%1.trait.defaultValue").arg(QLatin1String(member));
}

// The three values in order; skipping members the model lacks (GSM) or failing on the first.
std::string Write(QJsonObject model, std::uint16_t initAfcDac, std::int32_t slopeWord, std::int32_t capId,
                  bool skipMissing)
{
    const QString values[] = {QString::number(initAfcDac), CGeneralCoreAfcRelay::SlopeText(slopeWord),
                              QString::number(capId)};
    for (int i = 0; i < 3; ++i) {
        const QString path = DefaultPath(kMembers[i]);
        if (skipMissing && IsJsonPathMissing(model, path))
            continue;
        if (!ModifyJsonValueByPath(model, path, QJsonValue(values[i])))
            return GetEmptyDataModelWithError(QLatin1String(kFailures[i]));
    }
    return ToCompactModelText(model);
}

QJsonObject Parse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// The word a typed slope is kept as: its rounded inverse, moved to the nearest word whose slope
// lies within the box's limits and never to 0.
std::int32_t KeptWord(double slope, double minimum, double maximum)
{
    return std::int32_t(inverse_slope::WordWithinLimits(FloatToInvQ12(float(slope)), slope, minimum, maximum,
                                                        std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max()));
}

// The same with the limits the page gives its slope box (none: any slope).
std::int32_t KeptWord(const QJsonObject& model, double slope)
{
    double minimum = -HUGE_VAL;
    double maximum = HUGE_VAL;
    inverse_slope::MemberLimits(model, QStringLiteral("cmdIf.response.group1.memberProperty.slope"), &minimum, &maximum);
    return KeptWord(slope, minimum, maximum);
}

// The slope word a page's slope text stands for: the held word while the text is the one it
// shows (IsHeldSlopeText). Any other text is a slope of its own: the GSM pages keep the held word
// for a slope of 0 or one that is no number, which has no inverse; the others take the text's
// inverse as it stands.
std::int32_t SlopeWordOf(QJsonObject& model, const QString& path, std::int32_t held, bool isGsm)
{
    const QString text = GetJsonValueByPathConst(model, path).toString();
    if (CGeneralCoreAfcRelay::IsHeldSlopeText(text, held))
        return held;
    if (!isGsm) {
        const double slope = GetJsonDoubleByPath(model, path);
        return slope == 0.0 || std::isnan(slope) ? FloatToInvQ12(float(slope)) : KeptWord(model, slope);
    }
    bool ok = false;
    const double slope = text.toDouble(&ok);
    return ok && std::isfinite(slope) && slope != 0.0 ? KeptWord(model, slope) : held;
}

}  // namespace afc_relay

CGeneralCoreAfcRelay::CGeneralCoreAfcRelay() : m_item(CGeneralCore::GetInstance()->GetMmrfAfcItem()) {}

QString CGeneralCoreAfcRelay::SlopeText(std::int32_t slopeWord)
{
    const float slope = float(4096.0 / double(slopeWord == 0 ? 1 : slopeWord));
    return value_kinds::HeldSingleText(slope, 0);
}

bool CGeneralCoreAfcRelay::IsHeldSlopeText(const QString& text, std::int32_t held)
{
    return text == SlopeText(held);
}

double CGeneralCoreAfcRelay::KeptSlope(double slope, double minimum, double maximum)
{
    if (slope == 0.0 || std::isnan(slope))
        return SlopeText(FloatToInvQ12(float(slope))).toDouble();
    return SlopeText(afc_relay::KeptWord(slope, minimum, maximum)).toDouble();
}

std::string CGeneralCoreAfcRelay::GetMmrfAfcDataModelGsm(QJsonObject model, std::uint16_t initAfcDac,
                                                         std::int32_t slopeWord, std::int32_t capId)
{
    return afc_relay::Write(std::move(model), initAfcDac, slopeWord, capId, true);
}

std::string CGeneralCoreAfcRelay::GetMmrfAfcDataModelWcdma(QJsonObject model, std::uint16_t initAfcDac,
                                                           std::int32_t slopeWord, std::int32_t capId)
{
    return afc_relay::Write(std::move(model), initAfcDac, slopeWord, capId, false);
}

std::string CGeneralCoreAfcRelay::GetMmrfAfcDataModelLte(QJsonObject model, std::uint16_t initAfcDac,
                                                         std::int32_t slopeWord, std::int32_t capId)
{
    return afc_relay::Write(std::move(model), initAfcDac, slopeWord, capId, false);
}

std::string CGeneralCoreAfcRelay::GetAfcCalibrationData(const std::string& pageModel, int ratIndex) const
{
    QJsonObject model = afc_relay::Parse(pageModel);
    const std::uint16_t init = m_item.GetInitialValue();
    const std::int32_t slope = m_item.GetSlopeInv();
    const std::int32_t capId = m_item.GetCapId();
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

void CGeneralCoreAfcRelay::SetAfcCalibrationData(const std::string& pageModel, int ratIndex)
{
    // One record serves every RAT; the index only chooses the page's writer on the way back.
    QJsonObject model = afc_relay::Parse(pageModel);
    if (ratIndex == 0) {
        // The GSM pages hold a part of the record each (the AFC page no cap ID, the crystal AFC
        // page only the cap ID): a member the page lacks keeps the item's value, and so does a
        // slope of 0 or one that is no number, which has no inverse.
        const QString values = QStringLiteral("cmdIf.response.group1.memberValue.");
        std::uint16_t init = m_item.GetInitialValue();
        std::int32_t slopeInv = m_item.GetSlopeInv();
        std::int32_t capId = m_item.GetCapId();
        if (!IsJsonPathMissing(model, values + QStringLiteral("initAfcdac")))
            init = static_cast<std::uint16_t>(GetJsonIntByPath(model, values + QStringLiteral("initAfcdac")));
        if (!IsJsonPathMissing(model, values + QStringLiteral("slope")))
            slopeInv = afc_relay::SlopeWordOf(model, values + QStringLiteral("slope"), slopeInv, true);
        if (!IsJsonPathMissing(model, values + QStringLiteral("capId")))
            capId = GetJsonIntByPath(model, values + QStringLiteral("capId"));
        m_item.SetAfcData(init, slopeInv, capId);
        return;
    }
    const auto init = static_cast<std::uint16_t>(
        GetJsonIntByPath(model, QStringLiteral("cmdIf.response.group1.memberValue.initAfcdac")));
    const std::int32_t slopeInv = afc_relay::SlopeWordOf(
        model, QStringLiteral("cmdIf.response.group1.memberValue.slope"), m_item.GetSlopeInv(), false);
    const int capId = GetJsonIntByPath(model, QStringLiteral("cmdIf.response.group1.memberValue.capId"));
    m_item.SetAfcData(init, slopeInv, capId);
}
