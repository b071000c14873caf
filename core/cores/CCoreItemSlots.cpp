#include "cores/CCoreItemSlots.h"

CCoreItemSlots::CCoreItemSlots(const QStringList& classNames)
{
    m_slots.reserve(static_cast<std::size_t>(classNames.size()));
    for (const QString& name : classNames)
        m_slots.emplace_back(name);
}

CCoreItemSlots::CCoreItemSlots(const SCoreSlotName* rows, int count)
{
    m_slots.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        m_slots.emplace_back(QString::fromLatin1(rows[i].className));
}

CCoreItemSlot* CCoreItemSlots::At(int position)
{
    if (position < 0 || position >= Count())
        return nullptr;
    return &m_slots[static_cast<std::size_t>(position)];
}

const CCoreItemSlot* CCoreItemSlots::At(int position) const
{
    if (position < 0 || position >= Count())
        return nullptr;
    return &m_slots[static_cast<std::size_t>(position)];
}

CCoreItemSlot* CCoreItemSlots::Find(const QString& className)
{
    for (CCoreItemSlot& slot : m_slots)
        if (slot.GetClassName() == className)
            return &slot;
    return nullptr;
}

QStringList CCoreItemSlots::ClassNames() const
{
    QStringList names;
    for (const CCoreItemSlot& slot : m_slots)
        names << slot.GetClassName();
    return names;
}

void CCoreItemSlots::ClearAll()
{
    for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it)
        it->Clear();
}
