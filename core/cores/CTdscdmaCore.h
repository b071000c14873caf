#pragma once
// The core of the TD-SCDMA calibration-data items: AFC, RX path loss, TX power control,
// temperature ADC and self-calibration. Path loss and TPC exist in several formats chosen per
// call from the TD-SCDMA capability; when the capability asks for it, the self-calibration
// download runs with the target switched into UBIN mode and back.
//
// Items plug in by slot (see CRatCore): a slot whose class this tool does not carry yet stays
// empty, its item is neither offered nor found in files, and an operation asked for it reports
// code 2 ("nothing was done"). Names outside the TD-SCDMA list report code 5.
#include "cores/CRatCore.h"
#include "items/tdscdma/CTdscdmaUbin.h"
#include "cores/TCoreInstance.h"

class CTdscdmaCore : public CRatCore, public TCoreInstance<CTdscdmaCore> {
    Q_OBJECT
public:
    void TriggerResetAction() override;
    SRatSupportStatus GetRatSupportStatus() override;
    // Builds every item object this tool carries (replacing the ones held before; the other
    // slots end up empty) and fills the name-to-index map.
    void InitAllItems() override;
    bool IsItemSupportedByTarget(int index) const override;

protected:
    CTdscdmaCore();
    CCoreItemSlot* WorkerSlotOf(int index, EOperation operation) const override;
    CCoreItemSlot* ProbeSlotOf(int index) const override;
    int RunSlot(int index, EOperation operation, CCoreItemSlot& slot) override;

private:
    int DownloadSelfCal(CCoreItemSlot& slot);

    CTdscdmaUbin m_ubin;
};
