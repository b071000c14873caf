#include "cores/CGsmCore.h"
#include "cores/CoresLogging.h"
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
    kGsmAfc = 0,
    kGsmDcxoLpm = 1,
    kGsmRxPathLoss = 2,
    kGsmWCoefficient = 3,
    kGsmTxIq = 4,
    kGsmGmskLevelRamp = 5,
    kGsmEpskLevelRamp = 6,
    kGsmGainRf = 7,
    kGsmInterslot = 8,
    kGsmGmskOpenLoop = 9,
    kGsmEpskOpenLoop = 10,
    kGsmTemperatureAdc = 11,
    kGsmSelfCal = 12,
    kGsmTxRollback = 13,
    kGsmItemCount
};
static_assert(kGsmItemCount == kGsmCalItemCount, "one index per item of the GSM list");

// Item objects in member order.
enum EGsmSlot {
    kGsmSlotAfc,
    kGsmSlotDcxoLpm,
    kGsmSlotPathLoss,
    kGsmSlotPathLossV2,
    kGsmSlotPathLossV3,
    kGsmSlotPathLossV5,
    kGsmSlotWCoeff,
    kGsmSlotWCoeffV5,
    kGsmSlotTxIq,
    kGsmSlotApcGmsk,
    kGsmSlotApcEpsk,
    kGsmSlotGainRf,
    kGsmSlotInterslotRamp,
    kGsmSlotInterslotRampEpsk,
    kGsmSlotOpenLoopEpsk,
    kGsmSlotOpenLoopGmsk,
    kGsmSlotTadc,
    kGsmSlotSelfCal,
    kGsmSlotSelfCalV2,
    kGsmSlotCount
};

constexpr SCoreSlotName kGsmSlotNames[] = {
    {kGsmSlotAfc, "CGsmAfc"},
    {kGsmSlotDcxoLpm, "CGsmDcxoLpm"},
    {kGsmSlotPathLoss, "CGsmPathLoss"},
    {kGsmSlotPathLossV2, "CGsmPathLossV2"},
    {kGsmSlotPathLossV3, "CGsmPathLossV3"},
    {kGsmSlotPathLossV5, "CGsmPathLossV5"},
    {kGsmSlotWCoeff, "CGsmWCoeff"},
    {kGsmSlotWCoeffV5, "CGsmWCoeffV5"},
    {kGsmSlotTxIq, "CGsmTxIQ"},
    {kGsmSlotApcGmsk, "CGsmApcGmsk"},
    {kGsmSlotApcEpsk, "CGsmApcEpsk"},
    {kGsmSlotGainRf, "CGsmGainRf"},
    {kGsmSlotInterslotRamp, "CGsmInterslotRamp"},
    {kGsmSlotInterslotRampEpsk, "CGsmInterslotRampEpsk"},
    {kGsmSlotOpenLoopEpsk, "CGsmOpenLoopEpsk"},
    {kGsmSlotOpenLoopGmsk, "CGsmOpenLoopGmsk"},
    {kGsmSlotTadc, "CGsmTadc"},
    {kGsmSlotSelfCal, "CMultiRatSelfCal"},
    {kGsmSlotSelfCalV2, "CMultiRatSelfCalV2"},
};
static_assert(IsSlotTableInOrder(kGsmSlotNames, kGsmSlotCount), "one row per GSM slot, in slot order");

