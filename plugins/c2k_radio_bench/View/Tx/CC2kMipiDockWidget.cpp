#include "View/Tx/CC2kMipiDockWidget.h"

#include <QComboBox>
#include <QTableWidget>

#include "Controller/C2kCalDataFamilies.h"
#include "Controller/C2kLogging.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "View/C2kPageBoxes.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "framework/binding/WidgetBinderTable.h"
#include "ui_C2kMipiDockWidget.h"

namespace {

const QString kC2kMipiTitle = QStringLiteral("MIPI TPA Profile");
const QString kC2kMipiDisplayMode = QStringLiteral("calDataIf_config_group2_memberProperty_displayMode");

}  // namespace

CC2kMipiDockWidget::CC2kMipiDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, kC2kMipiTitle, kC2kMipiTitle, std::make_unique<CC2kRadioBenchCore>(),
                           PageForm<Ui::C2kMipiForm>(), c2k_families::Mipi(), C2kExchangeButtons().mid(0, 2))
{
    resize(993, 796);
}

void CC2kMipiDockWidget::ExchangeSelection()
{
    auto* selector = qobject_cast<QComboBox*>(sender());
    if (selector == nullptr || selector->objectName() != kC2kMipiDisplayMode) {
        CSelectorCalDataPage::ExchangeSelection();
        return;
    }
    if (selector->currentIndex() < 0 || m_isExchanging || IsBusy())
        return;
    PackageAnswerNow();
    qCDebug(lcC2kPages).noquote() << "on_calDataIf_config_group2_memberProperty_displayMode_currentIndexChanged"
                                  << selector->currentText();
    ShowCodeWordsIn(selector->currentText() == QLatin1String("HEX") ? 16 : 10);
    // What a later selection change hands back is what is shown now, in the new base.
    if (!m_lastPackage.empty())
        m_lastPackage = BuildRequest();
    qCDebug(lcC2kPages).noquote() << "on_calDataIf_config_group2_memberProperty_displayMode_currentIndexChanged done";
}

void CC2kMipiDockWidget::ShowCodeWordsIn(int base)
{
    for (int group : {1, 2, 5, 6}) {
        auto* table = m_content->findChild<QTableWidget*>(
            QStringLiteral("calDataIf_data_group%1_memberProperty_cw1Data").arg(group));
        if (table == nullptr)
            continue;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                binding::SetTableCellDisplayBase(table, row, column, base);
    }
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kMipiDockWidget)
