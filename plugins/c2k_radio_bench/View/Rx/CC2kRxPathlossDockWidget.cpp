#include "View/Rx/CC2kRxPathlossDockWidget.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTableWidget>

#include "Controller/C2kCalDataFamilies.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "View/C2kPageBoxes.h"
#include "capability/CC2kCapability.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "framework/binding/WidgetBinderTable.h"
#include "ui_C2kRxPathlossDockWidgetV0.h"
#include "ui_C2kRxPathlossDockWidgetV3.h"

namespace {

const QString kC2kRxPathlossTitle = QStringLiteral("RX PathLoss");
const QString kC2kRxPathlossPageName = QStringLiteral("Rx Pathloss");
const QString kC2kRxPathlossBand = QStringLiteral("calDataIf_config_group1_memberProperty_band");

QString C2kTable(int group, const char* member)
{
    return QStringLiteral("calDataIf_data_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member));
}

}  // namespace

CC2kRxPathlossPage::CC2kRxPathlossPage(QWidget* parent, QWidget* content, const QStringList& resetTables)
    : CSelectorCalDataPage(parent, kC2kRxPathlossTitle, kC2kRxPathlossPageName, std::make_unique<CC2kRadioBenchCore>(),
                           content, c2k_families::RxPathloss(), C2kExchangeButtons()),
      m_resetTables(resetTables)
{
    C2kSetTransferWarnings(this, QStringLiteral("RxPathloss"), QStringLiteral("RxPathloss"));
    ConnectButton(QStringLiteral("m_btnReset"), [this] { Reset(); });
    ApplyOperationButtons();
    connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, &CC2kRxPathlossPage::OfferPathsOfBand);
}

void CC2kRxPathlossPage::HandleSelectionChanged(QComboBox* selector, const QString& text)
{
    CSelectorCalDataPage::HandleSelectionChanged(selector, text);
    if (selector != nullptr && selector->objectName() == kC2kRxPathlossBand)
        OfferPathsOfBand();
}

void CC2kRxPathlossPage::OfferPathsOfBand()
{
    const auto* band = m_content->findChild<QComboBox*>(kC2kRxPathlossBand);
    if (band == nullptr || band->currentText().isEmpty())
        return;
    const bool isKept = CC2kCapability().IsRxDiversityBandSupported(band->currentText().toInt());
    for (const char* path : {"diversityPath", "secondPath"})
        if (auto* box = m_content->findChild<QGroupBox*>(QStringLiteral("calDataIf_config_group1_memberProperty_%1_caption")
                                                             .arg(QLatin1String(path))))
            box->setEnabled(isKept);
}

void CC2kRxPathlossPage::Reset()
{
    for (const QString& name : m_resetTables) {
        auto* table = m_content->findChild<QTableWidget*>(name);
        if (table == nullptr)
            continue;
        for (int row = 1; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                binding::SetTableCellValue(table, row, column, QStringLiteral("0"));
    }
}

CC2kRxPathlossDockWidgetV3::CC2kRxPathlossDockWidgetV3(QWidget* parent)
    : CC2kRxPathlossPage(parent, PageForm<Ui::C2kRxPathlossFormV3>(),
                         {C2kTable(4, "lna0"), C2kTable(5, "lna0"), C2kTable(6, "lna0")})
{
    resize(1125, 798);
}

CC2kRxPathlossDockWidgetV0::CC2kRxPathlossDockWidgetV0(QWidget* parent)
    : CC2kRxPathlossPage(parent, PageForm<Ui::C2kRxPathlossFormV0>(),
                         {C2kTable(4, "lna0"), C2kTable(5, "lna0"), C2kTable(1, "tempCelsius"),
                          C2kTable(2, "tempCelsius")})
{
    resize(1116, 697);
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kRxPathlossDockWidgetV3)
QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kRxPathlossDockWidgetV0)
