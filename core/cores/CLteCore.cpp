#include "CLteCore.h"

#include <QDebug>

#include "CalItemNames.h"
#include "TIniFile.h"

namespace {

// Indexes of the LTE item list.
enum ELteItem {
    kAfc = 0,
    kRxPathLoss = 1,
    kPoc = 2,
    kTpc = 3,
    kEt = 4,
    kDpd = 5,
    kDpdPaProfile = 6,
    kCim3 = 7,
    kTemperatureAdc = 8,
    kSelfCal = 9,
    kMipiPa = 10,
};

// Item objects in member order.
enum ELteSlot {
    kSlotAfc,
    kSlotPathLoss,
    kSlotPathLossCa,
    kSlotPathLossCaV2,
    kSlotPathLossCaV3,
    kSlotPathLossCaV5,
    kSlotTpc,
    kSlotTpcCaV2,
    kSlotTpcCaV3,
    kSlotTadc,
    kSlotPoc,
    kSlotMultiRatDpd,
    kSlotMultiRatDpdPa,
    kSlotDpdV2,
    kSlotDpdV3,
    kSlotDpdV5,
    kSlotDpdV7,
    kSlotCim3,
    kSlotEt,
    kSlotEtV2,
    kSlotEtV3,
    kSlotEtV5,
    kSlotEtV7,
    kSlotSelfCal,
    kSlotSelfCalV2,
    kSlotMipiPa,
    kSlotAptProfileV7,
    kSlotPathLossV7,
};

const QStringList kSlotClassNames = {
    "CLteAfc",        "CLtePathLoss",     "CLtePathLossCa",   "CLtePathLossCaV2",      "CLtePathLossCaV3",
    "CLtePathLossCaV5", "CLteTpc",        "CLteTpcCaV2",      "CLteTpcCaV3",           "CLteTadc",
    "CLtePoc",        "CMultiRatDpd",     "CMultiRatDpdPa",   "CLteDpdV2",             "CLteDpdV3",
    "CLteDpdV5",      "CMultiRatDpdV7",   "CMultiRatCim3",    "CMultiRatEt",           "CMultiRatEtV2",
    "CMultiRatEtV3",  "CMultiRatEtV5",    "CMultiRatEtV7",    "CMultiRatSelfCal",      "CMultiRatSelfCalV2",
    "CLteMipiPa",     "CMultiRatAptProfileV7", "CMultiRatPathLossV7",
};

// LTE FDD and LTE TDD bits of the world-mode masks; either means LTE.
constexpr std::uint32_t kWorldModeLte = 0x10 | 0x20;
// RAT indexes of the multi-RAT masks: LTE TDD, then LTE FDD.
constexpr unsigned kMultiRatLteTdd = 5;
constexpr unsigned kMultiRatLteFdd = 4;

const char kConnectionHint[] = "Please check the SW load stability or connection status of the target and tool.";
const char kToolVersionHint[] = "Please check the SW load stability or tool version.";

SRatSupportStatus Status(int status, const char* reason, const char* hint = "")
{
    SRatSupportStatus record;
    record.m_status = status;
    record.m_reason = QString::fromLatin1(reason);
    record.m_hint = QString::fromLatin1(hint);
    return record;
}

QString NoObjectForTargetMessage(const QString& name)
{
    return QStringLiteral("Item \"%1\" has no data format for this target; nothing was done.").arg(name);
}

QString NotInFilesMessage(const QString& name)
{
    return QStringLiteral("Item \"%1\" is not kept in calibration files; nothing was done.").arg(name);
}

}  // namespace

CLteCore* CLteCore::GetInstance()
{
    static CLteCore instance;
    return &instance;
}

CLteCore::CLteCore() : m_itemSlots(kSlotClassNames)
{
    m_lastMessage.clear();
    m_itemList.clear();
    InitAllItems();
}

CLteCore::~CLteCore()
{
    WaitForWorker();
    m_itemSlots.ClearAll();
}

void CLteCore::InitAllItems()
{
    SetStop(false);
    // The LTE, DPD, ET, APT, MIPI and multi-RAT item classes arrive with their own work; until
    // then every slot stays empty.
    m_itemSlots.ClearAll();

    m_itemIndexMap.clear();
    for (int i = 0; i < kLteCalItemCount; ++i)
        m_itemIndexMap.insert(LteCalItemList[i].m_itemName, LteCalItemList[i].m_itemId);
}

QString CLteCore::GetItemNameByIndex(int index)
{
    if (index < 0 || index >= kLteCalItemListSize)
        return QString();
    return LteCalItemList[index].m_itemName;
}

CCoreItemSlot* CLteCore::GetItemSlot(const QString& className)
{
    return m_itemSlots.Find(className);
}

QStringList CLteCore::GetItemSlotNames() const
{
    return m_itemSlots.ClassNames();
}

bool CLteCore::IsItemSupportedByTarget(int index) const
{
    const auto either = [](auto test) { return test(kMultiRatLteTdd) || test(kMultiRatLteFdd); };
    const auto selfCal = [this](unsigned rat) { return m_mmrfCapObj.IsSelfCalSupportedForRat(rat); };
    const auto word28 = [this](unsigned rat) { return m_mmrfCapObj.IsRatInWord28(rat); };
    switch (index) {
    case kAfc:
        return !m_mmrfCapObj.IsMmrfAfcSupported();
    case kRxPathLoss:
    case kTpc:
        return true;
    case kPoc:
        return !either(selfCal) && !m_mmrfCapObj.IsCapOffset124Set();
    case kEt:
        if (m_lteCapObj.IsEtVersion4() || m_lteCapObj.IsEtVersion3() || m_lteCapObj.IsEtVersion1() ||
            m_lteCapObj.IsEtVersion2())
            return true;
        return either([this](unsigned rat) { return m_mmrfCapObj.IsRatInWord36(rat); });
    case kDpd: {
        const int version = m_lteCapObj.GetDpdVersion();
        if (version >= 1 && version <= 4)
            return true;
        return version == 0 && either(word28);
    }
    case kDpdPaProfile:
        return m_lteCapObj.GetDpdVersion() == 0 && either(word28);
    case kCim3:
        return either([this](unsigned rat) { return m_mmrfCapObj.IsRatInWord32(rat); });
    case kTemperatureAdc:
        return !m_mmrfCapObj.IsMultiRatTadcSupported() && m_lteCapObj.IsCapOffset68Set();
    case kSelfCal:
        return either(selfCal);
    default:
        return false;  // "Mipi PA " is never offered
    }
}

