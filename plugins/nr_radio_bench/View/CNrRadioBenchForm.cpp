#include "View/CNrRadioBenchForm.h"

#include "Controller/CNrRadioBenchViewCtrl.h"
#include "Controller/NrLogging.h"
#include "framework/FrameworkMetaTypes.h"
#include "framework/PageRegistry.h"

CNrRadioBenchForm::CNrRadioBenchForm(QWidget* parent)
    : CRadioBenchForm(std::make_unique<CNrRadioBenchViewCtrl>(),
                      SFormLook{QStringLiteral("CNrRadioBenchForm"), QStringLiteral("NR Radio Bench"),
                                QStringLiteral("NR Radio Bench"), QSize(1004, 769)},
                      parent)
{
    RegisterFrameworkMetaTypes();
    RegisterDeclaredPages<CNrRadioBenchForm>();
}

void CNrRadioBenchForm::Slot_GetInitPageListDone(QStringList pageList)
{
    QStringList carried;
    for (const QMetaObject* page : TPageRegistry<CNrRadioBenchForm>::Pages())
        carried << QString::fromLatin1(page->className());
    QStringList pages;
    for (const QString& page : pageList) {
        if (carried.contains(page))
            pages << page;
        else
            qCInfo(lcNrBenchCore).noquote() << "The page" << page << "is not in this build.";
    }
    CRadioBenchForm::Slot_GetInitPageListDone(pages);
}
