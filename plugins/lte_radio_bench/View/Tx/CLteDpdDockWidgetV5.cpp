#include "View/Tx/CLteDpdDockWidgetV5.h"

#include "framework/PageRegistry.h"

#include <QPushButton>
#include <QTableWidget>

#include "Controller/CLteBenchCore.h"
#include "View/Tx/LteDpdPageParts.h"
#include "ui_LteDpdDockWidgetV5.h"

namespace {

QWidget* DpdFormV5()
{
    auto* content = new QWidget;
    Ui::LteDpdFormV5 form;
    form.setupUi(content);
    return content;
}

}  // namespace

CLteDpdDockWidgetV5::CLteDpdDockWidgetV5(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("DPD PA Profile"), QStringLiteral("DPD PA Profile"),
                           std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()), DpdFormV5(),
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
