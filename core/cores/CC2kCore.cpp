#include "cores/CC2kCore.h"
#include "cores/CoresLogging.h"
#include "cores/CoreSelfCalSlots.h"
#include "common/ModemServiceType.h"

#include <memory>

#include <QDebug>

#include "common/CalItemNames.h"
#include "common/QuilAssert.h"
#include "common/TIniFile.h"
#include "items/c2k/CC2kAfc.h"
#include "items/c2k/CC2kDpd.h"
#include "items/c2k/CC2kMeid.h"
#include "items/c2k/CC2kPathLoss.h"
#include "items/c2k/CC2kSelfCal.h"
#include "items/c2k/CC2kTadc.h"
#include "items/c2k/CC2kTpc.h"

namespace {

// Indexes of the C2K item list.
enum EC2kItem {
    kC2kAfc = 0,
    kC2kRxPathLoss = 1,
    kC2kRxDiversityPathLoss = 2,
    kC2kTpc = 3,
    kC2kDpdProfile = 4,
    kC2kTemperatureAdc = 5,
    kC2kSelfCal = 6,
    kC2kMeid = 7,
    kC2kMipi = 8,
    kC2kItemCount
};
static_assert(kC2kItemCount == kC2kCalItemCount, "one index per item of the C2K list");

// Item objects in member order.
enum EC2kSlot {
    kC2kSlotAfc,
    kC2kSlotPathLoss,
    kC2kSlotTpc,
    kC2kSlotTadc,
    kC2kSlotSelfCal,
    kC2kSlotMultiRatSelfCal,
    kC2kSlotMeid,
    kC2kSlotDpd,
    kC2kSlotCount
};

constexpr SCoreSlotName kC2kSlotNames[] = {
    {kC2kSlotAfc, "CC2kAfc"},
    {kC2kSlotPathLoss, "CC2kPathLoss"},
    {kC2kSlotTpc, "CC2kTpc"},
    {kC2kSlotTadc, "CC2kTadc"},
    {kC2kSlotSelfCal, "CC2kSelfCal"},
    {kC2kSlotMultiRatSelfCal, "CMultiRatSelfCalV2"},
    {kC2kSlotMeid, "CC2kMeid"},
    {kC2kSlotDpd, "CC2kDpd"},
};
static_assert(IsSlotTableInOrder(kC2kSlotNames, kC2kSlotCount), "one row per C2K slot, in slot order");

constexpr unsigned kMultiRatC2k = 2;  // RAT index of the self-calibration masks

// The modem index whose service type decides whether the C2K receive handler is registered.
constexpr int kC2kHandlerModemIndex = 2;

const IRfCoreCalDataOperation::SCoreTexts kC2kCoreTexts = {
    {"[CC2kCore] UploadFromFlashInternal() ", "[CC2kCore] UploadFromFlashInternal() ",
     "[CC2kCore] UploadFromFlashInternal()---", "[CC2kCore] action stop()"},
    {"[CC2kCore] DownloadToFlashInternal() ", "[CC2kCore] DownloadToFlashInternal() ",
     "[CC2kCore] DownloadToFlashInternal()---", "[CC2kCore] action stop()"},
    {"[CC2kCore] SaveToFileInternal() ", "[CC2kCore] SaveToFileInternal() ", "[CC2kCore] SaveToFileInternal() ---",
     "[CC2kCore] action stop()"},
    {"[CC2kCore] LoadFromFileInternal() ", "[CC2kCore] LoadFromFileInternal() ", "[CC2kCore] LoadFromFileInternal()---",
     "[CC2kCore] action stop()"},
};

std::uint32_t FlagBitOf(int index)
{
    switch (index) {
    case kC2kTemperatureAdc:
        return CC2kCore::kFlagTemperatureAdc;
    case kC2kAfc:
        return CC2kCore::kFlagAfc;
    case kC2kRxPathLoss:
        return CC2kCore::kFlagRxPathLoss;
    case kC2kTpc:
        return CC2kCore::kFlagTpc;
    case kC2kSelfCal:
        return CC2kCore::kFlagSelfCal;
    default:
        return 0;
    }
}

}  // namespace

CC2kCore::CC2kCore() : CRatCore(ECalItemCategory_C2k, kC2kSlotNames, kC2kCoreTexts)
{
    InitAllItems();
}

