#include "items/multirat/CMultiRatSelfCal.h"

#include <cstring>
#include <memory>

#include "items/common/CQuilDeviceCall.h"
#include "nvram/CCalDataIntegritySentry.h"
#include "QuilCoreSelfCal.h"

namespace {

constexpr int kSelfCalV1TimeoutMs = CQuilDeviceCall::kDefaultTimeoutMs;

}  // namespace

CMultiRatSelfCal::CMultiRatSelfCal(unsigned ratIndex)
    : CMultiRatSelfCalBase(ratIndex, CSelfCalLidTable::EGeneration::V1)
{
}

CMultiRatSelfCal::~CMultiRatSelfCal() = default;

bool CMultiRatSelfCal::CollectLidInfo()
{
    if (m_isLidInfoCollected)
        return true;
    m_collectProblem.clear();
    const QuilContext ctx = ConnectionContext();
    const std::uint16_t mask = RatMask();
    const QString section = Section();
    QUIL_SELFCAL_V1_Req request{mask, 0};
    QUIL_SELFCAL_V1_Count_Cnf count{};
    if (QuilCore_SelfCal_GetCount(ctx, kSelfCalV1TimeoutMs, &request, &count) != 0)
        return false;
    auto names = std::make_unique<QUIL_SELFCAL_V1_Names_Cnf>();
    std::memset(names.get(), 0, sizeof(*names));
    if (QuilCore_SelfCal_GetNames(ctx, kSelfCalV1TimeoutMs, mask, names.get()) != 0)
        return false;
    if (count.count != names->count)
        return false;
    if (count.count > QUIL_SELFCAL_V1_MAX_LIDS) {
        m_collectProblem = QStringLiteral("The target reports %1 self-cal LIDs of %2; at most %3 are supported.")
                               .arg(count.count)
                               .arg(section)
                               .arg(QUIL_SELFCAL_V1_MAX_LIDS);
        return false;
    }
    m_lids.Clear();
    for (std::uint16_t i = 0; i < count.count; ++i) {
        QUIL_SELFCAL_V1_Req infoRequest{mask, i};
        QUIL_SELFCAL_V1_Info_Cnf info{};
        // Entries after a failed query would stay without a buffer while the count covers them.
        if (QuilCore_SelfCal_GetInfo(ctx, kSelfCalV1TimeoutMs, &infoRequest, &info) != 0) {
            m_lids.Clear();
            return false;
        }
        if (info.size > QUIL_SELFCAL_V1_MAX_DATA) {
            m_collectProblem = QStringLiteral("Self-cal LID [%1] of %2 is %3 bytes long; one transfer carries at most %4 bytes.")
                                   .arg(QString::fromLocal8Bit(names->names[i], static_cast<int>(strnlen(names->names[i], sizeof(names->names[i])))))
                                   .arg(section)
                                   .arg(info.size)
                                   .arg(QUIL_SELFCAL_V1_MAX_DATA);
            m_lids.Clear();
            return false;
        }
        m_lids.Add(i, names->names[i], static_cast<int>(sizeof(names->names[i])), info.size);
    }
    m_isLidInfoCollected = true;
    return true;
}

int CMultiRatSelfCal::UploadFromFlash()
{
    BeginUpload();
    if (const int code = Collect())
        return code;
    const QuilContext ctx = ConnectionContext();
    const std::uint16_t mask = RatMask();
    auto reply = std::make_unique<QUIL_SELFCAL_V1_Data>();
    for (int i = 0; i < m_lids.Count(); ++i) {
        CSelfCalLidTable::SEntry& entry = m_lids.At(i);
        std::memset(reply.get(), 0, sizeof(*reply));
        QUIL_SELFCAL_V1_Req request{mask, static_cast<std::uint16_t>(entry.lid)};
        const int result = QuilCore_SelfCal_ReadLid(ctx, kSelfCalV1TimeoutMs, &request, reply.get());
        if (result != 0)
            return FailCommand(result);
        // Copying a larger reported size would run past the entry's buffer.
        if (reply->size > entry.length) {
            m_message = QStringLiteral("Self-cal LID [%1] of %2: the target read %3 bytes, its size is %4 bytes.")
                            .arg(m_lids.NameOf(i), Section())
                            .arg(reply->size)
                            .arg(entry.length);
            return EQuilAppStatusCode_General_Error;
        }
        std::memcpy(entry.data.data(), reply->data, reply->size);
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CMultiRatSelfCal::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    if (const int code = Collect())
        return code;
    const QuilContext ctx = ConnectionContext();
    const std::uint16_t mask = RatMask();
    auto request = std::make_unique<QUIL_SELFCAL_V1_Data>();
    CCalDataIntegritySentry sentry;
    for (int i = 0; i < m_lids.Count(); ++i) {
        const CSelfCalLidTable::SEntry& entry = m_lids.At(i);
        std::memset(request.get(), 0, sizeof(*request));
        request->word0 = mask;
        request->word2 = static_cast<std::uint16_t>(entry.lid);
        request->size = static_cast<std::uint16_t>(entry.length);
        std::memcpy(request->data, entry.data.data(), entry.length);
        QUIL_SELFCAL_V1_Write_Cnf reply{};
        const int result = QuilCore_SelfCal_WriteLid(ctx, kSelfCalV1TimeoutMs, request.get(), &reply);
        if (result != 0)
            return FailCommand(result);
    }
    return EQuilAppStatusCode_Success;
}
