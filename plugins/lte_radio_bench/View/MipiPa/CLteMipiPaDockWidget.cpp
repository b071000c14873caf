#include "View/MipiPa/CLteMipiPaDockWidget.h"

#include "framework/pages/PageForm.h"
#include "framework/binding/WidgetBinderTable.h"

#include "framework/pages/PageRegistry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "Controller/CLteBenchCore.h"
#include "ui_LteMipiPaDockWidget.h"

namespace {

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
                           std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()), PageForm<Ui::LteMipiPaForm>(), MipiFamily(),
                           MipiButtons())
{
    resize(720, 501);
    auto* note = new QLabel(m_content);
    note->setObjectName(QStringLiteral("m_lblNoData"));
    note->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    note->hide();
    if (auto* toolbar = m_content->findChild<QHBoxLayout*>(QStringLiteral("toolbarLayout")))
        toolbar->insertWidget(2, note);
    connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, [this] { ShowAvailability(); });
}

CLteMipiPaDockWidget::~CLteMipiPaDockWidget() = default;

QString CLteMipiPaDockWidget::MissingDataText() const
{
    if (DataModel().isEmpty())
        return QStringLiteral("No MIPI PA data on this target: Read and Write are not available.");
    const auto entries = [this](const char* member) {
        const auto* selector =
            m_content->findChild<QComboBox*>(QStringLiteral("calDataIf_config_group1_memberProperty_") + QLatin1String(member));
        return selector ? selector->count() : 0;
    };
    if (entries("tpcType") == 0 || entries("band") == 0 || entries("feRoute") == 0)
        return QStringLiteral("The target's PA bias capability lists no band for this TPC type: Read and Write are "
                              "not available.");
    return QString();
}

void CLteMipiPaDockWidget::ShowAvailability()
{
    const QString missing = MissingDataText();
    for (const char* name : {"m_btnUpload", "m_btnDownload"})
        if (QPushButton* button = FindButton(QLatin1String(name)))
            button->setEnabled(missing.isEmpty());
    if (auto* note = m_content->findChild<QLabel*>(QStringLiteral("m_lblNoData"))) {
        note->setText(missing);
        note->setVisible(!missing.isEmpty());
    }
    if (!missing.isEmpty())
        emit Signal_UpdateStatus(missing, 0);
}

void CLteMipiPaDockWidget::HandleSelectionChanged(QComboBox* selector, const QString& text)
{
    if (selector == nullptr || selector->objectName() != QLatin1String("calDataIf_config_group1_memberProperty_tpcType"))
        return;
    if (m_isDataModelReady)
        ShowAvailability();
    auto* table = m_content->findChild<QTableWidget*>(QStringLiteral("calDataIf_data_group1_memberProperty_cw1"));
    if (table == nullptr)
        return;
    const int columns = text == QLatin1String("ET") ? 2 : 9;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            binding::SetTableCellEnabled(table, row, column, column < columns);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteMipiPaDockWidget)
