#pragma once
// What the two generations of the multi-RAT self-calibration item share: the RAT index with its
// section and mask, the LID table collected once until ResetData, and the two file operations,
// whose steps are the same in both (collect the list, then the table's hexadecimal keys; the
// texts differ by generation inside the table). Each generation collects its list and moves
// the data with its own commands.
#include <cstdint>

#include <QString>

#include "items/common/ICalItemByL1Operation.h"
#include "items/multirat/CSelfCalLidTable.h"

class CMultiRatSelfCalBase : public ICalItemByL1Operation {
public:
    ~CMultiRatSelfCalBase() override;

    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnySelfCalSectionExist(TIniFile* file);
    // Drops the LID table, the message and both flags: the next operation collects the list anew.
    void ResetData();
    // Fills the LID table from the target once; true when it is (or already was) collected.
    virtual bool CollectLidInfo() = 0;

    const CSelfCalLidTable& Lids() const { return m_lids; }

protected:
    CMultiRatSelfCalBase(unsigned ratIndex, CSelfCalLidTable::EGeneration generation);

    // CollectLidInfo, or 1 with "Failed to collect self-cal LID info of " + the section (or the
    // reason the collection refused what the target reported).
    int Collect();
    const char* SectionText() const { return CSelfCalLidTable::SectionOf(m_ratIndex); }
    QString Section() const { return QString::fromLatin1(SectionText()); }
    std::uint16_t RatMask() const { return CSelfCalLidTable::RatMaskOf(m_ratIndex); }

    unsigned m_ratIndex;
    CSelfCalLidTable m_lids;
    bool m_isLidInfoCollected = false;
    QString m_collectProblem;  // why the last collection refused the target's list; empty otherwise
};
