/*
 * Builds the main window: the base class receives a new multi-RAT core with the window's names and
 * size, then the constructor takes in the icons, registers the framework's meta types and
 * registers the pages declared for this form class.
 */
#include "View/CMultiRatRadioBenchForm.h"

#include "Controller/CMultiRatRadioBenchCore.h"
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/pages/PageRegistry.h"

// The icons are a resource of the static library; the window takes them in.
static void InitMultiRatRadioBenchIcons()
{
    // The macro declares a function of its own, so it has to be used outside any namespace.
    Q_INIT_RESOURCE(MultiRatRadioBenchIcons);
}

CMultiRatRadioBenchForm::CMultiRatRadioBenchForm(QWidget* parent)
    : CRadioBenchForm(std::make_unique<CMultiRatRadioBenchCore>(),
                      SFormLook{QStringLiteral("CMultiRatRadioBenchForm"), QStringLiteral("Multi-Rat Radio Bench"),
                                QStringLiteral("Multi-Rat Radio Bench"), QSize(927, 700)},
                      parent)
{
    InitMultiRatRadioBenchIcons();
    RegisterFrameworkMetaTypes();
    RegisterDeclaredPages<CMultiRatRadioBenchForm>();
}
