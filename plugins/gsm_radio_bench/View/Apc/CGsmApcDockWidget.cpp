/*
 * Builds the GMSK and EPSK APC pages from one common class. CGsmApcPage passes the form and data
 * family it receives to the selector base, together with the shared transfer buttons, and wires
 * the shift buttons to the ramp table. The two derived pages only choose titles, form and family.
 */
#include "View/Apc/CGsmApcDockWidget.h"

#include <QTableWidget>

#include "Controller/CGsmRadioBenchCore.h"
#include "Controller/GsmCalDataFamilies.h"
#include "View/Apc/GsmApcPageParts.h"
#include "View/CGsmRadioBenchForm.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmEpskApcDockWidget.h"
#include "ui_GsmGmskApcDockWidget.h"

CGsmApcPage::CGsmApcPage(QWidget* parent, const QString& title, const QString& pageName, QWidget* content,
                         CRadioBenchCore::SCalDataFamily family)
    : CSelectorCalDataPage(parent, title, pageName, std::make_unique<CGsmRadioBenchCore>(), content, std::move(family),
                           gsm_pages::ApcTransferButtons())
{
    // The table is looked up by object name, so both forms must use this name for it; findChild
    // returns null otherwise.
    auto* table = m_content->findChild<QTableWidget*>(QStringLiteral("calDataIf_data_group3_memberProperty_rampUp"));
    // Each entry holds a button's object name, the table row it shifts (0 for ramp up, 1 for ramp
    // down) and whether it shifts left.
    gsm_pages::ConnectShiftButtons(m_content, table,
                                   {{"m_rampUpShiftL", 0, true}, {"m_rampDownShiftL", 1, true},
                                    {"m_rampUpShiftR", 0, false}, {"m_rampDownShiftR", 1, false}});
}

CGsmGmskApcDockWidget::CGsmGmskApcDockWidget(QWidget* parent)
    : CGsmApcPage(parent, QStringLiteral("GMSK Profile"), QStringLiteral("GMSK Apc"), PageForm<Ui::GsmGmskApcForm>(),
                  gsm_families::GmskApc())
{
}

CGsmEpskApcDockWidget::CGsmEpskApcDockWidget(QWidget* parent)
    : CGsmApcPage(parent, QStringLiteral("EPSK Profile"), QStringLiteral("EPSK Apc"), PageForm<Ui::GsmEpskApcForm>(),
                  gsm_families::EpskApc())
{
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmGmskApcDockWidget)
QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmEpskApcDockWidget)
