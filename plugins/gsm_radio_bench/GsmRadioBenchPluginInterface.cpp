/*
 * Gives the plug-in base its title and a newly made main form.
 */
#include "GsmRadioBenchPluginInterface.h"

#include "View/CGsmRadioBenchForm.h"

GsmRadioBenchPluginInterface::GsmRadioBenchPluginInterface()
    : CRadioBenchPlugin(QStringLiteral("GSM Radio Bench"), std::make_unique<CGsmRadioBenchForm>())
{
}
