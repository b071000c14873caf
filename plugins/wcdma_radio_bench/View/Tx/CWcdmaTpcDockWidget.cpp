#include "View/Tx/CWcdmaTpcDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include <QSpinBox>

#include "Controller/CWcdmaCoreCmdBuilder.h"
#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaCalDataFamilies.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/binding/RecordValueBox.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaTpcDockWidget.h"
#include "ui_WcdmaTpcDockWidgetV2.h"

namespace {

namespace wcdma_tpc {
const QString kTitle = QStringLiteral("TPC Profile");
}  // namespace wcdma_tpc

// The phase words hold fewer angles than whole degrees (a sine/cosine word names no angle of 1
// or 2 degrees): each phase box takes the angle the word a Write makes names again.
void TakePhaseWords(QWidget* page)
{
    for (const char* name : {"calDataIf_data_group12_memberProperty_phaseCompHigh",
                             "calDataIf_data_group12_memberProperty_phaseCompMid",
                             "calDataIf_data_group12_memberProperty_phaseCompLow"})
        binding::TakeRecordValues(page->findChild<QSpinBox*>(QLatin1String(name)), &CWcdmaCoreCmdBuilder::KeptPhase);
}

}  // namespace

CWcdmaTpcDockWidget::CWcdmaTpcDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, wcdma_tpc::kTitle, wcdma_tpc::kTitle, std::make_unique<CWcdmaRadioBenchCore>(),
                           PageForm<Ui::WcdmaTpcForm>(), wcdma_families::Tpc(), wcdma_pages::ExchangeButtons())
{
    TakePhaseWords(this);
}

CWcdmaTpcDockWidgetV2::CWcdmaTpcDockWidgetV2(QWidget* parent)
    : CSelectorCalDataPage(parent, wcdma_tpc::kTitle, wcdma_tpc::kTitle, std::make_unique<CWcdmaRadioBenchCore>(),
                           PageForm<Ui::WcdmaTpcV2Form>(), wcdma_families::Tpc(), wcdma_pages::ExchangeButtons())
{
    TakePhaseWords(this);
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaTpcDockWidget)
QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaTpcDockWidgetV2)
