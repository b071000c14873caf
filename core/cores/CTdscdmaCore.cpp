#include "cores/CTdscdmaCore.h"
#include "cores/CoresLogging.h"
#include "cores/CoreSelfCalSlots.h"

#include <memory>

#include <QDebug>

#include "common/CalItemNames.h"
#include "items/tdscdma/CTdscdmaAfc.h"
#include "items/tdscdma/CTdscdmaPathLoss.h"
#include "items/tdscdma/CTdscdmaPathLossV2.h"
#include "items/tdscdma/CTdscdmaPathLossV3.h"
#include "items/tdscdma/CTdscdmaTadc.h"
#include "items/tdscdma/CTdscdmaTpc.h"
#include "items/tdscdma/CTdscdmaTpcV3.h"

namespace {

// Indexes of the TD-SCDMA item list.
enum ETdscdmaItem {
    kTdscdmaAfc = 0,
    kTdscdmaRxPathLoss = 1,
    kTdscdmaTpc = 2,
    kTdscdmaTemperatureAdc = 3,
    kTdscdmaSelfCal = 4,
    kTdscdmaItemCount
};
static_assert(kTdscdmaItemCount == kTdscdmaCalItemCount, "one index per item of the TD-SCDMA list");

// Item objects in member order.
enum ETdscdmaSlot {
    kTdscdmaSlotAfc,
    kTdscdmaSlotPathLoss,
    kTdscdmaSlotPathLossV2,
    kTdscdmaSlotPathLossV3,
    kTdscdmaSlotTpc,
    kTdscdmaSlotTpcV3,
    kTdscdmaSlotTadc,
    kTdscdmaSlotSelfCal,
    kTdscdmaSlotSelfCalV2,
    kTdscdmaSlotCount
};

constexpr SCoreSlotName kTdscdmaSlotNames[] = {
    {kTdscdmaSlotAfc, "CTdscdmaAfc"},
    {kTdscdmaSlotPathLoss, "CTdscdmaPathLoss"},
    {kTdscdmaSlotPathLossV2, "CTdscdmaPathLossV2"},
    {kTdscdmaSlotPathLossV3, "CTdscdmaPathLossV3"},
    {kTdscdmaSlotTpc, "CTdscdmaTpc"},
    {kTdscdmaSlotTpcV3, "CTdscdmaTpcV3"},
    {kTdscdmaSlotTadc, "CTdscdmaTadc"},
    {kTdscdmaSlotSelfCal, "CMultiRatSelfCal"},
    {kTdscdmaSlotSelfCalV2, "CMultiRatSelfCalV2"},
};
static_assert(IsSlotTableInOrder(kTdscdmaSlotNames, kTdscdmaSlotCount), "one row per TD-SCDMA slot, in slot order");

const IRfCoreCalDataOperation::SCoreTexts kTdscdmaCoreTexts = {
    {"[CTdscdmaCore] UploadFromFlashInternal() ", "[CTdscdmaCore] UploadFromFlashInternal() ",
     "[CTdscdmaCore] UploadFromFlashInternal()---", "[CTdscdmaCore] action stop()"},
    {"[CTdscdmaCore] DownloadToFlashInternal() ", "[CTdscdmaCore] DownloadToFlashInternal() ",
     "[CTdscdmaCore] DownloadToFlashInternal()---", "[CTdscdmaCore] action stop()"},
    {"[CTdscdmaCore] SaveToFileInternal() ", "[CTdscdmaCore] SaveToFileInternal() ",
     "[CTdscdmaCore] SaveToFileInternal() ---", "[CTdscdmaCore] action stop()"},
    {"[CTdscdmaCore] LoadFromFileInternal() ", "[CTdscdmaCore] LoadFromFileInternal() ",
     "[CTdscdmaCore] LoadFromFileInternal() --- ", "[CTdscdmaCore] action stop()"},
};

constexpr std::uint32_t kWorldModeTdscdma = 0x02;
constexpr unsigned kMultiRatTdscdma = 1;  // RAT index of the self-calibration masks
constexpr int kTpcVersionOfV3Object = 2;

const char kRxExtendModeMessage[] =
    "Please check SW version. It use NVRAM interface to operation not use L1 interface\n"
    "If target supports Rx extend mode, it must also support L1 interface.";

}  // namespace

CTdscdmaCore::CTdscdmaCore() : CRatCore(ECalItemCategory_Tdscdma, kTdscdmaSlotNames, kTdscdmaCoreTexts)
{
    InitAllItems();
}

void CTdscdmaCore::InitAllItems()
{
    // The TPC section probe of the first form serves both TPC forms.
    m_items.Reset();
    m_items.SlotAt(kTdscdmaSlotAfc)->Plug(std::make_unique<CTdscdmaAfc>(), &CTdscdmaAfc::IsAnyAfcSectionExist);
    m_items.SlotAt(kTdscdmaSlotPathLoss)
        ->Plug(std::make_unique<CTdscdmaPathLoss>(), &CTdscdmaPathLoss::IsAnyPathLossSectionExist);
    m_items.SlotAt(kTdscdmaSlotPathLossV2)
        ->Plug(std::make_unique<CTdscdmaPathLossV2>(), &CTdscdmaPathLoss::IsAnyPathLossSectionExist);
    m_items.SlotAt(kTdscdmaSlotPathLossV3)
        ->Plug(std::make_unique<CTdscdmaPathLossV3>(), &CTdscdmaPathLoss::IsAnyPathLossSectionExist);
    m_items.SlotAt(kTdscdmaSlotTpc)->Plug(std::make_unique<CTdscdmaTpc>(), &CTdscdmaTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kTdscdmaSlotTpcV3)->Plug(std::make_unique<CTdscdmaTpcV3>(), &CTdscdmaTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kTdscdmaSlotTadc)->Plug(std::make_unique<CTdscdmaTadc>(), &CTdscdmaTadc::IsAnyTadcSectionExist);
    PlugSelfCalItems(m_items, kTdscdmaSlotSelfCal, kTdscdmaSlotSelfCalV2, kMultiRatTdscdma);
}

