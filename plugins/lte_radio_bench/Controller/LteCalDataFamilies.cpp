/*
 * Builds the descriptors that tell the page controller how to move AFC, temperature ADC and TPC
 * calibration data. Each is a set of callbacks: one picks the core, one names the item, and two
 * pass the page JSON to that core's relays and back. The later callbacks receive the core that was
 * picked, but only the AFC family looks at it, as only AFC data can sit in either of two cores.
 */
#include "Controller/LteCalDataFamilies.h"

#include "Controller/CLteBenchCore.h"
#include "capability/CMmrfCapability.h"
#include "cores/CGeneralCore.h"
#include "framework/afc/CGeneralCoreAfcRelay.h"

namespace lte_families {

// The LTE index of the general core's multi-RAT AFC writers.
constexpr int kLteRatIndex = 5;

CRadioBenchCore::SCalDataFamily Afc()
{
    // Captures nothing, so the family can hold copies of it after this function has returned.
    const auto mmrf = [] { return CMmrfCapability().IsMmrfAfcSupported(); };
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("LTE AFC");
    // The return type is spelled out because the two branches return pointers to different
    // classes, from which none could be deduced.
    family.core = [mmrf]() -> IRfCoreCalDataOperation* {
        if (mmrf())
            return CGeneralCore::GetInstance();
        return CLteBenchCore::GetInstance();
    };
    // The choice is read from the core passed in and not from the capability, so the item name
    // fits the core that was picked. The two relays below decide in the same way.
    family.items = [](IRfCoreCalDataOperation* core) {
        return QStringList{core == CGeneralCore::GetInstance()
                               ? CGeneralCore::GetCalItemName(CGeneralCore::kMmrfAfcItem)
                               : QStringLiteral("AFC")};
    };
    family.setData = [](IRfCoreCalDataOperation* core, const std::string& page) {
        if (core == CGeneralCore::GetInstance())
            CGeneralCoreAfcRelay().SetAfcCalibrationData(page, kLteRatIndex);
        else
            CLteBenchCore::GetInstance()->SetAfcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation* core, const std::string& page) {
        if (core == CGeneralCore::GetInstance())
            return CGeneralCoreAfcRelay().GetAfcCalibrationData(page, kLteRatIndex);
        return CLteBenchCore::GetInstance()->GetAfcCalibrationData(page);
    };
    return family;
}

// Every callback goes to the LTE core, so the core argument stays unnamed.
CRadioBenchCore::SCalDataFamily Tadc()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("LTE Temperature ADC");
    family.core = []() -> IRfCoreCalDataOperation* { return CLteBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{QStringLiteral("Temperature ADC")}; };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CLteBenchCore::GetInstance()->SetTadcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CLteBenchCore::GetInstance()->GetTadcCalibrationData(page);
    };
    return family;
}

CRadioBenchCore::SCalDataFamily Tpc()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("LTE TPC");
    family.core = []() -> IRfCoreCalDataOperation* { return CLteBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{QStringLiteral("TPC")}; };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CLteBenchCore::GetInstance()->SetTpcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CLteBenchCore::GetInstance()->GetTpcCalibrationData(page);
    };
    return family;
}

}  // namespace lte_families
