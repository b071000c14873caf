#pragma once
// The core of the WCDMA calibration-data items. WCDMA items exist in an NVRAM-based generation
// and in L1-based versions; the RX path loss of the main and of the diversity path each have five
// L1 versions. The core holds 27 objects for its 10 items and picks one per item at every call
// from the WCDMA and multi-RAT capability.
//
// Items plug in by slot (see CRatCore). Every item of the WCDMA list has its objects, so the core
// lists its items as the capability offers them, whatever the slots hold; an operation asked for
// an item whose slot is empty reports code 2 ("nothing was done"). Names outside the WCDMA list
// report code 5.
#include <memory>

#include <QString>

#include "cores/CRatCore.h"
#include "cores/TCoreInstance.h"

class CWcdmaAfcV3;

class CWcdmaCore : public CRatCore, public TCoreInstance<CWcdmaCore> {
    Q_OBJECT
public:
    void TriggerResetAction() override;
    SRatSupportStatus GetRatSupportStatus() override;
    // Builds every item object this tool carries (replacing the ones held before; the other
    // slots end up empty) and fills the name-to-index map.
    void InitAllItems() override;
    bool IsItemSupportedByTarget(int index) const override;
    // The items the capability offers, in list order; empty while the RAT is not supported.
    QStringList GetAllSupportItem() override;
    // False when the multi-RAT AFC and temperature ADC, the L1 path loss and path-loss
    // capability bits 3 and 4 are all reported; true as soon as one of them is not.
    bool CheckCalibrationCapability();

    ~CWcdmaCore() override;

protected:
    CWcdmaCore();
    CCoreItemSlot* WorkerSlotOf(int index, EOperation operation) const override;
    CCoreItemSlot* ProbeSlotOf(int index) const override;
    QString NoSlotText(int index, const QString& name) const override;
    // A load lays a TPC file over what the item holds (CWcdmaTpc::ReadFromFileOverHeld): a page's
    // Import after its Read and a restore after its read of the handset change only what the
    // file carries of a band (the file leaves parts of the record out).
    int RunSlot(int index, EOperation operation, CCoreItemSlot& slot) override;

private:
    std::unique_ptr<CWcdmaAfcV3> m_afcV3;
};
