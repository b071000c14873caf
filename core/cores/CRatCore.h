#pragma once
// The frame of the RAT cores (GSM, TD-SCDMA, WCDMA, LTE, NR). It owns the core's items (its
// item list and one slot per item class and version, see CRatCoreItems), offers them in the
// lists, and runs an item by name: the name's index, the slot the core's rule picks for it now,
// the slot's object.
//
// A core brings only what is its own:
//   - its tables: the item indexes of its list, its slot enum and slot table (SCoreSlotName rows,
//     tied to the enum by IsSlotTableInOrder), its worker texts; all handed to the constructor;
//   - its rules: IsItemSupportedByTarget, WorkerSlotOf (the slot the workers run now) and
//     ProbeSlotOf (the slot whose sections tell whether a file holds the item);
//   - InitAllItems, which plugs the item objects this tool carries, one line per object:
//       m_items.SlotAt(kSlotAfc)->Plug(std::make_unique<CGsmAfc>(), &CGsmAfc::IsAnyAfcSectionExist);
//     a slot left empty keeps its item out of the lists and reports code 2 when run;
//   - GetRatSupportStatus and TriggerResetAction;
//   - where it needs them, the hooks below: when the lists offer items at all, what a name
//     without a slot reports, and steps around one item's run.
//
// Names outside the core's list report code 5.
#include <cstddef>

#include <QString>
#include <QStringList>

#include "cores/CRatCoreItems.h"
#include "cores/IRfCoreCalDataOperation.h"

class CRatCore : public IRfCoreCalDataOperation {
    Q_OBJECT
public:
    // The items whose target capability offers them and for which an object would run; empty
    // while OffersItems is false.
    QStringList GetAllSupportItem() override;
    // The items whose probe slot finds its sections in the file; empty while OffersItemsInFiles
    // is false.
    QStringList GetSupportItemFromFile(TIniFile* file) override;

    // The name of entry index of the core's list (the closing error entry included); empty
    // outside.
    virtual QString GetItemNameByIndex(int index) { return m_items.NameAt(index); }
    // Whether the target's capability offers entry index of the list, whatever this tool
    // carries (GetAllSupportItem also needs an object to run).
    virtual bool IsItemSupportedByTarget(int index) const = 0;
    // Whether an object would run for entry index in an upload or download now.
    bool HasItemObject(int index) const { return CRatCoreItems::HasObject(WorkerSlotOf(index, EOperation::Upload)); }

    // The item slots, by class name, for plugging item objects in.
    CCoreItemSlot* GetItemSlot(const QString& className) { return m_items.FindSlot(className); }
    QStringList GetItemSlotNames() const { return m_items.SlotClassNames(); }

protected:
    template <std::size_t N>
    CRatCore(ECalItemCategory category, const SCoreSlotName (&slotNames)[N], const SCoreTexts& texts)
        : IRfCoreCalDataOperation(texts), m_items(category, slotNames)
    {
    }

    // The slot the workers use for entry index now; null where the rule gives no object.
    virtual CCoreItemSlot* WorkerSlotOf(int index, EOperation operation) const = 0;
    // The slot whose section probe decides entry index in GetSupportItemFromFile; null where
    // the rule probes nothing.
    virtual CCoreItemSlot* ProbeSlotOf(int index) const = 0;

    // Whether the lists offer anything now: unless the RAT is not supported (status 2).
    virtual bool OffersItems();
    // The same for the file list.
    virtual bool OffersItemsInFiles() { return OffersItems(); }
    // The text of an item for which the rule picks no slot now: no data format for this target
    // by default; its result has code 2.
    virtual QString NoSlotText(int index, const QString& name) const;
    // Runs the slot's object; a core overrides it to add its own steps around the call.
    virtual int RunSlot(int index, EOperation operation, CCoreItemSlot& slot);

    // The name's index, the slot the rule picks now (anew at every call, so a capability reset
    // in between takes effect at once), the slot's object.
    int RunItem(EOperation operation, const QString& name) override;
    // What RunItem would refuse the name with, from the same rule.
    QString ItemRefusal(EOperation operation, const QString& name) const override;

    CRatCoreItems m_items;

private:
    // The rule both follow: the refusal's text and code, or the slot to run (*slot).
    QString Refusal(EOperation operation, const QString& name, CCoreItemSlot** slot, int* code) const;
};
