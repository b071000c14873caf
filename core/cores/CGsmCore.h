#pragma once
// The core of the GSM calibration-data items: AFC, DCXO low-power mode, RX path loss, W
// coefficients, TX IQ, GMSK and EPSK level and ramp tables, gain RF, inter-slot ramps, open-loop
// TX power control, temperature ADC and self-calibration. Several items exist in more than one
// data format; the core holds one object per format and picks one at every call from the GSM
// and multi-RAT capability.
//
// Items plug in by slot (see CRatCore). The core carries every GSM item, so it lists the items
// its target offers exactly as the GSM rules say; an item whose slot is empty (a plug-in's build
// that leaves one out) still reports code 2 ("nothing was done") when run. Names outside the GSM
// list report code 5.
#include <QStringList>

#include "cores/CRatCore.h"
#include "cores/TCoreInstance.h"

class CGsmCore : public CRatCore, public TCoreInstance<CGsmCore> {
    Q_OBJECT
public:
    void UploadFromFlashStart(QStringList items) override;
    void DownloadToFlashStart(QStringList items) override;
    void TriggerResetAction() override;
    // The items the target offers, whether or not a slot holds an object for them now.
    QStringList GetAllSupportItem() override;
    SRatSupportStatus GetRatSupportStatus() override;
    // Builds every item object this tool carries (replacing the ones held before; the other
    // slots end up empty) and fills the name-to-index map.
    void InitAllItems() override;
    bool IsItemSupportedByTarget(int index) const override;

protected:
    CGsmCore();
    CCoreItemSlot* WorkerSlotOf(int index, EOperation operation) const override;
    CCoreItemSlot* ProbeSlotOf(int index) const override;
};
