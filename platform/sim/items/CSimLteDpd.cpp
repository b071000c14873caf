/*
 * Answers the LTE DPD read and write commands of versions 2, 3 and 5 from records held in the
 * target's state, one for each version, route and variant. A command first reads the profile's
 * reply settings, then builds the version's form (batch limit, DPD version and band lookup), and
 * passes its checks before it touches a record. A read makes up a fresh record where none of the
 * right size is stored; a write checks all its pairs before it stores the first. The versions
 * share the templates for this path and differ in record layout, accepted pairs and the status or
 * count words filled in at the end.
 */
#include "sim/items/CSimLteDpd.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>

#include <QByteArray>
#include <QStringList>

#include "sim/capability/CSimLteBandInfo.h"
#include "sim/items/CSimLteItems.h"
#include "sim/items/CSimLteRoutes.h"
#include "QuilCore.h"

namespace {

// ReadSetting's problem text spells this section name out again, so the two change together.
const QString kSettings = QStringLiteral("LteDpd");

// The fields every version's record names itself by.
struct SDpdHeadRef {
    // References into a record, so that a write through them changes the record itself; the record
    // must outlive this struct.
    std::uint16_t& band;
    std::uint16_t& route;
    std::uint16_t& variant;
};

// Versions 2 and 3 keep these fields in a head block, version 5 directly in the record; the
// overloads let the templates treat them alike. They take a non-const record, which is why Write
// copies a request's record before it asks for the head.
SDpdHeadRef HeadOf(QUIL_LteDpdRecordV2& r) { return {r.head.band, r.head.route, r.head.variant}; }
SDpdHeadRef HeadOf(QUIL_LteDpdRecordV3& r) { return {r.head.band, r.head.route, r.head.variant}; }
SDpdHeadRef HeadOf(QUIL_LteDpdRecordV5& r) { return {r.band, r.route, r.variant}; }

// Levels and modes a calibration file can carry and the DPD pages offer, in a fresh record: PA
// control levels of 1 to 8, DC-DC level codes of 0.1 to 5.0 V (the file's table reaches 5.2 V, the
// pages' lists stop at 5.0 V), a normal temperature of the 8 temperatures.
std::uint8_t PageDcdcLevel(std::uint8_t noise)
{
    // The code counts steps of 0.1 V from 1, so 0 is never produced: noise 49 gives 50 (5.0 V), 50
    // wraps to 1 (0.1 V) and 255 gives 6 (0.6 V).
    return static_cast<std::uint8_t>(1 + noise % 50);
}

void MakeFileable(QUIL_LteDpdRecordHead& head)
{
    head.paControlLevel = static_cast<std::uint8_t>(1 + head.paControlLevel % 8);
    for (int i = 0; i < QUIL_LTE_DPD_PA_SECTIONS; ++i) {
        head.dcdcLevel[i] = PageDcdcLevel(head.dcdcLevel[i]);
        head.paMode[i] = static_cast<std::uint8_t>(head.paMode[i] % 3);
    }
}
// The pages' VM switches are 0 or 1.
void MakeFileable(QUIL_LteDpdRecordMiddle& middle)
{
    for (int i = 0; i < QUIL_LTE_DPD_PA_SECTIONS; ++i) {
        middle.vm0[i] = static_cast<std::uint8_t>(middle.vm0[i] % 2);
        middle.vm1[i] = static_cast<std::uint8_t>(middle.vm1[i] % 2);
    }
}
// DpdLoad calls these overloads for fresh records only; a record that was written is stored and
// served as it came.
void MakeFileable(QUIL_LteDpdRecordV2& r)
{
    MakeFileable(r.head);
    MakeFileable(r.middle);
}
void MakeFileable(QUIL_LteDpdRecordV3& r)
{
    MakeFileable(r.head);
    MakeFileable(r.middle);
}
void MakeFileable(QUIL_LteDpdRecordV5& r)
{
    // The control level counts from 1 but the temperature index from 0, so a raw 8 becomes level 1
    // and index 0.
    r.paControlLevel = static_cast<std::uint8_t>(1 + r.paControlLevel % 8);
    r.temperatureIndex = static_cast<std::uint8_t>(r.temperatureIndex % 8);
    for (int i = 0; i < QUIL_LTE_DPD_PA_SECTIONS; ++i)
        r.dcdcLevel[i] = PageDcdcLevel(r.dcdcLevel[i]);
    // Filler bytes carry nothing.
    r.padding319 = 0;
    for (auto& subband : r.lutGain)
        for (auto& num : subband)
            for (QUIL_LteDpdLutTriple& triple : num)
                std::memset(triple.filler2, 0, sizeof(triple.filler2));
}

// What one version takes: the DPD version it answers to, its batch, and the band of a
// (route, variant) it accepts (0: not accepted).
struct SDpdForm {
    int version;
    // Must equal the DPD version in the profile's flags: record version 2 goes with 1, version 3
    // with 2 and version 5 with 3.
    int dpdVersion;
    // The most pairs or records one command may carry; CheckCommand holds the count to it before
    // the loops index the request and response arrays.
    int batch;
    // The function owns its route data, because the form is used after the builder that filled it
    // has returned.
    std::function<int(int route, int variant)> bandOf;
};

// The status words the profile gives the replies (1 each by default).
struct SDpdSettings {
    int readStatus = 1;
    int writeStatus = 1;
    int recordStatus = 1;
    // A profile cannot set -1, since ReadSetting refuses negative numbers, so an explicit 0 stays
    // distinct from the default.
    int replyCount = -1;  // V5 count word; -1: the records returned
};

// An empty value or "none" succeeds and leaves *value alone, so the caller's default stands;
// *problem is set only on failure.
bool ReadSetting(const CSimProfile& profile, const char* key, int max, int* value, QString* problem)
{
    const QString text = profile.Value(kSettings, QLatin1String(key)).trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    // Base 0 takes the C prefixes: "0x10" reads as 16 and "010" as 8.
    const int parsed = text.toInt(&ok, 0);
    if (!ok || parsed < 0 || parsed > max) {
        *problem = QStringLiteral("[LteDpd] %1 must be a number from 0 to %2: ").arg(QLatin1String(key)).arg(max) + text;
        return false;
    }
    *value = parsed;
    return true;
}

// Stops at the first bad key. The upper limits fit the widths the values are later cast to, such
// as the 16-bit read status and the 8-bit write status of version 5, so no setting is cut short in
// a reply.
bool Settings(const CSimProfile& profile, SDpdSettings* settings, QString* problem)
{
    return ReadSetting(profile, "ReadStatus", 0xFFFF, &settings->readStatus, problem) &&
           ReadSetting(profile, "WriteStatus", 0xFF, &settings->writeStatus, problem) &&
           ReadSetting(profile, "RecordStatus", 0xFF, &settings->recordStatus, problem) &&
           ReadSetting(profile, "ReplyCount", 0xFFFF, &settings->replyCount, problem);
}

// Version 3, route 12, variant 1 gives "dpd_v3_r12_v1". The version is part of the name because
// the same pair can exist in several versions with different layouts. The name also goes into
// FreshBytes, so changing it affects fresh contents as well as where stored records are found.
QString DpdRecordName(int version, int route, int variant)
{
    return QStringLiteral("dpd_v%1_r%2_v%3").arg(version).arg(route).arg(variant);
}

// The form of version 2 or 3: TX routes of band information version 2 or 3 by kind mask.
bool TxRouteForm(SSimCallScope& s, int version, int variants, int batch, SDpdForm* form, QString* problem)
{
    // BandInfoRoutes fills both lists, but DPD needs only the transmit routes.
    QVector<CSimLteRoutes::SRxRoute> rx;
    QVector<CSimLteRoutes::STxRoute> tx;
    if (!CSimLteRoutes::BandInfoRoutes(s.profile, version, &rx, &tx, problem))
        return false;
    *form = SDpdForm{version, version - 1, batch, [tx, variants](int route, int variant) {
                         // The pointer leads into the function's own copy of the list. The variant
                         // is held to its range before it is used as a shift count. With a kind
                         // mask of 5 (bits 0 and 2), version 2 accepts variant 0 only, as it has
                         // two variants; version 3, with four, accepts 0 and 2.
                         const CSimLteRoutes::STxRoute* found = CSimLteRoutes::FindTx(tx, route);
                         const bool ok = found != nullptr && variant >= 0 && variant < variants &&
                                         (found->kindMask >> variant & 1) != 0;
                         return ok ? found->band : 0;
                     }};
    return true;
}

// The form of version 5: the enabled routes of the DPD route record.
bool RouteRecordForm(SSimCallScope& s, SDpdForm* form, QString* problem)
{
    // Shared ownership lets the function be copied along with the form without copying the whole
    // capability record.
    auto record = std::make_shared<QUIL_LteDpdRouteCapability>();
    if (!CSimLteBandInfo::BuildDpdRoutes(s.profile, record.get(), problem))
        return false;
    *form = SDpdForm{5, 3, QUIL_LTE_DPD_V5_BATCH, [record](int route, int variant) {
                         // Variant 0 looks in the primary groups and variant 2 in the secondary
                         // ones; any other variant is refused.
                         const bool secondary = variant == 2;
                         if (variant != 0 && !secondary)
                             return 0;
                         const QUIL_LteRouteGroup* groups = secondary ? record->secondary : record->primary;
                         // Both this count and the one inside each group are cut to the array
                         // sizes, so a larger count in the record cannot lead past the arrays.
                         const int count = std::min<int>(secondary ? record->secondaryCount : record->primaryCount,
                                                         QUIL_LTE_ROUTE_GROUPS);
                         // A disabled entry does not end the search: the same route may be enabled
                         // in a later group, and the first enabled match gives the band.
                         for (int g = 0; g < count; ++g)
                             for (int k = 0; k < std::min<int>(groups[g].count, 6); ++k)
                                 if (groups[g].routeIds[k] == route && groups[g].enabled[k])
                                     return static_cast<int>(groups[g].band);
                         return 0;
                     }};
    return true;
}

bool FormOf(SSimCallScope& s, int version, SDpdForm* form, QString* problem)
{
    // Version 2 has two variants and version 3 four. Any other number is taken as version 5, so a
    // new version needs its own case.
    switch (version) {
    case 2:
        return TxRouteForm(s, 2, 2, QUIL_LTE_DPD_V2_BATCH, form, problem);
    case 3:
        return TxRouteForm(s, 3, 4, QUIL_LTE_DPD_V3_BATCH, form, problem);
    default:
        return RouteRecordForm(s, form, problem);
    }
}

// The checks of every command before it looks at a pair: the records, the RAT code, the count,
// the target's DPD version. QUIL_CORE_OK when the target goes on.
int CheckCommand(SSimCallScope& s, int version, bool present, int ratCode, int count, SDpdForm* form,
                 QString* detail, QString* problem)
{
    // Comes first because the callers pass 0 for the RAT code and count of a null request; those
    // zeros must not be judged as real values.
    if (!present) {
        *detail += QStringLiteral(";record=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    // The form is needed here for its batch limit, so a profile whose routes cannot be built fails
    // with QUIL_CORE_ERROR even when the request is out of range too.
    if (!FormOf(s, version, form, problem))
        return QUIL_CORE_ERROR;
    if (ratCode != QUIL_LTE_DPD_RAT_CODE || count > form->batch) {
        *detail += QStringLiteral(";request=out of range");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    CSimLteRoutes::SFlags flags;
    if (!CSimLteRoutes::Flags(s.profile, &flags, problem))
        return QUIL_CORE_ERROR;
    // Checked after the request's range: an oversized batch is an invalid argument even on a
    // target of another DPD version.
    if (flags.dpdVersion != form->dpdVersion) {
        *detail += QStringLiteral(";dpdversion=%1").arg(flags.dpdVersion);
        return QUIL_CORE_NOT_SUPPORTED;
    }
    return QUIL_CORE_OK;
}

// Returns the stored record unchanged if its size is exactly that of Record; otherwise it builds a
// fresh one, which a stored record of another size does not influence.
template <typename Record>
Record DpdLoad(SSimCallScope& s, int version, int band, int route, int variant)
{
    Record record;
    const QString name = DpdRecordName(version, route, variant);
    QByteArray data;
    if (s.target.State().ReadRecord(CSimLteItems::StatePath(s, name), &data) &&
        data.size() == static_cast<int>(sizeof(Record))) {
        std::memcpy(&record, data.constData(), sizeof(record));
        return record;
    }
    data = CSimLteItems::FreshBytes(CSimLteItems::Owner(s.profile.Name(), s.modemIndex), name, sizeof(record));
    std::memcpy(&record, data.constData(), sizeof(record));
    MakeFileable(record);
    // The identity goes in after the fresh bytes are copied, since they would otherwise name an
    // arbitrary pair. Write derives the record name from these fields, so a record read and sent
    // back lands under the same name.
    SDpdHeadRef head = HeadOf(record);
    head.band = static_cast<std::uint16_t>(band);
    head.route = static_cast<std::uint16_t>(route);
    head.variant = static_cast<std::uint16_t>(variant);
    // Hands over the finished record, with its limited values and identity, not the raw fresh
    // bytes.
    s.target.State().KeepServed(CSimLteItems::StatePath(s, name), QByteArray(reinterpret_cast<const char*>(&record), sizeof(record)));
    return record;
}

// A read: one record per pair, in pair order; *returned the number of records.
template <typename Request, typename Response>
int ReadDpd(SSimCallScope& s, int version, const Request* request, Response* response, int* returned, QString* detail,
            QString* problem)
{
    // The request is journalled before any check, so a refused command shows its pairs too. The
    // count is still unchecked here, hence the cut to the array size; the journalled count is the
    // one sent.
    QStringList pairs;
    if (request != nullptr) {
        const int shown = std::min<int>(request->count, static_cast<int>(std::size(request->pairs)));
        for (int k = 0; k < shown; ++k)
            pairs << QStringLiteral("%1/%2").arg(request->pairs[k].route).arg(request->pairs[k].variant);
        *detail += QStringLiteral(";rat=%1;count=%2;pairs=%3")
                       .arg(request->ratCode)
                       .arg(request->count)
                       .arg(pairs.join(QLatin1Char(',')));
    }
    SDpdForm form;
    const int checked = CheckCommand(s, version, request != nullptr && response != nullptr,
                                     request ? request->ratCode : 0, request ? request->count : 0, &form, detail,
                                     problem);
    if (checked != QUIL_CORE_OK)
        return checked;
    // Clears the entries beyond the count, and happens only after the checks have shown the
    // response to be present.
    std::memset(response, 0, sizeof(*response));
    for (int k = 0; k < request->count; ++k) {
        const int route = request->pairs[k].route;
        const int variant = request->pairs[k].variant;
        const int band = form.bandOf(route, variant);
        // Pairs are checked one at a time while the response fills, so a refusal can come after
        // earlier records are in place. *returned is then not set, and the response counts only
        // with QUIL_CORE_OK.
        if (band == 0) {
            *detail += QStringLiteral(";pair=%1/%2 unsupported").arg(route).arg(variant);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
        // The record type is taken from the response's array, which ties the layout and the
        // expected stored size to the version.
        response->records[k] =
            DpdLoad<std::remove_reference_t<decltype(response->records[0])>>(s, version, band, route, variant);
    }
    *returned = request->count;
    return QUIL_CORE_OK;
}

// A write: every record checked before one is stored; with a write or record status other than
// OK the target keeps nothing.
template <typename Request>
int Write(SSimCallScope& s, int version, const Request* request, bool statusPresent, const SDpdSettings& settings,
          QString* detail, QString* problem)
{
    QStringList pairs;
    if (request != nullptr) {
        const int shown = std::min<int>(request->count, static_cast<int>(std::size(request->records)));
        for (int k = 0; k < shown; ++k) {
            // A copy, because HeadOf needs a non-const record; the head refers to this copy and is
            // valid only within the loop pass.
            auto record = request->records[k];
            const SDpdHeadRef head = HeadOf(record);
            pairs << QStringLiteral("%1/%2").arg(head.route).arg(head.variant);
        }
        *detail += QStringLiteral(";rat=%1;count=%2;pairs=%3")
                       .arg(request->ratCode)
                       .arg(request->count)
                       .arg(pairs.join(QLatin1Char(',')));
    }
    SDpdForm form;
    const int checked = CheckCommand(s, version, request != nullptr && statusPresent, request ? request->ratCode : 0,
                                     request ? request->count : 0, &form, detail, problem);
    if (checked != QUIL_CORE_OK)
        return checked;
    // A pass of its own, so that one unsupported pair refuses the whole batch before the state
    // changes.
    for (int k = 0; k < request->count; ++k) {
        auto record = request->records[k];
        const SDpdHeadRef head = HeadOf(record);
        if (form.bandOf(head.route, head.variant) == 0) {
            *detail += QStringLiteral(";pair=%1/%2 unsupported").arg(head.route).arg(head.variant);
            return QUIL_CORE_INVALID_ARGUMENT;
        }
    }
    // The command itself still succeeds; the failure shows in the status the caller fills in. The
    // write status must be exactly 1, while a record status only has to be nonzero: with 1 and 2
    // the records are stored, with 0 and 1 they are not.
    if (settings.writeStatus != 1 || settings.recordStatus == 0) {
        *detail += QStringLiteral(";kept=none");
        return QUIL_CORE_OK;
    }
    // Records go in by request order, so of two with the same route and variant the later one
    // remains.
    for (int k = 0; k < request->count; ++k) {
        auto record = request->records[k];
        const SDpdHeadRef head = HeadOf(record);
        // Takes the bytes from the request itself at the full record size, the only size DpdLoad
        // accepts when it reads them back.
        const QByteArray data(reinterpret_cast<const char*>(&request->records[k]), sizeof(record));
        QString error;
        if (!s.target.State().WriteRecord(CSimLteItems::StatePath(s, DpdRecordName(version, head.route, head.variant)),
                                          data, &error)) {
            *detail += QStringLiteral(";state=") + error;
            return QUIL_CORE_ERROR;
        }
    }
    return QUIL_CORE_OK;
}

// The status block of a write of versions 2 and 3.
template <typename Status, typename Request>
void FillWriteStatus(Status* status, const Request* request, const SDpdSettings& settings)
{
    // Call this only after Write returned QUIL_CORE_OK, which ensures that both pointers are set.
    // Entries beyond the request's count stay 0: with two records, only the first two carry the
    // record status.
    std::memset(status, 0, sizeof(*status));
    status->overall = static_cast<decltype(status->overall)>(settings.writeStatus);
    for (int k = 0; k < request->count && k < static_cast<int>(std::size(status->perRecord)); ++k)
        status->perRecord[k] = static_cast<std::remove_reference_t<decltype(status->perRecord[0])>>(settings.recordStatus);
}

}  // namespace

namespace {

// The read of versions 2 and 3: the records and the read status.
template <typename Request, typename Response>
int ReadWithStatus(SSimCallScope& s, int version, const Request* request, Response* response, QString* detail,
                   QString* problem)
{
    // Read before the request is looked at, so an unreadable setting fails the command even when
    // the request is null.
    SDpdSettings settings;
    if (!Settings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    int returned = 0;
    const int result = ReadDpd(s, version, request, response, &returned, detail, problem);
    // The status has to follow ReadDpd, which clears the whole response.
    if (result == QUIL_CORE_OK)
        response->status = static_cast<std::uint16_t>(settings.readStatus);
    return result;
}

// The write of versions 2 and 3: the records and the status block.
template <typename Request, typename Status>
int WriteWithStatus(SSimCallScope& s, int version, const Request* request, Status* status, QString* detail,
                    QString* problem)
{
    SDpdSettings settings;
    if (!Settings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    // A null status block is refused in the same way as a null request, before anything is stored.
    const int result = Write(s, version, request, status != nullptr, settings, detail, problem);
    // Also filled when the settings made Write keep nothing; this is how the caller learns of it.
    if (result == QUIL_CORE_OK)
        FillWriteStatus(status, request, settings);
    return result;
}

}  // namespace

int CSimLteDpd::GetV2(SSimCallScope& s, const QUIL_LteDpdReadRequestV2* request, QUIL_LteDpdReadResponseV2* response,
                      QString* detail, QString* problem)
{
    return ReadWithStatus(s, 2, request, response, detail, problem);
}

int CSimLteDpd::SetV2(SSimCallScope& s, const QUIL_LteDpdWriteRequestV2* request, QUIL_LteDpdWriteStatusV2* status,
                      QString* detail, QString* problem)
{
    return WriteWithStatus(s, 2, request, status, detail, problem);
}

int CSimLteDpd::GetV3(SSimCallScope& s, const QUIL_LteDpdReadRequestV3* request, QUIL_LteDpdReadResponseV3* response,
                      QString* detail, QString* problem)
{
    return ReadWithStatus(s, 3, request, response, detail, problem);
}

int CSimLteDpd::SetV3(SSimCallScope& s, const QUIL_LteDpdWriteRequestV3* request, QUIL_LteDpdWriteStatusV3* status,
                      QString* detail, QString* problem)
{
    return WriteWithStatus(s, 3, request, status, detail, problem);
}

// Version 5 takes the version 3 request type, but its pairs are looked up in the DPD route record,
// where only variants 0 and 2 exist.
int CSimLteDpd::GetV5(SSimCallScope& s, const QUIL_LteDpdReadRequestV3* request, QUIL_LteDpdReadResponseV5* response,
                      QString* detail, QString* problem)
{
    SDpdSettings settings;
    if (!Settings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    int returned = 0;
    const int result = ReadDpd(s, 5, request, response, &returned, detail, problem);
    // Only the count word follows the setting, not the records: with ReplyCount 1 and three pairs
    // requested, three records are filled and the count says 1.
    if (result == QUIL_CORE_OK)
        response->count = static_cast<std::uint16_t>(settings.replyCount >= 0 ? settings.replyCount : returned);
    return result;
}

int CSimLteDpd::SetV5(SSimCallScope& s, const QUIL_LteDpdWriteRequestV5* request, QUIL_LteDpdWriteStatusV5* status,
                      QString* detail, QString* problem)
{
    SDpdSettings settings;
    if (!Settings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    const int result = Write(s, 5, request, status != nullptr, settings, detail, problem);
    if (result == QUIL_CORE_OK) {
        // Nobody reads it; it says what a version 2 block would.
        std::memset(status, 0, sizeof(*status));
        // The record status has no place in this reply, yet it still decides in Write whether the
        // records are kept.
        status->bytes[4] = static_cast<std::uint8_t>(settings.writeStatus);
    }
    return result;
}
