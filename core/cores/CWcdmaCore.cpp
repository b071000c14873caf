#include "cores/CWcdmaCore.h"
#include "cores/CoreSelfCalSlots.h"

#include <memory>

#include <QDebug>

#include "common/CalItemNames.h"
#include "items/wcdma/CWcdmaAfc.h"
#include "items/wcdma/CWcdmaDpchTxPaDrift.h"
#include "items/wcdma/CWcdmaDpdV5.h"
#include "items/wcdma/CWcdmaMipi.h"
#include "items/wcdma/CWcdmaPathLoss.h"
#include "items/wcdma/CWcdmaPathLossV1.h"
#include "items/wcdma/CWcdmaPathLossV3.h"
#include "items/wcdma/CWcdmaPathLossV7.h"
#include "items/wcdma/CWcdmaPrachTx.h"
#include "items/wcdma/CWcdmaTadc.h"
#include "items/wcdma/CWcdmaTpc.h"

namespace {

// Indexes of the WCDMA item list.
enum EWcdmaItem {
    kWcdmaAfc = 0,
    kWcdmaRxPathLoss = 1,
    kWcdmaRxDiversityPathLoss = 2,
    kWcdmaTpc = 3,
    kWcdmaPaDrift = 4,
    kWcdmaPrachTx = 5,
    kWcdmaTemperatureAdc = 6,
    kWcdmaSelfCal = 7,
    kWcdmaDpd = 8,
    kWcdmaMipiTpaProfile = 9,
    kWcdmaItemCount
};
static_assert(kWcdmaItemCount == kWcdmaCalItemCount, "one index per item of the WCDMA list");

// Item objects in member order; the L1 path-loss objects come in pairs, main path (1) first.
enum EWcdmaSlot {
    kWcdmaSlotAfc,
    kWcdmaSlotAfcV3,
    kWcdmaSlotPathLoss,
    kWcdmaSlotPathLossRxD,
    kWcdmaSlotPathLossV1Main,
    kWcdmaSlotPathLossV1Div,
    kWcdmaSlotPathLossV2Main,
    kWcdmaSlotPathLossV2Div,
    kWcdmaSlotPathLossV3Main,
    kWcdmaSlotPathLossV3Div,
    kWcdmaSlotPathLossV5Main,
    kWcdmaSlotPathLossV5Div,
    kWcdmaSlotPathLossV7Main,
    kWcdmaSlotPathLossV7Div,
    kWcdmaSlotTpc,
    kWcdmaSlotTpcV3,
    kWcdmaSlotTpcV5,
    kWcdmaSlotTpcV7,
    kWcdmaSlotPaDrift,
    kWcdmaSlotPrachTx,
    kWcdmaSlotTadc,
    kWcdmaSlotSelfCal,
    kWcdmaSlotSelfCalV2,
    kWcdmaSlotDpdV2,
    kWcdmaSlotDpdV3,
    kWcdmaSlotDpdV5,
    kWcdmaSlotMipi,
    kWcdmaSlotCount
};

constexpr SCoreSlotName kWcdmaSlotNames[] = {
    {kWcdmaSlotAfc, "CWcdmaAfc"},
    {kWcdmaSlotAfcV3, "CWcdmaAfcV3"},
    {kWcdmaSlotPathLoss, "CWcdmaPathLoss"},
    {kWcdmaSlotPathLossRxD, "CWcdmaPathLossRxD"},
    {kWcdmaSlotPathLossV1Main, "CWcdmaPathLossV1(1)"},
    {kWcdmaSlotPathLossV1Div, "CWcdmaPathLossV1(2)"},
    {kWcdmaSlotPathLossV2Main, "CWcdmaPathLossV2(1)"},
    {kWcdmaSlotPathLossV2Div, "CWcdmaPathLossV2(2)"},
    {kWcdmaSlotPathLossV3Main, "CWcdmaPathLossV3(1)"},
    {kWcdmaSlotPathLossV3Div, "CWcdmaPathLossV3(2)"},
    {kWcdmaSlotPathLossV5Main, "CWcdmaPathLossV5(1)"},
    {kWcdmaSlotPathLossV5Div, "CWcdmaPathLossV5(2)"},
    {kWcdmaSlotPathLossV7Main, "CWcdmaPathLossV7(1)"},
    {kWcdmaSlotPathLossV7Div, "CWcdmaPathLossV7(2)"},
    {kWcdmaSlotTpc, "CWcdmaTpc"},
    {kWcdmaSlotTpcV3, "CWcdmaTpcV3"},
    {kWcdmaSlotTpcV5, "CWcdmaTpcV5"},
    {kWcdmaSlotTpcV7, "CWcdmaTpcV7"},
    {kWcdmaSlotPaDrift, "CWcdmaDpchTxPaDrift"},
    {kWcdmaSlotPrachTx, "CWcdmaPrachTx"},
    {kWcdmaSlotTadc, "CWcdmaTadc"},
    {kWcdmaSlotSelfCal, "CMultiRatSelfCal"},
    {kWcdmaSlotSelfCalV2, "CMultiRatSelfCalV2"},
    {kWcdmaSlotDpdV2, "CWcdmaDpdV2"},
    {kWcdmaSlotDpdV3, "CWcdmaDpdV3"},
    {kWcdmaSlotDpdV5, "CWcdmaDpdV5"},
    {kWcdmaSlotMipi, "CWcdmaMipi"},
};
static_assert(IsSlotTableInOrder(kWcdmaSlotNames, kWcdmaSlotCount), "one row per WCDMA slot, in slot order");

const IRfCoreCalDataOperation::SCoreTexts kWcdmaCoreTexts = {
    {"[CWcdmaCore] UploadFromFlashInternal() ", "[CWcdmaCore] UploadFromFlashInternal() ",
     "[CWcdmaCore] UploadFromFlashInternal()---", "[CWcdmaCore] action stop()"},
    {"[CWcdmaCore] DownloadToFlashInternal() ", "[CWcdmaCore] DownloadToFlashInternal() ",
     "[CWcdmaCore] DownloadToFlashInternal()---", "[CWcdmaCore] action stop()"},
    {"[CWcdmaCore] SaveToFileInternal() ", "[CWcdmaCore] SaveToFileInternal() ",
     "[CWcdmaCore] SaveToFileInternal() ---", "[CWcdmaCore] action stop()"},
    {"[CWcdmaCore] LoadFromFileInternal() ", "[CWcdmaCore] LoadFromFileInternal() ",
     "[CWcdmaCore] LoadFromFileInternal()---", "[CWcdmaCore] action stop()"},
};

constexpr std::uint32_t kWorldModeWcdma = 0x08;
constexpr unsigned kMultiRatWcdma = 3;  // RAT index of the self-calibration masks

}  // namespace

