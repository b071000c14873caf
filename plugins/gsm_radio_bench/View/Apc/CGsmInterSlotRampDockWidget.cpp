/*
 * Builds the inter-slot ramp page by handing the base class a form, a core of its own, the
 * inter-slot ramp data family and the four shared transfers. The constructor body adds just the
 * shift buttons, which work directly on the table's cells.
 */
#include "View/Apc/CGsmInterSlotRampDockWidget.h"

#include <QTableWidget>

#include "Controller/CGsmRadioBenchCore.h"
#include "Controller/GsmCalDataFamilies.h"
#include "View/Apc/GsmApcPageParts.h"
#include "View/CGsmRadioBenchForm.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmInterSlotRampDockWidget.h"

CGsmInterSlotRampDockWidget::CGsmInterSlotRampDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("Inter Slot Ramp"), QStringLiteral("Inter Slot Ramp"),
                           std::make_unique<CGsmRadioBenchCore>(), PageForm<Ui::GsmInterSlotRampForm>(),
                           gsm_families::InterSlotRamp(), gsm_pages::ApcTransferButtons())
{
    auto* table = m_content->findChild<QTableWidget*>(QStringLiteral("calDataIf_data_group1_memberProperty_gmskToGmsk"));
    // Rows 0 to 3 are GMSK to GMSK, GMSK to EPSK, EPSK to GMSK and EPSK to EPSK, so m_egShiftL
    // moves row 2 left; a changed row order in the table needs the same change here.
    gsm_pages::ConnectShiftButtons(m_content, table,
                                   {{"m_ggShiftL", 0, true}, {"m_geShiftL", 1, true}, {"m_egShiftL", 2, true},
                                    {"m_eeShiftL", 3, true}, {"m_ggShiftR", 0, false}, {"m_geShiftR", 1, false},
                                    {"m_egShiftR", 2, false}, {"m_eeShiftR", 3, false}});
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmInterSlotRampDockWidget)
