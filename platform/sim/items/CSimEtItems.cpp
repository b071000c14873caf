#include "sim/items/CSimEtItems.h"

#include <cstring>
#include <type_traits>

#include <QByteArray>
#include <QStringList>

#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimLteBandInfo.h"
#include "sim/items/CSimLteItems.h"
#include "sim/items/CSimLteRoutes.h"
#include "sim/items/CSimMultiRatLteBands.h"
#include "QuilCore.h"
#include "QuilCoreCapability.h"

namespace {

// How the replies misreport, from [EtItems].
struct SEtQuirks {
    int readStatus = QUIL_ET_STATUS_OK;
    int writeStatus = QUIL_ET_STATUS_OK;
    int routeOffset = 0;
};

bool ReadEtQuirks(const CSimProfile& profile, SEtQuirks* quirks, QString* problem)
{
    const auto read = [&](const char* key, int max, int* value) {
        const QString text = profile.Value(QStringLiteral("EtItems"), QLatin1String(key)).trimmed();
        if (text.isEmpty())
            return true;
        bool ok = false;
        const int parsed = text.toInt(&ok);
        if (!ok || parsed < 0 || parsed > max) {
            *problem = QStringLiteral("[EtItems] %1 expects a whole number from 0 to %2, not '%3'")
                           .arg(QLatin1String(key))
                           .arg(max)
                           .arg(text);
            return false;
        }
        *value = parsed;
        return true;
    };
    return read("ReadStatus", 255, &quirks->readStatus) && read("WriteStatus", 255, &quirks->writeStatus) &&
           read("ReplyRouteOffset", 65535, &quirks->routeOffset);
}

// The ET version each generation answers on (-1: the ET version is not valid).
int NeededEtVersion(int generation)
{
    switch (generation) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 5:
        return 3;
    default:
        return -1;
    }
}

// What one generation of the route commands takes: (route, variant) -> band, 0 when refused.
struct SRouteSet {
    int generation = 0;
    QVector<CSimLteRoutes::STxRoute> tx;
    QUIL_LteEtRouteCapability et{};

    int BandOf(int route, int variant) const
    {
        if (generation != 5) {
            const CSimLteRoutes::STxRoute* found = CSimLteRoutes::FindTx(tx, route);
            return found != nullptr && variant >= 0 && variant <= 3 && (found->kindMask >> variant & 1) != 0
                       ? found->band
                       : 0;
        }
        const auto search = [&](const QUIL_LteRouteGroup* groups, int count) {
            for (int g = 0; g < count && g < QUIL_LTE_ROUTE_GROUPS; ++g)
                for (int k = 0; k < groups[g].count && k < 6; ++k)
                    if (groups[g].routeIds[k] == route && groups[g].enabled[k] != 0)
                        return static_cast<int>(groups[g].band);
            return 0;
        };
        return variant == 0 ? search(et.primary, et.primaryCount) : search(et.secondary, et.secondaryCount);
    }
};

// The checks every command of a generation makes on the target; the routes it takes through *set.
int CheckTarget(SSimCallScope& s, int generation, SRouteSet* set, sim_lte_bands::SBandSets* sets, QString* detail,
                QString* problem)
{
    if (!sim_lte_bands::Read(s.profile, sets, problem))
        return QUIL_CORE_ERROR;
    if (sets->etVersion != NeededEtVersion(generation) && !(generation == 1 && sets->etVersion < 0)) {
        *detail += QStringLiteral(";etversion=%1").arg(sets->etVersion);
        return QUIL_CORE_NOT_SUPPORTED;
    }
    if (set == nullptr)
        return QUIL_CORE_OK;
    set->generation = generation;
    if (generation == 5) {
        if (!CSimLteBandInfo::BuildEtRoutes(s.profile, &set->et, problem))
            return QUIL_CORE_ERROR;
        return QUIL_CORE_OK;
    }
    QVector<CSimLteRoutes::SRxRoute> rx;
    if (!CSimLteRoutes::BandInfoRoutes(s.profile, sets->bandInfoVersion, &rx, &set->tx, problem))
        return QUIL_CORE_ERROR;
    return QUIL_CORE_OK;
}

QString EtRecordName(int generation, int route, int variant)
{
    if (generation == 5)
        return QStringLiteral("et_v5_r%1_c%2").arg(route).arg(variant != 0 ? 1 : 0);
    return QStringLiteral("et_v%1_r%2_v%3").arg(generation).arg(route).arg(variant);
}

// The bytes of a record no calibration file carries stay zero on a fresh target.
void ClearUncarried(QUIL_EtRecordV1& r)
{
    std::memset(r.lut0.reserved2754, 0, sizeof(r.lut0.reserved2754));
}
void ClearUncarried(QUIL_EtRecordV2& r)
{
    std::memset(r.reserved2374, 0, sizeof(r.reserved2374));
    std::memset(r.reserved4700, 0, sizeof(r.reserved4700));
}
void ClearUncarried(QUIL_EtRecordV3& r)
{
    std::memset(r.reserved1478, 0, sizeof(r.reserved1478));
}
void ClearUncarried(QUIL_EtRecordV5& r)
{
    std::memset(r.reserved6, 0, sizeof(r.reserved6));
    for (auto& subband : r.dpdPoly)
        for (QUIL_EtDpdPolyV5& entry : subband)
            std::memset(entry.filler2, 0, sizeof(entry.filler2));
}

// What a record no write replaced holds: the stored one, or fresh data with what the read's reply
// stamps into it (its band, route and variant): the handset keeps the fresh data so, as a write of
// that reply would.
template <typename Record, typename Stamp>
Record StoredOrFresh(const SSimCallScope& s, const QString& name, Stamp stamp)
{
    Record record;
    QByteArray data;
    if (s.target.State().ReadRecord(CSimLteItems::StatePath(s, name), &data) &&
        data.size() == static_cast<int>(sizeof(Record))) {
        std::memcpy(&record, data.constData(), sizeof(Record));
        return record;
    }
    data = CSimLteItems::FreshBytes(CSimLteItems::Owner(s.profile.Name(), s.modemIndex), name, sizeof(Record));
    std::memcpy(&record, data.constData(), sizeof(Record));
    ClearUncarried(record);
    stamp(record);
    s.target.State().KeepServed(CSimLteItems::StatePath(s, name),
                                QByteArray(reinterpret_cast<const char*>(&record), sizeof(Record)));
    return record;
}

template <typename Record>
int EtStore(SSimCallScope& s, const QString& name, const Record& record, QString* detail)
{
    QString error;
    if (s.target.State().WriteRecord(CSimLteItems::StatePath(s, name),
                                     QByteArray(reinterpret_cast<const char*>(&record), sizeof(record)), &error))
        return QUIL_CORE_OK;
    *detail += QStringLiteral(";state=") + error;
    return QUIL_CORE_ERROR;
}

QString PairsText(const QUIL_EtPair* pairs, int count)
{
    QStringList texts;
    for (int k = 0; k < count; ++k)
        texts << QStringLiteral("%1/%2").arg(pairs[k].route).arg(pairs[k].variant);
    return texts.join(QLatin1Char(','));
}

// A read of one route generation: every pair checked, then each record answered from the state,
// stamped with its band, route (plus the quirk's offset) and variant.
template <typename Record>
int ReadRecords(SSimCallScope& s, int generation, const QUIL_EtPair* pairs, int count, int batch, Record* out,
                const SEtQuirks& quirks, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";count=%1;pairs=%2").arg(count).arg(PairsText(pairs, count < batch ? count : batch));
    if (count > batch) {
        *detail += QStringLiteral(";request=out of range");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    SRouteSet set;
    sim_lte_bands::SBandSets sets;
    if (const int checked = CheckTarget(s, generation, &set, &sets, detail, problem))
        return checked;
    for (int k = 0; k < count; ++k) {
        if (set.BandOf(pairs[k].route, pairs[k].variant) == 0) {
            *detail += QStringLiteral(";pair=%1/%2 unsupported").arg(pairs[k].route).arg(pairs[k].variant);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
    }
    for (int k = 0; k < count; ++k) {
        const int route = pairs[k].route;
        const int variant = pairs[k].variant;
        const auto stamp = [&](Record& record) {
            record.head.band = static_cast<std::uint16_t>(set.BandOf(route, variant));
            record.head.route = static_cast<std::uint16_t>(route);
            record.head.variant = static_cast<std::uint16_t>(variant);
        };
        out[k] = StoredOrFresh<Record>(s, EtRecordName(generation, route, variant), stamp);
        stamp(out[k]);
        out[k].head.route = static_cast<std::uint16_t>(route + quirks.routeOffset);
    }
    return QUIL_CORE_OK;
}

// A write of one route generation: every record checked before one is stored.
template <typename Record>
int WriteRecords(SSimCallScope& s, int generation, std::uint16_t ratMask, int count, int batch, const Record* records,
                 QString* detail, QString* problem)
{
    QStringList texts;
    for (int k = 0; k < count && k < batch; ++k)
        texts << QStringLiteral("%1/%2").arg(records[k].head.route).arg(records[k].head.variant);
    *detail += QStringLiteral(";rat=%1;count=%2;pairs=%3").arg(ratMask).arg(count).arg(texts.join(QLatin1Char(',')));
    if (!sim_lte_bands::IsLteRatBit(ratMask) || count > batch) {
        *detail += QStringLiteral(";request=out of range");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    SRouteSet set;
    sim_lte_bands::SBandSets sets;
    if (const int checked = CheckTarget(s, generation, &set, &sets, detail, problem))
        return checked;
    for (int k = 0; k < count; ++k) {
        if (set.BandOf(records[k].head.route, records[k].head.variant) == 0) {
            *detail += QStringLiteral(";pair=%1/%2 unsupported").arg(records[k].head.route).arg(records[k].head.variant);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
    }
    for (int k = 0; k < count; ++k) {
        if (const int stored = EtStore(s, EtRecordName(generation, records[k].head.route, records[k].head.variant),
                                       records[k], detail))
            return stored;
    }
    return QUIL_CORE_OK;
}

// Version 1: the band and ET mode the target takes.
int CheckBandMode(SSimCallScope& s, std::uint16_t ratMask, int band, int mode, QString* detail, QString* problem)
{
    *detail += QStringLiteral(";rat=%1;band=%2;mode=%3").arg(ratMask).arg(band).arg(mode);
    if (!sim_lte_bands::IsLteRatBit(ratMask)) {
        *detail += QStringLiteral(";request=out of range");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    sim_lte_bands::SBandSets sets;
    if (const int checked = CheckTarget(s, 1, nullptr, &sets, detail, problem))
        return checked;
    if (!sets.bands.contains(band) || !sets.TakesMode(mode, band)) {
        *detail += QStringLiteral(";band=unsupported");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    return QUIL_CORE_OK;
}

QString V1Name(int band, int mode)
{
    return QStringLiteral("et_v1_b%1_m%2").arg(band).arg(mode);
}

// What each read request must carry besides its pairs: version 2 no RAT mask, version 3 LTE's,
// version 5 also the leading 1.
bool IsAcceptedRead(const QUIL_EtReadRequestV2&, QString*)
{
    return true;
}

bool IsAcceptedRead(const QUIL_EtReadRequestV3& request, QString* detail)
{
    *detail += QStringLiteral(";rat=%1").arg(request.ratMask);
    return sim_lte_bands::IsLteRatBit(request.ratMask);
}

bool IsAcceptedRead(const QUIL_EtReadRequestV5& request, QString* detail)
{
    *detail += QStringLiteral(";rat=%1").arg(request.ratMask);
    return request.one == 1 && sim_lte_bands::IsLteRatBit(request.ratMask);
}

// A read of a route generation, answered with the status the profile gives.
template <typename Request, typename Response>
int AnswerRead(SSimCallScope& s, int generation, int batch, const Request* request, Response* response, QString* detail,
               QString* problem)
{
    if (request == nullptr || response == nullptr) {
        *detail += QStringLiteral(";record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    SEtQuirks quirks;
    if (!ReadEtQuirks(s.profile, &quirks, problem))
        return QUIL_CORE_ERROR;
    if (!IsAcceptedRead(*request, detail)) {
        *detail += QStringLiteral(";request=out of range");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    std::memset(response, 0, sizeof(*response));
    const int result =
        ReadRecords(s, generation, request->pairs, request->count, batch, response->records, quirks, detail, problem);
    if (result != QUIL_CORE_OK)
        return result;
    response->status = static_cast<decltype(response->status)>(quirks.readStatus);
    response->count = request->count;
    return QUIL_CORE_OK;
}

// Version 2 writes answer no status: a place the statuses of its 13 records go to unseen.
struct SNoWriteStatus {
    std::uint16_t statusCount;
    std::uint8_t status[QUIL_ET_V2_BATCH];
};

// A write of a route generation; a status per record where the version has them.
template <typename Request, typename Status>
int TakeWrite(SSimCallScope& s, int generation, int batch, const Request* request, Status* status, QString* detail,
              QString* problem)
{
    if (request == nullptr || status == nullptr) {
        *detail += QStringLiteral(";record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    SEtQuirks quirks;
    if (!ReadEtQuirks(s.profile, &quirks, problem))
        return QUIL_CORE_ERROR;
    const int result = WriteRecords(s, generation, request->ratMask, request->count, batch, request->records, detail, problem);
    if (result != QUIL_CORE_OK)
        return result;
    std::memset(status, 0, sizeof(*status));
    status->statusCount = request->count;
    for (int k = 0; k < request->count; ++k)
        status->status[k] = static_cast<std::remove_reference_t<decltype(status->status[0])>>(quirks.writeStatus);
    return QUIL_CORE_OK;
}

}  // namespace

int CSimEtItems::GetV1(SSimCallScope& s, const QUIL_EtReadRequestV1* request, QUIL_EtRecordV1* record,
                       QString* detail, QString* problem)
{
    if (request == nullptr || record == nullptr) {
        *detail += QStringLiteral(";record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    if (const int checked = CheckBandMode(s, request->ratMask, request->band, request->mode, detail, problem))
        return checked;
    *record = StoredOrFresh<QUIL_EtRecordV1>(s, V1Name(request->band, request->mode), [](QUIL_EtRecordV1&) {});
    return QUIL_CORE_OK;
}

int CSimEtItems::SetV1(SSimCallScope& s, const QUIL_EtWriteRequestV1* request, QString* detail, QString* problem)
{
    if (request == nullptr) {
        *detail += QStringLiteral(";record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    if (const int checked = CheckBandMode(s, request->ratMask, request->band, request->mode, detail, problem))
        return checked;
    return EtStore(s, V1Name(request->band, request->mode), request->record, detail);
}

int CSimEtItems::GetV2(SSimCallScope& s, const QUIL_EtReadRequestV2* request, QUIL_EtReadResponseV2* response,
                       QString* detail, QString* problem)
{
    return AnswerRead(s, 2, QUIL_ET_V2_BATCH, request, response, detail, problem);
}

int CSimEtItems::SetV2(SSimCallScope& s, const QUIL_EtWriteRequestV2* request, QString* detail, QString* problem)
{
    SNoWriteStatus none{};
    return TakeWrite(s, 2, QUIL_ET_V2_BATCH, request, &none, detail, problem);
}

int CSimEtItems::GetV3(SSimCallScope& s, const QUIL_EtReadRequestV3* request, QUIL_EtReadResponseV3* response,
                       QString* detail, QString* problem)
{
    return AnswerRead(s, 3, QUIL_ET_V3_BATCH, request, response, detail, problem);
}

int CSimEtItems::SetV3(SSimCallScope& s, const QUIL_EtWriteRequestV3* request, QUIL_EtWriteStatusV3* status,
                       QString* detail, QString* problem)
{
    return TakeWrite(s, 3, QUIL_ET_V3_BATCH, request, status, detail, problem);
}

int CSimEtItems::GetV5(SSimCallScope& s, const QUIL_EtReadRequestV5* request, QUIL_EtReadResponseV5* response,
                       QString* detail, QString* problem)
{
    return AnswerRead(s, 5, QUIL_ET_V5_BATCH, request, response, detail, problem);
}

int CSimEtItems::SetV5(SSimCallScope& s, const QUIL_EtWriteRequestV5* request, QUIL_EtWriteStatusV5* status,
                       QString* detail, QString* problem)
{
    return TakeWrite(s, 5, QUIL_ET_V5_BATCH, request, status, detail, problem);
}
