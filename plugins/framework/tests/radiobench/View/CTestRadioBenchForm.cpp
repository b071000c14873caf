/*
 * Makes the bench's pages known by two routes: three types listed here, and those declared for
 * this form with QUIL_DECLARE_PAGE. CTestNotAPage is registered as a meta type only.
 */
#include "View/CTestRadioBenchForm.h"

#include "View/CTestPages.h"
#include "Controller/CTestRadioBenchCore.h"

CTestRadioBenchForm::CTestRadioBenchForm(const QString& title, QWidget* parent)
    : CRadioBenchForm(std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance()),
                      SFormLook{QString::fromUtf8("CTestRadioBenchForm"), title, title, QSize(900, 600)}, parent)
{
    RegisterPageTypes<CTestRxPage, CTestCalPage, CTestSilentPage>();
    RegisterDeclaredPages<CTestRadioBenchForm>();
    qRegisterMetaType<CTestNotAPage*>("CTestNotAPage*");
}
