#include "View/Tx/LteDpdPageParts.h"
#include "framework/WidgetBinderTable.h"

#include <QDoubleSpinBox>
#include <QTableWidget>

#include "Controller/CLteBenchCore.h"

namespace lte_dpd_page {

CRadioBenchCore::SCalDataFamily DpdFamily()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("LTE DPD");
    family.core = []() -> IRfCoreCalDataOperation* { return CLteBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{QStringLiteral("DPD")}; };
    family.uploadItems = [](IRfCoreCalDataOperation*) {
        return QStringList{QStringLiteral("DPD"), QStringLiteral("TPC")};
    };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CLteBenchCore::GetInstance()->SetDpdCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CLteBenchCore::GetInstance()->GetDpdCalibrationData(page);
    };
    return family;
}

QList<CCalDataPage::SButton> DpdButtons()
{
    using E = CCalDataPage::EOperation;
    CRadioBenchPage::SOperation exportFile = CRadioBenchPage::Operation(
        QStringLiteral("m_btnSave"), QStringLiteral("Export"), QStringLiteral("Export data to file"));
    exportFile.fileFilter = QStringLiteral("Ini file (*.ini)|*.ini");
    return {
        {E::Import, CRadioBenchPage::Operation(QStringLiteral("m_btnLoad"), QStringLiteral("Import"),
                                               QStringLiteral("Import data from file"))},
        {E::Export, exportFile},
        {E::Read, CRadioBenchPage::Operation(QStringLiteral("m_btnUpload"), QStringLiteral("Read"),
                                             QStringLiteral("Read data from target"))},
        {E::Write, CRadioBenchPage::Operation(QStringLiteral("m_btnDownload"), QStringLiteral("Write"),
                                              QStringLiteral("Write data to target"))},
    };
}

}  // namespace lte_dpd_page
