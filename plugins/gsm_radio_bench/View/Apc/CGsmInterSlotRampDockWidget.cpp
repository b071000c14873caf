#include "View/Apc/CGsmInterSlotRampDockWidget.h"

#include <QAbstractButton>
#include <QTableWidget>

#include "Controller/CGsmRadioBenchCore.h"
#include "Controller/GsmCalDataFamilies.h"
#include "View/Apc/GsmApcPageParts.h"
#include "View/CGsmRadioBenchForm.h"
#include "capability/CGsmCapability.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmInterSlotRampDockWidget.h"

CGsmInterSlotRampDockWidget::CGsmInterSlotRampDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("Inter Slot Ramp"), QStringLiteral("Inter Slot Ramp"),
                           std::make_unique<CGsmRadioBenchCore>(), PageForm<Ui::GsmInterSlotRampForm>(),
                           gsm_families::InterSlotRamp(), gsm_pages::ApcTransferButtons())
{
    auto* table = m_content->findChild<QTableWidget*>(QStringLiteral("calDataIf_data_group1_memberProperty_gmskToGmsk"));
    gsm_pages::ConnectShiftButtons(m_content, table,
                                   {{"m_ggShiftL", 0, true}, {"m_geShiftL", 1, true}, {"m_egShiftL", 2, true},
                                    {"m_eeShiftL", 3, true}, {"m_ggShiftR", 0, false}, {"m_geShiftR", 1, false},
                                    {"m_egShiftR", 2, false}, {"m_eeShiftR", 3, false}});
    // The ramps live in the EPSK inter-slot item (also where the plain inter-slot flag is not
    // set): a handset without EPSK has nothing here to read or write, so Read and Write stay off
    // rather than failing every click; the file exchanges stay on.
    if (!CGsmCapability().IsEpskSupported())
        for (const char* name : {"m_btnUpload", "m_btnDownload"})
            if (auto* button = m_content->findChild<QAbstractButton*>(QLatin1String(name)))
                button->setEnabled(false);
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmInterSlotRampDockWidget)
