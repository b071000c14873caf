#include "View/Tx/CLteAptDockWidgetV7.h"

#include "framework/PageForm.h"
#include "framework/PageRegistry.h"

#include "ui_LteAptDockWidgetV7.h"

namespace {

CLteTpcPage::SOptions LteAptDockWidgetV7Options()
{
    CLteTpcPage::SOptions options;
    options.secondPath = false;
    return options;
}

}  // namespace

CLteAptDockWidgetV7::CLteAptDockWidgetV7(QWidget* parent) : CLteTpcPage(parent, QStringLiteral("APT Profile"), PageForm<Ui::LteAptFormV7>(), LteAptDockWidgetV7Options())
{
}

CLteAptDockWidgetV7::~CLteAptDockWidgetV7() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteAptDockWidgetV7)
