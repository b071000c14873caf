#include "View/MipiPa/CLteMipiPaDockWidget.h"

#include <QComboBox>
#include <QTableWidget>

#include "Controller/CLteBenchCore.h"
#include "ui_LteMipiPaDockWidget.h"

namespace {

QWidget* MipiForm()
{
    auto* content = new QWidget;
    Ui::LteMipiPaForm form;
    form.setupUi(content);
    return content;
}

QList<CCalDataPage::SButton> MipiButtons()
{
    using E = CCalDataPage::EOperation;
    return {
        {E::Read, CRadioBenchPage::Operation(QStringLiteral("m_btnUpload"), QStringLiteral("Read"),
                                             QStringLiteral("Read data from target"))},
        {E::Write, CRadioBenchPage::Operation(QStringLiteral("m_btnDownload"), QStringLiteral("Write"),
                                              QStringLiteral("Write data to target"))},
    };
}

}  // namespace

CRadioBenchCore::SCalDataFamily CLteMipiPaDockWidget::MipiFamily()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("LTE MIPI PA");
    family.core = []() -> IRfCoreCalDataOperation* { return CLteBenchCore::GetInstance(); };
    // The core names the item with its trailing blank.
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{QStringLiteral("Mipi PA ")}; };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CLteBenchCore::GetInstance()->SetMipiCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CLteBenchCore::GetInstance()->GetMipiCalibrationData(page);
    };
    return family;
}

CLteMipiPaDockWidget::CLteMipiPaDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("MIPI PA"), QStringLiteral("MIPI PA"),
                           std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()), MipiForm(), MipiFamily(),
                           MipiButtons())
{
    resize(720, 501);
}

CLteMipiPaDockWidget::~CLteMipiPaDockWidget() = default;

void CLteMipiPaDockWidget::HandleSelectionChanged(QComboBox* selector, const QString& text)
{
    if (selector == nullptr || selector->objectName() != QLatin1String("calDataIf_config_group1_memberProperty_tpcType"))
        return;
    auto* table = m_content->findChild<QTableWidget*>(QStringLiteral("calDataIf_data_group1_memberProperty_cw1"));
    if (table == nullptr)
        return;
    const int columns = text == QLatin1String("ET") ? 2 : 9;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (QWidget* cell = table->cellWidget(row, column))
                cell->setEnabled(column < columns);
}
