#include "cores/CRatCoreItems.h"

#include "common/QuilAssert.h"
#include "cores/IRfCoreCalDataOperation.h"

CRatCoreItems::CRatCoreItems(ECalItemCategory category, const SCoreSlotName* slotNames, int slotCount)
    : m_list(CalItemListOf(category)), m_category(category), m_itemSlots(slotNames, slotCount)
{
}

CRatCoreItems::~CRatCoreItems()
{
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

void CRatCoreItems::ResetData(std::initializer_list<int> positions) const
{
    for (int position : positions) {
        CCoreItemSlot* slot = m_itemSlots.At(position);
        QUIL_ASSERT(slot != nullptr, continue);
        slot->ResetData();
    }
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
