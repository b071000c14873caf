/*
 * Builds the TX page from the designer form Ui::TestTxForm and ties btnStart to the operation
 * "Test". The closing macro declares it for CTestRadioBenchForm, whose constructor registers
 * declared pages.
 */
#include "View/CTestTxPage.h"

#include "Controller/CTestRadioBenchCore.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_TestTxForm.h"

CTestTxPage::CTestTxPage(QWidget* parent)
    : CTestPage(parent, QString::fromUtf8("Test TX"), QString::fromUtf8("Test TX"),
                std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance()), PageForm<Ui::TestTxForm>(),
                CRadioBenchPage::Operation(QString::fromUtf8("btnStart"), QString::fromUtf8("Test"), QString::fromUtf8("Test TX")))
{
}

QUIL_DECLARE_PAGE(CTestRadioBenchForm, CTestTxPage)