CWcdmaCore::CWcdmaCore() : CRatCore(ECalItemCategory_Wcdma, kWcdmaSlotNames, kWcdmaCoreTexts)
{
    InitAllItems();
}

CWcdmaCore::~CWcdmaCore() = default;

void CWcdmaCore::InitAllItems()
{
    m_items.Reset();
    m_items.SlotAt(kWcdmaSlotAfc)->Plug(std::make_unique<CWcdmaAfc>(), &CWcdmaAfc::IsAnyAfcSectionExist);
    // The AFC shell is only created and deleted with the core; it has no operations to run.
    m_afcV3 = std::make_unique<CWcdmaAfcV3>();
    m_items.SlotAt(kWcdmaSlotPathLoss)
        ->Plug(std::make_unique<CWcdmaPathLoss>(), &CWcdmaPathLoss::IsAnyPathLossSectionExist);
    m_items.SlotAt(kWcdmaSlotPathLossRxD)
        ->Plug(std::make_unique<CWcdmaPathLossRxD>(), &CWcdmaPathLossRxD::IsAnyPathLossSectionExist);
    for (int path = 1; path <= 2; ++path) {
        const int offset = path - 1;
        m_items.SlotAt(kWcdmaSlotPathLossV1Main + offset)
            ->Plug(std::make_unique<CWcdmaPathLossV1>(path), &CWcdmaPathLossL1Item::IsAnyPathLossSectionExist);
        m_items.SlotAt(kWcdmaSlotPathLossV2Main + offset)
            ->Plug(std::make_unique<CWcdmaPathLossV2>(path), &CWcdmaPathLossL1Item::IsAnyPathLossSectionExist);
        m_items.SlotAt(kWcdmaSlotPathLossV3Main + offset)
            ->Plug(std::make_unique<CWcdmaPathLossV3>(path), &CWcdmaPathLossL1Item::IsAnyPathLossSectionExist);
        m_items.SlotAt(kWcdmaSlotPathLossV5Main + offset)
            ->Plug(std::make_unique<CWcdmaPathLossV5>(path), &CWcdmaPathLossL1Item::IsAnyPathLossSectionExist);
        m_items.SlotAt(kWcdmaSlotPathLossV7Main + offset)
            ->Plug(std::make_unique<CWcdmaPathLossV7>(path), &CWcdmaPathLossL1Item::IsAnyPathLossSectionExist);
    }
    m_items.SlotAt(kWcdmaSlotTpc)->Plug(std::make_unique<CWcdmaTpc>(), &CWcdmaTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kWcdmaSlotTpcV3)->Plug(std::make_unique<CWcdmaTpcV3>(), &CWcdmaTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kWcdmaSlotTpcV5)->Plug(std::make_unique<CWcdmaTpcV5>(), &CWcdmaTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kWcdmaSlotTpcV7)->Plug(std::make_unique<CWcdmaTpcV7>(), &CWcdmaTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kWcdmaSlotPaDrift)
        ->Plug(std::make_unique<CWcdmaDpchTxPaDrift>(), &CWcdmaDpchTxPaDrift::IsAnyPaDriftSectionExist);
    m_items.SlotAt(kWcdmaSlotPrachTx)
        ->Plug(std::make_unique<CWcdmaPrachTx>(), &CWcdmaPrachTx::IsAnyPrachTxSectionExist);
    m_items.SlotAt(kWcdmaSlotTadc)->Plug(std::make_unique<CWcdmaTadc>(), &CWcdmaTadc::IsAnyTadcSectionExist);
    m_items.SlotAt(kWcdmaSlotMipi)->Plug(std::make_unique<CWcdmaMipi>());
    m_items.SlotAt(kWcdmaSlotDpdV2)->Plug(std::make_unique<CWcdmaDpdV2>(), &CWcdmaDpdV2::IsAnyDpdSectionExist);
    m_items.SlotAt(kWcdmaSlotDpdV3)->Plug(std::make_unique<CWcdmaDpdV3>(), &CWcdmaDpdV2::IsAnyDpdSectionExist);
    m_items.SlotAt(kWcdmaSlotDpdV5)->Plug(std::make_unique<CWcdmaDpdV5>(), &CWcdmaDpdV2::IsAnyDpdSectionExist);
    PlugSelfCalItems(m_items, kWcdmaSlotSelfCal, kWcdmaSlotSelfCalV2, kMultiRatWcdma);
}