const IRfCoreCalDataOperation::SCoreTexts kGsmCoreTexts = {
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

CGsmCore::CGsmCore() : CRatCore(ECalItemCategory_Gsm, kGsmSlotNames, kGsmCoreTexts)
{
    InitAllItems();
}

void CGsmCore::InitAllItems()
{
    m_items.Reset();
    m_items.SlotAt(kGsmSlotAfc)->Plug(std::make_unique<CGsmAfc>(), &CGsmAfc::IsAnyAfcSectionExist);
    m_items.SlotAt(kGsmSlotDcxoLpm)->Plug(std::make_unique<CGsmDcxoLpm>(), &CGsmDcxoLpm::IsAnyDcxoLpmSectionExist);
    m_items.SlotAt(kGsmSlotPathLoss)->Plug(std::make_unique<CGsmPathLoss>(), &CGsmPathLoss::IsAnyPathLossSectionExist);
    m_items.SlotAt(kGsmSlotPathLossV2)
        ->Plug(std::make_unique<CGsmPathLossV2>(), &CGsmPathLossV2::IsAnyPathLossSectionExist);
    m_items.SlotAt(kGsmSlotPathLossV3)
        ->Plug(std::make_unique<CGsmPathLossV3>(), &CGsmPathLossV3::IsAnyPathLossSectionExist);
    m_items.SlotAt(kGsmSlotPathLossV5)
        ->Plug(std::make_unique<CGsmPathLossV5>(), &CGsmPathLossV5::IsAnyPathLossSectionExist);
    m_items.SlotAt(kGsmSlotWCoeff)->Plug(std::make_unique<CGsmWCoeff>(), &CGsmWCoeff::IsAnyWCoeffSectionExist);
    m_items.SlotAt(kGsmSlotWCoeffV5)->Plug(std::make_unique<CGsmWCoeffV5>(), &CGsmWCoeffV5::IsAnyWCoeffSectionExist);
    m_items.SlotAt(kGsmSlotInterslotRamp)
        ->Plug(std::make_unique<CGsmInterslotRamp>(), &CGsmInterslotRamp::IsAnyInterslotRampSectionExist);
    m_items.SlotAt(kGsmSlotInterslotRampEpsk)
        ->Plug(std::make_unique<CGsmInterslotRampEpsk>(), &CGsmInterslotRampEpsk::IsAnyInterslotRampSectionExist);
    m_items.SlotAt(kGsmSlotOpenLoopEpsk)
        ->Plug(std::make_unique<CGsmOpenLoopEpsk>(), &CGsmOpenLoopEpsk::IsAnyOpenLoopSectionExist);
    m_items.SlotAt(kGsmSlotOpenLoopGmsk)
        ->Plug(std::make_unique<CGsmOpenLoopGmsk>(), &CGsmOpenLoopGmsk::IsAnyOpenLoopSectionExist);
    m_items.SlotAt(kGsmSlotTxIq)->Plug(std::make_unique<CGsmTxIQ>(), &CGsmTxIQ::IsAnyTxIqSectionExist);
    m_items.SlotAt(kGsmSlotApcGmsk)->Plug(std::make_unique<CGsmApcGmsk>(), &CGsmApcGmsk::IsAnyApcSectionExist);
    m_items.SlotAt(kGsmSlotApcEpsk)->Plug(std::make_unique<CGsmApcEpsk>(), &CGsmApcEpsk::IsAnyApcSectionExist);
    m_items.SlotAt(kGsmSlotGainRf)->Plug(std::make_unique<CGsmGainRf>(), &CGsmGainRf::IsAnyGainRfSectionExist);
    m_items.SlotAt(kGsmSlotTadc)->Plug(std::make_unique<CGsmTadc>(), &CGsmTadc::IsAnyTadcSectionExist);
    PlugSelfCalItems(m_items, kGsmSlotSelfCal, kGsmSlotSelfCalV2, kMultiRatGsm);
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
    case kGsmAfc:
        return !m_mmrfCapObj.IsMmrfAfcSupported();
    case kGsmDcxoLpm:
        return m_gsmCapObj.IsDcxoLpmSupported() &&
               (!m_mmrfCapObj.IsMmrfAfcSupported() || m_mmrfCapObj.GetAfcCapVersion() < kMmrfAfcWithDcxoLpm);
    case kGsmRxPathLoss:
    case kGsmTxIq:
    case kGsmGmskLevelRamp:
        return true;
    case kGsmWCoefficient:
        return m_gsmCapObj.IsWCoefficientSupported();
    case kGsmEpskLevelRamp:
        return m_gsmCapObj.IsEpskSupported();
    case kGsmGainRf:
        return m_gsmCapObj.IsGainRfSupported();
    case kGsmInterslot:
        return m_gsmCapObj.IsInterslotRampSupported();
    case kGsmGmskOpenLoop:
        return m_gsmCapObj.IsOpenLoopTxpcSupported();
    case kGsmEpskOpenLoop:
        return m_gsmCapObj.IsOpenLoopTxpcSupported() && m_gsmCapObj.IsEpskSupported();
    case kGsmTemperatureAdc:
        return !m_mmrfCapObj.IsMultiRatTadcSupported() &&
               (m_gsmCapObj.IsTadcSupported() || m_gsmCapObj.IsTadcExSupported());
    case kGsmSelfCal:
        return m_mmrfCapObj.IsSelfCalSupportedForRat(kMultiRatGsm);
    default:
        return false;  // "TX Rollback" and anything outside the list
    }
}

