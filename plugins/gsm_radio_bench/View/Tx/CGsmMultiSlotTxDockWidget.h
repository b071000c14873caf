#pragma once
// The multi-slot TX page ("Multi-Slot TX"): Start makes the target transmit in the slots ticked
// in the mask, each with its coding scheme and PCL, until Stop; the target first takes the
// band's GMSK and EPSK rollback the slots' schemes need. The TX rollback table of the band
// (1/8 dB for two to five slots) is read from and written to the target for every band by Read
// and Write; the band selector keeps each band's edits in the "TX Rollback" item, so a Write
// stores them all. A transfer may run while the target transmits; the page is off meanwhile.
#include "framework/pages/CSelectorCalDataPage.h"

class CStartStopOperation;

class CGsmMultiSlotTxDockWidget : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CGsmMultiSlotTxDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return false; }
    CStartStopOperation* TestOperation() const { return m_test; }

private:
    CStartStopOperation* m_test = nullptr;
};
