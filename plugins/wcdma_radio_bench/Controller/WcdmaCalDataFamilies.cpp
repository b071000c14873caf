#include "Controller/WcdmaCalDataFamilies.h"

#include "Controller/CWcdmaBenchCore.h"
#include "capability/CMmrfCapability.h"
#include "cores/CGeneralCore.h"

namespace wcdma_families {

namespace {

constexpr int kWcdmaRatIndex = 3;

}  // namespace

CRadioBenchCore::SCalDataFamily Afc()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("WCDMA AFC");
    family.core = []() -> IRfCoreCalDataOperation* {
        if (CMmrfCapability().IsMmrfAfcSupported())
            return CGeneralCore::GetInstance();
        return CWcdmaBenchCore::GetInstance();
    };
    family.items = [](IRfCoreCalDataOperation* core) {
        return QStringList{core == CGeneralCore::GetInstance() ? CGeneralCore::GetCalItemName(4)
                                                               : CWcdmaBenchCore::GetCalItemName(0)};
    };
    family.setData = [](IRfCoreCalDataOperation* core, const std::string& page) {
        if (core == CGeneralCore::GetInstance())
            CGeneralCore::GetInstance()->SetAfcCalibrationData(page, kWcdmaRatIndex);
        else
            CWcdmaBenchCore::GetInstance()->SetAfcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation* core, const std::string& page) {
        if (core == CGeneralCore::GetInstance())
            return CGeneralCore::GetInstance()->GetAfcCalibrationData(page, kWcdmaRatIndex);
        return CWcdmaBenchCore::GetInstance()->GetAfcCalibrationData(page);
    };
    return family;
}

CRadioBenchCore::SCalDataFamily Tadc()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("WCDMA Temperature ADC");
    family.core = []() -> IRfCoreCalDataOperation* { return CWcdmaBenchCore::GetInstance(); };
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
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("WCDMA RX Path Loss");
    family.core = []() -> IRfCoreCalDataOperation* { return CWcdmaBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) {
        return QStringList{CWcdmaBenchCore::GetCalItemName(1), CWcdmaBenchCore::GetCalItemName(2)};
    };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CWcdmaBenchCore::GetInstance()->SetPathlossCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CWcdmaBenchCore::GetInstance()->GetPathlossCalibrationData(page);
    };
    return family;
}

}  // namespace wcdma_families
