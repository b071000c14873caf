#pragma once
// The items of a RAT core: the RAT's item list, the name-to-index map the workers look names up
// in, and one slot per item class and version (see CCoreItemSlot) in the order of the core's
// slot table. Which slot serves an item and when the target offers it differ from core to core;
// they stay with the core and come in as a rule where a walk over the list needs them.
#include <cstddef>
#include <functional>
#include <initializer_list>

#include <QMap>
#include <QString>
#include <QStringList>

#include "cores/CCoreItemSlots.h"
#include "common/CalItemNames.h"

class TIniFile;

class CRatCoreItems {
public:
    // The slot a core's rule picks for item index; null where it picks none.
    using SlotRule = std::function<CCoreItemSlot*(int index)>;

    template <std::size_t N>
    CRatCoreItems(ECalItemCategory category, const SCoreSlotName (&slotNames)[N])
        : CRatCoreItems(category, slotNames, static_cast<int>(N))
    {
    }
    CRatCoreItems(ECalItemCategory category, const SCoreSlotName* slotNames, int slotCount);
    ~CRatCoreItems();
    CRatCoreItems(const CRatCoreItems&) = delete;
    CRatCoreItems& operator=(const CRatCoreItems&) = delete;

    // Empties every slot and fills the name-to-index map again.
    void Reset();

    // The index of an item name; -1 for a name outside the list.
    int IndexOf(const QString& name) const { return m_itemIndexMap.value(name, -1); }
    // The name of list entry index, the closing error entry included; empty outside.
    QString NameAt(int index) const;

    // Null outside the slots.
    CCoreItemSlot* SlotAt(int position) const { return m_itemSlots.At(position); }
    // Null for a name no slot carries.
    CCoreItemSlot* FindSlot(const QString& className) { return m_itemSlots.Find(className); }
    QStringList SlotClassNames() const { return m_itemSlots.ClassNames(); }
    // The data reset of each of these slots (a core's reset action).
    void ResetData(std::initializer_list<int> positions) const;

    // Whether a rule's slot holds an object that would run.
    static bool HasObject(const CCoreItemSlot* slot) { return slot && !slot->IsEmpty(); }

    // The names of the items (not the error entry) for which test holds, in list order.
    QStringList NamesWhere(const std::function<bool(int index)>& test) const;
    // The names of the items whose probe slot finds its sections in the file, in list order.
    QStringList NamesInFile(TIniFile* file, const SlotRule& probeSlotOf) const;

private:
    SCalItemListView m_list;
    ECalItemCategory m_category;
    QMap<QString, int> m_itemIndexMap;
    // The rules hand out slots from const members of the core.
    mutable CCoreItemSlots m_itemSlots;
};
