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
    for (std::size_t k = 0; k < pairs.size(); ++k)
        request->pairs[k] = QUIL_EtPair{static_cast<std::uint16_t>(pairs[k].route), static_cast<std::uint16_t>(pairs[k].variant)};
    const int result = QuilCore_MMRF_GetEtV3(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get(), response.get());
    if (result != 0)
        return FailCommand(result);
    if (ChecksStatus() && response->status != QUIL_ET_STATUS_OK)
        return FailStatus();
    if (!CheckCount(response->count, QUIL_ET_V3_BATCH))
        return EQuilAppStatusCode_General_Error;
    for (int k = 0; k < response->count; ++k) {
        const QUIL_EtRecordV3& record = response->records[k];
        if (!CheckSlot(record.head.route, record.head.variant))
            return EQuilAppStatusCode_General_Error;
        m_records[SlotIndex(record.head.route, record.head.variant)] = record;
        MarkStored(record.head.route, record.head.variant);
    }
    return EQuilAppStatusCode_Success;
}

int CMultiRatEtV3::WriteBatch(const std::vector<SPair>& pairs)
{
    auto request = std::make_unique<QUIL_EtWriteRequestV3>();
    QUIL_EtWriteStatusV3 status{};
    std::memset(request.get(), 0, sizeof(*request));
    request->ratMask = multirat_index::RatMask(m_ratIndex);
    request->count = static_cast<std::uint16_t>(pairs.size());
    for (std::size_t k = 0; k < pairs.size(); ++k)
        request->records[k] = m_records[SlotIndex(pairs[k].route, pairs[k].slotVariant)];
    const int result = QuilCore_MMRF_SetEtV3(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get(), &status);
    if (result != 0)
        return FailCommand(result);
    if (!ChecksStatus())
        return EQuilAppStatusCode_Success;
    if (!CheckCount(status.statusCount, QUIL_ET_V3_BATCH))
        return EQuilAppStatusCode_General_Error;
    for (int k = 0; k < status.statusCount; ++k)
        if (status.status[k] != QUIL_ET_STATUS_OK)
            return FailStatus();
    return EQuilAppStatusCode_Success;
}

void CMultiRatEtV3::ReadSection(TIniFile* file, const char* section, const SPair& pair)
{
    QUIL_EtRecordV3& record = m_records[SlotIndex(pair.route, pair.slotVariant)];
    record = QUIL_EtRecordV3{};
    record.head = QUIL_EtRecordHead{static_cast<std::uint16_t>(pair.band), static_cast<std::uint16_t>(pair.route),
                                    static_cast<std::uint16_t>(pair.variant)};
    et_sections::ReadV3(file, section, &record);
}

void CMultiRatEtV3::WriteSection(TIniFile* file, const char* section, const SPair& pair)
{
    et_sections::WriteV3(file, section, m_records[SlotIndex(pair.route, pair.slotVariant)]);
}
