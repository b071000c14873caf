#include "View/Rx/CTdscdmaPathlossDockWidget.h"

#include "Controller/CTdscdmaRadioBenchCore.h"
#include "Controller/TdscdmaCalDataFamilies.h"
#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "ui_TdscdmaPathlossDockWidget.h"

namespace {

QList<CCalDataPage::SButton> TdsPathlossButtons()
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

}  // namespace

CTdscdmaPathlossDockWidget::CTdscdmaPathlossDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("PathLoss"), QStringLiteral("Rx Pathloss"),
                           std::make_unique<CTdscdmaRadioBenchCore>(), PageForm<Ui::TdscdmaPathlossForm>(),
                           tdscdma_families::Pathloss(), TdsPathlossButtons())
{
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaPathlossDockWidget)
