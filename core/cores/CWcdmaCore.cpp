#include "CWcdmaCore.h"

#include <QDebug>

#include "CalItemNames.h"
#include "TIniFile.h"

namespace {

// Indexes of the WCDMA item list.
enum EWcdmaItem {
    kAfc = 0,
    kRxPathLoss = 1,
    kRxDiversityPathLoss = 2,
    kTpc = 3,
    kPaDrift = 4,
    kPrachTx = 5,
    kTemperatureAdc = 6,
    kSelfCal = 7,
    kDpd = 8,
    kMipiTpaProfile = 9,
};

// Item objects in member order; the L1 path-loss objects come in pairs, main path (1) first.
enum EWcdmaSlot {
    kSlotAfc,
    kSlotAfcV3,
    kSlotPathLoss,
    kSlotPathLossRxD,
    kSlotPathLossV1Main,
    kSlotPathLossV1Div,
    kSlotPathLossV2Main,
    kSlotPathLossV2Div,
    kSlotPathLossV3Main,
    kSlotPathLossV3Div,
    kSlotPathLossV5Main,
    kSlotPathLossV5Div,
    kSlotPathLossV7Main,
    kSlotPathLossV7Div,
    kSlotTpc,
    kSlotTpcV3,
    kSlotTpcV5,
    kSlotTpcV7,
    kSlotPaDrift,
    kSlotPrachTx,
    kSlotTadc,
    kSlotSelfCal,
    kSlotSelfCalV2,
    kSlotDpdV2,
    kSlotDpdV3,
    kSlotDpdV5,
    kSlotMipi,
};

const QStringList kSlotClassNames = {
    "CWcdmaAfc",           "CWcdmaAfcV3",         "CWcdmaPathLoss",      "CWcdmaPathLossRxD",
    "CWcdmaPathLossV1(1)", "CWcdmaPathLossV1(2)", "CWcdmaPathLossV2(1)", "CWcdmaPathLossV2(2)",
    "CWcdmaPathLossV3(1)", "CWcdmaPathLossV3(2)", "CWcdmaPathLossV5(1)", "CWcdmaPathLossV5(2)",
    "CWcdmaPathLossV7(1)", "CWcdmaPathLossV7(2)", "CWcdmaTpc",           "CWcdmaTpcV3",
    "CWcdmaTpcV5",         "CWcdmaTpcV7",         "CWcdmaDpchTxPaDrift", "CWcdmaPrachTx",
    "CWcdmaTadc",          "CMultiRatSelfCal",    "CMultiRatSelfCalV2",  "CWcdmaDpdV2",
    "CWcdmaDpdV3",         "CWcdmaDpdV5",         "CWcdmaMipi",
};

constexpr std::uint32_t kWorldModeWcdma = 0x08;
constexpr unsigned kMultiRatWcdma = 3;  // RAT index of the self-calibration masks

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

QString NotInFilesMessage(const QString& name)
{
    return QStringLiteral("Item \"%1\" is not kept in calibration files; nothing was done.").arg(name);
}

}  // namespace

CWcdmaCore* CWcdmaCore::GetInstance()
{
    static CWcdmaCore instance;
    return &instance;
}

CWcdmaCore::CWcdmaCore() : m_itemSlots(kSlotClassNames)
{
    m_lastMessage.clear();
    m_itemList.clear();
    SetStop(false);
    InitAllItems();
}

CWcdmaCore::~CWcdmaCore()
{
    WaitForWorker();
    m_itemSlots.ClearAll();
}

void CWcdmaCore::InitAllItems()
{
    // The WCDMA and multi-RAT self-calibration item classes arrive with their own work; until
    // then every slot stays empty.
    m_itemSlots.ClearAll();

    m_itemIndexMap.clear();
    for (int i = 0; i < kWcdmaCalItemCount; ++i)
        m_itemIndexMap.insert(WcdmaCalItemList[i].m_itemName, WcdmaCalItemList[i].m_itemId);
}

QString CWcdmaCore::GetItemNameByIndex(int index)
{
    if (index < 0 || index >= kWcdmaCalItemListSize)
        return QString();
    return WcdmaCalItemList[index].m_itemName;
}