bool CTdscdmaCore::IsItemSupportedByTarget(int index) const
{
    switch (index) {
    case kTdscdmaAfc:
        return !m_mmrfCapObj.IsMmrfAfcSupported();
    case kTdscdmaRxPathLoss:
    case kTdscdmaTpc:
        return true;
    case kTdscdmaTemperatureAdc:
        return !m_mmrfCapObj.IsMultiRatTadcSupported();
    case kTdscdmaSelfCal:
        return m_mmrfCapObj.IsSelfCalSupportedForRat(kMultiRatTdscdma);
    default:
        return false;
    }
}

CCoreItemSlot* CTdscdmaCore::WorkerSlotOf(int index, EOperation) const
{
    int slot = -1;
    switch (index) {
    case kTdscdmaAfc:
        slot = kTdscdmaSlotAfc;
        break;
    case kTdscdmaRxPathLoss:
        if (m_tdscdmaCapObj.IsRxPathLossV2Supported())
            slot = m_tdscdmaCapObj.IsRxPathLossV3Supported() ? kTdscdmaSlotPathLossV3 : kTdscdmaSlotPathLossV2;
        else
            slot = kTdscdmaSlotPathLoss;
        break;
    case kTdscdmaTpc:
        slot = m_tdscdmaCapObj.GetTpcVersion() == kTpcVersionOfV3Object ? kTdscdmaSlotTpcV3 : kTdscdmaSlotTpc;
        break;
    case kTdscdmaTemperatureAdc:
        slot = kTdscdmaSlotTadc;
        break;
    case kTdscdmaSelfCal:
        slot = m_mmrfCapObj.IsSelfCalV2Supported() ? kTdscdmaSlotSelfCalV2 : kTdscdmaSlotSelfCal;
        break;
    default:
        break;
    }
    return m_items.SlotAt(slot);
}

CCoreItemSlot* CTdscdmaCore::ProbeSlotOf(int index) const
{
    CCoreItemSlot* slot = IsItemSupportedByTarget(index) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
    if (slot == m_items.SlotAt(kTdscdmaSlotTpcV3) && !slot->IsEmpty())
        qCDebug(lcCores).noquote() << "m_tpcV3Obj->IsAnyTpcSectionExist";
    return slot;
}

int CTdscdmaCore::RunSlot(int index, EOperation operation, CCoreItemSlot& slot)
{
    // A target in RX extended mode keeps its path loss only behind the L1 interface: the first
    // (NVRAM) format would read or write the wrong data. The item is refused, the others run.
    if (&slot == m_items.SlotAt(kTdscdmaSlotPathLoss) && m_tdscdmaCapObj.IsOptionBit8Set()) {
        m_lastMessage = QString::fromLatin1(kRxExtendModeMessage);
        return EQuilAppStatusCode_General_NotExecuted;
    }
    if (&slot == m_items.SlotAt(kTdscdmaSlotTpcV3)) {
        const char* line = "m_tpcV3Obj->ReadFromFile";
        if (operation == EOperation::Upload)
            line = "m_tpcV3Obj->UploadFromFlash";
        else if (operation == EOperation::Download)
            line = "m_tpcV3Obj->DownloadToFlash";
        else if (operation == EOperation::Save)
            line = "m_tpcV3Obj->WriteToFile";
        qCDebug(lcCores).noquote() << line;
    }
    if (index == kTdscdmaSelfCal && operation == EOperation::Download)
        return DownloadSelfCal(slot);
    return RunItemOperation(slot, operation);
}

int CTdscdmaCore::DownloadSelfCal(CCoreItemSlot& slot)
{
    const bool ubinNeeded = m_tdscdmaCapObj.IsUbinModeNeeded();
    qCDebug(lcCores) << "[CTdscdmaCore] UBIN mode needed:" << ubinNeeded;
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

void CTdscdmaCore::TriggerResetAction()
{
    ResetCommonCapabilityCaches();
    m_items.ResetData({kTdscdmaSlotSelfCal, kTdscdmaSlotSelfCalV2});
    SetStop(false);
}

SRatSupportStatus CTdscdmaCore::GetRatSupportStatus()
{
    SRatSupportCascade cascade;
    cascade.worldModeBits = kWorldModeTdscdma;
    cascade.rfIdStatus = [this] { return m_tdscdmaCapObj.GetChipIdStatus(); };
    cascade.rfIdKnown = [this] { return m_tdscdmaCapObj.GetRfId() != 0; };
    // The TD-SCDMA capability query decides once the RAT is known to be there.
    cascade.byCapability = [this](ERatFoundBy) {
        if (m_tdscdmaCapObj.GetCapabilityStatus().ok)
            return RatSupport(ERatSupportStatus_Supported, "Support");
        return RatSupport(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get its capability info.",
                          kConnectionHint);
    };
    return RunRatSupportCascade(cascade);
}

#include "moc_CTdscdmaCore.cpp"
