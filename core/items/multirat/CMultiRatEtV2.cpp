#include "items/multirat/CMultiRatEtV2.h"

#include <cstring>
#include <memory>

#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/EtSections.h"
#include "items/multirat/MultiRatIndex.h"

CMultiRatEtV2::CMultiRatEtV2(unsigned ratIndex)
    : CMultiRatEtTxRouteItem(ratIndex, kRouteSlots, QUIL_ET_V2_BATCH),
      m_records(static_cast<std::size_t>(kRouteSlots) * 4, QUIL_EtRecordV2{})
{
}

const QUIL_EtRecordV2* CMultiRatEtV2::Record(int route, int variant) const
{
    if (route < 0 || route >= kRouteSlots || variant < 0 || variant >= 4)
        return nullptr;
    return &m_records[SlotIndex(route, variant)];
}

int CMultiRatEtV2::ReadBatch(const std::vector<SPair>& pairs)
{
    // About 60 KB: kept off the worker thread's stack.
    auto request = std::make_unique<QUIL_EtReadRequestV2>();
    auto response = std::make_unique<QUIL_EtReadResponseV2>();
    std::memset(request.get(), 0, sizeof(*request));
    std::memset(response.get(), 0, sizeof(*response));
    request->count = static_cast<std::uint16_t>(pairs.size());
    FillPairs(pairs, request->pairs);
    const int result = QuilCore_MMRF_GetEtV2(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get(), response.get());
    if (result != 0)
        return FailCommand(result);
    if (ChecksStatus() && response->status != QUIL_ET_STATUS_OK)
        return FailStatus();
    return StoreReplies(&m_records, response->records, response->count, false);
}

int CMultiRatEtV2::WriteBatch(const std::vector<SPair>& pairs)
{
    auto request = std::make_unique<QUIL_EtWriteRequestV2>();
    FillWriteRequest(request.get(), pairs, m_records);
    const int result = QuilCore_MMRF_SetEtV2(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get());
    return result != 0 ? FailCommand(result) : static_cast<int>(EQuilAppStatusCode_Success);
}

void CMultiRatEtV2::ReadSection(TIniFile* file, const char* section, const SPair& pair)
{
    ReadRecordSection(&m_records, pair, &et_sections::ReadV2, file, section);
}

void CMultiRatEtV2::WriteSection(TIniFile* file, const char* section, const SPair& pair)
{
    et_sections::WriteV2(file, section, m_records[SlotIndex(pair.route, pair.slotVariant)]);
}
