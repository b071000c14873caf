#include "items/lte/CLteMipiPa.h"
#include "items/ItemsLogging.h"

#include <cstring>
#include <iterator>
#include <memory>

#include <QDebug>

#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/MultiRatItemTexts.h"

namespace {

// The request header: type, count and the 27 route numbers, before the entry area.
constexpr std::size_t kMipiPaRequestHeaderSize = offsetof(QUIL_LteMipiPaRequest, entries);

void ZeroMipiPaHeader(QUIL_LteMipiPaRequest& request)
{
    std::memset(&request, 0, kMipiPaRequestHeaderSize);
}

}  // namespace

CLteMipiPa::CLteMipiPa() = default;

CLteMipiPa::~CLteMipiPa() = default;

int CLteMipiPa::ReadFromFile(TIniFile*)
{
    return EQuilAppStatusCode_Success;
}

int CLteMipiPa::WriteToFile(TIniFile*)
{
    return EQuilAppStatusCode_Success;
}

void CLteMipiPa::SetPaBiasData(const quint8& configType, const quint16& route, const SPaBiasRouteData& data)
{
    qCDebug(lcItemsMultiRat).noquote() << multirat_texts::kMipiSetPaBias << configType << "route" << route;
    if (configType >= kConfigTypes)
        return;
    m_paBiasByRoute[configType][route] = data;
}

const QMap<quint16, SPaBiasRouteData>& CLteMipiPa::GetPaBiasData(int configType) const
{
    static const QMap<quint16, SPaBiasRouteData> kNone;
    return configType >= 0 && configType < kConfigTypes ? m_paBiasByRoute[configType] : kNone;
}

int CLteMipiPa::UploadFromFlash()
{
    m_message.clear();
    // About 49 KB each: kept off the worker thread's stack.
    auto request = std::make_unique<QUIL_LteMipiPaRequest>();
    auto confirm = std::make_unique<QUIL_LteMipiPaConfirm>();
    std::memset(request.get(), 0, sizeof(*request));
    std::memset(confirm.get(), 0, sizeof(*confirm));

    // Reads the routes gathered in the request and stores what the target answers for them.
    const auto readBatch = [&](std::uint16_t type) {
        const int result = QuilCore_LTE_GetMipiPaBias(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs,
                                                      request.get(), confirm.get());
        if (result != 0)
            return FailCommand(result);
        const int stride = QuilLteMipiPaStride(type);
        for (int k = 0; k < request->count; ++k) {
            SPaBiasRouteData record{};
            std::memcpy(record.bytes, confirm->entries + k * stride, static_cast<std::size_t>(stride));
            SetPaBiasData(static_cast<quint8>(type), request->routes[k], record);
        }
        ZeroMipiPaHeader(*request);
        std::memset(confirm.get(), 0, sizeof(*confirm));
        return static_cast<int>(EQuilAppStatusCode_Success);
    };

    for (std::uint16_t type = 0; type < kConfigTypes; ++type) {
        if (!m_lteCapObj.IsPaBiasSupported(type))
            continue;
        ZeroMipiPaHeader(*request);
        LteMipiPaMap bands;
        if (!m_lteCapObj.GetMipiPaCapability(type, &bands))
            continue;
        int bandCounter = 0;
        for (auto band = bands.cbegin(); band != bands.cend(); ++band, ++bandCounter) {
            const QVector<SLteMipiPaEntry>& routes = band.value();
            for (int i = 0; i < routes.size(); ++i) {
                const std::uint16_t route = routes[i].route;
                qCDebug(lcItemsMultiRat).noquote() << multirat_texts::kMipiUploadBegin << type << "Route" << route;
                request->configType = type;
                request->routes[request->count] = route;
                ++request->count;
                qCDebug(lcItemsMultiRat).noquote() << multirat_texts::kMipiUploadBandCounter << bandCounter << bands.size()
                                   << "route_idx" << i << routes.size();
                const bool lastRoute = bandCounter + 1 == bands.size() && i + 1 == routes.size();
                if (request->count >= kBatchRoutes || lastRoute) {
                    if (const int code = readBatch(type))
                        return code;
                }
            }
        }
        // A capability whose last band lists no route would leave its batch unsent.
        if (request->count > 0) {
            if (const int code = readBatch(type))
                return code;
        }
    }
    m_message = CQuilDeviceCall::ResultMessage(0);
    return EQuilAppStatusCode_Success;
}

int CLteMipiPa::DownloadToFlash()
{
    m_message.clear();
    auto request = std::make_unique<QUIL_LteMipiPaRequest>();
    std::memset(request.get(), 0, sizeof(*request));

    for (std::uint16_t type = 0; type < kConfigTypes; ++type) {
        const QMap<quint16, SPaBiasRouteData>& routes = m_paBiasByRoute[type];
        const int stride = QuilLteMipiPaStride(type);
        for (auto it = routes.cbegin(); it != routes.cend(); ++it) {
            qCDebug(lcItemsMultiRat).noquote() << multirat_texts::kMipiDownloadBegin << it.key();
            request->configType = type;
            request->routes[request->count] = it.key();
            std::memcpy(request->entries + request->count * stride, it.value().bytes, static_cast<std::size_t>(stride));
            ++request->count;
            if (request->count >= kBatchRoutes || std::next(it) == routes.cend()) {
                const int result =
                    QuilCore_LTE_SetMipiPaBias(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get());
                if (result != 0)
                    return FailCommand(result);
                std::memset(request.get(), 0, sizeof(*request));
            }
        }
    }
    m_message = CQuilDeviceCall::ResultMessage(0);
    return EQuilAppStatusCode_Success;
}
