#include "cores/CRatCoreItems.h"

#include "cores/IRfCoreCalDataOperation.h"

CRatCoreItems::CRatCoreItems(IRfCoreCalDataOperation& core, ECalItemCategory category,
                             const QStringList& slotClassNames)
    : m_core(core), m_list(CalItemListOf(category)), m_category(category), m_itemSlots(slotClassNames)
{
}

CRatCoreItems::~CRatCoreItems()
{
    // A worker still running uses the items: it must end before they go.
    m_core.WaitForWorker();
    m_itemSlots.ClearAll();
}

void CRatCoreItems::Reset()
{
    m_itemSlots.ClearAll();
    m_itemIndexMap = IRfCoreCalDataOperation::ItemIndexMapOf(m_category);
}

QString CRatCoreItems::NameAt(int index) const
{
    if (index < 0 || index > m_list.m_itemCount)
        return QString();
    return m_list.m_items[index].m_itemName;
}

QStringList CRatCoreItems::NamesWhere(const std::function<bool(int index)>& test) const
{
    QStringList names;
    for (int i = 0; i < m_list.m_itemCount; ++i)
        if (test(i))
            names << m_list.m_items[i].m_itemName;
    return names;
}

QStringList CRatCoreItems::NamesInFile(TIniFile* file, const SlotRule& probeSlotOf) const
{
    return NamesWhere([&](int index) {
        const CCoreItemSlot* slot = probeSlotOf(index);
        return slot && slot->HasSection(file);
    });
}