CCoreItemSlot* CGsmCore::WorkerSlotOf(int index, EOperation) const
{
    int slot = -1;
    switch (index) {
    case kGsmAfc:
        slot = kGsmSlotAfc;
        break;
    case kGsmDcxoLpm:
        slot = kGsmSlotDcxoLpm;
        break;
    case kGsmRxPathLoss:
        if (!m_gsmCapObj.IsRxPathLossL1Supported())
            slot = kGsmSlotPathLoss;
        else if (m_gsmCapObj.IsV5Supported())
            slot = kGsmSlotPathLossV5;
        else if (m_gsmCapObj.IsRxPathLossV3ExSupported() || m_gsmCapObj.IsRxPathLossV3Supported())
            slot = kGsmSlotPathLossV3;
        else
            slot = kGsmSlotPathLossV2;
        break;
    case kGsmWCoefficient:
        slot = m_gsmCapObj.IsV5Supported() ? kGsmSlotWCoeffV5 : kGsmSlotWCoeff;
        break;
    case kGsmTxIq:
        slot = kGsmSlotTxIq;
        break;
    case kGsmGmskLevelRamp:
        slot = kGsmSlotApcGmsk;
        break;
    case kGsmEpskLevelRamp:
        slot = kGsmSlotApcEpsk;
        break;
    case kGsmGainRf:
        slot = kGsmSlotGainRf;
        break;
    case kGsmInterslot:
        // With EPSK the EPSK inter-slot item carries the GMSK ramps too.
        if (m_gsmCapObj.IsEpskSupported())
            slot = kGsmSlotInterslotRampEpsk;
        else if (m_gsmCapObj.IsInterslotRampSupported())
            slot = kGsmSlotInterslotRamp;
        break;
    case kGsmGmskOpenLoop:
        slot = kGsmSlotOpenLoopGmsk;
        break;
    case kGsmEpskOpenLoop:
        slot = kGsmSlotOpenLoopEpsk;
        break;
    case kGsmTemperatureAdc:
        slot = kGsmSlotTadc;
        break;
    case kGsmSelfCal:
        slot = m_mmrfCapObj.IsSelfCalV2Supported() ? kGsmSlotSelfCalV2 : kGsmSlotSelfCal;
        break;
    default:
        break;  // "TX Rollback" has no item
    }
    return m_items.SlotAt(slot);
}

CCoreItemSlot* CGsmCore::ProbeSlotOf(int index) const
{
    switch (index) {
    case kGsmDcxoLpm:
        // A file may carry DCXO data although the multi-RAT AFC now holds them on the target.
        return m_gsmCapObj.IsDcxoLpmSupported() ? m_items.SlotAt(kGsmSlotDcxoLpm) : nullptr;
    case kGsmWCoefficient:
        if (m_gsmCapObj.IsV5Supported())
            return m_items.SlotAt(kGsmSlotWCoeffV5);
        return m_gsmCapObj.IsWCoefficientSupported() ? m_items.SlotAt(kGsmSlotWCoeff) : nullptr;
    case kGsmInterslot:
        if (!m_gsmCapObj.IsInterslotRampSupported())
            return nullptr;
        return m_items.SlotAt(m_gsmCapObj.IsEpskSupported() ? kGsmSlotInterslotRampEpsk : kGsmSlotInterslotRamp);
    default:
        return IsItemSupportedByTarget(index) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
    }
}

void CGsmCore::UploadFromFlashStart(QStringList items)
{
    qCDebug(lcCores).noquote() << "[CGsmCore] UploadFromFlashStart";
    StartWorker(EOperation::Upload, items, nullptr);
    qCDebug(lcCores).noquote() << "[CGsmCore] UploadFromFlashStart--";
}

void CGsmCore::DownloadToFlashStart(QStringList items)
{
    qCDebug(lcCores).noquote() << "[CGsmCore] DownloadToFlashStart()";
    StartWorker(EOperation::Download, items, nullptr);
    qCDebug(lcCores).noquote() << "[CGsmCore] DownloadToFlashStart()--";
}

void CGsmCore::TriggerResetAction()
{
    // Every other core's reset forgets the WCDMA capability too; a GSM reset between two
    // targets must not leave it behind either.
    ResetCommonCapabilityCaches();
    m_items.ResetData({kGsmSlotSelfCal, kGsmSlotSelfCalV2});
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

#include "moc_CGsmCore.cpp"
