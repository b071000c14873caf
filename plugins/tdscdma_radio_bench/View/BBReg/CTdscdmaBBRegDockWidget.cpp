#include "View/BBReg/CTdscdmaBBRegDockWidget.h"

#include "Controller/CTdscdmaRadioBenchCore.h"
#include "framework/operations/CPageOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_TdscdmaBBRegDockWidget.h"

namespace {

namespace tds_bbreg {
const QString kTitle = QStringLiteral("Baseband Register");
}  // namespace tds_bbreg

}  // namespace

CTdscdmaBBRegDockWidget::CTdscdmaBBRegDockWidget(QWidget* parent)
    : CRadioBenchPage(parent, tds_bbreg::kTitle, tds_bbreg::kTitle, std::make_unique<CTdscdmaRadioBenchCore>(),
                      PageForm<Ui::TdscdmaBBRegForm>())
{
    SetControls(EControls::Buttons);
    auto* controller = static_cast<CTdscdmaRadioBenchCore*>(Controller());

    SOperation readTexts = Operation(QStringLiteral("m_btnRegRead"), QStringLiteral("Read register"),
                                     QStringLiteral("Register read"));
    readTexts.failureTitle = QStringLiteral("Register read failed");
    auto* read = new CPageOperation(this, readTexts);
    read->SetRequest([this, controller](const CPageOperation::Done& done) {
        ConnectOnce(controller, &CTdscdmaRadioBenchCore::Signal_RegReadDone, this, done);
        controller->RegReadStart(BuildRequest());
    });

    SOperation writeTexts = Operation(QStringLiteral("m_btnRegWrite"), QStringLiteral("Write register"),
                                      QStringLiteral("Register write"));
    writeTexts.failureTitle = QStringLiteral("Register write failed");
    auto* write = new CPageOperation(this, writeTexts);
    write->SetRequest([this, controller](const CPageOperation::Done& done) {
        // The write answers the request itself: nothing to show, the read value stays.
        ConnectOnce(controller, &CTdscdmaRadioBenchCore::Signal_RegWriteDone, this,
                    [done](SEachItemOperationResult result, std::string) { done(result, std::string()); });
        controller->RegWriteStart(BuildRequest());
    });
    ApplyOperationButtons();
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaBBRegDockWidget)