void CC2kCore::InitAllItems()
{
    m_items.Reset();
    m_items.SlotAt(kC2kSlotAfc)->Plug(std::make_unique<CC2kAfc>(), &CC2kAfc::IsAnyAfcSectionExist);
    m_items.SlotAt(kC2kSlotPathLoss)
        ->Plug(std::make_unique<CC2kPathLoss>(0), &CC2kPathLoss::IsAnyPathLossSectionExist, nullptr, nullptr,
               &CC2kPathLoss::SetPathIndex);
    m_items.SlotAt(kC2kSlotTpc)->Plug(std::make_unique<CC2kTpc>(), &CC2kTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kC2kSlotTadc)->Plug(std::make_unique<CC2kTadc>(), &CC2kTadc::IsAnyTadcSectionExist);
    m_items.SlotAt(kC2kSlotSelfCal)->Plug(std::make_unique<CC2kSelfCal>(), &CC2kSelfCal::IsAnySelfCalSectionExist);
    PlugSelfCalItems(m_items, -1, kC2kSlotMultiRatSelfCal, kMultiRatC2k);
    m_items.SlotAt(kC2kSlotDpd)->Plug(std::make_unique<CC2kDpd>(), &CC2kDpd::IsAnyDpdSectionExist);
    auto meid = std::make_unique<CC2kMeid>();
    m_meidItem = meid.get();
    m_items.SlotAt(kC2kSlotMeid)->Plug(std::move(meid), &CC2kMeid::IsAnyMeidSectionExist);
}

CCoreItemSlot* CC2kCore::WorkerSlotOf(int index, EOperation) const
{
    int slot = -1;
    switch (index) {
    case kC2kAfc:
        slot = kC2kSlotAfc;
        break;
    case kC2kRxPathLoss:
    case kC2kRxDiversityPathLoss:
        slot = kC2kSlotPathLoss;
        break;
    case kC2kTpc:
        slot = kC2kSlotTpc;
        break;
    case kC2kDpdProfile:
        slot = kC2kSlotDpd;
        break;
    case kC2kTemperatureAdc:
        slot = kC2kSlotTadc;
        break;
    case kC2kSelfCal:
        // The object follows the capability structure version.
        slot = m_c2kCapObj.IsCapabilityV1() ? kC2kSlotMultiRatSelfCal : kC2kSlotSelfCal;
        break;
    case kC2kMeid:
        slot = kC2kSlotMeid;
        break;
    default:
        break;  // "MIPI" has no item in this core
    }
    return m_items.SlotAt(slot);
}

CCoreItemSlot* CC2kCore::ProbeSlotOf(int index) const
{
    if (!IsItemSupportedByTarget(index) || !HasItemObject(index))
        return nullptr;
    CCoreItemSlot* slot = WorkerSlotOf(index, EOperation::Load);
    slot->SelectPath(index == kC2kRxDiversityPathLoss ? 1 : 0);
    return slot;
}

bool CC2kCore::IsItemSupportedByTarget(int index) const
{
    switch (index) {
    case kC2kAfc:
        return !(m_c2kCapObj.IsCapabilityV1() && m_mmrfCapObj.IsMmrfAfcSupported());
    case kC2kRxPathLoss:
    case kC2kTpc:
    case kC2kMeid:
        return true;
    case kC2kRxDiversityPathLoss:
        return m_c2kCapObj.IsRxDiversitySupported();
    case kC2kDpdProfile:
        return m_c2kCapObj.IsCapabilityV1() && m_c2kCapObj.IsDpdProfileSupported();
    case kC2kTemperatureAdc:
        return !m_c2kCapObj.IsCapabilityV1();
    case kC2kSelfCal:
        return !m_c2kCapObj.IsRfChipType3() && m_c2kCapObj.GetRfId() < kSelfCalMaxRfId;
    default:
        return false;
    }
}

bool CC2kCore::OffersItems()
{
    return GetRatSupportStatus().m_status == ERatSupportStatus_Supported;
}

QString CC2kCore::NoSlotText(int, const QString& name) const
{
    return ItemWithoutObjectText(name);
}

int CC2kCore::RunSlot(int index, EOperation operation, CCoreItemSlot& slot)
{
    // One path-loss object serves both paths: the selector is set before every call.
    slot.SelectPath(index == kC2kRxDiversityPathLoss ? 1 : 0);
    if (operation == EOperation::Download)
        m_calibrationFlagWord |= FlagBitOf(index);
    return RunItemOperation(slot, operation);
}

void CC2kCore::RunDownloadTail()
{
    // Nothing was written, so there is nothing to flag as calibrated.
    if (m_itemList.isEmpty())
        return;
    if (!m_isAllSuccess || m_c2kCapObj.IsCapabilityV1())
        return;
    qCDebug(lcCores).noquote() << "[CC2kCore] SetCalibrationFlag() " << m_calibrationFlagWord;
    if (m_c2kCapObj.SetCalibrationFlag(static_cast<int>(m_calibrationFlagWord)) != 0) {
        m_lastMessage = QStringLiteral("C2K set calibration flag failed");
        m_isAllSuccess = false;
    }
}

void CC2kCore::DownloadToFlashInternal()
{
    m_calibrationFlagWord = 0;
    RunItemsWorker(EOperation::Download, [this] { RunDownloadTail(); });
}

void CC2kCore::TriggerResetAction()
{
    qCDebug(lcCores) << "CC2kCore::TriggerResetAction()";
    ResetCommonCapabilityCaches();
    CC2kCapability::Reset();
    m_items.ResetData({kC2kSlotMultiRatSelfCal});
    SetStop(false);
}

