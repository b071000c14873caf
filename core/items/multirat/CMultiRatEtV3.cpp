#include "items/multirat/CMultiRatEtV3.h"

#include <cstring>
#include <memory>

#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/EtSections.h"
#include "items/multirat/MultiRatIndex.h"

CMultiRatEtV3::CMultiRatEtV3(unsigned ratIndex)
    : CMultiRatEtTxRouteItem(ratIndex, kRouteSlots, QUIL_ET_V3_BATCH),
      m_records(static_cast<std::size_t>(kRouteSlots) * 4, QUIL_EtRecordV3{})
{
}

const QUIL_EtRecordV3* CMultiRatEtV3::Record(int route, int variant) const
{
    if (route < 0 || route >= kRouteSlots || variant < 0 || variant >= 4)
        return nullptr;
    return &m_records[SlotIndex(route, variant)];
}

int CMultiRatEtV3::ReadBatch(const std::vector<SPair>& pairs)
{
    auto request = std::make_unique<QUIL_EtReadRequestV3>();
    auto response = std::make_unique<QUIL_EtReadResponseV3>();
    std::memset(request.get(), 0, sizeof(*request));
    std::memset(response.get(), 0, sizeof(*response));
    request->ratMask = multirat_index::RatMask(m_ratIndex);
    request->count = static_cast<std::uint16_t>(pairs.size());
    FillPairs(pairs, request->pairs);
    const int result = QuilCore_MMRF_GetEtV3(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get(), response.get());
    if (result != 0)
        return FailCommand(result);
    if (ChecksStatus() && response->status != QUIL_ET_STATUS_OK)
        return FailStatus();
    return StoreReplies(&m_records, response->records, response->count, false);
}

int CMultiRatEtV3::WriteBatch(const std::vector<SPair>& pairs)
{
    auto request = std::make_unique<QUIL_EtWriteRequestV3>();
    QUIL_EtWriteStatusV3 status{};
    FillWriteRequest(request.get(), pairs, m_records);
    const int result = QuilCore_MMRF_SetEtV3(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get(), &status);
    if (result != 0)
        return FailCommand(result);
    return CheckWriteStatuses(status.statusCount, status.status);
}

void CMultiRatEtV3::ReadSection(TIniFile* file, const char* section, const SPair& pair)
{
    ReadRecordSection(&m_records, pair, &et_sections::ReadV3, file, section);
}

void CMultiRatEtV3::WriteSection(TIniFile* file, const char* section, const SPair& pair)
{
    et_sections::WriteV3(file, section, m_records[SlotIndex(pair.route, pair.slotVariant)]);
}
