#pragma once
// The item slots of one core, in the core's member order, found by position (inside the core)
// or by class name (by whoever plugs item objects in).
#include <vector>

#include <QString>
#include <QStringList>

#include "cores/CCoreItemSlot.h"

class CCoreItemSlots {
public:
    CCoreItemSlots() = default;
    explicit CCoreItemSlots(const QStringList& classNames);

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
