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

QString CRatCore::NoSlotText(int, const QString& name) const
{
    return NoDataFormatText(name);
}

int CRatCore::RunSlot(int, EOperation operation, CCoreItemSlot& slot)
{
    return RunItemOperation(slot, operation);
}

QString CRatCore::Refusal(EOperation operation, const QString& name, CCoreItemSlot** slot, int* code) const
{
    *slot = nullptr;
    *code = EQuilAppStatusCode_General_NotExecuted;
    const int index = m_items.IndexOf(name);
    if (index < 0) {
        *code = EQuilAppStatusCode_General_InvalidParameter;
        return UnknownItemText(name);
    }
    CCoreItemSlot* picked = WorkerSlotOf(index, operation);
    if (!picked)
        return NoSlotText(index, name);
    if (picked->IsEmpty())
        return ItemWithoutObjectText(name);
    *slot = picked;
    return QString();
}

int CRatCore::RunItem(EOperation operation, const QString& name)
{
    CCoreItemSlot* slot = nullptr;
    int code = EQuilAppStatusCode_Success;
    const QString refusal = Refusal(operation, name, &slot, &code);
    if (!slot) {
        m_lastMessage = refusal;
        return code;
    }
    return RunSlot(m_items.IndexOf(name), operation, *slot);
}

QString CRatCore::ItemRefusal(EOperation operation, const QString& name) const
{
    CCoreItemSlot* slot = nullptr;
    int code = EQuilAppStatusCode_Success;
    return Refusal(operation, name, &slot, &code);
}

#include "moc_CRatCore.cpp"
