#include "Controller/MultiRatCalDataFamilies.h"

#include "Controller/CMultiRatCore.h"

namespace multirat_families {

namespace {

CRadioBenchCore::SCalDataFamily Family(const char* name, int item)
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QString::fromLatin1(name);
    family.core = []() -> IRfCoreCalDataOperation* { return CMultiRatCore::GetInstance(); };
    family.items = [item](IRfCoreCalDataOperation*) { return QStringList{CMultiRatCore::GetItemName(item)}; };
    return family;
}

}  // namespace

CRadioBenchCore::SCalDataFamily Tadc()
{
    CRadioBenchCore::SCalDataFamily family = Family("Multi-RAT TADC", CMultiRatCore::kItemTadc);
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CMultiRatCore::GetInstance()->SetTadcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CMultiRatCore::GetInstance()->GetTadcCalibrationData(page);
    };
    return family;
}

CRadioBenchCore::SCalDataFamily Mipi()
{
    CRadioBenchCore::SCalDataFamily family = Family("Multi-RAT MIPI", CMultiRatCore::kItemMipi);
    // A value that does not fit the record is kept by the core as the refusal of the next transfer.
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CMultiRatCore::GetInstance()->SetMipiCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CMultiRatCore::GetInstance()->GetMipiCalibrationData(page);
    };
    return family;
}

}  // namespace multirat_families
