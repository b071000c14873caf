#include "sim/items/CSimLtePaItems.h"

#include <cstring>

#include <QByteArray>
#include <QStringList>

#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimLteCapability.h"
#include "sim/items/CSimLteItems.h"
#include "QuilCore.h"

namespace {

QString MipiRecordName(int type, int route)
{
    return QStringLiteral("mipi_t%1_r%2").arg(type).arg(route);
}

// Whether the LTE capability reports configuration type `type` as supported: type 0 with any
// valid PA bias word, types 1 and 2 by bits 2 and 3.
bool IsTypeSupported(const QUIL_LteCapability& capability, int type)
{
    if ((capability.paBias & 0x1u) == 0)
        return false;
    switch (type) {
    case 0:
        return true;
    case 1:
        return (capability.paBias & 0x4u) != 0;
    case 2:
        return (capability.paBias & 0x8u) != 0;
    default:
        return false;
    }
}

bool IsRouteOfType(const QUIL_LteMipiPaCapability& capability, int type, int route)
{
    const int groups = capability.groupCount < 25 ? capability.groupCount : 25;
    for (int g = 0; g < groups; ++g) {
        const QUIL_LteMipiPaBandGroup& group = capability.groups[g];
        for (int k = 0; k < group.count && k < 6; ++k) {
            if (group.entries[k].route == route && (group.entries[k].typeMask >> type & 1u) != 0)
                return true;
        }
    }
    return false;
}

// The checks both commands make on a request; QUIL_CORE_OK when the target takes it.
int CheckMipiPaRequest(SSimCallScope& s, const QUIL_LteMipiPaRequest* request, QString* detail, QString* problem)
{
    if (request == nullptr) {
        *detail += QStringLiteral(";request=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QStringList routes;
    for (int k = 0; k < request->count && k < QUIL_LTE_MIPI_PA_BATCH_ROUTES; ++k)
        routes << QString::number(request->routes[k]);
    *detail += QStringLiteral(";type=%1;count=%2;routes=%3")
                   .arg(request->configType)
                   .arg(request->count)
                   .arg(routes.join(QLatin1Char(',')));
    if (request->configType >= QUIL_LTE_MIPI_PA_TYPES || request->count > QUIL_LTE_MIPI_PA_BATCH_ROUTES) {
        *detail += QStringLiteral(";request=out of range");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QUIL_LteCapability capability;
    if (!CSimLteCapability::Build(s.profile, &capability, problem))
        return QUIL_CORE_ERROR;
    if (!IsTypeSupported(capability, request->configType)) {
        *detail += QStringLiteral(";type=unsupported");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    QUIL_LteMipiPaCapability mipi;
    if (!CSimLteCapability::BuildMipiPa(s.profile, &mipi, problem))
        return QUIL_CORE_ERROR;
    for (int k = 0; k < request->count; ++k) {
        if (!IsRouteOfType(mipi, request->configType, request->routes[k])) {
            *detail += QStringLiteral(";route=%1 unsupported").arg(request->routes[k]);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
    }
    return QUIL_CORE_OK;
}

}  // namespace

int CSimLtePaItems::GetMipiPaBias(SSimCallScope& s, const QUIL_LteMipiPaRequest* request,
                                  QUIL_LteMipiPaConfirm* confirm, QString* detail, QString* problem)
{
    if (confirm == nullptr) {
        *detail += QStringLiteral(";confirm=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    const int checked = CheckMipiPaRequest(s, request, detail, problem);
    if (checked != QUIL_CORE_OK)
        return checked;
    std::memset(confirm, 0, sizeof(*confirm));
    const int stride = QuilLteMipiPaStride(request->configType);
    const QString owner = CSimLteItems::Owner(s.profile.Name(), s.modemIndex);
    for (int k = 0; k < request->count; ++k) {
        const QString name = MipiRecordName(request->configType, request->routes[k]);
        QByteArray data;
        if (!s.target.State().ReadRecord(CSimLteItems::StatePath(s, name), &data) || data.size() != stride) {
            data = CSimLteItems::FreshBytes(owner, name, stride);
            s.target.State().KeepServed(CSimLteItems::StatePath(s, name), data);
        }
        std::memcpy(confirm->entries + k * stride, data.constData(), static_cast<std::size_t>(stride));
    }
    return QUIL_CORE_OK;
}

int CSimLtePaItems::SetMipiPaBias(SSimCallScope& s, const QUIL_LteMipiPaRequest* request, QString* detail,
                                  QString* problem)
{
    const int checked = CheckMipiPaRequest(s, request, detail, problem);
    if (checked != QUIL_CORE_OK)
        return checked;
    const int stride = QuilLteMipiPaStride(request->configType);
    for (int k = 0; k < request->count; ++k) {
        const QByteArray data(reinterpret_cast<const char*>(request->entries + k * stride), stride);
        QString error;
        if (!s.target.State().WriteRecord(
                CSimLteItems::StatePath(s, MipiRecordName(request->configType, request->routes[k])), data, &error)) {
            *detail += QStringLiteral(";state=") + error;
            return QUIL_CORE_ERROR;
        }
    }
    return QUIL_CORE_OK;
}
