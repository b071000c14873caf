/*
 * Builds the DPD PA profile page from constructor arguments alone: a core of its own, the
 * generated form, the DPD item family and the four shared exchange buttons; the macro declares it
 * for CWcdmaRadioBenchForm.
 */
#include "View/Tx/CWcdmaDpdDockWidgetV3.h"

#include "framework/pages/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaCalDataFamilies.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaDpdDockWidgetV3.h"

CWcdmaDpdDockWidgetV3::CWcdmaDpdDockWidgetV3(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("DPD PA Profile"), QStringLiteral("DPD PA Profile"),
                           std::make_unique<CWcdmaRadioBenchCore>(), PageForm<Ui::WcdmaDpdV3Form>(), wcdma_families::Dpd(),
                           wcdma_pages::ExchangeButtons())
{
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaDpdDockWidgetV3)
