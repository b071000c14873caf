#pragma once
// LTE envelope-tracking data of ET interface version 5: one 2172-byte record per entry of the
// target's ET route table (150 route ids, plain or CCA), 27 per command, a status per written
// record; one section per entry.
#include <vector>

#include "common/TZeroedArray.h"
#include "items/multirat/CMultiRatEtRouteItem.h"

class CMultiRatEtV5 : public CMultiRatEtRouteItem {
public:
    static constexpr int kRouteSlots = 150;

    explicit CMultiRatEtV5(unsigned ratIndex);

    // The record of a route, plain (cca false) or CCA; null outside the slots.
    const QUIL_EtRecordV5* Record(int route, bool cca) const;

protected:
    bool QueryPairs(EPhase phase, std::vector<SPair>* pairs) override;
    QByteArray SectionName(const SPair& pair) const override;
    int ReadBatch(const std::vector<SPair>& pairs) override;
    int WriteBatch(const std::vector<SPair>& pairs) override;
    void ReadSection(TIniFile* file, const char* section, const SPair& pair) override;
    void WriteSection(TIniFile* file, const char* section, const SPair& pair) override;

private:
    TZeroedArray<QUIL_EtRecordV5> m_records;
};
