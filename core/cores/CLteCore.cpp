#include "cores/CLteCore.h"

#include <QDebug>

#include "common/CalItemNames.h"
#include "items/lte/CLteAfc.h"
#include "items/lte/CLtePathLoss.h"
#include "items/lte/CLtePathLossCa.h"
#include "items/lte/CLtePathLossCaV2.h"
#include "items/lte/CLtePathLossCaV3.h"
#include "items/lte/CLtePathLossCaV5.h"
#include "items/lte/CLtePoc.h"
#include "items/lte/CLteTadc.h"
#include "items/lte/CLteTpc.h"
#include "items/lte/CLteTpcCaV2.h"
#include "items/lte/CLteTpcCaV3.h"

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

}  // namespace

CLteCore* CLteCore::GetInstance()
{
    static CLteCore instance;
    return &instance;
}

CLteCore::CLteCore() : m_items(*this, ECalItemCategory_Lte, kSlotClassNames)
{
    InitAllItems();
}

void CLteCore::InitAllItems()
{
    SetStop(false);
    m_items.Reset();
    // The DPD, ET, APT, MIPI, V7 path-loss and multi-RAT item classes arrive with their own work;
    // until then their slots stay empty.
    m_items.SlotAt(kSlotAfc)->Plug(std::make_unique<CLteAfc>(), &CLteAfc::IsAnyAfcSectionExist);
    m_items.SlotAt(kSlotPathLoss)->Plug(std::make_unique<CLtePathLoss>(), &CLtePathLoss::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotPathLossCa)->Plug(std::make_unique<CLtePathLossCa>(), &CLtePathLossCa::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotPathLossCaV2)
        ->Plug(std::make_unique<CLtePathLossCaV2>(), &CLtePathLossCaV2::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotPathLossCaV3)
        ->Plug(std::make_unique<CLtePathLossCaV3>(), &CLtePathLossCaV3::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotPathLossCaV5)
        ->Plug(std::make_unique<CLtePathLossCaV5>(), &CLtePathLossCaV5::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotTpc)->Plug(std::make_unique<CLteTpc>(), &CLteTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kSlotTpcCaV2)->Plug(std::make_unique<CLteTpcCaV2>(), &CLteTpcCaV2::IsAnyTpcSectionExist);
    m_items.SlotAt(kSlotTpcCaV3)
        ->Plug(std::make_unique<CLteTpcCaV3>(), &CLteTpcCaV3::IsAnyTpcSectionExist, nullptr,
               [](CLteTpcCaV3& item, int version) { item.SetCapabilityVersion(static_cast<std::uint8_t>(version)); });
    m_items.SlotAt(kSlotTadc)->Plug(std::make_unique<CLteTadc>(), &CLteTadc::IsAnyTadcSectionExist);
    m_items.SlotAt(kSlotPoc)->Plug(std::make_unique<CLtePoc>(), &CLtePoc::IsAnyPocSectionExist);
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
    return m_items.SlotAt(slot);
}

CCoreItemSlot* CLteCore::ProbeSlotOf(int index) const
{
    const auto either = [](auto test) { return test(kMultiRatLteTdd) || test(kMultiRatLteFdd); };
    const auto selfCal = [this](unsigned rat) { return m_mmrfCapObj.IsSelfCalSupportedForRat(rat); };
    const auto word28 = [this](unsigned rat) { return m_mmrfCapObj.IsRatInWord28(rat); };
    switch (index) {
    case kAfc:
        return m_mmrfCapObj.IsMmrfAfcSupported() ? nullptr : m_items.SlotAt(kSlotAfc);
    case kRxPathLoss:
    case kTpc:
        return WorkerSlotOf(index, EOperation::Load);
    case kPoc:
        return either(selfCal) ? nullptr : m_items.SlotAt(kSlotPoc);
    case kEt:
        if (m_lteCapObj.IsEtVersion4() || m_lteCapObj.IsEtVersion3() || m_lteCapObj.IsEtVersion1() ||
            m_lteCapObj.IsEtVersion2())
            return WorkerSlotOf(index, EOperation::Load);
        return either([this](unsigned rat) { return m_mmrfCapObj.IsRatInWord36(rat); }) ? m_items.SlotAt(kSlotEt)
                                                                                        : nullptr;
    case kDpd:
        switch (m_lteCapObj.GetDpdVersion()) {
        case 0:
            return either(word28) ? m_items.SlotAt(kSlotMultiRatDpd) : nullptr;
        case 1:
            return m_items.SlotAt(kSlotDpdV2);
        case 2:
            return m_items.SlotAt(kSlotDpdV3);
        case 3:
            return m_items.SlotAt(kSlotDpdV5);
        case 4:
            return m_items.SlotAt(kSlotDpdV7);
        default:
            return nullptr;
        }
    case kDpdPaProfile:
        return m_lteCapObj.GetDpdVersion() == 0 && either(word28) ? m_items.SlotAt(kSlotMultiRatDpdPa) : nullptr;
    case kCim3:
        return either([this](unsigned rat) { return m_mmrfCapObj.IsRatInWord32(rat); }) ? m_items.SlotAt(kSlotCim3)
                                                                                        : nullptr;
    case kTemperatureAdc:
        if (m_mmrfCapObj.IsMultiRatTadcSupported() || !m_lteCapObj.IsCapOffset68Set())
            return nullptr;
        return m_items.SlotAt(kSlotTadc);
    case kSelfCal:
        return either(selfCal) ? WorkerSlotOf(index, EOperation::Load) : nullptr;
    default:
        return nullptr;  // "Mipi PA " is never probed
    }
}