// The RX path-loss and TPC objects follow the band-information version; version 1 and versions
// above 5 have none.
CCoreItemSlot* CLteCore::WorkerSlotOf(int index, EOperation operation) const
{
    int slot = -1;
    const int lteVersion = m_lteCapObj.GetCapabilityVersion();
    switch (index) {
    case kAfc:
        slot = kSlotAfc;
        break;
    case kRxPathLoss:
        switch (lteVersion) {
        case 0:
            slot = m_lteCapObj.IsCaSupported() ? kSlotPathLossCa : kSlotPathLoss;
            break;
        case 2:
            slot = kSlotPathLossCaV2;
            break;
        case 3:
            slot = kSlotPathLossCaV3;
            break;
        case 4:
            slot = kSlotPathLossCaV5;
            break;
        case 5:
            slot = kSlotPathLossV7;
            break;
        default:
            break;
        }
        break;
    case kPoc:
        slot = kSlotPoc;
        break;
    case kTpc:
        switch (lteVersion) {
        case 0:
            slot = kSlotTpc;
            break;
        case 2:
            slot = kSlotTpcCaV2;
            break;
        case 3:
        case 4:
            slot = kSlotTpcCaV3;
            break;
        case 5:
            slot = kSlotAptProfileV7;
            break;
        default:
            break;
        }
        break;
    case kEt:
        if (m_lteCapObj.IsEtVersion4())
            slot = kSlotEtV7;
        else if (m_lteCapObj.IsEtVersion3())
            slot = kSlotEtV5;
        else if (m_lteCapObj.IsEtVersion1())
            slot = kSlotEtV2;
        else if (m_lteCapObj.IsEtVersion2())
            slot = kSlotEtV3;
        else
            slot = kSlotEt;
        break;
    case kDpd:
        if (m_lteCapObj.IsDpdVersion1())
            slot = kSlotDpdV2;
        else if (m_lteCapObj.IsDpdVersion2())
            slot = kSlotDpdV3;
        else if (m_lteCapObj.IsDpdVersion3())
            slot = kSlotDpdV5;
        else if (m_lteCapObj.IsDpdVersion4())
            slot = kSlotDpdV7;
        else
            slot = kSlotMultiRatDpd;
        break;
    case kDpdPaProfile:
        slot = kSlotMultiRatDpdPa;
        break;
    case kCim3:
        slot = kSlotCim3;
        break;
    case kTemperatureAdc:
        slot = kSlotTadc;
        break;
    case kSelfCal:
        slot = m_mmrfCapObj.IsSelfCalV2Supported() ? kSlotSelfCalV2 : kSlotSelfCal;
        break;
    case kMipiPa:
        // The MIPI PA data live only on the target.
        if (operation == EOperation::Upload || operation == EOperation::Download)
            slot = kSlotMipiPa;
        break;
    default:
        break;
    }
    return m_itemSlots.At(slot);
}

CCoreItemSlot* CLteCore::ProbeSlotOf(int index) const
{
    const auto either = [](auto test) { return test(kMultiRatLteTdd) || test(kMultiRatLteFdd); };
    const auto selfCal = [this](unsigned rat) { return m_mmrfCapObj.IsSelfCalSupportedForRat(rat); };
    const auto word28 = [this](unsigned rat) { return m_mmrfCapObj.IsRatInWord28(rat); };
    switch (index) {
    case kAfc:
        return m_mmrfCapObj.IsMmrfAfcSupported() ? nullptr : m_itemSlots.At(kSlotAfc);
    case kRxPathLoss:
    case kTpc:
        return WorkerSlotOf(index, EOperation::Load);
    case kPoc:
        return either(selfCal) ? nullptr : m_itemSlots.At(kSlotPoc);
    case kEt:
        if (m_lteCapObj.IsEtVersion4() || m_lteCapObj.IsEtVersion3() || m_lteCapObj.IsEtVersion1() ||
            m_lteCapObj.IsEtVersion2())
            return WorkerSlotOf(index, EOperation::Load);
        return either([this](unsigned rat) { return m_mmrfCapObj.IsRatInWord36(rat); }) ? m_itemSlots.At(kSlotEt)
                                                                                        : nullptr;
    case kDpd:
        switch (m_lteCapObj.GetDpdVersion()) {
        case 0:
            return either(word28) ? m_itemSlots.At(kSlotMultiRatDpd) : nullptr;
        case 1:
            return m_itemSlots.At(kSlotDpdV2);
        case 2:
            return m_itemSlots.At(kSlotDpdV3);
        case 3:
            return m_itemSlots.At(kSlotDpdV5);
        case 4:
            return m_itemSlots.At(kSlotDpdV7);
        default:
            return nullptr;
        }
    case kDpdPaProfile:
        return m_lteCapObj.GetDpdVersion() == 0 && either(word28) ? m_itemSlots.At(kSlotMultiRatDpdPa) : nullptr;
    case kCim3:
        return either([this](unsigned rat) { return m_mmrfCapObj.IsRatInWord32(rat); }) ? m_itemSlots.At(kSlotCim3)
                                                                                        : nullptr;
    case kTemperatureAdc:
        if (m_mmrfCapObj.IsMultiRatTadcSupported() || !m_lteCapObj.IsCapOffset68Set())
            return nullptr;
        return m_itemSlots.At(kSlotTadc);
    case kSelfCal:
        return either(selfCal) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
    default:
        return nullptr;  // "Mipi PA " is never probed
    }
}

