#include "View/Tx/CLteTpcDockWidget.h"

#include "framework/PageForm.h"
#include "framework/PageRegistry.h"

#include "ui_LteTpcDockWidget.h"

namespace {

CLteTpcPage::SOptions LteTpcDockWidgetOptions()
{
    CLteTpcPage::SOptions options;
    options.secondPath = true;
    return options;
}

}  // namespace

CLteTpcDockWidget::CLteTpcDockWidget(QWidget* parent) : CLteTpcPage(parent, QStringLiteral("TPC profile"), PageForm<Ui::LteTpcForm>(), LteTpcDockWidgetOptions())
{
}

CLteTpcDockWidget::~CLteTpcDockWidget() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTpcDockWidget)