CCoreItemSlot* CWcdmaCore::GetItemSlot(const QString& className)
{
    return m_itemSlots.Find(className);
}

QStringList CWcdmaCore::GetItemSlotNames() const
{
    return m_itemSlots.ClassNames();
}

bool CWcdmaCore::CheckCalibrationCapability()
{
    // All five together mean the calibration runs through the multi-RAT and L1 interfaces.
    return !(m_mmrfCapObj.IsMmrfAfcSupported() && m_mmrfCapObj.IsMultiRatTadcSupported() &&
             m_wcdmaCapObj.IsRxPathLossL1Supported() && m_wcdmaCapObj.IsRxPathLossCapBit3() &&
             m_wcdmaCapObj.IsRxPathLossCapBit4());
}

bool CWcdmaCore::IsItemSupportedByTarget(int index) const
{
    switch (index) {
    case kAfc:
        return !m_mmrfCapObj.IsMmrfAfcSupported() && m_wcdmaCapObj.IsAfcSupported();
    case kRxPathLoss:
    case kTpc:
        return true;
    case kRxDiversityPathLoss:
        return m_wcdmaCapObj.IsRxDiversitySupported();
    case kPaDrift:
        return m_wcdmaCapObj.IsPaDriftSupported() && m_wcdmaCapObj.GetPaDriftBandMask() != 0;
    case kPrachTx:
        return m_wcdmaCapObj.IsPrachTempCompSupported();
    case kTemperatureAdc:
        return !m_mmrfCapObj.IsMultiRatTadcSupported();
    case kSelfCal:
        return m_mmrfCapObj.IsSelfCalSupportedForRat(kMultiRatWcdma);
    case kDpd:
        return m_wcdmaCapObj.IsDpdVersion1() || m_wcdmaCapObj.IsDpdVersion2() || m_wcdmaCapObj.IsDpdVersion3();
    default:
        return false;  // "Mipi TPA Profile" is never offered
    }
}

// The workers run the newest L1 path-loss version the target reports; diversity is the main
// path's slot + 1.
CCoreItemSlot* CWcdmaCore::WorkerSlotOf(int index, EOperation operation) const
{
    int slot = -1;
    switch (index) {
    case kAfc:
        slot = kSlotAfc;
        break;
    case kRxPathLoss:
    case kRxDiversityPathLoss: {
        const int pathOffset = index == kRxDiversityPathLoss ? 1 : 0;
        if (!m_wcdmaCapObj.IsRxPathLossL1Supported())
            slot = index == kRxDiversityPathLoss ? kSlotPathLossRxD : kSlotPathLoss;
        else if (m_wcdmaCapObj.IsRxPathLossVersion3())
            slot = kSlotPathLossV7Main + pathOffset;
        else if (m_wcdmaCapObj.IsRxPathLossVersion2())
            slot = kSlotPathLossV5Main + pathOffset;
        else if (m_wcdmaCapObj.IsRxPathLossVersion1())
            slot = kSlotPathLossV3Main + pathOffset;
        else if (m_wcdmaCapObj.IsRxPathLossV5Supported() && m_wcdmaCapObj.IsRxPathLossCapBits4And8())
            slot = kSlotPathLossV2Main + pathOffset;
        else
            slot = kSlotPathLossV1Main + pathOffset;
        break;
    }
    case kTpc:
        if (m_wcdmaCapObj.IsRxPathLossVersion3())
            slot = kSlotTpcV7;
        else if (m_wcdmaCapObj.IsRxPathLossVersion2())
            slot = kSlotTpcV5;
        else if (m_wcdmaCapObj.IsRxPathLossVersion1())
            slot = kSlotTpcV3;
        else
            slot = kSlotTpc;
        break;
    case kPaDrift:
        slot = kSlotPaDrift;
        break;
    case kPrachTx:
        slot = kSlotPrachTx;
        break;
    case kTemperatureAdc:
        slot = kSlotTadc;
        break;
    case kSelfCal:
        slot = m_mmrfCapObj.IsSelfCalV2Supported() ? kSlotSelfCalV2 : kSlotSelfCal;
        break;
    case kDpd:
        if (m_wcdmaCapObj.IsDpdVersion1())
            slot = kSlotDpdV2;
        else if (m_wcdmaCapObj.IsDpdVersion2())
            slot = kSlotDpdV3;
        else if (m_wcdmaCapObj.IsDpdVersion3())
            slot = kSlotDpdV5;
        break;
    case kMipiTpaProfile:
        // The MIPI TPA profile lives only on the target.
        if (operation == EOperation::Upload || operation == EOperation::Download)
            slot = kSlotMipi;
        break;
    default:
        break;
    }
    return m_itemSlots.At(slot);
}

