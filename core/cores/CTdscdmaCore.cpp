#include "CTdscdmaCore.h"

#include <QDebug>

#include "CalItemNames.h"
#include "TIniFile.h"

namespace {

// Indexes of the TD-SCDMA item list.
enum ETdscdmaItem {
    kAfc = 0,
    kRxPathLoss = 1,
    kTpc = 2,
    kTemperatureAdc = 3,
    kSelfCal = 4,
};

// Item objects in member order.
enum ETdscdmaSlot {
    kSlotAfc,
    kSlotPathLoss,
    kSlotPathLossV2,
    kSlotPathLossV3,
    kSlotTpc,
    kSlotTpcV3,
    kSlotTadc,
    kSlotSelfCal,
    kSlotSelfCalV2,
};

const QStringList kSlotClassNames = {
    "CTdscdmaAfc", "CTdscdmaPathLoss", "CTdscdmaPathLossV2", "CTdscdmaPathLossV3", "CTdscdmaTpc",
    "CTdscdmaTpcV3", "CTdscdmaTadc", "CMultiRatSelfCal", "CMultiRatSelfCalV2",
};

constexpr std::uint32_t kWorldModeTdscdma = 0x02;
constexpr unsigned kMultiRatTdscdma = 1;  // RAT index of the self-calibration masks
constexpr int kTpcVersionOfV3Object = 2;

const char kConnectionHint[] = "Please check the SW load stability or connection status of the target and tool.";
const char kToolVersionHint[] = "Please check the SW load stability or tool version.";
const char kRxExtendModeMessage[] =
    "Please check SW version. It use NVRAM interface to operation not use L1 interface\n"
    "If target supports Rx extend mode, it must also support L1 interface.";

SRatSupportStatus Status(int status, const char* reason, const char* hint = "")
{
    SRatSupportStatus record;
    record.m_status = status;
    record.m_reason = QString::fromLatin1(reason);
    record.m_hint = QString::fromLatin1(hint);
    return record;
}

}  // namespace

CTdscdmaCore* CTdscdmaCore::GetInstance()
{
    static CTdscdmaCore instance;
    return &instance;
}

CTdscdmaCore::CTdscdmaCore() : m_itemSlots(kSlotClassNames)
{
    m_lastMessage.clear();
    m_itemList.clear();
    InitAllItems();
}

CTdscdmaCore::~CTdscdmaCore()
{
    WaitForWorker();
    m_itemSlots.ClearAll();
}

void CTdscdmaCore::InitAllItems()
{
    // The TD-SCDMA and multi-RAT self-calibration item classes arrive with their own work;
    // until then every slot stays empty.
    m_itemSlots.ClearAll();

    m_itemIndexMap.clear();
    for (int i = 0; i < kTdscdmaCalItemCount; ++i)
        m_itemIndexMap.insert(TdscdmaCalItemList[i].m_itemName, TdscdmaCalItemList[i].m_itemId);
}

QString CTdscdmaCore::GetItemNameByIndex(int index)
{
    if (index < 0 || index >= kTdscdmaCalItemListSize)
        return QString();
    return TdscdmaCalItemList[index].m_itemName;
}

CCoreItemSlot* CTdscdmaCore::GetItemSlot(const QString& className)
{
    return m_itemSlots.Find(className);
}

QStringList CTdscdmaCore::GetItemSlotNames() const
{
    return m_itemSlots.ClassNames();
}

bool CTdscdmaCore::IsItemSupportedByTarget(int index) const
{
    switch (index) {
    case kAfc:
        return !m_mmrfCapObj.IsMmrfAfcSupported();
    case kRxPathLoss:
    case kTpc:
        return true;
    case kTemperatureAdc:
        return !m_mmrfCapObj.IsMultiRatTadcSupported();
    case kSelfCal:
        return m_mmrfCapObj.IsSelfCalSupportedForRat(kMultiRatTdscdma);
    default:
        return false;
    }
}

CCoreItemSlot* CTdscdmaCore::WorkerSlotOf(int index, EOperation) const
{
    int slot = -1;
    switch (index) {
    case kAfc:
        slot = kSlotAfc;
        break;
    case kRxPathLoss:
        if (m_tdscdmaCapObj.IsRxPathLossV2Supported())
            slot = m_tdscdmaCapObj.IsRxPathLossV3Supported() ? kSlotPathLossV3 : kSlotPathLossV2;
        else
            slot = kSlotPathLoss;
        break;
    case kTpc:
        slot = m_tdscdmaCapObj.GetTpcVersion() == kTpcVersionOfV3Object ? kSlotTpcV3 : kSlotTpc;
        break;
    case kTemperatureAdc:
        slot = kSlotTadc;
        break;
    case kSelfCal:
        slot = m_mmrfCapObj.IsSelfCalV2Supported() ? kSlotSelfCalV2 : kSlotSelfCal;
        break;
    default:
        break;
    }
    return m_itemSlots.At(slot);
}

