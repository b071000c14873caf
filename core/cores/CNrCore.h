#pragma once
// The core of the NR calibration-data items: RX path loss, APT profile, DPD and ET, each
// served by one multi-RAT object of the newest generation constructed for NR; DPD and ET only
// when the NR capability reports version 1 of them. The lists are empty unless the RAT is
// supported (status 1), and while a C2K modem is active.
//
// Items plug in by slot (see CRatCore): a slot whose class this tool does not carry yet stays
// empty, its item is neither offered nor found in files, and an operation asked for it reports
// code 2 ("nothing was done"). Names outside the NR list report code 5.
#include <QStringList>

#include "cores/CRatCore.h"
#include "cores/TCoreInstance.h"

class CNrCore : public CRatCore, public TCoreInstance<CNrCore> {
    Q_OBJECT
public:
    void UploadFromFlashStart(QStringList items) override;
    void DownloadToFlashStart(QStringList items) override;
    void TriggerResetAction() override;
    SRatSupportStatus GetRatSupportStatus() override;
    // Builds every item object this tool carries (replacing the ones held before; the other
    // slots end up empty) and fills the name-to-index map.
    void InitAllItems() override;
    bool IsItemSupportedByTarget(int index) const override;

protected:
    CNrCore();
    CCoreItemSlot* WorkerSlotOf(int index, EOperation operation) const override;
    CCoreItemSlot* ProbeSlotOf(int index) const override;
    bool OffersItems() override;
};
