#pragma once
#include <QList>
#include <memory>
#include <vector>

#include "cli/CArgCommon.h"
#include "cli/CArgModemActionItem.h"

// The "Modem<n>Action<m>" sections: one list of steps per modem slot.
class CArgModemAction : public CArgCommon {
public:
    static constexpr int kModemSlots = 8;
    static constexpr int kStepsPerSlot = 10;

    CArgModemAction();
    void Reset() override;
    bool Check() override;
    // Appends the steps found; a missing section ends the reading of that slot.
    bool Read(TIniFile* ini, const QString& settingFileDir) override;

    const std::vector<std::unique_ptr<CArgModemActionItem>>& Slot(int n) const { return m_slots[n]; }
    bool IsEmpty() const;

private:
    std::vector<std::unique_ptr<CArgModemActionItem>> m_slots[kModemSlots];
};
