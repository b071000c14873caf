/*
 * Hands the base class the bench's title and its newly created form.
 */
#include "WcdmaRadioBenchPluginInterface.h"

#include "View/CWcdmaRadioBenchForm.h"

WcdmaRadioBenchPluginInterface::WcdmaRadioBenchPluginInterface()
    : CRadioBenchPlugin(QStringLiteral("WCDMA Radio Bench"), std::make_unique<CWcdmaRadioBenchForm>())
{
}
