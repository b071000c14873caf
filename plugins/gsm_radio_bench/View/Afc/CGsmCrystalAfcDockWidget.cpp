/*
 * Combines the crystal cap ID's data transfers with a transmission test that runs until stopped.
 * The base class does the transfers from the CrystalAfc family, m_test handles Start and Stop
 * separately, and a signal connection carries the cap ID from the data field to the test's label.
 */
#include "View/Afc/CGsmCrystalAfcDockWidget.h"

#include <QLabel>
#include <QSpinBox>

#include "Controller/CGsmRadioBenchCore.h"
#include "Controller/GsmCalDataFamilies.h"
#include "View/Afc/GsmAfcPageParts.h"
#include "View/CGsmRadioBenchForm.h"
#include "View/GsmStartStopDeclaration.h"
#include "framework/operations/CStartStopOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmCrystalAfcDockWidget.h"

CGsmCrystalAfcDockWidget::CGsmCrystalAfcDockWidget(QWidget* parent)
    : CCalDataPage(parent, QStringLiteral("Crystal AFC Control"), QStringLiteral("Crystal AFC Control"),
                   std::make_unique<CGsmRadioBenchCore>(), PageForm<Ui::GsmCrystalAfcForm>(),
                   gsm_families::CrystalAfc(), gsm_afc_pages::TransferButtons())
{
    SetControls(EControls::Buttons);
    // The test runs until Stop (or a tab change); the transfers stay offered meanwhile.
    m_test = new CStartStopOperation(this, gsm_pages::TestOperation(QStringLiteral("Crystal AFC test"), QStringLiteral("CrystalAfc")));

    // The test's CAP ID shows the calibration data's, whoever changed it.
    auto* capId = m_content->findChild<QSpinBox*>(QStringLiteral("cmdIf_response_group1_memberProperty_capId"));
    // The request's cap ID is a label, so the user changes it only through the spin box of the
    // calibration data.
    auto* mirror = m_content->findChild<QLabel*>(QStringLiteral("cmdIf_request_group1_memberProperty_capId"));
    // If the form lacks either widget, only the mirroring is left out. textChanged carries the
    // text as displayed, including any prefix or suffix, and fires for typed and programmed
    // changes alike.
    if (capId != nullptr && mirror != nullptr)
        connect(capId, &QSpinBox::textChanged, mirror, &QLabel::setText);
    ApplyOperationButtons();
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmCrystalAfcDockWidget)
