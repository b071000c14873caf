#pragma once
// The ET items of interface versions 2 and 3 differ only in their records, batch sizes, commands
// and status blocks, which a traits type names:
//   TRecord, TReadRequest, TReadResponse, TWriteRequest; kRouteSlots, kBatch;
//   kReadCarriesRatMask; TWriteStatus (void when writes report none);
//   Read(context, time-out, request, response), Write(context, time-out, request[, status]);
//   ReadSection(file, section, record*), WriteSection(file, section, record).
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "common/TZeroedArray.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/multirat/CMultiRatEtTxRouteItem.h"

template <typename Traits>
class TMultiRatEtTxRouteVersion : public CMultiRatEtTxRouteItem {
public:
    using TRecord = typename Traits::TRecord;
    static constexpr int kRouteSlots = Traits::kRouteSlots;
    static constexpr int kVariants = 4;

    // The record of a slot (zeros for one never filled); null outside the slots.
    const TRecord* Record(int route, int variant) const
    {
        if (route < 0 || route >= kRouteSlots || variant < 0 || variant >= kVariants)
            return nullptr;
        return &m_records[SlotIndex(route, variant)];
    }

protected:
    explicit TMultiRatEtTxRouteVersion(unsigned ratIndex)
        : CMultiRatEtTxRouteItem(ratIndex, kRouteSlots, Traits::kBatch),
          m_records(static_cast<std::size_t>(kRouteSlots) * kVariants)
    {
    }

    int ReadBatch(const std::vector<SPair>& pairs) override
    {
        // About 60 KB each: kept off the worker thread's stack.
        auto request = std::make_unique<typename Traits::TReadRequest>();
        auto response = std::make_unique<typename Traits::TReadResponse>();
        std::memset(request.get(), 0, sizeof(*request));
        std::memset(response.get(), 0, sizeof(*response));
        if constexpr (Traits::kReadCarriesRatMask)
            request->ratMask = multirat_index::RatMask(m_ratIndex);
        request->count = static_cast<std::uint16_t>(pairs.size());
        FillPairs(pairs, request->pairs);
        const int result = Traits::Read(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get(), response.get());
        if (result != 0)
            return FailCommand(result);
        if (ChecksStatus() && response->status != QUIL_ET_STATUS_OK)
            return FailStatus();
        return StoreReplies(&m_records, response->records, response->count, false);
    }

    int WriteBatch(const std::vector<SPair>& pairs) override
    {
        auto request = std::make_unique<typename Traits::TWriteRequest>();
        FillWriteRequest(request.get(), pairs, m_records);
        if constexpr (std::is_void<typename Traits::TWriteStatus>::value) {
            const int result = Traits::Write(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get());
            return result != 0 ? FailCommand(result) : static_cast<int>(EQuilAppStatusCode_Success);
        } else {
            typename Traits::TWriteStatus status{};
            const int result = Traits::Write(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, request.get(), &status);
            if (result != 0)
                return FailCommand(result);
            return CheckWriteStatuses(status.statusCount, status.status);
        }
    }

    void ReadSection(TIniFile* file, const char* section, const SPair& pair) override
    {
        ReadRecordSection(&m_records, pair, &Traits::ReadSection, file, section);
    }

    void WriteSection(TIniFile* file, const char* section, const SPair& pair) override
    {
        Traits::WriteSection(file, section, m_records[SlotIndex(pair.route, pair.slotVariant)]);
    }

private:
    TZeroedArray<TRecord> m_records;
};