// Files are probed through the older path-loss and TPC objects: their section names cover
// the newer versions' data.
CCoreItemSlot* CWcdmaCore::ProbeSlotOf(int index) const
{
    switch (index) {
    case kRxPathLoss:
    case kRxDiversityPathLoss: {
        if (index == kRxDiversityPathLoss && !m_wcdmaCapObj.IsRxDiversitySupported())
            return nullptr;
        const int pathOffset = index == kRxDiversityPathLoss ? 1 : 0;
        if (!m_wcdmaCapObj.IsRxPathLossL1Supported())
            return m_itemSlots.At(index == kRxDiversityPathLoss ? kSlotPathLossRxD : kSlotPathLoss);
        if (m_wcdmaCapObj.IsRxPathLossVersion1())
            return m_itemSlots.At(kSlotPathLossV3Main + pathOffset);
        if (m_wcdmaCapObj.IsRxPathLossV5Supported() && m_wcdmaCapObj.IsRxPathLossCapBits4And8())
            return m_itemSlots.At(kSlotPathLossV2Main + pathOffset);
        return m_itemSlots.At(kSlotPathLossV1Main + pathOffset);
    }
    case kTpc:
        return m_itemSlots.At(kSlotTpc);
    case kAfc:
    case kPaDrift:
    case kPrachTx:
    case kTemperatureAdc:
    case kSelfCal:
    case kDpd:
        return IsItemSupportedByTarget(index) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
    default:
        return nullptr;  // "Mipi TPA Profile" is never probed
    }
}

bool CWcdmaCore::HasItemObject(int index) const
{
    const CCoreItemSlot* slot = WorkerSlotOf(index, EOperation::Upload);
    return slot && !slot->IsEmpty();
}

QStringList CWcdmaCore::GetAllSupportItem()
{
    QStringList items;
    if (GetRatSupportStatus().m_status == ERatSupportStatus_NotSupported)
        return items;
    for (int i = 0; i < kWcdmaCalItemCount; ++i)
        if (IsItemSupportedByTarget(i) && HasItemObject(i))
            items << WcdmaCalItemList[i].m_itemName;
    return items;
}

QStringList CWcdmaCore::GetSupportItemFromFile(TIniFile* file)
{
    QStringList items;
    if (GetRatSupportStatus().m_status == ERatSupportStatus_NotSupported)
        return items;
    for (int i = 0; i < kWcdmaCalItemCount; ++i) {
        const CCoreItemSlot* slot = ProbeSlotOf(i);
        if (slot && slot->HasSection(file))
            items << WcdmaCalItemList[i].m_itemName;
    }
    return items;
}

int CWcdmaCore::RunItem(EOperation operation, const QString& name)
{
    const int index = m_itemIndexMap.value(name, -1);
    if (index < 0)
        return RecordUnknownItem(name);
    // At most one object runs per item; the diversity path runs even where the target reports
    // no diversity (only the lists leave it out).
    CCoreItemSlot* slot = WorkerSlotOf(index, operation);
    if (!slot) {
        m_lastMessage = index == kMipiTpaProfile ? NotInFilesMessage(name) : NoObjectForTargetMessage(name);
        return EQuilAppStatusCode_General_NotExecuted;
    }
    if (slot->IsEmpty())
        return RecordItemWithoutObject(name);
    return RunItemOperation(*slot, operation);
}

