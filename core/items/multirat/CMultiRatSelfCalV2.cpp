#include "items/multirat/CMultiRatSelfCalV2.h"

#include <cstring>
#include <memory>

#include "items/common/CQuilDeviceCall.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

constexpr int kSelfCalV2ReadTimeoutMs = CQuilDeviceCall::kDefaultTimeoutMs;
constexpr int kSelfCalV2WriteTimeoutMs = CQuilDeviceCall::kSelfCalWriteTimeoutMs;

QString SelfCalV2LidTooLong(const QString& name, const QString& section, std::uint32_t length)
{
    return QStringLiteral("Self-cal LID [%1] of %2 is %3 bytes long; one transfer carries at most %4 bytes.")
        .arg(name, section)
        .arg(length)
        .arg(QUIL_SELFCAL_V2_DATA_AREA);
}

}  // namespace

constexpr CSelfCalLidTable::SLimits CMultiRatSelfCalV2::kBatchLimits;

CMultiRatSelfCalV2::CMultiRatSelfCalV2(unsigned ratIndex)
    : CMultiRatSelfCalBase(ratIndex, CSelfCalLidTable::EGeneration::V2)
{
}

CMultiRatSelfCalV2::~CMultiRatSelfCalV2() = default;

int CMultiRatSelfCalV2::TakeLidList(const QUIL_SELFCAL_V2_List_Cnf& list, const QUIL_SELFCAL_V2_Names_Cnf& names,
                                    const QString& section, CSelfCalLidTable* lids, QString* problem)
{
    problem->clear();
    if (list.count != names.count)
        return EQuilAppStatusCode_General_Error;
    if (list.count > QUIL_SELFCAL_V2_MAX_LIDS) {
        *problem = QStringLiteral("The target reports %1 self-cal LIDs of %2; at most %3 are supported.")
                       .arg(list.count)
                       .arg(section)
                       .arg(QUIL_SELFCAL_V2_MAX_LIDS);
        return EQuilAppStatusCode_General_Error;
    }
    CSelfCalLidTable table(CSelfCalLidTable::EGeneration::V2);
    for (int i = 0; i < list.count; ++i) {
        const std::uint16_t id = list.id[i];
        if (id >= QUIL_SELFCAL_V2_MAX_LIDS) {
            *problem = QStringLiteral("Self-cal LID %1 of %2 has the id %3, which has no name (ids 0 to %4).")
                           .arg(i)
                           .arg(section)
                           .arg(id)
                           .arg(QUIL_SELFCAL_V2_MAX_LIDS - 1);
            return EQuilAppStatusCode_General_Error;
        }
        table.Add(id, names.names[id], static_cast<int>(sizeof(names.names[id])), list.size[i]);
        if (list.size[i] > QUIL_SELFCAL_V2_DATA_AREA) {
            *problem = SelfCalV2LidTooLong(table.NameOf(i), section, list.size[i]);
            return EQuilAppStatusCode_General_Error;
        }
    }
    *lids = std::move(table);
    return EQuilAppStatusCode_Success;
}

int CMultiRatSelfCalV2::TakeBatch(const QUIL_SELFCAL_V2_Read_Cnf& reply, const CSelfCalLidTable::SBatch& batch,
                                  const QString& section, CSelfCalLidTable* lids, QString* problem)
{
    for (int k = 0; k < batch.count; ++k) {
        const int index = reply.listIndex[k];
        if (index < batch.first || index >= batch.first + batch.count || index >= lids->Count()) {
            *problem = QStringLiteral("Self-cal read of %1 answered list index %2, which the request did not ask for.")
                           .arg(section)
                           .arg(index);
            return EQuilAppStatusCode_General_Error;
        }
        CSelfCalLidTable::SEntry& entry = lids->At(index);
        const std::uint32_t length = reply.length[k];
        const std::uint32_t offset = reply.offset[k];
        if (length != entry.length) {
            *problem = QStringLiteral("Self-cal LID [%1] of %2: the target read %3 bytes, its size is %4 bytes.")
                           .arg(lids->NameOf(index), section)
                           .arg(length)
                           .arg(entry.length);
            return EQuilAppStatusCode_General_Error;
        }
        if (offset + length > QUIL_SELFCAL_V2_DATA_AREA) {
            *problem = QStringLiteral("Self-cal LID [%1] of %2: offset %3 and length %4 lie beyond the %5-byte data area.")
                           .arg(lids->NameOf(index), section)
                           .arg(offset)
                           .arg(length)
                           .arg(QUIL_SELFCAL_V2_DATA_AREA);
            return EQuilAppStatusCode_General_Error;
        }
        if (!entry.hasBuffer) {
            entry.data.assign(length, 0);
            entry.hasBuffer = true;
        }
        std::memcpy(entry.data.data(), reply.data + offset, length);
    }
    return EQuilAppStatusCode_Success;
}