SRatSupportStatus CC2kCore::GetRatSupportStatus()
{
    m_ratSupportStatus = SRatSupportStatus();
    m_c2kCapObj.SetHandlerMode(0);

    // A service type that could not be asked for is no answer: the RAT's support stays open
    // rather than becoming "not supported". A modem index the target does not have answers
    // "invalid argument" and simply is no C2K modem.
    int handlerModemType = 0;
    const int handlerQuery = QueryModemServiceType(kC2kHandlerModemIndex, &handlerModemType);
    int activeModemType = 0;
    const int activeQuery = QueryActiveModemServiceType(&activeModemType);
    if ((handlerQuery != 0 && handlerQuery != QUIL_CONN_INVALID_ARGUMENT && handlerQuery != QUIL_CONN_NOT_SUPPORTED) ||
        activeQuery != 0)
        return DecideRatSupport(ERatSupportStatus_Undetermined,
                                "We cannot get its support status: Failed to get the modem service type.",
                                kConnectionHint);

    // The receive handler belongs to a C2K modem beside the active one, reported by the
    // multi-RAT world mode.
    if (handlerModemType != EModemServiceType_C2k) {
        const SCapabilityQueryStatus mmrf = m_mmrfCapObj.GetCapabilityStatus();
        if (mmrf.supported && m_mmrfCapObj.HasWorldModeId() &&
            (m_mmrfCapObj.GetWorldModeRatMask() & CMmrfCapability::kWorldModeC2k) != 0) {
            m_c2kCapObj.SetHandlerMode(1);
            if (m_c2kCapObj.RegisterRxCallback() != 0)
                return DecideRatSupport(ERatSupportStatus_Undetermined,
                                        "Register C2K RX callback failed, QUIL_MMC2K_RegisterHandler_r");
        }
    }

    if (activeModemType != EModemServiceType_C2k) {
        if (!m_c2kCapObj.IsCapabilityV1())
            return DecideRatSupport(ERatSupportStatus_NotSupported, "It is not C2K modem now.");
        const SCapabilityQueryStatus mmrf = m_mmrfCapObj.GetCapabilityStatus();
        if (!mmrf.supported)
            return DecideRatSupport(ERatSupportStatus_NotSupported, "Not Support due to without any this RAT info from SW.");
        if (!mmrf.ok)
            return DecideRatSupport(ERatSupportStatus_Undetermined,
                                    "We cannot get its support status: Failed to get multi-RAT world mode ID info.",
                                    kConnectionHint);
        if (!m_mmrfCapObj.HasWorldModeId())
            return DecideRatSupport(ERatSupportStatus_NotSupported, "Not Support due to without any this RAT info from SW.");
        if ((m_mmrfCapObj.GetWorldModeRatMask() & CMmrfCapability::kWorldModeC2k) == 0)
            return DecideRatSupport(ERatSupportStatus_NotSupported,
                                    "Not support this RAT from SW multi-RAT world mode ID info.");
    }

    if (!m_c2kCapObj.GetCapabilityStatus().ok)
        return DecideRatSupport(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get its capability info.",
                                kConnectionHint);
    if (m_c2kCapObj.GetRfId() == 0)
        return DecideRatSupport(ERatSupportStatus_Undetermined, "Support this RAT but its RF ID is unknown status.",
                                kToolVersionHint);
    return DecideRatSupport(ERatSupportStatus_Supported, "Support");
}

int CC2kCore::SetMeidValue(QString meid)
{
    QUIL_ASSERT(!IsWorkerBusy(), return -1);
    m_lastMessage.clear();
    qCDebug(lcCores).noquote() << QStringLiteral("CC2kCore::SetMeidValue: meid(%1)").arg(meid);
    const QByteArray text = meid.toUtf8();
    if (m_meidItem->SetMeidValue(text.constData()) != 0) {
        m_lastMessage = m_meidItem->GetMessage();
        qCDebug(lcCores).noquote() << QStringLiteral("CC2kCore::SetMeidValue error: ") + m_lastMessage;
        return -1;
    }
    return 0;
}

int CC2kCore::GetMeidValue(QString& meid, QString& esn)
{
    meid.clear();
    esn.clear();
    QUIL_ASSERT(!IsWorkerBusy(), return -1);
    char meidText[CC2kMeid::kMeidLength + 2] = {};
    char esnText[CC2kMeid::kEsnLength + 2] = {};
    if (m_meidItem->GetMeidValue(meidText, esnText) != 0) {
        m_lastMessage = m_meidItem->GetMessage();
        qCDebug(lcCores).noquote() << QStringLiteral("CC2kCore::GetMeidValue error: ") + m_lastMessage;
        return -1;
    }
    meid = QString::fromLatin1(meidText);
    esn = QString::fromLatin1(esnText);
    qCDebug(lcCores).noquote() << QStringLiteral("CC2kCore::GetMeidValue: meid:") + meid + QStringLiteral(", esn:") + esn;
    return 0;
}

#include "moc_CC2kCore.cpp"
