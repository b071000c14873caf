#include "Controller/C2kCalDataFamilies.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "Controller/CC2kBenchCore.h"
#include "Controller/CC2kCoreCmdBuilder.h"
#include "framework/model/JsonModelPath.h"

namespace c2k_families {

namespace {

CRadioBenchCore::SCalDataFamily C2kFamily(const char* name, int item,
                                          std::string (CC2kBenchCore::*get)(const std::string&),
                                          void (CC2kBenchCore::*set)(const std::string&))
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QLatin1String(name);
    family.core = []() -> IRfCoreCalDataOperation* { return CC2kBenchCore::GetInstance(); };
    family.items = [item](IRfCoreCalDataOperation*) { return QStringList{CC2kBenchCore::CalItemName(item)}; };
    family.setData = [set](IRfCoreCalDataOperation*, const std::string& page) { (CC2kBenchCore::GetInstance()->*set)(page); };
    family.getData = [get](IRfCoreCalDataOperation*, const std::string& page) {
        return (CC2kBenchCore::GetInstance()->*get)(page);
    };
    return family;
}

}  // namespace

CRadioBenchCore::SCalDataFamily Afc()
{
    CRadioBenchCore::SCalDataFamily family =
        C2kFamily("C2K AFC", 0, &CC2kBenchCore::GetAfcCalibrationData, &CC2kBenchCore::SetAfcCalibrationData);
    // A slope no word keeps (0 would be stored as the word 0, which reads back as "inf") is
    // refused before the item takes anything.
    family.checkData = [](IRfCoreCalDataOperation*, const std::string& page) {
        const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(page)).object();
        const QString slope =
            GetJsonValueByPathConst(model, QStringLiteral("cmdIf.response.group1.memberValue.slope")).toString();
        if (CC2kCoreCmdBuilder::HasSlopeWord(slope))
            return SEachItemOperationResult{QStringLiteral("C2K AFC"), EQuilAppStatusCode_Success, QString()};
        return SEachItemOperationResult{QStringLiteral("C2K AFC"), EQuilAppStatusCode_General_InvalidParameter,
                                        QStringLiteral("The slope must be a number other than 0.")};
    };
    return family;
}

CRadioBenchCore::SCalDataFamily Tadc()
{
    return C2kFamily("C2K Temperature ADC", 5, &CC2kBenchCore::GetTadcCalibrationData,
                     &CC2kBenchCore::SetTadcCalibrationData);
}

CRadioBenchCore::SCalDataFamily RxPathloss()
{
    CRadioBenchCore::SCalDataFamily family = C2kFamily("C2K RX Path Loss", 1, &CC2kBenchCore::GetRxPathlossCalibrationData,
                                                       &CC2kBenchCore::SetRxPathlossCalibrationData);
    // The page shows the main and the diversity path: a transfer moves the diversity item too
    // where the target has it, after the main one (whose result is the page's answer).
    family.items = [](IRfCoreCalDataOperation* core) {
        QStringList items{CC2kBenchCore::CalItemName(1)};
        const QString diversity = CC2kBenchCore::CalItemName(2);
        if (core->GetAllSupportItem().contains(diversity))
            items << diversity;
        return items;
    };
    return family;
}

CRadioBenchCore::SCalDataFamily Tpc()
{
    return C2kFamily("C2K TPC", 3, &CC2kBenchCore::GetTpcCalibrationData, &CC2kBenchCore::SetTpcCalibrationData);
}

CRadioBenchCore::SCalDataFamily Dpd()
{
    return C2kFamily("C2K DPD Profile", 4, &CC2kBenchCore::GetDpdCalibrationData, &CC2kBenchCore::SetDpdCalibrationData);
}

CRadioBenchCore::SCalDataFamily Mipi()
{
    return C2kFamily("C2K MIPI", 8, &CC2kBenchCore::GetMipiCalibrationData, &CC2kBenchCore::SetMipiCalibrationData);
}

}  // namespace c2k_families
