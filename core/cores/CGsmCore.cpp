#include "CGsmCore.h"

#include <QDebug>

#include "CalItemNames.h"
#include "TIniFile.h"

namespace {

// Indexes of the GSM item list.
enum EGsmItem {
    kAfc = 0,
    kDcxoLpm = 1,
    kRxPathLoss = 2,
    kWCoefficient = 3,
    kTxIq = 4,
    kGmskLevelRamp = 5,
    kEpskLevelRamp = 6,
    kGainRf = 7,
    kInterslot = 8,
    kGmskOpenLoop = 9,
    kEpskOpenLoop = 10,
    kTemperatureAdc = 11,
    kSelfCal = 12,
    kTxRollback = 13,
};

// Item objects in member order.
enum EGsmSlot {
    kSlotAfc,
    kSlotDcxoLpm,
    kSlotPathLoss,
    kSlotPathLossV2,
    kSlotPathLossV3,
    kSlotPathLossV5,
    kSlotWCoeff,
    kSlotWCoeffV5,
    kSlotTxIq,
    kSlotApcGmsk,
    kSlotApcEpsk,
    kSlotGainRf,
    kSlotInterslotRamp,
    kSlotInterslotRampEpsk,
    kSlotOpenLoopEpsk,
    kSlotOpenLoopGmsk,
    kSlotTadc,
    kSlotSelfCal,
    kSlotSelfCalV2,
};

const QStringList kSlotClassNames = {
    "CGsmAfc",           "CGsmDcxoLpm",       "CGsmPathLoss",      "CGsmPathLossV2",        "CGsmPathLossV3",
    "CGsmPathLossV5",    "CGsmWCoeff",        "CGsmWCoeffV5",      "CGsmTxIQ",              "CGsmApcGmsk",
    "CGsmApcEpsk",       "CGsmGainRf",        "CGsmInterslotRamp", "CGsmInterslotRampEpsk", "CGsmOpenLoopEpsk",
    "CGsmOpenLoopGmsk",  "CGsmTadc",          "CMultiRatSelfCal",  "CMultiRatSelfCalV2",
};

constexpr std::uint32_t kWorldModeGsm = 0x01;
constexpr unsigned kMultiRatGsm = 0;  // RAT index of the self-calibration masks
// From this multi-RAT AFC version on, the multi-RAT AFC item carries the DCXO low-power data.
constexpr std::uint32_t kMmrfAfcWithDcxoLpm = 2;

const char kConnectionHint[] = "Please check the SW load stability or connection status of the target and tool.";
const char kToolVersionHint[] = "Please check the SW load stability or tool version.";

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

CGsmCore* CGsmCore::GetInstance()
{
    static CGsmCore instance;
    return &instance;
}

CGsmCore::CGsmCore() : m_itemSlots(kSlotClassNames)
{
    m_lastMessage.clear();
    m_itemList.clear();
    InitAllItems();
}

CGsmCore::~CGsmCore()
{
    // A worker still running uses the items: it must end before they go.
    WaitForWorker();
    m_itemSlots.ClearAll();
}

void CGsmCore::InitAllItems()
{
    // The GSM and multi-RAT self-calibration item classes arrive with their own work; until
    // then every slot stays empty.
    m_itemSlots.ClearAll();

    m_itemIndexMap.clear();
    for (int i = 0; i < kGsmCalItemCount; ++i)
        m_itemIndexMap.insert(GsmCalItemList[i].m_itemName, GsmCalItemList[i].m_itemId);
}

QString CGsmCore::GetItemNameByIndex(int index)
{
    if (index < 0 || index >= kGsmCalItemListSize)
        return QString();
    return GsmCalItemList[index].m_itemName;
}

CCoreItemSlot* CGsmCore::GetItemSlot(const QString& className)
{
    return m_itemSlots.Find(className);
}

QStringList CGsmCore::GetItemSlotNames() const
{
    return m_itemSlots.ClassNames();
}

bool CGsmCore::IsItemSupportedByTarget(int index) const
{
    switch (index) {
    case kAfc:
        return !m_mmrfCapObj.IsMmrfAfcSupported();
    case kDcxoLpm:
        return m_gsmCapObj.IsDcxoLpmSupported() &&
               (!m_mmrfCapObj.IsMmrfAfcSupported() || m_mmrfCapObj.GetAfcCapVersion() < kMmrfAfcWithDcxoLpm);
    case kRxPathLoss:
    case kTxIq:
    case kGmskLevelRamp:
        return true;
    case kWCoefficient:
        return m_gsmCapObj.IsWCoefficientSupported();
    case kEpskLevelRamp:
        return m_gsmCapObj.IsEpskSupported();
    case kGainRf:
        return m_gsmCapObj.IsGainRfSupported();
    case kInterslot:
        return m_gsmCapObj.IsInterslotRampSupported();
    case kGmskOpenLoop:
        return m_gsmCapObj.IsOpenLoopTxpcSupported();
    case kEpskOpenLoop:
        return m_gsmCapObj.IsOpenLoopTxpcSupported() && m_gsmCapObj.IsEpskSupported();
    case kTemperatureAdc:
        return !m_mmrfCapObj.IsMultiRatTadcSupported() &&
               (m_gsmCapObj.IsTadcSupported() || m_gsmCapObj.IsTadcExSupported());
    case kSelfCal:
        return m_mmrfCapObj.IsSelfCalSupportedForRat(kMultiRatGsm);
    default:
        return false;  // "TX Rollback" and anything outside the list
    }
}

CCoreItemSlot* CGsmCore::WorkerSlotOf(int index, EOperation) const
{
    int slot = -1;
    switch (index) {
    case kAfc:
        slot = kSlotAfc;
        break;
    case kDcxoLpm:
        slot = kSlotDcxoLpm;
        break;
    case kRxPathLoss:
        if (!m_gsmCapObj.IsRxPathLossL1Supported())
            slot = kSlotPathLoss;
        else if (m_gsmCapObj.IsV5Supported())
            slot = kSlotPathLossV5;
        else if (m_gsmCapObj.IsRxPathLossV3ExSupported() || m_gsmCapObj.IsRxPathLossV3Supported())
            slot = kSlotPathLossV3;
        else
            slot = kSlotPathLossV2;
        break;
    case kWCoefficient:
        slot = m_gsmCapObj.IsV5Supported() ? kSlotWCoeffV5 : kSlotWCoeff;
        break;
    case kTxIq:
        slot = kSlotTxIq;
        break;
    case kGmskLevelRamp:
        slot = kSlotApcGmsk;
        break;
    case kEpskLevelRamp:
        slot = kSlotApcEpsk;
        break;
    case kGainRf:
        slot = kSlotGainRf;
        break;
    case kInterslot:
        // With EPSK the EPSK inter-slot item carries the GMSK ramps too.
        if (m_gsmCapObj.IsEpskSupported())
            slot = kSlotInterslotRampEpsk;
        else if (m_gsmCapObj.IsInterslotRampSupported())
            slot = kSlotInterslotRamp;
        break;
    case kGmskOpenLoop:
        slot = kSlotOpenLoopGmsk;
        break;
    case kEpskOpenLoop:
        slot = kSlotOpenLoopEpsk;
        break;
    case kTemperatureAdc:
        slot = kSlotTadc;
        break;
    case kSelfCal:
        slot = m_mmrfCapObj.IsSelfCalV2Supported() ? kSlotSelfCalV2 : kSlotSelfCal;
        break;
    default:
        break;  // "TX Rollback" has no item
    }
    return m_itemSlots.At(slot);
}

CCoreItemSlot* CGsmCore::ProbeSlotOf(int index) const
{
    switch (index) {
    case kDcxoLpm:
        // A file may carry DCXO data although the multi-RAT AFC now holds them on the target.
        return m_gsmCapObj.IsDcxoLpmSupported() ? m_itemSlots.At(kSlotDcxoLpm) : nullptr;
    case kWCoefficient:
        if (m_gsmCapObj.IsV5Supported())
            return m_itemSlots.At(kSlotWCoeffV5);
        return m_gsmCapObj.IsWCoefficientSupported() ? m_itemSlots.At(kSlotWCoeff) : nullptr;
    case kInterslot:
        if (!m_gsmCapObj.IsInterslotRampSupported())
            return nullptr;
        return m_itemSlots.At(m_gsmCapObj.IsEpskSupported() ? kSlotInterslotRampEpsk : kSlotInterslotRamp);
    default:
        return IsItemSupportedByTarget(index) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
    }
}

bool CGsmCore::HasItemObject(int index) const
{
    const CCoreItemSlot* slot = WorkerSlotOf(index, EOperation::Upload);
    return slot && !slot->IsEmpty();
}

QStringList CGsmCore::GetAllSupportItem()
{
    QStringList items;
    if (GetRatSupportStatus().m_status == ERatSupportStatus_NotSupported)
        return items;
    for (int i = 0; i < kGsmCalItemCount; ++i)
        if (IsItemSupportedByTarget(i) && HasItemObject(i))
            items << GsmCalItemList[i].m_itemName;
    return items;
}

QStringList CGsmCore::GetSupportItemFromFile(TIniFile* file)
{
    QStringList items;
    if (GetRatSupportStatus().m_status == ERatSupportStatus_NotSupported)
        return items;
    for (int i = 0; i < kGsmCalItemCount; ++i) {
        const CCoreItemSlot* slot = ProbeSlotOf(i);
        if (slot && slot->HasSection(file))
            items << GsmCalItemList[i].m_itemName;
    }
    return items;
}

int CGsmCore::RunItem(EOperation operation, const QString& name)
{
    const int index = m_itemIndexMap.value(name, -1);
    if (index < 0)
        return RecordUnknownItem(name);
    // The format is chosen anew at every call, from the capability as it stands now.
    CCoreItemSlot* slot = WorkerSlotOf(index, operation);
    if (!slot) {
        m_lastMessage = NoObjectForTargetMessage(name);
        return EQuilAppStatusCode_General_NotExecuted;
    }
    if (slot->IsEmpty())
        return RecordItemWithoutObject(name);
    return RunItemOperation(*slot, operation);
}

void CGsmCore::UploadFromFlashInternal()
{
    RunWorker(EOperation::Upload,
              {QStringLiteral("[CGsmCore] UploadFromFlashInternal---itemCount"),
               QStringLiteral("[CGsmCore] UploadFromFlashInternal()"), QStringLiteral("[CGsmCore] UploadFromFlashInternal()--"),
               QStringLiteral("[CGsmCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Upload, name); });
}

void CGsmCore::DownloadToFlashInternal()
{
    RunWorker(EOperation::Download,
              {QStringLiteral("[CGsmCore]DownloadToFlashInternal()--item "),
               QStringLiteral("[CGsmCore] DownloadToFlashInternal()"), QStringLiteral("[CGsmCore]DownloadToFlashInternal()--"),
               QStringLiteral("[CGsmCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Download, name); });
}

void CGsmCore::SaveToFileInternal()
{
    RunWorker(EOperation::Save,
              {QStringLiteral("[CGsmCore] SaveToFileInternal--- itemCount"), QStringLiteral("[CGsmCore] SaveToFileInternal()"),
               QStringLiteral("[CGsmCore] SaveToFileInternal---"), QStringLiteral("[CGsmCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Save, name); });
}

void CGsmCore::LoadFromFileInternal()
{
    RunWorker(EOperation::Load,
              {QStringLiteral("[CGsmCore] LoadFromFileInternal--- itemCount"),
               QStringLiteral("[CGsmCore] LoadFromFileInternal()"), QStringLiteral("[CGsmCore] LoadFromFileInternal---"),
               QStringLiteral("[CGsmCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Load, name); });
}

void CGsmCore::UploadFromFlashStart(QStringList items)
{
    qDebug().noquote() << "[CGsmCore] UploadFromFlashStart";
    StartWorker(EOperation::Upload, items, nullptr);
    qDebug().noquote() << "[CGsmCore] UploadFromFlashStart--";
}

void CGsmCore::DownloadToFlashStart(QStringList items)
{
    qDebug().noquote() << "[CGsmCore] DownloadToFlashStart()";
    StartWorker(EOperation::Download, items, nullptr);
    qDebug().noquote() << "[CGsmCore] DownloadToFlashStart()--";
}

void CGsmCore::LoadFromFileStart(TIniFile* file, QStringList items)
{
    StartWorker(EOperation::Load, items, file);
}

void CGsmCore::SaveToFileStart(TIniFile* file, QStringList items)
{
    StartWorker(EOperation::Save, items, file);
}

void CGsmCore::TriggerResetAction()
{
    CGsmCapability::Reset();
    CMmrfCapability::Reset();
    CLteCapability::Reset();
    CTdscdmaCapability::Reset();
    // Every other core's reset forgets the WCDMA capability too; a GSM reset between two
    // targets must not leave it behind either.
    CWcdmaCapability::Reset();
    m_itemSlots.At(kSlotSelfCal)->ResetData();
    m_itemSlots.At(kSlotSelfCalV2)->ResetData();
    SetStop(false);
}

SRatSupportStatus CGsmCore::GetRatSupportStatus()
{
    m_ratSupportStatus = SRatSupportStatus();
    auto decide = [this](const SRatSupportStatus& status) {
        m_ratSupportStatus = status;
        return m_ratSupportStatus;
    };
    // The GSM capability query decides once the RAT is known to be there.
    auto byCapability = [&](const char* failureHint) {
        if (m_gsmCapObj.GetMsCapabilityStatus().ok)
            return decide(Status(ERatSupportStatus_Supported, "Support"));
        return decide(Status(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get its capability info.",
                             failureHint));
    };

    if (ActiveModemServiceType() == kC2kServiceType)
        return decide(Status(ERatSupportStatus_NotSupported, "It is C2K modem now."));

    const SCapabilityQueryStatus mmrf = m_mmrfCapObj.GetCapabilityStatus();
    if (mmrf.supported) {
        if (!mmrf.ok)
            return decide(Status(ERatSupportStatus_Undetermined,
                                 "We cannot get its support status: Failed to get multi-RAT world mode ID info.",
                                 kConnectionHint));
        if (m_mmrfCapObj.HasWorldModeId()) {
            if ((m_mmrfCapObj.GetWorldModeRatMask() & kWorldModeGsm) == 0)
                return decide(
                    Status(ERatSupportStatus_NotSupported, "Not support this RAT from SW multi-RAT world mode ID info."));
            return byCapability(kConnectionHint);
        }
    }

    const SCapabilityQueryStatus gsm = m_gsmCapObj.GetMsCapabilityStatus();
    if (gsm.supported) {
        if (!gsm.ok)
            return decide(Status(ERatSupportStatus_Undetermined,
                                 "We cannot get its support status: Failed to get GSM world mode ID info.", kConnectionHint));
        if (m_gsmCapObj.HasWorldModeId()) {
            if ((m_gsmCapObj.GetWorldModeId() & kWorldModeGsm) == 0)
                return decide(Status(ERatSupportStatus_NotSupported, "Not support this RAT from SW GSM world mode ID info."));
            // The same capability query already succeeded.
            return decide(Status(ERatSupportStatus_Supported, "Support"));
        }
    }

    const SCapabilityQueryStatus rfId = m_gsmCapObj.GetRfIdStatus();
    if (!rfId.supported)
        return decide(Status(ERatSupportStatus_NotSupported, "Not Support due to without any this RAT info from SW."));
    if (!rfId.ok)
        return decide(Status(ERatSupportStatus_Undetermined, "We cannot get its support status: Failed to get RF ID info.",
                             kConnectionHint));
    if (m_gsmCapObj.GetRfId() == 0)
        return decide(
            Status(ERatSupportStatus_Undetermined, "Support this RAT but its RF ID is unknown status.", kToolVersionHint));
    return byCapability(kToolVersionHint);
}
