#pragma once
// The core of the TD-SCDMA calibration-data items: AFC, RX path loss, TX power control,
// temperature ADC and self-calibration. Path loss and TPC exist in several formats chosen per
// call from the TD-SCDMA capability; when the capability asks for it, the self-calibration
// download runs with the target switched into UBIN mode and back.
//
// Items plug in by slot (see CCoreItemSlot): a slot whose class this tool does not carry yet
// stays empty, its item is neither offered nor found in files, and an operation asked for it
// reports code 2 ("nothing was done"). Names outside the TD-SCDMA list report code 5.
#include <QString>
#include <QStringList>

#include "cores/CRatCoreItems.h"
#include "cores/CTdscdmaUbin.h"
#include "cores/IRfCoreCalDataOperation.h"

class CTdscdmaCore : public IRfCoreCalDataOperation {
    Q_OBJECT
public:
    static CTdscdmaCore* GetInstance();

    void UploadFromFlashInternal() override;
    void SaveToFileInternal() override;
    void LoadFromFileInternal() override;
    void DownloadToFlashInternal() override;
    // Empty only when the RAT is not supported (status 2).
    QStringList GetAllSupportItem() override;
    QStringList GetSupportItemFromFile(TIniFile* file) override;
    void TriggerResetAction() override;
    SRatSupportStatus GetRatSupportStatus() override;
    // Builds every item object this tool carries (replacing the ones held before; the other
    // slots end up empty) and fills the name-to-index map.
    void InitAllItems() override;
    // The name of entry index of the TD-SCDMA list (the closing error entry included); empty
    // outside.
    virtual QString GetItemNameByIndex(int index) { return m_items.NameAt(index); }

    // Whether the target's capability offers entry index of the TD-SCDMA list, whatever this tool
    // carries (GetAllSupportItem also needs an object to run).
    bool IsItemSupportedByTarget(int index) const;
    // Whether an object would run for entry index in an upload or download now.
    bool HasItemObject(int index) const { return CRatCoreItems::HasObject(WorkerSlotOf(index, EOperation::Upload)); }

    // The item slots, by class name, for plugging item objects in.
    CCoreItemSlot* GetItemSlot(const QString& className) { return m_items.FindSlot(className); }
    QStringList GetItemSlotNames() const { return m_items.SlotClassNames(); }

private:
    CTdscdmaCore();
    // The slot the workers use for entry index now; null where the rule gives no object.
    CCoreItemSlot* WorkerSlotOf(int index, EOperation operation) const;
    // The slot whose section probe decides entry index in GetSupportItemFromFile; null where
    // the rule probes nothing.
    CCoreItemSlot* ProbeSlotOf(int index) const;
    int RunItem(EOperation operation, const QString& name);
    int DownloadSelfCal(CCoreItemSlot& slot);

    CTdscdmaUbin m_ubin;
    // The name map and one slot per item class and version, in member order. Last member (see
    // CRatCoreItems).
    CRatCoreItems m_items;
};
