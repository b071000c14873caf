#include "cores/CC2kCore.h"

#include <QDebug>

#include "common/CalItemNames.h"
#include "common/TIniFile.h"

namespace {

// Indexes of the C2K item list.
enum EC2kItem {
    kAfc = 0,
    kRxPathLoss = 1,
    kRxDiversityPathLoss = 2,
    kTpc = 3,
    kDpdProfile = 4,
    kTemperatureAdc = 5,
    kSelfCal = 6,
    kMeid = 7,
    kMipi = 8,
};

// The modem index whose service type decides whether the C2K receive handler is registered.
constexpr int kC2kHandlerModemIndex = 2;

std::uint32_t FlagBitOf(int index)
{
    switch (index) {
    case kTemperatureAdc:
        return CC2kCore::kFlagTemperatureAdc;
    case kAfc:
        return CC2kCore::kFlagAfc;
    case kRxPathLoss:
        return CC2kCore::kFlagRxPathLoss;
    case kTpc:
        return CC2kCore::kFlagTpc;
    case kSelfCal:
        return CC2kCore::kFlagSelfCal;
    default:
        return 0;
    }
}

}  // namespace

CC2kCore* CC2kCore::GetInstance()
{
    static CC2kCore instance;
    return &instance;
}

CC2kCore::CC2kCore()
{
    InitAllItems();
}

CC2kCore::~CC2kCore()
{
    // The items are this object's members: a worker still running must end before they go.
    WaitForWorker();
}

void CC2kCore::InitAllItems()
{
    // The AFC, path-loss, TPC, temperature ADC, self-calibration and DPD items arrive with their
    // own classes; until then their slots stay empty.
    m_meidItem = std::make_unique<CC2kMeid>();
    m_meidSlot.item = m_meidItem.get();
    m_meidSlot.hasSection = [item = m_meidItem.get()](TIniFile* file) { return item->IsAnyMeidSectionExist(file); };

    m_itemIndexMap = ItemIndexMapOf(ECalItemCategory_C2k);
}

const CC2kCore::SItemSlot* CC2kCore::SlotOf(int index) const
{
    switch (index) {
    case kAfc:
        return &m_afcItem;
    case kRxPathLoss:
    case kRxDiversityPathLoss:
        return &m_pathLossItem;
    case kTpc:
        return &m_tpcItem;
    case kDpdProfile:
        return &m_dpdItem;
    case kTemperatureAdc:
        return &m_tadcItem;
    case kSelfCal:
        return m_c2kCapObj.IsCapabilityV1() ? &m_multiRatSelfCalItem : &m_selfCalItem;
    case kMeid:
        return &m_meidSlot;
    default:
        return nullptr;  // "MIPI" has no item in this core
    }
}

CC2kCore::SItemSlot* CC2kCore::SlotOf(int index)
{
    return const_cast<SItemSlot*>(static_cast<const CC2kCore*>(this)->SlotOf(index));
}

bool CC2kCore::HasItemObject(int index) const
{
    const SItemSlot* slot = SlotOf(index);
    return slot && slot->item;
}

bool CC2kCore::IsItemSupportedByTarget(int index)
{
    switch (index) {
    case kAfc:
        return !(m_c2kCapObj.IsCapabilityV1() && m_mmrfCapObj.IsMmrfAfcSupported());
    case kRxPathLoss:
    case kTpc:
    case kMeid:
        return true;
    case kRxDiversityPathLoss:
        return m_c2kCapObj.IsRxDiversitySupported();
    case kDpdProfile:
        return m_c2kCapObj.IsCapabilityV1() && m_c2kCapObj.IsDpdProfileSupported();
    case kTemperatureAdc:
        return !m_c2kCapObj.IsCapabilityV1();
    case kSelfCal:
        return !m_c2kCapObj.IsRfChipType3() && m_c2kCapObj.GetRfId() < kSelfCalMaxRfId;
    default:
        return false;
    }
}

QStringList CC2kCore::GetAllSupportItem()
{
    QStringList items;
    if (GetRatSupportStatus().m_status != ERatSupportStatus_Supported)
        return items;
    for (int i = 0; i < kC2kCalItemCount; ++i)
        if (IsItemSupportedByTarget(i) && HasItemObject(i))
            items << C2kCalItemList[i].m_itemName;
    return items;
}

QStringList CC2kCore::GetSupportItemFromFile(TIniFile* file)
{
    QStringList items;
    if (GetRatSupportStatus().m_status != ERatSupportStatus_Supported)
        return items;
    for (int i = 0; i < kC2kCalItemCount; ++i) {
        if (!IsItemSupportedByTarget(i) || !HasItemObject(i))
            continue;
        SItemSlot* slot = SlotOf(i);
        if (slot->selectPath)
            slot->selectPath(i == kRxDiversityPathLoss ? 1 : 0);
        if (slot->hasSection && slot->hasSection(file))
            items << C2kCalItemList[i].m_itemName;
    }
    return items;
}

