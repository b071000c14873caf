#include "View/CNrRadioBenchForm.h"

#include "Controller/CNrRadioBenchViewCtrl.h"
#include "Controller/NrLogging.h"
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/pages/PageRegistry.h"

CNrRadioBenchForm::CNrRadioBenchForm(QWidget* parent)
    : CRadioBenchForm(std::make_unique<CNrRadioBenchViewCtrl>(),
                      SFormLook{QStringLiteral("CNrRadioBenchForm"), QStringLiteral("NR Radio Bench"),
                                QStringLiteral("NR Radio Bench"), QSize(1004, 769)},
                      parent)
{
    RegisterFrameworkMetaTypes();
    LeaveOutPagesNotInBuild(&lcNrBenchCore);
    RegisterDeclaredPages<CNrRadioBenchForm>();
}
