#include "cores/CTdscdmaCore.h"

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
    kAfc = 0,
    kRxPathLoss = 1,
    kTpc = 2,
    kTemperatureAdc = 3,
    kSelfCal = 4,
    kItemCount
};
static_assert(kItemCount == kTdscdmaCalItemCount, "one index per item of the TD-SCDMA list");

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
    kSlotCount
};

constexpr SCoreSlotName kSlotNames[] = {
    {kSlotAfc, "CTdscdmaAfc"},
    {kSlotPathLoss, "CTdscdmaPathLoss"},
    {kSlotPathLossV2, "CTdscdmaPathLossV2"},
    {kSlotPathLossV3, "CTdscdmaPathLossV3"},
    {kSlotTpc, "CTdscdmaTpc"},
    {kSlotTpcV3, "CTdscdmaTpcV3"},
    {kSlotTadc, "CTdscdmaTadc"},
    {kSlotSelfCal, "CMultiRatSelfCal"},
    {kSlotSelfCalV2, "CMultiRatSelfCalV2"},
};
static_assert(IsSlotTableInOrder(kSlotNames, kSlotCount), "one row per TD-SCDMA slot, in slot order");

const IRfCoreCalDataOperation::SCoreTexts kTexts = {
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

CTdscdmaCore::CTdscdmaCore() : CRatCore(ECalItemCategory_Tdscdma, kSlotNames, kTexts)
{
    InitAllItems();
}

void CTdscdmaCore::InitAllItems()
{
    // The multi-RAT self-calibration item classes arrive with their own work; until then their
    // slots stay empty. The TPC section probe of the first form serves both TPC forms.
    m_items.Reset();
    m_items.SlotAt(kSlotAfc)->Plug(std::make_unique<CTdscdmaAfc>(), &CTdscdmaAfc::IsAnyAfcSectionExist);
    m_items.SlotAt(kSlotPathLoss)->Plug(std::make_unique<CTdscdmaPathLoss>(), &CTdscdmaPathLoss::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotPathLossV2)->Plug(std::make_unique<CTdscdmaPathLossV2>(), &CTdscdmaPathLoss::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotPathLossV3)->Plug(std::make_unique<CTdscdmaPathLossV3>(), &CTdscdmaPathLoss::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotTpc)->Plug(std::make_unique<CTdscdmaTpc>(), &CTdscdmaTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kSlotTpcV3)->Plug(std::make_unique<CTdscdmaTpcV3>(), &CTdscdmaTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kSlotTadc)->Plug(std::make_unique<CTdscdmaTadc>(), &CTdscdmaTadc::IsAnyTadcSectionExist);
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
    return m_items.SlotAt(slot);
}

CCoreItemSlot* CTdscdmaCore::ProbeSlotOf(int index) const
{
    CCoreItemSlot* slot = IsItemSupportedByTarget(index) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
    if (slot == m_items.SlotAt(kSlotTpcV3) && !slot->IsEmpty())
        qDebug().noquote() << "m_tpcV3Obj->IsAnyTpcSectionExist";
    return slot;
}

int CTdscdmaCore::RunSlot(int index, EOperation operation, CCoreItemSlot& slot)
{
    // A target in RX extended mode keeps its path loss only behind the L1 interface: the first
    // (NVRAM) format would read or write the wrong data. The item is refused, the others run.
    if (&slot == m_items.SlotAt(kSlotPathLoss) && m_tdscdmaCapObj.IsOptionBit8Set()) {
        m_lastMessage = QString::fromLatin1(kRxExtendModeMessage);
        return EQuilAppStatusCode_General_NotExecuted;
    }
    if (&slot == m_items.SlotAt(kSlotTpcV3)) {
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
        return DownloadSelfCal(slot);
    return RunItemOperation(slot, operation);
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

void CTdscdmaCore::TriggerResetAction()
{
    ResetCommonCapabilityCaches();
    m_items.ResetData({kSlotSelfCal, kSlotSelfCalV2});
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