bool CLteCore::HasItemObject(int index) const
{
    const CCoreItemSlot* slot = WorkerSlotOf(index, EOperation::Upload);
    return slot && !slot->IsEmpty();
}

QStringList CLteCore::GetAllSupportItem()
{
    QStringList items;
    if (GetRatSupportStatus().m_status == ERatSupportStatus_NotSupported)
        return items;
    for (int i = 0; i < kLteCalItemCount; ++i)
        if (IsItemSupportedByTarget(i) && HasItemObject(i))
            items << LteCalItemList[i].m_itemName;
    return items;
}

QStringList CLteCore::GetSupportItemFromFile(TIniFile* file)
{
    QStringList items;
    if (GetRatSupportStatus().m_status == ERatSupportStatus_NotSupported)
        return items;
    // Without a known RF chip the band and route information behind every probe is unknown.
    if (m_lteCapObj.GetRfId() == 0)
        return items;
    for (int i = 0; i < kLteCalItemCount; ++i) {
        const CCoreItemSlot* slot = ProbeSlotOf(i);
        if (slot && slot->HasSection(file))
            items << LteCalItemList[i].m_itemName;
    }
    return items;
}

int CLteCore::RunItem(EOperation operation, const QString& name)
{
    const int index = m_itemIndexMap.value(name, -1);
    if (index < 0)
        return RecordUnknownItem(name);
    // The version is read anew for every item, so a reset in between takes effect at once.
    CCoreItemSlot* slot = WorkerSlotOf(index, operation);
    if (!slot) {
        m_lastMessage = index == kMipiPa ? NotInFilesMessage(name) : NoObjectForTargetMessage(name);
        return EQuilAppStatusCode_General_NotExecuted;
    }
    if (slot->IsEmpty())
        return RecordItemWithoutObject(name);
    // The version-3 TPC object writes the record layout of the capability version it is told.
    if (operation == EOperation::Save && slot == m_itemSlots.At(kSlotTpcCaV3))
        slot->SetCapabilityVersion(m_lteCapObj.GetCapabilityVersion());
    return RunItemOperation(*slot, operation);
}

