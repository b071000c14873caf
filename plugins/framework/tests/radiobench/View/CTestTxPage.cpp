#include "View/CTestTxPage.h"

#include "Controller/CTestRadioBenchCore.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_TestTxForm.h"

CTestTxPage::CTestTxPage(QWidget* parent)
    : CTestPage(parent, QStringLiteral("Test TX"), QStringLiteral("Test TX"),
                std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance()), PageForm<Ui::TestTxForm>(),
                CRadioBenchPage::Operation(QStringLiteral("btnStart"), QStringLiteral("Test"), QStringLiteral("Test TX")))
{
}

QUIL_DECLARE_PAGE(CTestRadioBenchForm, CTestTxPage)
