#include "cores/CRatCore.h"

QStringList CRatCore::GetAllSupportItem()
{
    if (!OffersItems())
        return QStringList();
    return m_items.NamesWhere([this](int index) { return IsItemSupportedByTarget(index) && HasItemObject(index); });
}

QStringList CRatCore::GetSupportItemFromFile(TIniFile* file)
{
    if (!OffersItemsInFiles())
        return QStringList();
    return m_items.NamesInFile(file, [this](int index) { return ProbeSlotOf(index); });
}

bool CRatCore::OffersItems()
{
    return GetRatSupportStatus().m_status != ERatSupportStatus_NotSupported;
}

int CRatCore::RecordNoSlot(int, const QString& name)
{
    return RecordNoDataFormat(name);
}

int CRatCore::RunSlot(int, EOperation operation, CCoreItemSlot& slot)
{
    return RunItemOperation(slot, operation);
}

int CRatCore::RunItem(EOperation operation, const QString& name)
{
    const int index = m_items.IndexOf(name);
    if (index < 0)
        return RecordUnknownItem(name);
    CCoreItemSlot* slot = WorkerSlotOf(index, operation);
    if (!slot)
        return RecordNoSlot(index, name);
    if (slot->IsEmpty())
        return RecordItemWithoutObject(name);
    return RunSlot(index, operation, *slot);
}

#include "moc_CRatCore.cpp"
