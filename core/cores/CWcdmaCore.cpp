#include "cores/CWcdmaCore.h"

#include <QDebug>

#include "common/CalItemNames.h"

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

}  // namespace

CWcdmaCore* CWcdmaCore::GetInstance()
{
    static CWcdmaCore instance;
    return &instance;
}

CWcdmaCore::CWcdmaCore() : m_items(*this, ECalItemCategory_Wcdma, kSlotClassNames)
{
    InitAllItems();
}

void CWcdmaCore::InitAllItems()
{
    // The WCDMA and multi-RAT self-calibration item classes arrive with their own work; until
    // then every slot stays empty.
    m_items.Reset();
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
    return m_items.SlotAt(slot);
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
            return m_items.SlotAt(index == kRxDiversityPathLoss ? kSlotPathLossRxD : kSlotPathLoss);
        if (m_wcdmaCapObj.IsRxPathLossVersion1())
            return m_items.SlotAt(kSlotPathLossV3Main + pathOffset);
        if (m_wcdmaCapObj.IsRxPathLossV5Supported() && m_wcdmaCapObj.IsRxPathLossCapBits4And8())
            return m_items.SlotAt(kSlotPathLossV2Main + pathOffset);
        return m_items.SlotAt(kSlotPathLossV1Main + pathOffset);
    }
    case kTpc:
        return m_items.SlotAt(kSlotTpc);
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

QStringList CWcdmaCore::GetAllSupportItem()
{
    if (GetRatSupportStatus().m_status == ERatSupportStatus_NotSupported)
        return QStringList();
    return m_items.NamesWhere([this](int index) { return IsItemSupportedByTarget(index) && HasItemObject(index); });
}

QStringList CWcdmaCore::GetSupportItemFromFile(TIniFile* file)
{
    if (GetRatSupportStatus().m_status == ERatSupportStatus_NotSupported)
        return QStringList();
    return m_items.NamesInFile(file, [this](int index) { return ProbeSlotOf(index); });
}

int CWcdmaCore::RunItem(EOperation operation, const QString& name)
{
    const int index = m_items.IndexOf(name);
    if (index < 0)
        return RecordUnknownItem(name);
    // At most one object runs per item; the diversity path runs even where the target reports
    // no diversity (only the lists leave it out).
    CCoreItemSlot* slot = WorkerSlotOf(index, operation);
    if (!slot)
        return index == kMipiTpaProfile ? RecordNotInFiles(name) : RecordNoDataFormat(name);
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

void CWcdmaCore::TriggerResetAction()
{
    ResetCommonCapabilityCaches();
    m_items.SlotAt(kSlotSelfCal)->ResetData();
    m_items.SlotAt(kSlotSelfCalV2)->ResetData();
}

SRatSupportStatus CWcdmaCore::GetRatSupportStatus()
{
    SRatSupportCascade cascade;
    cascade.worldModeBits = kWorldModeWcdma;
    cascade.rfIdStatus = [this] { return m_wcdmaCapObj.GetRfIdStatus(); };
    cascade.rfIdKnown = [this] { return m_wcdmaCapObj.GetRfId() != 0; };
    cascade.byCapability = [this](ERatFoundBy) {
        if (m_wcdmaCapObj.GetCapabilityStatus().ok)
            return RatSupport(ERatSupportStatus_Supported, "Support");
        return RatSupport(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get its capability info.",
                          kConnectionHint);
    };
    return RunRatSupportCascade(cascade);
}
