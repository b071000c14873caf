#include "View/Tx/CGsmMultiSlotTxDockWidget.h"

#include <QComboBox>

#include "Controller/CGsmRadioBenchCore.h"
#include "Controller/GsmCalDataFamilies.h"
#include "View/CGsmRadioBenchForm.h"
#include "View/GsmStartStopDeclaration.h"
#include "framework/operations/CStartStopOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmMultiSlotTxDockWidget.h"

namespace {

// Read and Write only: the rollback has no file form.
QList<CCalDataPage::SButton> RollbackButtons()
{
    using E = CCalDataPage::EOperation;
    return {{E::Read, CRadioBenchPage::Operation(QStringLiteral("m_btnUpload"), QStringLiteral("Read"),
                                                 QStringLiteral("Read data from target"))},
            {E::Write, CRadioBenchPage::Operation(QStringLiteral("m_btnDownload"), QStringLiteral("Write"),
                                                  QStringLiteral("Write data to target"))}};
}

}  // namespace

CGsmMultiSlotTxDockWidget::CGsmMultiSlotTxDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("Multi-Slot TX"), QStringLiteral("Multi-Slot TX"),
                           std::make_unique<CGsmRadioBenchCore>(), PageForm<Ui::GsmMultiSlotTxForm>(),
                           gsm_families::TxRollback(), RollbackButtons())
{
    // Start and Stop follow the test, Read and Write their transfers; the settings stay usable
    // while the target transmits. The band selector is off while a transfer or a start or stop
    // runs, so the band shown is the band the item's data moved for.
    SetControls(EControls::Buttons);
    if (auto* band = m_content->findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_band")))
        connect(this, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy, band, [this, band](bool busy) {
            if (!m_isExchanging)
                band->setEnabled(!busy);
        });
    m_test = new CStartStopOperation(this, gsm_pages::TestOperation(QStringLiteral("Multi-Slot TX"), QStringLiteral("MultiSlotTx")));
    ApplyOperationButtons();
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmMultiSlotTxDockWidget)
