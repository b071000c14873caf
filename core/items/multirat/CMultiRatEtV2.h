#pragma once
// LTE envelope-tracking data of ET interface version 2: one record per TX route (256 route ids)
// and variant (plain, FILTER, CCA, CCA FILTER); records of 4716 bytes in two LUT parts, 13 per command, no status on writes.
#include <vector>

#include "items/multirat/CMultiRatEtTxRouteItem.h"

class CMultiRatEtV2 : public CMultiRatEtTxRouteItem {
public:
    static constexpr int kRouteSlots = 256;

    explicit CMultiRatEtV2(unsigned ratIndex);

    // The record of a slot (zeros for one never filled); null outside the slots.
    const QUIL_EtRecordV2* Record(int route, int variant) const;

protected:
    int ReadBatch(const std::vector<SPair>& pairs) override;
    int WriteBatch(const std::vector<SPair>& pairs) override;
    void ReadSection(TIniFile* file, const char* section, const SPair& pair) override;
    void WriteSection(TIniFile* file, const char* section, const SPair& pair) override;

private:
    std::vector<QUIL_EtRecordV2> m_records;
};
