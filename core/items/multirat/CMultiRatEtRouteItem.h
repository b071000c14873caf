#pragma once
// What the ET items of interface versions 2, 3 and 5 share: records per route id and variant
// slot, a present map and data-valid flag, the walk over the target's route table in batches,
// the refusal of route ids, variants and counts that have no room in the item, and the four
// operations in their order of checks. Each version brings its route table, records, commands,
// status checks and sections.
#include <cstdint>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QString>

#include "QuilCoreMultiRatDpdEt.h"
#include "common/TZeroedArray.h"
#include "capability/CLteCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "items/multirat/MultiRatIndex.h"

class CMultiRatEtRouteItem : public ICalItemByL1Operation {
public:
    ~CMultiRatEtRouteItem() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;
    bool IsAnyEtSectionExist(TIniFile* file);

    bool IsPresent(int route, int slotVariant) const;

protected:
    // One (route, variant) of the route table: what a section and a request name.
    struct SPair {
        int band = 0;
        int route = 0;
        int variant = 0;      // as requested and written ("path_select"; V5 the CCA value)
        int slotVariant = 0;  // where its record is kept
        int caIndexPlus1 = 0; // 0: single route
        bool taken = true;    // the route's mask allows the variant (probes look at the others)
    };
    enum EPhase { kTransfer, kProbe, kCheck, kLoad, kSave };

    CMultiRatEtRouteItem(unsigned ratIndex, int routeSlots, int variantSlots, int batch, const char* ratFormat);

    // The pairs of the route table in table order, every variant a section may have (taken or
    // not); false with m_message set (the phase picks the text) when a query fails.
    virtual bool QueryPairs(EPhase phase, std::vector<SPair>* pairs) = 0;
    virtual QByteArray SectionName(const SPair& pair) const = 0;
    // One read batch: the target's records stored by their own heads through StoreReturned.
    virtual int ReadBatch(const std::vector<SPair>& pairs) = 0;
    // One write batch of present slots.
    virtual int WriteBatch(const std::vector<SPair>& pairs) = 0;
    virtual void ReadSection(TIniFile* file, const char* section, const SPair& pair) = 0;
    virtual void WriteSection(TIniFile* file, const char* section, const SPair& pair) = 0;

    // Refuses a route id or variant slot outside the item (1 with the route-limit text).
    bool CheckSlot(int route, int slotVariant);
    // Refuses a reply count beyond the batch's room (1).
    bool CheckCount(int count, int room);
    void MarkStored(int route, int slotVariant);

    // The (route, variant) pairs of a read request.
    static void FillPairs(const std::vector<SPair>& pairs, QUIL_EtPair* out)
    {
        for (std::size_t k = 0; k < pairs.size(); ++k)
            out[k] = QUIL_EtPair{static_cast<std::uint16_t>(pairs[k].route), static_cast<std::uint16_t>(pairs[k].variant)};
    }
    // A write request of the batch's present records, RAT mask and count set, the rest zero.
    template <typename Request, typename Record>
    void FillWriteRequest(Request* request, const std::vector<SPair>& pairs, const TZeroedArray<Record>& store) const
    {
        std::memset(request, 0, sizeof(*request));
        request->ratMask = multirat_index::RatMask(m_ratIndex);
        request->count = static_cast<std::uint16_t>(pairs.size());
        for (std::size_t k = 0; k < pairs.size(); ++k)
            request->records[k] = store[SlotIndex(pairs[k].route, pairs[k].slotVariant)];
    }
    // The records of a read reply, each into the slot its own head names (ccaSlots: slot 1 for
    // any nonzero variant); count and heads checked before anything is stored.
    template <typename Record>
    int StoreReplies(TZeroedArray<Record>* store, const Record* records, int count, bool ccaSlots)
    {
        if (!CheckCount(count, m_batch))
            return EQuilAppStatusCode_General_Error;
        for (int k = 0; k < count; ++k) {
            const int slotVariant = ccaSlots ? (records[k].head.variant != 0 ? 1 : 0) : records[k].head.variant;
            if (!CheckSlot(records[k].head.route, slotVariant))
                return EQuilAppStatusCode_General_Error;
            (*store)[SlotIndex(records[k].head.route, slotVariant)] = records[k];
            MarkStored(records[k].head.route, slotVariant);
        }
        return EQuilAppStatusCode_Success;
    }
    // The per-record statuses of a write reply (LTE indexes only).
    template <typename Status>
    int CheckWriteStatuses(int count, const Status* statuses)
    {
        if (!ChecksStatus())
            return EQuilAppStatusCode_Success;
        if (!CheckCount(count, m_batch))
            return EQuilAppStatusCode_General_Error;
        for (int k = 0; k < count; ++k)
            if (statuses[k] != QUIL_ET_STATUS_OK)
                return FailStatus();
        return EQuilAppStatusCode_Success;
    }
    // A slot's record from its section: zero-filled, its head from the pair, then the keys.
    template <typename Record>
    void ReadRecordSection(TZeroedArray<Record>* store, const SPair& pair,
                           void (*read)(TIniFile*, const char*, Record*), TIniFile* file, const char* section)
    {
        Record& record = (*store)[SlotIndex(pair.route, pair.slotVariant)];
        record = Record{};
        record.head = QUIL_EtRecordHead{static_cast<std::uint16_t>(pair.band), static_cast<std::uint16_t>(pair.route),
                                        static_cast<std::uint16_t>(pair.variant)};
        read(file, section, &record);
    }
    // True for the LTE indexes, whose statuses are checked.
    bool ChecksStatus() const;
    int FailStatus();
    std::size_t SlotIndex(int route, int slotVariant) const
    {
        return static_cast<std::size_t>(route) * static_cast<std::size_t>(m_variantSlots) + static_cast<std::size_t>(slotVariant);
    }

    unsigned m_ratIndex;
    int m_routeSlots;
    int m_variantSlots;
    int m_batch;
    CLteCapability m_lteCapObj;

private:
    // The RAT test of a load (code) or save (code, with the text of an unknown index).
    bool RatServed(bool messageForUnknown);
    int QueryCheckedPairs(EPhase phase, std::vector<SPair>* pairs, int queryFailure);

    const char* m_ratFormat;
    std::vector<bool> m_present;
};
