/*
 * Builds the descriptions by which the pages move WCDMA calibration data: a family's name, its
 * core, its item names and the relays that set and get a page model. The descriptions hold
 * callables that look up the core singletons when they run, so building one touches no core.
 * BandFamily covers the families that differ only in item ids and member functions; Dpd extends
 * its result, while Afc and Tadc fill in their own. Only Afc chooses between two cores.
 */
#include "Controller/WcdmaCalDataFamilies.h"

#include "Controller/CWcdmaBenchCore.h"
#include "capability/CMmrfCapability.h"
#include "cores/CGeneralCore.h"
#include "framework/afc/CGeneralCoreAfcRelay.h"

namespace wcdma_families {

namespace {

// Given to both the set and the get relay of the general core, which must agree so that a page
// reads back the data it wrote.
constexpr int kWcdmaRatIndex = 3;

// A per-band family of the WCDMA core: its items by calibration-item id and its page relays.
CRadioBenchCore::SCalDataFamily BandFamily(const QString& name, const QList<int>& items,
                                           void (CWcdmaBenchCore::*set)(const std::string&),
                                           std::string (CWcdmaBenchCore::*get)(const std::string&))
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = name;
    family.core = []() -> IRfCoreCalDataOperation* { return CWcdmaBenchCore::GetInstance(); };
    // The ids are captured by copy because the callable outlives this function and its reference
    // parameter. The names come out in the order of the ids.
    family.items = [items](IRfCoreCalDataOperation*) {
        QStringList names;
        for (int id : items)
            names << CWcdmaBenchCore::GetCalItemName(id);
        return names;
    };
    // The member pointer belongs to CWcdmaBenchCore, so the relay calls it on that singleton and
    // ignores the interface pointer it is handed.
    family.setData = [set](IRfCoreCalDataOperation*, const std::string& page) {
        (CWcdmaBenchCore::GetInstance()->*set)(page);
    };
    family.getData = [get](IRfCoreCalDataOperation*, const std::string& page) {
        return (CWcdmaBenchCore::GetInstance()->*get)(page);
    };
    return family;
}

}  // namespace

CRadioBenchCore::SCalDataFamily Afc()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("WCDMA AFC");
    // The capability is asked inside the callable, not when the family is built, so the choice
    // follows the target present at the time of the call.
    family.core = []() -> IRfCoreCalDataOperation* {
        if (CMmrfCapability().IsMmrfAfcSupported())
            return CGeneralCore::GetInstance();
        return CWcdmaBenchCore::GetInstance();
    };
    // The core handed in decides the item name here and the relay below, and the capability is not
    // asked again. That way name and data belong to the same core within a step. Any core other
    // than the general one takes the WCDMA branch.
    family.items = [](IRfCoreCalDataOperation* core) {
        return QStringList{core == CGeneralCore::GetInstance()
                               ? CGeneralCore::GetCalItemName(CGeneralCore::kMmrfAfcItem)
                               : CWcdmaBenchCore::GetCalItemName(0)};
    };
    family.setData = [](IRfCoreCalDataOperation* core, const std::string& page) {
        if (core == CGeneralCore::GetInstance())
            CGeneralCoreAfcRelay().SetAfcCalibrationData(page, kWcdmaRatIndex);
        else
            CWcdmaBenchCore::GetInstance()->SetAfcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation* core, const std::string& page) {
        if (core == CGeneralCore::GetInstance())
            return CGeneralCoreAfcRelay().GetAfcCalibrationData(page, kWcdmaRatIndex);
        return CWcdmaBenchCore::GetInstance()->GetAfcCalibrationData(page);
    };
    return family;
}

CRadioBenchCore::SCalDataFamily Tadc()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("WCDMA Temperature ADC");
    family.core = []() -> IRfCoreCalDataOperation* { return CWcdmaBenchCore::GetInstance(); };
    // Item id 6 is the family's only item, and the core argument goes unused as the family has
    // just one core.
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{CWcdmaBenchCore::GetCalItemName(6)}; };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CWcdmaBenchCore::GetInstance()->SetTadcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CWcdmaBenchCore::GetInstance()->GetTadcCalibrationData(page);
    };
    return family;
}

CRadioBenchCore::SCalDataFamily Pathloss()
{
    // Two ids make two items moved together, the main path first; the order of this list is the
    // order of the names.
    return BandFamily(QStringLiteral("WCDMA RX Path Loss"), {1, 2}, &CWcdmaBenchCore::SetPathlossCalibrationData,
                      &CWcdmaBenchCore::GetPathlossCalibrationData);
}

CRadioBenchCore::SCalDataFamily Tpc()
{
    // Id 3 is also named by Dpd below, so a change of the id has to be made in both places.
    return BandFamily(QStringLiteral("WCDMA TPC"), {3}, &CWcdmaBenchCore::SetTpcCalibrationData,
                      &CWcdmaBenchCore::GetTpcCalibrationData);
}

CRadioBenchCore::SCalDataFamily Dpd()
{
    // BandFamily sets items to id 8 alone, and that list stays as it is, so steps that go by it do
    // not include the TPC item. Only the two lists assigned below name both.
    CRadioBenchCore::SCalDataFamily family = BandFamily(QStringLiteral("WCDMA DPD"), {8}, &CWcdmaBenchCore::SetDpdCalibrationData,
                                                        &CWcdmaBenchCore::GetDpdCalibrationData);
    // Read and Import also take "TPC": it holds the sub-band UARFCNs the PA gain table is headed by.
    family.uploadItems = [](IRfCoreCalDataOperation*) {
        return QStringList{CWcdmaBenchCore::GetCalItemName(8), CWcdmaBenchCore::GetCalItemName(3)};
    };
    family.loadItems = family.uploadItems;
    return family;
}

CRadioBenchCore::SCalDataFamily Mipi()
{
    // Id 9 is the only item; the generic relays suffice because the refusal of an early Write is
    // left to the core.
    return BandFamily(QStringLiteral("WCDMA MIPI"), {9}, &CWcdmaBenchCore::SetMipiCalibrationData,
                      &CWcdmaBenchCore::GetMipiCalibrationData);
}

}  // namespace wcdma_families
