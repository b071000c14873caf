#include "cores/CLteCore.h"
#include "cores/CoreSelfCalSlots.h"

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
#include "items/multirat/CLteDpdV5.h"
#include "items/multirat/CLteMipiPa.h"
#include "items/multirat/CMultiRatAptProfileV7.h"
#include "items/multirat/CMultiRatCim3.h"
#include "items/multirat/CMultiRatDpd.h"
#include "items/multirat/CMultiRatDpdPa.h"
#include "items/multirat/CMultiRatDpdV7.h"
#include "items/multirat/CMultiRatEt.h"
#include "items/multirat/CMultiRatEtV2.h"
#include "items/multirat/CMultiRatEtV3.h"
#include "items/multirat/CMultiRatEtV5.h"
#include "items/multirat/CMultiRatEtV7.h"
#include "items/multirat/CMultiRatPathLossV7.h"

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
    kItemCount
};
static_assert(kItemCount == kLteCalItemCount, "one index per item of the LTE list");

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
    kSlotCount
};

constexpr SCoreSlotName kSlotNames[] = {
    {kSlotAfc, "CLteAfc"},
    {kSlotPathLoss, "CLtePathLoss"},
    {kSlotPathLossCa, "CLtePathLossCa"},
    {kSlotPathLossCaV2, "CLtePathLossCaV2"},
    {kSlotPathLossCaV3, "CLtePathLossCaV3"},
    {kSlotPathLossCaV5, "CLtePathLossCaV5"},
    {kSlotTpc, "CLteTpc"},
    {kSlotTpcCaV2, "CLteTpcCaV2"},
    {kSlotTpcCaV3, "CLteTpcCaV3"},
    {kSlotTadc, "CLteTadc"},
    {kSlotPoc, "CLtePoc"},
    {kSlotMultiRatDpd, "CMultiRatDpd"},
    {kSlotMultiRatDpdPa, "CMultiRatDpdPa"},
    {kSlotDpdV2, "CLteDpdV2"},
    {kSlotDpdV3, "CLteDpdV3"},
    {kSlotDpdV5, "CLteDpdV5"},
    {kSlotDpdV7, "CMultiRatDpdV7"},
    {kSlotCim3, "CMultiRatCim3"},
    {kSlotEt, "CMultiRatEt"},
    {kSlotEtV2, "CMultiRatEtV2"},
    {kSlotEtV3, "CMultiRatEtV3"},
    {kSlotEtV5, "CMultiRatEtV5"},
    {kSlotEtV7, "CMultiRatEtV7"},
    {kSlotSelfCal, "CMultiRatSelfCal"},
    {kSlotSelfCalV2, "CMultiRatSelfCalV2"},
    {kSlotMipiPa, "CLteMipiPa"},
    {kSlotAptProfileV7, "CMultiRatAptProfileV7"},
    {kSlotPathLossV7, "CMultiRatPathLossV7"},
};
static_assert(IsSlotTableInOrder(kSlotNames, kSlotCount), "one row per LTE slot, in slot order");

const IRfCoreCalDataOperation::SCoreTexts kTexts = {
    {"[CLteCore] UploadFromFlashInternal() item ", "[CLteCore] UploadFromFlashInternal()",
     "[CLteCore] UploadFromFlashInternal()--", "[CLteCore] action stop()"},
    {"[CLteCore] DownloadToFlashInternal() item ", "[CLteCore] DownloadToFlashInternal() ",
     "[CLteCore]DownloadToFlashInternal()--", "[CLteCore] action stop()"},
    {"[CLteCore]SaveToFileInternal()--item ", "[CLteCore] SaveToFileInternal()", "[CLteCore] SaveToFileInternal()--",
     "[CLteCore] action stop()"},
    {"[CLteCore]LoadFromFileInternal()--item ", "[CLteCore] LoadFromFileInternal()",
     "[CLteCore] LoadFromFileInternal()--", "[CLteCore] action stop()"},
};

// LTE FDD and LTE TDD bits of the world-mode masks; either means LTE.
constexpr std::uint32_t kWorldModeLte = 0x10 | 0x20;
// RAT indexes of the multi-RAT masks: LTE TDD, then LTE FDD.
constexpr unsigned kMultiRatLteTdd = 5;
constexpr unsigned kMultiRatLteFdd = 4;
// The index the older multi-RAT DPD and ET items are built with.
constexpr unsigned kMultiRatItemIndex = kMultiRatLteTdd;

}  // namespace

CLteCore::CLteCore() : CRatCore(ECalItemCategory_Lte, kSlotNames, kTexts)
{
    InitAllItems();
}

