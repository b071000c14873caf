#include "sim/items/CSimLtePaItems.h"

#include <cstring>

#include <QByteArray>
#include <QStringList>

#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimLteCapability.h"
#include "sim/items/CSimLteItems.h"
#include "sim/items/CSimLteRoutes.h"
#include "QuilCore.h"

namespace {

QString MipiRecordName(int type, int route)
{
    return QStringLiteral("mipi_t%1_r%2").arg(type).arg(route);
}

QString StatePath(const SSimCallScope& s, const QString& name)
{
    return QStringLiteral("lte/md%1/").arg(s.modemIndex) + name;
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
int CheckRequest(SSimCallScope& s, const QUIL_LteMipiPaRequest* request, QString* detail, QString* problem)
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
    const int checked = CheckRequest(s, request, detail, problem);
    if (checked != QUIL_CORE_OK)
        return checked;
    std::memset(confirm, 0, sizeof(*confirm));
    const int stride = QuilLteMipiPaStride(request->configType);
    const QString owner = CSimLteItems::Owner(s.profile.Name(), s.modemIndex);
    for (int k = 0; k < request->count; ++k) {
        const QString name = MipiRecordName(request->configType, request->routes[k]);
        QByteArray data;
        if (!s.target.State().ReadRecord(StatePath(s, name), &data) || data.size() != stride)
            data = CSimLteItems::FreshBytes(owner, name, stride);
        std::memcpy(confirm->entries + k * stride, data.constData(), static_cast<std::size_t>(stride));
    }
    return QUIL_CORE_OK;
}

int CSimLtePaItems::SetMipiPaBias(SSimCallScope& s, const QUIL_LteMipiPaRequest* request, QString* detail,
                                  QString* problem)
{
    const int checked = CheckRequest(s, request, detail, problem);
    if (checked != QUIL_CORE_OK)
        return checked;
    const int stride = QuilLteMipiPaStride(request->configType);
    for (int k = 0; k < request->count; ++k) {
        const QByteArray data(reinterpret_cast<const char*>(request->entries + k * stride), stride);
        QString error;
        if (!s.target.State().WriteRecord(StatePath(s, MipiRecordName(request->configType, request->routes[k])), data,
                                          &error)) {
            *detail += QStringLiteral(";state=") + error;
            return QUIL_CORE_ERROR;
        }
    }
    return QUIL_CORE_OK;
}

namespace {

QString DpdRecordName(int route, int variant)
{
    return QStringLiteral("dpd_v2_r%1_v%2").arg(route).arg(variant);
}

// A fresh record: the pattern of its identity, stamped with what it addresses, with levels and
// modes a calibration file can carry.
QUIL_LteDpdRecordV2 FreshDpdV2(const SSimCallScope& s, int band, int route, int variant)
{
    QUIL_LteDpdRecordV2 record;
    const QByteArray bytes = CSimLteItems::FreshBytes(CSimLteItems::Owner(s.profile.Name(), s.modemIndex),
                                                      DpdRecordName(route, variant), sizeof(record));
    std::memcpy(&record, bytes.constData(), sizeof(record));
    record.head.band = static_cast<std::uint16_t>(band);
    record.head.route = static_cast<std::uint16_t>(route);
    record.head.variant = static_cast<std::uint16_t>(variant);
    for (int i = 0; i < QUIL_LTE_DPD_PA_SECTIONS; ++i) {
        record.head.dcdcLevel[i] = static_cast<std::uint8_t>(1 + record.head.dcdcLevel[i] % 52);
        record.head.paMode[i] = static_cast<std::uint8_t>(record.head.paMode[i] % 3);
    }
    return record;
}

// The checks of both DPD V2 commands; the TX route of the pair through *tx.
int CheckDpdTarget(SSimCallScope& s, QVector<CSimLteRoutes::STxRoute>* tx, QString* detail, QString* problem)
{
    CSimLteRoutes::SFlags flags;
    if (!CSimLteRoutes::Flags(s.profile, &flags, problem))
        return QUIL_CORE_ERROR;
    if (flags.dpdVersion != 1) {
        *detail += QStringLiteral(";dpdversion=%1").arg(flags.dpdVersion);
        return QUIL_CORE_NOT_SUPPORTED;
    }
    QVector<CSimLteRoutes::SRxRoute> rx;
    if (!CSimLteRoutes::BandInfoRoutes(s.profile, 2, &rx, tx, problem))
        return QUIL_CORE_ERROR;
    return QUIL_CORE_OK;
}

const CSimLteRoutes::STxRoute* DpdRoute(const QVector<CSimLteRoutes::STxRoute>& tx, int route, int variant)
{
    const CSimLteRoutes::STxRoute* found = CSimLteRoutes::FindTx(tx, route);
    return found != nullptr && variant >= 0 && variant <= 1 && (found->kindMask >> variant & 1) != 0 ? found : nullptr;
}

}  // namespace

int CSimLtePaItems::GetDpdV2(SSimCallScope& s, const QUIL_LteDpdReadRequestV2* request,
                             QUIL_LteDpdReadResponseV2* response, QString* detail, QString* problem)
{
    if (request == nullptr || response == nullptr) {
        *detail += QStringLiteral(";record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QStringList pairs;
    for (int k = 0; k < request->count && k < QUIL_LTE_DPD_V2_BATCH; ++k)
        pairs << QStringLiteral("%1/%2").arg(request->pairs[k].route).arg(request->pairs[k].variant);
    *detail += QStringLiteral(";rat=%1;count=%2;pairs=%3").arg(request->ratCode).arg(request->count).arg(pairs.join(QLatin1Char(',')));
    if (request->ratCode != QUIL_LTE_DPD_RAT_CODE || request->count > QUIL_LTE_DPD_V2_BATCH) {
        *detail += QStringLiteral(";request=out of range");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QVector<CSimLteRoutes::STxRoute> tx;
    if (const int checked = CheckDpdTarget(s, &tx, detail, problem))
        return checked;
    std::memset(response, 0, sizeof(*response));
    for (int k = 0; k < request->count; ++k) {
        const int route = request->pairs[k].route;
        const int variant = request->pairs[k].variant;
        const CSimLteRoutes::STxRoute* entry = DpdRoute(tx, route, variant);
        if (entry == nullptr) {
            *detail += QStringLiteral(";pair=%1/%2 unsupported").arg(route).arg(variant);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        QByteArray data;
        if (s.target.State().ReadRecord(StatePath(s, DpdRecordName(route, variant)), &data) &&
            data.size() == static_cast<int>(sizeof(QUIL_LteDpdRecordV2)))
            std::memcpy(&response->records[k], data.constData(), sizeof(QUIL_LteDpdRecordV2));
        else
            response->records[k] = FreshDpdV2(s, entry->band, route, variant);
    }
    response->status = 1;
    return QUIL_CORE_OK;
}

int CSimLtePaItems::SetDpdV2(SSimCallScope& s, const QUIL_LteDpdWriteRequestV2* request,
                             QUIL_LteDpdWriteStatusV2* status, QString* detail, QString* problem)
{
    if (request == nullptr || status == nullptr) {
        *detail += QStringLiteral(";record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QStringList pairs;
    for (int k = 0; k < request->count && k < QUIL_LTE_DPD_V2_BATCH; ++k)
        pairs << QStringLiteral("%1/%2").arg(request->records[k].head.route).arg(request->records[k].head.variant);
    *detail += QStringLiteral(";rat=%1;count=%2;pairs=%3").arg(request->ratCode).arg(request->count).arg(pairs.join(QLatin1Char(',')));
    if (request->ratCode != QUIL_LTE_DPD_RAT_CODE || request->count > QUIL_LTE_DPD_V2_BATCH) {
        *detail += QStringLiteral(";request=out of range");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QVector<CSimLteRoutes::STxRoute> tx;
    if (const int checked = CheckDpdTarget(s, &tx, detail, problem))
        return checked;
    // Every record is checked before one is stored.
    for (int k = 0; k < request->count; ++k) {
        const QUIL_LteDpdRecordHead& head = request->records[k].head;
        if (DpdRoute(tx, head.route, head.variant) == nullptr) {
            *detail += QStringLiteral(";pair=%1/%2 unsupported").arg(head.route).arg(head.variant);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
    }
    std::memset(status, 0, sizeof(*status));
    for (int k = 0; k < request->count; ++k) {
        const QUIL_LteDpdRecordV2& record = request->records[k];
        const QByteArray data(reinterpret_cast<const char*>(&record), sizeof(record));
        QString error;
        if (!s.target.State().WriteRecord(StatePath(s, DpdRecordName(record.head.route, record.head.variant)), data,
                                          &error)) {
            *detail += QStringLiteral(";state=") + error;
            return QUIL_CORE_ERROR;
        }
        status->perRecord[k] = 1;
    }
    status->overall = 1;
    return QUIL_CORE_OK;
}