bool CMultiRatSelfCalV2::CollectLidInfo()
{
    if (m_isLidInfoCollected)
        return true;
    m_collectProblem.clear();
    const QuilContext ctx = ConnectionContext();
    const QUIL_SELFCAL_V2_RatHeader header{RatMask(), 0};
    auto list = std::make_unique<QUIL_SELFCAL_V2_List_Cnf>();
    auto names = std::make_unique<QUIL_SELFCAL_V2_Names_Cnf>();
    std::memset(list.get(), 0, sizeof(*list));
    std::memset(names.get(), 0, sizeof(*names));
    if (QuilCore_SelfCal_GetLidListV2(ctx, kSelfCalV2ReadTimeoutMs, &header, list.get()) != 0 ||
        QuilCore_SelfCal_GetLidNamesV2(ctx, kSelfCalV2ReadTimeoutMs, &header, names.get()) != 0)
        return false;
    if (TakeLidList(*list, *names, Section(), &m_lids, &m_collectProblem) != 0)
        return false;
    m_isLidInfoCollected = true;
    return true;
}

int CMultiRatSelfCalV2::UploadFromFlash()
{
    BeginUpload();
    if (const int code = Collect())
        return code;
    const QuilContext ctx = ConnectionContext();
    auto reply = std::make_unique<QUIL_SELFCAL_V2_Read_Cnf>();
    for (const CSelfCalLidTable::SBatch& batch : m_lids.Batches(kBatchLimits)) {
        QUIL_SELFCAL_V2_Read_Req request{};
        request.header.ratMask = RatMask();
        request.count = static_cast<std::uint16_t>(batch.count);
        for (int k = 0; k < batch.count; ++k)
            request.listIndex[k] = static_cast<std::uint16_t>(batch.first + k);
        std::memset(reply.get(), 0, sizeof(*reply));
        const int result = QuilCore_SelfCal_ReadBatchV2(ctx, kSelfCalV2ReadTimeoutMs, &request, reply.get());
        if (result != 0)
            return FailCommand(result);
        if (TakeBatch(*reply, batch, Section(), &m_lids, &m_message) != 0)
            return EQuilAppStatusCode_General_Error;
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CMultiRatSelfCalV2::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    if (const int code = Collect())
        return code;
    const QuilContext ctx = ConnectionContext();
    auto request = std::make_unique<QUIL_SELFCAL_V2_Write_Req>();
    CCalDataIntegritySentry sentry;
    for (const CSelfCalLidTable::SBatch& batch : m_lids.Batches(kBatchLimits)) {
        std::memset(request.get(), 0, sizeof(*request));
        request->header.ratMask = RatMask();
        request->count = static_cast<std::uint16_t>(batch.count);
        std::uint32_t offset = 0;
        for (int k = 0; k < batch.count; ++k) {
            const CSelfCalLidTable::SEntry& entry = m_lids.At(batch.first + k);
            request->listIndex[k] = static_cast<std::uint16_t>(batch.first + k);
            request->length[k] = static_cast<std::uint16_t>(entry.length);
            request->offset[k] = static_cast<std::uint16_t>(offset);
            std::memcpy(request->data + offset, entry.data.data(), entry.length);
            offset += entry.length;
        }
        QUIL_SELFCAL_V2_Write_Cnf reply{};
        const int result = QuilCore_SelfCal_WriteBatchV2(ctx, kSelfCalV2WriteTimeoutMs, request.get(), &reply);
        if (result != 0)
            return FailCommand(result);
    }
    return EQuilAppStatusCode_Success;
}
