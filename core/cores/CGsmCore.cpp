#include "cores/CGsmCore.h"
#include "cores/CoreSelfCalSlots.h"

#include <memory>

#include <QDebug>

#include "common/CalItemNames.h"
#include "items/gsm/CGsmAfc.h"
#include "items/gsm/CGsmApcEpsk.h"
#include "items/gsm/CGsmApcGmsk.h"
#include "items/gsm/CGsmGainRf.h"
#include "items/gsm/CGsmInterslotRamp.h"
#include "items/gsm/CGsmOpenLoop.h"
#include "items/gsm/CGsmPathLoss.h"
#include "items/gsm/CGsmPathLossV2.h"
#include "items/gsm/CGsmPathLossV3.h"
#include "items/gsm/CGsmPathLossV5.h"
#include "items/gsm/CGsmTadc.h"
#include "items/gsm/CGsmTxIQ.h"
#include "items/general/CGsmDcxoLpm.h"
#include "items/gsm/CGsmWCoeff.h"
#include "items/gsm/CGsmWCoeffV5.h"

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
    kItemCount
};
static_assert(kItemCount == kGsmCalItemCount, "one index per item of the GSM list");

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
    kSlotCount
};

constexpr SCoreSlotName kSlotNames[] = {
    {kSlotAfc, "CGsmAfc"},
    {kSlotDcxoLpm, "CGsmDcxoLpm"},
    {kSlotPathLoss, "CGsmPathLoss"},
    {kSlotPathLossV2, "CGsmPathLossV2"},
    {kSlotPathLossV3, "CGsmPathLossV3"},
    {kSlotPathLossV5, "CGsmPathLossV5"},
    {kSlotWCoeff, "CGsmWCoeff"},
    {kSlotWCoeffV5, "CGsmWCoeffV5"},
    {kSlotTxIq, "CGsmTxIQ"},
    {kSlotApcGmsk, "CGsmApcGmsk"},
    {kSlotApcEpsk, "CGsmApcEpsk"},
    {kSlotGainRf, "CGsmGainRf"},
    {kSlotInterslotRamp, "CGsmInterslotRamp"},
    {kSlotInterslotRampEpsk, "CGsmInterslotRampEpsk"},
    {kSlotOpenLoopEpsk, "CGsmOpenLoopEpsk"},
    {kSlotOpenLoopGmsk, "CGsmOpenLoopGmsk"},
    {kSlotTadc, "CGsmTadc"},
    {kSlotSelfCal, "CMultiRatSelfCal"},
    {kSlotSelfCalV2, "CMultiRatSelfCalV2"},
};
static_assert(IsSlotTableInOrder(kSlotNames, kSlotCount), "one row per GSM slot, in slot order");

const IRfCoreCalDataOperation::SCoreTexts kTexts = {
    {"[CGsmCore] UploadFromFlashInternal---itemCount", "[CGsmCore] UploadFromFlashInternal()",
     "[CGsmCore] UploadFromFlashInternal()--", "[CGsmCore] action stop()"},
    {"[CGsmCore]DownloadToFlashInternal()--item ", "[CGsmCore] DownloadToFlashInternal()",
     "[CGsmCore]DownloadToFlashInternal()--", "[CGsmCore] action stop()"},
    {"[CGsmCore] SaveToFileInternal--- itemCount", "[CGsmCore] SaveToFileInternal()",
     "[CGsmCore] SaveToFileInternal---", "[CGsmCore] action stop()"},
    {"[CGsmCore] LoadFromFileInternal--- itemCount", "[CGsmCore] LoadFromFileInternal()",
     "[CGsmCore] LoadFromFileInternal---", "[CGsmCore] action stop()"},
};

constexpr std::uint32_t kWorldModeGsm = 0x01;
constexpr unsigned kMultiRatGsm = 0;  // RAT index of the self-calibration masks
// From this multi-RAT AFC version on, the multi-RAT AFC item carries the DCXO low-power data.
constexpr std::uint32_t kMmrfAfcWithDcxoLpm = 2;

}  // namespace

CGsmCore::CGsmCore() : CRatCore(ECalItemCategory_Gsm, kSlotNames, kTexts)
{
    InitAllItems();
}

