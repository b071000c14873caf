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
    kItemCount
};
static_assert(kItemCount == kWcdmaCalItemCount, "one index per item of the WCDMA list");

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
    kSlotCount
};

constexpr SCoreSlotName kSlotNames[] = {
    {kSlotAfc, "CWcdmaAfc"},
    {kSlotAfcV3, "CWcdmaAfcV3"},
    {kSlotPathLoss, "CWcdmaPathLoss"},
    {kSlotPathLossRxD, "CWcdmaPathLossRxD"},
    {kSlotPathLossV1Main, "CWcdmaPathLossV1(1)"},
    {kSlotPathLossV1Div, "CWcdmaPathLossV1(2)"},
    {kSlotPathLossV2Main, "CWcdmaPathLossV2(1)"},
    {kSlotPathLossV2Div, "CWcdmaPathLossV2(2)"},
    {kSlotPathLossV3Main, "CWcdmaPathLossV3(1)"},
    {kSlotPathLossV3Div, "CWcdmaPathLossV3(2)"},
    {kSlotPathLossV5Main, "CWcdmaPathLossV5(1)"},
    {kSlotPathLossV5Div, "CWcdmaPathLossV5(2)"},
    {kSlotPathLossV7Main, "CWcdmaPathLossV7(1)"},
    {kSlotPathLossV7Div, "CWcdmaPathLossV7(2)"},
    {kSlotTpc, "CWcdmaTpc"},
    {kSlotTpcV3, "CWcdmaTpcV3"},
    {kSlotTpcV5, "CWcdmaTpcV5"},
    {kSlotTpcV7, "CWcdmaTpcV7"},
    {kSlotPaDrift, "CWcdmaDpchTxPaDrift"},
    {kSlotPrachTx, "CWcdmaPrachTx"},
    {kSlotTadc, "CWcdmaTadc"},
    {kSlotSelfCal, "CMultiRatSelfCal"},
    {kSlotSelfCalV2, "CMultiRatSelfCalV2"},
    {kSlotDpdV2, "CWcdmaDpdV2"},
    {kSlotDpdV3, "CWcdmaDpdV3"},
    {kSlotDpdV5, "CWcdmaDpdV5"},
    {kSlotMipi, "CWcdmaMipi"},
};
static_assert(IsSlotTableInOrder(kSlotNames, kSlotCount), "one row per WCDMA slot, in slot order");

const IRfCoreCalDataOperation::SCoreTexts kTexts = {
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

CWcdmaCore::CWcdmaCore() : CRatCore(ECalItemCategory_Wcdma, kSlotNames, kTexts)
{
    InitAllItems();
}

CWcdmaCore::~CWcdmaCore() = default;

void CWcdmaCore::InitAllItems()
{
    m_items.Reset();
    m_items.SlotAt(kSlotAfc)->Plug(std::make_unique<CWcdmaAfc>(), &CWcdmaAfc::IsAnyAfcSectionExist);
    // The AFC shell is only created and deleted with the core; it has no operations to run.
    m_afcV3 = std::make_unique<CWcdmaAfcV3>();
    m_items.SlotAt(kSlotPathLoss)
        ->Plug(std::make_unique<CWcdmaPathLoss>(), &CWcdmaPathLoss::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotPathLossRxD)
        ->Plug(std::make_unique<CWcdmaPathLossRxD>(), &CWcdmaPathLossRxD::IsAnyPathLossSectionExist);
    for (int path = 1; path <= 2; ++path) {
        const int offset = path - 1;
        m_items.SlotAt(kSlotPathLossV1Main + offset)
            ->Plug(std::make_unique<CWcdmaPathLossV1>(path), &CWcdmaPathLossL1Item::IsAnyPathLossSectionExist);
        m_items.SlotAt(kSlotPathLossV2Main + offset)
            ->Plug(std::make_unique<CWcdmaPathLossV2>(path), &CWcdmaPathLossL1Item::IsAnyPathLossSectionExist);
        m_items.SlotAt(kSlotPathLossV3Main + offset)
            ->Plug(std::make_unique<CWcdmaPathLossV3>(path), &CWcdmaPathLossL1Item::IsAnyPathLossSectionExist);
        m_items.SlotAt(kSlotPathLossV5Main + offset)
            ->Plug(std::make_unique<CWcdmaPathLossV5>(path), &CWcdmaPathLossL1Item::IsAnyPathLossSectionExist);
        m_items.SlotAt(kSlotPathLossV7Main + offset)
            ->Plug(std::make_unique<CWcdmaPathLossV7>(path), &CWcdmaPathLossL1Item::IsAnyPathLossSectionExist);
    }
    m_items.SlotAt(kSlotTpc)->Plug(std::make_unique<CWcdmaTpc>(), &CWcdmaTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kSlotTpcV3)->Plug(std::make_unique<CWcdmaTpcV3>(), &CWcdmaTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kSlotTpcV5)->Plug(std::make_unique<CWcdmaTpcV5>(), &CWcdmaTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kSlotTpcV7)->Plug(std::make_unique<CWcdmaTpcV7>(), &CWcdmaTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kSlotPaDrift)
        ->Plug(std::make_unique<CWcdmaDpchTxPaDrift>(), &CWcdmaDpchTxPaDrift::IsAnyPaDriftSectionExist);
    m_items.SlotAt(kSlotPrachTx)->Plug(std::make_unique<CWcdmaPrachTx>(), &CWcdmaPrachTx::IsAnyPrachTxSectionExist);
    m_items.SlotAt(kSlotTadc)->Plug(std::make_unique<CWcdmaTadc>(), &CWcdmaTadc::IsAnyTadcSectionExist);
    m_items.SlotAt(kSlotMipi)->Plug(std::make_unique<CWcdmaMipi>());
    m_items.SlotAt(kSlotDpdV2)->Plug(std::make_unique<CWcdmaDpdV2>(), &CWcdmaDpdV2::IsAnyDpdSectionExist);
    m_items.SlotAt(kSlotDpdV3)->Plug(std::make_unique<CWcdmaDpdV3>(), &CWcdmaDpdV2::IsAnyDpdSectionExist);
    m_items.SlotAt(kSlotDpdV5)->Plug(std::make_unique<CWcdmaDpdV5>(), &CWcdmaDpdV2::IsAnyDpdSectionExist);
    PlugSelfCalItems(m_items, kSlotSelfCal, kSlotSelfCalV2, kMultiRatWcdma);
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
// At most one object runs per item; the diversity path runs even where the target reports no
// diversity (only the lists leave it out).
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

int CWcdmaCore::RecordNoSlot(int index, const QString& name)
{
    return index == kMipiTpaProfile ? RecordNotInFiles(name) : RecordNoDataFormat(name);
}

void CWcdmaCore::TriggerResetAction()
{
    ResetCommonCapabilityCaches();
    m_items.ResetData({kSlotSelfCal, kSlotSelfCalV2});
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
