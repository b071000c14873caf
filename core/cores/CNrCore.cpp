#include "CNrCore.h"

#include <QDebug>

#include "CalItemNames.h"
#include "TIniFile.h"

namespace {

// Indexes of the NR item list.
enum ENrItem {
    kRxPathLoss = 0,
    kAptProfile = 1,
    kDpd = 2,
    kEt = 3,
};

// Item objects in member order.
enum ENrSlot {
    kSlotAptProfileV7,
    kSlotPathLossV7,
    kSlotDpdV7,
    kSlotEtV7,
};

const QStringList kSlotClassNames = {"CMultiRatAptProfileV7", "CMultiRatPathLossV7", "CMultiRatDpdV7", "CMultiRatEtV7"};

constexpr int kNrItemVersion1 = 1;

const char kConnectionHint[] = "Please check the SW load stability or connection status of the target and tool.";

SRatSupportStatus Status(int status, const char* reason, const char* hint = "")
{
    SRatSupportStatus record;
    record.m_status = status;
    record.m_reason = QString::fromLatin1(reason);
    record.m_hint = QString::fromLatin1(hint);
    return record;
}

QString NoObjectForTargetMessage(const QString& name)
{
    return QStringLiteral("Item \"%1\" has no data format for this target; nothing was done.").arg(name);
}

}  // namespace

CNrCore* CNrCore::GetInstance()
{
    static CNrCore instance;
    return &instance;
}

CNrCore::CNrCore() : m_itemSlots(kSlotClassNames)
{
    m_lastMessage.clear();
    InitAllItems();
}

CNrCore::~CNrCore()
{
    WaitForWorker();
    m_itemSlots.ClearAll();
}

void CNrCore::InitAllItems()
{
    for (int i = 0; i < kNrCalItemCount; ++i)
        m_itemIndexMap.insert(NrCalItemList[i].m_itemName, NrCalItemList[i].m_itemId);
    m_itemResults.resize(0);
    // The multi-RAT V7 item classes arrive with their own work; until then every slot stays
    // empty.
    m_itemSlots.ClearAll();
}

CCoreItemSlot* CNrCore::GetItemSlot(const QString& className)
{
    return m_itemSlots.Find(className);
}

QStringList CNrCore::GetItemSlotNames() const
{
    return m_itemSlots.ClassNames();
}

bool CNrCore::IsItemSupportedByTarget(int index) const
{
    switch (index) {
    case kRxPathLoss:
    case kAptProfile:
        return true;
    case kDpd:
        return m_nrCapObj.GetDpdVersion() == kNrItemVersion1;
    case kEt:
        return m_nrCapObj.GetEtVersion() == kNrItemVersion1;
    default:
        return false;
    }
}

CCoreItemSlot* CNrCore::WorkerSlotOf(int index, EOperation) const
{
    switch (index) {
    case kRxPathLoss:
        return m_itemSlots.At(kSlotPathLossV7);
    case kAptProfile:
        return m_itemSlots.At(kSlotAptProfileV7);
    case kDpd:
        return m_nrCapObj.IsDpdVersion1() ? m_itemSlots.At(kSlotDpdV7) : nullptr;
    case kEt:
        return m_nrCapObj.IsEtVersion1() ? m_itemSlots.At(kSlotEtV7) : nullptr;
    default:
        return nullptr;
    }
}

CCoreItemSlot* CNrCore::ProbeSlotOf(int index) const
{
    return IsItemSupportedByTarget(index) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
}

bool CNrCore::HasItemObject(int index) const
{
    const CCoreItemSlot* slot = WorkerSlotOf(index, EOperation::Upload);
    return slot && !slot->IsEmpty();
}

QStringList CNrCore::GetAllSupportItem()
{
    QStringList items;
    // A C2K modem ends the question before any NR query.
    if (ActiveModemServiceType() == kC2kServiceType)
        return items;
    if (GetRatSupportStatus().m_status != ERatSupportStatus_Supported)
        return items;
    for (int i = 0; i < kNrCalItemCount; ++i)
        if (IsItemSupportedByTarget(i) && HasItemObject(i))
            items << NrCalItemList[i].m_itemName;
    return items;
}

QStringList CNrCore::GetSupportItemFromFile(TIniFile* file)
{
    QStringList items;
    if (ActiveModemServiceType() == kC2kServiceType)
        return items;
    if (GetRatSupportStatus().m_status != ERatSupportStatus_Supported)
        return items;
    for (int i = 0; i < kNrCalItemCount; ++i) {
        const CCoreItemSlot* slot = ProbeSlotOf(i);
        if (slot && slot->HasSection(file))
            items << NrCalItemList[i].m_itemName;
    }
    return items;
}

int CNrCore::RunItem(EOperation operation, const QString& name)
{
    const int index = m_itemIndexMap.value(name, -1);
    if (index < 0)
        return RecordUnknownItem(name);
    CCoreItemSlot* slot = WorkerSlotOf(index, operation);
    if (!slot) {
        m_lastMessage = NoObjectForTargetMessage(name);
        return EQuilAppStatusCode_General_NotExecuted;
    }
    if (slot->IsEmpty())
        return RecordItemWithoutObject(name);
    return RunItemOperation(*slot, operation);
}

