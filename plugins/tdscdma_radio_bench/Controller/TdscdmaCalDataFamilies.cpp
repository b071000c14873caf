#include "Controller/TdscdmaCalDataFamilies.h"

#include "Controller/CTdscdmaBenchCore.h"
#include "capability/CMmrfCapability.h"
#include "cores/CGeneralCore.h"
#include "framework/afc/CGeneralCoreAfcRelay.h"

namespace tdscdma_families {

namespace {

constexpr int kTdscdmaRatIndex = 1;

}  // namespace

CRadioBenchCore::SCalDataFamily Afc()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("TDSCDMA AFC");
    family.core = []() -> IRfCoreCalDataOperation* {
        if (CMmrfCapability().IsMmrfAfcSupported())
            return CGeneralCore::GetInstance();
        return CTdscdmaBenchCore::GetInstance();
    };
    family.items = [](IRfCoreCalDataOperation* core) {
        return QStringList{core == CGeneralCore::GetInstance()
                               ? CGeneralCore::GetCalItemName(CGeneralCore::kMmrfAfcItem)
                               : CTdscdmaBenchCore::GetCalItemName(0)};
    };
    family.setData = [](IRfCoreCalDataOperation* core, const std::string& page) {
        if (core == CGeneralCore::GetInstance())
            CGeneralCoreAfcRelay().SetAfcCalibrationData(page, kTdscdmaRatIndex);
        else
            CTdscdmaBenchCore::GetInstance()->SetAfcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation* core, const std::string& page) {
        if (core == CGeneralCore::GetInstance())
            return CGeneralCoreAfcRelay().GetAfcCalibrationData(page, kTdscdmaRatIndex);
        return CTdscdmaBenchCore::GetInstance()->GetAfcCalibrationData(page);
    };
    return family;
}

CRadioBenchCore::SCalDataFamily Pathloss()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("TDSCDMA RX Path Loss");
    family.core = []() -> IRfCoreCalDataOperation* { return CTdscdmaBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{CTdscdmaBenchCore::GetCalItemName(1)}; };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CTdscdmaBenchCore::GetInstance()->SetPathlossCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CTdscdmaBenchCore::GetInstance()->GetPathlossCalibrationData(page);
    };
    return family;
}

CRadioBenchCore::SCalDataFamily Tpc()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("TDSCDMA TPC");
    family.core = []() -> IRfCoreCalDataOperation* { return CTdscdmaBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{CTdscdmaBenchCore::GetCalItemName(2)}; };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CTdscdmaBenchCore::GetInstance()->SetTpcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CTdscdmaBenchCore::GetInstance()->GetTpcCalibrationData(page);
    };
    return family;
}

CRadioBenchCore::SCalDataFamily Tadc()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("TDSCDMA Temperature ADC");
    family.core = []() -> IRfCoreCalDataOperation* { return CTdscdmaBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{CTdscdmaBenchCore::GetCalItemName(3)}; };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CTdscdmaBenchCore::GetInstance()->SetTadcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CTdscdmaBenchCore::GetInstance()->GetTadcCalibrationData(page);
    };
    return family;
}

}  // namespace tdscdma_families
