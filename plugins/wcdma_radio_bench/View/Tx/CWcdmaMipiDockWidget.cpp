/*
 * Builds the MIPI page from constructor arguments alone: its own core, its form, the MIPI item
 * family and a shortened button list.
 */
#include "View/Tx/CWcdmaMipiDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaCalDataFamilies.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaMipiDockWidget.h"

namespace {

// Read and Write only: the item moves between the page and the target.
QList<CCalDataPage::SButton> WcdmaMipiButtons()
{
    // Takes entries 0 and 1, "m_btnUpload" and "m_btnDownload"; this relies on the shared list
    // keeping both ahead of Import and Export.
    return wcdma_pages::ExchangeButtons().mid(0, 2);
}

}  // namespace

CWcdmaMipiDockWidget::CWcdmaMipiDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("MIPI TPA Profile"), QStringLiteral("Mipi TPA Profile"),
                           std::make_unique<CWcdmaRadioBenchCore>(), PageForm<Ui::WcdmaMipiForm>(), wcdma_families::Mipi(),
                           WcdmaMipiButtons())
{
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaMipiDockWidget)