void CWcdmaCore::UploadFromFlashInternal()
{
    RunWorker(EOperation::Upload,
              {QStringLiteral("[CWcdmaCore] UploadFromFlashInternal() "), QStringLiteral("[CWcdmaCore] UploadFromFlashInternal() "),
               QStringLiteral("[CWcdmaCore] UploadFromFlashInternal()---"), QStringLiteral("[CWcdmaCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Upload, name); });
}

void CWcdmaCore::DownloadToFlashInternal()
{
    RunWorker(EOperation::Download,
              {QStringLiteral("[CWcdmaCore] DownloadToFlashInternal() "),
               QStringLiteral("[CWcdmaCore] DownloadToFlashInternal() "),
               QStringLiteral("[CWcdmaCore] DownloadToFlashInternal()---"), QStringLiteral("[CWcdmaCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Download, name); });
}

void CWcdmaCore::SaveToFileInternal()
{
    RunWorker(EOperation::Save,
              {QStringLiteral("[CWcdmaCore] SaveToFileInternal() "), QStringLiteral("[CWcdmaCore] SaveToFileInternal() "),
               QStringLiteral("[CWcdmaCore] SaveToFileInternal() ---"), QStringLiteral("[CWcdmaCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Save, name); });
}

void CWcdmaCore::LoadFromFileInternal()
{
    RunWorker(EOperation::Load,
              {QStringLiteral("[CWcdmaCore] LoadFromFileInternal() "), QStringLiteral("[CWcdmaCore] LoadFromFileInternal() "),
               QStringLiteral("[CWcdmaCore] LoadFromFileInternal()---"), QStringLiteral("[CWcdmaCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Load, name); });
}

void CWcdmaCore::UploadFromFlashStart(QStringList items)
{
    StartWorker(EOperation::Upload, items, nullptr);
}

void CWcdmaCore::DownloadToFlashStart(QStringList items)
{
    StartWorker(EOperation::Download, items, nullptr);
}

void CWcdmaCore::LoadFromFileStart(TIniFile* file, QStringList items)
{
    StartWorker(EOperation::Load, items, file);
}

void CWcdmaCore::SaveToFileStart(TIniFile* file, QStringList items)
{
    StartWorker(EOperation::Save, items, file);
}

void CWcdmaCore::TriggerResetAction()
{
    CGsmCapability::Reset();
    CMmrfCapability::Reset();
    CLteCapability::Reset();
    CTdscdmaCapability::Reset();
    CWcdmaCapability::Reset();
    m_itemSlots.At(kSlotSelfCal)->ResetData();
    m_itemSlots.At(kSlotSelfCalV2)->ResetData();
}

SRatSupportStatus CWcdmaCore::GetRatSupportStatus()
{
    m_ratSupportStatus = SRatSupportStatus();
    auto decide = [this](const SRatSupportStatus& status) {
        m_ratSupportStatus = status;
        return m_ratSupportStatus;
    };
    auto byCapability = [&] {
        if (m_wcdmaCapObj.GetCapabilityStatus().ok)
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
            if ((m_mmrfCapObj.GetWorldModeRatMask() & kWorldModeWcdma) == 0)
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
            if ((m_gsmCapObj.GetWorldModeId() & kWorldModeWcdma) == 0)
                return decide(Status(ERatSupportStatus_NotSupported, "Not support this RAT from SW GSM world mode ID info."));
            return byCapability();
        }
    }

    const SCapabilityQueryStatus rfId = m_wcdmaCapObj.GetRfIdStatus();
    if (!rfId.supported)
        return decide(Status(ERatSupportStatus_NotSupported, "Not Support due to without any this RAT info from SW."));
    if (!rfId.ok)
        return decide(Status(ERatSupportStatus_Undetermined, "We cannot get its support status: Failed to get RF ID info.",
                             kConnectionHint));
    if (m_wcdmaCapObj.GetRfId() == 0)
        return decide(
            Status(ERatSupportStatus_Undetermined, "Support this RAT but its RF ID is unknown status.", kToolVersionHint));
    return byCapability();
}
