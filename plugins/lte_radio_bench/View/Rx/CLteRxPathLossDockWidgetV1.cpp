/*
 * Builds a path-loss page with two stacked sets of tables and decides which set is shown and which
 * one a clear button zeroes. Both decisions rest on IsNccaShown, which asks the bench core about
 * the band and category now selected. The stack is moved only by ChooseTablePage, after a category
 * change or the end of a Read or Import, while the clear handlers ask again at each click.
 */
#include "View/Rx/CLteRxPathLossDockWidgetV1.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include <QComboBox>
#include <QDebug>
#include <QPushButton>
#include <QStackedWidget>

#include "Controller/CLteBenchCore.h"
#include "View/Rx/LteRxPathlossPageParts.h"
#include "ui_LteRxPathLossDockWidgetV1.h"
#include "Controller/LteLogging.h"

namespace {

// These are object names from the form. The category name is also how HandleSelectionChanged
// recognises its selector, so a rename in the form must be made here too.
const QString kBandSelector = QStringLiteral("calDataIf_config_group1_memberProperty_band");
const QString kCaCategorySelector = QStringLiteral("calDataIf_config_group1_memberProperty_caCategory");
const QString kSccLnaModeSelector = QStringLiteral("calDataIf_config_group1_memberProperty_sccLnaMode");

}  // namespace

CLteRxPathLossDockWidgetV1::CLteRxPathLossDockWidgetV1(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("RX PathLoss"), QStringLiteral("Rx Pathloss"),
                           std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()), PageForm<Ui::LteRxPathlossFormV1>(),
                           lte_rx_pathloss_page::PathlossFamily(), lte_rx_pathloss_page::PathlossButtons())
{
    resize(1073, 1035);
    m_stack = m_content->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    // The form leaves the NCCA tables in front; the page starts on the LNA-mode tables.
    if (m_stack != nullptr)
        m_stack->setCurrentIndex(0);
    // Five buttons share three handlers: the plain and the NCCA button of a pair run the same
    // method, which picks the table itself.
    const std::pair<const char*, void (CLteRxPathLossDockWidgetV1::*)()> clears[] = {
        {"m_btnTempCompClear", &CLteRxPathLossDockWidgetV1::ClearTemperatureCompensation},
        {"m_btnMainPathLossClear", &CLteRxPathLossDockWidgetV1::ClearMainPathLoss},
        {"m_btnNccaMainPathLossClear", &CLteRxPathLossDockWidgetV1::ClearMainPathLoss},
        {"m_btnDivPathLossClear", &CLteRxPathLossDockWidgetV1::ClearDiversityPathLoss},
        {"m_btnNccaDivPathLossClear", &CLteRxPathLossDockWidgetV1::ClearDiversityPathLoss},
    };
    for (const auto& clear : clears)
        if (QPushButton* button = FindButton(QLatin1String(clear.first)))
            connect(button, &QPushButton::clicked, this, clear.second);
}

CLteRxPathLossDockWidgetV1::~CLteRxPathLossDockWidgetV1() = default;

// Works from the current selector texts, not from the page in front. If either selector is not
// found the answer is false, which leads to the LNA-mode tables.
bool CLteRxPathLossDockWidgetV1::IsNccaShown() const
{
    auto* band = m_content->findChild<QComboBox*>(kBandSelector);
    auto* category = m_content->findChild<QComboBox*>(kCaCategorySelector);
    if (band == nullptr || category == nullptr)
        return false;
    return CLteBenchCore::GetInstance()->IsNccaRouteV1(band->currentText(), category->currentText());
}

// Only the category selector moves the stack from here; a change of band alone leaves the shown
// page as it is.
void CLteRxPathLossDockWidgetV1::HandleSelectionChanged(QComboBox* selector, const QString& text)
{
    Q_UNUSED(text)
    if (selector != nullptr && selector->objectName() == kCaCategorySelector)
        ChooseTablePage();
}

void CLteRxPathLossDockWidgetV1::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    Q_UNUSED(result)
    // Read and Import choose the tables whether they succeeded or not.
    const auto* exchange = qobject_cast<const CCalDataExchangeOperation*>(&operation);
    // The cast gives null for an operation that is not a data exchange. An exchange of another
    // kind, such as a Write, leaves the page alone.
    if (exchange != nullptr && (exchange->Kind() == EOperation::Read || exchange->Kind() == EOperation::Import))
        ChooseTablePage();
}

void CLteRxPathLossDockWidgetV1::ChooseTablePage()
{
    // Page 1 holds the NCCA tables and page 0 the LNA-mode ones, the same numbering the
    // constructor relies on for its start page.
    if (m_stack != nullptr)
        m_stack->setCurrentIndex(IsNccaShown() ? 1 : 0);
}

void CLteRxPathLossDockWidgetV1::ClearTemperatureCompensation()
{
    CRxRoutePathlossPage::ZeroTableCells(m_content, QStringLiteral("calDataIf_data_group1_memberProperty_plOffset"));
}

// Both buttons of a pair clear the table the band and CA category select, whichever page shows.
void CLteRxPathLossDockWidgetV1::ClearMainPathLoss()
{
    // Group 3 is the main table for an NCCA route and group 2 for any other; the member name
    // differs as well, so the two parts must be changed together.
    CRxRoutePathlossPage::ZeroTableCells(m_content, IsNccaShown()
                                                        ? QStringLiteral("calDataIf_data_group3_memberProperty_pccLnaMode0")
                                                        : QStringLiteral("calDataIf_data_group2_memberProperty_lnaMode0"));
}

void CLteRxPathLossDockWidgetV1::ClearDiversityPathLoss()
{
    // The diversity pair follows the same split as the main one, with group 5 for an NCCA route
    // and group 4 otherwise. The early return keeps the group 4 table untouched when group 5 is
    // cleared.
    if (IsNccaShown()) {
        CRxRoutePathlossPage::ZeroTableCells(m_content, QStringLiteral("calDataIf_data_group5_memberProperty_pccLnaMode0"));
        return;
    }
    qCDebug(lcLtePages) << "on_m_btnPccPathLossClear_clicked()";
    CRxRoutePathlossPage::ZeroTableCells(m_content, QStringLiteral("calDataIf_data_group4_memberProperty_lnaMode0"));
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRxPathLossDockWidgetV1)
