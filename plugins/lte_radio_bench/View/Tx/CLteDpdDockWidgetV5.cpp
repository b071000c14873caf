#include "View/Tx/CLteDpdDockWidgetV5.h"

#include "framework/PageForm.h"
#include "framework/PageRegistry.h"

#include <QPushButton>
#include <QTableWidget>

#include "Controller/CLteBenchCore.h"
#include "View/Tx/LteDpdPageParts.h"
#include "ui_LteDpdDockWidgetV5.h"

CLteDpdDockWidgetV5::CLteDpdDockWidgetV5(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("DPD PA Profile"), QStringLiteral("DPD PA Profile"),
                           std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()), PageForm<Ui::LteDpdFormV5>(),
                           lte_dpd_page::DpdFamily(), lte_dpd_page::DpdButtons())
{
    if (QPushButton* reset = FindButton(QStringLiteral("m_btnResetPaGain")))
        connect(reset, &QPushButton::clicked, this, &CLteDpdDockWidgetV5::ResetPaGain);
}

CLteDpdDockWidgetV5::~CLteDpdDockWidgetV5() = default;

void CLteDpdDockWidgetV5::ResetPaGain()
{
    lte_dpd_page::ResetPaGain(
        m_content->findChild<QTableWidget*>(QStringLiteral("calDataIf_data_group5_memberProperty_paHighPaGain")));
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteDpdDockWidgetV5)
