#pragma once
// The core of the LTE calibration-data items. LTE data exist in several generations, so the
// core holds one object per version of every item (28 objects for 11 items) and picks, for each
// item at every call, the version the LTE and multi-RAT capability reports. The lists are empty
// only when the RAT is not supported (status 2); the file list also when the LTE RF chip id is 0.
//
// Items plug in by slot (see CRatCore): a slot whose class this tool does not carry yet stays
// empty, its item is neither offered nor found in files, and an operation asked for it reports
// code 2 ("nothing was done"). Names outside the LTE list report code 5.
#include <QString>

#include "cores/CRatCore.h"
#include "cores/TCoreInstance.h"

class CLteCore : public CRatCore, public TCoreInstance<CLteCore> {
    Q_OBJECT
public:
    void TriggerResetAction() override;
    SRatSupportStatus GetRatSupportStatus() override;
    // Builds every item object this tool carries (replacing the ones held before; the other
    // slots end up empty) and fills the name-to-index map.
    void InitAllItems() override;
    bool IsItemSupportedByTarget(int index) const override;

protected:
    CLteCore();
    CCoreItemSlot* WorkerSlotOf(int index, EOperation operation) const override;
    CCoreItemSlot* ProbeSlotOf(int index) const override;
    bool OffersItemsInFiles() override;
    QString NoSlotText(int index, const QString& name) const override;
    int RunSlot(int index, EOperation operation, CCoreItemSlot& slot) override;
};