int CC2kCore::RunItem(EOperation operation, const QString& name)
{
    const int index = m_itemIndexMap.value(name, -1);
    if (index < 0)
        return RecordUnknownItem(name);
    SItemSlot* slot = SlotOf(index);
    if (!slot || !slot->item)
        return RecordItemWithoutObject(name);
    // One path-loss object serves both paths: the selector is set before every call.
    if (slot->selectPath)
        slot->selectPath(index == kRxDiversityPathLoss ? 1 : 0);
    if (operation == EOperation::Download)
        m_calibrationFlagWord |= FlagBitOf(index);
    return RunItemOperation(*slot->item, operation);
}

void CC2kCore::RunDownloadTail()
{
    // Nothing was written, so there is nothing to flag as calibrated.
    if (m_itemList.isEmpty())
        return;
    if (!m_isAllSuccess || m_c2kCapObj.IsCapabilityV1())
        return;
    qDebug().noquote() << "[CC2kCore] SetCalibrationFlag() " << m_calibrationFlagWord;
    if (m_c2kCapObj.SetCalibrationFlag(static_cast<int>(m_calibrationFlagWord)) != 0) {
        m_lastMessage = QStringLiteral("C2K set calibration flag failed");
        m_isAllSuccess = false;
    }
}

void CC2kCore::UploadFromFlashInternal()
{
    RunWorker(EOperation::Upload,
              {QStringLiteral("[CC2kCore] UploadFromFlashInternal() "), QStringLiteral("[CC2kCore] UploadFromFlashInternal() "),
               QStringLiteral("[CC2kCore] UploadFromFlashInternal()---"), QStringLiteral("[CC2kCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Upload, name); });
}

void CC2kCore::DownloadToFlashInternal()
{
    m_calibrationFlagWord = 0;
    RunWorker(EOperation::Download,
              {QStringLiteral("[CC2kCore] DownloadToFlashInternal() "), QStringLiteral("[CC2kCore] DownloadToFlashInternal() "),
               QStringLiteral("[CC2kCore] DownloadToFlashInternal()---"), QStringLiteral("[CC2kCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Download, name); }, [this] { RunDownloadTail(); });
}

void CC2kCore::SaveToFileInternal()
{
    RunWorker(EOperation::Save,
              {QStringLiteral("[CC2kCore] SaveToFileInternal() "), QStringLiteral("[CC2kCore] SaveToFileInternal() "),
               QStringLiteral("[CC2kCore] SaveToFileInternal() ---"), QStringLiteral("[CC2kCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Save, name); });
}

void CC2kCore::LoadFromFileInternal()
{
    RunWorker(EOperation::Load,
              {QStringLiteral("[CC2kCore] LoadFromFileInternal() "), QStringLiteral("[CC2kCore] LoadFromFileInternal() "),
               QStringLiteral("[CC2kCore] LoadFromFileInternal()---"), QStringLiteral("[CC2kCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Load, name); });
}

void CC2kCore::TriggerResetAction()
{
    qDebug() << "CC2kCore::TriggerResetAction()";
    ResetCommonCapabilityCaches();
    CC2kCapability::Reset();
    if (m_multiRatSelfCalItem.resetData)
        m_multiRatSelfCalItem.resetData();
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
    if (handlerModemType != kC2kServiceType) {
        const SCapabilityQueryStatus mmrf = m_mmrfCapObj.GetCapabilityStatus();
        if (mmrf.supported && m_mmrfCapObj.HasWorldModeId() &&
            (m_mmrfCapObj.GetWorldModeRatMask() & CMmrfCapability::kWorldModeC2k) != 0) {
            m_c2kCapObj.SetHandlerMode(1);
            if (m_c2kCapObj.RegisterRxCallback() != 0)
                return DecideRatSupport(ERatSupportStatus_Undetermined,
                                        "Register C2K RX callback failed, QUIL_MMC2K_RegisterHandler_r");
        }
    }

    if (activeModemType != kC2kServiceType) {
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
    m_lastMessage.clear();
    qDebug().noquote() << QStringLiteral("CC2kCore::SetMeidValue: meid(%1)").arg(meid);
    const QByteArray text = meid.toUtf8();
    if (m_meidItem->SetMeidValue(text.constData()) != 0) {
        m_lastMessage = m_meidItem->GetMessage();
        qDebug().noquote() << QStringLiteral("CC2kCore::SetMeidValue error: ") + m_lastMessage;
        return -1;
    }
    return 0;
}
