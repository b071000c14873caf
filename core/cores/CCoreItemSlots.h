#pragma once
// The item slots of one core, in the core's member order, found by position (inside the core)
// or by class name (by whoever plugs item objects in).
#include <cstddef>
#include <vector>

#include <QString>
#include <QStringList>

#include "cores/CCoreItemSlot.h"

// One row of a core's slot table: the slot's position (a value of the core's slot enum) and the
// class name of the item object it holds.
struct SCoreSlotName {
    int slot;
    const char* className;
};

// Whether a slot table has one row per slot in slot order: slotCount rows, row i naming slot i.
// A core ties its slot enum and its table together at compile time with it:
//   static_assert(IsSlotTableInOrder(kSlotNames, kSlotCount), "one row per slot, in slot order");
template <std::size_t N>
constexpr bool IsSlotTableInOrder(const SCoreSlotName (&rows)[N], int slotCount)
{
    if (static_cast<int>(N) != slotCount)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].slot != static_cast<int>(i) || rows[i].className == nullptr)
            return false;
    }
    return true;
}

class CCoreItemSlots {
public:
    CCoreItemSlots() = default;
    explicit CCoreItemSlots(const QStringList& classNames);
    // The slots of a core's slot table, in row order.
    CCoreItemSlots(const SCoreSlotName* rows, int count);

    int Count() const { return static_cast<int>(m_slots.size()); }
    // Null outside the slots.
    CCoreItemSlot* At(int position);
    const CCoreItemSlot* At(int position) const;
    // Null for a name no slot carries.
    CCoreItemSlot* Find(const QString& className);
    QStringList ClassNames() const;
    // Empties every slot, in reverse member order.
    void ClearAll();

private:
    std::vector<CCoreItemSlot> m_slots;
};
