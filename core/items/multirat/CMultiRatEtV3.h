#pragma once
// LTE envelope-tracking data of ET interface version 3: one record per TX route (50 route ids)
// and variant (plain, FILTER, CCA, CCA FILTER); records of 1540 bytes, 40 per command, a status per written record.
#include <vector>

#include "items/multirat/CMultiRatEtTxRouteItem.h"

class CMultiRatEtV3 : public CMultiRatEtTxRouteItem {
public:
    static constexpr int kRouteSlots = 50;

    explicit CMultiRatEtV3(unsigned ratIndex);

    // The record of a slot (zeros for one never filled); null outside the slots.
    const QUIL_EtRecordV3* Record(int route, int variant) const;

protected:
    int ReadBatch(const std::vector<SPair>& pairs) override;
    int WriteBatch(const std::vector<SPair>& pairs) override;
    void ReadSection(TIniFile* file, const char* section, const SPair& pair) override;
    void WriteSection(TIniFile* file, const char* section, const SPair& pair) override;

private:
    std::vector<QUIL_EtRecordV3> m_records;
};
