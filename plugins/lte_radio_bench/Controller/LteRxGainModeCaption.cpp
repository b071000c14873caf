#include "Controller/LteRxGainModeCaption.h"

#include <vector>

#include "capability/CLteCapability.h"
#include "framework/model/JsonModelPath.h"

namespace lte_rx_pathloss {

namespace {

QString Stage(const char* prefix, int number)
{
    return QLatin1String(prefix) + QString::number(std::uint8_t(number));
}

}  // namespace

QString GetRxGainModeCaption(std::uint8_t gainTableVariant, std::uint8_t gainTableType, bool isLpm,
                             std::uint8_t lnaModeIndex, bool rfChip9)
{
    const int n = lnaModeIndex;
    const int v = gainTableVariant;
    const bool lpm = isLpm;
    switch (gainTableType) {
    case 0:
        return n <= 5 ? Stage("BG", n) : QString();
    case 1:
        if (n <= 4)
            return Stage("BG", n + 1);
        if (v == 1 && n == 6)
            return Stage("G", rfChip9 || lpm ? 4 : 3);
        if (v == 1)
            return Stage("G", lpm ? 3 : 2);
        if (v == 0)
            return Stage("G", rfChip9 || lpm ? n - 3 : n - 4);
        return Stage("G", 0);
    case 2:
        if (n <= 4)
            return Stage("BG", n + 1);
        if (v == 1)
            return Stage("G", n == 5 ? 3 : lpm ? 4 : 5);
        if (v == 0)
            return Stage("G", n == 5 ? 2 : lpm ? 3 : 4);
        return Stage("G", 0);
    case 3:
        if (n <= 3)
            return Stage("G", n);
        if (n == 4)
            return rfChip9 || lpm ? Stage("G", 4) : QString();
        return QString();
    case 4:
        if (n <= 4)
            return Stage("G", n);
        if (n == 5)
            return lpm ? QString() : Stage("G", 5);
        return QString();
    case 5:
        if (n <= 4)
            return Stage("BG", n + 1);
        if (v == 1 && n == 6)
            return Stage("G", rfChip9 ? 5 : 4);
        if (v == 1)
            return Stage("G", rfChip9 && lpm ? 4 : 3);
        if (v == 0)
            return Stage("G", rfChip9 ? n - 2 : n - 3);
        return Stage("G", 0);
    default:
        return QString();
    }
}

void GetRxRouteGainTable(std::uint16_t route, std::uint8_t* type, std::uint8_t* variant)
{
    *type = 0;
    *variant = 0;
    // The per-route values are recorded by a read of the route list; read it when this route
    // has none yet.
    if (!CLteCapability::GetPathAttributeV5(CLteCapability::RxGainTableType, route, type)) {
        std::vector<SLteCaRouteInfoV5> routes(static_cast<std::size_t>(kLteCaRouteV5Capacity));
        int count = 0;
        CLteCapability().GetCaBandCombinationsV5(&count, routes.data());
        if (!CLteCapability::GetPathAttributeV5(CLteCapability::RxGainTableType, route, type))
            return;
    }
    CLteCapability::GetPathAttributeV5(CLteCapability::RxGainTableVariant, route, variant);
}

void WriteRxGainModeCaptions(QJsonObject& model, bool type2, std::uint16_t route, bool isLpm)
{
    std::uint8_t type = 0;
    std::uint8_t variant = 0;
    GetRxRouteGainTable(route, &type, &variant);
    const bool rfChip9 = CLteCapability().GetRfId() == 9;
    const QString main = type2 ? QStringLiteral("calDataIf.data.group6.memberProperty.gain%1.caption")
                               : QStringLiteral("calDataIf.data.group2.memberProperty.lna%1.caption");
    const QString div = type2 ? QStringLiteral("calDataIf.data.group7.memberProperty.gain%1.caption")
                              : QStringLiteral("calDataIf.data.group3.memberProperty.lna%1.caption");
    for (int n = 0; n < 7; ++n) {
        const QString caption = GetRxGainModeCaption(variant, type, isLpm, std::uint8_t(n), rfChip9);
        // Both paths share the route's gain table.
        for (const QString& path : {main.arg(n), div.arg(n)})
            if (GetJsonValueByPathConst(model, path).isString())
                ModifyJsonValueByPath(model, path, caption);
    }
}

}  // namespace lte_rx_pathloss