CCoreItemSlot* CTdscdmaCore::ProbeSlotOf(int index) const
{
    return IsItemSupportedByTarget(index) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
}

bool CTdscdmaCore::HasItemObject(int index) const
{
    const CCoreItemSlot* slot = WorkerSlotOf(index, EOperation::Upload);
    return slot && !slot->IsEmpty();
}

QStringList CTdscdmaCore::GetAllSupportItem()
{
    QStringList items;
    if (GetRatSupportStatus().m_status == ERatSupportStatus_NotSupported)
        return items;
    for (int i = 0; i < kTdscdmaCalItemCount; ++i)
        if (IsItemSupportedByTarget(i) && HasItemObject(i))
            items << TdscdmaCalItemList[i].m_itemName;
    return items;
}

QStringList CTdscdmaCore::GetSupportItemFromFile(TIniFile* file)
{
    QStringList items;
    if (GetRatSupportStatus().m_status == ERatSupportStatus_NotSupported)
        return items;
    for (int i = 0; i < kTdscdmaCalItemCount; ++i) {
        const CCoreItemSlot* slot = ProbeSlotOf(i);
        if (!slot || slot->IsEmpty())
            continue;
        if (slot == m_itemSlots.At(kSlotTpcV3))
            qDebug().noquote() << "m_tpcV3Obj->IsAnyTpcSectionExist";
        if (slot->HasSection(file))
            items << TdscdmaCalItemList[i].m_itemName;
    }
    return items;
}

int CTdscdmaCore::RunItem(EOperation operation, const QString& name)
{
    const int index = m_itemIndexMap.value(name, -1);
    if (index < 0)
        return RecordUnknownItem(name);
    CCoreItemSlot* slot = WorkerSlotOf(index, operation);
    if (!slot || slot->IsEmpty())
        return RecordItemWithoutObject(name);

    // A target in RX extended mode keeps its path loss only behind the L1 interface: the first
    // (NVRAM) format would read or write the wrong data. The item is refused, the others run.
    if (slot == m_itemSlots.At(kSlotPathLoss) && m_tdscdmaCapObj.IsOptionBit8Set()) {
        m_lastMessage = QString::fromLatin1(kRxExtendModeMessage);
        return EQuilAppStatusCode_General_NotExecuted;
    }
    if (slot == m_itemSlots.At(kSlotTpcV3)) {
        const char* line = "m_tpcV3Obj->ReadFromFile";
        if (operation == EOperation::Upload)
            line = "m_tpcV3Obj->UploadFromFlash";
        else if (operation == EOperation::Download)
            line = "m_tpcV3Obj->DownloadToFlash";
        else if (operation == EOperation::Save)
            line = "m_tpcV3Obj->WriteToFile";
        qDebug().noquote() << line;
    }
    if (index == kSelfCal && operation == EOperation::Download)
        return DownloadSelfCal(*slot);
    return RunItemOperation(*slot, operation);
}

int CTdscdmaCore::DownloadSelfCal(CCoreItemSlot& slot)
{
    const bool ubinNeeded = m_tdscdmaCapObj.IsUbinModeNeeded();
    qDebug() << "[CTdscdmaCore] UBIN mode needed:" << ubinNeeded;
    if (ubinNeeded && !m_ubin.Init()) {
        m_lastMessage.clear();
        return EQuilAppStatusCode_Target_UbinInitFailed;
    }
    int code = RunItemOperation(slot, EOperation::Download);
    // The target must leave UBIN mode whatever the download did; a failure to leave it
    // outweighs the download's own result.
    if (ubinNeeded && !m_ubin.Deinit()) {
        m_lastMessage.clear();
        code = EQuilAppStatusCode_Target_UbinDeinitFailed;
    }
    return code;
}

