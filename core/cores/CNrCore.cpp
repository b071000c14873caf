#include "cores/CNrCore.h"

#include <QDebug>

#include "common/CalItemNames.h"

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

}  // namespace

CNrCore* CNrCore::GetInstance()
{
    static CNrCore instance;
    return &instance;
}

CNrCore::CNrCore() : m_items(*this, ECalItemCategory_Nr, kSlotClassNames)
{
    InitAllItems();
}

void CNrCore::InitAllItems()
{
    m_itemResults.resize(0);
    // The multi-RAT V7 item classes arrive with their own work; until then every slot stays
    // empty.
    m_items.Reset();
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
        return m_items.SlotAt(kSlotPathLossV7);
    case kAptProfile:
        return m_items.SlotAt(kSlotAptProfileV7);
    case kDpd:
        return m_nrCapObj.IsDpdVersion1() ? m_items.SlotAt(kSlotDpdV7) : nullptr;
    case kEt:
        return m_nrCapObj.IsEtVersion1() ? m_items.SlotAt(kSlotEtV7) : nullptr;
    default:
        return nullptr;
    }
}

CCoreItemSlot* CNrCore::ProbeSlotOf(int index) const
{
    return IsItemSupportedByTarget(index) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
}

QStringList CNrCore::GetAllSupportItem()
{
    // A C2K modem ends the question before any NR query.
    if (ActiveModemServiceType() == kC2kServiceType)
        return QStringList();
    if (GetRatSupportStatus().m_status != ERatSupportStatus_Supported)
        return QStringList();
    return m_items.NamesWhere([this](int index) { return IsItemSupportedByTarget(index) && HasItemObject(index); });
}

QStringList CNrCore::GetSupportItemFromFile(TIniFile* file)
{
    if (ActiveModemServiceType() == kC2kServiceType)
        return QStringList();
    if (GetRatSupportStatus().m_status != ERatSupportStatus_Supported)
        return QStringList();
    return m_items.NamesInFile(file, [this](int index) { return ProbeSlotOf(index); });
}

int CNrCore::RunItem(EOperation operation, const QString& name)
{
    const int index = m_items.IndexOf(name);
    if (index < 0)
        return RecordUnknownItem(name);
    CCoreItemSlot* slot = WorkerSlotOf(index, operation);
    if (!slot)
        return RecordNoDataFormat(name);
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

void CNrCore::TriggerResetAction()
{
    ResetCommonCapabilityCaches();
    CNrCapability::Reset();
    m_items.SlotAt(kSlotDpdV7)->ResetData();
    m_items.SlotAt(kSlotEtV7)->ResetData();
    SetStop(false);
}

SRatSupportStatus CNrCore::GetRatSupportStatus()
{
    // NR is known only from the multi-RAT world mode; there is no older source to fall back on.
    SRatSupportCascade cascade;
    cascade.worldModeBits = CMmrfCapability::kWorldModeNr;
    cascade.askGsmWorldMode = false;
    cascade.byCapability = [this](ERatFoundBy) {
        if (!m_nrCapObj.GetCapabilityStatus().ok)
            return RatSupport(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get its capability info.",
                              kConnectionHint);
        const SCapabilityQueryStatus rxGain = m_nrCapObj.GetRxGainInfoV7Status();
        if (rxGain.supported && !rxGain.ok)
            return RatSupport(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get CA capability info.",
                              kConnectionHint);
        return RatSupport(ERatSupportStatus_Supported, "Support");
    };
    return RunRatSupportCascade(cascade);
}