void CNrCore::UploadFromFlashInternal()
{
    RunWorker(EOperation::Upload,
              {QStringLiteral("[CNrCore]UploadFromFlashInternal---itemCount"), QStringLiteral("UploadFromFlashInternal()"),
               QStringLiteral("[CNrCore]UploadFromFlashInternal()--"), QStringLiteral("[CNrCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Upload, name); });
}

void CNrCore::DownloadToFlashInternal()
{
    RunWorker(EOperation::Download,
              {QStringLiteral("[CNrCore] DownloadToFlashInternal--- itemCount"),
               QStringLiteral("[CNrCore] DownloadToFlashInternal()"), QStringLiteral("[CNrCore]DownloadToFlashInternal()--"),
               QStringLiteral("[CNrCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Download, name); });
}

void CNrCore::SaveToFileInternal()
{
    RunWorker(EOperation::Save,
              {QStringLiteral("[CNrCore] SaveToFileInternal--- itemCount"), QStringLiteral("[CNrCore] SaveToFileInternal()"),
               QStringLiteral("[CNrCore] SaveToFileInternal---"), QStringLiteral("[CNrCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Save, name); });
}

void CNrCore::LoadFromFileInternal()
{
    RunWorker(EOperation::Load,
              {QStringLiteral("[CNrCore] LoadFromFileInternal--- itemCount"), QStringLiteral("[CNrCore] LoadFromFileInternal()"),
               QStringLiteral("[CNrCore] LoadFromFileInternal---"), QStringLiteral("[CNrCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Load, name); });
}

void CNrCore::UploadFromFlashStart(QStringList items)
{
    qDebug().noquote() << "[CNrCore]UploadFromFlashStart()" << items.size();
    StartWorker(EOperation::Upload, items, nullptr);
    qDebug().noquote() << "[CNrCore]UploadFromFlashStart()--";
}

void CNrCore::DownloadToFlashStart(QStringList items)
{
    qDebug().noquote() << "[CNrCore]DownloadToFlashStart()" << items.size();
    StartWorker(EOperation::Download, items, nullptr);
    qDebug().noquote() << "[CNrCore]DownloadToFlashStart()--";
}

void CNrCore::LoadFromFileStart(TIniFile* file, QStringList items)
{
    StartWorker(EOperation::Load, items, file);
}

void CNrCore::SaveToFileStart(TIniFile* file, QStringList items)
{
    StartWorker(EOperation::Save, items, file);
}

void CNrCore::TriggerResetAction()
{
    CGsmCapability::Reset();
    CMmrfCapability::Reset();
    CLteCapability::Reset();
    CTdscdmaCapability::Reset();
    CWcdmaCapability::Reset();
    CNrCapability::Reset();
    m_itemSlots.At(kSlotDpdV7)->ResetData();
    m_itemSlots.At(kSlotEtV7)->ResetData();
    SetStop(false);
}

SRatSupportStatus CNrCore::GetRatSupportStatus()
{
    m_ratSupportStatus = SRatSupportStatus();
    auto decide = [this](const SRatSupportStatus& status) {
        m_ratSupportStatus = status;
        return m_ratSupportStatus;
    };

    if (ActiveModemServiceType() == kC2kServiceType)
        return decide(Status(ERatSupportStatus_NotSupported, "It is C2K modem now."));

    // NR is known only from the multi-RAT world mode; there is no older source to fall back on.
    const SCapabilityQueryStatus mmrf = m_mmrfCapObj.GetCapabilityStatus();
    if (!mmrf.supported)
        return decide(Status(ERatSupportStatus_NotSupported, "Not Support due to without any this RAT info from SW."));
    if (!mmrf.ok)
        return decide(Status(ERatSupportStatus_Undetermined,
                             "We cannot get its support status: Failed to get multi-RAT world mode ID info.", kConnectionHint));
    if (!m_mmrfCapObj.HasWorldModeId())
        return decide(Status(ERatSupportStatus_NotSupported, "Not Support due to without any this RAT info from SW."));
    if ((m_mmrfCapObj.GetWorldModeRatMask() & CMmrfCapability::kWorldModeNr) == 0)
        return decide(Status(ERatSupportStatus_NotSupported, "Not support this RAT from SW multi-RAT world mode ID info."));
    if (!m_nrCapObj.GetCapabilityStatus().ok)
        return decide(Status(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get its capability info.",
                             kConnectionHint));
    const SCapabilityQueryStatus rxGain = m_nrCapObj.GetRxGainInfoV7Status();
    if (rxGain.supported && !rxGain.ok)
        return decide(Status(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get CA capability info.",
                             kConnectionHint));
    return decide(Status(ERatSupportStatus_Supported, "Support"));
}
