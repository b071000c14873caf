#pragma once
// The core of the LTE calibration-data items. LTE data exist in several generations, so the
// core holds one object per version of every item (28 objects for 11 items) and picks, for each
// item at every call, the version the LTE and multi-RAT capability reports.
//
// Items plug in by slot (see CCoreItemSlot): a slot whose class this tool does not carry yet
// stays empty, its item is neither offered nor found in files, and an operation asked for it
// reports code 2 ("nothing was done"). Names outside the LTE list report code 5.
#include <QString>
#include <QStringList>

#include "cores/CRatCoreItems.h"
#include "cores/IRfCoreCalDataOperation.h"

class CLteCore : public IRfCoreCalDataOperation {
    Q_OBJECT
public:
    static CLteCore* GetInstance();

    void UploadFromFlashInternal() override;
    void SaveToFileInternal() override;
    void LoadFromFileInternal() override;
    void DownloadToFlashInternal() override;
    // Empty only when the RAT is not supported (status 2); the file list also when the
    // LTE RF chip id is 0.
    QStringList GetAllSupportItem() override;
    QStringList GetSupportItemFromFile(TIniFile* file) override;
    void TriggerResetAction() override;
    SRatSupportStatus GetRatSupportStatus() override;
    // Builds every item object this tool carries (replacing the ones held before; the other
    // slots end up empty) and fills the name-to-index map.
    void InitAllItems() override;
    // The name of entry index of the LTE list (the closing error entry included); empty outside.
    virtual QString GetItemNameByIndex(int index) { return m_items.NameAt(index); }

    // Whether the target's capability offers entry index of the LTE list, whatever this tool
    // carries (GetAllSupportItem also needs an object to run).
    bool IsItemSupportedByTarget(int index) const;
    // Whether an object would run for entry index in an upload or download now.
    bool HasItemObject(int index) const { return CRatCoreItems::HasObject(WorkerSlotOf(index, EOperation::Upload)); }

    // The item slots, by class name, for plugging item objects in.
    CCoreItemSlot* GetItemSlot(const QString& className) { return m_items.FindSlot(className); }
    QStringList GetItemSlotNames() const { return m_items.SlotClassNames(); }

private:
    CLteCore();
    // The slot the workers use for entry index now; null where the rule gives no object.
    CCoreItemSlot* WorkerSlotOf(int index, EOperation operation) const;
    // The slot whose section probe decides entry index in GetSupportItemFromFile; null where
    // the rule probes nothing.
    CCoreItemSlot* ProbeSlotOf(int index) const;
    int RunItem(EOperation operation, const QString& name);

    // The name map and one slot per item class and version, in member order. Last member (see
    // CRatCoreItems).
    CRatCoreItems m_items;
};
