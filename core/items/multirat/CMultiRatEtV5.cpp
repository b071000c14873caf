#include "items/multirat/CMultiRatEtV5.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "items/common/CQuilDeviceCall.h"
#include "items/lte/LteItemValues.h"
#include "items/multirat/EtSections.h"
#include "items/multirat/MultiRatDpdEtTexts.h"
#include "items/multirat/MultiRatIndex.h"

namespace {

// The capability's position of a route within its primary group; a route without one (255)
// counts as a single route.
int CaIndexPlus1Of(const SLteRouteTableEntry& entry)
{
    return entry.position == 255 ? 0 : entry.position;
}

}  // namespace

CMultiRatEtV5::CMultiRatEtV5(unsigned ratIndex)
    : CMultiRatEtRouteItem(ratIndex, kRouteSlots, 2, QUIL_ET_V5_BATCH, multirat_dpd_et_texts::kEtRatNotSupportedFormat),
      m_records(static_cast<std::size_t>(kRouteSlots) * 2)
{
}

const QUIL_EtRecordV5* CMultiRatEtV5::Record(int route, bool cca) const
{
    if (route < 0 || route >= kRouteSlots)
        return nullptr;
    return &m_records[SlotIndex(route, cca ? 1 : 0)];
}

bool CMultiRatEtV5::QueryPairs(EPhase, std::vector<SPair>* pairs)
{
    pairs->clear();
    std::vector<SLteRouteTableEntry> entries(kLteRouteTableCapacity);
    int count = 0;
    if (!m_lteCapObj.GetEtRouteTableV5(&count, entries.data())) {
        m_message = QLatin1String(multirat_dpd_et_texts::kTxRoutesFailed);
        return false;
    }
    count = std::min(std::max(count, 0), kLteRouteTableCapacity);
    for (int i = 0; i < count; ++i) {
        const SLteRouteTableEntry& entry = entries[static_cast<std::size_t>(i)];
        pairs->push_back(SPair{entry.band, entry.routeId, entry.kind, entry.kind != 0 ? 1 : 0, CaIndexPlus1Of(entry), true});
    }
    return true;
}

QByteArray CMultiRatEtV5::SectionName(const SPair& pair) const
{
    const char* suffix = pair.variant != 0 ? " CCA ET" : " ET";
    if (pair.caIndexPlus1 == 0)
        return lte_values::Name("LTE BAND%d%s", pair.band, suffix);
    return lte_values::Name("LTE BAND%d Route CA%d%s", pair.band, pair.caIndexPlus1 - 1, suffix);
}

int CMultiRatEtV5::ReadBatch(const std::vector<SPair>& pairs)
{
    auto request = std::make_unique<QUIL_EtReadRequestV5>();
    auto response = std::make_unique<QUIL_EtReadResponseV5>();
    std::memset(request.get(), 0, sizeof(*request));
    std::memset(response.get(), 0, sizeof(*response));
    request->one = 1;
    request->ratMask = multirat_index::RatMask(m_ratIndex);
    request->count = static_cast<std::uint16_t>(pairs.size());
    FillPairs(pairs, request->pairs);
    const int result = QuilCore_MMRF_GetEtV5(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get(), response.get());
    if (result != 0)
        return FailCommand(result);
    if (ChecksStatus() && response->status != QUIL_ET_STATUS_OK)
        return FailStatus();
    return StoreReplies(&m_records, response->records, response->count, true);
}

int CMultiRatEtV5::WriteBatch(const std::vector<SPair>& pairs)
{
    auto request = std::make_unique<QUIL_EtWriteRequestV5>();
    QUIL_EtWriteStatusV5 status{};
    FillWriteRequest(request.get(), pairs, m_records);
    const int result = QuilCore_MMRF_SetEtV5(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get(), &status);
    if (result != 0)
        return FailCommand(result);
    return CheckWriteStatuses(status.statusCount, status.status);
}

void CMultiRatEtV5::ReadSection(TIniFile* file, const char* section, const SPair& pair)
{
    ReadRecordSection(&m_records, pair, &et_sections::ReadV5, file, section);
}

void CMultiRatEtV5::WriteSection(TIniFile* file, const char* section, const SPair& pair)
{
    et_sections::WriteV5(file, section, m_records[SlotIndex(pair.route, pair.slotVariant)]);
}