QStringList CLteCore::GetAllSupportItem()
{
    if (GetRatSupportStatus().m_status == ERatSupportStatus_NotSupported)
        return QStringList();
    return m_items.NamesWhere([this](int index) { return IsItemSupportedByTarget(index) && HasItemObject(index); });
}

QStringList CLteCore::GetSupportItemFromFile(TIniFile* file)
{
    if (GetRatSupportStatus().m_status == ERatSupportStatus_NotSupported)
        return QStringList();
    // Without a known RF chip the band and route information behind every probe is unknown.
    if (m_lteCapObj.GetRfId() == 0)
        return QStringList();
    return m_items.NamesInFile(file, [this](int index) { return ProbeSlotOf(index); });
}

int CLteCore::RunItem(EOperation operation, const QString& name)
{
    const int index = m_items.IndexOf(name);
    if (index < 0)
        return RecordUnknownItem(name);
    // The version is read anew for every item, so a reset in between takes effect at once.
    CCoreItemSlot* slot = WorkerSlotOf(index, operation);
    if (!slot)
        return index == kMipiPa ? RecordNotInFiles(name) : RecordNoDataFormat(name);
    if (slot->IsEmpty())
        return RecordItemWithoutObject(name);
    // The version-3 TPC object writes the record layout of the capability version it is told.
    if (operation == EOperation::Save && slot == m_items.SlotAt(kSlotTpcCaV3))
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

void CLteCore::TriggerResetAction()
{
    qDebug() << "CLteCore::TriggerResetAction()";
    CGsmCapability::Reset();
    CMmrfCapability::Reset();
    CLteCapability::Reset();
    m_items.SlotAt(kSlotSelfCal)->ResetData();
    m_items.SlotAt(kSlotSelfCalV2)->ResetData();
    m_items.SlotAt(kSlotDpdV7)->ResetData();
    m_items.SlotAt(kSlotEtV7)->ResetData();
}

SRatSupportStatus CLteCore::GetRatSupportStatus()
{
    SRatSupportCascade cascade;
    cascade.worldModeBits = kWorldModeLte;
    // The LTE capability record carries the RF chip identity.
    cascade.rfIdStatus = [this] { return m_lteCapObj.GetCapabilityStatus(); };
    cascade.rfIdFailure = "Support this RAT but it failed to get its capability info.";
    cascade.rfIdKnown = [this] { return m_lteCapObj.GetRfId() != 0; };
    // Once the RAT is known to be there: the capability record and, where the target reports
    // band information, that too.
    cascade.byCapability = [this](ERatFoundBy) {
        if (!m_lteCapObj.GetCapabilityStatus().ok)
            return RatSupport(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get its capability info.",
                              kConnectionHint);
        const SCapabilityQueryStatus bandInfo = m_lteCapObj.GetBandInfoStatus();
        if (bandInfo.supported && !bandInfo.ok)
            return RatSupport(ERatSupportStatus_Undetermined, "Support this RAT but it failed to get CA capability info.",
                              kConnectionHint);
        return RatSupport(ERatSupportStatus_Supported, "Support");
    };
    return RunRatSupportCascade(cascade);
}
