#include "cores/CLteCore.h"
#include "cores/CoresLogging.h"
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
#include "items/lte/CLteDpdV5.h"
#include "items/lte/CLteMipiPa.h"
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
    kLteAfc = 0,
    kLteRxPathLoss = 1,
    kLtePoc = 2,
    kLteTpc = 3,
    kLteEt = 4,
    kLteDpd = 5,
    kLteDpdPaProfile = 6,
    kLteCim3 = 7,
    kLteTemperatureAdc = 8,
    kLteSelfCal = 9,
    kLteMipiPa = 10,
    kLteItemCount
};
static_assert(kLteItemCount == kLteCalItemCount, "one index per item of the LTE list");

// Item objects in member order.
enum ELteSlot {
    kLteSlotAfc,
    kLteSlotPathLoss,
    kLteSlotPathLossCa,
    kLteSlotPathLossCaV2,
    kLteSlotPathLossCaV3,
    kLteSlotPathLossCaV5,
    kLteSlotTpc,
    kLteSlotTpcCaV2,
    kLteSlotTpcCaV3,
    kLteSlotTadc,
    kLteSlotPoc,
    kLteSlotMultiRatDpd,
    kLteSlotMultiRatDpdPa,
    kLteSlotDpdV2,
    kLteSlotDpdV3,
    kLteSlotDpdV5,
    kLteSlotDpdV7,
    kLteSlotCim3,
    kLteSlotEt,
    kLteSlotEtV2,
    kLteSlotEtV3,
    kLteSlotEtV5,
    kLteSlotEtV7,
    kLteSlotSelfCal,
    kLteSlotSelfCalV2,
    kLteSlotMipiPa,
    kLteSlotAptProfileV7,
    kLteSlotPathLossV7,
    kLteSlotCount
};

constexpr SCoreSlotName kLteSlotNames[] = {
    {kLteSlotAfc, "CLteAfc"},
    {kLteSlotPathLoss, "CLtePathLoss"},
    {kLteSlotPathLossCa, "CLtePathLossCa"},
    {kLteSlotPathLossCaV2, "CLtePathLossCaV2"},
    {kLteSlotPathLossCaV3, "CLtePathLossCaV3"},
    {kLteSlotPathLossCaV5, "CLtePathLossCaV5"},
    {kLteSlotTpc, "CLteTpc"},
    {kLteSlotTpcCaV2, "CLteTpcCaV2"},
    {kLteSlotTpcCaV3, "CLteTpcCaV3"},
    {kLteSlotTadc, "CLteTadc"},
    {kLteSlotPoc, "CLtePoc"},
    {kLteSlotMultiRatDpd, "CMultiRatDpd"},
    {kLteSlotMultiRatDpdPa, "CMultiRatDpdPa"},
    {kLteSlotDpdV2, "CLteDpdV2"},
    {kLteSlotDpdV3, "CLteDpdV3"},
    {kLteSlotDpdV5, "CLteDpdV5"},
    {kLteSlotDpdV7, "CMultiRatDpdV7"},
    {kLteSlotCim3, "CMultiRatCim3"},
    {kLteSlotEt, "CMultiRatEt"},
    {kLteSlotEtV2, "CMultiRatEtV2"},
    {kLteSlotEtV3, "CMultiRatEtV3"},
    {kLteSlotEtV5, "CMultiRatEtV5"},
    {kLteSlotEtV7, "CMultiRatEtV7"},
    {kLteSlotSelfCal, "CMultiRatSelfCal"},
    {kLteSlotSelfCalV2, "CMultiRatSelfCalV2"},
    {kLteSlotMipiPa, "CLteMipiPa"},
    {kLteSlotAptProfileV7, "CMultiRatAptProfileV7"},
    {kLteSlotPathLossV7, "CMultiRatPathLossV7"},
};
static_assert(IsSlotTableInOrder(kLteSlotNames, kLteSlotCount), "one row per LTE slot, in slot order");