void CLteCore::InitAllItems()
{
    SetStop(false);
    m_items.Reset();
    // The DPD, ET, APT and V7 path-loss item classes arrive with their own work; until then their
    // slots stay empty.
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
    PlugSelfCalItems(m_items, kSlotSelfCal, kSlotSelfCalV2, kMultiRatLteTdd);
    // Kept on the target only: no section to probe.
    m_items.SlotAt(kSlotMipiPa)->Plug(std::make_unique<CLteMipiPa>());
    m_items.SlotAt(kSlotDpdV7)
        ->Plug(std::make_unique<CMultiRatDpdV7>(QUIL_V7_RAT_LTE), &CMultiRatDpdV7::IsAnyDpdSectionExist,
               &CMultiRatDpdV7::ResetData);
    m_items.SlotAt(kSlotEtV7)
        ->Plug(std::make_unique<CMultiRatEtV7>(QUIL_V7_RAT_LTE), &CMultiRatEtV7::IsAnyEtSectionExist,
               &CMultiRatEtV7::ResetData);
    m_items.SlotAt(kSlotAptProfileV7)
        ->Plug(std::make_unique<CMultiRatAptProfileV7>(QUIL_V7_TXRX_RAT_LTE), &CMultiRatAptProfileV7::IsAnyTpcSectionExist);
    m_items.SlotAt(kSlotPathLossV7)
        ->Plug(std::make_unique<CMultiRatPathLossV7>(QUIL_V7_TXRX_RAT_LTE), &CMultiRatPathLossV7::IsAnyPathLossSectionExist);
    m_items.SlotAt(kSlotMultiRatDpd)
        ->Plug(std::make_unique<CMultiRatDpd>(kMultiRatItemIndex), &CMultiRatDpd::IsAnyDpdSectionExist);
    m_items.SlotAt(kSlotMultiRatDpdPa)
        ->Plug(std::make_unique<CMultiRatDpdPa>(kMultiRatItemIndex), &CMultiRatDpdPa::IsAnyDpdPaSectionExist);
    m_items.SlotAt(kSlotCim3)->Plug(std::make_unique<CMultiRatCim3>(kMultiRatItemIndex), &CMultiRatCim3::IsAnyCim3SectionExist);
    m_items.SlotAt(kSlotEt)->Plug(std::make_unique<CMultiRatEt>(kMultiRatItemIndex), &CMultiRatEt::IsAnyEtSectionExist);
    m_items.SlotAt(kSlotEtV2)->Plug(std::make_unique<CMultiRatEtV2>(kMultiRatItemIndex), &CMultiRatEtV2::IsAnyEtSectionExist);
    m_items.SlotAt(kSlotEtV3)->Plug(std::make_unique<CMultiRatEtV3>(kMultiRatItemIndex), &CMultiRatEtV3::IsAnyEtSectionExist);
    m_items.SlotAt(kSlotEtV5)->Plug(std::make_unique<CMultiRatEtV5>(kMultiRatItemIndex), &CMultiRatEtV5::IsAnyEtSectionExist);
    m_items.SlotAt(kSlotDpdV2)->Plug(std::make_unique<CLteDpdV2>(), &CLteDpdV2::IsAnyDpdSectionExist);
    m_items.SlotAt(kSlotDpdV3)->Plug(std::make_unique<CLteDpdV3>(), &CLteDpdV3::IsAnyDpdSectionExist);
    m_items.SlotAt(kSlotDpdV5)->Plug(std::make_unique<CLteDpdV5>(), &CLteDpdV5::IsAnyDpdSectionExist);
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

bool CLteCore::OffersItemsInFiles()
{
    // Without a known RF chip the band and route information behind every probe is unknown.
    return OffersItems() && m_lteCapObj.GetRfId() != 0;
}

int CLteCore::RecordNoSlot(int index, const QString& name)
{
    return index == kMipiPa ? RecordNotInFiles(name) : RecordNoDataFormat(name);
}

int CLteCore::RunSlot(int, EOperation operation, CCoreItemSlot& slot)
{
    // The version-3 TPC object writes the record layout of the capability version it is told.
    if (operation == EOperation::Save && &slot == m_items.SlotAt(kSlotTpcCaV3))
        slot.SetCapabilityVersion(m_lteCapObj.GetCapabilityVersion());
    return RunItemOperation(slot, operation);
}

void CLteCore::TriggerResetAction()
{
    qDebug() << "CLteCore::TriggerResetAction()";
    CGsmCapability::Reset();
    CMmrfCapability::Reset();
    CLteCapability::Reset();
    m_items.ResetData({kSlotSelfCal, kSlotSelfCalV2, kSlotDpdV7, kSlotEtV7});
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
