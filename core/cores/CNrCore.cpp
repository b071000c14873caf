#include "cores/CNrCore.h"
#include "cores/CoresLogging.h"

#include <QDebug>

#include "common/CalItemNames.h"
#include "items/multirat/CMultiRatDpdV7.h"
#include "items/multirat/CMultiRatEtV7.h"
#include "items/multirat/CMultiRatAptProfileV7.h"
#include "items/multirat/CMultiRatPathLossV7.h"

namespace {

// Indexes of the NR item list.
enum ENrItem {
    kNrRxPathLoss = 0,
    kNrAptProfile = 1,
    kNrDpd = 2,
    kNrEt = 3,
    kNrItemCount
};
static_assert(kNrItemCount == kNrCalItemCount, "one index per item of the NR list");

// Item objects in member order.
enum ENrSlot {
    kNrSlotAptProfileV7,
    kNrSlotPathLossV7,
    kNrSlotDpdV7,
    kNrSlotEtV7,
    kNrSlotCount
};

constexpr SCoreSlotName kNrSlotNames[] = {
    {kNrSlotAptProfileV7, "CMultiRatAptProfileV7"},
    {kNrSlotPathLossV7, "CMultiRatPathLossV7"},
    {kNrSlotDpdV7, "CMultiRatDpdV7"},
    {kNrSlotEtV7, "CMultiRatEtV7"},
};
static_assert(IsSlotTableInOrder(kNrSlotNames, kNrSlotCount), "one row per NR slot, in slot order");

const IRfCoreCalDataOperation::SCoreTexts kNrCoreTexts = {
    {"[CNrCore]UploadFromFlashInternal---itemCount", "UploadFromFlashInternal()",
     "[CNrCore]UploadFromFlashInternal()--", "[CNrCore] action stop()"},
    {"[CNrCore] DownloadToFlashInternal--- itemCount", "[CNrCore] DownloadToFlashInternal()",
     "[CNrCore]DownloadToFlashInternal()--", "[CNrCore] action stop()"},
    {"[CNrCore] SaveToFileInternal--- itemCount", "[CNrCore] SaveToFileInternal()", "[CNrCore] SaveToFileInternal---",
     "[CNrCore] action stop()"},
    {"[CNrCore] LoadFromFileInternal--- itemCount", "[CNrCore] LoadFromFileInternal()",
     "[CNrCore] LoadFromFileInternal---", "[CNrCore] action stop()"},
};

constexpr int kNrItemVersion1 = 1;

}  // namespace

CNrCore::CNrCore() : CRatCore(ECalItemCategory_Nr, kNrSlotNames, kNrCoreTexts)
{
    InitAllItems();
}

void CNrCore::InitAllItems()
{
    m_itemResults.resize(0);
    m_items.Reset();
    m_items.SlotAt(kNrSlotDpdV7)
        ->Plug(std::make_unique<CMultiRatDpdV7>(QUIL_V7_RAT_NR), &CMultiRatDpdV7::IsAnyDpdSectionExist,
               &CMultiRatDpdV7::ResetData);
    m_items.SlotAt(kNrSlotEtV7)
        ->Plug(std::make_unique<CMultiRatEtV7>(QUIL_V7_RAT_NR), &CMultiRatEtV7::IsAnyEtSectionExist,
               &CMultiRatEtV7::ResetData);
    m_items.SlotAt(kNrSlotAptProfileV7)
        ->Plug(std::make_unique<CMultiRatAptProfileV7>(QUIL_V7_TXRX_RAT_NR), &CMultiRatAptProfileV7::IsAnyTpcSectionExist);
    m_items.SlotAt(kNrSlotPathLossV7)
        ->Plug(std::make_unique<CMultiRatPathLossV7>(QUIL_V7_TXRX_RAT_NR), &CMultiRatPathLossV7::IsAnyPathLossSectionExist);
}

bool CNrCore::IsItemSupportedByTarget(int index) const
{
    switch (index) {
    case kNrRxPathLoss:
    case kNrAptProfile:
        return true;
    case kNrDpd:
        return m_nrCapObj.GetDpdVersion() == kNrItemVersion1;
    case kNrEt:
        return m_nrCapObj.GetEtVersion() == kNrItemVersion1;
    default:
        return false;
    }
}

CCoreItemSlot* CNrCore::WorkerSlotOf(int index, EOperation) const
{
    switch (index) {
    case kNrRxPathLoss:
        return m_items.SlotAt(kNrSlotPathLossV7);
    case kNrAptProfile:
        return m_items.SlotAt(kNrSlotAptProfileV7);
    case kNrDpd:
        return m_nrCapObj.IsDpdVersion1() ? m_items.SlotAt(kNrSlotDpdV7) : nullptr;
    case kNrEt:
        return m_nrCapObj.IsEtVersion1() ? m_items.SlotAt(kNrSlotEtV7) : nullptr;
    default:
        return nullptr;
    }
}

CCoreItemSlot* CNrCore::ProbeSlotOf(int index) const
{
    return IsItemSupportedByTarget(index) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
}

bool CNrCore::OffersItems()
{
    // A C2K modem ends the question before any NR query.
    if (IsC2kModemActive())
        return false;
    return GetRatSupportStatus().m_status == ERatSupportStatus_Supported;
}

void CNrCore::UploadFromFlashStart(QStringList items)
{
    qCDebug(lcCores).noquote() << "[CNrCore]UploadFromFlashStart()" << items.size();
    StartWorker(EOperation::Upload, items, nullptr);
    qCDebug(lcCores).noquote() << "[CNrCore]UploadFromFlashStart()--";
}

void CNrCore::DownloadToFlashStart(QStringList items)
{
    qCDebug(lcCores).noquote() << "[CNrCore]DownloadToFlashStart()" << items.size();
    StartWorker(EOperation::Download, items, nullptr);
    qCDebug(lcCores).noquote() << "[CNrCore]DownloadToFlashStart()--";
}

void CNrCore::TriggerResetAction()
{
    ResetCommonCapabilityCaches();
    CNrCapability::Reset();
    m_items.ResetData({kNrSlotDpdV7, kNrSlotEtV7});
    SetStop(false);
}

SRatSupportStatus CNrCore::GetRatSupportStatus()
{
    // NR is known only from the multi-RAT world mode; there is no older source to fall back on.
    SRatSupportCascade cascade;
    cascade.worldModeBits = CMmrfCapability::kWorldModeNr;
    cascade.askGsmWorldMode = false;
    cascade.byCapability = [this](ERatFoundBy) {
        if (!m_nrCapObj.GetCapabilityStatus().ok)
            return RatSupport(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get its capability info.",
                              kConnectionHint);
        const SCapabilityQueryStatus rxGain = m_nrCapObj.GetRxGainInfoV7Status();
        if (rxGain.supported && !rxGain.ok)
            return RatSupport(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get CA capability info.",
                              kConnectionHint);
        return RatSupport(ERatSupportStatus_Supported, "Support");
    };
    return RunRatSupportCascade(cascade);
}

#include "moc_CNrCore.cpp"