void CLteCore::UploadFromFlashInternal()
{
    RunWorker(EOperation::Upload,
              {QStringLiteral("[CLteCore] UploadFromFlashInternal() item "),
               QStringLiteral("[CLteCore] UploadFromFlashInternal()"), QStringLiteral("[CLteCore] UploadFromFlashInternal()--"),
               QStringLiteral("[CLteCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Upload, name); });
}

void CLteCore::DownloadToFlashInternal()
{
    RunWorker(EOperation::Download,
              {QStringLiteral("[CLteCore] DownloadToFlashInternal() item "),
               QStringLiteral("[CLteCore] DownloadToFlashInternal() "), QStringLiteral("[CLteCore]DownloadToFlashInternal()--"),
               QStringLiteral("[CLteCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Download, name); });
}

void CLteCore::SaveToFileInternal()
{
    RunWorker(EOperation::Save,
              {QStringLiteral("[CLteCore]SaveToFileInternal()--item "), QStringLiteral("[CLteCore] SaveToFileInternal()"),
               QStringLiteral("[CLteCore] SaveToFileInternal()--"), QStringLiteral("[CLteCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Save, name); });
}

void CLteCore::LoadFromFileInternal()
{
    RunWorker(EOperation::Load,
              {QStringLiteral("[CLteCore]LoadFromFileInternal()--item "), QStringLiteral("[CLteCore] LoadFromFileInternal()"),
               QStringLiteral("[CLteCore] LoadFromFileInternal()--"), QStringLiteral("[CLteCore] action stop()")},
              [this](const QString& name) { return RunItem(EOperation::Load, name); });
}

void CLteCore::UploadFromFlashStart(QStringList items)
{
    StartWorker(EOperation::Upload, items, nullptr);
}

void CLteCore::DownloadToFlashStart(QStringList items)
{
    StartWorker(EOperation::Download, items, nullptr);
}

void CLteCore::LoadFromFileStart(TIniFile* file, QStringList items)
{
    StartWorker(EOperation::Load, items, file);
}

void CLteCore::SaveToFileStart(TIniFile* file, QStringList items)
{
    StartWorker(EOperation::Save, items, file);
}

void CLteCore::TriggerResetAction()
{
    qDebug() << "CLteCore::TriggerResetAction()";
    CGsmCapability::Reset();
    CMmrfCapability::Reset();
    CLteCapability::Reset();
    m_itemSlots.At(kSlotSelfCal)->ResetData();
    m_itemSlots.At(kSlotSelfCalV2)->ResetData();
    m_itemSlots.At(kSlotDpdV7)->ResetData();
    m_itemSlots.At(kSlotEtV7)->ResetData();
}

SRatSupportStatus CLteCore::GetRatSupportStatus()
{
    m_ratSupportStatus = SRatSupportStatus();
    auto decide = [this](const SRatSupportStatus& status) {
        m_ratSupportStatus = status;
        return m_ratSupportStatus;
    };
    // Once the RAT is known to be there: the capability record and, where the target reports
    // band information, that too.
    auto byCapability = [&] {
        if (!m_lteCapObj.GetCapabilityStatus().ok)
            return decide(Status(ERatSupportStatus_Undetermined,
                                 "Support this RAT but it failed to get its capability info.", kConnectionHint));
        const SCapabilityQueryStatus bandInfo = m_lteCapObj.GetBandInfoStatus();
        if (bandInfo.supported && !bandInfo.ok)
            return decide(Status(ERatSupportStatus_Undetermined,
                                 "Support this RAT but it failed to get CA capability info.", kConnectionHint));
        return decide(Status(ERatSupportStatus_Supported, "Support"));
    };

    if (ActiveModemServiceType() == kC2kServiceType)
        return decide(Status(ERatSupportStatus_NotSupported, "It is C2K modem now."));

    const SCapabilityQueryStatus mmrf = m_mmrfCapObj.GetCapabilityStatus();
    if (mmrf.supported) {
        if (!mmrf.ok)
            return decide(Status(ERatSupportStatus_Undetermined,
                                 "We cannot get its support status: Failed to get multi-RAT world mode ID info.",
                                 kConnectionHint));
        if (m_mmrfCapObj.HasWorldModeId()) {
            if ((m_mmrfCapObj.GetWorldModeRatMask() & kWorldModeLte) == 0)
                return decide(
                    Status(ERatSupportStatus_NotSupported, "Not support this RAT from SW multi-RAT world mode ID info."));
            return byCapability();
        }
    }

    const SCapabilityQueryStatus gsm = m_gsmCapObj.GetMsCapabilityStatus();
    if (gsm.supported) {
        if (!gsm.ok)
            return decide(Status(ERatSupportStatus_Undetermined,
                                 "We cannot get its support status: Failed to get GSM world mode ID info.", kConnectionHint));
        if (m_gsmCapObj.HasWorldModeId()) {
            if ((m_gsmCapObj.GetWorldModeId() & kWorldModeLte) == 0)
                return decide(Status(ERatSupportStatus_NotSupported, "Not support this RAT from SW GSM world mode ID info."));
            return byCapability();
        }
    }

    const SCapabilityQueryStatus lte = m_lteCapObj.GetCapabilityStatus();
    if (!lte.supported)
        return decide(Status(ERatSupportStatus_NotSupported, "Not Support due to without any this RAT info from SW."));
    if (!lte.ok)
        return decide(Status(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get its capability info.",
                             kConnectionHint));
    if (m_lteCapObj.GetRfId() == 0)
        return decide(
            Status(ERatSupportStatus_Undetermined, "Support this RAT but its RF ID is unknown status.", kToolVersionHint));
    return byCapability();
}