QStringList CWcdmaCore::GetAllSupportItem()
{
    // Every WCDMA item has its objects: the list is the capability's, item by item.
    if (!OffersItems())
        return QStringList();
    return m_items.NamesWhere([this](int index) { return IsItemSupportedByTarget(index); });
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
    case kWcdmaAfc:
        return !m_mmrfCapObj.IsMmrfAfcSupported() && m_wcdmaCapObj.IsAfcSupported();
    case kWcdmaRxPathLoss:
    case kWcdmaTpc:
        return true;
    case kWcdmaRxDiversityPathLoss:
        return m_wcdmaCapObj.IsRxDiversitySupported();
    case kWcdmaPaDrift:
        return m_wcdmaCapObj.IsPaDriftSupported() && m_wcdmaCapObj.GetPaDriftBandMask() != 0;
    case kWcdmaPrachTx:
        return m_wcdmaCapObj.IsPrachTempCompSupported();
    case kWcdmaTemperatureAdc:
        return !m_mmrfCapObj.IsMultiRatTadcSupported();
    case kWcdmaSelfCal:
        return m_mmrfCapObj.IsSelfCalSupportedForRat(kMultiRatWcdma);
    case kWcdmaDpd:
        return m_wcdmaCapObj.IsDpdVersion1() || m_wcdmaCapObj.IsDpdVersion2() || m_wcdmaCapObj.IsDpdVersion3();
    default:
        return false;  // "Mipi TPA Profile" is never offered
    }
}