void CTdscdmaCore::UploadFromFlashInternal()
{
    RunWorker(EOperation::Upload,
              {QStringLiteral("[CTdscdmaCore] UploadFromFlashInternal() "),
               QStringLiteral("[CTdscdmaCore] UploadFromFlashInternal() "),
               QStringLiteral("[CTdscdmaCore] UploadFromFlashInternal()---"), QStringLiteral("[CTdscdmaCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Upload, name); });
}

void CTdscdmaCore::DownloadToFlashInternal()
{
    RunWorker(EOperation::Download,
              {QStringLiteral("[CTdscdmaCore] DownloadToFlashInternal() "),
               QStringLiteral("[CTdscdmaCore] DownloadToFlashInternal() "),
               QStringLiteral("[CTdscdmaCore] DownloadToFlashInternal()---"), QStringLiteral("[CTdscdmaCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Download, name); });
}

void CTdscdmaCore::SaveToFileInternal()
{
    RunWorker(EOperation::Save,
              {QStringLiteral("[CTdscdmaCore] SaveToFileInternal() "), QStringLiteral("[CTdscdmaCore] SaveToFileInternal() "),
               QStringLiteral("[CTdscdmaCore] SaveToFileInternal() ---"), QStringLiteral("[CTdscdmaCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Save, name); });
}

void CTdscdmaCore::LoadFromFileInternal()
{
    RunWorker(EOperation::Load,
              {QStringLiteral("[CTdscdmaCore] LoadFromFileInternal() "),
               QStringLiteral("[CTdscdmaCore] LoadFromFileInternal() "),
               QStringLiteral("[CTdscdmaCore] LoadFromFileInternal() --- "), QStringLiteral("[CTdscdmaCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Load, name); });
}

void CTdscdmaCore::UploadFromFlashStart(QStringList items)
{
    StartWorker(EOperation::Upload, items, nullptr);
}

void CTdscdmaCore::DownloadToFlashStart(QStringList items)
{
    StartWorker(EOperation::Download, items, nullptr);
}

void CTdscdmaCore::LoadFromFileStart(TIniFile* file, QStringList items)
{
    StartWorker(EOperation::Load, items, file);
}

void CTdscdmaCore::SaveToFileStart(TIniFile* file, QStringList items)
{
    StartWorker(EOperation::Save, items, file);
}

void CTdscdmaCore::TriggerResetAction()
{
    CGsmCapability::Reset();
    CMmrfCapability::Reset();
    CLteCapability::Reset();
    CTdscdmaCapability::Reset();
    CWcdmaCapability::Reset();
    m_itemSlots.At(kSlotSelfCal)->ResetData();
    m_itemSlots.At(kSlotSelfCalV2)->ResetData();
    SetStop(false);
}

SRatSupportStatus CTdscdmaCore::GetRatSupportStatus()
{
    m_ratSupportStatus = SRatSupportStatus();
    auto decide = [this](const SRatSupportStatus& status) {
        m_ratSupportStatus = status;
        return m_ratSupportStatus;
    };
    // The TD-SCDMA capability query decides once the RAT is known to be there.
    auto byCapability = [&] {
        if (m_tdscdmaCapObj.GetCapabilityStatus().ok)
            return decide(Status(ERatSupportStatus_Supported, "Support"));
        return decide(Status(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get its capability info.",
                             kConnectionHint));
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
            if ((m_mmrfCapObj.GetWorldModeRatMask() & kWorldModeTdscdma) == 0)
                return decide(
                    Status(ERatSupportStatus_NotSupported, "Not support this RAT from SW multi-RAT world mode ID info."));
            return byCapability();
        }
    }

    const SCapabilityQueryStatus gsm = m_gsmCapObj.GetMsCapabilityStatus();
    if (gsm.supported) {
        if (!gsm.ok)
            return decide(Status(ERatSupportStatus_Undetermined,
                                 "We cannot get its support status: Failed to get GSM world mode ID info.", kConnectionHint));
        if (m_gsmCapObj.HasWorldModeId()) {
            if ((m_gsmCapObj.GetWorldModeId() & kWorldModeTdscdma) == 0)
                return decide(Status(ERatSupportStatus_NotSupported, "Not support this RAT from SW GSM world mode ID info."));
            return byCapability();
        }
    }

    const SCapabilityQueryStatus chipId = m_tdscdmaCapObj.GetChipIdStatus();
    if (!chipId.supported)
        return decide(Status(ERatSupportStatus_NotSupported, "Not Support due to without any this RAT info from SW."));
    if (!chipId.ok)
        return decide(Status(ERatSupportStatus_Undetermined, "We cannot get its support status: Failed to get RF ID info.",
                             kConnectionHint));
    if (m_tdscdmaCapObj.GetRfId() == 0)
        return decide(
            Status(ERatSupportStatus_Undetermined, "Support this RAT but its RF ID is unknown status.", kToolVersionHint));
    return byCapability();
}