const IRfCoreCalDataOperation::SCoreTexts kLteCoreTexts = {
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

CLteCore::CLteCore() : CRatCore(ECalItemCategory_Lte, kLteSlotNames, kLteCoreTexts)
{
    InitAllItems();
}

void CLteCore::InitAllItems()
{
    SetStop(false);
    m_items.Reset();
    // The DPD, ET, APT and V7 path-loss item classes arrive with their own work; until then their
    // slots stay empty.
    m_items.SlotAt(kLteSlotAfc)->Plug(std::make_unique<CLteAfc>(), &CLteAfc::IsAnyAfcSectionExist);
    m_items.SlotAt(kLteSlotPathLoss)->Plug(std::make_unique<CLtePathLoss>(), &CLtePathLoss::IsAnyPathLossSectionExist);
    m_items.SlotAt(kLteSlotPathLossCa)
        ->Plug(std::make_unique<CLtePathLossCa>(), &CLtePathLossCa::IsAnyPathLossSectionExist);
    m_items.SlotAt(kLteSlotPathLossCaV2)
        ->Plug(std::make_unique<CLtePathLossCaV2>(), &CLtePathLossCaV2::IsAnyPathLossSectionExist);
    m_items.SlotAt(kLteSlotPathLossCaV3)
        ->Plug(std::make_unique<CLtePathLossCaV3>(), &CLtePathLossCaV3::IsAnyPathLossSectionExist);
    m_items.SlotAt(kLteSlotPathLossCaV5)
        ->Plug(std::make_unique<CLtePathLossCaV5>(), &CLtePathLossCaV5::IsAnyPathLossSectionExist);
    m_items.SlotAt(kLteSlotTpc)->Plug(std::make_unique<CLteTpc>(), &CLteTpc::IsAnyTpcSectionExist);
    m_items.SlotAt(kLteSlotTpcCaV2)->Plug(std::make_unique<CLteTpcCaV2>(), &CLteTpcCaV2::IsAnyTpcSectionExist);
    m_items.SlotAt(kLteSlotTpcCaV3)
        ->Plug(std::make_unique<CLteTpcCaV3>(), &CLteTpcCaV3::IsAnyTpcSectionExist, nullptr,
               [](CLteTpcCaV3& item, int version) { item.SetCapabilityVersion(static_cast<std::uint8_t>(version)); });
    m_items.SlotAt(kLteSlotTadc)->Plug(std::make_unique<CLteTadc>(), &CLteTadc::IsAnyTadcSectionExist);
    m_items.SlotAt(kLteSlotPoc)->Plug(std::make_unique<CLtePoc>(), &CLtePoc::IsAnyPocSectionExist);
    PlugSelfCalItems(m_items, kLteSlotSelfCal, kLteSlotSelfCalV2, kMultiRatLteTdd);
    // Kept on the target only: no section to probe.
    m_items.SlotAt(kLteSlotMipiPa)->Plug(std::make_unique<CLteMipiPa>());
    m_items.SlotAt(kLteSlotDpdV7)
        ->Plug(std::make_unique<CMultiRatDpdV7>(QUIL_V7_RAT_LTE), &CMultiRatDpdV7::IsAnyDpdSectionExist,
               &CMultiRatDpdV7::ResetData);
    m_items.SlotAt(kLteSlotEtV7)
        ->Plug(std::make_unique<CMultiRatEtV7>(QUIL_V7_RAT_LTE), &CMultiRatEtV7::IsAnyEtSectionExist,
               &CMultiRatEtV7::ResetData);
    m_items.SlotAt(kLteSlotAptProfileV7)
        ->Plug(std::make_unique<CMultiRatAptProfileV7>(QUIL_V7_TXRX_RAT_LTE), &CMultiRatAptProfileV7::IsAnyTpcSectionExist);
    m_items.SlotAt(kLteSlotPathLossV7)
        ->Plug(std::make_unique<CMultiRatPathLossV7>(QUIL_V7_TXRX_RAT_LTE), &CMultiRatPathLossV7::IsAnyPathLossSectionExist);
    m_items.SlotAt(kLteSlotMultiRatDpd)
        ->Plug(std::make_unique<CMultiRatDpd>(kMultiRatItemIndex), &CMultiRatDpd::IsAnyDpdSectionExist);
    m_items.SlotAt(kLteSlotMultiRatDpdPa)
        ->Plug(std::make_unique<CMultiRatDpdPa>(kMultiRatItemIndex), &CMultiRatDpdPa::IsAnyDpdPaSectionExist);
    m_items.SlotAt(kLteSlotCim3)
        ->Plug(std::make_unique<CMultiRatCim3>(kMultiRatItemIndex), &CMultiRatCim3::IsAnyCim3SectionExist);
    m_items.SlotAt(kLteSlotEt)
        ->Plug(std::make_unique<CMultiRatEt>(kMultiRatItemIndex), &CMultiRatEt::IsAnyEtSectionExist);
    m_items.SlotAt(kLteSlotEtV2)
        ->Plug(std::make_unique<CMultiRatEtV2>(kMultiRatItemIndex), &CMultiRatEtV2::IsAnyEtSectionExist);
    m_items.SlotAt(kLteSlotEtV3)
        ->Plug(std::make_unique<CMultiRatEtV3>(kMultiRatItemIndex), &CMultiRatEtV3::IsAnyEtSectionExist);
    m_items.SlotAt(kLteSlotEtV5)
        ->Plug(std::make_unique<CMultiRatEtV5>(kMultiRatItemIndex), &CMultiRatEtV5::IsAnyEtSectionExist);
    m_items.SlotAt(kLteSlotDpdV2)->Plug(std::make_unique<CLteDpdV2>(), &CLteDpdV2::IsAnyDpdSectionExist);
    m_items.SlotAt(kLteSlotDpdV3)->Plug(std::make_unique<CLteDpdV3>(), &CLteDpdV3::IsAnyDpdSectionExist);
    m_items.SlotAt(kLteSlotDpdV5)->Plug(std::make_unique<CLteDpdV5>(), &CLteDpdV5::IsAnyDpdSectionExist);
}

bool CLteCore::IsItemSupportedByTarget(int index) const
{
    const auto either = [](auto test) { return test(kMultiRatLteTdd) || test(kMultiRatLteFdd); };
    const auto selfCal = [this](unsigned rat) { return m_mmrfCapObj.IsSelfCalSupportedForRat(rat); };
    const auto word28 = [this](unsigned rat) { return m_mmrfCapObj.IsRatInWord28(rat); };
    switch (index) {
    case kLteAfc:
        return !m_mmrfCapObj.IsMmrfAfcSupported();
    case kLteRxPathLoss:
    case kLteTpc:
        return true;
    case kLtePoc:
        return !either(selfCal) && !m_mmrfCapObj.IsCapOffset124Set();
    case kLteEt:
        if (m_lteCapObj.IsEtVersion4() || m_lteCapObj.IsEtVersion3() || m_lteCapObj.IsEtVersion1() ||
            m_lteCapObj.IsEtVersion2())
            return true;
        return either([this](unsigned rat) { return m_mmrfCapObj.IsRatInWord36(rat); });
    case kLteDpd: {
        const int version = m_lteCapObj.GetDpdVersion();
        if (version >= 1 && version <= 4)
            return true;
        return version == 0 && either(word28);
    }
    case kLteDpdPaProfile:
        return m_lteCapObj.GetDpdVersion() == 0 && either(word28);
    case kLteCim3:
        return either([this](unsigned rat) { return m_mmrfCapObj.IsRatInWord32(rat); });
    case kLteTemperatureAdc:
        return !m_mmrfCapObj.IsMultiRatTadcSupported() && m_lteCapObj.IsCapOffset68Set();
    case kLteSelfCal:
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
    case kLteAfc:
        slot = kLteSlotAfc;
        break;
    case kLteRxPathLoss:
        switch (lteVersion) {
        case 0:
            slot = m_lteCapObj.IsCaSupported() ? kLteSlotPathLossCa : kLteSlotPathLoss;
            break;
        case 2:
            slot = kLteSlotPathLossCaV2;
            break;
        case 3:
            slot = kLteSlotPathLossCaV3;
            break;
        case 4:
            slot = kLteSlotPathLossCaV5;
            break;
        case 5:
            slot = kLteSlotPathLossV7;
            break;
        default:
            break;
        }
        break;
    case kLtePoc:
        slot = kLteSlotPoc;
        break;
    case kLteTpc:
        switch (lteVersion) {
        case 0:
            slot = kLteSlotTpc;
            break;
        case 2:
            slot = kLteSlotTpcCaV2;
            break;
        case 3:
        case 4:
            slot = kLteSlotTpcCaV3;
            break;
        case 5:
            slot = kLteSlotAptProfileV7;
            break;
        default:
            break;
        }
        break;
    case kLteEt:
        if (m_lteCapObj.IsEtVersion4())
            slot = kLteSlotEtV7;
        else if (m_lteCapObj.IsEtVersion3())
            slot = kLteSlotEtV5;
        else if (m_lteCapObj.IsEtVersion1())
            slot = kLteSlotEtV2;
        else if (m_lteCapObj.IsEtVersion2())
            slot = kLteSlotEtV3;
        else
            slot = kLteSlotEt;
        break;
    case kLteDpd:
        if (m_lteCapObj.IsDpdVersion1())
            slot = kLteSlotDpdV2;
        else if (m_lteCapObj.IsDpdVersion2())
            slot = kLteSlotDpdV3;
        else if (m_lteCapObj.IsDpdVersion3())
            slot = kLteSlotDpdV5;
        else if (m_lteCapObj.IsDpdVersion4())
            slot = kLteSlotDpdV7;
        else
            slot = kLteSlotMultiRatDpd;
        break;
    case kLteDpdPaProfile:
        slot = kLteSlotMultiRatDpdPa;
        break;
    case kLteCim3:
        slot = kLteSlotCim3;
        break;
    case kLteTemperatureAdc:
        slot = kLteSlotTadc;
        break;
    case kLteSelfCal:
        slot = m_mmrfCapObj.IsSelfCalV2Supported() ? kLteSlotSelfCalV2 : kLteSlotSelfCal;
        break;
    case kLteMipiPa:
        // The MIPI PA data live only on the target.
        if (operation == EOperation::Upload || operation == EOperation::Download)
            slot = kLteSlotMipiPa;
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
    case kLteAfc:
        return m_mmrfCapObj.IsMmrfAfcSupported() ? nullptr : m_items.SlotAt(kLteSlotAfc);
    case kLteRxPathLoss:
    case kLteTpc:
        return WorkerSlotOf(index, EOperation::Load);
    case kLtePoc:
        return either(selfCal) ? nullptr : m_items.SlotAt(kLteSlotPoc);
    case kLteEt:
        if (m_lteCapObj.IsEtVersion4() || m_lteCapObj.IsEtVersion3() || m_lteCapObj.IsEtVersion1() ||
            m_lteCapObj.IsEtVersion2())
            return WorkerSlotOf(index, EOperation::Load);
        return either([this](unsigned rat) { return m_mmrfCapObj.IsRatInWord36(rat); }) ? m_items.SlotAt(kLteSlotEt)
                                                                                        : nullptr;
    case kLteDpd:
        switch (m_lteCapObj.GetDpdVersion()) {
        case 0:
            return either(word28) ? m_items.SlotAt(kLteSlotMultiRatDpd) : nullptr;
        case 1:
            return m_items.SlotAt(kLteSlotDpdV2);
        case 2:
            return m_items.SlotAt(kLteSlotDpdV3);
        case 3:
            return m_items.SlotAt(kLteSlotDpdV5);
        case 4:
            return m_items.SlotAt(kLteSlotDpdV7);
        default:
            return nullptr;
        }
    case kLteDpdPaProfile:
        return m_lteCapObj.GetDpdVersion() == 0 && either(word28) ? m_items.SlotAt(kLteSlotMultiRatDpdPa) : nullptr;
    case kLteCim3:
        return either([this](unsigned rat) { return m_mmrfCapObj.IsRatInWord32(rat); }) ? m_items.SlotAt(kLteSlotCim3)
                                                                                        : nullptr;
    case kLteTemperatureAdc:
        if (m_mmrfCapObj.IsMultiRatTadcSupported() || !m_lteCapObj.IsCapOffset68Set())
            return nullptr;
        return m_items.SlotAt(kLteSlotTadc);
    case kLteSelfCal:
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

QString CLteCore::NoSlotText(int index, const QString& name) const
{
    return index == kLteMipiPa ? NotInFilesText(name) : NoDataFormatText(name);
}

int CLteCore::RunSlot(int, EOperation operation, CCoreItemSlot& slot)
{
    // The version-3 TPC object writes the record layout of the capability version it is told.
    if (operation == EOperation::Save && &slot == m_items.SlotAt(kLteSlotTpcCaV3))
        slot.SetCapabilityVersion(m_lteCapObj.GetCapabilityVersion());
    return RunItemOperation(slot, operation);
}

void CLteCore::TriggerResetAction()
{
    qCDebug(lcCores) << "CLteCore::TriggerResetAction()";
    CGsmCapability::Reset();
    CMmrfCapability::Reset();
    CLteCapability::Reset();
    m_items.ResetData({kLteSlotSelfCal, kLteSlotSelfCalV2, kLteSlotDpdV7, kLteSlotEtV7});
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

#include "moc_CLteCore.cpp"