// The workers run the newest L1 path-loss version the target reports; diversity is the main
// path's slot + 1.
// At most one object runs per item; the diversity path runs even where the target reports no
// diversity (only the lists leave it out).
CCoreItemSlot* CWcdmaCore::WorkerSlotOf(int index, EOperation operation) const
{
    int slot = -1;
    switch (index) {
    case kWcdmaAfc:
        slot = kWcdmaSlotAfc;
        break;
    case kWcdmaRxPathLoss:
    case kWcdmaRxDiversityPathLoss: {
        const int pathOffset = index == kWcdmaRxDiversityPathLoss ? 1 : 0;
        if (!m_wcdmaCapObj.IsRxPathLossL1Supported())
            slot = index == kWcdmaRxDiversityPathLoss ? kWcdmaSlotPathLossRxD : kWcdmaSlotPathLoss;
        else if (m_wcdmaCapObj.IsRxPathLossVersion3())
            slot = kWcdmaSlotPathLossV7Main + pathOffset;
        else if (m_wcdmaCapObj.IsRxPathLossVersion2())
            slot = kWcdmaSlotPathLossV5Main + pathOffset;
        else if (m_wcdmaCapObj.IsRxPathLossVersion1())
            slot = kWcdmaSlotPathLossV3Main + pathOffset;
        else if (m_wcdmaCapObj.IsRxPathLossV5Supported() && m_wcdmaCapObj.IsRxPathLossCapBits4And8())
            slot = kWcdmaSlotPathLossV2Main + pathOffset;
        else
            slot = kWcdmaSlotPathLossV1Main + pathOffset;
        break;
    }
    case kWcdmaTpc:
        if (m_wcdmaCapObj.IsRxPathLossVersion3())
            slot = kWcdmaSlotTpcV7;
        else if (m_wcdmaCapObj.IsRxPathLossVersion2())
            slot = kWcdmaSlotTpcV5;
        else if (m_wcdmaCapObj.IsRxPathLossVersion1())
            slot = kWcdmaSlotTpcV3;
        else
            slot = kWcdmaSlotTpc;
        break;
    case kWcdmaPaDrift:
        slot = kWcdmaSlotPaDrift;
        break;
    case kWcdmaPrachTx:
        slot = kWcdmaSlotPrachTx;
        break;
    case kWcdmaTemperatureAdc:
        slot = kWcdmaSlotTadc;
        break;
    case kWcdmaSelfCal:
        slot = m_mmrfCapObj.IsSelfCalV2Supported() ? kWcdmaSlotSelfCalV2 : kWcdmaSlotSelfCal;
        break;
    case kWcdmaDpd:
        if (m_wcdmaCapObj.IsDpdVersion1())
            slot = kWcdmaSlotDpdV2;
        else if (m_wcdmaCapObj.IsDpdVersion2())
            slot = kWcdmaSlotDpdV3;
        else if (m_wcdmaCapObj.IsDpdVersion3())
            slot = kWcdmaSlotDpdV5;
        break;
    case kWcdmaMipiTpaProfile:
        // The MIPI TPA profile lives only on the target.
        if (operation == EOperation::Upload || operation == EOperation::Download)
            slot = kWcdmaSlotMipi;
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
    case kWcdmaRxPathLoss:
    case kWcdmaRxDiversityPathLoss: {
        if (index == kWcdmaRxDiversityPathLoss && !m_wcdmaCapObj.IsRxDiversitySupported())
            return nullptr;
        const int pathOffset = index == kWcdmaRxDiversityPathLoss ? 1 : 0;
        if (!m_wcdmaCapObj.IsRxPathLossL1Supported())
            return m_items.SlotAt(index == kWcdmaRxDiversityPathLoss ? kWcdmaSlotPathLossRxD : kWcdmaSlotPathLoss);
        if (m_wcdmaCapObj.IsRxPathLossVersion1())
            return m_items.SlotAt(kWcdmaSlotPathLossV3Main + pathOffset);
        if (m_wcdmaCapObj.IsRxPathLossV5Supported() && m_wcdmaCapObj.IsRxPathLossCapBits4And8())
            return m_items.SlotAt(kWcdmaSlotPathLossV2Main + pathOffset);
        return m_items.SlotAt(kWcdmaSlotPathLossV1Main + pathOffset);
    }
    case kWcdmaTpc:
        return m_items.SlotAt(kWcdmaSlotTpc);
    case kWcdmaAfc:
    case kWcdmaPaDrift:
    case kWcdmaPrachTx:
    case kWcdmaTemperatureAdc:
    case kWcdmaSelfCal:
    case kWcdmaDpd:
        return IsItemSupportedByTarget(index) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
    default:
        return nullptr;  // "Mipi TPA Profile" is never probed
    }
}

QString CWcdmaCore::NoSlotText(int index, const QString& name) const
{
    return index == kWcdmaMipiTpaProfile ? NotInFilesText(name) : NoDataFormatText(name);
}

void CWcdmaCore::TriggerResetAction()
{
    ResetCommonCapabilityCaches();
    m_items.ResetData({kWcdmaSlotSelfCal, kWcdmaSlotSelfCalV2});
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

int CWcdmaCore::RunSlot(int index, EOperation operation, CCoreItemSlot& slot)
{
    if (auto* tpc = operation == EOperation::Load ? dynamic_cast<CWcdmaTpc*>(slot.GetObject()) : nullptr) {
        const int code = tpc->ReadFromFileOverHeld(m_file);
        m_lastMessage = tpc->GetMessage();
        return code;
    }
    return CRatCore::RunSlot(index, operation, slot);
}

#include "moc_CWcdmaCore.cpp"