void CGsmCore::InitAllItems()
{
    m_items.Reset();
    m_items.SlotAt(kSlotAfc)->Plug(std::make_unique<CGsmAfc>(), &CGsmAfc::IsAnyAfcSectionExist);
    m_items.SlotAt(kSlotDcxoLpm)->Plug(std::make_unique<CGsmDcxoLpm>(), &CGsmDcxoLpm::IsAnyDcxoLpmSectionExist);
    m_items.SlotAt(kSlotPathLoss)->Plug(std::make_unique<CGsmPathLoss>(), &CGsmPathLoss::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotPathLossV2)->Plug(std::make_unique<CGsmPathLossV2>(), &CGsmPathLossV2::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotPathLossV3)->Plug(std::make_unique<CGsmPathLossV3>(), &CGsmPathLossV3::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotPathLossV5)->Plug(std::make_unique<CGsmPathLossV5>(), &CGsmPathLossV5::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotWCoeff)->Plug(std::make_unique<CGsmWCoeff>(), &CGsmWCoeff::IsAnyWCoeffSectionExist);
    m_items.SlotAt(kSlotWCoeffV5)->Plug(std::make_unique<CGsmWCoeffV5>(), &CGsmWCoeffV5::IsAnyWCoeffSectionExist);
    m_items.SlotAt(kSlotInterslotRamp)
        ->Plug(std::make_unique<CGsmInterslotRamp>(), &CGsmInterslotRamp::IsAnyInterslotRampSectionExist);
    m_items.SlotAt(kSlotInterslotRampEpsk)
        ->Plug(std::make_unique<CGsmInterslotRampEpsk>(), &CGsmInterslotRampEpsk::IsAnyInterslotRampSectionExist);
    m_items.SlotAt(kSlotOpenLoopEpsk)->Plug(std::make_unique<CGsmOpenLoopEpsk>(), &CGsmOpenLoopEpsk::IsAnyOpenLoopSectionExist);
    m_items.SlotAt(kSlotOpenLoopGmsk)->Plug(std::make_unique<CGsmOpenLoopGmsk>(), &CGsmOpenLoopGmsk::IsAnyOpenLoopSectionExist);
    m_items.SlotAt(kSlotTxIq)->Plug(std::make_unique<CGsmTxIQ>(), &CGsmTxIQ::IsAnyTxIqSectionExist);
    m_items.SlotAt(kSlotApcGmsk)->Plug(std::make_unique<CGsmApcGmsk>(), &CGsmApcGmsk::IsAnyApcSectionExist);
    m_items.SlotAt(kSlotApcEpsk)->Plug(std::make_unique<CGsmApcEpsk>(), &CGsmApcEpsk::IsAnyApcSectionExist);
    m_items.SlotAt(kSlotGainRf)->Plug(std::make_unique<CGsmGainRf>(), &CGsmGainRf::IsAnyGainRfSectionExist);
    m_items.SlotAt(kSlotTadc)->Plug(std::make_unique<CGsmTadc>(), &CGsmTadc::IsAnyTadcSectionExist);
    PlugSelfCalItems(m_items, kSlotSelfCal, kSlotSelfCalV2, kMultiRatGsm);
}

QStringList CGsmCore::GetAllSupportItem()
{
    if (!OffersItems())
        return QStringList();
    return m_items.NamesWhere([this](int index) { return IsItemSupportedByTarget(index); });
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
    return m_items.SlotAt(slot);
}

CCoreItemSlot* CGsmCore::ProbeSlotOf(int index) const
{
    switch (index) {
    case kDcxoLpm:
        // A file may carry DCXO data although the multi-RAT AFC now holds them on the target.
        return m_gsmCapObj.IsDcxoLpmSupported() ? m_items.SlotAt(kSlotDcxoLpm) : nullptr;
    case kWCoefficient:
        if (m_gsmCapObj.IsV5Supported())
            return m_items.SlotAt(kSlotWCoeffV5);
        return m_gsmCapObj.IsWCoefficientSupported() ? m_items.SlotAt(kSlotWCoeff) : nullptr;
    case kInterslot:
        if (!m_gsmCapObj.IsInterslotRampSupported())
            return nullptr;
        return m_items.SlotAt(m_gsmCapObj.IsEpskSupported() ? kSlotInterslotRampEpsk : kSlotInterslotRamp);
    default:
        return IsItemSupportedByTarget(index) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
    }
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

void CGsmCore::TriggerResetAction()
{
    // Every other core's reset forgets the WCDMA capability too; a GSM reset between two
    // targets must not leave it behind either.
    ResetCommonCapabilityCaches();
    m_items.ResetData({kSlotSelfCal, kSlotSelfCalV2});
    SetStop(false);
}

SRatSupportStatus CGsmCore::GetRatSupportStatus()
{
    SRatSupportCascade cascade;
    cascade.worldModeBits = kWorldModeGsm;
    cascade.rfIdStatus = [this] { return m_gsmCapObj.GetRfIdStatus(); };
    cascade.rfIdKnown = [this] { return m_gsmCapObj.GetRfId() != 0; };
    // The GSM capability query decides once the RAT is known to be there; the GSM world mode
    // comes with that same query, which has already succeeded then.
    cascade.byCapability = [this](ERatFoundBy foundBy) {
        if (foundBy == ERatFoundBy::GsmWorldMode || m_gsmCapObj.GetMsCapabilityStatus().ok)
            return RatSupport(ERatSupportStatus_Supported, "Support");
        return RatSupport(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get its capability info.",
                          foundBy == ERatFoundBy::RfId ? kToolVersionHint : kConnectionHint);
    };
    return RunRatSupportCascade(cascade);
}
